#pragma once
// Shared plumbing of the GDI functions: handle lookup, clipping a surface rectangle to a context,
// realising the context's brush and pen for its surface.
#include <vector>

#include "platform/gfx/Blit.h"
#include "platform/gfx/BrushPattern.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/GdiObjects.h"
#include "platform/gfx/Handles.h"

namespace gfx {

// The context behind a handle if it is live and has a surface to draw on.
DeviceContext* drawableDc(HDC h);

// A brush handle; a system colour index + 1 in place of a handle names that colour's brush.
const BrushObject* brushFromHandle(HBRUSH h);

// Pieces of a surface rectangle that the context may draw on.
std::vector<Rect> clipToDc(DeviceContext& dc, const Rect& surfaceRect);

// A brush realised for the context's surface, anchored at the context's brush origin.
BrushPattern dcBrush(DeviceContext& dc, const BrushObject* brush);

// Destination/source colours for the mono <-> colour rules.
BlitColors dcColors(const DeviceContext& dst, const DeviceContext* src);

// Runs a pattern operation (no source) over a logical rectangle; false if nothing could be drawn.
bool patternRect(DeviceContext& dc, const Rect& logical, const BrushPattern& brush, uint8_t ropIdx);

// Fills a logical rectangle with a colour (PATCOPY); used by the classic look.
void fillSolid(DeviceContext& dc, const Rect& logical, COLORREF color);

// The ternary index that applies the context's ROP2 with a pattern standing for the pen or brush.
uint8_t dcRop2Index(const DeviceContext& dc);

}  // namespace gfx
