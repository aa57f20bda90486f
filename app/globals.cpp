#include "app/globals.h"

#include <array>

#include "framework/Exceptions.h"
#include "framework/Forms.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/ExecutablePath.h"
#include "platform/sys/PeModule.h"
#include "platform/sys/Sound.h"
#include "platform/ui/User.h"

std::string ExePath;
const TTopicNames TopicNames;
HMODULE MediaModule;
HGLOBAL SoundClick, SoundOver, SoundSignal, SoundTrue, SoundFalse;

namespace {

constexpr DWORD kMaxRefreshRate = 85;

struct SoundSlot {
    const char* name;
    HGLOBAL* handle;
};
// The load order; the sounds are freed in the same order.
const std::array<SoundSlot, 5> kSounds = {{
    {"CLICK", &SoundClick},
    {"OVER", &SoundOver},
    {"SIGNAL", &SoundSignal},
    {"TRUE", &SoundTrue},
    {"FALSE", &SoundFalse},
}};

}  // namespace

const AnsiString& TTopicNames::operator[](int Topic) const {
    // Built on first use, so other start-up code may read the names in any order.
    static const std::array<AnsiString, High - Low + 1> names = {
        "Литература"_cp, "Живопись"_cp,  "Архитектура"_cp, "Кино, Театр"_cp,
        "Приметы"_cp,    "Мифология"_cp, "Мода"_cp,        "Кулинария"_cp,
    };
    if (Topic < Low || Topic > High) throw ERangeError();
    return names[static_cast<size_t>(Topic - Low)];
}

void InitExePath() {
    ExePath = sys::executableFolder();
}

void LoadMedia() {
    MediaModule = LoadLibraryA((ExePath + "Media.dll").c_str());
    for (const SoundSlot& s : kSounds)
        *s.handle = LoadResource(MediaModule, FindResourceA(MediaModule, s.name, "WAVE"));
}

void LoadCursors() {
    const HCURSOR arrow = LoadCursorFromFileA((ExePath + "arrow.cur").c_str());
    const HCURSOR hand = LoadCursorFromFileA((ExePath + "hand.cur").c_str());
    const HCURSOR clock = LoadCursorFromFileA((ExePath + "clock.cur").c_str());
    Screen->SetCursors(crArrowCur, arrow);
    Screen->SetCursors(crHandCur, hand);
    Screen->SetCursors(crClockCur, clock);
}

void FreeMedia() {
    for (const SoundSlot& s : kSounds) {
        FreeResource(*s.handle);
        *s.handle = HGLOBAL();
    }
    FreeLibrary(MediaModule);
    MediaModule = HMODULE();
}

void PlayResSound(HGLOBAL Sound) {
    PlaySoundA(LockResource(Sound), 0, SND_ASYNC | SND_MEMORY);
}

std::optional<DEVMODEA> ChooseDisplayMode(const std::vector<DEVMODEA>& Modes, uint16_t Width, uint16_t Height) {
    std::optional<DEVMODEA> chosen;
    DWORD rate = 0, depth = 0;
    for (const DEVMODEA& m : Modes) {
        if (m.dmPelsWidth != Width || m.dmPelsHeight != Height) continue;
        // Not a maximum by rate, then depth: either one being higher than what was remembered
        // takes the mode, which is what makes the result depend on the display's order.
        if (m.dmDisplayFrequency > rate || m.dmBitsPerPel > depth) {
            chosen = m;
            rate = m.dmDisplayFrequency;
            depth = m.dmBitsPerPel;
        }
    }
    if (chosen && chosen->dmDisplayFrequency > kMaxRefreshRate) chosen->dmDisplayFrequency = kMaxRefreshRate;
    return chosen;
}

bool SetDisplayMode(uint16_t Width, uint16_t Height) {
    std::vector<DEVMODEA> modes;
    DEVMODEA mode;
    for (DWORD n = 0; EnumDisplaySettingsA(nullptr, n, &mode); ++n) modes.push_back(mode);
    std::optional<DEVMODEA> chosen = ChooseDisplayMode(modes, Width, Height);
    // Without a mode of that size there is nothing to ask for; another size is never an answer.
    if (!chosen) return false;
    if (ChangeDisplaySettingsA(&*chosen, 0) == DISP_CHANGE_SUCCESSFUL) return true;
    chosen->dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    return ChangeDisplaySettingsA(&*chosen, 0) == DISP_CHANGE_SUCCESSFUL;
}
