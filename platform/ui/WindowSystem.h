#pragma once
// The window system's own state and the helpers its parts share. Everything runs on the GUI
// thread. The platform-named calls (User.h) are thin entries into this.
//
// Ownership: windows live in a checked-handle table; a window destroyed while one of its
// procedures is still on the stack is parked in a graveyard until the outermost call returns, so
// code that still holds its pointer reads a dead but valid object.
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/gfx/Handles.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"
#include "platform/ui/Messages.h"

namespace ui {

struct WindowClass {
    std::string name;
    UINT style = 0;
    LONG_PTR proc = 0;
    int clsExtra = 0;
    int wndExtra = 0;
    HINSTANCE instance;
    HICON icon;
    HICON iconSm;
    HCURSOR cursor;
    HBRUSH background;
    std::string menuName;
    std::vector<uint8_t> extra;
};

struct Window {
    HWND handle;
    std::shared_ptr<WindowClass> cls;
    DWORD style = 0;
    DWORD exStyle = 0;
    LONG_PTR proc = 0;
    LONG_PTR userData = 0;
    LONG_PTR id = 0;
    HINSTANCE instance;
    std::vector<uint8_t> extra;
    HWND parent;                       // none for top-level windows
    HWND owner;                        // top-level windows only
    std::vector<HWND> children;        // stacking order, topmost first
    gfx::Rect rect;                    // parent client coordinates; screen coordinates for top-level windows
    gfx::Rect client;                  // window coordinates
    std::string text;                  // code page 1251
    std::optional<gfx::Region> shape;  // window coordinates
    std::vector<std::pair<std::string, void*>> props;

    // Painting state: the update region (client coordinates) and what the next paint must do.
    gfx::Region update;
    bool erase = false;
    bool ncPaint = false;
    bool internalPaint = false;
    bool ncActive = false;  // how the plain frame is drawn

    bool created = false;  // WM_CREATE has been answered
    bool destroying = false;
    gfx::Rect normalRect;  // bounds to restore from minimised or maximised

    // Top-level windows: the backing surface (the window's pixels, frame included) and the
    // native window that shows it.
    std::shared_ptr<gfx::Surface> surface;
    NativeWindow native = 0;
    bool shownOnce = false;

    bool messageOnly = false;  // never shown: a window that only receives messages

    bool isChild() const { return bool(parent); }
};

// A message waiting in the queue. Key-down messages carry the characters the keyboard produced
// for them, which TranslateMessage turns into WM_CHAR.
struct QueuedMessage {
    MSG msg;
    std::string chars;
    std::shared_ptr<std::array<uint8_t, 256>> keys;  // key state after an input event, if it changed
};

struct Timer {
    HWND hwnd;
    UINT_PTR id = 0;
    UINT elapse = 0;
    TIMERPROC proc = nullptr;
    uint64_t due = 0;
};

struct MouseTracking {
    HWND hwnd;
    DWORD flags = 0;  // TME_LEAVE, TME_HOVER, TME_NONCLIENT still pending
    DWORD hoverTime = 400;
    gfx::Point hoverOrigin;
    uint64_t hoverSince = 0;
};

struct CursorObject {
    CursorShape shape;
};

struct State {
    std::unique_ptr<Backend> backend;
    gfx::HandleTable<Window> windows;
    std::vector<std::unique_ptr<Window>> graveyard;
    int callDepth = 0;
    HWND desktop;
    std::vector<HWND> topLevels;  // stacking order, topmost first
    std::vector<std::shared_ptr<WindowClass>> classes;

    // Bound window procedures (bindWindowProc).
    struct Bound {
        std::shared_ptr<std::function<LRESULT(HWND, UINT, WPARAM, LPARAM)>> fn;
        uint32_t generation = 1;
    };
    std::vector<Bound> bound;
    std::vector<uint32_t> freeBound;

    // Messages. Input waits as the back end reported it and is routed only when it reaches the
    // front, so a press that starts a capture routes the moves after it to the capture window.
    std::deque<BackendEvent> raw;
    std::deque<QueuedMessage> posted;
    std::deque<QueuedMessage> input;
    bool quit = false;
    int quitCode = 0;
    MSG lastMessage;  // GetMessageTime / GetMessagePos
    struct LastKey {
        MSG msg;
        std::string chars;
        bool valid = false;
    } lastKey;

