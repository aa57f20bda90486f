#pragma once
// Shared by the dialog and About window tests: a headless screen with the virtual clock, the media
// library from the build directory, a main window at (100, 50) and the stored skin's engine set as
// the dialogs' engine.
#include <gtest/gtest.h>

#include <functional>

#include "app/DialogFormUnit.h"
#include "app/globals.h"
#include "framework/ExtCtrls.h"
#include "framework/MemoryStream.h"
#include "platform/sys/Clock.h"
#include "platform/ui/User.h"
#include "skin/SeSkinObject.h"
#include "tools/mkskin/StoredSkin.h"
#include "unit/app/AppFixture.h"

namespace apptest {

class DialogSkinTest : public ::testing::Test {
public:
    void SetUp() override {
        screen = &startHeadlessWithMedia();
        Application->CreateForm(main);
        main->SetBorderStyle(bsNone);
        main->SetBounds(100, 50, 800, 600);
        main->Show();
        engine.reset(new TSeSkinEngine());
        LoadStoredSkin(*engine);
        DialogsSkinEngine = engine.get();
        ui::runUntilIdle();
    }
    void TearDown() override {
        DialogsSkinEngine = nullptr;
        main->Free();
        ui::runUntilIdle();
        engine.reset();
        FreeMedia();
    }
    // Runs `action` from a timer shortly after: inside a modal loop, once its window is in place.
    void later(std::function<void()> action) {
        auto* timer = new TTimer(main);
        timer->SetInterval(50);
        timer->SetOnTimer([timer, action](TObject*) {
            timer->SetEnabled(false);
            action();
        });
        timer->SetEnabled(true);
    }
    TPoint centre(TControl* c) { return c->ClientToScreen({c->Width() / 2, c->Height() / 2}); }
    LRESULT hit(TCustomForm* f, int x, int y) {
        RECT r;
        GetWindowRect(f->Handle(), &r);
        return SendMessageA(f->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + x, r.top + y));
    }
    TPoint closeButton(TCustomForm* f) {
        RECT r;
        GetWindowRect(f->Handle(), &r);
        return {r.right - 15, r.top + 15};
    }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TForm* main = nullptr;
    TOwned<TSeSkinEngine> engine;
};

}  // namespace apptest
