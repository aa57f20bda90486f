#include "skin/SeSkinButton.h"

#include "framework/ClassBuilder.h"
#include "skin/SeBitmapObject.h"
#include "skin/SeFont.h"
#include "skin/SeSkinObject.h"

QUIZ_CLASS_INFO(TSeSkinButton) {
    c.message(SM_SKINCHANGING, &TSeSkinButton::SMSkinChanging);
    c.message(SM_SKINCHANGED, &TSeSkinButton::SMSkinChanged);
    c.message(SM_INVALIDATEOBJECT, &TSeSkinButton::SMInvalidateObject);
    c.property("ShowCaption", &TSeSkinButton::ShowCaption, &TSeSkinButton::SetShowCaption).defaultValue(true);
    c.property("ShowGlyph", &TSeSkinButton::ShowGlyph, &TSeSkinButton::SetShowGlyph).defaultValue(true);
    c.property("SkinEngine", &TSeSkinButton::SkinEngine, &TSeSkinButton::SetSkinEngine);
    c.property("SkinObject", &TSeSkinButton::SkinObject, &TSeSkinButton::SetSkinObject);
}

TSeSkinButton::TSeSkinButton(TComponent* owner) : TSeSkinControl(owner, "Button") {}

void TSeSkinButton::BeforeDestruction() {
    freeCopy();
    TSeCustomButton::BeforeDestruction();
}

void TSeSkinButton::SetSkinEngine(TSeSkinEngine* value) {
    if (!assignEngine(value)) return;
    bind();
}

void TSeSkinButton::SetSkinObject(const AnsiString& value) {
    if (!assignSkinObject(value)) return;
    bind();
}

void TSeSkinButton::SetShowGlyph(bool value) {
    showGlyph_ = value;
    Invalidate();
}

void TSeSkinButton::SetShowCaption(bool value) {
    showCaption_ = value;
    Invalidate();
}

void TSeSkinButton::bind() {
    if (takeEngineCopy()) {
        // A face with see-through pixels shows the parent's background around it.
        if (SeSeeThroughBitmap(copy_->FindObjectByName("Face"))) SetTransparent(true);
    }
    Invalidate();
}

void TSeSkinButton::Notification(TComponent* component, TOperation operation) {
    TSeCustomButton::Notification(component, operation);
    if (engineRemoved(component, operation)) {
        freeCopy();
        Invalidate();
    }
}

void TSeSkinButton::SMSkinChanging(TMessage&) {
    freeCopy();
}

void TSeSkinButton::SMSkinChanged(TMessage&) {
    bind();
}

TSeSkinObject* TSeSkinButton::part(const char* name) const {
    if (!copy_) return nullptr;
    TSeSkinObject* p = copy_->FindObjectByName(name);
    return p ? p : copy_;
}

void TSeSkinButton::PaintFace(HDC dc, const TRect& content) {
    TSeSkinObject* face = part("Face");
    if (!face) {
        TSeCustomButton::PaintFace(dc, content);
        return;
    }
    face->SetState(ObjectState());
    face->SetBounds(ClientRect());
    face->Draw(dc);
}

HFONT TSeSkinButton::CaptionFont(COLORREF& color) {
    TSeSkinObject* text = part("Text");
    if (!text) return TSeCustomButton::CaptionFont(color);
    text->SetState(ObjectState());
    TSeFont* font = text->GetFont();
    if (!font) return TSeCustomButton::CaptionFont(color);
    color = ColorToRGB(font->Color());
    return font->Handle();
}
