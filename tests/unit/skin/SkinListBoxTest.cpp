// The skinned list box: the current item, per-item flags and how they move with their items,
// variable heights and the scroll range, check boxes by mouse and key, owner drawing, and the
// stored skin's look.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/MemoryStream.h"
#include "platform/gfx/Cp1251.h"
#include "platform/ui/User.h"
#include "skin/SeSkinListBox.h"
#include "skin/SeSkinObject.h"
#include "tools/mkskin/StoredSkin.h"
#include "unit/framework/ControlFixture.h"

namespace {

class ListBox : public fwtest::ControlTest {
protected:
    TSeSkinListBox* list(TForm* f, int left, int top, int w, int h) {
        auto* l = new TSeSkinListBox(f);
        l->SetParent(f);
        l->SetBounds(left, top, w, h);
        return l;
    }
    std::unique_ptr<TSeSkinEngine> steel() {
        auto e = std::make_unique<TSeSkinEngine>();
        LoadStoredSkin(*e);
        return e;
    }
    void key(int vk) {
        screen->pressKey(vk);
        ui::runUntilIdle();
    }
};

}  // namespace

TEST_F(ListBox, CurrentItemFollowsTheItems) {
    auto f = form();
    TSeSkinListBox* l = list(f.get(), 10, 10, 150, 120);
    EXPECT_EQ(l->ItemIndex(), -1);
    l->Items()->Add("one");
    EXPECT_EQ(l->ItemIndex(), 0);
    for (const char* s : {"two", "three", "four"}) l->Items()->Add(s);
    l->SetItemIndex(99);
    EXPECT_EQ(l->ItemIndex(), 3);
    EXPECT_TRUE(l->Selected(3));
    EXPECT_FALSE(l->Selected(0));
    l->SetItemIndex(-1);
    EXPECT_EQ(l->ItemIndex(), -1);
    l->SetItemIndex(-7);
    EXPECT_EQ(l->ItemIndex(), 0);
    l->Clear();
    EXPECT_EQ(l->ItemIndex(), -1);
}

TEST_F(ListBox, CheckStatesMoveWithTheirItemsAvailabilityStaysInPlace) {
    auto f = form();
    TSeSkinListBox* l = list(f.get(), 10, 10, 150, 120);
    for (const char* s : {"a", "b", "c"}) l->Items()->Add(s);
    l->SetCheckState(0, 1);
    l->SetCheckState(2, 2);
    l->SetItemAvailable(1, false);
    l->Items()->Insert(0, "new");
    EXPECT_EQ(l->CheckState(0), 0);
    EXPECT_EQ(l->CheckState(1), 1);
    EXPECT_EQ(l->CheckState(3), 2);
    EXPECT_FALSE(l->ItemAvailable(1));  // the position keeps its flag
    EXPECT_TRUE(l->ItemAvailable(3));
    l->Items()->Exchange(1, 3);
    EXPECT_EQ(l->CheckState(1), 2);
    EXPECT_EQ(l->CheckState(3), 1);
    l->Items()->Delete(1);
    EXPECT_EQ(l->CheckState(1), 0);
    EXPECT_EQ(l->CheckState(2), 1);
    EXPECT_EQ(l->Count(), 3);
    l->SetCheckState(0, 3);  // not a state
    EXPECT_EQ(l->CheckState(0), 0);
}

