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

TSeSkinButton::TSeSkinButton(TComponent* owner) : TSeCustomButton(owner) {}

TSeSkinButton::~TSeSkinButton() {
    unbind();
}

void TSeSkinButton::BeforeDestruction() {
    unbind();
    TSeCustomButton::BeforeDestruction();
}

void TSeSkinButton::SetSkinEngine(TSeSkinEngine* value) {
    if (value == engine_) return;
    if (engine_) engine_->RemoveFreeNotification(this);
    engine_ = value;
    if (engine_) engine_->FreeNotification(this);
    bind();
}

void TSeSkinButton::SetSkinObject(const AnsiString& value) {
    if (value == skinObjectName_) return;
    skinObjectName_ = value;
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

void TSeSkinButton::unbind() {
    if (!copy_) return;
    TSeSkinObject* old = copy_;
    copy_ = nullptr;
    old->Free();
}

void TSeSkinButton::bind() {
    unbind();
    TSeSkinObject* source = engine_ ? engine_->FindSkinObject(skinObjectName_) : nullptr;
    if (source) copy_ = TSeSkinObject::CloneObject(source, nullptr);
    if (copy_) {
        copy_->SetControl(this);
        // A face with see-through pixels shows the parent's background around it.
        auto* face = dynamic_cast<TSeBitmapObject*>(copy_->FindObjectByName("Face"));
        const TseBitmapLink* link = face ? face->Bitmap() : nullptr;
        if (link && (link->Masked() || link->MaskedBorder() || link->MaskedAngles())) SetTransparent(true);
    }
    Invalidate();
}

void TSeSkinButton::Notification(TComponent* component, TOperation operation) {
    TSeCustomButton::Notification(component, operation);
    if (operation == opRemove && component == engine_) {
        engine_ = nullptr;
        unbind();
        Invalidate();
    }
}

LRESULT TSeSkinButton::SkinObjectMessage(UINT msg, TSeSkinObject* object) {
    return Perform(msg, 0, reinterpret_cast<LPARAM>(object));
}

void TSeSkinButton::SMSkinChanging(TMessage&) {
    unbind();
}

void TSeSkinButton::SMSkinChanged(TMessage&) {
    bind();
}

void TSeSkinButton::SMInvalidateObject(TMessage&) {
    Invalidate();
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
