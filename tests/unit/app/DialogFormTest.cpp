// The yes/no dialog: its answers for each way of leaving it, its fixed size for both questions,
// its place over the main window, the skinned frame that cannot move it, and its look.
#include <cstdlib>
#include <functional>
#include <string>

#include "platform/gfx/Cp1251.h"
#include "skin/SeSkinObject.h"
#include "unit/app/DialogSkinFixture.h"

namespace {

using DialogForm_ = apptest::DialogSkinTest;

TEST_F(DialogForm_, AnswersOneForYesAndTwoForNoOrCloseAndEscapeIsNoAnswer) {
    struct Case {
        const char* how;
        std::function<void(apptest::DialogSkinTest&, TDialogForm*)> act;
        int answer;
    };
    const Case cases[] = {
        {"да", [](auto& t, TDialogForm* d) { t.screen->click(t.centre(d->OkButton)); }, 1},
        {"нет", [](auto& t, TDialogForm* d) { t.screen->click(t.centre(d->NoButton)); }, 2},
        {"frame close",
         [](auto& t, TDialogForm* d) {
             t.screen->moveMouse(t.closeButton(d));
             t.screen->click(t.closeButton(d));
         },
         2},
        // Escape is no answer (neither button cancels): the Enter after it still means "да".
        {"Escape, then Enter",
         [](auto& t, TDialogForm*) {
             t.screen->pressKey(VK_ESCAPE);
             t.screen->pressKey(VK_RETURN);
         },
         1},
        {"Enter on да", [](auto& t, TDialogForm*) { t.screen->pressKey(VK_RETURN); }, 1},
    };
    for (const Case& c : cases) {
        Application->CreateForm(DialogForm);
        TDialogForm* d = DialogForm;
        later([&, d] { c.act(*this, d); });
        EXPECT_EQ(d->Ask("Вы хотите обнулить статистику?"_cp), c.answer) << c.how;
        ui::runUntilIdle();
        // The dialog freed itself.
        for (int i = 0; i < Screen->CustomFormCount(); ++i) EXPECT_NE(Screen->CustomForms(i), d) << c.how;
        EXPECT_EQ(DialogForm, nullptr) << c.how << ": the global does not outlive the dialog";
    }
}

TEST_F(DialogForm_, SameWindowForBothQuestionsCentredOnTheMainWindow) {
    RECT sizes[2];
    const char* texts[] = {"Вы хотите выйти в Windows?", "Вы хотите обнулить статистику?"};
    for (int i = 0; i < 2; ++i) {
        Application->CreateForm(DialogForm);
        TDialogForm* d = DialogForm;
        d->MainLabel->SetCaption(gfx::utf8ToAnsi(texts[i]));
        d->Show();
        ui::runUntilIdle();
        EXPECT_EQ(d->ClientWidth(), 330);
        EXPECT_EQ(d->ClientHeight(), 95);
        EXPECT_EQ(d->MainLabel->Caption(), gfx::utf8ToAnsi(texts[i]));
        GetWindowRect(d->Handle(), &sizes[i]);
        const TRect r = sizes[i];
        // Centred on the main window (800 x 600 at (100, 50)).
        EXPECT_NEAR((r.left + r.right) / 2, 500, 1);
        EXPECT_NEAR((r.top + r.bottom) / 2, 350, 1);
        // The frame neither moves nor sizes it; its close button is the only frame button.
        EXPECT_EQ(hit(d, r.width() / 2, 15), HTCLIENT);
        EXPECT_EQ(hit(d, 2, r.height() / 2), HTCLIENT);
        EXPECT_EQ(hit(d, r.width() - 15, 15), HTBORDER);
        TSeSkinObject* copy = d->SeSkinForm->SkinCopy();
        ASSERT_NE(copy, nullptr);
        EXPECT_FALSE(copy->FindObjectByName("MinButton")->Visible());
        EXPECT_FALSE(copy->FindObjectByName("MaxButton")->Visible());
        // The title shows the dialog's caption, the frame keeps its own.
        EXPECT_EQ(d->SeSkinForm->TitleObject()->Text(), gfx::utf8ToUtf16("Квизарий"));
        EXPECT_EQ(d->SeSkinForm->Caption(), gfx::utf8ToUtf16("Квизарий [1.0]"));
        if (i == 1)
            if (const char* dir = std::getenv("QUIZ_PNG_DIR")) screen->saveScreenshot(std::string(dir) + "/dialog.png");
        d->Close();
        ui::runUntilIdle();
    }
    EXPECT_EQ(TRect(sizes[0]).width(), TRect(sizes[1]).width());
    EXPECT_EQ(TRect(sizes[0]).height(), TRect(sizes[1]).height());
}

TEST_F(DialogForm_, WithoutAnEngineTheDialogStillAnswers) {
    DialogsSkinEngine = nullptr;
    Application->CreateForm(DialogForm);
    TDialogForm* d = DialogForm;
    EXPECT_EQ(d->SeSkinForm->SkinCopy(), nullptr);
    later([&, d] { screen->click(centre(d->OkButton)); });
    EXPECT_EQ(d->Ask("Вы хотите выйти в Windows?"_cp), 1);
    ui::runUntilIdle();
}

}  // namespace
