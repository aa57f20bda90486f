/*
 * Builds the images transitions use and the per-class paint rules behind them. A control is
 * captured by looking up its class in the registry, marking the control for a later refresh, and
 * then walking its window subtree recursively: client area and children are painted back to front,
 * and the frame is painted last. The same registry lookup, or the mark written during capture into
 * the control's HelpContext or Tag, tells RefreshWindows what to repaint after a run. Marks are
 * therefore state shared between a capture and the refresh that follows it. The screen's pixel
 * format is read once and cached in statics; later calls return that cached value.
 */
#include "transitions/teRender.h"

#include <algorithm>
#include <optional>

#include "framework/Forms.h"
#include "framework/StringUtils.h"
#include "platform/ui/DcRedirection.h"

namespace {

// Compares names case-insensitively; checking sizes first keeps std::equal within the shorter
// string.
bool sameName(const AnsiString& a, const AnsiString& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return tolower(x) == tolower(y); });
}

// Fills in what a class left to be derived from its message handlers.
void deriveMethods(TTERegControl& e, TClass cls) {
    // With no class, only tePaintPrint can be derived; a method that is already registered stays
    // as it is.
    if (!cls) {
        // A window of no control of ours: ask it to print itself.
        if (e.NonClientMethod == tePaintDerived) e.NonClientMethod = tePaintPrint;
        if (e.ClientMethod == tePaintDerived) e.ClientMethod = tePaintPrint;
        return;
    }
    const TClass printer = cls->MessageHandlerClass(WM_PRINT);
    // Client area: a class that handles WM_PRINT is asked to print; any other class is sent the
    // paint messages.
    if (e.ClientMethod == tePaintDerived) e.ClientMethod = printer ? tePaintPrint : tePaintMessages;
    if (e.NonClientMethod == tePaintDerived) {
        const TClass ncPainter = cls->MessageHandlerClass(WM_NCPAINT);
        // Non-client area: with no WM_NCPAINT handler, printing draws the frame. If the handler is
        // TWinControl's own, the standard frame is drawn.
        if (!ncPainter) {
            e.NonClientMethod = tePaintPrint;
        } else if (ncPainter == &TWinControl::StaticClass()) {
            e.NonClientMethod = tePaintOwnFrame;
        } else {
            // A frame painted on WM_NCPAINT may not come out in WM_PRINT: redraw it afterwards.
            e.NonClientMethod = tePaintPrint;
            // A frame refresh is skipped only when the WM_PRINT handler belongs to the NC
            // painter's class or a descendant of it.
            if (!printer || !printer->InheritsFrom(ncPainter)) e.RefreshFrame = true;
        }
    }
}

AnsiString windowClassName(HWND h) {
    char buffer[256] = {};
    const int n = GetClassNameA(h, buffer, sizeof buffer);
    // GetClassNameA returns 0 on failure, which gives an empty name rather than a garbage length.
    return AnsiString(buffer, n > 0 ? static_cast<size_t>(n) : 0);
}

}  // namespace

// ---- Registry ----------------------------------------------------------------------------------

TTERegControls::TTERegControls() {
    // Each new name goes to the front and Lookup takes the first entry that matches any ancestor.
    // Ancestors are therefore registered before their descendants, so a derived class's entry is
    // met before its base's entry.
    Register("TControl", tePaintPrint, tePaintMessages);
    Register("TWinControl", tePaintPrint, tePaintMessages);
    Register("TCustomListBox", tePaintPrint, tePaintPrint);
    Register("TAnimate", tePaintPrint, tePaintPrint);
    // TOleControl is also refreshed after a run, both client area and frame.
    Register("TOleControl", tePaintNone, tePaintOwnFrame, {}, {}, true, true);
    // Other libraries' classes are names only: nothing of them exists in this program.
    Register("TCustomRichEdit", tePaintPrint, tePaintPrint);
    {
        TTERegControl e;
        e.NonClientMethod = tePaintNone;
        e.ClientMethod = tePaintMessages;
        e.RefreshClientFocused = e.RefreshFrameFocused = true;
        Register("TdxInplaceEdit", e);
    }
    for (const char* name : {"TCustomdxBarControl", "TCustomdxTreeList"}) {
        TTERegControl e;
        e.NonClientMethod = tePaintRedirected;
        e.ClientMethod = tePaintMessages;
        e.ClientViaImage = true;
        e.RefreshFrame = true;
        Register(name, e);
    }
    Register("TwwDBGrid", tePaintPrint, tePaintMessages);
    {
        TTERegControl e;
        e.NonClientMethod = tePaintPrint;
        e.ClientMethod = tePaintMessages;
        e.RefreshClientFocused = true;
        Register("TwwCustomMaskEdit", e);
    }
    Register("TwwCustomRichEdit", tePaintPrint, tePaintPrint);
    {
        TTERegControl e;
        e.NonClientMethod = tePaintPrint;
        e.ClientViaImage = true;
        Register("TWPRichText", e);
    }
}

