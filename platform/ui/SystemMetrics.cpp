// System metrics and settings. The sizes are those of the platform's classic look (the frames and
// captions DefWindowProc draws use them).
#include <algorithm>

#include "platform/gfx/GdiObjects.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

COLORREF sysColor(int index) {
    return GetSysColor(index);
}

std::optional<COLORREF> brushColor(HBRUSH b) {
    if (!b) return std::nullopt;
    // Class backgrounds may name a system colour as its index + 1.
    if (b.v >= 1 && b.v <= 31) return sysColor(static_cast<int>(b.v) - 1);
    gfx::BrushObject* o = gfx::Gdi::instance().brush(b);
    if (!o || o->style == gfx::BS_NULL) return std::nullopt;
    return o->color;
}

}  // namespace ui

using namespace ui;

int GetSystemMetrics(int index) {
    const gfx::Rect screen = screenRect();
    switch (index) {
        case SM_CXSCREEN:
        case SM_CXFULLSCREEN:
        case SM_CXVIRTUALSCREEN:
        case SM_CXMAXIMIZED:
            return screen.width() + (index == SM_CXMAXIMIZED ? 8 : 0);
        case SM_CYSCREEN:
        case SM_CYVIRTUALSCREEN:
        case SM_CYMAXIMIZED:
            return screen.height() + (index == SM_CYMAXIMIZED ? 8 : 0);
        case SM_CYFULLSCREEN:
            return screen.height() - 19;
        case SM_XVIRTUALSCREEN:
        case SM_YVIRTUALSCREEN:
            return 0;
        case SM_CXMAXTRACK:
            return screen.width() + 12;
        case SM_CYMAXTRACK:
            return screen.height() + 12;
        case SM_CXVSCROLL:
        case SM_CYHSCROLL:
        case SM_CYVSCROLL:
        case SM_CXHSCROLL:
        case SM_CYVTHUMB:
        case SM_CXHTHUMB:
            return 16;
        case SM_CYCAPTION:
            return 19;
        case SM_CYSMCAPTION:
            return 15;
        case SM_CXBORDER:
        case SM_CYBORDER:
            return 1;
        case SM_CXDLGFRAME:
        case SM_CYDLGFRAME:
            return 3;
        case SM_CXFRAME:
        case SM_CYFRAME:
            return 4;
        case SM_CXEDGE:
        case SM_CYEDGE:
            return 2;
        case SM_CXICON:
        case SM_CYICON:
        case SM_CXCURSOR:
        case SM_CYCURSOR:
            return 32;
        case SM_CXSMICON:
        case SM_CYSMICON:
            return 16;
        case SM_CYMENU:
            return 19;
        case SM_CXSIZE:
        case SM_CYSIZE:
            return 18;
        case SM_CXSMSIZE:
        case SM_CYSMSIZE:
            return 12;
        case SM_CXMENUSIZE:
        case SM_CYMENUSIZE:
            return 18;
        case SM_CXMIN:
            return 112;
        case SM_CYMIN:
            return 27;
        case SM_CXMINTRACK:
            return 112;
        case SM_CYMINTRACK:
            return 27;
        case SM_CXMINIMIZED:
            return 160;
        case SM_CYMINIMIZED:
            return 24;
        case SM_CXDOUBLECLK:
        case SM_CYDOUBLECLK:
            return 4;
        case SM_CXDRAG:
        case SM_CYDRAG:
            return 4;
        case SM_CXICONSPACING:
        case SM_CYICONSPACING:
            return 75;
        case SM_CXMENUCHECK:
        case SM_CYMENUCHECK:
            return 13;
        case SM_CXFOCUSBORDER:
        case SM_CYFOCUSBORDER:
            return 1;
        case SM_MOUSEPRESENT:
        case SM_MOUSEWHEELPRESENT:
        case SM_CMONITORS:
        case SM_SAMEDISPLAYFORMAT:
            return 1;
        case SM_CMOUSEBUTTONS:
            return 3;
        case SM_SWAPBUTTON:
        case SM_DEBUG:
        case SM_DBCSENABLED:
        case SM_MENUDROPALIGNMENT:
        case SM_CYKANJIWINDOW:
            return 0;
        case SM_NETWORK:
            return 1;
        default:
            return 0;
    }
}

BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT) {
    State& s = state();
    auto putUint = [&](UINT v) {
        if (!pvParam) return FALSE;
        *static_cast<UINT*>(pvParam) = v;
        return TRUE;
    };
    switch (action) {
        case SPI_GETWORKAREA:
            if (!pvParam) return FALSE;
            *static_cast<RECT*>(pvParam) = screenRect();
            return TRUE;
        case SPI_GETKEYBOARDDELAY:
            return putUint(s.keyboardDelay);
        case SPI_SETKEYBOARDDELAY:
            s.keyboardDelay = std::min<UINT>(uiParam, 3);
            return TRUE;
        case SPI_GETKEYBOARDSPEED:
            return putUint(s.keyboardSpeed);
        case SPI_SETKEYBOARDSPEED:
            s.keyboardSpeed = std::min<UINT>(uiParam, 31);
            return TRUE;
        case SPI_GETWHEELSCROLLLINES:
            return putUint(s.wheelLines);
        case SPI_SETWHEELSCROLLLINES:
            s.wheelLines = uiParam;
            return TRUE;
        case SPI_GETMOUSEHOVERTIME:
            return putUint(400);
        case SPI_GETMOUSEHOVERWIDTH:
        case SPI_GETMOUSEHOVERHEIGHT:
            return putUint(4);
        case SPI_GETDRAGFULLWINDOWS:
        case SPI_GETBEEP:
            if (!pvParam) return FALSE;
            *static_cast<BOOL*>(pvParam) = TRUE;
            return TRUE;
        case SPI_GETGRADIENTCAPTIONS:
        case SPI_GETFLATMENU:
            if (!pvParam) return FALSE;
            *static_cast<BOOL*>(pvParam) = action == SPI_GETGRADIENTCAPTIONS ? TRUE : FALSE;
            return TRUE;
        default:
            return FALSE;
    }
}
