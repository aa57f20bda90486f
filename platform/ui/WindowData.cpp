// What a window stores for its owner: styles, procedure, identifier, user data, extra bytes,
// text and named properties.
#include <cstring>

#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

using namespace ui;

LONG_PTR GetWindowLongPtrA(HWND h, int index) {
    Window* w = win(h);
    if (!w) return 0;
    switch (index) {
        case GWLP_WNDPROC:
            return w->proc;
        case GWLP_HINSTANCE:
            return static_cast<LONG_PTR>(w->instance.v);
        case GWLP_HWNDPARENT:
            return static_cast<LONG_PTR>((w->parent ? w->parent : w->owner).v);
        case GWLP_ID:
            return w->id;
        case GWL_STYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
        case GWL_EXSTYLE:
            return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
        case GWLP_USERDATA:
            return w->userData;
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
                LONG_PTR v;
                std::memcpy(&v, w->extra.data() + index, sizeof v);
                return v;
            }
            return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR value) {
    Window* w = win(h);
    if (!w) return 0;
    const LONG_PTR old = GetWindowLongPtrA(h, index);
    switch (index) {
        case GWLP_WNDPROC:
            w->proc = value;
            break;
        case GWLP_HINSTANCE:
            w->instance = HINSTANCE(static_cast<uint64_t>(value));
            break;
        case GWLP_HWNDPARENT:
            if (!w->parent) {
                const HWND owner(static_cast<uint64_t>(value));
                w->owner = win(owner) && !isDesktop(owner) ? rootOf(owner) : HWND();
            }
            break;
        case GWLP_ID:
            w->id = value;
            break;
        case GWLP_USERDATA:
            w->userData = value;
            break;
        case GWL_STYLE:
        case GWL_EXSTYLE: {
            STYLESTRUCT ss;
            ss.styleOld = static_cast<DWORD>(old);
            ss.styleNew = static_cast<DWORD>(value);
            sendPtr(h, WM_STYLECHANGING, static_cast<WPARAM>(index), &ss);
            if (!(w = win(h))) return old;
            if (index == GWL_STYLE)
                w->style = ss.styleNew;
            else
                w->exStyle = ss.styleNew;
            sendPtr(h, WM_STYLECHANGED, static_cast<WPARAM>(index), &ss);
            break;
        }
        default:
            if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size())
                std::memcpy(w->extra.data() + index, &value, sizeof value);
            else
                return 0;
    }
    return old;
}

LONG GetWindowLongA(HWND h, int index) {
    return static_cast<LONG>(GetWindowLongPtrA(h, index));
}

LONG SetWindowLongA(HWND h, int index, LONG value) {
    return static_cast<LONG>(SetWindowLongPtrA(h, index, static_cast<LONG_PTR>(value)));
}

BOOL SetWindowTextA(HWND h, LPCSTR text) {
    if (!win(h)) return FALSE;
    return SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND h, LPSTR buffer, int size) {
    if (!win(h) || !buffer || size <= 0) return 0;
    buffer[0] = '\0';
    return static_cast<int>(SendMessageA(h, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND h) {
    if (!win(h)) return 0;
    return static_cast<int>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0));
}

BOOL SetPropA(HWND h, LPCSTR name, void* data) {
    Window* w = win(h);
    if (!w || !name) return FALSE;
    for (auto& [n, v] : w->props)
        if (n == name) {
            v = data;
            return TRUE;
        }
    w->props.emplace_back(name, data);
    return TRUE;
}

void* GetPropA(HWND h, LPCSTR name) {
    Window* w = win(h);
    if (!w || !name) return nullptr;
    for (auto& [n, v] : w->props)
        if (n == name) return v;
    return nullptr;
}

void* RemovePropA(HWND h, LPCSTR name) {
    Window* w = win(h);
    if (!w || !name) return nullptr;
    for (auto it = w->props.begin(); it != w->props.end(); ++it)
        if (it->first == name) {
            void* v = it->second;
            w->props.erase(it);
            return v;
        }
    return nullptr;
}
