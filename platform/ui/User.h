#pragma once
// The window system's calls under the platform's names and with its meaning: windows and their
// classes, messages, painting, input, timers, cursors, system metrics and display modes. Strings
// are 8-bit text in code page 1251 (the -A forms); file names are UTF-8.
//
// A few calls of the layer's own live in namespace ui at the end: binding a C++ callable as a
// window procedure, and helpers for tests on the headless back end.
#include <functional>
#include <memory>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Surface.h"
#include "platform/sys/ResourceId.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserTypes.h"

// ---- Window classes ------------------------------------------------------------------------------
ATOM RegisterClassExA(const WNDCLASSEXA* wc);
ATOM RegisterClassA(const WNDCLASSA* wc);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE instance);
BOOL GetClassInfoExA(HINSTANCE instance, LPCSTR className, WNDCLASSEXA* out);
BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* out);
int GetClassNameA(HWND h, LPSTR buffer, int size);
ULONG_PTR GetClassLongPtrA(HWND h, int index);
ULONG_PTR SetClassLongPtrA(HWND h, int index, LONG_PTR value);

// ---- Windows -------------------------------------------------------------------------------------
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
inline HWND CreateWindowA(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                          HWND parent, HMENU menu, HINSTANCE instance, void* param) {
    return CreateWindowExA(0, className, windowName, style, x, y, width, height, parent, menu, instance, param);
}
BOOL DestroyWindow(HWND h);
BOOL IsWindow(HWND h);
BOOL IsWindowVisible(HWND h);
BOOL IsWindowEnabled(HWND h);
BOOL IsChild(HWND parent, HWND h);
BOOL IsIconic(HWND h);
BOOL IsZoomed(HWND h);
BOOL IsWindowUnicode(HWND h);
BOOL EnableWindow(HWND h, BOOL enable);
BOOL ShowWindow(HWND h, int command);
BOOL SetWindowPos(HWND h, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND h, int x, int y, int width, int height, BOOL repaint);
BOOL BringWindowToTop(HWND h);
HDWP BeginDeferWindowPos(int count);
HDWP DeferWindowPos(HDWP batch, HWND h, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
BOOL GetWindowPlacement(HWND h, WINDOWPLACEMENT* out);
BOOL SetWindowPlacement(HWND h, const WINDOWPLACEMENT* placement);

HWND SetParent(HWND h, HWND newParent);
HWND GetParent(HWND h);
HWND GetAncestor(HWND h, UINT flags);
HWND GetWindow(HWND h, UINT relation);
HWND GetTopWindow(HWND h);
HWND GetDesktopWindow();
BOOL EnumWindows(WNDENUMPROC proc, LPARAM param);
BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param);

LONG_PTR GetWindowLongPtrA(HWND h, int index);
LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR value);
LONG GetWindowLongA(HWND h, int index);
LONG SetWindowLongA(HWND h, int index, LONG value);
LRESULT CallWindowProcA(WNDPROC proc, HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT DefWindowProcA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);

BOOL SetWindowTextA(HWND h, LPCSTR text);
int GetWindowTextA(HWND h, LPSTR buffer, int size);
int GetWindowTextLengthA(HWND h);
BOOL SetPropA(HWND h, LPCSTR name, void* data);
void* GetPropA(HWND h, LPCSTR name);
void* RemovePropA(HWND h, LPCSTR name);

BOOL GetWindowRect(HWND h, RECT* out);
BOOL GetClientRect(HWND h, RECT* out);
BOOL ClientToScreen(HWND h, POINT* p);
BOOL ScreenToClient(HWND h, POINT* p);
// Maps points from one window's client coordinates to another's (a null window is the screen).
// Returns the horizontal shift in the low word and the vertical in the high word.
int MapWindowPoints(HWND from, HWND to, POINT* points, UINT count);
int MapWindowPoints(HWND from, HWND to, RECT* rect, UINT count);
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL AdjustWindowRect(RECT* rect, DWORD style, BOOL menu);
HWND WindowFromPoint(POINT screen);
HWND ChildWindowFromPoint(HWND parent, POINT client);
HWND ChildWindowFromPointEx(HWND parent, POINT client, UINT flags);
// The window takes the region over: the caller must not use or delete it afterwards.
int SetWindowRgn(HWND h, HRGN region, BOOL redraw);
int GetWindowRgn(HWND h, HRGN out);

