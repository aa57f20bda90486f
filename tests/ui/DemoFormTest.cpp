// The framework's demo form driven as a player would, on the headless back end: the timer ticks on
// the virtual clock, a click on the button runs the modal question, keys answer it and close the
// form, the list follows clicks and keys, and what the screen shows follows along.
#include <gtest/gtest.h>

#include "app/FrameworkDemoForm.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/Clock.h"

namespace {

class DemoFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        screen = &ui::resetHeadless();
        Application->ClearTerminated();
        form.reset(TCustomForm::Create<TFrameworkDemoForm>(nullptr));
        form->Show();
        ui::runUntilIdle();
    }
    // A point of the form's client area on the screen.
    TPoint at(TControl* control, int dx, int dy) const { return control->ClientToScreen({dx, dy}); }

    sys::VirtualClockScope clock;
    ui::HeadlessBackend* screen = nullptr;
    TOwned<TFrameworkDemoForm> form;
};

}  // namespace

TEST_F(DemoFormTest, ComesUpCentredWithItsPictureAndFirstTopic) {
    RECT r;
    GetWindowRect(form->Handle(), &r);
    EXPECT_EQ(r.left + r.width() / 2, 512);  // centred on the 1024 x 768 screen
    EXPECT_EQ(form->ClientWidth(), 640);
    EXPECT_EQ(form->ClientHeight(), 420);
    ASSERT_TRUE(dynamic_cast<TJPEGImage*>(form->Picture->Picture()->Graphic()));
    EXPECT_EQ(form->Picture->Picture()->Width(), 290);
    EXPECT_EQ(form->Topics->ItemIndex(), 0);
    EXPECT_EQ(screen->titleOf(screen->activeWindow()), "Квизарий — каркас");
    // The painted picture's sky is blue at the top, its hills green at the bottom.
    const TColor sky = screen->screenPixel(at(form->Picture, 120, 4));
    EXPECT_GT(GetBValue(sky), GetRValue(sky));
    const TColor hill = screen->screenPixel(at(form->Picture, 40, 160));
    EXPECT_GT(GetGValue(hill), GetBValue(hill));
}

TEST_F(DemoFormTest, TimerCountsSecondsAndFillsTheBar) {
    ui::runFor(3000);
    EXPECT_EQ(form->Seconds, 3);
    EXPECT_EQ(form->Clock->Caption(), AnsiString("Прошло секунд: 3"_cp));
    EXPECT_EQ(form->Bar->Width(), (form->BarBack->Width() - 4) * 3 / 10);
    EXPECT_EQ(screen->screenPixel(at(form->Bar, 2, 6)), RGB(120, 200, 120));
    ui::runFor(8000);
    EXPECT_EQ(form->Seconds, 11);
    EXPECT_EQ(form->Bar->Width(), 0);  // full after ten seconds, then empty again
}

TEST_F(DemoFormTest, ButtonAsksInAModalFormAndKeysAnswer) {
    const TPoint button = at(form->AskButton, 20, 10);
    screen->moveMouse(button);
    ui::runUntilIdle();
    EXPECT_TRUE(form->AskButton->MouseInControl());  // the flat button lights up
    // The click starts the question; the keys wait in the queue for its loop.
    screen->click(button);
    screen->pressKey(VK_RETURN);
    ui::runUntilIdle();
    EXPECT_EQ(form->Dialog, nullptr);
    EXPECT_EQ(form->Answer->Caption(), AnsiString("Вы ответили «да»"_cp));

    // Answered by a click on "нет" this time: the dialog sits centred on the form.
    sys::Clock::instance().advanceMs(1000);
    screen->click(button);
    const RECT f = [&] {
        RECT r;
        GetWindowRect(form->Handle(), &r);
        return r;
    }();
    // The dialog's client area is 320 x 120 and its frame is the platform's dialog frame.
    RECT frame{0, 0, 320, 120};
    AdjustWindowRectEx(&frame, WS_POPUP | WS_CAPTION, FALSE, WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE);
    const int left = f.left + (f.width() - frame.width()) / 2 - frame.left;
    const int top = f.top + (f.height() - frame.height()) / 2 - frame.top;
    screen->click({left + 110, top + 86});  // the "нет" button at (72, 74) of the client area
    ui::runUntilIdle();
    EXPECT_EQ(form->Answer->Caption(), AnsiString("Вы ответили «нет»"_cp));
}

TEST_F(DemoFormTest, ListFollowsClicksAndKeysAndEscapeCloses) {
    // The first item is 34 pixels high, the next two 26: y = 70 falls on the third.
    screen->click(at(form->Topics, 60, 70));
    ui::runUntilIdle();
    EXPECT_EQ(form->Topics->ItemIndex(), 2);
    screen->pressKey(VK_DOWN);
    ui::runUntilIdle();
    EXPECT_EQ(form->Topics->ItemIndex(), 3);
    EXPECT_EQ(form->Topics->Items()->Strings(3), AnsiString("Кино, Театр"_cp));
    // The selected topic is drawn in gold.
    const TRect item = form->Topics->ItemRect(3);
    EXPECT_EQ(screen->screenPixel(at(form->Topics, item.right - 10, item.top + 3)), RGB(255, 226, 140));

    screen->pressKey(VK_ESCAPE);
    ui::runUntilIdle();
    EXPECT_FALSE(form->Visible());
    EXPECT_FALSE(IsWindowVisible(form->Handle()));
}