TEST_F(ListBox, VariableHeightsEndTheLastPageAtTheLastItem) {
    auto f = form(0, 0, 400, 400);
    TSeSkinListBox* l = list(f.get(), 10, 10, 200, 152);
    l->SetListStyle(se::lbOwnerDrawVariable);
    l->OnMeasureItem = [](TObject*, TCanvas* c, int& h, int i) {
        EXPECT_NE(c, nullptr);
        h = 20 + (i % 3) * 10;
    };
    for (int i = 0; i < 3; ++i) l->Items()->Add("fits");
    EXPECT_FALSE(l->ScrollBar()->Visible());  // 20 + 30 + 40 fit into 150

    for (int i = 0; i < 9; ++i) l->Items()->Add("more");
    ASSERT_TRUE(l->ScrollBar()->Visible());
    const int max = l->ScrollBar()->Max();
    const TRect content = l->ContentRect();
    l->SetTopItem(max);
    const auto places = l->VisibleItems();
    ASSERT_FALSE(places.empty());
    EXPECT_EQ(places.back().index, l->Count() - 1);
    EXPECT_LE(places.back().item.bottom, content.bottom);
    int sum = 0;
    for (int i = max - 1; i < l->Count(); ++i) sum += 20 + (i % 3) * 10;
    EXPECT_GT(sum, content.height());  // one more item would not fit
    // The bar sits at the content's right edge, as high as the content.
    EXPECT_EQ(l->ScrollBar()->Left() + l->ScrollBar()->Width(), content.right);
    EXPECT_EQ(l->ScrollBar()->Height(), content.height());

    // Moving the current item down scrolls it into view.
    l->SetTopItem(0);
    l->SetItemIndex(l->Count() - 1);
    EXPECT_EQ(l->TopItem(), max);
}

TEST_F(ListBox, FixedHeightsPageAndTheWheel) {
    auto f = form(0, 0, 400, 300);
    TSeSkinListBox* l = list(f.get(), 10, 10, 200, 150);
    l->SetItemHeight(23);
    for (int i = 0; i < 20; ++i) l->Items()->Add("item");
    const int page = l->ContentRect().height() / 23;
    EXPECT_EQ(l->ScrollBar()->PageSize(), page);
    EXPECT_EQ(l->ScrollBar()->Max(), 19);
    ASSERT_TRUE(l->ScrollBar()->Visible());
    show(f.get());
    UINT lines = 0;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    moveTo(l->ClientToScreen({50, 50}));
    screen->wheel(-120);
    ui::runUntilIdle();
    EXPECT_EQ(l->TopItem(), std::min<int>(lines == 0 ? 1 : lines, 19 - page + 1));
    for (int i = 0; i < 10; ++i) screen->wheel(-120);
    ui::runUntilIdle();
    EXPECT_EQ(l->TopItem(), 19 - page + 1);  // never past the last page
    screen->wheel(120 * 20);
    ui::runUntilIdle();
    EXPECT_EQ(l->TopItem(), 0);

    // Page Down moves by a page less one item.
    l->SetFocus();
    l->SetItemIndex(0);
    key(VK_NEXT);
    EXPECT_EQ(l->ItemIndex(), page - 1);
}

