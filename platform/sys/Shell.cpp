#include "platform/sys/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

extern char** environ;

namespace sys {
namespace {

std::mutex shellMutex;
std::string openCommand = "xdg-open";
std::optional<bool> recordingForced;
std::vector<ShellRequest> record;

bool recording() {
    if (recordingForced) return *recordingForced;
    const char* backend = std::getenv("QUIZ_BACKEND");
    return backend && std::strcmp(backend, "headless") == 0;
}

bool equalsNoCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// "scheme:" as in mailto:, http:, file: (a single letter would be a drive, but we have none).
bool looksLikeAddress(const std::string& s) {
    size_t i = 0;
    if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
    while (i < s.size() &&
           (std::isalnum(static_cast<unsigned char>(s[i])) || s[i] == '+' || s[i] == '-' || s[i] == '.'))
        ++i;
    return i >= 2 && i < s.size() && s[i] == ':';
}

intptr_t spawn(const std::vector<std::string>& args, const std::string& folder) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // Its own session: the opened application outlives us and ignores our terminal's signals.
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);

    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        if (rc == ENOENT) return args[0] == openCommand ? SE_ERR_NOASSOC : SE_ERR_FNF;
        if (rc == EACCES) return SE_ERR_ACCESSDENIED;
        return SE_ERR_OOM;
    }
    // xdg-open returns quickly; reap it without making the caller wait.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 42;
}

}  // namespace

std::vector<std::string> splitShellParams(const std::string& params) {
    std::vector<std::string> out;
    std::string cur;
    bool inArg = false, quoted = false;
    for (size_t i = 0; i < params.size(); ++i) {
        const char c = params[i];
        if (c == '\\' && i + 1 < params.size() && params[i + 1] == '"') {
            cur += '"';
            inArg = true;
            ++i;
        } else if (c == '"') {
            quoted = !quoted;
            inArg = true;
        } else if ((c == ' ' || c == '\t') && !quoted) {
            if (inArg) out.push_back(cur);
            cur.clear();
            inArg = false;
        } else {
            cur += c;
            inArg = true;
        }
    }
    if (inArg) out.push_back(cur);
    return out;
}

intptr_t shellExecute(const ShellRequest& request) {
    if (!request.verb.empty() && !equalsNoCase(request.verb, "open") && !equalsNoCase(request.verb, "explore"))
        return SE_ERR_NOASSOC;
    if (request.target.empty()) return SE_ERR_FNF;

    std::string command;
    {
        std::lock_guard lock(shellMutex);
        if (recording()) {
            record.push_back(request);
            return 42;
        }
        command = openCommand;
    }

    struct stat st {};
    if (!request.folder.empty() && (stat(request.folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))) return SE_ERR_PNF;
    if (looksLikeAddress(request.target)) return spawn({command, request.target}, request.folder);

    std::string path = request.target;
    if (path[0] != '/' && !request.folder.empty()) path = request.folder + "/" + path;
    if (path.find('/') == std::string::npos) path = "./" + path;  // a file here, not a program on PATH
    if (stat(path.c_str(), &st) != 0) return SE_ERR_FNF;
    if (S_ISREG(st.st_mode) && access(path.c_str(), X_OK) == 0) {
        std::vector<std::string> args{path};
        for (std::string& a : splitShellParams(request.params)) args.push_back(std::move(a));
        return spawn(args, request.folder);
    }
    return spawn({command, path}, request.folder);
}

void setShellOpenCommand(std::string command) {
    std::lock_guard lock(shellMutex);
    openCommand = std::move(command);
}

void setShellRecording(std::optional<bool> on) {
    std::lock_guard lock(shellMutex);
    recordingForced = on;
}

std::vector<ShellRequest> shellRecord() {
    std::lock_guard lock(shellMutex);
    return record;
}

void clearShellRecord() {
    std::lock_guard lock(shellMutex);
    record.clear();
}

}  // namespace sys
