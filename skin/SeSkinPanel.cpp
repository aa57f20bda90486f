#include "skin/SeSkinPanel.h"

#include "framework/ClassBuilder.h"
#include "skin/SeBitmapObject.h"
#include "skin/SeFont.h"
#include "skin/SeSkinObject.h"

QUIZ_CLASS_INFO(TSeSkinPanel) {
    c.message(SM_SKINCHANGING, &TSeSkinPanel::SMSkinChanging);
    c.message(SM_SKINCHANGED, &TSeSkinPanel::SMSkinChanged);
    c.message(SM_INVALIDATEOBJECT, &TSeSkinPanel::SMInvalidateObject);
    c.property("SkinEngine", &TSeSkinPanel::SkinEngine, &TSeSkinPanel::SetSkinEngine);
    c.property("SkinObject", &TSeSkinPanel::SkinObject, &TSeSkinPanel::SetSkinObject);
}

TSeSkinPanel::TSeSkinPanel(TComponent* owner) : TSeSkinControl(owner, "Panel") {}

void TSeSkinPanel::BeforeDestruction() {
    freeCopy();
    TSeCustomPanel::BeforeDestruction();
}

void TSeSkinPanel::SetSkinEngine(TSeSkinEngine* value) {
    if (!assignEngine(value)) return;
    bind();
}

void TSeSkinPanel::SetSkinObject(const AnsiString& value) {
    if (!assignSkinObject(value)) return;
    bind();
}

void TSeSkinPanel::bind() {
    if (takeEngineCopy()) {
        if (plainCaptionHeight_ < 0) plainCaptionHeight_ = CaptionHeight();
        if (TSeSkinObject* caption = copy_->FindObjectByName("Caption")) SetCaptionHeight(caption->Height());
        if (SeSeeThroughBitmap(copy_->FindObjectByName("Frame"))) SetTransparent(true);
    } else if (plainCaptionHeight_ >= 0) {
        SetCaptionHeight(plainCaptionHeight_);
        plainCaptionHeight_ = -1;
    }
    Invalidate();
}

void TSeSkinPanel::Notification(TComponent* component, TOperation operation) {
    TSeCustomPanel::Notification(component, operation);
    if (engineRemoved(component, operation)) bind();
}

void TSeSkinPanel::SMSkinChanging(TMessage&) {
    freeCopy();
}

void TSeSkinPanel::SMSkinChanged(TMessage&) {
    bind();
}

void TSeSkinPanel::PaintBody(HDC dc, const TRect& rect) {
    TSeSkinObject* frame = copy_ ? copy_->FindObjectByName("Frame") : nullptr;
    if (!frame) {
        TSeCustomPanel::PaintBody(dc, rect);
        return;
    }
    frame->SetBounds(rect);
    frame->Draw(dc);
}

void TSeSkinPanel::PaintCaptionBand(HDC dc, const TRect& band) {
    if (!copy_) {
        TSeCustomPanel::PaintCaptionBand(dc, band);
        return;
    }
    if (!Transparent() && Parent()) {
        const HBRUSH brush = CreateSolidBrush(ColorToRGB(Parent()->Color()));
        const RECT r = band;
        FillRect(dc, &r, brush);
        DeleteObject(brush);
    }
    TSeSkinObject* caption = copy_->FindObjectByName("Title");
    if (!caption) caption = copy_->FindObjectByName("Caption");
    if (caption) {
        caption->SetText(Caption());
        caption->SetBounds(band);
        caption->Draw(dc);
        return;
    }
    // No caption object: the text alone, 5 pixels in from the band's sides.
    const HGDIOBJ old = SelectObject(dc, WorkFont()->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(WorkFont()->Color()));
    gfx::Rect text = band.inflate(-5, 0);
    DrawTextW(dc, Caption().c_str(), static_cast<int>(Caption().size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    SelectObject(dc, old);
}

void TSeSkinPanel::PaintButton(HDC dc, const TRect& button) {
    if (!copy_) {
        TSeCustomPanel::PaintButton(dc, button);
        return;
    }
    const char* name = ButtonKind() == se::pbkHide ? "ButtonHide" : (Rolled() ? "ButtonRolldown" : "ButtonRollup");
    TSeSkinObject* object = copy_->FindObjectByName(name);
    if (!object) object = copy_->FindObjectByName("Button");
    if (!object) return;
    object->SetBounds(button);
    object->SetState(ButtonPressed() ? se::osPressed : (ButtonHot() ? se::osHot : se::osNormal));
    object->Draw(dc);
}
