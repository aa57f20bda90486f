#include "skin/SeSysButtonLogic.h"

namespace se {

namespace {

// The border icon a button needs; sbaNone, sbaRollPanel and sbaCustom need none.
bool iconAllows(TSeAction action, TSeBorderIcons icons) {
    switch (action) {
        case sbaClose:
            return icons.Contains(kbiClose);
        case sbaHelp:
            return icons.Contains(kbiHelp);
        case sbaMinimize:
            return icons.Contains(kbiMinimize);
        case sbaMaximize:
        case sbaRestore:
            return icons.Contains(kbiMaximize);
        case sbaRollUp:
        case sbaRollDown:
            return icons.Contains(kbiRollup);
        case sbaTray:
            return icons.Contains(kbiTray);
        case sbaSysMenu:
            return icons.Contains(kbiSystemMenu);
        default:
            return true;
    }
}

bool hiddenInWindowState(TSeAction action, TSeObjectState state) {
    switch (state) {
        case osNormal:
            return action == sbaRestore || action == sbaRollDown;
        case osMaximized:
            return action == sbaMaximize || action == sbaRollDown;
        case osMinimized:
            return action == sbaMinimize || action == sbaMaximize || action == sbaRollUp || action == sbaRollDown;
        case osRollup:
            return action == sbaRestore || action == sbaRollUp;
        default:
            return false;
    }
}

}  // namespace

void UpdateSysButtonVisibility(TSeSkinObject& button, TSeAction action, TSeObjectState state, ISeSkinForm& form) {
    const bool windowState = state == osNormal || state == osMaximized || state == osMinimized || state == osRollup;
    if (windowState) button.SetVisible(!hiddenInWindowState(action, state));
    if (!iconAllows(action, form.SkinBorderIcons())) button.SetVisible(false);
}

void RunSysButtonAction(TSeSkinObject& button, TSeAction action, ISeSkinForm* form) {
    if (!form) return;
    switch (action) {
        case sbaClose:
            form->SkinClose();
            break;
        case sbaHelp:
            form->SkinHelp();
            break;
        case sbaMinimize:
            form->SkinMinimize();
            break;
        case sbaMaximize:
            form->SkinMaximize();
            break;
        case sbaRestore:
        case sbaRollDown:
            form->SkinRestore();
            break;
        case sbaRollUp:
            form->SkinRollup();
            break;
        case sbaTray:
            form->SkinMinToTray();
            break;
        case sbaSysMenu:
            form->SkinShowSystemMenu();
            break;
        case sbaCustom:
            form->SkinCustomAction(&button);
            break;
        default:
            break;
    }
}

void SysButtonPressMachine::set(TSeSkinObject& button, SysButtonPress s) {
    state_ = s;
    button.Invalidate();
}

void SysButtonPressMachine::MouseEnter(TSeSkinObject& button) {
    set(button, lastShift_.Contains(ssLeft) ? SysButtonPress::Pressed : SysButtonPress::Hot);
}

void SysButtonPressMachine::MouseLeave(TSeSkinObject& button) {
    set(button, SysButtonPress::None);
}

void SysButtonPressMachine::MouseDown(TSeSkinObject& button, TSeMouseButton mb) {
    if (mb == mbLeft) set(button, SysButtonPress::Pressed);
}

void SysButtonPressMachine::MouseMove(TSeSkinObject& button, TSeShiftState shift) {
    lastShift_ = shift;
    if (state_ == SysButtonPress::Pressed && shift.Contains(ssLeft)) return;
    if (ISeSkinForm* form = button.GetForm()) form->SkinShowHint(&button);
}

bool SysButtonPressMachine::MouseUp(TSeSkinObject& button, TSeMouseButton mb) {
    if (mb != mbLeft || state_ != SysButtonPress::Pressed) return false;
    set(button, SysButtonPress::Hot);
    return true;
}

}  // namespace se
