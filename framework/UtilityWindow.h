#pragma once
// Hidden windows that only receive messages, for objects that are not controls but need a window
// of their own: a timer's WM_TIMER, a posted message to come back to later. The method gets every
// message of the window; what it leaves unanswered should go to DefWindowProc.
#include "framework/Controls.h"

// A new message-only window whose messages go to `method`. An exception that leaves the method is
// reported by the application.
HWND AllocateHWnd(TWndMethod method);
void DeallocateHWnd(HWND window);
