#include "skin/SeSkinForm.h"

#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "framework/StringUtils.h"
#include "platform/gfx/Cp1251.h"
#include "skin/SeLinkSkinObject.h"
#include "skin/SeSkinObject.h"

QUIZ_CLASS_INFO(TSeSkinForm) {
    c.property("SkinEngine", &TSeSkinForm::SkinEngine, &TSeSkinForm::SetSkinEngine);
    c.property("SkinObject", &TSeSkinForm::SkinObject, &TSeSkinForm::SetSkinObject);
}

TSeSkinForm::TSeSkinForm(TComponent* owner) : TSeSkinControl(owner, "Form") {
    SetActive(true);
}

TSeSkinForm::~TSeSkinForm() {
    unbind();
}

void TSeSkinForm::BeforeDestruction() {
    TSeCustomForm::BeforeDestruction();
    unbind();
}

void TSeSkinForm::Loaded() {
    TSeCustomForm::Loaded();
    if (BorderStyle() == se::kbsToolWindow && skinObjectName_ == "Form") skinObjectName_ = "ToolWindow";
    bind();
}

void TSeSkinForm::SetSkinEngine(TSeSkinEngine* value) {
    if (!assignEngine(value)) return;
    bind();
}

void TSeSkinForm::SetSkinObject(const AnsiString& value) {
    if (!assignSkinObject(value)) return;
    bind();
}

void TSeSkinForm::Notification(TComponent* component, TOperation operation) {
    TSeCustomForm::Notification(component, operation);
    if (engineRemoved(component, operation)) bind();
}

void TSeSkinForm::unbind() {
    title_ = client_ = hot_ = pressed_ = nullptr;
    freeCopy();
}

void TSeSkinForm::bind() {
    unbind();
    TCustomForm* form = Form();
    if (!form) return;
    TSeSkinObject* source = nullptr;
    const TSeSkinSource* skin = engine_ ? engine_->SkinSource() : nullptr;
    if (skin && !skin->Changing() && skin->Count() > 0) {
        // "Form", and any name the skin lacks, frame the form with the skin's form object: the
        // object named "Form", or else the first one of the form kind.
        TSeSkinObject* named = skin->GetObjectByName(skinObjectName_);
        source = AnsiSameText(skinObjectName_, "Form") || !named ? skin->GetFormObject() : named;
    }
    if (!source) {
        form->SetColor(clBtnFace);
        UpdateFrame();
        return;
    }
    takeCopy(source);
    title_ = copy_->FindObjectByKind(se::skTitle);
    client_ = copy_->FindObjectByKind(se::skClient);
    if (copy_->Color() != clNone) form->SetColor(copy_->Color());
    if (TSeFont* f = copy_->Font()) {
        form->Font()->SetName(f->Name());
        form->Font()->SetHeight(f->Height());
        form->Font()->SetColor(f->Color());
    }
    // The insets at the object's own size; every layout refreshes them.
    copy_->SetBounds(gfx::Rect::fromSize(0, 0, copy_->Width(), copy_->Height()));
    if (client_)
        insets_ = TRect(client_->Left(), client_->Top(), copy_->Width() - client_->Left() - client_->Width(),
                        copy_->Height() - client_->Top() - client_->Height());
    else  // no client area in the skin: the window is the object's size
        form->SetBounds(form->Left(), form->Top(), copy_->Width(), copy_->Height());
    FrameStateChanged();
    UpdateFrame();
    // Skinned controls on the form repaint with the new frame colour.
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* c = dynamic_cast<TControl*>(form->Components(i))) c->Perform(SM_INVALIDATEOBJECT, 0, 0);
}

TRect TSeSkinForm::FrameInsets() const {
    if (!copy_ || BorderStyle() == se::kbsNone) return TSeCustomForm::FrameInsets();
    if (!client_) return TRect();
    if (insets_.left == 0 && insets_.top == 0) return TSeCustomForm::FrameInsets();
    return insets_;
}

TSeSkinObject* TSeSkinForm::objectAt(TPoint p) const {
    if (!copy_ || BorderStyle() == se::kbsNone) return nullptr;
    return copy_->ObjectAtPoint(p);
}

se::TSeFrameZone TSeSkinForm::ZoneAt(TPoint p) {
    using namespace se;
    if (!copy_) return TSeCustomForm::ZoneAt(p);
    TSeSkinObject* o = objectAt(p);
    if (!o) return kfzClient;
    switch (o->Kind()) {
        case skCaption:
        case skTitle:
            return kfzCaption;
        case skLeft:
            return kfzLeft;
        case skTop:
            return kfzTop;
        case skRight:
            return kfzRight;
        case skBottom:
            return kfzBottom;
        case skTopLeft:
            return kfzTopLeft;
        case skTopRight:
            return kfzTopRight;
        case skBottomLeft:
            return kfzBottomLeft;
        case skBottomRight:
            return kfzBottomRight;
        case skSysButton:
            return kfzButton;
        default:
            return kfzClient;
    }
}

void TSeSkinForm::FrameStateChanged() {
    if (!copy_) return;
    copy_->SetActive(WindowActive());
    se::TSeObjectState state = se::osNormal;
    switch (WindowState()) {
        case se::kwsMaximized:
            state = se::osMaximized;
            break;
        case se::kwsMinimized:
        case se::kwsTray:
            state = se::osMinimized;
            break;
        case se::kwsRollup:
            state = se::osRollup;
            break;
        default:
            break;
    }
    copy_->SetState(state);
}