// ---- Messages ------------------------------------------------------------------------------------
LRESULT SendMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL SendNotifyMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL PostMessageA(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
BOOL GetMessageA(MSG* out, HWND h, UINT first, UINT last);
BOOL PeekMessageA(MSG* out, HWND h, UINT first, UINT last, UINT remove);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL WaitMessage();
LONG GetMessageTime();
DWORD GetMessagePos();
BOOL InSendMessage();
inline LRESULT SendMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    return SendMessageA(h, msg, wParam, lParam);
}
inline BOOL PostMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    return PostMessageA(h, msg, wParam, lParam);
}
inline BOOL GetMessage(MSG* out, HWND h, UINT first, UINT last) {
    return GetMessageA(out, h, first, last);
}
inline BOOL PeekMessage(MSG* out, HWND h, UINT first, UINT last, UINT remove) {
    return PeekMessageA(out, h, first, last, remove);
}
inline LRESULT DispatchMessage(const MSG* msg) {
    return DispatchMessageA(msg);
}
inline LRESULT DefWindowProc(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(h, msg, wParam, lParam);
}
inline LRESULT CallWindowProc(WNDPROC proc, HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
    return CallWindowProcA(proc, h, msg, wParam, lParam);
}
inline LONG_PTR GetWindowLongPtr(HWND h, int index) {
    return GetWindowLongPtrA(h, index);
}
inline LONG_PTR SetWindowLongPtr(HWND h, int index, LONG_PTR value) {
    return SetWindowLongPtrA(h, index, value);
}

// ---- Painting ------------------------------------------------------------------------------------
HDC BeginPaint(HWND h, PAINTSTRUCT* ps);
BOOL EndPaint(HWND h, const PAINTSTRUCT* ps);
HDC GetDC(HWND h);
HDC GetDCEx(HWND h, HRGN clip, DWORD flags);
HDC GetWindowDC(HWND h);
int ReleaseDC(HWND h, HDC dc);
HWND WindowFromDC(HDC dc);
BOOL InvalidateRect(HWND h, const RECT* rect, BOOL erase);
BOOL InvalidateRgn(HWND h, HRGN region, BOOL erase);
BOOL ValidateRect(HWND h, const RECT* rect);
BOOL ValidateRgn(HWND h, HRGN region);
BOOL GetUpdateRect(HWND h, RECT* out, BOOL erase);
int GetUpdateRgn(HWND h, HRGN out, BOOL erase);
BOOL UpdateWindow(HWND h);
BOOL RedrawWindow(HWND h, const RECT* rect, HRGN region, UINT flags);
BOOL ScrollWindow(HWND h, int dx, int dy, const RECT* scroll, const RECT* clip);
int ScrollWindowEx(HWND h, int dx, int dy, const RECT* scroll, const RECT* clip, HRGN update, RECT* updateRect,
                   UINT flags);
BOOL LockWindowUpdate(HWND h);

// ---- Input ---------------------------------------------------------------------------------------
HWND SetCapture(HWND h);
BOOL ReleaseCapture();
HWND GetCapture();
BOOL TrackMouseEvent(TRACKMOUSEEVENT* tme);
inline BOOL _TrackMouseEvent(TRACKMOUSEEVENT* tme) {
    return TrackMouseEvent(tme);
}
BOOL GetCursorPos(POINT* out);
BOOL SetCursorPos(int x, int y);
HWND SetFocus(HWND h);
HWND GetFocus();
HWND SetActiveWindow(HWND h);
HWND GetActiveWindow();
HWND GetForegroundWindow();
BOOL SetForegroundWindow(HWND h);
SHORT GetKeyState(int vk);
SHORT GetAsyncKeyState(int vk);
BOOL GetKeyboardState(BYTE* keys256);
UINT GetDoubleClickTime();
BOOL SetDoubleClickTime(UINT ms);
BOOL MessageBeep(UINT type);

