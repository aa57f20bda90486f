// The standard controls on the headless back end: labels, pictures, shapes, timers, speed buttons,
// list boxes (with owner drawing) and string lists.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControlFixture.h"
#include "framework/Buttons.h"
#include "framework/ExtCtrls.h"
#include "framework/StdCtrls.h"
#include "platform/gfx/Cp1251.h"

namespace {

using fwtest::ControlTest;

// How many pixels of a screen rectangle have the colour.
int count(ui::HeadlessBackend* screen, TRect r, TColor c) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) n += screen->screenPixel({x, y}) == c;
    return n;
}

}  // namespace

TEST_F(ControlTest, LabelSizesItselfAndDrawsItsCaption) {
    auto f = form(0, 0, 300, 200);
    f->SetColor(clWhite);
    auto* label = new TLabel(f.get());
    label->SetParent(f.get());
    label->Font()->SetHeight(-16);
    label->Font()->SetColor(clBlack);
    label->SetCaption("Выберите тему"_cp);
    const int oneLine = label->Height();
    EXPECT_GE(oneLine, 16);
    EXPECT_GT(label->Width(), 60);
    const int wide = label->Width();

    // Right-justified labels keep their right edge while they size themselves.
    label->SetAlignment(taRightJustify);
    label->SetBounds(100, 0, wide, oneLine);
    const int right = label->Left() + label->Width();
    label->SetCaption("Тема"_cp);
    EXPECT_EQ(label->Left() + label->Width(), right);
    EXPECT_LT(label->Width(), wide);

    // Word wrap within a fixed width makes it taller.
    label->SetAlignment(taLeftJustify);
    label->SetAutoSize(false);
    label->SetBounds(10, 40, 80, 20);
    label->SetWordWrap(true);
    label->SetAutoSize(true);
    label->SetCaption("одно два три четыре пять шесть"_cp);
    EXPECT_LE(label->Width(), 80);  // the widest line's width
    EXPECT_GE(label->Height(), 3 * oneLine);

    // Opaque labels fill their bounds with their colour, transparent ones show the parent.
    label->SetAutoSize(false);
    label->SetBounds(10, 120, 100, 30);
    label->SetCaption("");
    label->SetColor(clYellow);
    show(f.get());
    EXPECT_EQ(screen->screenPixel({50, 135}), clYellow);
    label->SetTransparent(true);
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({50, 135}), clWhite);

    // Layout: the text sits at the bottom of a tall label.
    label->SetCaption("ШШШ"_cp);
    label->SetLayout(tlBottom);
    ui::runUntilIdle();
    EXPECT_EQ(count(screen, Rect(10, 120, 110, 130), clBlack), 0);
    EXPECT_GT(count(screen, Rect(10, 135, 110, 150), clBlack), 10);
}

TEST_F(ControlTest, ImagePlacesItsPicture) {
    auto f = form(0, 0, 300, 200);
    auto* image = new TImage(f.get());
    image->SetBounds(0, 0, 200, 100);
    image->SetParent(f.get());
    TBitmap* bmp = image->Picture()->Bitmap();
    bmp->SetPixelFormat(pf24bit);
    bmp->SetSize(50, 20);
    struct Case {
        bool stretch, center, proportional;
        TRect expected;
    };
    const Case cases[] = {
        {false, false, false, Rect(0, 0, 50, 20)},  {false, true, false, Rect(75, 40, 125, 60)},
        {true, false, false, Rect(0, 0, 200, 100)}, {true, false, true, Rect(0, 0, 200, 80)},
        {true, true, true, Rect(0, 10, 200, 90)},
    };
    for (const Case& c : cases) {
        image->SetStretch(c.stretch);
        image->SetCenter(c.center);
        image->SetProportional(c.proportional);
        EXPECT_EQ(image->DestRect(), c.expected) << c.stretch << c.center << c.proportional;
    }

    // Drawing on the image's canvas draws on its bitmap, and the screen follows.
    image->SetStretch(false);
    image->SetCenter(false);
    image->Canvas()->Brush()->SetColor(clRed);
    image->Canvas()->FillRect(Rect(0, 0, 50, 20));
    show(f.get());
    EXPECT_EQ(screen->screenPixel({25, 10}), clRed);
    image->Canvas()->Brush()->SetColor(clBlue);
    image->Canvas()->FillRect(Rect(0, 0, 10, 10));
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({5, 5}), clBlue);

    // A transparent picture lets the parent show through its transparent colour.
    f->SetColor(clLime);
    image->Canvas()->Brush()->SetColor(clFuchsia);
    image->Canvas()->FillRect(Rect(0, 10, 50, 20));  // the bottom-left pixel decides
    image->SetTransparent(true);
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({25, 15}), clLime);
    EXPECT_EQ(screen->screenPixel({5, 5}), clBlue);

    // AutoSize takes the picture's size.
    image->SetAutoSize(true);
    EXPECT_EQ(image->BoundsRect(), Rect(0, 0, 50, 20));
}

