#include "skin/SeSkinFilters.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/ClassBuilder.h"
#include "framework/FileNames.h"
#include "framework/Format.h"
#include "framework/StringUtils.h"
#include "platform/gfx/codecs/Bmp.h"
#include "skin/SeBitmap.h"
#include "skin/SeSkinSource.h"
#include "skin/SeSkinStreamIO.h"

QUIZ_CLASS_INFO(TSeSkinFilter) {}
QUIZ_CLASS_INFO(TSeSkinFilterUncompressed) {}
QUIZ_CLASS_INFO(TSeSkinFilterCompressed) {}
QUIZ_CLASS_INFO(TSeSkinFilterUltraCompressed) {}
QUIZ_CLASS_INFO(TSeSkinFilterMaxCompression) {}

namespace {

constexpr char kSignature[4] = {'P', 'X', 'L', 'Z'};
// After the body, this much more inflated data is read to reach and check the zlib trailer.
constexpr int64_t kTrailerSearch = 1 << 20;

std::vector<TClass>& registry() {
    static std::vector<TClass> list = {
        &TSeSkinFilterUncompressed::StaticClass(),
        &TSeSkinFilterCompressed::StaticClass(),
        &TSeSkinFilterUltraCompressed::StaticClass(),
        &TSeSkinFilterMaxCompression::StaticClass(),
    };
    return list;
}

int32_t readCount(TStream& stream, const char* what) {
    const int32_t n = ReadSkinInt(stream);
    if (n < 0) throw EReadError(Format("Invalid %s count %d in skin stream", {AnsiString(what), n}));
    return n;
}

}  // namespace

// ---------------------------------------------------------------- registry

void RegisterSkinFilter(TClass filterClass) {
    if (filterClass && std::find(registry().begin(), registry().end(), filterClass) == registry().end())
        registry().push_back(filterClass);
}

void UnRegisterSkinFilter(TClass filterClass) {
    std::erase(registry(), filterClass);
}

int SkinFilterCount() {
    return static_cast<int>(registry().size());
}

TClass SkinFilterAt(int index) {
    return index >= 0 && index < SkinFilterCount() ? registry()[static_cast<size_t>(index)] : nullptr;
}

TClass DefaultSkinFilter() {
    return &TSeSkinFilterCompressed::StaticClass();
}

TOwned<TSeSkinFilter> CreateSkinFilter(TClass filterClass, TSeSkinSource* source) {
    TOwned<TSeSkinFilter> filter(dynamic_cast<TSeSkinFilter*>(filterClass->Create()));
    if (!filter) throw EInvalidOperation(Format("%s is not a skin filter", {filterClass->Name}));
    filter->SetSource(source);
    return filter;
}

TClass FindSkinFilter(std::string_view fileName) {
    const AnsiString ext = LowerCase(ExtractFileExt(fileName));
    for (TClass cls : registry()) {
        const TOwned<TSeSkinFilter> probe = CreateSkinFilter(cls, nullptr);
        if (ext == "." + LowerCase(probe->GetFileExtension())) return cls;
    }
    return nullptr;
}

// ---------------------------------------------------------------- standard body

TSeSkinSource& TSeSkinFilter::Bound() const {
    if (!source_) throw EInvalidOperation("Skin filter has no skin source");
    return *source_;
}

void TSeSkinFilter::ReadHeader(TStream& stream) {
    TSeSkinSource& s = Bound();
    s.SetSkinName(ReadSkinString(stream));
    s.SetSkinVersion(ReadSkinString(stream));
    s.SetAuthor(ReadSkinString(stream));
    s.SetAuthorEMail(ReadSkinString(stream));
    s.SetAuthorURL(ReadSkinString(stream));
}

void TSeSkinFilter::WriteHeader(TStream& stream) {
    const TSeSkinSource& s = Bound();
    WriteSkinString(stream, s.SkinName());
    WriteSkinString(stream, s.SkinVersion());
    WriteSkinString(stream, s.Author());
    WriteSkinString(stream, s.AuthorEMail());
    WriteSkinString(stream, s.AuthorURL());
}

void TSeSkinFilter::ReadBitmaps(TStream& stream, int count) {
    TseBitmapList& list = Bound().Bitmaps();
    for (int i = 0; i < count; ++i) {
        TOwned<TseBitmap> bitmap(new TseBitmap());
        ReadBitmapRecord(stream, *bitmap);
        // Magenta marks see-through pixels in bitmaps drawn with other tools; both become the key.
        bitmap->ReplaceKeyColor(se::kMagenta);
        bitmap->ReplaceKeyColor(se::kKeyColor);
        bitmap->UpdateAlphaFlag();
        list.Add(bitmap.release());
    }
}

void TSeSkinFilter::ReadObjects(TStream& stream, bool binary) {
    TSeSkinSource& s = Bound();
    const int32_t count = readCount(stream, "object");
    for (int32_t i = 0; i < count; ++i) {
        TComponent* object =
            ReadSkinObjectRecord(stream, nullptr, binary ? TSeRecordForm::Binary : TSeRecordForm::Text);
        if (!object) continue;
        s.AddObject(object);
        if (auto* skinObject = dynamic_cast<ISeSkinObject*>(object)) {
            skinObject->SetBitmapList(&s.Bitmaps());
            skinObject->AfterLoad();
        }
    }
}