TEST_F(ListBox, CheckBoxesByMouseAndKeysOnlyWhenAvailable) {
    auto f = form(0, 0, 400, 300);
    TSeSkinListBox* l = list(f.get(), 10, 10, 200, 150);
    l->SetShowCheckBoxes(true);
    l->SetItemHeight(23);
    for (const char* s : {"a", "b", "c"}) l->Items()->Add(s);
    l->SetItemAvailable(1, false);
    int clicks = 0;
    l->OnClick = [&](TObject*) { ++clicks; };
    show(f.get());
    const auto places = l->VisibleItems();
    const auto at = [&](const TRect& r) { return l->ClientToScreen({r.left + r.width() / 2, r.top + r.height() / 2}); };

    click(at(places[1].check));
    EXPECT_EQ(l->ItemIndex(), 1);  // current all the same
    EXPECT_EQ(l->CheckState(1), 0);
    key(VK_SPACE);
    key(VK_RETURN);
    EXPECT_EQ(l->CheckState(1), 0);

    click(at(places[0].check));
    EXPECT_EQ(l->CheckState(0), 1);
    click(at(places[0].check));
    EXPECT_EQ(l->CheckState(0), 0);  // no mixed state without AllowGrayed
    l->SetAllowGrayed(true);
    for (int expected : {1, 2, 0}) {
        key(VK_SPACE);
        EXPECT_EQ(l->CheckState(0), expected);
    }
    click(at(places[0].item));
    EXPECT_EQ(l->CheckState(0), 0);  // the item itself does not check

    clicks = 0;
    key(VK_DOWN);
    EXPECT_EQ(l->ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
    key(VK_END);
    key(VK_DOWN);  // already on the last
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_EQ(clicks, 2);
    key(VK_HOME);
    EXPECT_EQ(l->ItemIndex(), 0);

    // Without a current item any key leaves the first one current, and that is a change.
    l->SetItemIndex(-1);
    clicks = 0;
    key(VK_SPACE);
    EXPECT_EQ(l->ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(l->CheckState(0), 0);  // the key found no current item to check
}

TEST_F(ListBox, OwnerDrawingGetsTheStateBitsAndTheInsetRectangle) {
    auto engine = steel();
    auto f = form(0, 0, 400, 300);
    TSeSkinListBox* l = list(f.get(), 10, 10, 200, 150);
    l->SetSkinEngine(engine.get());
    l->SetListStyle(se::lbOwnerDrawFixed);
    l->SetItemHeight(23);
    for (const char* s : {"a", "b", "c"}) l->Items()->Add(s);
    std::map<int, std::pair<unsigned, TRect>> drawn;
    l->OnDrawItem = [&](TObject*, TCanvas* c, unsigned state, TRect r, int i) {
        EXPECT_NE(c->Handle(), HDC());
        drawn[i] = {state, r};
    };
    show(f.get());
    l->SetItemIndex(1);
    l->SetFocus();
    const auto places = l->VisibleItems();
    screen->moveMouse(l->ClientToScreen({places[2].item.left + 5, places[2].item.top + 5}));
    ui::runUntilIdle();
    drawn.clear();
    l->Repaint();
    ui::runUntilIdle();
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[0].first, 0u);
    EXPECT_EQ(drawn[1].first, se::kItemSelected | se::kItemFocused);
    EXPECT_EQ(drawn[2].first, se::kItemHot);
    EXPECT_EQ(drawn[0].second.left, places[0].item.left + 2);
    EXPECT_EQ(drawn[0].second.right, places[0].item.right);
}

TEST_F(ListBox, StoredSkinLook) {
    auto engine = steel();
    auto f = form(0, 0, 520, 240);
    f->SetColor(clWhite);
    TSeSkinListBox* l = list(f.get(), 10, 10, 240, 200);
    l->SetSkinEngine(engine.get());
    ASSERT_NE(l->SkinCopy(), nullptr);
    EXPECT_NE(l->ContentRect(), l->ClientRect());  // inside the frame's margins
    EXPECT_EQ(l->ScrollBar()->SkinEngine(), engine.get());
    l->Font()->SetName("Comic Sans MS");
    l->Font()->SetHeight(-15);
    l->SetShowCheckBoxes(true);
    l->SetAllowGrayed(true);
    l->SetWordWrap(true);
    const char* texts[] = {"Кто написал «Войну и мир»?",
                           "Какой город называют Северной Пальмирой?",
                           "-",
                           "Кто автор картины «Утро в сосновом лесу»?",
                           "Что такое барокко?",
                           "Какой архитектор построил Исаакиевский собор?",
                           "Что означает чёрная кошка?"};
    for (const char* t : texts) l->Items()->Add(AnsiString(gfx::utf16ToAnsi(gfx::utf8ToUtf16(t))));
    l->SetCheckState(0, 1);
    l->SetCheckState(1, 2);
    TSeSkinListBox* plain = list(f.get(), 270, 10, 240, 200);
    for (const char* t : texts) plain->Items()->Add(AnsiString(gfx::utf16ToAnsi(gfx::utf8ToUtf16(t))));
    plain->SetShowCheckBoxes(true);
    plain->SetWordWrap(true);
    show(f.get());
    l->SetItemIndex(1);
    l->SetFocus();
    EXPECT_TRUE(l->ScrollBar()->Visible());
    EXPECT_EQ(l->ScrollBar()->Width(), 17);
    ui::runUntilIdle();
    if (const char* dir = std::getenv("QUIZ_PNG_DIR")) screen->saveScreenshot(std::string(dir) + "/listbox.png");
}
