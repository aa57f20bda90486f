#pragma once
// The value types of skin objects. The stored enumerations keep their names and order, as a skin
// stores them by name ("saTop", "skNone", "tsStretch"). They live in namespace `se` because a few
// of their value names are also the names of the framework's own enumerations (taCenter of a
// label's alignment, the font styles), and both meet in the skinned controls.
#include <cstdint>

#include "framework/EnumInfo.h"
#include "framework/Set.h"

namespace se {

// Placement inside the parent (see TSeSkinObject::AlignChildren).
QUIZ_ENUM(TSeAlign, saNone, saLeft, saMostLeft, saTop, saMostTop, saRight, saMostRight, saBottom, saMostBottom,
          saClient, saTopLeft, saTopRight, saBottomLeft, saBottomRight, saCenter, saText);

// The role of an object: the skinned form finds its caption, borders, buttons and client area by it.
QUIZ_ENUM(TSeKind, skNone, skForm, skCaption, skTitle, skTop, skLeft, skRight, skBottom, skTopLeft, skTopRight,
          skBottomLeft, skBottomRight, skSysButton, skClient, skMenuBar, skMenuBarItem, skMenuBarItemText, skPopupMenu,
          skPopupMenuItem, skPopupMenuItemText, skItemText, skTranparent);

QUIZ_ENUM(TSeTextAlign, taTopLeft, taTopCenter, taTopRight, taLeft, taCenter, taRight, taBottomLeft, taBottomCenter,
          taBottomRight);

QUIZ_ENUM(TSeTextEffect, teNone, teShadow);

QUIZ_ENUM(TscTileStyle, tsTile, tsStretch, tsCenter);

// What a frame button does to its form.
QUIZ_ENUM(TSeAction, sbaNone, sbaClose, sbaHelp, sbaMinimize, sbaMaximize, sbaRestore, sbaRollUp, sbaRollDown, sbaTray,
          sbaSysMenu, sbaRollPanel, sbaCustom);

QUIZ_ENUM(TSeRollKind, rkLeft, rkTop, rkRight, rkBottom);

// Font styles of skin fonts (the same members and order as the framework's font styles).
QUIZ_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
using TFontStyles = TSet<TFontStyle>;

// The icons a skinned form allows; a frame button whose icon is missing hides.
QUIZ_ENUM(TSeBorderIcon, kbiClose, kbiSystemMenu, kbiMinimize, kbiMaximize, kbiHelp, kbiRollup, kbiTray);
using TSeBorderIcons = TSet<TSeBorderIcon>;

// Run-time state of an object (not stored). The four window states come from the skinned form,
// the interaction states from the controls. Value 1 is the design state, in which a link object
// shows its placeholder.
enum TSeObjectState : int {
    osNormal = 0,
    osDesign = 1,
    osMaximized = 2,
    osMinimized = 3,
    osRollup = 4,
    osHot = 5,
    osPressed = 6,
    osFocused = 7,
    osDisabled = 8,
};

// Bidirectional mode of the control an object paints for (the framework's ordinals).
enum TSeBiDiMode : int { bdLeftToRight, bdRightToLeft, bdRightToLeftNoAlign, bdRightToLeftReadingOnly };

// Mouse buttons and shift state as the hosting form reports them (the framework's ordinals, so a
// shift state converts by its bits).
enum TSeMouseButton : int { mbLeft, mbRight, mbMiddle };
QUIZ_ENUM(TSeShiftStateItem, ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble);
using TSeShiftState = TSet<TSeShiftStateItem>;

}  // namespace se
