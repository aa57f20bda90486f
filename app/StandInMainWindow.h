#pragma once
// The program's main window until the screens land: a plain 800 x 600 window captioned
// "Квизарий" that shows the background picture and the eight topics. The mouse entering a topic
// plays "OVER", a click plays "CLICK", opens that topic's question book and shows how many
// questions it holds and the topic's totals of all games. It exercises the whole start-up path:
// the media library, the data files and the hive.
#include "platform/ui/UserTypes.h"

// Creates and shows the window; the message loop ends (WM_QUIT) when it is closed.
// Over the topics it shows `hand`, elsewhere `arrow` (the standard ones where these are null).
HWND CreateStandInMainWindow(HCURSOR arrow, HCURSOR hand);