TEST_F(ControlTest, ShapeDrawsWithItsPenAndBrush) {
    auto f = form(0, 0, 300, 200);
    f->SetColor(clWhite);
    auto* rect = new TShape(f.get());
    rect->SetBounds(10, 10, 50, 40);
    rect->Brush()->SetColor(TColor(0xFFF4F1));
    rect->Pen()->SetStyle(psClear);  // no outline
    rect->SetParent(f.get());
    auto* circle = new TShape(f.get());
    circle->SetShape(stCircle);
    circle->SetBounds(100, 10, 60, 40);
    circle->Brush()->SetColor(clRed);
    circle->Pen()->SetColor(clBlack);
    circle->SetParent(f.get());
    show(f.get());
    EXPECT_EQ(screen->screenPixel({11, 11}), TColor(0xFFF4F1));
    EXPECT_EQ(screen->screenPixel({130, 30}), clRed);    // centre of the circle
    EXPECT_EQ(screen->screenPixel({101, 11}), clWhite);  // corner outside it
    EXPECT_EQ(screen->screenPixel({105, 30}), clWhite);  // a circle, not an ellipse: 40 wide in a 60 box

    // A clear brush shows the parent through the shape (the status highlight going off).
    rect->Brush()->SetStyle(bsClear);
    ui::runUntilIdle();
    EXPECT_EQ(screen->screenPixel({30, 30}), clWhite);
}

TEST_F(ControlTest, TimerFiresEveryIntervalWhileEnabled) {
    TOwned<TTimer> timer(new TTimer(nullptr));
    timer->SetInterval(5000);
    std::vector<uint64_t> fired;
    const uint64_t start = sys::Clock::instance().nowMs();
    timer->SetOnTimer([&](TObject*) { fired.push_back(sys::Clock::instance().nowMs() - start); });
    ui::runFor(12000);
    ASSERT_EQ(fired.size(), 2u);
    EXPECT_EQ(fired[0], 5000u);
    EXPECT_EQ(fired[1], 10000u);

    // Switching it off and on starts a full interval again.
    fired.clear();
    timer->SetInterval(3000);
    ui::runFor(2000);
    timer->SetEnabled(false);
    timer->SetEnabled(true);
    const uint64_t restarted = sys::Clock::instance().nowMs() - start;
    ui::runFor(2500);
    EXPECT_TRUE(fired.empty());
    ui::runFor(1000);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0], restarted + 3000);

    // A disabled timer stays silent; an error in the handler is reported and the timer goes on.
    timer->SetEnabled(false);
    ui::runFor(10000);
    EXPECT_EQ(fired.size(), 1u);
    int calls = 0;
    timer->SetOnTimer([&](TObject*) {
        ++calls;
        throw EConvertError("bad");
    });
    timer->SetEnabled(true);
    ui::runFor(6500);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(screen->takeMessageBoxes().size(), 2u);
}

TEST_F(ControlTest, SpeedButtonClicksOnReleaseOverItAndLightsUpWhenFlat) {
    auto f = form(0, 0, 300, 200);
    auto* button = new TSpeedButton(f.get());
    button->SetBounds(160, 15, 70, 18);
    button->SetCaption("Обнулить"_cp);
    button->SetFlat(true);
    button->SetParent(f.get());
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    show(f.get());
    EXPECT_FALSE(button->MouseInControl());
    moveTo({190, 20});
    EXPECT_TRUE(button->MouseInControl());
    click({190, 20});
    EXPECT_EQ(clicks, 1);
    // Pressed, dragged away and released outside: no click, and the button is up again.
    screen->pressButton();
    ui::runUntilIdle();
    EXPECT_EQ(button->State(), bsDown);
    screen->moveMouse({50, 100});
    ui::runUntilIdle();
    EXPECT_EQ(button->State(), bsUp);
    screen->releaseButton();
    ui::runUntilIdle();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->MouseInControl());

    // Buttons of one group stay down one at a time.
    auto* a = new TSpeedButton(f.get());
    auto* b = new TSpeedButton(f.get());
    for (TSpeedButton* s : {a, b}) {
        s->SetGroupIndex(1);
        s->SetParent(f.get());
    }
    b->SetLeft(40);
    a->SetDown(true);
    EXPECT_TRUE(a->Down());
    sys::Clock::instance().advanceMs(1000);
    click({45, 5});
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
}

