#include "framework/TextFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "framework/Exceptions.h"
#include "framework/StringUtils.h"

namespace {

constexpr int kCtrlZ = 26;
constexpr size_t kBufferSize = 16384;
// Longer than any 32-bit number in any notation; a longer token is not a number.
constexpr size_t kMaxNumberLength = 64;

int ioCodeOf(int err) {
    switch (err) {
        case ENOENT:
            return 2;
        case ENOTDIR:
        case ENAMETOOLONG:
        case ELOOP:
            return 3;
        case EMFILE:
        case ENFILE:
            return 4;
        case EACCES:
        case EPERM:
        case EISDIR:
            return 5;
        default:
            return err;
    }
}

[[noreturn]] void raiseIo(int code) {
    throw EInOutError::FromCode(code);
}

bool isWhite(int c) {
    return c >= 0 && c <= ' ';
}

}  // namespace

TTextFile::~TTextFile() {
    if (fd_ >= 0) ::close(fd_);
}

void TTextFile::AssignFile(std::string fileName) {
    CloseFile();
    fileName_ = std::move(fileName);
    fromMemory_ = false;
    memory_.clear();
}

void TTextFile::AssignMemory(std::string bytes) {
    CloseFile();
    memory_ = std::move(bytes);
    fromMemory_ = true;
}

void TTextFile::Reset() {
    CloseFile();
    pos_ = end_ = 0;
    ended_ = false;
    if (fromMemory_) {
        open_ = true;
        return;
    }
    if (fileName_.empty()) raiseIo(2);
    int fd;
    do {
        fd = ::open(fileName_.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) raiseIo(ioCodeOf(errno));
    fd_ = fd;
    buffer_.resize(kBufferSize);
    open_ = true;
    // A folder opens on this system but cannot be read; find that out now, as the platform would.
    try {
        peek();
    } catch (...) {
        CloseFile();
        throw;
    }
}

void TTextFile::CloseFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    open_ = false;
    pos_ = end_ = 0;
    ended_ = false;
}

void TTextFile::requireOpen() const {
    if (!open_) raiseIo(103);
}

bool TTextFile::fill() {
    if (ended_) return false;
    if (fromMemory_) {
        // The whole text is one buffer.
        if (end_ == memory_.size()) {
            ended_ = true;
            return false;
        }
        end_ = memory_.size();
        return true;
    }
    ssize_t got;
    do {
        got = ::read(fd_, buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        const int code = ioCodeOf(errno);
        ended_ = true;
        raiseIo(code);
    }
    if (got == 0) {
        ended_ = true;
        return false;
    }
    pos_ = 0;
    end_ = static_cast<size_t>(got);
    return true;
}

int TTextFile::peek() {
    if (pos_ >= end_ && !fill()) return -1;
    const char* data = fromMemory_ ? memory_.data() : buffer_.data();
    const int c = static_cast<unsigned char>(data[pos_]);
    if (c == kCtrlZ) {
        ended_ = true;
        pos_ = end_;
        return -1;
    }
    return c;
}

bool TTextFile::Eof() {
    requireOpen();
    return peek() < 0;
}

bool TTextFile::Eoln() {
    requireOpen();
    const int c = peek();
    return c < 0 || c == '\n' || c == '\r';
}

int32_t TTextFile::ReadInteger() {
    requireOpen();
    int c = peek();
    while (isWhite(c)) {
        advance();
        c = peek();
    }
    if (c < 0) return 0;
    std::string token;
    bool tooLong = false;
    while (c >= 0 && !isWhite(c)) {
        if (token.size() < kMaxNumberLength)
            token += static_cast<char>(c);
        else
            tooLong = true;
        advance();
        c = peek();
    }
    int32_t value = 0;
    // The token has no leading blanks, so StrToInt's tolerance of them does not widen the syntax.
    if (tooLong || !TryStrToInt(token, value)) raiseIo(106);
    return value;
}

AnsiString TTextFile::Readln() {
    requireOpen();
    AnsiString line;
    for (int c = peek(); c >= 0; c = peek()) {
        advance();
        if (c == '\n') break;
        if (c != '\r') line += static_cast<char>(c);
    }
    return line;
}

void TTextFile::SkipLine() {
    requireOpen();
    for (int c = peek(); c >= 0; c = peek()) {
        advance();
        if (c == '\n') break;
    }
}

void AssignFile(TTextFile& f, std::string fileName) {
    f.AssignFile(std::move(fileName));
}
void Reset(TTextFile& f) {
    f.Reset();
}
void CloseFile(TTextFile& f) {
    f.CloseFile();
}
int32_t ReadInteger(TTextFile& f) {
    return f.ReadInteger();
}
void Read(TTextFile& f, int32_t& value) {
    value = f.ReadInteger();
}
void Readln(TTextFile& f, AnsiString& line) {
    line = f.Readln();
}
void Readln(TTextFile& f) {
    f.SkipLine();
}
void Readln(TTextFile& f, int32_t& value) {
    value = f.ReadInteger();
    f.SkipLine();
}
bool Eof(TTextFile& f) {
    return f.Eof();
}
bool Eoln(TTextFile& f) {
    return f.Eoln();
}
