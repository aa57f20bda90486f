// The game screen's two list panels and its list drawing: the panels take turns whichever is rolled,
// the mode and the status follow, and the items show their state in marks, fills and frames. The
// screen in the stored skin is saved as a PNG for a look.
#include "framework/Jpeg.h"
#include "framework/MemoryStream.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/codecs/Png.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinSource.h"
#include "tools/mkskin/SteelSkin.h"
#include "transitions/teForm.h"
#include "unit/quiz/GameFixture.h"

namespace gametest {
namespace {

class GamePanels : public GameTest {
protected:
    void rollButton(TSeSkinPanel* p) {
        const TRect b = p->ButtonRect();
        clickAt(p, TPoint((b.left + b.right) / 2, (b.top + b.bottom) / 2));
    }
    COLORREF at(TControl* c, TPoint p) { return screen->screenPixel(c->ClientToScreen(p)); }
};

TEST_F(GamePanels, RollingEitherPanelOpensTheOther) {
    start(1);
    rollButton(game->QuestionsPanel);
    EXPECT_TRUE(game->QuestionsPanel->Rolled());
    EXPECT_FALSE(game->AnswersPanel->Rolled());
    EXPECT_EQ(game->AnswersPanel->BoundsRect(), TRect(7, 88, 7 + 532, 88 + 446));
    EXPECT_EQ(game->QuestionsPanel->Height(),
              game->QuestionsPanel->CaptionHeight() + 2 * game->QuestionsPanel->BevelWidth());
    EXPECT_FALSE(game->QuestMode());
    EXPECT_TRUE(game->SelectButton->Caption() == u"ответить");
    EXPECT_EQ(u8(game->StatusText()), "Выберите ответ");
    EXPECT_EQ(game->Transition1->Direction(), tedUp);
    EXPECT_FALSE(game->Transition1->Prepared());
    EXPECT_FALSE(game->Transition2->RenderWindowPlaced());

    rollButton(game->AnswersPanel);
    EXPECT_FALSE(game->QuestionsPanel->Rolled());
    EXPECT_EQ(game->QuestionsPanel->BoundsRect(), TRect(7, 64, 7 + 532, 64 + 445));
    EXPECT_TRUE(game->AnswersPanel->Rolled());
    EXPECT_EQ(game->AnswersPanel->Top(), 512);
    EXPECT_TRUE(game->QuestMode());
    EXPECT_EQ(u8(game->StatusText()), "Выберите вопрос");
    EXPECT_EQ(game->Transition1->Direction(), tedDown);

    // Unrolling the open panel does nothing at all.
    sounds();
    int rolls = 0;
    game->QuestionsPanel->OnRollup = [&](TObject*) { ++rolls; };
    game->QuestionsPanel->SetRolled(false);
    EXPECT_EQ(rolls, 0);
    EXPECT_TRUE(sounds().empty());
}

TEST_F(GamePanels, PanelsAndFormTransitionsAsDesigned) {
    start(1);
    struct Row {
        TSeSkinPanel* panel;
        const char16_t* caption;
        TRect bounds;
        bool rolled;
    };
    const Row rows[] = {
        {game->QuestionsPanel, u"Список вопросов", TRect(7, 64, 7 + 532, 64 + 445), false},
        {game->AnswersPanel, u"Список ответов", TRect(7, 512, 7 + 532, 512 + 20 + 2), true},
        {game->InformPanel, u"Информация", TRect(549, 64, 549 + 241, 64 + 471), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(gfx::utf16ToUtf8(r.caption));
        EXPECT_TRUE(r.panel->Caption() == r.caption);
        EXPECT_EQ(r.panel->BoundsRect(), r.bounds);
        EXPECT_EQ(r.panel->Rolled(), r.rolled);
        EXPECT_TRUE(r.panel->ShowButton());
        EXPECT_FALSE(r.panel->AnimateRoll());
        EXPECT_EQ(r.panel->CaptionCursor(), crArrowCur);
        EXPECT_EQ(r.panel->ButtonCursor(), crHandCur);
        EXPECT_EQ(r.panel->Color(), TColor(0xFFF4F1));
        EXPECT_TRUE(r.panel->Transparent());
        // Without a skin engine the panel draws plainly.
        EXPECT_EQ(r.panel->SkinCopy(), nullptr);
    }
    EXPECT_EQ(game->QuestListBox->Parent(), game->QuestionsPanel);
    EXPECT_EQ(game->AnswListBox->Parent(), game->AnswersPanel);
    // The form transitions answer the container's question for the background and free nothing.
    ASSERT_TRUE(game->FormTransitions1);
    EXPECT_EQ(TFCBackgroundOptions::OptionsOf(game), game->FormTransitions1->BackgroundOptions());
    EXPECT_FALSE(game->FormTransitions1->DestroyTransitions());
    EXPECT_EQ(game->FormTransitions1->ShowTransition(), nullptr);
}

TEST_F(GamePanels, ItemsAreAsHighAsTheirWrappedText) {
    start(2);
    TSeSkinListBox* list = game->QuestListBox;
    for (int i = 0; i < 20; ++i) {
        TRect r = list->ClientRect();
        r.right = r.left + list->ItemWidth(true) - 22;
        AnsiString t = list->Items()->Get(i);
        TOwned<TBitmap> b(new TBitmap);
        b->Canvas()->SetFont(list->Font());
        const int h = WrapText(b->Canvas(), TRect(0, 0, r.right, 0), t);
        EXPECT_EQ(list->MeasureItem(i, 0), h) << i;
    }
    // The item is as wide as it was measured for (the draw event gets it less an inset of 2).
    const auto items = list->VisibleItems();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0].item.width(), list->ItemWidth(true));
}

TEST_F(GamePanels, ItemsShowTheirState) {
    start(3);
    // Answer question 0, then select it again (used and selected) and hover question 2.
    openAnswers(0);
    answerWith(rightAnswerOf(0));
    clickItem(game->QuestListBox, 1);
    TSeSkinListBox* list = game->QuestListBox;
    list->SetTopItem(0);
    ui::runUntilIdle();
    auto place = [&](int i) {
        for (const auto& p : list->VisibleItems())
            if (p.index == i) return p.item;
        ADD_FAILURE() << "item " << i << " not visible";
        return TRect();
    };
    // Selected and available: the light blue fill inside a black frame, the arrow mark left.
    const TRect sel = place(1);
    EXPECT_EQ(at(list, TPoint(sel.left + 2 + 20, sel.top + 1)), RGB(0, 0, 0));
    EXPECT_EQ(at(list, TPoint(sel.right - 3, sel.bottom - 3)), COLORREF(0xF7DFD6));
    // Used: the pale fill inside a black frame.
    const TRect used = place(0);
    EXPECT_EQ(at(list, TPoint(used.left + 2 + 20, used.top + 1)), RGB(0, 0, 0));
    EXPECT_EQ(at(list, TPoint(used.right - 3, used.bottom - 3)), COLORREF(0xFFF4F1));
    // Under the mouse: navy text somewhere in the item.
    const TRect hot = place(2);
    screen->moveMouse(list->ClientToScreen(TPoint(hot.left + 60, (hot.top + hot.bottom) / 2)));
    ui::runUntilIdle();
    const gfx::Surface shot = screen->screenshot();
    const TPoint origin = list->ClientToScreen(TPoint(0, 0));
    auto navyIn = [&](const TRect& item) {
        int navy = 0;
        for (int y = item.top; y < item.bottom; ++y)
            for (int x = item.left + 24; x < item.right; ++x)
                navy += shot.pixel(origin.x + x, origin.y + y) == COLORREF(0x800000);
        return navy;
    };
    EXPECT_GT(navyIn(hot), 0);
    // Only there: an item that is neither hot nor selected is written in the list's own colour.
    EXPECT_EQ(navyIn(place(3)), 0);
    screen->saveScreenshot(dir_.file("states.png"));
}

TEST_F(GamePanels, TheScreenInTheStoredSkin) {
    TSeSkinEngine* engine = new TSeSkinEngine(host);
    TMemoryStream m;
    const auto data = SteelSkinProperty();
    m.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    m.SetPosition(0);
    ASSERT_TRUE(LoadSkinProperty(m, *engine->SkinSource()));
    GameLinks.SkinEngine = engine;
    TJPEGImage background;
    if (MediaModule) {
        TResourceStream stream(MediaModule, "BACKGROUND", RT_RCDATA);
        background.LoadFromStream(stream);
        GameLinks.Background = &background;
    }
    start(2);
    EXPECT_TRUE(game->QuestListBox->SkinCopy());
    EXPECT_TRUE(game->BackButton->SkinCopy());
    // The panels draw from the skin's "Panel"; its caption band (23 high) sets the rolled height.
    for (TSeSkinPanel* p : {game->QuestionsPanel, game->AnswersPanel, game->InformPanel}) {
        EXPECT_EQ(p->SkinEngine(), engine);
        EXPECT_TRUE(p->SkinCopy());
        EXPECT_EQ(p->CaptionHeight(), 23);
    }
    EXPECT_EQ(game->AnswersPanel->BoundsRect(), TRect(7, 512, 7 + 532, 512 + 23 + 2));
    EXPECT_EQ(game->AnswersPanel->NormalHeight(), 446);
    clickItem(game->QuestListBox, 1);
    EXPECT_EQ(game->Image->Picture()->Graphic() != nullptr, MediaModule != HMODULE());
    const char* out = std::getenv("QUIZ_GAME_PNG");
    if (out) {
        EXPECT_TRUE(screen->saveScreenshot(out));
    }
    openAnswers(1);
    if (out) {
        EXPECT_TRUE(screen->saveScreenshot(std::string(out) + ".answers.png"));
    }
}

}  // namespace
}  // namespace gametest
