#pragma once
// The hive's file: $XDG_CONFIG_HOME/quizarium/registry (or ~/.config/quizarium/registry), or the
// file QUIZ_REGISTRY_FILE names. Every change re-reads the file under an exclusive lock (flock on
// "<file>.lock" beside it), applies itself, writes a temporary file, flushes it to disk and renames
// it over the old one, so a crash leaves either the old or the new file and two running copies
// never lose each other's keys. Reads take a shared lock. A file that cannot be parsed is moved
// aside to "<file>.corrupt-<timestamp>" with a message on stderr, and the hive starts empty.
#include <functional>
#include <string>

#include "platform/sys/Hive.h"

namespace sys {

class HiveFile {
public:
    explicit HiveFile(std::string path);
    // The hive file of this user (environment variables read at each call).
    static std::string defaultPath();

    const std::string& path() const { return path_; }

    // The hive as stored now; empty when there is no file yet. Throws HiveError when the file
    // exists but cannot be read at all.
    Hive read() const;
    // Applies a change atomically. The change returns false when it changed nothing, and then
    // nothing is written. Throws HiveError (with errno in `error()`) when the file cannot be written.
    void update(const std::function<bool(Hive&)>& change) const;

private:
    std::string path_;
};

// Thrown by HiveFile when the operating system refuses; carries errno.
class HiveIoError : public HiveError {
public:
    HiveIoError(const std::string& what, int error) : HiveError(what), error_(error) {}
    int error() const { return error_; }

private:
    int error_;
};

}  // namespace sys