HCURSOR LoadCursorA(HINSTANCE instance, sys::ResId name);
// A cursor file (.cur, UTF-8 path); null when it is missing or unreadable.
HCURSOR LoadCursorFromFileA(LPCSTR path);
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
BOOL DestroyCursor(HCURSOR cursor);
int ShowCursor(BOOL show);
// Standard cursors, for LoadCursorA with no module.
inline constexpr sys::ResId IDC_ARROW = MAKEINTRESOURCEA(32512);
inline constexpr sys::ResId IDC_IBEAM = MAKEINTRESOURCEA(32513);
inline constexpr sys::ResId IDC_WAIT = MAKEINTRESOURCEA(32514);
inline constexpr sys::ResId IDC_CROSS = MAKEINTRESOURCEA(32515);
inline constexpr sys::ResId IDC_UPARROW = MAKEINTRESOURCEA(32516);
inline constexpr sys::ResId IDC_SIZE = MAKEINTRESOURCEA(32640);
inline constexpr sys::ResId IDC_ICON = MAKEINTRESOURCEA(32641);
inline constexpr sys::ResId IDC_SIZENWSE = MAKEINTRESOURCEA(32642);
inline constexpr sys::ResId IDC_SIZENESW = MAKEINTRESOURCEA(32643);
inline constexpr sys::ResId IDC_SIZEWE = MAKEINTRESOURCEA(32644);
inline constexpr sys::ResId IDC_SIZENS = MAKEINTRESOURCEA(32645);
inline constexpr sys::ResId IDC_SIZEALL = MAKEINTRESOURCEA(32646);
inline constexpr sys::ResId IDC_NO = MAKEINTRESOURCEA(32648);
inline constexpr sys::ResId IDC_HAND = MAKEINTRESOURCEA(32649);
inline constexpr sys::ResId IDC_APPSTARTING = MAKEINTRESOURCEA(32650);
inline constexpr sys::ResId IDC_HELP = MAKEINTRESOURCEA(32651);

BOOL CreateCaret(HWND h, HBITMAP bitmap, int width, int height);
BOOL DestroyCaret();
BOOL ShowCaret(HWND h);
BOOL HideCaret(HWND h);
BOOL SetCaretPos(int x, int y);
BOOL GetCaretPos(POINT* out);
UINT GetCaretBlinkTime();
BOOL SetCaretBlinkTime(UINT ms);

// ---- Message boxes -------------------------------------------------------------------------------
// A modal box with the text and the buttons of `type`; returns the button's id (IDOK, IDYES, ...).
// Closing it answers IDCANCEL where there is a cancel button (IDOK for MB_OK). On the headless
// back end the box is recorded there and answered at once.
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
inline int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    return MessageBoxA(owner, text, caption, type);
}

// ---- Timers --------------------------------------------------------------------------------------
UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND h, UINT_PTR id);

// ---- System metrics and settings -----------------------------------------------------------------
int GetSystemMetrics(int index);
BOOL SystemParametersInfoA(UINT action, UINT uiParam, void* pvParam, UINT winIni);

// ---- Display modes -------------------------------------------------------------------------------
BOOL EnumDisplaySettingsA(LPCSTR device, DWORD modeNum, DEVMODEA* out);
LONG ChangeDisplaySettingsA(DEVMODEA* mode, DWORD flags);

// ---- The layer's own calls -----------------------------------------------------------------------
namespace ui {

class Backend;
class HeadlessBackend;

using WindowProcedure = std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>;
// A window procedure that calls `fn`: something to store with SetWindowLongPtrA(GWLP_WNDPROC) or in
// a window class, so a C++ object can receive its window's messages. It stays valid until released.
WNDPROC bindWindowProc(WindowProcedure fn);
void releaseWindowProc(WNDPROC proc);

// Replaces the back end (destroying every window first); null returns to the automatic choice.
void useBackend(std::unique_ptr<Backend> backend);
// The headless back end in use, or null.
HeadlessBackend* headless();
// Starts afresh on a new headless back end: no windows, classes, timers or queued messages.
HeadlessBackend& resetHeadless();
HeadlessBackend& resetHeadless(std::unique_ptr<HeadlessBackend> backend);

// Dispatches every message that is ready (posted, input, paints, due timers) until none is left;
// returns how many were dispatched. A WM_QUIT found on the way is put back and ends the run.
int runUntilIdle(int limit = 100000);
// On a virtual clock: runs until idle, then moves time to each due timer in turn for `ms`
// milliseconds of virtual time.
int runFor(uint32_t ms);

// The application's icon as the desktop shows it for every top-level window (taskbar, window
// switcher): a 32-bit image with straight alpha in the fourth byte, copied; null removes it.
void SetApplicationIconImage(const gfx::Surface* image);
// The system's default application icon (a small generic window), `size` pixels a side (clamped
// to 1..256), 32-bit with straight alpha in the fourth byte.
gfx::Surface DefaultApplicationIconImage(int size);
}  // namespace ui
