#pragma once
// The skin filters: how a skin is wrapped as bytes. Each filter reads a skin into the source it is
// bound to, or writes the source out, in one of two body variants:
//
//   standard  SkinName, SkinVersion, Author, AuthorEMail, AuthorURL (strings), bitmap count B,
//             B bitmap records, object count O, O object records in text form;
//   max       the same header, B OR 0x000F0000, bitmap records, O, object records in binary form.
//             A B without those bits counts bitmaps of an older layout instead: name string,
//             int32 length, that many bytes of a bitmap file.
//
// and one of two wrappers: none (the bare body) or the signature "PXLZ" followed by a zlib stream
// of the body. The signature is written but not checked when read.
//
//   class                           extension  wrapper           level  body
//   TSeSkinFilterUncompressed       uskn       none              -      standard
//   TSeSkinFilterCompressed         cskn       PXLZ + zlib       1      standard
//   TSeSkinFilterUltraCompressed    xskn       PXLZ + zlib       9      standard
//   TSeSkinFilterMaxCompression     mskn       PXLZ + zlib       9      max
//
// The four are registered in that order; the compressed filter is the default for streams that
// do not come from a named file.
#include <string_view>

#include "framework/Persistent.h"
#include "framework/Stream.h"
#include "skin/SeZlibStreams.h"

class TSeSkinSource;

class TSeSkinFilter : public TPersistent {
    QUIZ_CLASS(TSeSkinFilter, TPersistent);

public:
    TSeSkinFilter() = default;

    TSeSkinSource* Source() const { return source_; }
    void SetSource(TSeSkinSource* source) { source_ = source; }

    // The body, standard variant: clears the source, then reads into it.
    virtual void ReadSkinData(TStream& stream);
    virtual void WriteSkinData(TStream& stream);
    // Extension without the dot, and a name for people; empty in the base.
    virtual AnsiString GetFileExtension() const { return {}; }
    virtual AnsiString GetDescription() const { return {}; }
    // Unwrap and read; wrap and write. Nothing in the base.
    virtual void LoadFromStream(TStream& stream) {}
    virtual void SaveToStream(TStream& stream) {}

protected:
    // Steps of both body variants.
    void ReadHeader(TStream& stream);
    void WriteHeader(TStream& stream);
    void ReadBitmaps(TStream& stream, int count);
    void ReadObjects(TStream& stream, bool binary);
    void WriteObjects(TStream& stream, bool binary);
    // Requires a bound source.
    TSeSkinSource& Bound() const;

private:
    TSeSkinSource* source_ = nullptr;
};

class TSeSkinFilterUncompressed : public TSeSkinFilter {
    QUIZ_CLASS(TSeSkinFilterUncompressed, TSeSkinFilter);

public:
    TSeSkinFilterUncompressed() = default;
    AnsiString GetFileExtension() const override { return "uskn"; }
    AnsiString GetDescription() const override { return "Uncompressed Skin"; }
    void LoadFromStream(TStream& stream) override { ReadSkinData(stream); }
    void SaveToStream(TStream& stream) override { WriteSkinData(stream); }
};

class TSeSkinFilterCompressed : public TSeSkinFilter {
    QUIZ_CLASS(TSeSkinFilterCompressed, TSeSkinFilter);

public:
    TSeSkinFilterCompressed() = default;
    AnsiString GetFileExtension() const override { return "cskn"; }
    AnsiString GetDescription() const override { return "Compressed Skin"; }
    void LoadFromStream(TStream& stream) override;
    void SaveToStream(TStream& stream) override;

protected:
    virtual TCompressionLevel Level() const { return TCompressionLevel::Fastest; }
};

class TSeSkinFilterUltraCompressed : public TSeSkinFilterCompressed {
    QUIZ_CLASS(TSeSkinFilterUltraCompressed, TSeSkinFilterCompressed);

public:
    TSeSkinFilterUltraCompressed() = default;
    AnsiString GetFileExtension() const override { return "xskn"; }
    AnsiString GetDescription() const override { return "Ultra Compressed Skin"; }

protected:
    TCompressionLevel Level() const override { return TCompressionLevel::Max; }
};

class TSeSkinFilterMaxCompression : public TSeSkinFilterUltraCompressed {
    QUIZ_CLASS(TSeSkinFilterMaxCompression, TSeSkinFilterUltraCompressed);

public:
    TSeSkinFilterMaxCompression() = default;
    AnsiString GetFileExtension() const override { return "mskn"; }
    AnsiString GetDescription() const override { return "Maximum Compressed"; }
    void ReadSkinData(TStream& stream) override;
    void WriteSkinData(TStream& stream) override;
};

// The registry of filter classes, in registration order.
void RegisterSkinFilter(TClass filterClass);
void UnRegisterSkinFilter(TClass filterClass);
int SkinFilterCount();
TClass SkinFilterAt(int index);
// The first registered filter whose extension matches the file name's (ignoring case), or null.
TClass FindSkinFilter(std::string_view fileName);
// TSeSkinFilterCompressed.
TClass DefaultSkinFilter();
// A new filter of the class, bound to the source.
TOwned<TSeSkinFilter> CreateSkinFilter(TClass filterClass, TSeSkinSource* source);
