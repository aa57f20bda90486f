/*
 * Implements the skinned list box. bind() takes a copy of the engine's skin object and turns on
 * transparency when its Frame part is see-through, and each paint step draws from a part of that
 * copy. When the copy or the part is missing, a step falls back to the plain TSeCustomListBox
 * drawing. Skin-change messages and the engine's removal free the copy first, and bind() builds a
 * new one afterwards, so no step draws from an object of a skin that is gone.
 */
#include "skin/SeSkinListBox.h"

#include "framework/ClassBuilder.h"
#include "framework/Graphics.h"
#include "skin/SeBitmapObject.h"
#include "skin/SeFont.h"
#include "skin/SeSkinObject.h"

QUIZ_CLASS_INFO(TSeSkinListBox) {
    c.message(SM_SKINCHANGING, &TSeSkinListBox::SMSkinChanging);
    c.message(SM_SKINCHANGED, &TSeSkinListBox::SMSkinChanged);
    c.message(SM_INVALIDATEOBJECT, &TSeSkinListBox::SMInvalidateObject);
    c.property("SkinEngine", &TSeSkinListBox::SkinEngine, &TSeSkinListBox::SetSkinEngine);
    c.property("SkinObject", &TSeSkinListBox::SkinObject, &TSeSkinListBox::SetSkinObject);
}

TSeSkinListBox::TSeSkinListBox(TComponent* owner) : TSeSkinControl(owner, "ListBox") {}

void TSeSkinListBox::BeforeDestruction() {
    // The copy is freed before the base class's teardown runs.
    freeCopy();
    TSeCustomListBox::BeforeDestruction();
}

void TSeSkinListBox::SetSkinEngine(TSeSkinEngine* value) {
    assignEngine(value);
    bind();
    // The scroll bar uses the same engine and draws no border of its own. The scroll range is
    // recomputed because the skin's margins change ContentRect.
    ScrollBar()->SetSkinEngine(engine_);
    ScrollBar()->SetBorderWidth(0);
    UpdateScrollRange();
}

void TSeSkinListBox::SetSkinObject(const AnsiString& value) {
    // When assignSkinObject returns false, nothing is rebound.
    if (!assignSkinObject(value)) return;
    bind();
    UpdateScrollRange();
}

void TSeSkinListBox::bind() {
    if (takeEngineCopy()) {
        if (TSeSkinObject* f = copy_->FindObjectByName("Frame")) {
            // A frame that is no bitmap object goes by its own Masked flag.
            const bool masked = dynamic_cast<TSeBitmapObject*>(f) ? SeSeeThroughBitmap(f) : f->Masked();
            if (masked) SetTransparent(true);
        }
    }
    Invalidate();
}

TSeSkinObject* TSeSkinListBox::frame() const {
    if (!copy_) return nullptr;
    TSeSkinObject* f = copy_->FindObjectByName("Frame");
    // An object that is itself named "Frame" is not taken as its own frame, since FindObjectByName
    // checks the object before its children.
    return f && f != copy_ ? f : nullptr;
}

TRect TSeSkinListBox::ContentRect() const {
    if (!copy_) return TSeCustomListBox::ContentRect();
    // Without a Frame part, the margins come from the copied object itself; e.g. margins of 2 on
    // each side turn a client rect (0,0,100,80) into (2,2,98,78).
    const TSeSkinObject* m = frame() ? frame() : copy_;
    const TRect c = ClientRect();
    return TRect(c.left + m->MarginLeft(), c.top + m->MarginTop(), c.right - m->MarginRight(),
                 c.bottom - m->MarginBottom());
}

void TSeSkinListBox::Notification(TComponent* component, TOperation operation) {
    TSeCustomListBox::Notification(component, operation);
    // When the engine component goes away, the copy taken from it is dropped and the box repaints
    // unskinned.
    if (engineRemoved(component, operation)) {
        freeCopy();
        Invalidate();
    }
}

void TSeSkinListBox::SMSkinChanging(TMessage&) {
    // The copy is freed here, while the skin it came from still exists; SMSkinChanged then takes a
    // fresh one.
    freeCopy();
}

void TSeSkinListBox::SMSkinChanged(TMessage&) {
    bind();
    UpdateScrollRange();
}

