#pragma once
// The narrow interface between the window system and the machine it runs on. The window system
// keeps every window, its pixels and its messages itself; a back end only shows top-level windows
// (each a borderless native window showing a 32-bit surface), reports input, shows the cursor and
// switches display modes. Two implementations: SDL2 for real screens, headless for tests.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace ui {

// A native window of the back end; 0 is none.
using NativeWindow = uint32_t;

// A display mode. bitsPerPixel is what the platform reports (16 for both 5-5-5 and 5-6-5);
// format is the exact pixel layout of the screen in that mode.
struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 32;
    int frequency = 60;
    gfx::PixelFormat format = gfx::PixelFormat::Rgb32;
    friend bool operator==(const DisplayMode&, const DisplayMode&) = default;
};

// The shape of the mouse pointer: a standard one, or a picture with its hot spot.
enum class StandardCursor : uint8_t {
    Arrow,
    IBeam,
    Wait,
    Cross,
    UpArrow,
    SizeNWSE,
    SizeNESW,
    SizeWE,
    SizeNS,
    SizeAll,
    No,
    Hand,
    AppStarting,
    Help
};
struct CursorShape {
    uint64_t id = 0;  // unique per shape, so a back end can cache what it made of it
    StandardCursor standard = StandardCursor::Arrow;
    std::shared_ptr<const gfx::Surface> image;  // 32 bits with alpha in the reserved byte; null = standard
    gfx::Point hotSpot;
};

// What a back end reports. Mouse positions are in screen coordinates.
struct BackendEvent {
    enum class Type : uint8_t {
        MouseMove,
        ButtonDown,
        ButtonUp,
        Wheel,
        KeyDown,
        KeyUp,
        Text,
        FocusGained,   // the native window became the active one of the desktop
        FocusLost,     // no window of ours is active any more
        CloseRequest,  // the user asked the desktop to close the window
        Exposed,       // the native window lost its pixels and needs them presented again
        Minimized,
        Restored,
        DisplayChanged,  // the display mode is not what was last set (the display refused it)
        Quit,            // the system asks the program to end (a termination signal)
    };
    Type type = Type::MouseMove;
    NativeWindow window = 0;
    gfx::Point pos;
    int button = 0;      // 1 left, 2 right, 3 middle, 4 and 5 the extra buttons
    int wheelDelta = 0;  // in units of 120 per notch, positive away from the user
    int vk = 0;          // virtual-key code
    int scanCode = 0;
    bool extended = false;
    bool repeat = false;
    std::string text;  // UTF-8
    uint32_t timeMs = 0;
};

struct NativeWindowOptions {
    gfx::Rect bounds;
    std::string title;  // UTF-8
    bool topmost = false;
    bool popup = false;  // a window that never takes the desktop's focus (render windows, tips)
};

class Backend {
public:
    virtual ~Backend() = default;
    virtual const char* name() const = 0;

    // Top-level windows. Windows are created hidden.
    virtual NativeWindow createWindow(const NativeWindowOptions& options) = 0;
    virtual void destroyWindow(NativeWindow w) = 0;
    virtual void setBounds(NativeWindow w, const gfx::Rect& screenBounds) = 0;
    virtual void setVisible(NativeWindow w, bool visible, bool activate) = 0;
    virtual void setMinimized(NativeWindow w, bool minimized) = 0;
    virtual void setTitle(NativeWindow w, const std::string& utf8) = 0;
    // The picture the desktop shows for the window (taskbar, window switcher): a 32-bit image with
    // straight alpha in the fourth byte; null for the desktop's own. Back ends without one ignore it.
    virtual void setIcon(NativeWindow w, const gfx::Surface* image) {}
    // The window's shape in window coordinates; null for the whole rectangle.
    virtual void setShape(NativeWindow w, const gfx::Region* shape) = 0;
    virtual void setTopmost(NativeWindow w, bool topmost) = 0;
    // The stacking order of all native windows, topmost first.
    virtual void setZOrder(const std::vector<NativeWindow>& frontToBack) = 0;
    // Gives the window the desktop's keyboard focus (the application activated it).
    virtual void focusWindow(NativeWindow w) = 0;
    // Shows `rect` (window coordinates) of the window's surface.
    virtual void present(NativeWindow w, const gfx::Surface& surface, const gfx::Rect& rect) = 0;

    // Input. pollEvent never blocks; waitEvent returns when an event is ready or after timeoutMs
    // (negative: no limit).
    virtual bool pollEvent(BackendEvent& out) = 0;
    virtual void waitEvent(int timeoutMs) = 0;
    virtual gfx::Point cursorPos() const = 0;
    virtual void setCursorPos(gfx::Point screen) = 0;
    virtual void setCursor(const CursorShape* shape) = 0;  // null hides the pointer
    // While set, the mouse keeps reporting to the application outside its windows.
    virtual void setMouseCapture(bool on) = 0;

    // Display modes. The user's mode is the one the desktop had at start; setDisplayMode(nullptr)
    // returns to it. False when the display refuses the mode (the current mode stays).
    virtual std::vector<DisplayMode> displayModes() const = 0;
    virtual DisplayMode currentMode() const = 0;
    virtual DisplayMode userMode() const = 0;
    virtual bool setDisplayMode(const DisplayMode* mode) = 0;
};

// The back end named by QUIZ_BACKEND ("headless" or "sdl"); otherwise SDL when a display is
// available and headless when not. Throws std::runtime_error when SDL is asked for and fails.
std::unique_ptr<Backend> createBackend();

}  // namespace ui