void TTERegControls::Register(const AnsiString& className, TTEPaintMethod nonClient, TTEPaintMethod client,
                              TTEPaintProc nonClientProc, TTEPaintProc clientProc, bool refreshClient,
                              bool refreshFrame) {
    TTERegControl e;
    // Fields this overload has no parameter for, such as the image and focused flags, are kept
    // from an existing entry.
    if (const TTERegControl* old = Find(className)) e = *old;
    e.NonClientMethod = nonClient;
    e.ClientMethod = client;
    e.NonClientProc = std::move(nonClientProc);
    e.ClientProc = std::move(clientProc);
    e.RefreshClient = refreshClient;
    e.RefreshFrame = refreshFrame;
    Register(className, e);
}

void TTERegControls::Register(const AnsiString& className, const TTERegControl& entry) {
    for (auto& [name, e] : entries_)
        if (sameName(name, className)) {
            e = entry;
            return;
        }
    // An update keeps its place in the list; only a name not yet present is inserted at the front,
    // where it is searched first.
    entries_.insert(entries_.begin(), {className, entry});
}

const TTERegControl* TTERegControls::Find(const AnsiString& className) const {
    for (const auto& [name, e] : entries_)
        if (sameName(name, className)) return &e;
    return nullptr;
}

// For a null control every method stays tePaintDerived, which paintArea paints as nothing.
TTERegControl TTERegControls::Lookup(const TControl* control) const {
    if (!control) return TTERegControl{};
    const TClass cls = control->ClassType();
    // The loop goes entry by entry and walks the whole class chain for each one. The newest
    // matching entry wins, even if an older entry names a nearer ancestor.
    for (const auto& [name, e] : entries_)
        for (TClass c = cls; c; c = c->ClassParent())
            if (sameName(c->ClassName(), name)) {
                TTERegControl found = e;
                deriveMethods(found, cls);
                return found;
            }
    TTERegControl none;
    deriveMethods(none, cls);
    return none;
}

TTERegControl TTERegControls::Lookup(HWND window) const {
    // A window without a framework control matches only its exact window class name; it has no
    // ancestors to walk.
    if (TWinControl* c = FindControl(window)) return Lookup(c);
    TTERegControl e;
    if (const TTERegControl* found = Find(windowClassName(window))) e = *found;
    deriveMethods(e, nullptr);
    return e;
}

TTERegControls& TERegControls() {
    // A function-local static: built with the defaults on the first call, and initialised once
    // even with several threads.
    static TTERegControls registry;
    return registry;
}

bool IsTERenderWindow(HWND window) {
    if (TWinControl* c = FindControl(window)) {
        for (TClass k = c->ClassType(); k; k = k->ClassParent())
            if (k->ClassName() == kTERenderWindowClass) return true;
        return false;
    }
    // Both branches compare names exactly, case included, unlike the registry.
    return windowClassName(window) == kTERenderWindowClass;
}

// ---- Pixel formats -----------------------------------------------------------------------------