void TSeSkinForm::LayoutFrame(int width, int height) {
    TSeCustomForm::LayoutFrame(width, height);
    if (!copy_ || !Form() || !Form()->HandleAllocated()) return;
    if (client_) {
        copy_->SetBounds(gfx::Rect(0, 0, width, height));
        if (WindowState() != se::kwsRollup)
            insets_ = TRect(client_->Left(), client_->Top(), width - client_->Left() - client_->Width(),
                            height - client_->Top() - client_->Height());
    }
    moveLinkedControls(copy_);
    if (BorderStyle() == se::kbsNone) {
        SetWindowRgn(Form()->Handle(), HRGN(), TRUE);
        return;
    }
    SetWindowRgn(Form()->Handle(), copy_->GetRegion(), TRUE);
}

void TSeSkinForm::moveLinkedControls(TSeSkinObject* object) {
    for (int i = 0; i < object->ChildCount(); ++i) {
        TSeSkinObject* child = object->Child(i);
        if (!child) continue;
        moveLinkedControls(child);
        auto* link = dynamic_cast<TSeLinkSkinObject*>(child);
        if (!link || link->LinkControl().empty()) continue;
        auto* control = dynamic_cast<TControl*>(Form()->FindComponent(link->LinkControl()));
        if (!control || control == Form()) continue;
        // Window coordinates to the form's client coordinates.
        const TRect ins = FrameInsets();
        TRect r = link->BoundsRect().offset(-ins.left, -ins.top);
        if (!object->BoundsRect().contains(link->BoundsRect())) r = TRect(r.left, r.top, r.left, r.top);
        control->SetBounds(r.left, r.top, r.width(), r.height());
    }
}

void TSeSkinForm::DrawFrame(HDC dc, int width, int height) {
    if (!copy_) {
        TSeCustomForm::DrawFrame(dc, width, height);
        return;
    }
    if (BorderStyle() == se::kbsNone) return;
    painting_ = true;
    FrameStateChanged();
    if (title_) title_->SetText(gfx::ansiToUtf16(Form()->Caption()));
    copy_->Draw(dc);
    painting_ = false;
}

void TSeSkinForm::DrawClientBackground(HDC dc, int width, int height) {
    if (!copy_) {
        TSeCustomForm::DrawClientBackground(dc, width, height);
        return;
    }
    const int saved = SaveDC(dc);
    if (client_) {
        OffsetViewportOrgEx(dc, -client_->Left(), -client_->Top(), nullptr);
        client_->Draw(dc);
    } else {
        copy_->Draw(dc);
    }
    RestoreDC(dc, saved);
}

void TSeSkinForm::setHot(TSeSkinObject* object) {
    if (object == hot_) return;
    if (hot_) hot_->MouseLeave();
    hot_ = object;
    if (hot_ && (!pressed_ || hot_ == pressed_)) hot_->MouseEnter();
}

void TSeSkinForm::FrameMouseDown(TPoint p, bool dbl, bool right) {
    TSeSkinObject* o = objectAt(p);
    if (!o) return;
    const se::TSeMouseButton b = right ? se::mbRight : se::mbLeft;
    pressed_ = o;
    // The second press of a double click is a press as well: a frame button clicked twice quickly
    // acts twice, as the platform's caption buttons do. The double click may close the form.
    if (dbl) o->DblClick(b, p.x - o->Left(), p.y - o->Top());
    if (pressed_ == o) o->MouseDown(b, p.x - o->Left(), p.y - o->Top());
}

void TSeSkinForm::FrameMouseMove(TPoint p) {
    TSeSkinObject* o = objectAt(p);
    setHot(o);
    if (o && (!pressed_ || o == pressed_)) o->MouseMove(se::TSeShiftState(), p.x - o->Left(), p.y - o->Top());
}

void TSeSkinForm::FrameMouseUp(TPoint p, bool right) {
    TSeSkinObject* was = pressed_;
    pressed_ = nullptr;
    if (!was) return;
    if (objectAt(p) == was) was->MouseUp(right ? se::mbRight : se::mbLeft, p.x - was->Left(), p.y - was->Top());
}

void TSeSkinForm::HoverCheck() {
    if (!copy_ || !Form() || !Form()->HandleAllocated()) return;
    POINT cursor;
    GetCursorPos(&cursor);
    RECT wr;
    GetWindowRect(Form()->Handle(), &wr);
    const TPoint p{cursor.x - wr.left, cursor.y - wr.top};
    setHot(TRect(wr).offset(-wr.left, -wr.top).contains(p) ? objectAt(p) : nullptr);
}

bool TSeSkinForm::HookMessage(TMessage& m) {
    if (m.Msg == SM_SKINCHANGING) {
        // Nothing may touch the old skin from here on: paints and hover checks waiting in the
        // queue run now, against the copy still held, and then the copy goes.
        StopHoverTimer();
        SkinProcessMessages();
        unbind();
        return false;
    }
    if (m.Msg == SM_SKINCHANGED) {
        bind();
        StartHoverTimer();
        if (WindowState() == se::kwsMaximized && Form() && Form()->HandleAllocated()) {
            const TRect r = MaximizedBounds();
            Form()->SetBounds(r.left, r.top, r.width(), r.height());
        }
        return false;
    }
    return TSeCustomForm::HookMessage(m);
}

LRESULT TSeSkinForm::SkinObjectMessage(UINT msg, TSeSkinObject* object) {
    if (msg == SM_GETSKINFORM) return SkinFormToResult(this);
    if (msg == SM_INVALIDATEOBJECT && !painting_ && object != client_) PaintFrame();
    return 0;
}

void TSeSkinForm::SkinProcessMessages() {
    if (Application) Application->ProcessMessages();
}
