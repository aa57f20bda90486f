#include "skin/SeZlibStreams.h"

#include <zlib.h>

#include <vector>

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TCompressionStream) {}
QUIZ_CLASS_INFO(TDecompressionStream) {}

namespace {
constexpr size_t kBuffer = 64 * 1024;

AnsiString zlibMessage(const z_stream& z, int code) {
    return AnsiString("zlib: ") + (z.msg ? z.msg : zError(code));
}
}  // namespace

int ZlibLevel(TCompressionLevel level) {
    static constexpr int levels[] = {Z_NO_COMPRESSION, Z_BEST_SPEED, Z_DEFAULT_COMPRESSION, Z_BEST_COMPRESSION};
    return levels[static_cast<int>(level)];
}

struct TCompressionStream::State {
    z_stream z{};
    std::vector<uint8_t> out = std::vector<uint8_t>(kBuffer);
};

TCompressionStream::TCompressionStream(TCompressionLevel level, TStream& dest)
    : z_(std::make_unique<State>()), dest_(dest) {
    const int rc = deflateInit(&z_->z, ZlibLevel(level));
    if (rc != Z_OK) throw ECompressionError(zlibMessage(z_->z, rc));
}

TCompressionStream::~TCompressionStream() {
    deflateEnd(&z_->z);
}

int64_t TCompressionStream::Read(void*, int64_t) {
    throw ECompressionError("Invalid stream operation");
}

int64_t TCompressionStream::Write(const void* buffer, int64_t count) {
    if (finished_) throw ECompressionError("Invalid stream operation");
    if (count <= 0) return 0;
    z_stream& z = z_->z;
    const auto* in = static_cast<const uint8_t*>(buffer);
    int64_t left = count;
    while (left > 0) {
        const uInt chunk = static_cast<uInt>(std::min<int64_t>(left, 1 << 30));
        z.next_in = const_cast<Bytef*>(in);
        z.avail_in = chunk;
        while (z.avail_in > 0) {
            z.next_out = z_->out.data();
            z.avail_out = static_cast<uInt>(z_->out.size());
            const int rc = deflate(&z, Z_NO_FLUSH);
            if (rc != Z_OK && rc != Z_BUF_ERROR) throw ECompressionError(zlibMessage(z, rc));
            dest_.WriteBuffer(z_->out.data(), static_cast<int64_t>(z_->out.size() - z.avail_out));
        }
        in += chunk;
        left -= chunk;
    }
    written_ += count;
    return count;
}

void TCompressionStream::Finish() {
    if (finished_) return;
    finished_ = true;
    z_stream& z = z_->z;
    z.next_in = nullptr;
    z.avail_in = 0;
    for (;;) {
        z.next_out = z_->out.data();
        z.avail_out = static_cast<uInt>(z_->out.size());
        const int rc = deflate(&z, Z_FINISH);
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR) throw ECompressionError(zlibMessage(z, rc));
        dest_.WriteBuffer(z_->out.data(), static_cast<int64_t>(z_->out.size() - z.avail_out));
        if (rc == Z_STREAM_END) break;
    }
}

int64_t TCompressionStream::Seek(int64_t offset, TSeekOrigin origin) {
    if (offset == 0 && origin == soCurrent) return written_;
    throw ECompressionError("Invalid stream operation");
}

struct TDecompressionStream::State {
    z_stream z{};
    std::vector<uint8_t> in = std::vector<uint8_t>(kBuffer);
};

TDecompressionStream::TDecompressionStream(TStream& source) : z_(std::make_unique<State>()), source_(source) {
    const int rc = inflateInit(&z_->z);
    if (rc != Z_OK) throw EDecompressionError(zlibMessage(z_->z, rc));
}

TDecompressionStream::~TDecompressionStream() {
    inflateEnd(&z_->z);
}

int64_t TDecompressionStream::Read(void* buffer, int64_t count) {
    if (ended_ || count <= 0) return 0;
    z_stream& z = z_->z;
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        if (z.avail_in == 0) {
            const int64_t n = source_.Read(z_->in.data(), static_cast<int64_t>(z_->in.size()));
            if (n <= 0) throw EDecompressionError("Compressed data ends before its end mark");
            z.next_in = z_->in.data();
            z.avail_in = static_cast<uInt>(n);
        }
        const uInt want = static_cast<uInt>(std::min<int64_t>(count - done, 1 << 30));
        z.next_out = out + done;
        z.avail_out = want;
        const int rc = inflate(&z, Z_NO_FLUSH);
        done += want - z.avail_out;
        if (rc == Z_STREAM_END) {
            ended_ = true;
            // Give back what was read beyond the compressed data.
            if (z.avail_in > 0) source_.Seek(-static_cast<int64_t>(z.avail_in), soCurrent);
            z.avail_in = 0;
            break;
        }
        if (rc == Z_NEED_DICT) throw EDecompressionError("zlib: a preset dictionary is needed");
        if (rc != Z_OK && rc != Z_BUF_ERROR) throw EDecompressionError(zlibMessage(z, rc));
    }
    read_ += done;
    return done;
}

bool TDecompressionStream::SkipToEnd(int64_t limit) {
    uint8_t buf[4096];
    // A read that finds the end of the data processes the trailer even when it yields nothing.
    while (!ended_ && limit > 0) {
        const int64_t n = Read(buf, std::min<int64_t>(limit, sizeof buf));
        if (n <= 0) break;
        limit -= n;
    }
    return ended_;
}

int64_t TDecompressionStream::Write(const void*, int64_t) {
    throw EDecompressionError("Invalid stream operation");
}

int64_t TDecompressionStream::Seek(int64_t offset, TSeekOrigin origin) {
    if (offset == 0 && origin == soCurrent) return read_;
    throw EDecompressionError("Invalid stream operation");
}