namespace {

TPixelFormat readScreenPixelFormat() {
    // A null window gives the DC of the whole screen. Bits per pixel are planes times bits per
    // plane, and counts not listed, such as 24, keep pf24bit.
    const HDC screen = GetDC(HWND());
    const int bits = GetDeviceCaps(screen, PLANES) * GetDeviceCaps(screen, BITSPIXEL);
    TPixelFormat result = pf24bit;
    switch (bits) {
        case 1:
            result = pf1bit;
            break;
        case 4:
            result = pf4bit;
            break;
        case 8:
            result = pf8bit;
            break;
        case 15:
            result = pf15bit;
            break;
        case 32:
            result = pf32bit;
            break;
        case 16: {
            // Some 16-bit displays only keep 5 bits of green: count how often green changes.
            const HDC mem = CreateCompatibleDC(screen);
            const HBITMAP bmp = CreateCompatibleBitmap(screen, 10, 10);
            const HGDIOBJ old = SelectObject(mem, bmp);
            int changes = 0;
            SetPixel(mem, 0, 0, RGB(0, 0, 0));
            int previous = GetGValue(GetPixel(mem, 0, 0));
            // Green is stepped from 0 to 255 and each change in the read-back value is counted.
            // Six bits of green can change up to 63 times and five bits at most 31 times, hence
            // the threshold of 32.
            for (int g = 1; g < 256; ++g) {
                SetPixel(mem, 0, 0, RGB(0, static_cast<uint8_t>(g), 0));
                const int now = GetGValue(GetPixel(mem, 0, 0));
                if (now != previous) ++changes;
                previous = now;
            }
            // The old bitmap is selected back before the new one is deleted, because a bitmap
            // still selected into a DC cannot be deleted.
            SelectObject(mem, old);
            DeleteObject(bmp);
            DeleteDC(mem);
            result = changes > 32 ? pf16bit : pf15bit;
            break;
        }
        default:
            break;
    }
    ReleaseDC(HWND(), screen);
    return result;
}

}  // namespace

TPixelFormat TEScreenPixelFormat(bool reRead) {
    static bool known = false;
    static TPixelFormat format = pf24bit;
    // The first call, or reRead, reads the screen; every other call returns the value cached then.
    if (!known || reRead) {
        format = readScreenPixelFormat();
        known = true;
    }
    return format;
}

int PixelFormatBits(TPixelFormat format) {
    switch (format) {
        case pf1bit:
            return 1;
        case pf4bit:
            return 4;
        case pf8bit:
            return 8;
        case pf15bit:
            return 15;  // stored in 16
        case pf16bit:
            return 16;
        case pf24bit:
            return 24;
        case pf32bit:
            return 32;
        default:
            // Other formats, such as device formats, count as the screen's format.
            // readScreenPixelFormat only returns listed formats, so the recursion stops after one
            // step.
            return PixelFormatBits(TEScreenPixelFormat());
    }
}

int BytesPerScanLine(int width, int bitsPerPixel) {
    const int bits = bitsPerPixel == 15 ? 16 : bitsPerPixel;
    // Rows are rounded up to 32 bits. For example, width 10 at 24 bits gives 240 bits, rounded to
    // 256, which is 32 bytes; 15 bits is counted as 16, so 160 bits gives 20 bytes.
    return ((width * bits + 31) & ~31) / 8;
}

bool TEPaletteScreen() {
    return PixelFormatBits(TEScreenPixelFormat()) <= 8;
}

// ---- Captures ----------------------------------------------------------------------------------

