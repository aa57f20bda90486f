#pragma once
// What a skin object knows of the control it paints for and of the skinned form that hosts it.
// Objects stay free of the framework's controls: a control (or the skinned form's hook) hands an
// object an ISeSkinObjectHost with SetControl, and the object talks to it with the two skin
// messages, as the control's window would receive them:
//   SM_INVALIDATEOBJECT (2121)  the object asks to be repainted; lParam is the object;
//   SM_GETSKINFORM      (2122)  the answer is the hosting skinned form (an ISeSkinForm*), or 0.
// The form carries out what frame buttons ask for.
#include <cstdint>

#include "framework/Message.h"
#include "platform/gfx/Gdi.h"
#include "skin/SeSkinTypes.h"

class TSeSkinObject;

inline constexpr UINT SM_INVALIDATEOBJECT = 2121;
inline constexpr UINT SM_GETSKINFORM = 2122;

class ISeSkinForm;

class ISeSkinObjectHost {
public:
    // Delivers one of the two skin messages for `object` to the control and returns its answer.
    virtual LRESULT SkinObjectMessage(UINT msg, TSeSkinObject* object) = 0;
    // The control's bidirectional mode.
    virtual se::TSeBiDiMode SkinBiDiMode() const { return se::bdLeftToRight; }

protected:
    ~ISeSkinObjectHost() = default;
};

// The skinned form a frame button acts on.
class ISeSkinForm {
public:
    virtual se::TSeBorderIcons SkinBorderIcons() const = 0;
    virtual void SkinClose() = 0;
    virtual void SkinHelp() = 0;
    virtual void SkinMinimize() = 0;
    virtual void SkinMaximize() = 0;
    virtual void SkinRestore() = 0;
    virtual void SkinRollup() = 0;
    virtual void SkinMinToTray() = 0;
    virtual void SkinShowSystemMenu() = 0;
    // sbaCustom: the form's custom-action event with the button, when one is set.
    virtual void SkinCustomAction(TSeSkinObject* button) = 0;
    // The application hint of a frame button, at the button's place on the screen.
    virtual void SkinShowHint(TSeSkinObject* button) {}
    // The window's icon (its own, else the application's, else the default one) scaled into `rect`.
    virtual void SkinDrawIcon(HDC dc, const gfx::Rect& rect) {}
    // Lets the application process pending messages (after a roll panel changed the layout).
    virtual void SkinProcessMessages() {}

protected:
    ~ISeSkinForm() = default;
};

// The form as an SM_GETSKINFORM answer carries it.
inline LRESULT SkinFormToResult(ISeSkinForm* form) {
    return reinterpret_cast<LRESULT>(form);
}
inline ISeSkinForm* SkinFormFromResult(LRESULT result) {
    return reinterpret_cast<ISeSkinForm*>(result);
}

// Whether the system's locale reads right to left (the text drawing then mirrors alignments for
// controls that are not left-to-right). False on this platform unless a test says otherwise.
bool SeSysLocaleRightToLeft();
void SetSeSysLocaleRightToLeft(bool value);
