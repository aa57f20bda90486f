#pragma once
// What every screen shares: the program's folder, the topic names, the media library with its five
// sounds, and the two routines the screens call to play a sound and to switch the display mode for
// full-screen play. The variables are written once during start-up and only read afterwards.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/Types.h"
#include "platform/sys/WinTypes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/UserTypes.h"

// Folder of the running executable, ending with the path delimiter "/", so that file names are
// appended directly (ExePath + "Media.dll"); the question files are in ExePath + "Data/".
extern std::string ExePath;

// The eight topic names, indexed by topic number 1..8 (1251 text).
class TTopicNames {
public:
    static constexpr int Low = 1;
    static constexpr int High = 8;
    // ERangeError outside Low..High.
    const AnsiString& operator[](int Topic) const;
    constexpr int size() const { return High - Low + 1; }
};
extern const TTopicNames TopicNames;

// "Media.dll" from ExePath; null when it is missing or cannot be loaded.
extern HMODULE MediaModule;
// The WAVE resources "CLICK", "OVER", "SIGNAL", "TRUE", "FALSE"; null when missing.
extern HGLOBAL SoundClick, SoundOver, SoundSignal, SoundTrue, SoundFalse;

// The program's cursor ids with the screen object: the arrow over pictures, labels and texts, the
// hand over what can be clicked, and the clock, which is registered but shown nowhere.
inline constexpr int crArrowCur = 20;
inline constexpr int crHandCur = 21;
inline constexpr int crClockCur = 22;

// Screens never switch themselves: they post WM_SWITCHSCREEN to the main window, with the command
// in wParam and its argument (the topic number for scGame, else 0) in lParam.
inline constexpr UINT WM_SWITCHSCREEN = WM_USER + 1;
enum TSwitchCommand : WPARAM { scQuit = 0, scChoice = 1, scGame = 2 };

// Start-up steps 2 to 4, for the program's entry point: ExePath from the executable's file name,
// then the media library and its five sounds. Nothing is checked: a missing library or sound
// leaves its handle null and the program goes on silent.
void InitExePath();
void LoadMedia();
// Start-up step 6: "arrow.cur", "hand.cur" and "clock.cur" from ExePath, in this order, handed to
// the screen object as crArrowCur, crHandCur and crClockCur. A missing file leaves its id
// unregistered, so the framework's default cursor shows where that id is used.
void LoadCursors();
// End steps 2 and 3: the five sounds in the order they were loaded, then the library.
void FreeMedia();

// Plays one of the five sounds asynchronously from the library's memory and returns at once; a
// sound still playing is cut off. A null sound plays nothing and only stops what plays.
void PlayResSound(HGLOBAL Sound);

// Switches the display to a mode of Width x Height for full-screen play: the mode the display
// lists of that size with the best refresh rate or depth (see ChooseDisplayMode), asked for at no
// more than 85 Hz, and if the display refuses that, again with the refresh rate left to it. True
// when the display now runs at that size. Never switches to a mode of another size.
bool SetDisplayMode(uint16_t Width, uint16_t Height);

// The mode SetDisplayMode asks for, from the display's modes in the order the display lists them.
// A mode of the size replaces the one chosen so far when its refresh rate is higher than the
// chosen one's, or else when its depth is higher: so a later mode with a lower rate but a higher
// depth wins, and the outcome follows the display's order. The rate is capped at 85. Nothing when
// no mode of that size has a rate or depth above 0.
std::optional<DEVMODEA> ChooseDisplayMode(const std::vector<DEVMODEA>& Modes, uint16_t Width, uint16_t Height);
