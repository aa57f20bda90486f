#pragma once
// What the game screen takes from the program around it: the main window's background picture and
// its verdict blend, the confirmation dialog, and the skin engine. The main window fills these in
// before it creates the screen; each has a stand-in when it is left empty, so the screen also runs
// on its own (in tests, or before the main window provides the piece).
#include <functional>

#include "framework/Types.h"

class TGraphic;
class TSeSkinEngine;
class TTransitionEffect;

struct TGameLinks {
    // The main window's Background; the screen shows a copy. None: the screen's own colour.
    TGraphic* Background = nullptr;
    // The main window's Transition3, the blend that shows and hides the verdict picture. None: the
    // screen's own 1000 ms blend.
    TTransitionEffect* VerdictTransition = nullptr;
    // Asks a yes/no question: 1 for yes, 2 for no or a close. None: the platform's message box.
    std::function<int(const AnsiString& Question)> Ask;
    // The engine whose skin draws the buttons and lists. None: they draw plainly.
    TSeSkinEngine* SkinEngine = nullptr;
};

extern TGameLinks GameLinks;

// GameLinks.Ask, or the platform's yes/no message box.
int GameAsk(const AnsiString& Question);
