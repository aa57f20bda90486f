// Message boxes: a modal dialog with the text and push buttons in the classic look. The owner is
// disabled while it is up, Enter presses the default button, Escape and the close box cancel, and
// the arrow keys and Tab move between the buttons. Button captions are those of a Russian desktop,
// in code page 1251.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Text.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

constexpr const char* kBoxClass = "QuizMessageBox";
constexpr const char* kButtonClass = "QuizMessageButton";
constexpr int kMargin = 12, kButtonWidth = 75, kButtonHeight = 23, kButtonGap = 6;

struct Box {
    std::string text;
    std::vector<int> buttons;
    int defaultId = IDOK;
    int cancelId = 0;  // what closing answers; 0: closing is not allowed
    int result = 0;
    bool done = false;
};

Box* boxOf(HWND h) {
    return reinterpret_cast<Box*>(GetWindowLongPtrA(h, GWLP_USERDATA));
}

const char* captionOf(int id) {
    switch (id) {
        case IDOK:
            return "\xCE\xCA";  // ОК
        case IDCANCEL:
            return "\xCE\xF2\xEC\xE5\xED\xE0";  // Отмена
        case IDABORT:
            return "\xCF\xF0\xE5\xF0\xE2\xE0\xF2\xFC";  // Прервать
        case IDRETRY:
            return "\xCF\xEE\xE2\xF2\xEE\xF0";  // Повтор
        case IDIGNORE:
            return "\xCF\xF0\xEE\xEF\xF3\xF1\xF2\xE8\xF2\xFC";  // Пропустить
        case IDYES:
            return "\xC4\xE0";  // Да
        case IDNO:
            return "\xCD\xE5\xF2";  // Нет
        default:
            return "";
    }
}

void describe(UINT type, Box& box) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            box.buttons = {IDOK, IDCANCEL}, box.cancelId = IDCANCEL;
            break;
        case MB_ABORTRETRYIGNORE:
            box.buttons = {IDABORT, IDRETRY, IDIGNORE};
            break;
        case MB_YESNOCANCEL:
            box.buttons = {IDYES, IDNO, IDCANCEL}, box.cancelId = IDCANCEL;
            break;
        case MB_YESNO:
            box.buttons = {IDYES, IDNO};
            break;
        case MB_RETRYCANCEL:
            box.buttons = {IDRETRY, IDCANCEL}, box.cancelId = IDCANCEL;
            break;
        default:
            box.buttons = {IDOK}, box.cancelId = IDOK;
            break;
    }
    const size_t which = (type & MB_DEFMASK) >> 8;
    box.defaultId = box.buttons[std::min(which, box.buttons.size() - 1)];
}

HFONT boxFont() {
    return HFONT(GetStockObject(DEFAULT_GUI_FONT));
}

void finish(HWND dialog, int id) {
    if (Box* b = boxOf(dialog)) {
        b->result = id;
        b->done = true;
    }
}

// Moves the focus to the next or previous button of the dialog.
void stepFocus(HWND dialog, int step) {
    std::vector<HWND> buttons;
    for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) buttons.insert(buttons.begin(), c);
    if (buttons.empty()) return;
    auto it = std::find(buttons.begin(), buttons.end(), GetFocus());
    const int n = static_cast<int>(buttons.size());
    const int at = it == buttons.end() ? 0 : static_cast<int>(it - buttons.begin());
    SetFocus(buttons[static_cast<size_t>(((at + step) % n + n) % n)]);
}

