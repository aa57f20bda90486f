#pragma once
// The back end for tests: an in-memory screen and input that the test injects. Native windows
// are records (bounds, visibility, stacking, shape) with a copy of the pixels last presented, so
// a screenshot shows exactly what a monitor would. Display modes come from a list the test can
// choose, in any of the screen formats (8 bits with a palette, 15, 16, 24, 32 bits).
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/gfx/Color.h"

namespace ui {

class HeadlessBackend final : public Backend {
public:
    struct Options {
        std::vector<DisplayMode> modes = defaultModes();
        size_t userMode = 1;  // index into modes: the desktop's mode at start
    };
    // 640x480, 800x600, 1024x768 and 1280x1024 at 32 bits and 60 Hz, plus 800x600 at 16 bits and
    // 85 Hz; the user's mode is 1024x768x32.
    static std::vector<DisplayMode> defaultModes();

    HeadlessBackend();
    explicit HeadlessBackend(Options options);

    // ---- Backend --------------------------------------------------------------------------------
    const char* name() const override { return "headless"; }
    NativeWindow createWindow(const NativeWindowOptions& options) override;
    void destroyWindow(NativeWindow w) override;
    void setBounds(NativeWindow w, const gfx::Rect& screenBounds) override;
    void setVisible(NativeWindow w, bool visible, bool activate) override;
    void setMinimized(NativeWindow w, bool minimized) override;
    void setTitle(NativeWindow w, const std::string& utf8) override;
    void setShape(NativeWindow w, const gfx::Region* shape) override;
    void setTopmost(NativeWindow w, bool topmost) override;
    void setZOrder(const std::vector<NativeWindow>& frontToBack) override;
    void focusWindow(NativeWindow w) override;
    void present(NativeWindow w, const gfx::Surface& surface, const gfx::Rect& rect) override;
    bool pollEvent(BackendEvent& out) override;
    void waitEvent(int timeoutMs) override;
    gfx::Point cursorPos() const override { return cursor_; }
    void setCursorPos(gfx::Point screen) override;
    void setCursor(const CursorShape* shape) override;
    void setMouseCapture(bool on) override { mouseCaptured_ = on; }
    std::vector<DisplayMode> displayModes() const override { return modes_; }
    DisplayMode currentMode() const override { return current_; }
    DisplayMode userMode() const override { return user_; }
    bool setDisplayMode(const DisplayMode* mode) override;

    // ---- Injected input (screen coordinates) -----------------------------------------------------
    void moveMouse(gfx::Point screen);
    void pressButton(int button = 1);
    void releaseButton(int button = 1);
    // Move, press and release.
    void click(gfx::Point screen, int button = 1);
    void wheel(int delta);
    void keyDown(int vk, bool repeat = false);
    void keyUp(int vk);
    // Key down and up.
    void pressKey(int vk);
    // Characters typed, as a keyboard layout would deliver them (UTF-8).
    void typeText(const std::string& utf8);
    // The desktop's own actions on a window.
    void requestClose(NativeWindow w);
    void focus(NativeWindow w);
    void loseFocus();
    void expose(NativeWindow w);

    // ---- The screen ------------------------------------------------------------------------------
    // What the screen shows: the presented pixels of the visible windows, in the current mode's
    // format (an 8-bit screen carries the system palette).
    gfx::Surface screenshot() const;
    COLORREF screenPixel(gfx::Point p) const;
    // The screenshot as a PNG file; false when it cannot be written.
    bool saveScreenshot(const std::string& path) const;
    // Colour of the screen where no window is.
    void setDesktopColor(COLORREF c) { desktop_ = c; }

    // ---- Inspection ------------------------------------------------------------------------------
    struct Present {
        NativeWindow window;
        gfx::Rect rect;
    };
    // Every present since the last call, oldest first.
    std::vector<Present> takePresents();
    bool isVisible(NativeWindow w) const;
    bool isMinimized(NativeWindow w) const;
    gfx::Rect boundsOf(NativeWindow w) const;
    std::string titleOf(NativeWindow w) const;
    std::vector<NativeWindow> zOrder() const { return zOrder_; }
    std::vector<NativeWindow> windows() const;
    NativeWindow activeWindow() const { return active_; }
    bool mouseCaptured() const { return mouseCaptured_; }
    // The pointer shape last set (nullopt: hidden).
    std::optional<CursorShape> cursorShape() const { return cursorShape_; }
    // Message boxes: on this back end they are not shown but recorded, and answered at once with
    // the answer set here (0: each box's default button).
    struct MessageBoxRecord {
        std::string caption;  // code page 1251, as given
        std::string text;
        unsigned type = 0;
    };
    void recordMessageBox(MessageBoxRecord box) { messageBoxes_.push_back(std::move(box)); }
    std::vector<MessageBoxRecord> takeMessageBoxes() {
        std::vector<MessageBoxRecord> out;
        out.swap(messageBoxes_);
        return out;
    }
    void setMessageBoxAnswer(int id) { messageBoxAnswer_ = id; }
    int messageBoxAnswer() const { return messageBoxAnswer_; }
    // Makes the next display mode changes fail, as a display that refuses a mode would.
    void refuseModeChanges(bool refuse) { refuseModes_ = refuse; }
    int modeChanges() const { return modeChanges_; }

private:
    struct Native {
        gfx::Rect bounds;
        std::string title;
        bool visible = false;
        bool minimized = false;
        bool topmost = false;
        bool popup = false;
        std::optional<gfx::Region> shape;
        std::unique_ptr<gfx::Surface> front;  // what was last presented
    };
    Native* find(NativeWindow w);
    const Native* find(NativeWindow w) const;
    void push(BackendEvent e);

    std::map<NativeWindow, Native> windows_;
    std::vector<NativeWindow> zOrder_;
    NativeWindow nextId_ = 1;
    NativeWindow active_ = 0;
    std::deque<BackendEvent> events_;
    std::vector<Present> presents_;
    gfx::Point cursor_;
    std::optional<CursorShape> cursorShape_;
    bool mouseCaptured_ = false;
    std::vector<DisplayMode> modes_;
    DisplayMode user_;
    DisplayMode current_;
    bool refuseModes_ = false;
    std::vector<MessageBoxRecord> messageBoxes_;
    int messageBoxAnswer_ = 0;
    int modeChanges_ = 0;
    COLORREF desktop_;
};

}  // namespace ui
