#include "framework/Graphic.h"

#include <algorithm>

#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/FileNames.h"
#include "framework/FileStream.h"
#include "framework/Icon.h"
#include "framework/Jpeg.h"
#include "framework/StringUtils.h"

QUIZ_CLASS_INFO(TGraphic) {
    c.binary("Data", &TGraphic::ReadData, &TGraphic::WriteData, &TGraphic::hasData);
}

void TGraphic::SetTransparent(bool value) {
    if (value == transparent_) return;
    transparent_ = value;
    Changed();
}

void TGraphic::SetModified(bool value) {
    if (value)
        Changed();
    else
        modified_ = false;
}

void TGraphic::Changed() {
    modified_ = true;
    if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const AnsiString& fileName) {
    TFileStream stream(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(stream);
}

void TGraphic::SaveToFile(const AnsiString& fileName) const {
    TFileStream stream(fileName, fmCreate);
    SaveToStream(stream);
}

void TGraphic::ReadData(TStream& stream) {
    LoadFromStream(stream);
}

void TGraphic::WriteData(TStream& stream) const {
    SaveToStream(stream);
}

namespace {

constexpr int64_t kMaxPictureBytes = int64_t{256} << 20;

// The framework's own formats are there from the start; others register when their code runs.
std::vector<TGraphicFormat>& formats() {
    static std::vector<TGraphicFormat> list{
        {"bmp", "Bitmaps", &TBitmap::StaticClass()},
        {"jpg", "JPEG Image File", &TJPEGImage::StaticClass()},
        {"jpeg", "JPEG Image File", &TJPEGImage::StaticClass()},
        {"ico", "Icons", &TIcon::StaticClass()},
    };
    return list;
}

}  // namespace

std::vector<uint8_t> ReadStreamRest(TStream& stream) {
    const int64_t left = stream.Size() - stream.Position();
    if (left > kMaxPictureBytes) throw EInvalidGraphic("Picture data is too large");
    return ReadStreamBytes(stream, std::max<int64_t>(left, 0));
}

std::vector<uint8_t> ReadStreamBytes(TStream& stream, int64_t count) {
    if (count < 0 || count > kMaxPictureBytes) throw EInvalidGraphic("Picture data is too large");
    const int64_t left = stream.Size() - stream.Position();
    if (count > left) throw EReadError();
    std::vector<uint8_t> bytes(static_cast<size_t>(count));
    if (count) stream.ReadBuffer(bytes.data(), count);
    return bytes;
}

void RegisterGraphicFormat(std::string_view extension, std::string_view description, TGraphicClass cls) {
    auto& list = formats();
    const AnsiString ext = LowerCase(AnsiString(extension));
    list.erase(std::remove_if(list.begin(), list.end(), [&](const TGraphicFormat& f) { return f.Extension == ext; }),
               list.end());
    list.push_back({ext, AnsiString(description), cls});
}

void UnregisterGraphicClass(TGraphicClass cls) {
    auto& list = formats();
    list.erase(std::remove_if(list.begin(), list.end(), [&](const TGraphicFormat& f) { return f.Class == cls; }),
               list.end());
}

TGraphicClass GraphicClassForFile(std::string_view fileName) {
    AnsiString ext = ExtractFileExt(AnsiString(fileName));
    if (!ext.empty() && ext[0] == '.') ext.erase(0, 1);
    ext = LowerCase(ext);
    for (const TGraphicFormat& f : formats())
        if (f.Extension == ext) return f.Class;
    return nullptr;
}

std::vector<TGraphicFormat> GraphicFormats() {
    return formats();
}
