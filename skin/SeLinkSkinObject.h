#pragma once
// TSeLinkSkinObject: a placeholder in a skinned window for a control of the form, named by
// LinkControl; the skinned form moves that control into the object's rectangle. It draws only in
// the design state (a white box with the control's name).
#include "skin/SeSkinObject.h"

class TSeLinkSkinObject : public TSeSkinObject {
    QUIZ_CLASS(TSeLinkSkinObject, TSeSkinObject);

public:
    explicit TSeLinkSkinObject(TComponent* owner = nullptr);

    // Published after the base's: LinkControl.
    const AnsiString& LinkControl() const { return linkControl_; }
    void SetLinkControl(const AnsiString& v) { linkControl_ = v; }

    void Draw(HDC dc) override;
    void Assign(TPersistent* source) override;

private:
    AnsiString linkControl_;
};
