#include "skin/SeSkinScrollBar.h"

#include "framework/ClassBuilder.h"
#include "skin/SeSkinObject.h"

QUIZ_CLASS_INFO(TSeSkinScrollBar) {
    c.message(SM_SKINCHANGING, &TSeSkinScrollBar::SMSkinChanging);
    c.message(SM_SKINCHANGED, &TSeSkinScrollBar::SMSkinChanged);
    c.message(SM_INVALIDATEOBJECT, &TSeSkinScrollBar::SMInvalidateObject);
    c.property("SkinEngine", &TSeSkinScrollBar::SkinEngine, &TSeSkinScrollBar::SetSkinEngine);
    c.property("SkinObject", &TSeSkinScrollBar::SkinObject, &TSeSkinScrollBar::SetSkinObject);
    c.property("Version", &TSeSkinScrollBar::Version, &TSeSkinScrollBar::SetVersion).stored(false);
}

TSeSkinScrollBar::TSeSkinScrollBar(TComponent* owner) : TSeSkinControl(owner, "ScrollBar") {
    SetBorderWidth(0);
}

void TSeSkinScrollBar::BeforeDestruction() {
    freeCopy();
    TSeCustomScrollBar::BeforeDestruction();
}

void TSeSkinScrollBar::SetSkinEngine(TSeSkinEngine* value) {
    assignEngine(value);
    TSeSkinSource* source = engine_ ? engine_->SkinSource() : nullptr;
    if (source && !source->Changing() && source->Count() > 0) {
        if (takeCopy(source->GetObjectByName(skinObjectName_))) {
            if (Horizontal()) {
                if (TSeSkinObject* frame = find("HorzFrame", "Frame"))
                    SetBounds(Left(), Top(), Width(), frame->Height());
            } else if (TSeSkinObject* frame = find("VertFrame", "Frame")) {
                SetBounds(Left(), Top(), frame->Width(), Height());
            }
        }
    } else {
        freeCopy();
    }
    Invalidate();
}

void TSeSkinScrollBar::SetSkinObject(const AnsiString& value) {
    if (!assignSkinObject(value)) return;
    SetSkinEngine(engine_);
}

bool TSeSkinScrollBar::SkinUsable() const {
    const TComponentState st = ComponentState();
    if (st.Contains(csLoading) || st.Contains(csDestroying) || !copy_ || !engine_) return false;
    const TSeSkinSource* source = engine_->SkinSource();
    return source && !source->Changing() && source->Count() > 0 && source->GetObjectByName(skinObjectName_) != nullptr;
}

TSeSkinObject* TSeSkinScrollBar::find(const char* name, const char* fallback) const {
    if (!copy_) return nullptr;
    TSeSkinObject* o = copy_->FindObjectByName(name);
    if (!o && fallback) o = copy_->FindObjectByName(fallback);
    return o;
}

void TSeSkinScrollBar::Notification(TComponent* component, TOperation operation) {
    TSeCustomScrollBar::Notification(component, operation);
    if (engineRemoved(component, operation)) {
        freeCopy();
        Invalidate();
    }
}

void TSeSkinScrollBar::SMSkinChanging(TMessage& m) {
    if (reinterpret_cast<TSeSkinEngine*>(m.WParam) == engine_) freeCopy();
}

void TSeSkinScrollBar::SMSkinChanged(TMessage& m) {
    auto* engine = reinterpret_cast<TSeSkinEngine*>(m.WParam);
    if (engine && engine == engine_) SetSkinEngine(engine);
}

int TSeSkinScrollBar::ButtonSize() const {
    if (SkinUsable()) {
        if (Horizontal()) {
            if (TSeSkinObject* b = find("LeftButton")) return b->Width();
        } else if (TSeSkinObject* b = find("TopButton")) {
            return b->Height();
        }
    }
    return TSeCustomScrollBar::ButtonSize();
}

void TSeSkinScrollBar::drawPart(HDC dc, TSeSkinObject* part, const TRect& r, se::TSeObjectState state) {
    if (!part) return;
    part->SetState(state);
    part->SetBounds(r);
    part->Draw(dc);
}

void TSeSkinScrollBar::PaintBorder(HDC dc) {
    if (!SkinUsable()) TSeCustomScrollBar::PaintBorder(dc);
}

void TSeSkinScrollBar::PaintTrack(HDC dc) {
    if (!SkinUsable()) {
        TSeCustomScrollBar::PaintTrack(dc);
        return;
    }
    // The frame lies under the buttons too.
    drawPart(dc, find(Horizontal() ? "HorzFrame" : "VertFrame", "Frame"), TRect(0, 0, Width(), Height()), se::osNormal);
}

void TSeSkinScrollBar::PaintButton(HDC dc, const TRect& r, bool first, se::TSeObjectState state) {
    if (!SkinUsable()) {
        TSeCustomScrollBar::PaintButton(dc, r, first, state);
        return;
    }
    const char* name = Horizontal() ? (first ? "LeftButton" : "RightButton") : (first ? "TopButton" : "BottomButton");
    drawPart(dc, find(name), r, state);
}

void TSeSkinScrollBar::PaintThumb(HDC dc, const TRect& r, se::TSeObjectState state) {
    if (!SkinUsable()) {
        TSeCustomScrollBar::PaintThumb(dc, r, state);
        return;
    }
    drawPart(dc, find(Horizontal() ? "HorzSlider" : "VertSlider", "Slider"), r, state);
}
