#include "framework/Picture.h"

#include "framework/Bitmap.h"
#include "framework/ClassBuilder.h"
#include "framework/FileNames.h"
#include "framework/Icon.h"
#include "framework/Jpeg.h"
#include "framework/StringUtils.h"

QUIZ_CLASS_INFO(TPicture) {
    c.binary("Data", &TPicture::ReadData, &TPicture::WriteData, &TPicture::hasData);
}

TPicture::TPicture() = default;
TPicture::~TPicture() = default;

void TPicture::setOwned(TGraphic* graphic) {
    graphic_.reset(graphic);
    if (graphic_) graphic_->OnChange = TNotifyEvent(this, &TPicture::Changed);
    Changed(this);
}

void TPicture::Changed(TObject*) {
    if (OnChange) OnChange(this);
}

void TPicture::SetGraphic(TGraphic* graphic) {
    if (!graphic) {
        setOwned(nullptr);
        return;
    }
    if (graphic == graphic_.get()) return;
    TObject* made = graphic->ClassType()->Create(nullptr);
    auto* copy = dynamic_cast<TGraphic*>(made);
    if (!copy) {
        if (made) made->Free();
        throw EInvalidGraphic("Cannot copy a " + graphic->ClassName());
    }
    try {
        copy->Assign(graphic);
    } catch (...) {
        copy->Free();
        throw;
    }
    setOwned(copy);
}

TBitmap* TPicture::Bitmap() {
    if (!dynamic_cast<TBitmap*>(graphic_.get())) setOwned(new TBitmap);
    return static_cast<TBitmap*>(graphic_.get());
}

void TPicture::SetBitmap(TBitmap* bitmap) {
    SetGraphic(bitmap);
}

TIcon* TPicture::Icon() {
    if (!dynamic_cast<TIcon*>(graphic_.get())) setOwned(new TIcon);
    return static_cast<TIcon*>(graphic_.get());
}

void TPicture::SetIcon(TIcon* icon) {
    SetGraphic(icon);
}

int TPicture::Width() const {
    return graphic_ ? graphic_->Width() : 0;
}

int TPicture::Height() const {
    return graphic_ ? graphic_->Height() : 0;
}

bool TPicture::Empty() const {
    return !graphic_ || graphic_->Empty();
}

void TPicture::Assign(TPersistent* source) {
    if (!source) {
        SetGraphic(nullptr);
    } else if (auto* p = dynamic_cast<TPicture*>(source)) {
        if (p != this) SetGraphic(p->Graphic());
    } else if (auto* g = dynamic_cast<TGraphic*>(source)) {
        SetGraphic(g);
    } else {
        TPersistent::Assign(source);
    }
}

void TPicture::AssignTo(TPersistent* dest) {
    if (graphic_ && dynamic_cast<TGraphic*>(dest)) {
        dest->Assign(graphic_.get());
        return;
    }
    TPersistent::AssignTo(dest);
}

void TPicture::LoadFromFile(const AnsiString& fileName) {
    const TGraphicClass cls = GraphicClassForFile(fileName);
    if (!cls) throw EInvalidGraphic("Unknown picture file extension (%s)", {ExtractFileExt(fileName)});
    TOwned<TGraphic> graphic(dynamic_cast<TGraphic*>(cls->Create(nullptr)));
    if (!graphic) throw EInvalidGraphic("Cannot create a " + cls->Name);
    graphic->LoadFromFile(fileName);
    setOwned(graphic.release());
}

void TPicture::SaveToFile(const AnsiString& fileName) const {
    if (graphic_) graphic_->SaveToFile(fileName);
}

void TPicture::LoadFromStream(TStream& stream) {
    uint8_t head[4] = {};
    const int64_t start = stream.Position();
    const int64_t got = stream.Read(head, 4);
    stream.SetPosition(start);
    TOwned<TGraphic> graphic;
    if (got >= 2 && head[0] == 'B' && head[1] == 'M')
        graphic.reset(new TBitmap);
    else if (got >= 2 && head[0] == 0xFF && head[1] == 0xD8)
        graphic.reset(new TJPEGImage);
    else if (got >= 4 && head[0] == 0 && head[1] == 0 && (head[2] == 1 || head[2] == 2) && head[3] == 0)
        graphic.reset(new TIcon);
    else
        throw EInvalidGraphic("Unknown picture format");
    graphic->LoadFromStream(stream);
    setOwned(graphic.release());
}

void TPicture::ReadData(TStream& stream) {
    uint8_t length = 0;
    stream.ReadBuffer(&length, 1);
    AnsiString name(length, '\0');
    if (length) stream.ReadBuffer(name.data(), length);
    // Only the picture classes the framework knows may be named: data never makes other objects.
    TGraphicClass cls = nullptr;
    for (const TGraphicFormat& f : GraphicFormats())
        if (SameText(f.Class->Name, name)) cls = f.Class;
    if (!cls) throw EInvalidGraphic("Unknown picture class '%s'", {name});
    TOwned<TGraphic> graphic(dynamic_cast<TGraphic*>(cls->Create(nullptr)));
    if (!graphic) throw EInvalidGraphic("Cannot create a " + cls->Name);
    graphic->ReadData(stream);
    setOwned(graphic.release());
}

void TPicture::WriteData(TStream& stream) const {
    AnsiString name = graphic_ ? graphic_->ClassName() : AnsiString();
    if (name.size() > 255) name.resize(255);
    const auto length = static_cast<uint8_t>(name.size());
    stream.WriteBuffer(&length, 1);
    if (length) stream.WriteBuffer(name.data(), length);
    if (graphic_) graphic_->WriteData(stream);
}
