// TScreen: forms in the order they were active, the active control, cursors by id, the screen's size.
#include "framework/ClassBuilder.h"
#include "framework/Forms.h"

QUIZ_CLASS_INFO(TScreen) {}

TScreen::TScreen(TComponent* owner) : TComponent(owner), hintFont_(new TFont) {
    hintFont_->SetColor(clInfoText);
}

namespace {

sys::ResId standardCursorId(TCursor id) {
    switch (id) {
        case crCross:
            return IDC_CROSS;
        case crIBeam:
            return IDC_IBEAM;
        case crSizeNESW:
            return IDC_SIZENESW;
        case crSizeNS:
        case crVSplit:
            return IDC_SIZENS;
        case crSizeNWSE:
            return IDC_SIZENWSE;
        case crSizeWE:
        case crHSplit:
            return IDC_SIZEWE;
        case crUpArrow:
            return IDC_UPARROW;
        case crHourGlass:
        case crSQLWait:
            return IDC_WAIT;
        case crNo:
        case crNoDrop:
            return IDC_NO;
        case crAppStart:
            return IDC_APPSTARTING;
        case crHelp:
            return IDC_HELP;
        case crHandPoint:
            return IDC_HAND;
        case crSizeAll:
            return IDC_SIZEALL;
        default:
            return IDC_ARROW;
    }
}

}  // namespace

HCURSOR TScreen::Cursors(TCursor id) const {
    if (id == crNone) return HCURSOR();
    if (const auto it = cursors_.find(id); it != cursors_.end()) return it->second;
    return LoadCursorA(HINSTANCE(), standardCursorId(id));
}

void TScreen::SetCursors(TCursor id, HCURSOR cursor) {
    if (cursor)
        cursors_[id] = cursor;
    else
        cursors_.erase(id);
}

void TScreen::SetCursor(TCursor value) {
    if (value == cursor_) return;
    cursor_ = value;
    if (value != crDefault) {
        ::SetCursor(Cursors(value));
        return;
    }
    // Back to the controls' own cursors: ask the window under the mouse again.
    POINT p;
    GetCursorPos(&p);
    if (const HWND h = WindowFromPoint(p))
        SendMessageA(
            h, WM_SETCURSOR, h.toParam(),
            MAKELPARAM(static_cast<int>(SendMessageA(h, WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y))), WM_MOUSEMOVE));
}

int TScreen::FormCount() const {
    int n = 0;
    for (TCustomForm* f : forms_)
        if (dynamic_cast<TForm*>(f)) ++n;
    return n;
}

TForm* TScreen::Forms(int index) const {
    int n = 0;
    for (TCustomForm* f : forms_)
        if (auto* form = dynamic_cast<TForm*>(f)) {
            if (n == index) return form;
            ++n;
        }
    throw EListError("List index out of bounds (%d)", {index});
}

TCustomForm* TScreen::CustomForms(int index) const {
    if (index < 0 || index >= CustomFormCount()) throw EListError("List index out of bounds (%d)", {index});
    return forms_[static_cast<size_t>(index)];
}

TForm* TScreen::ActiveForm() const {
    return dynamic_cast<TForm*>(activeCustomForm_);
}

int TScreen::Width() const {
    return GetSystemMetrics(SM_CXSCREEN);
}

int TScreen::Height() const {
    return GetSystemMetrics(SM_CYSCREEN);
}

TRect TScreen::WorkAreaRect() const {
    RECT r{0, 0, Width(), Height()};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

void TScreen::addForm(TCustomForm* form) {
    if (std::find(forms_.begin(), forms_.end(), form) == forms_.end()) forms_.push_back(form);
}

void TScreen::removeForm(TCustomForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    savedFocusedForms_.erase(std::remove(savedFocusedForms_.begin(), savedFocusedForms_.end(), form),
                             savedFocusedForms_.end());
    if (focusedForm_ == form) focusedForm_ = nullptr;
    if (activeCustomForm_ == form) {
        activeCustomForm_ = nullptr;
        activeControl_ = nullptr;
        if (OnActiveFormChange) OnActiveFormChange(this);
    }
    if (activeControl_ && GetParentForm(activeControl_) == form) activeControl_ = nullptr;
}

void TScreen::setActive(TCustomForm* form, TWinControl* control) {
    const bool formChanged = form != activeCustomForm_;
    const bool controlChanged = control != activeControl_;
    activeCustomForm_ = form;
    activeControl_ = control;
    // The form that was active last comes first.
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    forms_.insert(forms_.begin(), form);
    if (controlChanged && OnActiveControlChange) OnActiveControlChange(this);
    if (formChanged && OnActiveFormChange) OnActiveFormChange(this);
}
