// The framework's demo program.
//   fwdemo                      the demo form in a real window
//   fwdemo --demo-png out.png   the demo form and its question, rendered headless into a PNG
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/FrameworkDemoForm.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/codecs/Png.h"
#include "platform/sys/Clock.h"
#include "platform/sys/ExecutablePath.h"
#include "platform/sys/PeModule.h"

namespace {

int renderPng(const std::string& path, HMODULE media) {
    ui::HeadlessBackend& screen = ui::resetHeadless();
    sys::VirtualClockScope clock;
    screen.setDesktopColor(RGB(90, 90, 96));
    TOwned<TFrameworkDemoForm> form(TCustomForm::Create<TFrameworkDemoForm>(nullptr, media));
    form->Show();
    // A few seconds on the virtual clock, so the timer has moved the bar along.
    ui::runFor(6000);
    // The question, shown beside the form rather than run modally, so both are in the picture.
    TOwned<TDemoDialog> dialog(TCustomForm::Create<TDemoDialog>(form.get()));
    dialog->SetPosition(poDesigned);
    dialog->SetLeft(form->Left() + form->Width() - 200);
    dialog->SetTop(form->Top() + form->Height() - 90);
    dialog->Show();
    ui::runUntilIdle();
    RECT a, b;
    GetWindowRect(form->Handle(), &a);
    GetWindowRect(dialog->Handle(), &b);
    const RECT area = a.unite(b).inflate(12, 12).intersect({0, 0, 1024, 768});
    const gfx::Surface shot = screen.screenshot();
    gfx::Surface picture(area.width(), area.height(), gfx::PixelFormat::Rgb32);
    gfx::convertCopy(shot, area, picture, {0, 0});
    if (!gfx::savePng(picture, path)) {
        std::fprintf(stderr, "fwdemo: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("fwdemo: wrote %s (%d x %d)\n", path.c_str(), picture.width(), picture.height());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string folder = sys::executableFolder();
    const HMODULE media = LoadLibraryA((folder + "Media.dll").c_str());
    int result = 0;
    if (argc >= 3 && std::strcmp(argv[1], "--demo-png") == 0) {
        result = renderPng(argv[2], media);
    } else {
        Application->Initialize();
        Application->SetTitle("Квизарий — каркас"_cp);
        TFrameworkDemoForm* form = nullptr;
        Application->CreateForm(form, media);
        Application->Run();
    }
    if (media) FreeLibrary(media);
    return result;
}