LRESULT buttonProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    const HWND dialog = GetParent(h);
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(h, &ps);
            RECT r;
            GetClientRect(h, &r);
            const bool pressed = GetPropA(h, "pressed") != nullptr;
            const bool focused = GetFocus() == h;
            const Box* b = boxOf(dialog);
            const bool isDefault = focused || (b && b->defaultId == static_cast<int>(GetWindowLongPtrA(h, GWLP_ID)) &&
                                               !IsChild(dialog, GetFocus()));
            RECT face = r;
            if (isDefault) {
                FrameRect(dc, &face, HBRUSH(GetStockObject(BLACK_BRUSH)));
                face = face.inflate(-1, -1);
            }
            DrawFrameControl(dc, &face, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));
            char text[32];
            GetWindowTextA(h, text, sizeof text);
            SelectObject(dc, boxFont());
            SetBkMode(dc, TRANSPARENT);
            RECT tr = pressed ? face.offset(1, 1) : face;
            DrawTextA(dc, text, -1, &tr, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (focused) {
                RECT fr = face.inflate(-4, -4);
                DrawFocusRect(dc, &fr);
            }
            EndPaint(h, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            SetFocus(h);
            SetCapture(h);
            SetPropA(h, "pressed", reinterpret_cast<void*>(1));
            InvalidateRect(h, nullptr, FALSE);
            return 0;
        case WM_MOUSEMOVE:
            if (GetCapture() == h) {
                RECT r;
                GetClientRect(h, &r);
                const bool inside = r.contains(POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
                if (inside != (GetPropA(h, "pressed") != nullptr)) {
                    SetPropA(h, "pressed", inside ? reinterpret_cast<void*>(1) : nullptr);
                    InvalidateRect(h, nullptr, FALSE);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            if (GetCapture() == h) {
                const bool inside = GetPropA(h, "pressed") != nullptr;
                RemovePropA(h, "pressed");
                ReleaseCapture();
                InvalidateRect(h, nullptr, FALSE);
                if (inside) PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(GetWindowLongPtrA(h, GWLP_ID)), 0);
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            // The default frame follows the focus among the buttons.
            for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                InvalidateRect(c, nullptr, FALSE);
            return 0;
        case WM_KEYDOWN:
        case WM_CHAR:
            return SendMessageA(dialog, msg, wp, lp);
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

LRESULT boxProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Box* b = boxOf(h);
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(h, &ps);
            if (b) {
                RECT client;
                GetClientRect(h, &client);
                RECT r{kMargin, kMargin, client.right - kMargin, client.bottom - kMargin - kButtonHeight - kMargin};
                SelectObject(dc, boxFont());
                SetBkMode(dc, TRANSPARENT);
                SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
                DrawTextA(dc, b->text.c_str(), static_cast<int>(b->text.size()), &r,
                          DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
            }
            EndPaint(h, &ps);
            return 0;
        }
        case WM_COMMAND:
            finish(h, static_cast<int>(LOWORD(wp)));
            return 0;
        case WM_CLOSE:
            if (b && b->cancelId) finish(h, b->cancelId);
            return 0;
        case WM_KEYDOWN:
            if (!b) return 0;
            if (wp == VK_RETURN) {
                const HWND f = GetFocus();
                finish(h, IsChild(h, f) ? static_cast<int>(GetWindowLongPtrA(f, GWLP_ID)) : b->defaultId);
            } else if (wp == VK_ESCAPE) {
                if (b->cancelId) finish(h, b->cancelId);
            } else if (wp == VK_LEFT || wp == VK_UP || (wp == VK_TAB && GetKeyState(VK_SHIFT) < 0)) {
                stepFocus(h, -1);
            } else if (wp == VK_RIGHT || wp == VK_DOWN || wp == VK_TAB) {
                stepFocus(h, 1);
            }
            return 0;
        case WM_ACTIVATE:
            // Activation puts the focus on the default button rather than on the box itself.
            if (LOWORD(wp) != WA_INACTIVE && b)
                for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
                    if (GetWindowLongPtrA(c, GWLP_ID) == b->defaultId) {
                        SetFocus(c);
                        return 0;
                    }
            return DefWindowProcA(h, msg, wp, lp);
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

void registerClasses() {
    WNDCLASSEXA wc;
    if (GetClassInfoExA(HINSTANCE(), kBoxClass, &wc)) return;
    wc.lpfnWndProc = &boxProc;
    wc.lpszClassName = kBoxClass;
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    RegisterClassExA(&wc);
    wc.lpfnWndProc = &buttonProc;
    wc.lpszClassName = kButtonClass;
    RegisterClassExA(&wc);
}

}  // namespace

}  // namespace ui

using namespace ui;

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    Box box;
    box.text = text ? text : "";
    describe(type, box);
    if (HeadlessBackend* h = headless()) {
        h->recordMessageBox({caption ? caption : "", box.text, type});
        return h->messageBoxAnswer() ? h->messageBoxAnswer() : box.defaultId;
    }
    registerClasses();
    owner = owner ? rootOf(owner) : GetActiveWindow();
    // Size the box to its text, at most 400 pixels wide, and its buttons.
    const int buttonsWidth = static_cast<int>(box.buttons.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    RECT textRect{0, 0, 400, 0};
    {
        const HDC dc = GetDC(HWND());
        const HGDIOBJ old = SelectObject(dc, boxFont());
        DrawTextA(dc, box.text.c_str(), static_cast<int>(box.text.size()), &textRect,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS);
        SelectObject(dc, old);
        ReleaseDC(HWND(), dc);
    }
    const int clientWidth = std::max(textRect.width(), buttonsWidth) + 2 * kMargin;
    const int clientHeight = kMargin + std::max(textRect.height(), 13) + kMargin + kButtonHeight + kMargin;
    const DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, WS_EX_DLGMODALFRAME);
    RECT around = screenRect();
    if (owner && IsWindowVisible(owner) && !IsIconic(owner)) GetWindowRect(owner, &around);
    const int x = around.left + (around.width() - frame.width()) / 2;
    const int y = around.top + (around.height() - frame.height()) / 2;
    const HWND dialog = CreateWindowExA(
        WS_EX_DLGMODALFRAME | ((type & (MB_TOPMOST | MB_SYSTEMMODAL)) ? WS_EX_TOPMOST : 0), kBoxClass,
        caption ? caption : "", style, x, y, frame.width(), frame.height(), owner, HMENU(), HINSTANCE(), nullptr);
    if (!dialog) return 0;
    SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
    int bx = (clientWidth - buttonsWidth) / 2;
    for (int id : box.buttons) {
        CreateWindowExA(0, kButtonClass, captionOf(id), WS_CHILD | WS_VISIBLE | WS_TABSTOP, bx,
                        clientHeight - kMargin - kButtonHeight, kButtonWidth, kButtonHeight, dialog,
                        HMENU(static_cast<uint64_t>(id)), HINSTANCE(), nullptr);
        bx += kButtonWidth + kButtonGap;
    }
    const bool disableOwner = owner && IsWindowEnabled(owner);
    if (disableOwner) EnableWindow(owner, FALSE);
    ShowWindow(dialog, SW_SHOW);
    bool quit = false;
    int quitCode = 0;
    MSG m;
    while (!box.done && IsWindow(dialog)) {
        const BOOL got = GetMessageA(&m, HWND(), 0, 0);
        if (got <= 0) {
            quit = true;
            quitCode = static_cast<int>(m.wParam);
            break;
        }
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    // The owner comes back before the box goes, so that activation returns to it.
    if (disableOwner) EnableWindow(owner, TRUE);
    if (IsWindow(dialog)) {
        SetWindowLongPtrA(dialog, GWLP_USERDATA, 0);
        DestroyWindow(dialog);
    }
    if (quit) {
        PostQuitMessage(quitCode);
        return box.cancelId ? box.cancelId : box.defaultId;
    }
    return box.result;
}
