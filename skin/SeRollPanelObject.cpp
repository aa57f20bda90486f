#include "skin/SeRollPanelObject.h"

#include "framework/ClassBuilder.h"

using namespace se;

QUIZ_CLASS_INFO(TSeRollPanelObject) {
    c.property("RollKind", &TSeRollPanelObject::RollKind, &TSeRollPanelObject::SetRollKind);
    c.property("RollValue", &TSeRollPanelObject::RollValue, &TSeRollPanelObject::SetRollValue);
}

TSeRollPanelObject::TSeRollPanelObject(TComponent* owner) : TSeSkinObject(owner) {}

void TSeRollPanelObject::Roll() {
    if (!Owner()) return;
    const bool across = rollKind_ == rkLeft || rollKind_ == rkRight;
    const int measured = across ? Width() : Height();
    int size;
    if (measured != rollValue_) {
        unrolledSize_ = measured;
        size = rollValue_;
    } else {
        size = unrolledSize_;
    }
    gfx::Rect r = BoundsRect();
    switch (rollKind_) {
        case rkLeft:
            r.left = r.right - size;
            break;
        case rkRight:
            r.right = r.left + size;
            break;
        case rkTop:
            r.top = r.bottom - size;
            break;
        case rkBottom:
            r.bottom = r.top + size;
            break;
    }
    SetBounds(r);
    if (ISeSkinForm* form = GetForm()) form->SkinProcessMessages();
}

void TSeRollPanelObject::Assign(TPersistent* source) {
    TSeSkinObject::Assign(source);
    if (auto* src = dynamic_cast<TSeRollPanelObject*>(source)) {
        rollKind_ = src->rollKind_;
        rollValue_ = src->rollValue_;
    }
}
