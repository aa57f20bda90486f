// uidemo: a framed window with three tiles and a corner cut off by a window region. A click
// turns a tile yellow (and back), a key press is reported, M asks in a message box whether to
// close, and the close box or Alt+F4 ends it. It prints where its tiles
// are on the screen and what happened to them, so a test can drive it from outside.
#include <cstdio>
#include <exception>

#include "platform/gfx/Gdi.h"
#include "platform/gfx/Text.h"
#include "platform/ui/User.h"

namespace {

struct Tile {
    HWND hwnd;
    COLORREF color;
    bool lit = false;
};
Tile tiles[3] = {{HWND(), RGB(255, 0, 0)}, {HWND(), RGB(0, 160, 0)}, {HWND(), RGB(0, 0, 255)}};
constexpr COLORREF kLit = RGB(255, 255, 0);

Tile* tileOf(HWND h) {
    for (Tile& t : tiles)
        if (t.hwnd == h) return &t;
    return nullptr;
}

LRESULT tileProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    Tile* t = tileOf(h);
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(h, &ps);
            RECT r;
            GetClientRect(h, &r);
            const HBRUSH b = CreateSolidBrush(t && t->lit ? kLit : t ? t->color : RGB(0, 0, 0));
            FillRect(dc, &r, b);
            DeleteObject(b);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_LBUTTONDOWN:
            if (t) {
                t->lit = !t->lit;
                std::printf("clicked tile %d\n", static_cast<int>(t - tiles) + 1);
                std::fflush(stdout);
                InvalidateRect(h, nullptr, FALSE);
            }
            return 0;
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

LRESULT mainProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            const HDC dc = BeginPaint(h, &ps);
            RECT r{10, 10, 380, 40};
            SetBkMode(dc, TRANSPARENT);
            DrawTextA(dc, "Click a tile; Alt+F4 closes.", -1, &r, DT_SINGLELINE | DT_LEFT | DT_VCENTER);
            EndPaint(h, &ps);
            return 0;
        }
        case WM_KEYDOWN:
            std::printf("key %u\n", static_cast<unsigned>(wp));
            std::fflush(stdout);
            if (wp == 'M') {
                // "Закрыть окно?" in code page 1251.
                const int answer = MessageBoxA(h, "\xC7\xE0\xEA\xF0\xFB\xF2\xFC \xEE\xEA\xED\xEE?", "uidemo",
                                               MB_YESNO | MB_ICONQUESTION);
                std::printf("answer %d\n", answer);
                std::fflush(stdout);
                if (answer == IDYES) DestroyWindow(h);
            }
            return 0;
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcA(h, msg, wp, lp);
    }
}

void registerClasses() {
    WNDCLASSEXA wc;
    wc.lpfnWndProc = &mainProc;
    wc.lpszClassName = "UiDemoMain";
    wc.hbrBackground = HBRUSH(COLOR_BTNFACE + 1);
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    RegisterClassExA(&wc);
    wc.lpfnWndProc = &tileProc;
    wc.lpszClassName = "UiDemoTile";
    wc.hbrBackground = HBRUSH();
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_HAND);
    RegisterClassExA(&wc);
}

}  // namespace

int main() {
    try {
        registerClasses();
        const HWND main = CreateWindowExA(0, "UiDemoMain", "uidemo", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 100,
                                          400, 300, HWND(), HMENU(), HINSTANCE(), nullptr);
        if (!main) {
            std::fprintf(stderr, "uidemo: cannot create the window\n");
            return 1;
        }
        for (int i = 0; i < 3; ++i)
            tiles[i].hwnd = CreateWindowExA(0, "UiDemoTile", "", WS_CHILD | WS_VISIBLE, 20 + i * 120, 60, 100, 100,
                                            main, HMENU(static_cast<uint64_t>(i + 1)), HINSTANCE(), nullptr);
        // The bottom-right corner is cut away: the desktop shows through it.
        const HRGN shape = CreateRectRgn(0, 0, 400, 300);
        const HRGN corner = CreateRectRgn(370, 270, 400, 300);
        CombineRgn(shape, shape, corner, RGN_DIFF);
        DeleteObject(corner);
        SetWindowRgn(main, shape, FALSE);
        ShowWindow(main, SW_SHOW);
        UpdateWindow(main);
        for (int i = 0; i < 3; ++i) {
            RECT r;
            GetWindowRect(tiles[i].hwnd, &r);
            std::printf("tile %d %d %d %d %d\n", i + 1, r.left, r.top, r.width(), r.height());
        }
        RECT w;
        GetWindowRect(main, &w);
        std::printf("window %d %d %d %d\n", w.left, w.top, w.width(), w.height());
        std::fflush(stdout);
        MSG m;
        while (GetMessageA(&m, HWND(), 0, 0) > 0) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        std::printf("bye\n");
        return static_cast<int>(m.wParam);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uidemo: %s\n", e.what());
        return 1;
    }
}
