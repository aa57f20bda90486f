#pragma once
// A small skin object class for the tests of component data and the skin stream: the shapes of
// the real skin object classes (enumerations, colours, an owned font and bitmap link under dotted
// names, children in the binary property `Objects`) without their drawing.
#include <memory>
#include <vector>

#include "framework/ClassBuilder.h"
#include "framework/Component.h"
#include "framework/IdentMap.h"
#include "skin/SeBitmapLink.h"
#include "skin/SeBitmapList.h"
#include "skin/SeSkinObjectRecords.h"

namespace skintest {

QUIZ_ENUM(TTestAlign, taNone, taLeft, taTop, taClient);
// The kind names the skin source looks for (skForm, skClient) are the real ones.
QUIZ_ENUM(TTestKind, skNone, skForm, skCaption, skClient);
QUIZ_ENUM(TTestFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);

class TTestFont : public TPersistent {
    QUIZ_CLASS(TTestFont, TPersistent);

public:
    TTestFont() = default;
    void Assign(TPersistent* source) override {
        if (auto* f = dynamic_cast<TTestFont*>(source)) {
            Charset = f->Charset;
            Color = f->Color;
            Height = f->Height;
            Name = f->Name;
            Style = f->Style;
            return;
        }
        TPersistent::Assign(source);
    }
    int32_t Charset = 1;
    TColor Color = clBlack;
    int32_t Height = -11;
    AnsiString Name = "Arial";
    TSet<TTestFontStyle> Style;
};

class TTestSkinObject : public TComponent, public ISeSkinObject {
    QUIZ_CLASS(TTestSkinObject, TComponent);

public:
    explicit TTestSkinObject(TComponent* owner = nullptr)
        : TComponent(owner), font_(new TTestFont()), bitmap_(new TseBitmapLink()) {}

    TTestAlign Align = taNone;
    TColor Color = clWhite;
    bool DrawIfOwner = false;
    TTestKind Kind = skNone;
    bool Masked = true;
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
    AnsiString Caption;

    TTestFont* Font() const { return font_.get(); }
    void SetFont(TTestFont* f) { font_->Assign(f); }
    TseBitmapLink* Bitmap() const { return bitmap_.get(); }
    void SetBitmap(TseBitmapLink* l) { bitmap_->Assign(l); }

    std::vector<TTestSkinObject*> Children;
    TTestSkinObject* AddChild(const char* name) {
        auto* c = new TTestSkinObject(this);
        c->SetName(name);
        Children.push_back(c);
        return c;
    }

    // What loading did to the object.
    int CharsetCalls = 0, AfterLoadCalls = 0, HueDelta = 0;
    TseBitmapList* BitmapList = nullptr;

    void SetFontCharset(int charset) override {
        ++CharsetCalls;
        font_->Charset = charset;
        for (auto* c : Children) c->SetFontCharset(charset);
    }
    void SetBitmapList(TseBitmapList* list) override {
        BitmapList = list;
        for (auto* c : Children) c->SetBitmapList(list);
    }
    void AfterLoad() override {
        ++AfterLoadCalls;
        for (auto* c : Children) c->AfterLoad();
        if (BitmapList) {
            if (auto link = BitmapList->FindLink(bitmap_->Name(), bitmap_->Rect())) {
                bitmap_.reset(link.release());
                bitmap_->AnalyzeMask(0, 0, 0, 0);
            }
        }
    }
    void ChangeHue(int delta) override {
        HueDelta += delta;
        for (auto* c : Children) c->ChangeHue(delta);
    }

    void ReadObjects(TStream& s) {
        Children.clear();
        ReadSkinObjectList(s, this, [&](TComponent* c) { Children.push_back(dynamic_cast<TTestSkinObject*>(c)); });
    }
    void WriteObjects(TStream& s) const {
        std::vector<TComponent*> list(Children.begin(), Children.end());
        WriteSkinObjectList(s, list);
    }

private:
    friend class TClassBuilder<TTestSkinObject>;
    std::unique_ptr<TTestFont> font_;
    TOwned<TseBitmapLink> bitmap_;
};

// A second class, left unregistered in some tests.
class TTestOtherObject : public TTestSkinObject {
    QUIZ_CLASS(TTestOtherObject, TTestSkinObject);

public:
    explicit TTestOtherObject(TComponent* owner = nullptr) : TTestSkinObject(owner) {}
};

QUIZ_INLINE_CLASS_INFO(TTestFont) {
    c.property("Charset", &TTestFont::Charset, &TTestFont::Charset).idents(CharsetIdents());
    c.color("Color", &TTestFont::Color, &TTestFont::Color);
    c.property("Height", &TTestFont::Height, &TTestFont::Height);
    c.property("Name", &TTestFont::Name, &TTestFont::Name).noDefault();
    c.property("Style", &TTestFont::Style, &TTestFont::Style);
}

QUIZ_INLINE_CLASS_INFO(TTestSkinObject) {
    c.property("Align", &TTestSkinObject::Align, &TTestSkinObject::Align);
    c.color("Color", &TTestSkinObject::Color, &TTestSkinObject::Color);
    c.property("DrawIfOwner", &TTestSkinObject::DrawIfOwner, &TTestSkinObject::DrawIfOwner);
    c.property("Font", &TTestSkinObject::Font, &TTestSkinObject::SetFont);
    c.property("Kind", &TTestSkinObject::Kind, &TTestSkinObject::Kind);
    c.property("Masked", &TTestSkinObject::Masked, &TTestSkinObject::Masked);
    c.property("Left", &TTestSkinObject::Left, &TTestSkinObject::Left);
    c.property("Top", &TTestSkinObject::Top, &TTestSkinObject::Top);
    c.property("Height", &TTestSkinObject::Height, &TTestSkinObject::Height);
    c.property("Width", &TTestSkinObject::Width, &TTestSkinObject::Width);
    c.property("Bitmap", &TTestSkinObject::Bitmap, &TTestSkinObject::SetBitmap);
    c.property("Caption", &TTestSkinObject::Caption, &TTestSkinObject::Caption).noDefault();
    c.binary("Objects", &TTestSkinObject::ReadObjects, &TTestSkinObject::WriteObjects);
}

QUIZ_INLINE_CLASS_INFO(TTestOtherObject) {}

// Registers the test classes for the life of a test.
struct RegisteredTestClasses {
    RegisteredTestClasses() {
        RegisterSkinObjectClass(&TTestSkinObject::StaticClass());
        RegisterSkinObjectClass(&TTestOtherObject::StaticClass());
    }
    ~RegisteredTestClasses() {
        UnRegisterSkinObjectClass(&TTestSkinObject::StaticClass());
        UnRegisterSkinObjectClass(&TTestOtherObject::StaticClass());
    }
};

}  // namespace skintest