void TSeSkinFilter::WriteObjects(TStream& stream, bool binary) {
    TSeSkinSource& s = Bound();
    WriteSkinInt(stream, s.Count());
    for (int i = 0; i < s.Count(); ++i)
        WriteSkinObjectRecord(stream, *s.ObjectAt(i), binary ? TSeRecordForm::Binary : TSeRecordForm::Text);
}

void TSeSkinFilter::ReadSkinData(TStream& stream) {
    Bound().Clear();
    ReadHeader(stream);
    ReadBitmaps(stream, readCount(stream, "bitmap"));
    ReadObjects(stream, false);
}

void TSeSkinFilter::WriteSkinData(TStream& stream) {
    TSeSkinSource& s = Bound();
    WriteHeader(stream);
    WriteSkinInt(stream, s.Bitmaps().Count());
    for (int i = 0; i < s.Bitmaps().Count(); ++i) WriteBitmapRecord(stream, *s.Bitmaps().Get(i));
    WriteObjects(stream, false);
}

// ---------------------------------------------------------------- compressed wrapper

void TSeSkinFilterCompressed::LoadFromStream(TStream& stream) {
    char signature[4];
    stream.ReadBuffer(signature, 4);  // not compared: the filter was chosen by the caller
    TDecompressionStream inflated(stream);
    ReadSkinData(inflated);
    // Reading on to the trailer makes zlib check the data's checksum.
    inflated.SkipToEnd(kTrailerSearch);
}

void TSeSkinFilterCompressed::SaveToStream(TStream& stream) {
    stream.WriteBuffer(kSignature, 4);
    TCompressionStream deflated(Level(), stream);
    WriteSkinData(deflated);
    deflated.Finish();
}

// ---------------------------------------------------------------- max body

namespace {

// An older bitmap record: a bitmap file, made opaque; the key colour marks see-through pixels.
void readBitmapFileRecord(TStream& stream, TseBitmapList& list) {
    const AnsiString name = ReadSkinString(stream);
    const int32_t length = ReadSkinInt(stream);
    if (length < 0) throw EReadError(Format("Invalid length %d of skin bitmap \"%s\"", {length, name}));
    const std::vector<uint8_t> file = ReadSkinBlock(stream, length);
    gfx::BmpDecodeOptions options;
    options.toRgb32 = true;
    options.limits.maxSide = kMaxSkinBitmapSide;
    options.limits.maxPixels = kMaxSkinBitmapPixels;
    const gfx::Surface surface = [&] {
        try {
            return gfx::decodeBitmap(file, options);
        } catch (const std::exception& e) {
            throw EReadError(Format("Skin bitmap \"%s\": %s", {name, AnsiString(e.what())}));
        }
    }();
    TOwned<TseBitmap> bitmap(new TseBitmap());
    bitmap->SetSize(surface.width(), surface.height());
    if (!bitmap->IsEmpty()) {
        for (int y = 0; y < surface.height(); ++y)
            std::memcpy(bitmap->Bits() + static_cast<size_t>(y) * bitmap->Width(), surface.scanLine(y),
                        static_cast<size_t>(surface.width()) * 4);
        bitmap->SetAlpha(255);
    }
    bitmap->ReplaceKeyColor(se::kKeyColor);
    bitmap->UpdateAlphaFlag();
    bitmap->SetName(name);
    list.Add(bitmap.release());
}

}  // namespace

void TSeSkinFilterMaxCompression::ReadSkinData(TStream& stream) {
    Bound().Clear();
    ReadHeader(stream);
    const int32_t b = ReadSkinInt(stream);
    if ((b & kSkinBinaryRecordsFlag) == kSkinBinaryRecordsFlag) {
        const int32_t count = b & ~kSkinBinaryRecordsFlag;
        if (count < 0) throw EReadError(Format("Invalid bitmap count %d in skin stream", {count}));
        ReadBitmaps(stream, count);
    } else {
        if (b < 0) throw EReadError(Format("Invalid bitmap count %d in skin stream", {b}));
        for (int32_t i = 0; i < b; ++i) readBitmapFileRecord(stream, Bound().Bitmaps());
    }
    ReadObjects(stream, true);
}

void TSeSkinFilterMaxCompression::WriteSkinData(TStream& stream) {
    TSeSkinSource& s = Bound();
    WriteHeader(stream);
    if (s.Bitmaps().Count() > 0xFFFF) throw EWriteError("Too many skin bitmaps");
    WriteSkinInt(stream, s.Bitmaps().Count() | kSkinBinaryRecordsFlag);
    for (int i = 0; i < s.Bitmaps().Count(); ++i) WriteBitmapRecord(stream, *s.Bitmaps().Get(i));
    WriteObjects(stream, true);
}
