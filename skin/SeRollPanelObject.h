#pragma once
// TSeRollPanelObject: a part of a skinned window that rolls itself in to RollValue pixels along
// one side and back out again (a side bar), toggled by a frame button of action sbaRollPanel.
#include "skin/SeSkinObject.h"

class TSeRollPanelObject : public TSeSkinObject {
    QUIZ_CLASS(TSeRollPanelObject, TSeSkinObject);

public:
    explicit TSeRollPanelObject(TComponent* owner = nullptr);

    // Published after the base's: RollKind, RollValue.
    se::TSeRollKind RollKind() const { return rollKind_; }
    void SetRollKind(se::TSeRollKind v) { rollKind_ = v; }
    int RollValue() const { return rollValue_; }
    void SetRollValue(int v) { rollValue_ = v; }

    // Rolls in (to RollValue across its roll side) or, when it is rolled in, back to the size it
    // had. rkLeft and rkTop keep the right or bottom edge in place, rkRight and rkBottom the left
    // or top edge. Only an object with a parent rolls.
    void Roll();
    void Assign(TPersistent* source) override;

private:
    se::TSeRollKind rollKind_ = se::rkLeft;
    int rollValue_ = 0;
    int unrolledSize_ = 0;
};
