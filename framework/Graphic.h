#pragma once
// TGraphic: a picture that can draw itself on a canvas (bitmaps, JPEG images, icons), load and
// save itself in its file format, and be stored in component data as the binary property "Data".
// Picture formats are registered with the file extensions they load (TPicture::LoadFromFile).
#include <string_view>
#include <vector>

#include "framework/Canvas.h"
#include "framework/Stream.h"

// A picture that cannot be read, or an operation a kind of picture does not support.
QUIZ_DECLARE_EXCEPTION(EInvalidGraphic, Exception);
QUIZ_DECLARE_EXCEPTION(EInvalidGraphicOperation, Exception);

class TGraphic : public TPersistent {
    QUIZ_CLASS(TGraphic, TPersistent);

public:
    TGraphic() = default;

    virtual bool Empty() const = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void SetWidth(int width) = 0;
    virtual void SetHeight(int height) = 0;
    virtual void SetSize(int width, int height) {
        SetWidth(width);
        SetHeight(height);
    }
    // Drawn with its transparent colour left out (bitmaps) or its mask (icons).
    virtual bool Transparent() const { return transparent_; }
    virtual void SetTransparent(bool value);
    bool Modified() const { return modified_; }
    void SetModified(bool value);
    virtual HPALETTE Palette() const { return HPALETTE(); }
    virtual void SetPalette(HPALETTE) {}

    // The file format's bytes from the stream's position to its end (or as far as the format
    // says); EInvalidGraphic when they are not a picture of this kind.
    virtual void LoadFromStream(TStream& stream) = 0;
    virtual void SaveToStream(TStream& stream) const = 0;
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;

    // The picture's bytes as component data stores them (the "Data" property).
    virtual void ReadData(TStream& stream);
    virtual void WriteData(TStream& stream) const;

    TNotifyEvent OnChange;

protected:
    friend class TCanvas;
    friend class TPicture;
    // Draws the picture into `rect`, stretched to it.
    virtual void Draw(TCanvas* canvas, const TRect& rect) = 0;
    virtual void Changed();

private:
    bool hasData() const { return !Empty(); }

    bool transparent_ = false;
    bool modified_ = false;
};

using TGraphicClass = TClass;

// The picture classes that files of an extension load into ("bmp", "jpg", ...).
void RegisterGraphicFormat(std::string_view extension, std::string_view description, TGraphicClass cls);
void UnregisterGraphicClass(TGraphicClass cls);
// The class registered for a file name's extension (ignoring case), or null.
TGraphicClass GraphicClassForFile(std::string_view fileName);
struct TGraphicFormat {
    AnsiString Extension;
    AnsiString Description;
    TGraphicClass Class;
};
std::vector<TGraphicFormat> GraphicFormats();

// The bytes from a stream's position to its end, read in pieces (a picture is at most 256 MiB;
// EInvalidGraphic beyond that).
std::vector<uint8_t> ReadStreamRest(TStream& stream);
// `count` bytes, EReadError when the stream has fewer; the count is checked against what is left
// before anything is allocated.
std::vector<uint8_t> ReadStreamBytes(TStream& stream, int64_t count);
