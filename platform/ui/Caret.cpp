// A minimal caret: its owner window, size, position, hide count and blink time are kept and
// answered; it is not drawn, as nothing in the program edits text.
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace {

struct Caret {
    HWND hwnd;
    gfx::Size size;
    POINT pos;
    int hideCount = 1;
    UINT blinkMs = 530;
};

Caret& caret() {
    static Caret c;
    return c;
}

}  // namespace

BOOL CreateCaret(HWND h, HBITMAP, int width, int height) {
    if (!ui::win(h)) return FALSE;
    Caret& c = caret();
    const UINT blink = c.blinkMs;
    c = Caret{};
    c.hwnd = h;
    c.size = {width, height};
    c.blinkMs = blink;
    return TRUE;
}

BOOL DestroyCaret() {
    Caret& c = caret();
    if (!c.hwnd) return FALSE;
    c.hwnd = HWND();
    return TRUE;
}

BOOL ShowCaret(HWND h) {
    Caret& c = caret();
    if (!c.hwnd || (h && h != c.hwnd)) return FALSE;
    if (c.hideCount > 0) --c.hideCount;
    return TRUE;
}

BOOL HideCaret(HWND h) {
    Caret& c = caret();
    if (!c.hwnd || (h && h != c.hwnd)) return FALSE;
    ++c.hideCount;
    return TRUE;
}

BOOL SetCaretPos(int x, int y) {
    Caret& c = caret();
    if (!c.hwnd) return FALSE;
    c.pos = {x, y};
    return TRUE;
}

BOOL GetCaretPos(POINT* out) {
    if (!out) return FALSE;
    *out = caret().pos;
    return TRUE;
}

UINT GetCaretBlinkTime() {
    return caret().blinkMs;
}

BOOL SetCaretBlinkTime(UINT ms) {
    caret().blinkMs = ms;
    return TRUE;
}
