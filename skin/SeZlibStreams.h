#pragma once
// Deflate and inflate as streams, in the zlib format (header and Adler-32 trailer): a
// compression stream writes what it is given, compressed, into another stream; a decompression
// stream reads compressed bytes from another stream and hands out the inflated ones.
#include <cstdint>
#include <memory>

#include "framework/Exceptions.h"
#include "framework/Stream.h"

QUIZ_DECLARE_EXCEPTION(ECompressionError, EStreamError);
QUIZ_DECLARE_EXCEPTION(EDecompressionError, EStreamError);

// The compression grades and the zlib level each stands for: none 0, fastest 1, default -1 (the
// library's choice), max 9.
enum class TCompressionLevel { None, Fastest, Default, Max };
int ZlibLevel(TCompressionLevel level);

class TCompressionStream : public TStream {
    QUIZ_CLASS(TCompressionStream, TStream);

public:
    TCompressionStream(TCompressionLevel level, TStream& dest);
    ~TCompressionStream() override;

    int64_t Read(void* buffer, int64_t count) override;  // raises ECompressionError
    int64_t Write(const void* buffer, int64_t count) override;
    // Only Seek(0, soCurrent) (the number of bytes written so far) is allowed.
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    // Flushes the rest and the trailer; later writes raise ECompressionError.
    void Finish();

private:
    struct State;
    std::unique_ptr<State> z_;
    TStream& dest_;
    int64_t written_ = 0;
    bool finished_ = false;
};

class TDecompressionStream : public TStream {
    QUIZ_CLASS(TDecompressionStream, TStream);

public:
    explicit TDecompressionStream(TStream& source);
    ~TDecompressionStream() override;

    // Raises EDecompressionError for corrupt data (zlib's message) and for compressed data that
    // ends before its trailer; returns 0 after the trailer.
    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;  // raises EDecompressionError
    // Only Seek(0, soCurrent) (the number of bytes inflated so far) is allowed.
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    // True once the trailer has been read and checked.
    bool Finished() const { return ended_; }
    // Reads (and drops) inflated bytes up to the trailer, at most `limit` of them; true when the
    // trailer was reached. The checksum is verified on the way.
    bool SkipToEnd(int64_t limit);

private:
    struct State;
    std::unique_ptr<State> z_;
    TStream& source_;
    int64_t read_ = 0;
    bool ended_ = false;
};