    std::vector<Timer> timers;
    UINT_PTR nextThreadTimer = 0x7F00;

    // Input.
    HWND active;
    HWND focus;
    HWND capture;
    bool appActive = false;
    gfx::Point cursorPos;
    HWND underCursor;              // the window the last routed move found under the pointer
    bool pointerCheckDue = false;  // windows changed; see whether the pointer is over another
    std::array<uint8_t, 256> asyncKeys{};
    std::array<uint8_t, 256> syncKeys{};
    MouseTracking tracking;
    struct LastDown {
        HWND hwnd;
        int button = 0;
        bool nonClient = false;
        uint64_t time = 0;
        gfx::Point pos;
        bool wasDouble = false;
    } lastDown;
    UINT doubleClickTime = 500;

    // Cursors.
    gfx::HandleTable<CursorObject> cursors;
    std::array<HCURSOR, 16> standardCursors{};
    HCURSOR cursor;
    int cursorShowCount = 0;
    uint64_t nextCursorId = 1;

    // The application's icon, given to every top-level native window (null: none).
    std::shared_ptr<const gfx::Surface> appIcon;

    // Device contexts handed out on windows: the window each belongs to.
    std::unordered_map<uint64_t, HWND> windowDcs;

    // Settings.
    UINT keyboardDelay = 1;   // 0..3: (d + 1) * 250 ms
    UINT keyboardSpeed = 31;  // 0..31
    UINT wheelLines = 3;
};

State& state();
Backend& backend();
// Installs a back end, destroying every window first. Null makes the next use create one from
// the environment.
void installBackend(std::unique_ptr<Backend> b);

// Time in milliseconds for timers, double clicks and message times.
uint64_t tickMs();

Window* win(HWND h);      // null for a stale or foreign handle (and for the desktop's children list)
Window* liveWin(HWND h);  // as win(), but also null while the window is being torn down
bool isDesktop(HWND h);

// A scope during which window objects are not freed (see the header comment).
class CallScope {
public:
    CallScope() { ++state().callDepth; }
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;
};

std::shared_ptr<WindowClass> findClass(const char* name);

// ---- Window procedures ---------------------------------------------------------------------------
LRESULT callProc(LONG_PTR proc, HWND h, UINT msg, WPARAM wp, LPARAM lp);
LRESULT send(HWND h, UINT msg, WPARAM wp = 0, LPARAM lp = 0);
template <class T>
LRESULT sendPtr(HWND h, UINT msg, WPARAM wp, T* p) {
    return send(h, msg, wp, reinterpret_cast<LPARAM>(p));
}

// ---- Geometry ------------------------------------------------------------------------------------
Window* rootOf(Window* w);
HWND rootOf(HWND h);
gfx::Point windowOrigin(const Window* w);  // screen coordinates
gfx::Point clientOrigin(const Window* w);  // screen coordinates
gfx::Rect windowRectOnScreen(const Window* w);
gfx::Rect clientRectOnScreen(const Window* w);
// The window's origin on its top-level window's backing surface.
gfx::Point surfaceOrigin(const Window* w);
// Visible with all its ancestors, and its top-level window not minimised.
bool isDrawable(const Window* w);
bool isVisibleChain(const Window* w);
bool isAncestor(HWND ancestor, HWND h);  // h itself counts
// The window's area as a region in window coordinates (its rectangle cut to its shape).
gfx::Region windowArea(const Window* w);

// ---- Tree ----------------------------------------------------------------------------------------
std::vector<HWND>& siblingsOf(Window* w);
void restack(Window* w, HWND insertAfter);
void syncNativeZOrder();
void ensureNative(Window* w);
// Finds the deepest visible window at a screen point, asking WM_NCHITTEST on the way (windows that
// answer HTTRANSPARENT let the point through). Null (and HTNOWHERE) where no window is.
HWND hitTestAt(gfx::Point screen, LRESULT& hit);
// Owned windows of a top-level window, topmost first.
std::vector<HWND> ownedWindows(HWND owner);

// ---- Painting ------------------------------------------------------------------------------------
// Invalidation and validation in the window's own coordinates (RedrawWindow flags).
void redrawWindowArea(Window* w, const gfx::Region* windowCoords, UINT flags);
void clearUpdate(Window* w, bool children);
bool needsPaint(const Window* w);
// The drawable part of a window in its top-level surface's coordinates.
gfx::Region visibleRegion(const Window* w, bool wholeWindow, bool clipChildren);
// A context on a window (client area or whole window) clipped to its visible region, optionally
// cut further by `extraSurface` (surface coordinates).
HDC makeWindowDc(Window* w, bool wholeWindow, bool clipChildren, const gfx::Region* intersectSurface,
                 const gfx::Region* excludeSurface);
void releaseWindowDc(HDC dc);
// GetDCEx and a context on the whole screen as the window system gives them, whatever a
// DcRedirection says (the platform-named calls answer redirections first, then come here).
HDC windowDcEx(HWND h, HRGN clip, DWORD flags);
HDC screenDc();
void presentWindow(Window* root);
void presentAll();
void paintNow(Window* w, bool children, bool eraseOnly);
// Seeds a top-level window's surface with the screen under it (what the platform shows when a
// window appears and nothing has painted it yet).
void seedFromScreen(Window* w);
// The composition of the top-level windows over `area` in the screen's format.
gfx::Surface composeScreen(const gfx::Rect& area, HWND excluding = HWND());

// ---- Non-client area -----------------------------------------------------------------------------
struct FrameInsets {
    int left = 0, top = 0, right = 0, bottom = 0;
    int caption = 0;  // height of the caption band inside `top`
    int border = 0;   // width of the frame itself (without client edges)
};
FrameInsets frameInsets(DWORD style, DWORD exStyle);
LRESULT plainHitTest(Window* w, gfx::Point screen);
void paintPlainFrame(Window* w, HDC dc, bool active);
void trackSizeMove(HWND h, WPARAM command, gfx::Point start);
void trackFrameButton(HWND h, LRESULT hit);

// ---- Messages and input --------------------------------------------------------------------------
void postQueued(HWND h, UINT msg, WPARAM wp, LPARAM lp);
bool peekInternal(MSG& out, HWND filter, UINT first, UINT last, UINT remove);
void pumpBackend();
// Routes the next raw input event into messages; false when there is none.
bool routeNextInput();
// Windows were shown, hidden, moved or destroyed: the pointer may now be over another window.
void windowsChangedUnderCursor();
void waitForWork();
bool workPending();
void handleBackendEvent(const BackendEvent& e);
void mouseMovedTo(gfx::Point screen);
void checkHover();
WPARAM mouseKeyFlags();

// ---- Focus and activation ------------------------------------------------------------------------
HWND setFocusWindow(HWND h);
void activateWindow(HWND h, bool byClick, bool fromDesktop);
void onWindowHidden(HWND h);
void onWindowDestroying(HWND h);

// ---- Timers --------------------------------------------------------------------------------------
const Timer* nextDueTimer(HWND filter, uint64_t now);
void rearmTimer(HWND h, UINT_PTR id, uint64_t now);
void killWindowTimers(HWND h);
int msUntilNextTimer(uint64_t now);

// ---- Cursors -------------------------------------------------------------------------------------
HCURSOR standardCursor(int idcId);
void applyCursor();

// ---- System colours ------------------------------------------------------------------------------
COLORREF sysColor(int index);
// The colour of a class background value: a brush, or a system colour index + 1.
std::optional<COLORREF> brushColor(HBRUSH b);
void fillSolid(HDC dc, const gfx::Rect& logical, COLORREF c);

// ---- Display -------------------------------------------------------------------------------------
DisplayMode currentMode();
// After the back end's mode changed: the desktop's size, the screen facts contexts report, and
// WM_DISPLAYCHANGE to every top-level window.
void displayModeChanged();
gfx::Rect screenRect();

}  // namespace ui
