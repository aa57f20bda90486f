#pragma once
// What the two frame-button classes (TSeSystemButton and TSeSysButtonSkinObject) share: which
// buttons a window state and the form's border icons leave visible, the pressed state machine
// driven by the hosting form's mouse messages, and the action each button runs on its form.
#include "skin/SeSkinObject.h"

namespace se {

enum class SysButtonPress { None, Hot, Pressed };

// The button's Visible for a new state. The four window states first show it, then hide the
// buttons that make no sense there (restore in the normal state, maximise when maximised, ...);
// in every state a button whose border icon the form lacks hides.
void UpdateSysButtonVisibility(TSeSkinObject& button, TSeAction action, TSeObjectState state, ISeSkinForm& form);

// Runs the button's action on the form (nothing without a form).
void RunSysButtonAction(TSeSkinObject& button, TSeAction action, ISeSkinForm* form);

// The pressed state of a frame button under the mouse. Every change repaints the button.
class SysButtonPressMachine {
public:
    SysButtonPress State() const { return state_; }

    void MouseEnter(TSeSkinObject& button);
    void MouseLeave(TSeSkinObject& button);
    void MouseDown(TSeSkinObject& button, TSeMouseButton mb);
    void MouseMove(TSeSkinObject& button, TSeShiftState shift);
    // True when the button was released while pressed: the caller then runs its action.
    bool MouseUp(TSeSkinObject& button, TSeMouseButton mb);

private:
    void set(TSeSkinObject& button, SysButtonPress s);

    SysButtonPress state_ = SysButtonPress::None;
    TSeShiftState lastShift_;
};

}  // namespace se
