#pragma once
// A stream over a file. The mode is fmCreate (create or truncate, read and write) or one of
// fmOpenRead, fmOpenWrite, fmOpenReadWrite, combined with a share mode; share modes are accepted
// and not enforced. A file that cannot be created or opened raises EFCreateError
// "Cannot create file "<name>". <reason>" or EFOpenError "Cannot open file "<name>". <reason>".
#include <cstdint>
#include <string>

#include "framework/Stream.h"

inline constexpr uint16_t fmCreate = 0xFFFF;
inline constexpr uint16_t fmOpenRead = 0x0000;
inline constexpr uint16_t fmOpenWrite = 0x0001;
inline constexpr uint16_t fmOpenReadWrite = 0x0002;
inline constexpr uint16_t fmShareCompat = 0x0000;
inline constexpr uint16_t fmShareExclusive = 0x0010;
inline constexpr uint16_t fmShareDenyWrite = 0x0020;
inline constexpr uint16_t fmShareDenyRead = 0x0030;
inline constexpr uint16_t fmShareDenyNone = 0x0040;

class TFileStream : public TStream {
    QUIZ_CLASS(TFileStream, TStream);

public:
    TFileStream(const std::string& fileName, uint16_t mode);
    ~TFileStream() override;

    int64_t Read(void* buffer, int64_t count) override;
    int64_t Write(const void* buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() override;
    void SetSize(int64_t newSize) override;
    const std::string& FileName() const { return fileName_; }

private:
    std::string fileName_;
    int fd_ = -1;
};
