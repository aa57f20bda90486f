// The About window: its two addresses open through the shell and close it whatever the shell
// answers; its size, frame and look.
#include <cstdlib>
#include <string>

#include "app/AboutFormUnit.h"
#include "framework/Bitmap.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/Shell.h"
#include "unit/app/DialogSkinFixture.h"

namespace {

using AboutForm_ = apptest::DialogSkinTest;

TEST_F(AboutForm_, AddressesOpenThroughTheShellAndCloseTheWindow) {
    struct Case {
        bool email;
        bool shellWorks;
        std::string target;
    };
    const Case cases[] = {
        {true, true, std::string("mailto:") + TAboutForm::EMail},
        {false, true, TAboutForm::WebAddress},
        {true, false, std::string("mailto:") + TAboutForm::EMail},
    };
    for (const Case& c : cases) {
        sys::clearShellRecord();
        sys::setShellRecording(c.shellWorks);
        if (!c.shellWorks) sys::setShellOpenCommand("/nonexistent/opener");
        auto* about = TCustomForm::Create<TAboutForm>(main);
        later([&, about] { screen->click(centre(c.email ? about->emaillabel : about->InternetLabel)); });
        about->ShowModal();
        ui::runUntilIdle();
        for (int i = 0; i < Screen->CustomFormCount(); ++i) EXPECT_NE(Screen->CustomForms(i), about);
        if (c.shellWorks) {
            const auto record = sys::shellRecord();
            ASSERT_EQ(record.size(), 1u);
            EXPECT_EQ(record[0].verb, "open");
            EXPECT_EQ(record[0].target, c.target);
            EXPECT_EQ(record[0].params, "");
            EXPECT_EQ(record[0].folder, "");
            EXPECT_EQ(record[0].show, SW_SHOWNORMAL);
        }
    }
    sys::setShellRecording(std::nullopt);
    sys::setShellOpenCommand("xdg-open");
}

TEST_F(AboutForm_, SizeFrameAndLook) {
    auto* about = TCustomForm::Create<TAboutForm>(main);
    about->Show();
    ui::runUntilIdle();
    EXPECT_EQ(about->ClientWidth(), 454);
    EXPECT_EQ(about->ClientHeight(), 517);
    RECT r;
    GetWindowRect(about->Handle(), &r);
    // Moveable by its caption, not sizeable; the close button is its only frame button.
    EXPECT_EQ(hit(about, 100, 15), HTCAPTION);
    EXPECT_EQ(hit(about, 2, 200), HTCLIENT);
    EXPECT_EQ(hit(about, TRect(r).width() - 15, 15), HTBORDER);
    EXPECT_EQ(about->SeSkinForm1->TitleObject()->Text(), gfx::utf8ToUtf16("О разработчиках"));
    // No one-line text is cut off, whatever face stands in for the designed one; the names of the
    // two addresses still end just before them.
    for (TLabel* l : {about->Label1, about->Label7, about->Label3, about->Label4, about->emaillabel, about->Label5,
                      about->InternetLabel, about->Label2}) {
        TBitmap measure;
        measure.Canvas()->SetFont(l->Font());
        EXPECT_GE(l->Width(), measure.Canvas()->TextWidth(l->Caption())) << l->Caption();
    }
    EXPECT_EQ(about->Label4->Left() + about->Label4->Width(), 270);
    EXPECT_EQ(about->Label5->Left() + about->Label5->Width(), 270);
    // The yellow face shows between the texts.
    const gfx::Surface shot = screen->screenshot();
    const TPoint p = about->ClientToScreen({440, 510});
    EXPECT_EQ(shot.pixel(p.x, p.y), RGB(255, 255, 1));
    if (const char* dir = std::getenv("QUIZ_PNG_DIR")) screen->saveScreenshot(std::string(dir) + "/about.png");
    about->Close();
    ui::runUntilIdle();
}

}  // namespace
