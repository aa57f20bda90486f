// The program's entry point: prepares what every screen shares, runs the main form, and undoes
// it all in a fixed order when the message loop ends.
#include <string>

#include "app/MainFormUnit.h"
#include "app/globals.h"
#include "framework/Random.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/Text.h"
#include "platform/sys/PeModule.h"
#include "platform/ui/User.h"

namespace {

void broadcastFontChange() {
    SendMessageA(HWND_BROADCAST, WM_FONTCHANGE, 0, 0);
}

}  // namespace

int main() {
    // Start-up. No step checks its result: a missing library, sound, font or cursor leaves its
    // handle null and the program goes on (silent, in a substitute face, with default cursors).
    Randomize();
    InitExePath();
    LoadMedia();
    const std::string fontFile = ExePath + "comic.ttf";
    if (AddFontResourceA(fontFile.c_str()) != 0) broadcastFontChange();
    LoadCursors();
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
