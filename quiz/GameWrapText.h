#pragma once
// The game screen's word wrapping: breaks Text into lines of at most the width of Rect less a
// 6-pixel margin, measured with the canvas's font, inserting CR LF after the last blank of the
// longest prefix that fits (the blank stays at the end of its line), or cutting a blank-less prefix
// hard. Existing CR LF pairs stay. Returns the wrapped text's height. Only Rect's width is used.
#include "framework/Canvas.h"
#include "framework/Types.h"

int WrapText(TCanvas* Canvas, const TRect& Rect, AnsiString& Text);
