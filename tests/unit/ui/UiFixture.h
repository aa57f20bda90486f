#pragma once
// Shared fixture of the window-system tests: a fresh headless back end per test, a window class
// whose procedure records the messages it sees, and helpers to make windows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/ui/User.h"

namespace uitest {

struct Seen {
    HWND hwnd;
    UINT msg;
    WPARAM wp;
    LPARAM lp;
};

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        registerClass("Rec", CS_DBLCLKS, HBRUSH(COLOR_BTNFACE + 1));
    }
    void TearDown() override {
        for (WNDPROC p : bound) ui::releaseWindowProc(p);
    }

    // A class whose windows record every message (unless `quiet` says otherwise), then let
    // `handler` answer it if set, else DefWindowProc.
    void registerClass(const char* name, UINT style = 0, HBRUSH background = HBRUSH()) {
        WNDCLASSEXA wc;
        wc.style = style;
        wc.lpszClassName = name;
        wc.hbrBackground = background;
        wc.hCursor = LoadCursorA(HINSTANCE(), IDC_ARROW);
        wc.lpfnWndProc = bind([this](HWND h, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
            if (record && record(m)) log.push_back({h, m, wp, lp});
            if (handler) {
                LRESULT r = 0;
                if (handler(h, m, wp, lp, r)) return r;
            }
            return DefWindowProcA(h, m, wp, lp);
        });
        ASSERT_NE(RegisterClassExA(&wc), 0);
    }

    WNDPROC bind(ui::WindowProcedure fn) {
        WNDPROC p = ui::bindWindowProc(std::move(fn));
        bound.push_back(p);
        return p;
    }

    HWND top(int x, int y, int w, int h, DWORD style = WS_POPUP | WS_VISIBLE, DWORD ex = 0, HWND owner = HWND()) {
        return CreateWindowExA(ex, "Rec", "top", style, x, y, w, h, owner, HMENU(), HINSTANCE(), nullptr);
    }
    HWND child(HWND parent, int x, int y, int w, int h, DWORD style = WS_CHILD | WS_VISIBLE, int id = 1) {
        return CreateWindowExA(0, "Rec", "child", style, x, y, w, h, parent, HMENU(static_cast<uint64_t>(id)),
                               HINSTANCE(), nullptr);
    }

    // Messages seen, optionally only those of one window, as a list of numbers.
    std::vector<UINT> msgs(HWND only = HWND()) const {
        std::vector<UINT> out;
        for (const Seen& s : log)
            if (!only || s.hwnd == only) out.push_back(s.msg);
        return out;
    }
    std::vector<UINT> msgsOf(std::initializer_list<UINT> wanted, HWND only = HWND()) const {
        std::vector<UINT> out;
        for (const Seen& s : log)
            if ((!only || s.hwnd == only) && std::find(wanted.begin(), wanted.end(), s.msg) != wanted.end())
                out.push_back(s.msg);
        return out;
    }

    ui::HeadlessBackend* screen = nullptr;
    std::vector<Seen> log;
    // Which messages to record; by default all but the chatty hit-test and cursor ones.
    std::function<bool(UINT)> record = [](UINT m) { return m != WM_NCHITTEST && m != WM_SETCURSOR; };
    // Answers a message itself when it returns true (result in the last argument).
    std::function<bool(HWND, UINT, WPARAM, LPARAM, LRESULT&)> handler;
    std::vector<WNDPROC> bound;
};

}  // namespace uitest
