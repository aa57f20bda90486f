#include "skin/SeSystemMenu.h"

#include <algorithm>
#include <cctype>

#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "framework/Graphics.h"

QUIZ_CLASS_INFO(TSeSystemMenu) {}

namespace {

TSeSystemMenu* showing = nullptr;
constexpr int kImageColumn = 22;
constexpr int kMargin = 8;

}  // namespace

TSeSystemMenu::TSeSystemMenu(TComponent* owner) : TCustomControl(owner) {
    SetVisible(false);
    SetColor(clMenu);
    SetControlStyle(ControlStyle() + TControlStyle{csCaptureMouse});
}

TSeSystemMenu* TSeSystemMenu::Shown() {
    return showing;
}

void TSeSystemMenu::CreateParams(TCreateParams& p) {
    TCustomControl::CreateParams(p);
    p.Style = WS_POPUP | WS_BORDER;
    p.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    p.WndParent = Application ? Application->Handle() : HWND();
}

void TSeSystemMenu::SetItems(std::vector<TSeSystemMenuItem> items) {
    items_ = std::move(items);
    hot_ = -1;
}

char TSeSystemMenu::AccessKey(const AnsiString& caption) {
    const size_t amp = caption.find('&');
    if (amp == AnsiString::npos || amp + 1 >= caption.size()) return 0;
    return static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
}

TRect TSeSystemMenu::ItemRect(int index) const {
    int top = 1;
    for (int i = 0; i < index; ++i) top += items_[i].Caption == "-" ? kSeparatorHeight : kItemHeight;
    const int h = items_[index].Caption == "-" ? kSeparatorHeight : kItemHeight;
    return TRect(1, top, ClientWidth() - 1, top + h);
}

int TSeSystemMenu::ItemAt(TPoint p) const {
    for (int i = 0; i < static_cast<int>(items_.size()); ++i)
        if (items_[i].Caption != "-" && ItemRect(i).contains(p)) return i;
    return -1;
}

se::TSeAction TSeSystemMenu::Popup(TPoint screen) {
    if (items_.empty()) return se::sbaNone;
    // Size to the widest caption and short cut.
    Canvas()->Font()->Assign(Font());
    int textWidth = 0, cutWidth = 0, height = 2;
    for (const TSeSystemMenuItem& item : items_) {
        AnsiString plain = item.Caption;
        plain.erase(std::remove(plain.begin(), plain.end(), '&'), plain.end());
        textWidth = std::max(textWidth, Canvas()->TextWidth(plain));
        cutWidth = std::max(cutWidth, Canvas()->TextWidth(item.ShortCut));
        height += item.Caption == "-" ? kSeparatorHeight : kItemHeight;
    }
    const int width = kImageColumn + kMargin + textWidth + (cutWidth ? 3 * kMargin + cutWidth : 0) + kMargin + 2;
    HandleNeeded();
    SetBounds(screen.x, screen.y, width, height);
    SetWindowPos(Handle(), HWND_TOPMOST, screen.x, screen.y, width, height, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    Update();
    showing = this;
    done_ = false;
    chosen_ = se::sbaNone;
    SetCapture(Handle());
    // The menu's own loop: keys go to the menu, everything else on its way.
    MSG msg;
    while (!done_ && GetMessageA(&msg, HWND(), 0, 0)) {
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (msg.wParam == VK_ESCAPE) {
                Dismiss();
                continue;
            }
            if (msg.wParam == VK_RETURN) {
                if (hot_ >= 0) Choose(hot_);
                continue;
            }
            if (msg.wParam == VK_DOWN || msg.wParam == VK_UP) {
                const int n = static_cast<int>(items_.size());
                int i = hot_;
                for (int step = 0; step < n; ++step) {
                    i = msg.wParam == VK_DOWN ? (i + 1) % n : (i - 1 + n) % n;
                    if (items_[i].Caption != "-") break;
                }
                hot_ = i;
                Invalidate();
                continue;
            }
            const char key = static_cast<char>(std::toupper(static_cast<int>(msg.wParam)));
            for (int i = 0; i < static_cast<int>(items_.size()); ++i)
                if (key && AccessKey(items_[i].Caption) == key) {
                    Choose(i);
                    break;
                }
            continue;
        }
        if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP || msg.message == WM_CHAR) continue;
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
        if (!done_ && GetCapture() != Handle()) Dismiss();  // someone else took the mouse
    }
    if (msg.message == WM_QUIT && !done_) PostQuitMessage(static_cast<int>(msg.wParam));
    showing = nullptr;
    if (GetCapture() == Handle()) ReleaseCapture();
    ShowWindow(Handle(), SW_HIDE);
    return chosen_;
}

void TSeSystemMenu::Choose(int index) {
    chosen_ = items_[index].Action;
    done_ = true;
}

void TSeSystemMenu::Dismiss() {
    chosen_ = se::sbaNone;
    done_ = true;
}

void TSeSystemMenu::MouseMove(TShiftState shift, int x, int y) {
    TCustomControl::MouseMove(shift, x, y);
    const int i = ItemAt({x, y});
    if (i != hot_) {
        hot_ = i;
        Invalidate();
    }
}

void TSeSystemMenu::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseDown(button, shift, x, y);
    if (!ClientRect().contains(TPoint{x, y})) Dismiss();
}

void TSeSystemMenu::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TCustomControl::MouseUp(button, shift, x, y);
    const int i = ItemAt({x, y});
    if (i >= 0) Choose(i);
    if (!done_ && GetCapture() != Handle()) SetCapture(Handle());
}

void TSeSystemMenu::Paint() {
    TCanvas* c = Canvas();
    const HDC dc = c->Handle();
    RECT all = ClientRect();
    const HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_MENU));
    FillRect(dc, &all, back);
    DeleteObject(back);
    c->Font()->Assign(Font());
    const HGDIOBJ oldFont = SelectObject(dc, c->Font()->Handle());
    SetBkMode(dc, TRANSPARENT);
    for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
        const TSeSystemMenuItem& item = items_[i];
        const TRect r = ItemRect(i);
        if (item.Caption == "-") {
            RECT line{r.left + 2, r.top + 3, r.right - 2, r.top + 5};
            DrawEdge(dc, &line, EDGE_ETCHED, BF_TOP);
            continue;
        }
        const bool hot = i == hot_;
        if (hot) {
            RECT hr = r;
            const HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(dc, &hr, brush);
            DeleteObject(brush);
        }
        // The picture: the caption-button glyph of the image index.
        static constexpr UINT glyphs[] = {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE};
        if (item.ImageIndex >= 0 && item.ImageIndex < 4) {
            RECT g{r.left + 4, r.top + 3, r.left + 18, r.top + 17};
            DrawFrameControl(dc, &g, DFC_CAPTION, glyphs[item.ImageIndex]);
        }
        SetTextColor(dc, GetSysColor(hot ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT));
        gfx::Rect text{r.left + kImageColumn + kMargin, r.top, r.right - kMargin, r.bottom};
        DrawTextA(dc, item.Caption.c_str(), static_cast<int>(item.Caption.size()), &text,
                  DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!item.ShortCut.empty())
            DrawTextA(dc, item.ShortCut.c_str(), static_cast<int>(item.ShortCut.size()), &text,
                      DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
}
