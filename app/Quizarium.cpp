// The program's entry point: prepares what every screen shares, runs the main form, and undoes
// it all in a fixed order when the message loop ends.
#include <exception>
#include <string>

#include "app/MainFormUnit.h"
#include "app/globals.h"
#include "framework/FileNames.h"
#include "framework/Icon.h"
#include "framework/Random.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/Text.h"
#include "platform/sys/PeModule.h"
#include "platform/ui/User.h"

namespace {

void broadcastFontChange() {
    SendMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

// The program's icon beside the executable, for every window's caption and the desktop's taskbar.
// Without it (or with a damaged one) the windows show the system's default icon.
void loadProgramIcon() {
    const std::string file = ExePath + "quizarium.ico";
    if (!FileExists(file)) return;
    try {
        Application->Icon()->LoadFromFile(file.c_str());
    } catch (const std::exception&) {  // a damaged file: no icon rather than no program
        Application->Icon()->Assign(nullptr);
    }
}

}  // namespace

int main() {
    // Start-up. No step checks its result: a missing library, sound, font, cursor or icon leaves
    // its handle null and the program goes on (silent, in a substitute face, with default cursors
    // and icon).
    Randomize();
    InitExePath();
    LoadMedia();
    const std::string fontFile = ExePath + "comic.ttf";
    if (AddFontResourceA(fontFile.c_str()) != 0) broadcastFontChange();
    LoadCursors();
    loadProgramIcon();
    Application->Initialize();
    Application->SetTitle("Квизарий"_cp);
    TMainForm* mainForm = nullptr;
    Application->CreateForm(mainForm);
    Application->Run();
    // The windows go with the application: the screen being played saves its topic's totals as it
    // is destroyed.
    if (TCustomForm* main = Application->MainForm()) main->Free();

    // End: the font under the same path, then the sounds and the library.
    if (RemoveFontResourceA(fontFile.c_str())) broadcastFontChange();
    FreeMedia();
    return 0;
}