namespace {

TOwned<TBitmap> newImage(int width, int height, TPixelFormat format) {
    TOwned<TBitmap> image(new TBitmap);
    image->SetPixelFormat(format);
    // Negative sizes become empty images.
    image->SetSize(std::max(width, 0), std::max(height, 0));
    return image;
}

// Writes the control's refresh needs where the refresh pass finds them again.
void markForRefresh(TControl* c, const TTERegControl& e, bool focused) {
    // Same rule as refreshOne's fallback, evaluated now while the focus state is the one seen
    // during the capture.
    const bool frame = e.RefreshFrame || (focused && e.RefreshFrameFocused);
    const bool client = e.RefreshClient || (focused && e.RefreshClientFocused);
    // Frame adds 1 and client adds 2, each step being 16 lower. For example, frame only gives -17
    // - 16 = -33 (kPaintMarkFrame), and both give -17 - 48 = -65 (kPaintMarkBoth).
    const int mark = kPaintMarkNone - 16 * ((frame ? 1 : 0) + (client ? 2 : 0));
    // HelpContext is used when it is free, otherwise Tag. When both are in use no mark is written,
    // and the refresh falls back to a fresh registry lookup.
    if (c->HelpContext() == 0)
        c->SetHelpContext(mark);
    else if (c->Tag() == 0)
        c->SetTag(mark);
}

bool isMark(int v) {
    // Only the four mark values count, so an application's own nonzero HelpContext or Tag is never
    // taken for a mark.
    return v == kPaintMarkNone || v == kPaintMarkFrame || v == kPaintMarkClient || v == kPaintMarkBoth;
}

// Reads and clears a control's mark; false when it has none.
bool takeMark(TControl* c, bool& frame, bool& client) {
    int mark = 0;
    if (isMark(c->HelpContext())) {
        mark = c->HelpContext();
        c->SetHelpContext(0);
    } else if (isMark(c->Tag())) {
        mark = c->Tag();
        c->SetTag(0);
    } else {
        return false;
    }
    // Inverts markForRefresh. For example, -49 gives (-17 + 49) / 16 = 2, which is client only.
    // The field is reset to 0 so the mark is read once.
    const int flags = (kPaintMarkNone - mark) / 16;
    frame = (flags & 1) != 0;
    client = (flags & 2) != 0;
    return true;
}

struct SavedDc {
    HDC dc;
    int level;
    // Each nested step's clip and origin changes are undone when the scope ends, exceptions
    // included.
    explicit SavedDc(HDC d) : dc(d), level(SaveDC(d)) {}
    ~SavedDc() { RestoreDC(dc, level); }
};

// Code 5: while the window paints, the contexts it asks the window system for are the capture's.
// Canvases that took the capture's context meanwhile give it back before the image can go.
struct CaptureRedirection {
    ui::DcRedirection scope;
    // The flag chooses whether the client-area or the frame context requests are redirected into
    // the capture.
    CaptureRedirection(HDC dc, bool client)
        : scope(dc, client ? ui::DcRedirection::kClientCalls : ui::DcRedirection::kFrameCalls) {}
    ~CaptureRedirection() { FreeDeviceContexts(); }
};

void paintArea(HWND h, TWinControl* ctl, HDC dc, TTEPaintMethod method, const TTEPaintProc& proc, bool client) {
    // Held in an optional so the redirection stays in force until paintArea returns, covering the
    // messages sent after emplace.
    std::optional<CaptureRedirection> redirected;
    switch (method) {
        case tePaintMessages:
        case tePaintRedirected:
            if (!client) {
                // The frame is printed first; the WM_NCPAINT below then draws over it.
                SendMessageA(h, WM_PRINT, dc.toParam(), PRF_NONCLIENT);
                if (method == tePaintRedirected) {
                    // A frame drawn on WM_NCPAINT through the window's own context.
                    redirected.emplace(dc, false);
                    // A wParam of 1 stands for the whole window, so the frame is drawn through the
                    // window's own context, which is redirected here.
                    SendMessageA(h, WM_NCPAINT, 1, 0);
                } else {
                    // The context stands in for the region: the window system draws the frame into it.
                    SendMessageA(h, WM_NCPAINT, dc.toParam(), 0);
                }
                break;
            }
            if (method == tePaintRedirected) redirected.emplace(dc, true);
            if (ctl) {
                // Double buffering would paint into an image of its own and copy that to the window.
                const bool buffered = ctl->DoubleBuffered();
                ctl->SetDoubleBuffered(false);
                // Double buffering is restored whether painting succeeds or throws.
                try {
                    ctl->Perform(WM_ERASEBKGND, dc.toParam(), 0);
                    ctl->Perform(WM_PAINT, dc.toParam(), 0);
                } catch (...) {
                    ctl->SetDoubleBuffered(buffered);
                    throw;
                }
                ctl->SetDoubleBuffered(buffered);
            } else {
                SendMessageA(h, WM_ERASEBKGND, dc.toParam(), 0);
                SendMessageA(h, WM_PAINT, dc.toParam(), 0);
            }
            break;
        case tePaintPrint:
            SendMessageA(h, WM_PRINT, dc.toParam(), client ? (PRF_CLIENT | PRF_ERASEBKGND) : PRF_NONCLIENT);
            break;
        case tePaintOwnFrame:
            // The standard frame as the window system draws it, whatever the class does on WM_PRINT.
            if (!client) DefWindowProcA(h, WM_PRINT, dc.toParam(), PRF_NONCLIENT);
            break;
        case tePaintProcedure:
            // Without a registered procedure, nothing is painted.
            if (proc) proc(ctl, h, dc);
            break;
        // tePaintNone and tePaintDerived land here and paint nothing.
        default:
            break;
    }
}

// Paints an area through an image of the window's size, for classes that draw wrongly into a
// context with a clip and an origin of someone else's.
void paintAreaViaImage(HWND h, TWinControl* ctl, HDC dc, TTEPaintMethod method, const TTEPaintProc& proc, bool client,
                       int width, int height) {
    // The control paints into a fresh context at (0, 0) with no foreign clip. The result is then
    // copied to dc at dc's current origin, under dc's clip.
    TOwned<TBitmap> image = newImage(width, height, pf32bit);
    paintArea(h, ctl, image->Canvas()->Handle(), method, proc, client);
    BitBlt(dc, 0, 0, width, height, image->Canvas()->Handle(), 0, 0, SRCCOPY);
}

// The window's subtree, with the context's origin at the window's top-left corner (its frame).
void paintWindow(HWND h, HDC dc, bool root) {
    // The root is painted even when it is hidden; hidden descendants are skipped. Render windows
    // are never captured, so they cannot appear inside a capture.
    if (!IsWindow(h)) return;
    if (!root && !IsWindowVisible(h)) return;
    if (IsTERenderWindow(h)) return;
    TWinControl* ctl = FindControl(h);
    const TTERegControl e = TERegControls().Lookup(h);
    // Marked during capture so that RefreshWindows later uses the focus state as it was at capture
    // time.
    if (ctl) markForRefresh(ctl, e, ctl->Focused());

    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    POINT co{0, 0};
    ::ClientToScreen(h, &co);
    // co becomes the client origin relative to the window's corner. For example, a window at (100,
    // 50) with its client at (104, 72) gives co = (4, 22).
    co.x -= wr.left;
    co.y -= wr.top;

    SavedDc whole(dc);
    // Window-region clip: the region is in window units, but ExtSelectClipRgn wants device units,
    // so it is shifted by the device position of the current origin.
    IntersectClipRect(dc, 0, 0, wr.width(), wr.height());
    const HRGN shape = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(h, shape) != ERROR) {
        POINT o{0, 0};
        LPtoDP(dc, &o, 1);
        OffsetRgn(shape, o.x, o.y);
        ExtSelectClipRgn(dc, shape, RGN_AND);
    }
    DeleteObject(shape);