TEST_F(ControlTest, ListBoxSelectsScrollsAndLetsItsOwnerDraw) {
    auto f = form(0, 0, 300, 200);
    auto* list = new TListBox(f.get());
    list->SetBounds(10, 10, 150, 100);
    list->SetBorderStyle(bsNone);
    list->SetParent(f.get());
    EXPECT_EQ(list->ItemIndex(), -1);
    for (int i = 0; i < 12; ++i) list->Items()->Add("item " + std::to_string(i));
    list->SetItemHeight(20);
    int clicks = 0;
    list->OnClick = [&](TObject*) { ++clicks; };
    show(f.get());

    // Twelve items of 20 pixels do not fit in 100: a scroll bar, and five items on a page.
    EXPECT_TRUE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VSCROLL);
    click({30, 55});  // the third item
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(list->Focused());
    for (int i = 0; i < 4; ++i) screen->pressKey(VK_DOWN);
    ui::runUntilIdle();
    EXPECT_EQ(list->ItemIndex(), 6);
    EXPECT_EQ(list->TopIndex(), 2);  // scrolled so the item shows whole
    EXPECT_EQ(clicks, 5);
    screen->pressKey(VK_END);
    ui::runUntilIdle();
    EXPECT_EQ(list->ItemIndex(), 11);
    EXPECT_EQ(list->TopIndex(), 7);
    screen->pressKey(VK_DOWN);  // already at the end: nothing, no click
    ui::runUntilIdle();
    EXPECT_EQ(clicks, 6);
    list->SetItemIndex(40);
    EXPECT_EQ(list->ItemIndex(), -1);
    SendMessageA(list->Handle(), WM_VSCROLL, SB_TOP, 0);
    EXPECT_EQ(list->TopIndex(), 0);
    screen->moveMouse({30, 30});
    screen->wheel(-WHEEL_DELTA);
    ui::runUntilIdle();
    EXPECT_EQ(list->TopIndex(), 3);

    // Owner drawing with heights of its own.
    list->Items()->Clear();
    EXPECT_EQ(list->ItemIndex(), -1);
    std::vector<std::string> drawn;
    list->SetStyle(lbOwnerDrawVariable);
    list->OnMeasureItem = [](TWinControl*, int index, int& height) { height = 10 + 10 * index; };
    list->OnDrawItem = [&](TWinControl* control, int index, TRect r, TOwnerDrawState state) {
        auto* lb = static_cast<TListBox*>(control);
        lb->Canvas()->Brush()->SetColor(state.Contains(odSelected) ? clRed : clGreen);
        lb->Canvas()->FillRect(r);
        drawn.push_back(std::to_string(index) + (state.Contains(odSelected) ? "s" : "") +
                        (state.Contains(odFocused) ? "f" : "") + ":" + std::to_string(r.top) + "-" +
                        std::to_string(r.bottom));
    };
    for (const char* s : {"a", "b", "c"}) list->Items()->Add(s);
    list->SetItemIndex(1);
    drawn.clear();
    ui::runUntilIdle();
    EXPECT_EQ(drawn, (std::vector<std::string>{"0:0-10", "1sf:10-30", "2:30-60"}));
    EXPECT_EQ(screen->screenPixel({20, 15}), clGreen);
    EXPECT_EQ(screen->screenPixel({20, 25}), clRed);
    EXPECT_EQ(list->ItemAtPos({5, 45}, true), 2);
    EXPECT_EQ(list->ItemAtPos({5, 95}, true), -1);
    EXPECT_EQ(list->ItemAtPos({5, 95}, false), 3);
    EXPECT_FALSE(GetWindowLongA(list->Handle(), GWL_STYLE) & WS_VSCROLL);  // everything fits
}

TEST(StringListTest, KeepsOrderDuplicatesAndTheirObjects) {
    TStringList list;
    int changes = 0;
    list.OnChange = [&](TObject*) { ++changes; };
    TObject marker;
    list.AddObject("Живопись"_cp, &marker);
    list.Add("Мода"_cp);
    list.Add("архитектура"_cp);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(list.Objects(0), &marker);
    EXPECT_EQ(list.IndexOf("МОДА"_cp), 1);  // ignoring case, Cyrillic too
    list.BeginUpdate();
    list.Exchange(0, 2);
    list.Delete(1);
    list.EndUpdate();
    EXPECT_EQ(changes, 4);  // one notice for the batch
    EXPECT_EQ(list.Text(), "архитектура\r\nЖивопись\r\n"_cp);
    EXPECT_EQ(list.IndexOfObject(&marker), 1);

    list.SetSorted(true);
    list.Add("Кино, Театр"_cp);
    EXPECT_EQ(list.Strings(1), "Живопись"_cp);
    EXPECT_EQ(list.Strings(2), "Кино, Театр"_cp);
    EXPECT_EQ(list.Add("живопись"_cp), 1);  // duplicates ignored by default
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add("Кино, Театр"_cp), EStringListError);
    EXPECT_THROW(list.Insert(0, "x"), EStringListError);
    EXPECT_THROW(list.Get(3), EStringListError);
    EXPECT_EQ(list.CommaText(), "архитектура,Живопись,\"Кино, Театр\""_cp);

    TStringList copy;
    copy.SetCommaText(list.CommaText());
    EXPECT_TRUE(copy.Equals(&list));
    copy.SetText("one\r\ntwo\nthree\rfour");
    EXPECT_EQ(copy.Count(), 4);
}
