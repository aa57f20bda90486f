#include "platform/backend/sdl/NativeShape.h"

#include <SDL_syswm.h>
#include <unistd.h>

#include <cstdio>

#ifdef QUIZ_HAVE_X11
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#endif

namespace ui {

namespace {

#ifdef QUIZ_HAVE_X11
// The connection to the display is gone (the X server ended or the session closed): there is no
// window left to show or to tidy up, and tidying would wait for answers that never come (the
// library's own handler calls exit, whose destructors then hang on the dead connection). Leave at
// once; the hive is written atomically, so nothing stored is lost.
int leaveOnLostDisplay(Display*) {
    static const char message[] = "quizarium: the connection to the display was lost\n";
    [[maybe_unused]] const ssize_t written = write(2, message, sizeof message - 1);
    _exit(1);
}

int reportX11Error(Display*, XErrorEvent* e) {
    // A late word about a window already destroyed is expected (the input method sends those).
    if (e->error_code == BadWindow) return 0;
    static int reported = 0;
    if (reported++ < 5)
        std::fprintf(stderr, "X11: request %d failed with error %d (resource 0x%lx)\n", e->request_code, e->error_code,
                     e->resourceid);
    return 0;
}

bool x11Of(SDL_Window* w, Display*& display, ::Window& window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!w || !SDL_GetWindowWMInfo(w, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    display = info.info.x11.display;
    window = info.info.x11.window;
    return true;
}
#endif

}  // namespace

void applyNativeShape(SDL_Window* w, const gfx::Region* shape, int width, int height) {
#ifdef QUIZ_HAVE_X11
    Display* display;
    ::Window window;
    if (!x11Of(w, display, window)) return;
    int events, errors;
    if (!XShapeQueryExtension(display, &events, &errors)) return;
    if (!shape) {
        XShapeCombineMask(display, window, ShapeBounding, 0, 0, None, ShapeSet);
    } else {
        std::vector<XRectangle> rects;
        const gfx::Region inside = shape->intersect({0, 0, width, height});
        for (const gfx::Rect& r : inside.rects())
            rects.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                             static_cast<unsigned short>(r.width()), static_cast<unsigned short>(r.height())});
        XShapeCombineRectangles(display, window, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()),
                                ShapeSet, YXBanded);
    }
    XFlush(display);
#else
    (void)w;
    (void)shape;
    (void)width;
    (void)height;
#endif
}

void restackNativeWindows(const std::vector<SDL_Window*>& frontToBack) {
#ifdef QUIZ_HAVE_X11
    Display* display = nullptr;
    // Raised from the bottom up, the topmost ends on top; a window manager sees the same requests.
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        ::Window window;
        if (x11Of(*it, display, window)) XRaiseWindow(display, window);
    }
    if (display) XFlush(display);
#else
    (void)frontToBack;
#endif
}

void tolerateX11Errors() {
#ifdef QUIZ_HAVE_X11
    XSetErrorHandler(&reportX11Error);
    XSetIOErrorHandler(&leaveOnLostDisplay);
#endif
}

}  // namespace ui