void TSeSkinListBox::PaintBackground(HDC dc) {
    TSeSkinObject* f = frame();
    if (!f) {
        TSeCustomListBox::PaintBackground(dc);
        return;
    }
    // The background state ignores focus: disabled first, then hot, else normal.
    f->SetState(!Enabled() ? se::osDisabled : Hot() ? se::osHot : se::osNormal);
    TRect r = ClientRect();
    if (ContentRect() == r)
        r = TRect(r.left - f->MarginLeft(), r.top - f->MarginTop(), r.right + f->MarginRight(),
                  r.bottom + f->MarginBottom());
    f->SetBounds(r);
    f->Draw(dc);
}

void TSeSkinListBox::PaintFrame(HDC dc, const TRect& content) {
    TSeSkinObject* f = frame();
    if (!f) {
        // A skin with no Frame part draws no border at all; only an unskinned box gets the base
        // frame.
        if (!copy_) TSeCustomListBox::PaintFrame(dc, content);
        return;
    }
    f->SetState(!Enabled() ? se::osDisabled : Hot() ? se::osHot : IsFocused() ? se::osFocused : se::osNormal);
    f->SetBounds(ClientRect());
    const int saved = SaveDC(dc);
    // Clipping out the content rectangle leaves Frame painting only the ring between it and the
    // client edge; RestoreDC brings the old clip region back.
    ExcludeClipRect(dc, content.left, content.top, content.right, content.bottom);
    f->Draw(dc);
    RestoreDC(dc, saved);
}

void TSeSkinListBox::PaintCheckBox(HDC dc, const TRect& r, int index) {
    if (!copy_) {
        TSeCustomListBox::PaintCheckBox(dc, r, index);
        return;
    }
    const int s = CheckState(index);
    // CheckState 1 picks "Checked", 2 picks "Mixed" and any other value "Unchecked"; a skin
    // lacking that part draws no box.
    TSeSkinObject* box = copy_->FindObjectByName(s == 1 ? "Checked" : s == 2 ? "Mixed" : "Unchecked");
    if (!box) return;
    // Only the item under the mouse (HotItem) is drawn hot.
    box->SetState(!Enabled() ? se::osDisabled : index == HotItem() ? se::osHot : se::osNormal);
    box->SetBounds(r);
    box->Draw(dc);
}

void TSeSkinListBox::PaintItem(TCanvas* canvas, const TRect& r, int index) {
    TSeSkinObject* item = copy_ ? copy_->FindObjectByName("Item") : nullptr;
    if (!item) {
        TSeCustomListBox::PaintItem(canvas, r, index);
        return;
    }
    se::TSeObjectState state = se::osNormal;
    // A selected item is drawn focused while the list has focus and pressed when it does not; an
    // unselected enabled item stays normal.
    if (!Enabled())
        state = se::osDisabled;
    else if (Selected(index))
        state = IsFocused() ? se::osFocused : se::osPressed;
    item->SetState(state);
    item->SetBounds(r);
    // The skin font goes onto the canvas before OwnerDraw, so an owner-drawn item sees it too.
    if (TSeFont* font = item->GetFont()) {
        canvas->Font()->SetName(font->Name());
        canvas->Font()->SetHeight(font->Height());
        canvas->Font()->SetColor(font->Color());
    }
    if (OwnerDraw(canvas, r, index)) return;
    const AnsiString text = Items()->Get(index);
    const HDC dc = canvas->Handle();
    // A "-" item is drawn as the Item object's separator line, always in normal state. Its text is
    // cleared again because the same Item object serves every row.
    if (text == "-") {
        item->SetState(se::osNormal);
        item->SetText(u"-");
        item->Draw(dc);
        item->SetText(u"");
        return;
    }
    // Emptying the text makes Draw paint only the item background. The canvas then writes the text
    // itself, 2 pixels in, either wrapped or as one vertically centred line.
    item->SetText(u"");
    item->Draw(dc);
    canvas->Brush()->SetStyle(bsClear);
    TRect t = r;
    t.left += 2;
    canvas->DrawText(t, text, DT_NOPREFIX | (WordWrap() ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER));
}