    {
        SavedDc inner(dc);
        // WM_PRINT places the client area itself, so here the clip is in window coordinates and
        // the origin moves to the client afterwards, ready for the children.
        if (e.ClientMethod == tePaintPrint) {
            // WM_PRINT finds the client area itself.
            IntersectClipRect(dc, co.x, co.y, co.x + cr.width(), co.y + cr.height());
            if (e.ClientViaImage)
                paintAreaViaImage(h, ctl, dc, e.ClientMethod, e.ClientProc, true, wr.width(), wr.height());
            else
                paintArea(h, ctl, dc, e.ClientMethod, e.ClientProc, true);
            OffsetViewportOrgEx(dc, co.x, co.y, nullptr);
        } else {
            // Any other method expects the client's top-left at (0, 0), so the origin is moved
            // before clipping to the client size.
            OffsetViewportOrgEx(dc, co.x, co.y, nullptr);
            IntersectClipRect(dc, 0, 0, cr.width(), cr.height());
            if (e.ClientViaImage)
                paintAreaViaImage(h, ctl, dc, e.ClientMethod, e.ClientProc, true, cr.width(), cr.height());
            else
                paintArea(h, ctl, dc, e.ClientMethod, e.ClientProc, true);
        }
        // Children back to front: GW_CHILD is the topmost.
        std::vector<HWND> children;
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
        // Painted in reverse, so the topmost child is drawn last and covers the others.
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            RECT cw;
            if (!GetWindowRect(*it, &cw)) continue;
            SavedDc child(dc);
            // The origin is now at the parent's client corner, so each child is placed by its
            // window position relative to that corner.
            OffsetViewportOrgEx(dc, cw.left - wr.left - co.x, cw.top - wr.top - co.y, nullptr);
            paintWindow(*it, dc, false);
        }
    }
    // Only a window with a frame or caption needs a non-client pass.
    if (wr.width() != cr.width() || wr.height() != cr.height()) {
        SavedDc frame(dc);
        // The frame is painted after the client area and children, with the client excluded so it
        // cannot overwrite them.
        ExcludeClipRect(dc, co.x, co.y, co.x + cr.width(), co.y + cr.height());
        if (e.NonClientViaImage)
            paintAreaViaImage(h, ctl, dc, e.NonClientMethod, e.NonClientProc, false, wr.width(), wr.height());
        else
            paintArea(h, ctl, dc, e.NonClientMethod, e.NonClientProc, false);
    }
}

}  // namespace

