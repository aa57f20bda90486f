// Window classes: a name (compared without regard to case), a default procedure, a cursor, a
// background and extra bytes. Windows hold their class by shared pointer, so unregistering a
// class leaves its existing windows working.
#include <cstring>

#include "platform/gfx/Cp1251.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

std::shared_ptr<WindowClass> findClass(const char* name) {
    if (!name) return nullptr;
    for (const auto& c : state().classes)
        if (gfx::ansiSameText(c->name, name)) return c;
    return nullptr;
}

}  // namespace ui

using namespace ui;

ATOM RegisterClassExA(const WNDCLASSEXA* wc) {
    if (!wc || !wc->lpszClassName || !*wc->lpszClassName || wc->cbClsExtra < 0 || wc->cbWndExtra < 0 ||
        wc->cbClsExtra > 40 * 1024 || wc->cbWndExtra > 40 * 1024)
        return 0;
    backend();
    State& s = state();
    if (findClass(wc->lpszClassName)) return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = wc->lpszClassName;
    c->style = wc->style;
    c->proc = reinterpret_cast<LONG_PTR>(wc->lpfnWndProc);
    c->clsExtra = wc->cbClsExtra;
    c->wndExtra = wc->cbWndExtra;
    c->instance = wc->hInstance;
    c->icon = wc->hIcon;
    c->iconSm = wc->hIconSm;
    c->cursor = wc->hCursor;
    c->background = wc->hbrBackground;
    c->menuName = wc->lpszMenuName ? wc->lpszMenuName : "";
    c->extra.assign(static_cast<size_t>(wc->cbClsExtra), 0);
    s.classes.push_back(c);
    // Atoms of registered classes start where the system's own end.
    return static_cast<ATOM>(0xC000 + s.classes.size());
}

ATOM RegisterClassA(const WNDCLASSA* wc) {
    if (!wc) return 0;
    WNDCLASSEXA ex;
    ex.style = wc->style;
    ex.lpfnWndProc = wc->lpfnWndProc;
    ex.cbClsExtra = wc->cbClsExtra;
    ex.cbWndExtra = wc->cbWndExtra;
    ex.hInstance = wc->hInstance;
    ex.hIcon = wc->hIcon;
    ex.hCursor = wc->hCursor;
    ex.hbrBackground = wc->hbrBackground;
    ex.lpszMenuName = wc->lpszMenuName;
    ex.lpszClassName = wc->lpszClassName;
    return RegisterClassExA(&ex);
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    auto& classes = state().classes;
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (className && gfx::ansiSameText((*it)->name, className)) {
            classes.erase(it);
            return TRUE;
        }
    return FALSE;
}

BOOL GetClassInfoExA(HINSTANCE, LPCSTR className, WNDCLASSEXA* out) {
    auto c = findClass(className);
    if (!c || !out) return FALSE;
    out->style = c->style;
    out->lpfnWndProc = reinterpret_cast<WNDPROC>(c->proc);
    out->cbClsExtra = c->clsExtra;
    out->cbWndExtra = c->wndExtra;
    out->hInstance = c->instance;
    out->hIcon = c->icon;
    out->hIconSm = c->iconSm;
    out->hCursor = c->cursor;
    out->hbrBackground = c->background;
    out->lpszMenuName = c->menuName.empty() ? nullptr : c->menuName.c_str();
    out->lpszClassName = c->name.c_str();
    return TRUE;
}

BOOL GetClassInfoA(HINSTANCE instance, LPCSTR className, WNDCLASSA* out) {
    WNDCLASSEXA ex;
    if (!out || !GetClassInfoExA(instance, className, &ex)) return FALSE;
    out->style = ex.style;
    out->lpfnWndProc = ex.lpfnWndProc;
    out->cbClsExtra = ex.cbClsExtra;
    out->cbWndExtra = ex.cbWndExtra;
    out->hInstance = ex.hInstance;
    out->hIcon = ex.hIcon;
    out->hCursor = ex.hCursor;
    out->hbrBackground = ex.hbrBackground;
    out->lpszMenuName = ex.lpszMenuName;
    out->lpszClassName = ex.lpszClassName;
    return TRUE;
}

int GetClassNameA(HWND h, LPSTR buffer, int size) {
    Window* w = win(h);
    if (!w || !buffer || size <= 0) return 0;
    const std::string& n = w->cls->name;
    const int count = std::min(static_cast<int>(n.size()), size - 1);
    std::memcpy(buffer, n.data(), static_cast<size_t>(count));
    buffer[count] = '\0';
    return count;
}

ULONG_PTR GetClassLongPtrA(HWND h, int index) {
    Window* w = win(h);
    if (!w) return 0;
    const WindowClass& c = *w->cls;
    switch (index) {
        case GCLP_HBRBACKGROUND:
            return static_cast<ULONG_PTR>(c.background.v);
        case GCLP_HCURSOR:
            return static_cast<ULONG_PTR>(c.cursor.v);
        case GCLP_HICON:
            return static_cast<ULONG_PTR>(c.icon.v);
        case GCLP_HMODULE:
            return static_cast<ULONG_PTR>(c.instance.v);
        case GCLP_WNDPROC:
            return static_cast<ULONG_PTR>(c.proc);
        case GCL_STYLE:
            return c.style;
        case GCL_CBWNDEXTRA:
            return static_cast<ULONG_PTR>(c.wndExtra);
        case GCL_CBCLSEXTRA:
            return static_cast<ULONG_PTR>(c.clsExtra);
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(ULONG_PTR) <= c.extra.size()) {
                ULONG_PTR v;
                std::memcpy(&v, c.extra.data() + index, sizeof v);
                return v;
            }
            return 0;
    }
}

ULONG_PTR SetClassLongPtrA(HWND h, int index, LONG_PTR value) {
    Window* w = win(h);
    if (!w) return 0;
    WindowClass& c = *w->cls;
    const ULONG_PTR old = GetClassLongPtrA(h, index);
    switch (index) {
        case GCLP_HBRBACKGROUND:
            c.background = HBRUSH(static_cast<uint64_t>(value));
            break;
        case GCLP_HCURSOR:
            c.cursor = HCURSOR(static_cast<uint64_t>(value));
            break;
        case GCLP_HICON:
            c.icon = HICON(static_cast<uint64_t>(value));
            break;
        case GCLP_WNDPROC:
            c.proc = value;
            break;
        case GCL_STYLE:
            c.style = static_cast<UINT>(value);
            break;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= c.extra.size())
                std::memcpy(c.extra.data() + index, &value, sizeof value);
            else
                return 0;
    }
    return old;
}
