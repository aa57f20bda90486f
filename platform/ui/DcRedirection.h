#pragma once
// A scope during which the window system hands one given device context to whoever asks for a
// window's context: some controls draw through GetDC or GetWindowDC of their own instead of the
// context a WM_PAINT or WM_NCPAINT brings, and a capture that wants their look has to catch it.
//
// While a DcRedirection lives, the calls it covers answer without touching any window:
//   GetDC, GetDCEx, GetWindowDC  return the redirected context;
//   BeginPaint                   returns it too and stores it in the paint structure (rcPaint is the
//                                window's client rectangle, nothing is erased or validated);
//   ReleaseDC                    of the redirected context reports 1 and keeps it;
//   EndPaint                     of a paint structure holding it does nothing.
// Other contexts are released as usual. The previous behaviour comes back when the scope ends
// (also by an exception); scopes nest, the innermost one that covers a call answering it. A scope affects only the
// thread that opened it, which must be the GUI thread.
#include <cstdint>

#include "platform/gfx/Handles.h"

namespace ui {

class DcRedirection {
public:
    enum Call : uint32_t {
        kGetDC = 1u << 0,
        kGetDCEx = 1u << 1,
        kGetWindowDC = 1u << 2,
        kReleaseDC = 1u << 3,
        kBeginPaint = 1u << 4,
        kEndPaint = 1u << 5,
    };
    // What a window's client painting asks for (WM_ERASEBKGND, WM_PAINT).
    static constexpr uint32_t kClientCalls = kGetDC | kGetDCEx | kReleaseDC | kBeginPaint | kEndPaint;
    // What a window's frame painting asks for (WM_NCPAINT).
    static constexpr uint32_t kFrameCalls = kGetWindowDC | kGetDCEx | kReleaseDC;

    DcRedirection(HDC dc, uint32_t calls);
    ~DcRedirection();
    DcRedirection(const DcRedirection&) = delete;
    DcRedirection& operator=(const DcRedirection&) = delete;

    // The innermost scope of this thread that covers `call`, or null.
    static const DcRedirection* active(Call call);
    HDC dc() const { return dc_; }

private:
    HDC dc_;
    uint32_t calls_;
    DcRedirection* previous_;
};

}  // namespace ui
