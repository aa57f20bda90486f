#include "platform/sys/HiveFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace sys {
namespace {

// Larger than any hive this program writes by far; a bigger file is not ours.
constexpr off_t kMaxFileSize = off_t{64} << 20;
constexpr const char* kTempInfix = ".tmp-";

std::string errnoText(int e) {
    return std::strerror(e);
}

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() {
        const int f = fd_;
        fd_ = -1;
        return f;
    }

private:
    int fd_;
};

// flock on the lock file beside the hive; released when the object goes.
class FileLock {
public:
    FileLock(const std::string& hivePath, bool exclusive) {
        const std::string lockPath = hivePath + ".lock";
        fd_ = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0 && !exclusive) fd_ = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            // A reader in a folder it may not write reads unlocked: nobody can be writing there.
            if (!exclusive) return;
            throw HiveIoError("cannot open the registry lock file " + lockPath + ": " + errnoText(errno), errno);
        }
        while (::flock(fd_, exclusive ? LOCK_EX : LOCK_SH) != 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd_);
            throw HiveIoError("cannot lock " + lockPath + ": " + errnoText(e), e);
        }
    }
    ~FileLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

private:
    int fd_ = -1;
};

// The file's bytes; false when it does not exist.
bool readFile(const std::string& path, std::string& out) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return false;
        throw HiveIoError("cannot open the registry file " + path + ": " + errnoText(errno), errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) throw HiveIoError("cannot read " + path + ": " + errnoText(errno), errno);
    if (!S_ISREG(st.st_mode)) throw HiveError("the registry file " + path + " is not a regular file");
    if (st.st_size > kMaxFileSize) {
        out.assign("too large");  // not a header: the parser refuses it and it is moved aside
        return true;
    }
    out.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    while (got < out.size()) {
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw HiveIoError("cannot read " + path + ": " + errnoText(errno), errno);
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    out.resize(got);
    return true;
}

void moveAside(const std::string& path, const std::string& reason) {
    char stamp[32];
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string aside = path + ".corrupt-" + stamp;
    for (int i = 1; fs::exists(aside) && i < 1000; ++i) aside = path + ".corrupt-" + stamp + "-" + std::to_string(i);
    if (::rename(path.c_str(), aside.c_str()) != 0)
        throw HiveIoError("cannot move the unreadable registry file " + path + " aside: " + errnoText(errno), errno);
    std::fprintf(
        stderr, "quizarium: the registry file %s could not be read (%s); it was moved to %s and a new one is started\n",
        path.c_str(), reason.c_str(), aside.c_str());
}

// Reads and parses with the exclusive lock held; an unreadable file is moved aside.
Hive readForWriting(const std::string& path) {
    std::string text;
    if (!readFile(path, text)) return Hive();
    try {
        return Hive::parse(text);
    } catch (const HiveError& e) {
        moveAside(path, e.what());
        return Hive();
    }
}

void writeAll(int fd, const std::string& text, const std::string& path) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw HiveIoError("cannot write " + path + ": " + errnoText(errno), errno);
        done += static_cast<size_t>(n);
    }
}

void syncFolder(const fs::path& folder) {
    Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Temporary files left by a writer that died before its rename; only called with the exclusive lock.
void removeStaleTemporaries(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = p.filename().string() + kTempInfix;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(p.parent_path().empty() ? "." : p.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) fs::remove(entry.path(), ec);
}

}  // namespace

HiveFile::HiveFile(std::string path) : path_(std::move(path)) {}

std::string HiveFile::defaultPath() {
    if (const char* file = std::getenv("QUIZ_REGISTRY_FILE"); file && *file) return file;
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string base;
    if (config && config[0] == '/') {
        base = config;
    } else {
        const char* home = std::getenv("HOME");
        base = std::string(home && *home ? home : ".") + "/.config";
    }
    return base + "/quizarium/registry";
}

Hive HiveFile::read() const {
    {
        std::error_code ec;
        if (!fs::exists(fs::path(path_).parent_path(), ec) && !fs::path(path_).parent_path().empty()) return Hive();
        FileLock lock(path_, false);
        std::string text;
        if (!readFile(path_, text)) return Hive();
        try {
            return Hive::parse(text);
        } catch (const HiveError&) {
            // Moving it aside needs the exclusive lock; another process may fix it meanwhile.
        }
    }
    FileLock lock(path_, true);
    return readForWriting(path_);
}

void HiveFile::update(const std::function<bool(Hive&)>& change) const {
    const fs::path file(path_);
    const fs::path folder = file.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::exists(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) throw HiveIoError("cannot create the folder " + folder.string() + ": " + ec.message(), ec.value());
    }
    FileLock lock(path_, true);
    Hive hive = readForWriting(path_);
    if (!change(hive)) return;
    removeStaleTemporaries(path_);

    static std::atomic<unsigned> counter{0};
    const std::string temp = path_ + kTempInfix + std::to_string(::getpid()) + "-" + std::to_string(++counter);
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (fd.get() < 0) throw HiveIoError("cannot create " + temp + ": " + errnoText(errno), errno);
    try {
        writeAll(fd.get(), hive.serialize(), temp);
        if (::fsync(fd.get()) != 0) throw HiveIoError("cannot flush " + temp + ": " + errnoText(errno), errno);
        if (::close(fd.release()) != 0) throw HiveIoError("cannot write " + temp + ": " + errnoText(errno), errno);
        if (::rename(temp.c_str(), path_.c_str()) != 0)
            throw HiveIoError("cannot replace " + path_ + ": " + errnoText(errno), errno);
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    syncFolder(folder.empty() ? fs::path(".") : folder);
}

}  // namespace sys
