#pragma once
// The capture engine: the images transitions work with. It copies areas of the screen, paints a
// control's window subtree into an image as it would look on screen (also while a render window
// covers it or it hangs off the screen's edge), knows the screen's pixel format, realises palettes
// on palette screens and, after a run, refreshes the windows whose classes need it.
//
// How a class is painted is looked up by class name in TTERegControls: the registered entry of the
// class or of its nearest registered ancestor. A class registered without a method for an area
// gets one derived from the message handlers it has.
#include <functional>
#include <memory>
#include <vector>

#include "framework/Bitmap.h"
#include "framework/Controls.h"

// Paint methods, as registered (codes of the registry's flag word).
enum TTEPaintMethod : int {
    tePaintDerived = 0,     // none registered: derived from the class
    tePaintMessages = 1,    // non-client: WM_PRINT(PRF_NONCLIENT); client: WM_ERASEBKGND + WM_PAINT with the context
    tePaintPrint = 2,       // WM_PRINT with PRF_NONCLIENT, or with PRF_CLIENT | PRF_ERASEBKGND
    tePaintOwnFrame = 3,    // non-client: the library's own drawing of the standard frame; client: OLE only
    tePaintProcedure = 4,   // the registered paint procedure
    tePaintRedirected = 5,  // as 1, for controls that draw through contexts of their own (see teRender.cpp)
    tePaintNone = -1,       // not painted ($80000000 in the flag word)
};

// A paint procedure of code 4: paints `window` (its control, when it has one) into `dc`, whose
// origin is the area's top-left corner.
using TTEPaintProc = std::function<void(TWinControl* control, HWND window, HDC dc)>;

struct TTERegControl {
    TTEPaintMethod NonClientMethod = tePaintDerived;
    TTEPaintMethod ClientMethod = tePaintDerived;
    bool NonClientViaImage = false;  // paint the area into an intermediate image of the window's size first
    bool ClientViaImage = false;
    bool RefreshClient = false;  // after a run
    bool RefreshFrame = false;
    bool RefreshClientFocused = false;  // the same, when the control has the focus
    bool RefreshFrameFocused = false;
    TTEPaintProc NonClientProc;
    TTEPaintProc ClientProc;
};

// The registry of class names (unsorted, case-insensitive, no duplicates); the newest entries are
// searched first.
class TTERegControls {
public:
    TTERegControls();
    // Registers or updates a class; a new name goes to the front.
    void Register(const AnsiString& className, TTEPaintMethod nonClient, TTEPaintMethod client,
                  TTEPaintProc nonClientProc = {}, TTEPaintProc clientProc = {}, bool refreshClient = false,
                  bool refreshFrame = false);
    // Registers a whole entry (the intermediate-image and focused-state flags too).
    void Register(const AnsiString& className, const TTERegControl& entry);
    // The entry of a control's class (or a window's class name when it belongs to no control),
    // with derived methods filled in.
    TTERegControl Lookup(const TControl* control) const;
    TTERegControl Lookup(HWND window) const;
    // The registered entry of exactly this name, or null.
    const TTERegControl* Find(const AnsiString& className) const;
    int Count() const { return static_cast<int>(entries_.size()); }
    const AnsiString& Names(int index) const { return entries_.at(index).first; }

private:
    std::vector<std::pair<AnsiString, TTERegControl>> entries_;
};

// The program's registry, filled with the defaults on first use.
TTERegControls& TERegControls();

// The class name the library's render windows have; captures and obscured tests skip them.
inline constexpr const char* kTERenderWindowClass = "TTERenderWindow";
bool IsTERenderWindow(HWND window);

// ---- Pixel formats -----------------------------------------------------------------------------
// The screen's pixel format, read once and cached (reRead: read it again).
TPixelFormat TEScreenPixelFormat(bool reRead = false);
int PixelFormatBits(TPixelFormat format);
// Bytes of a scan line of `width` pixels, padded to 32 bits.
int BytesPerScanLine(int width, int bitsPerPixel);
// The screen shows a palette (8 bits per pixel or fewer).
bool TEPaletteScreen();

// ---- Captures ----------------------------------------------------------------------------------
// A copy of a screen area (screen coordinates).
TOwned<TBitmap> CaptureScreen(const TRect& area, TPixelFormat format);
// The control's window subtree painted into an image of `area` (client coordinates of the control,
// or window coordinates when clientCoordinates is false).
TOwned<TBitmap> PaintControl(TControl* control, const TRect& area, bool clientCoordinates, TPixelFormat format);
// Paints the same into an existing context at its current origin (the area's top-left is (0, 0)).
void PaintControlTo(TControl* control, const TRect& area, bool clientCoordinates, HDC dc);
// An image of (width + 1) x (height + 1) filled with `color` (clNone: the control's colour).
TOwned<TBitmap> SolidImage(TControl* control, int width, int height, TPixelFormat format, HPALETTE palette,
                           TColor color);
// Whether the area (screen coordinates) is not all visible: off the screen, outside a parent's
// client area, or under a sibling or another window.
bool IsObscured(TControl* control, const TRect& screenArea);
// Realises the palettes of the control and its visible children on a palette screen.
bool RealizePalettes(TControl* control, bool background);
// The refresh after a run: every visible window of the subtree as its class needs.
void RefreshWindows(HWND window);

// Refresh marks left in HelpContext (or Tag) while a control is painted for a capture.
inline constexpr int kPaintMarkNone = -17, kPaintMarkFrame = -33, kPaintMarkClient = -49, kPaintMarkBoth = -65;
