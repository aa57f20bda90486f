#pragma once
// Scroll bars in a window's frame. The window system gives windows no scroll bars of their own, so
// the framework draws them: a window whose style has WS_VSCROLL (WS_HSCROLL) gets a bar along the
// right (bottom) edge of its client area, taken out of the client area when the frame is computed.
// Clicks on the arrows and on the track send WM_VSCROLL / WM_HSCROLL with SB_LINEUP, SB_PAGEDOWN
// and so on to the window; dragging the thumb sends SB_THUMBTRACK while it moves and
// SB_THUMBPOSITION where it stops, then SB_ENDSCROLL, as the platform's bars do.
#include "framework/Message.h"
#include "platform/ui/User.h"

struct TScrollBarInfo {
    int Min = 0;
    int Max = 0;
    int Page = 0;  // 0: a fixed-size thumb
    int Pos = 0;
};

class TWindowScrollBars {
public:
    // The state of a bar (SB_HORZ or SB_VERT); setting it repaints the bar when it is shown.
    const TScrollBarInfo& Info(int bar) const { return bar == SB_HORZ_BAR ? horz_ : vert_; }
    void SetInfo(HWND window, int bar, const TScrollBarInfo& info);
    // Shows or hides a bar by the window's style bit (the frame is computed again).
    static void Show(HWND window, int bar, bool show);
    static bool Shown(HWND window, int bar);

    // Frame messages of a window with bars: call `next` for the default, then adds the bars.
    // Returns true when the message was one of them (its result is in m).
    bool Handle(HWND window, TMessage& m, void (*next)(void*, TMessage&), void* context);

    static constexpr int SB_HORZ_BAR = 0;
    static constexpr int SB_VERT_BAR = 1;

private:
    struct Parts {
        RECT bar, up, down, thumb, trackBefore, trackAfter;
    };
    Parts parts(HWND window, int bar) const;
    RECT barRect(HWND window, int bar) const;
    void paint(HWND window, HDC dc) const;
    void paintBar(HWND window, HDC dc, int bar) const;
    void track(HWND window, int bar, POINT screen);

    TScrollBarInfo horz_, vert_;
};
