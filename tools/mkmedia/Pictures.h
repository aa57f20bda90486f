#pragma once
// One painter per picture of the media library. Each returns the picture at its shown size.
#include "tools/mkmedia/Canvas.h"

namespace media {

// 800 x 600: the light, calm backdrop of the topic choice and game screens.
Canvas paintBackground();
// 800 x 600: the title picture shown at start.
Canvas paintIntro();
// 450 x 257: the logo at the top of the yellow About window.
Canvas paintAboutLogo();
// 137 x 161: the picture button of a topic (1..8) in a state (1 normal, 2 under the mouse,
// 3 pressed). Its rounded corners show the screen background at the button's place.
Canvas paintTopicButton(int topic, int state, const Canvas& background);
// Where the topic choice screen puts the picture buttons.
Vec2 topicButtonPlace(int topic);

// 330 x 95: the confirmation dialog's background.
Canvas paintDialogBackground();
// 224 x 75: the verdict pictures over the status box.
Canvas paintVerdict(bool right);
// 16 x 16 list marks: the selected item, the item under the mouse, an answered item.
Canvas paintMarkArrow();
Canvas paintMarkArrowHot();
Canvas paintMarkCheck();

// Glyphs of the frame buttons, with transparency (alpha) to be keyed out by the builder.
Canvas paintFullScreenGlyph(bool toFullScreen, bool hot);
Canvas paintExitGlyph(bool hot);
Canvas paintAboutGlyph();

}  // namespace media