TOwned<TBitmap> CaptureScreen(const TRect& area, TPixelFormat format) {
    TOwned<TBitmap> image = newImage(area.width(), area.height(), format);
    const HDC screen = GetDC(HWND());
    if (PixelFormatBits(format) == 8) {
        // Indices copied from a palette screen mean what the system palette says they mean.
        std::vector<uint8_t> buffer(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
        auto* lp = reinterpret_cast<LOGPALETTE*>(buffer.data());
        lp->palVersion = 0x300;
        // GetSystemPaletteEntries returns 0 on a screen without a palette; then no palette is set.
        lp->palNumEntries = static_cast<WORD>(GetSystemPaletteEntries(screen, 0, 256, lp->palPalEntry));
        if (lp->palNumEntries > 0) {
            const HPALETTE system = CreatePalette(lp);
            image->SetPalette(system);
            DeleteObject(system);
        }
    }
    const BOOL ok = BitBlt(image->Canvas()->Handle(), 0, 0, area.width(), area.height(), screen, area.left, area.top,
                           SRCCOPY | CAPTUREBLT);
    ReleaseDC(HWND(), screen);
    (void)ok;  // parts off the screen stay black, as the platform leaves them
    return image;
}

void PaintControlTo(TControl* control, const TRect& area, bool clientCoordinates, HDC dc) {
    if (!control) return;
    TPoint offset{area.left, area.top};
    TWinControl* win = dynamic_cast<TWinControl*>(control);
    if (!win) {
        // A windowless control is painted with its parent's window, moved to its place.
        win = control->Parent();
        if (!win) return;
        // A windowless control's Left and Top are in its parent's client coordinates, so the area
        // is moved there and the offset is treated as client coordinates.
        offset = offset + TPoint{control->Left(), control->Top()};
        clientCoordinates = true;
    }
    const HWND h = win->Handle();
    if (clientCoordinates) {
        // From client to window coordinates: the frame lies before the client area.
        RECT wr;
        GetWindowRect(h, &wr);
        POINT co{0, 0};
        ::ClientToScreen(h, &co);
        // Adds the frame thickness: for example, co - wr = (4, 22) turns client point (10, 30)
        // into window point (14, 52).
        offset = offset + TPoint{co.x - wr.left, co.y - wr.top};
    }
    SavedDc saved(dc);
    // The clip is set before the origin moves, so it bounds the dc's own (0, 0)-based area.
    IntersectClipRect(dc, 0, 0, area.width(), area.height());
    // Shifting by minus the offset lands the area's top-left on the dc's current origin.
    OffsetViewportOrgEx(dc, -offset.x, -offset.y, nullptr);
    paintWindow(h, dc, true);
}

TOwned<TBitmap> PaintControl(TControl* control, const TRect& area, bool clientCoordinates, TPixelFormat format) {
    TOwned<TBitmap> image = newImage(area.width(), area.height(), format);
    PaintControlTo(control, area, clientCoordinates, image->Canvas()->Handle());
    return image;
}

TOwned<TBitmap> SolidImage(TControl* control, int width, int height, TPixelFormat format, HPALETTE palette,
                           TColor color) {
    // The image and the filled rectangle are both one pixel larger than asked in each direction.
    TOwned<TBitmap> image = newImage(width + 1, height + 1, format);
    if (palette) image->SetPalette(palette);
    if (color == clNone && control) color = control->Color();
    TCanvas* canvas = image->Canvas();
    canvas->Brush()->SetColor(color);
    canvas->FillRect(Rect(0, 0, width + 1, height + 1));
    return image;
}

bool IsObscured(TControl* control, const TRect& area) {
    // A missing control, or one with no window to start from, is treated as obscured.
    if (!control) return true;
    TWinControl* start = dynamic_cast<TWinControl*>(control);
    if (!start) start = control->Parent();
    if (!start) return true;
    const TRect screen = Rect(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
    auto inside = [](const TRect& outer, const TRect& r) {
        return r.left >= outer.left && r.top >= outer.top && r.right <= outer.right && r.bottom <= outer.bottom;
    };
    auto meets = [](const TRect& a, const TRect& b) {
        return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
    };
    // inside() accepts shared edges, and meets() needs a real overlap, so rectangles that merely
    // touch do not obscure.
    if (!inside(screen, area)) return true;
    for (TWinControl* w = start; w; w = w->Parent()) {
        const TPoint origin = w->ClientOrigin();
        // Each ancestor's client rectangle in screen coordinates must contain the whole area.
        if (!inside(Bounds(origin.x, origin.y, w->ClientWidth(), w->ClientHeight()), area)) return true;
        TWinControl* parent = w->Parent();
        if (!parent) break;
        const TPoint parentOrigin = parent->ClientOrigin();
        for (int i = 0; i < parent->ControlCount(); ++i) {
            TControl* sibling = parent->Controls(i);
            // Every visible sibling is tested, whatever its z-order; render windows are skipped.
            if (sibling == w || !sibling->Visible()) continue;
            if (auto* sw = dynamic_cast<TWinControl*>(sibling);
                sw && sw->HandleAllocated() && IsTERenderWindow(sw->Handle()))
                continue;
            TRect b = sibling->BoundsRect();
            // Sibling bounds are in the parent's client coordinates and are moved to the screen by
            // the parent's client origin.
            b = Rect(b.left + parentOrigin.x, b.top + parentOrigin.y, b.right + parentOrigin.x,
                     b.bottom + parentOrigin.y);
            if (meets(b, area)) return true;
        }
    }
    // Windows above the control's top-level window.
    const HWND top = GetAncestor(start->Handle(), GA_ROOT);
    // GW_HWNDPREV walks up the z-order, visiting only the windows above the top-level window.
    for (HWND above = GetWindow(top, GW_HWNDPREV); above; above = GetWindow(above, GW_HWNDPREV)) {
        if (!IsWindowVisible(above) || IsIconic(above) || IsTERenderWindow(above)) continue;
        RECT r;
        if (GetWindowRect(above, &r) && meets(r, area)) return true;
    }
    return false;
}

bool RealizePalettes(TControl* control, bool background) {
    // Framework controls draw with the default palette; only a palette screen has anything to do.
    if (!control || !TEPaletteScreen()) return false;
    auto* win = dynamic_cast<TWinControl*>(control);
    if (!win || !win->HandleAllocated()) return false;
    bool any = false;
    const HDC dc = GetDC(win->Handle());
    // The stock default palette is selected and realised; a count above 0 means entries of the
    // system palette changed.
    const HPALETTE old = SelectPalette(dc, HPALETTE::fromParam(GetStockObject(DEFAULT_PALETTE).toParam()), background);
    any = RealizePalette(dc) > 0;
    SelectPalette(dc, old, TRUE);
    ReleaseDC(win->Handle(), dc);
    for (int i = 0; i < win->ControlCount(); ++i)
        if (win->Controls(i)->Visible()) any = RealizePalettes(win->Controls(i), background) || any;
    return any;
}

namespace {

void refreshOne(HWND h) {
    bool frame = false, client = false;
    TWinControl* ctl = FindControl(h);
    // A mark left by the capture takes precedence; an unmarked window uses its registry entry and
    // the focus state it has now.
    if (!ctl || !takeMark(ctl, frame, client)) {
        const TTERegControl e = TERegControls().Lookup(h);
        const bool focused = ctl && ctl->Focused();
        frame = e.RefreshFrame || (focused && e.RefreshFrameFocused);
        client = e.RefreshClient || (focused && e.RefreshClientFocused);
    }
    if (frame) SendMessageA(h, WM_NCPAINT, 1, 0);
    if (client) {
        const bool hasChildren = bool(GetWindow(h, GW_CHILD));
        // When the window has children, only the window itself is invalidated, because the tree
        // walk reaches each child itself; a window without children loses nothing by
        // RDW_ALLCHILDREN.
        RedrawWindow(h, nullptr, HRGN(), RDW_INVALIDATE | (hasChildren ? RDW_NOCHILDREN : RDW_ALLCHILDREN));
    }
}

void refreshTree(HWND first) {
    for (HWND h = first; h; h = GetWindow(h, GW_HWNDNEXT)) {
        // A hidden window is skipped together with its whole subtree.
        if (!IsWindowVisible(h)) continue;
        refreshOne(h);
        refreshTree(GetWindow(h, GW_CHILD));
    }
}

}  // namespace

void RefreshWindows(HWND window) {
    if (!IsWindow(window)) return;
    if (IsWindowVisible(window)) refreshOne(window);
    // Children are walked even when the root is hidden; each one is checked for visibility on its
    // own.
    refreshTree(GetWindow(window, GW_CHILD));
}
