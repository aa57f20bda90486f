#pragma once
// Shared fixture of the control and form tests: a fresh headless screen and a virtual clock per
// test, and helpers to make a borderless form at a known place and to drive the mouse.
#include <gtest/gtest.h>

#include "framework/Forms.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/sys/Clock.h"

namespace fwtest {

class ControlTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        Application->ClearTerminated();
    }
    void TearDown() override {
        Application->OnException.Clear();
        Screen->SetCursor(crDefault);
    }

    // A visible borderless form whose client area starts at (left, top) on the screen.
    template <class T = TForm>
    TOwned<T> form(int left = 100, int top = 100, int width = 300, int height = 200) {
        TOwned<T> f(TCustomForm::Create<T>(nullptr));
        f->SetBorderStyle(bsNone);
        f->SetBounds(left, top, width, height);
        return f;
    }
    void show(TCustomForm* f) {
        f->Show();
        ui::runUntilIdle();
    }
    void click(TPoint p) {
        screen->click(p);
        ui::runUntilIdle();
    }
    void moveTo(TPoint p) {
        screen->moveMouse(p);
        ui::runUntilIdle();
    }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
};

}  // namespace fwtest
