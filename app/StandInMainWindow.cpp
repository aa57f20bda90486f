#include "app/StandInMainWindow.h"

#include <memory>
#include <optional>
#include <span>

#include "app/globals.h"
#include "framework/Exceptions.h"
#include "framework/Format.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/Gdi.h"
#include "platform/gfx/Text.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/sys/PeModule.h"
#include "platform/ui/User.h"
#include "quiz/gameclasses.h"

namespace {

constexpr int kClientWidth = 800, kClientHeight = 600;

struct State {
    std::optional<gfx::Surface> background;  // 32-bit, the "BACKGROUND" picture
    int hot = 0;                             // topic under the mouse, 0 = none
    bool tracking = false;
    AnsiString status;                       // what the last click found
    HCURSOR cursors[2]{};
};
State* state = nullptr;

RECT topicRect(int n) {
    const int col = (n - 1) % 2, row = (n - 1) / 2;
    const int left = 130 + col * 280, top = 150 + row * 80;
    return {left, top, left + 260, top + 60};
}

int topicAt(POINT p) {
    for (int n = TopicNames.Low; n <= TopicNames.High; ++n)
        if (topicRect(n).contains(p)) return n;
    return 0;
}

// The picture of an RT_RCDATA JPEG resource of the media library; raises the framework's
// "Resource %s not found" when the library or the resource is missing.
gfx::Surface loadJpegResource(const char* name) {
    const HRSRC res = FindResourceA(MediaModule, name, RT_RCDATA);
    const HGLOBAL data = res ? LoadResource(MediaModule, res) : HGLOBAL();
    if (!data) throw EResNotFound(Format("Resource %s not found", {AnsiString(name)}));
    const auto* bytes = static_cast<const uint8_t*>(LockResource(data));
    gfx::JpegDecodeOptions options;
    options.format = gfx::PixelFormat::Rgb32;
    return gfx::decodeJpeg(std::span(bytes, SizeofResource(MediaModule, res)), options);
}

void drawText(HDC dc, RECT r, std::string_view text, int height, int weight, COLORREF color, UINT format,
              const char* face = "Comic Sans MS") {
    gfx::LogFont lf;
    lf.height = -height;
    lf.weight = weight;
    lf.faceName = face;
    const HFONT font = CreateFontIndirect(lf);
    const HGDIOBJ old = SelectObject(dc, font);
    SetTextColor(dc, color);
    SetBkMode(dc, gfx::TRANSPARENT);
    DrawTextA(dc, text.data(), static_cast<int>(text.size()), &r, format);
    SelectObject(dc, old);
    DeleteObject(font);
}

void paint(HWND h) {
    PAINTSTRUCT ps;
    const HDC dc = BeginPaint(h, &ps);
    // Draw off screen and copy once, so hovering does not flicker.
    const HDC mem = CreateCompatibleDC(dc);
    const HBITMAP canvas = CreateCompatibleBitmap(dc, kClientWidth, kClientHeight);
    const HGDIOBJ oldBitmap = SelectObject(mem, canvas);
    RECT all{0, 0, kClientWidth, kClientHeight};
    if (state->background) {
        BITMAPINFO bmi{};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = state->background->width();
        bmi.bmiHeader.biHeight = -state->background->height();
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        StretchDIBits(mem, 0, 0, kClientWidth, kClientHeight, 0, 0, state->background->width(),
                      state->background->height(), state->background->bits(), &bmi, DIB_RGB_COLORS, SRCCOPY);
    } else {
        FillRect(mem, &all, GetSysColorBrush(COLOR_BTNFACE));
    }
    drawText(mem, {0, 40, kClientWidth, 110}, "Выберите тему"_cp, 44, 700, RGB(40, 50, 110),
             DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    for (int n = TopicNames.Low; n <= TopicNames.High; ++n) {
        RECT r = topicRect(n);
        const bool hot = n == state->hot;
        const HBRUSH face = CreateSolidBrush(hot ? RGB(255, 236, 170) : RGB(236, 240, 250));
        FillRect(mem, &r, face);
        DeleteObject(face);
        DrawEdge(mem, &r, hot ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
        drawText(mem, r, TopicNames[n], 26, 400, RGB(30, 40, 90), DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
    drawText(mem, {40, 490, kClientWidth - 40, 580}, state->status, 22, 400, RGB(20, 30, 70),
             DT_CENTER | DT_WORDBREAK);
    BitBlt(dc, 0, 0, kClientWidth, kClientHeight, mem, 0, 0, SRCCOPY);
    SelectObject(mem, oldBitmap);
    DeleteObject(canvas);
    DeleteDC(mem);
    EndPaint(h, &ps);
}

void showError(HWND h, const std::exception& e) {
    if (dynamic_cast<const EAbort*>(&e)) return;
    MessageBoxA(h, e.what(), "Квизарий"_cp.c_str(), MB_OK | MB_ICONERROR);
}

// Opens the topic's book and reads its totals: the data files and the hive, end to end.
void openTopic(HWND h, int n) {
    PlayResSound(SoundClick);
    try {
        TBook book(ExePath + "Data/");
        book.LoadPart(n);
        TStatistik stats;
        stats.SetPart(n);
        state->status = Format("Тема «%s»: вопросов — %d. Всего ответов: верных %d, неверных %d."_cp,
                               {TopicNames[n], book.Count(), stats.GlobalTrueCount(), stats.GlobalFalseCount()});
        stats.SetPart(0);
    } catch (const std::exception& e) {
        state->status.clear();
        showError(h, e);
    }
    InvalidateRect(h, nullptr, FALSE);
}

LRESULT mainProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        paint(h);
        return 0;
    case WM_MOUSEMOVE: {
        if (!state->tracking) {
            TRACKMOUSEEVENT tme{sizeof(TRACKMOUSEEVENT), TME_LEAVE, h, 0};
            state->tracking = TrackMouseEvent(&tme);
        }
        const int hot = topicAt({static_cast<int16_t>(lp & 0xFFFF), static_cast<int16_t>((lp >> 16) & 0xFFFF)});
        if (hot != state->hot) {
            if (hot) PlayResSound(SoundOver);
            state->hot = hot;
            InvalidateRect(h, nullptr, FALSE);
        }
        return 0;
    }
    case WM_MOUSELEAVE:
        state->tracking = false;
        if (state->hot) {
            state->hot = 0;
            InvalidateRect(h, nullptr, FALSE);
        }
        return 0;
    case WM_LBUTTONUP:
        if (const int n = topicAt({static_cast<int16_t>(lp & 0xFFFF), static_cast<int16_t>((lp >> 16) & 0xFFFF)}))
            openTopic(h, n);
        return 0;
    case WM_SETCURSOR:
        if (static_cast<int16_t>(lp & 0xFFFF) == HTCLIENT) {
            const HCURSOR c = state->cursors[state->hot ? 1 : 0];
            SetCursor(c ? c : LoadCursorA(HINSTANCE(), state->hot ? IDC_HAND : IDC_ARROW));
            return TRUE;
        }
        break;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

HWND CreateStandInMainWindow(HCURSOR arrow, HCURSOR hand) {
    static State s;
    state = &s;
    s.cursors[0] = arrow;
    s.cursors[1] = hand;

    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = mainProc;
    wc.lpszClassName = "QuizStandInMain";
    wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
    RegisterClassExA(&wc);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, kClientWidth, kClientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    const HWND h = CreateWindowExA(0, wc.lpszClassName, "Квизарий"_cp.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                                   frame.width(), frame.height(), HWND(), HMENU(), HINSTANCE(), nullptr);
    try {
        s.background = loadJpegResource("BACKGROUND");
    } catch (const std::exception& e) {
        showError(h, e);
    }
    ShowWindow(h, SW_SHOWNORMAL);
    UpdateWindow(h);
    return h;
}
