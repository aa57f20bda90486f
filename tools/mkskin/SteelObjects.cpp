#include "tools/mkskin/SteelObjects.h"

#include "skin/SeActiveBitmap.h"
#include "skin/SeActiveObject.h"
#include "skin/SeButtonObject.h"
#include "skin/SeColorButtonObject.h"
#include "skin/SeSkinSource.h"
#include "skin/SeSystemButton.h"
#include "skin/SeTextObject.h"

using namespace se;

namespace mkskin {

namespace {

constexpr TColor kWindowColor = 14150122;  // R 234, G 233, B 215
constexpr TColor kFrameLine = 12164479;    // R 127, G 157, B 185
constexpr TColor kHighlight = 12937521;    // R 49, G 105, B 197
constexpr TColor kSteelLine = RGB(122, 135, 155);
constexpr TColor kMenuFace = RGB(246, 247, 249);

struct R {
    int l, t, w, h;
};

template <class T>
T* top(TSeSkinSource& s, const char* name, R r) {
    auto* o = new T();
    o->SetName(name);
    o->SetBounds(gfx::Rect::fromSize(r.l, r.t, r.w, r.h));
    s.AddObject(o);
    return o;
}

// A child with its alignment, kind and bounds as stored (no alignment runs while building).
template <class T>
T* add(TSeSkinObject* parent, const char* name, TSeAlign align, TSeKind kind, R r) {
    T* o = parent->AddChild<T>(name);
    o->SetAlign(align);
    if (kind != skNone) o->SetKind(kind);
    o->SetBounds(gfx::Rect::fromSize(r.l, r.t, r.w, r.h));
    return o;
}

void link(TseBitmapLink* l, const char* bitmap, int left, int t, int right, int b) {
    l->SetName(bitmap);
    l->SetRect({left, t, right, b});
}

void font(TSeFont* f, const char* name, int height, TColor color, TFontStyles style = {}) {
    f->SetName(name);
    f->SetHeight(height);
    f->SetColor(color);
    f->SetStyle(style);
}

void stretch(TSeBitmapObject* o, int margin) {
    o->SetMarginLeft(margin);
    o->SetMarginTop(margin);
    o->SetMarginRight(margin);
    o->SetMarginBottom(margin);
    o->SetTileStyle(tsStretch);
    o->SetBorderTileStyle(tsStretch);
}

// Cells of a state strip: the picture of state i is `cell` pixels further down.
void cells(TSeButtonObject* b, const char* bitmap, int w, int h, int normal, int hot, int pressed, int disabled,
           int focused = -1) {
    link(b->Bitmap(), bitmap, 0, normal * h, w, normal * h + h);
    if (hot >= 0) link(b->BitmapHot(), bitmap, 0, hot * h, w, hot * h + h);
    if (pressed >= 0) link(b->BitmapPressed(), bitmap, 0, pressed * h, w, pressed * h + h);
    if (disabled >= 0) link(b->BitmapDisabled(), bitmap, 0, disabled * h, w, disabled * h + h);
    if (focused >= 0) link(b->BitmapFocused(), bitmap, 0, focused * h, w, focused * h + h);
}

// A centred glyph on a button, never hit by the mouse.
TSeButtonObject* glyph(TSeSkinObject* button, R r) {
    return add<TSeButtonObject>(button, "Glyph", saCenter, skTranparent, r);
}

// Four one-pixel edges and a client, as the list box frame has them.
TSeSkinObject* lineFrame(TSeSkinObject* parent, const char* name, R r, TColor line, TColor client) {
    auto* f = add<TSeSkinObject>(parent, name, saNone, skNone, r);
    f->SetMarginLeft(2);
    f->SetMarginTop(2);
    f->SetMarginRight(2);
    f->SetMarginBottom(2);
    add<TSeSkinObject>(f, "Top", saTop, skNone, {r.l, r.t, r.w, 1})->SetColor(line);
    add<TSeSkinObject>(f, "Left", saLeft, skNone, {r.l, r.t + 1, 1, r.h - 2})->SetColor(line);
    add<TSeSkinObject>(f, "Right", saRight, skNone, {r.l + r.w - 1, r.t + 1, 1, r.h - 2})->SetColor(line);
    add<TSeSkinObject>(f, "Bottom", saBottom, skNone, {r.l, r.t + r.h - 1, r.w, 1})->SetColor(line);
    add<TSeSkinObject>(f, "Client", saClient, skNone, {r.l + 1, r.t + 1, r.w - 2, r.h - 2})->SetColor(client);
    return f;
}

void textFonts(TSeTextObject* t, const char* name, int height) {
    font(t->Font(), name, height, clWindowText);
    font(t->FontHot(), name, height, clBlack);
    font(t->FontFocused(), name, height, clWindowText);
    font(t->FontPressed(), name, height, clWindowText);
    font(t->FontDisabled(), name, height, clGray);
}

// ---- The four objects the program draws with, and the scroll bar ----

void form(TSeSkinSource& s) {
    auto* f = top<TSeSkinObject>(s, "Form", {0, 0, 375, 247});
    f->SetKind(skForm);
    f->SetColor(kWindowColor);

    auto* caption = add<TSeSkinObject>(f, "Caption", saTop, skNone, {0, 0, 375, 29});
    auto* cl = add<TSeActiveBitmap>(caption, "CaptionLeft", saLeft, skTopLeft, {0, 0, 10, 29});
    link(cl->Bitmap(), "FRAMECAPTION.BMP", 0, 29, 10, 58);
    link(cl->ActiveBitmap(), "FRAMECAPTION.BMP", 0, 0, 10, 29);
    auto* cr = add<TSeActiveBitmap>(caption, "CaptionRight", saRight, skTopRight, {365, 0, 10, 29});
    link(cr->Bitmap(), "FRAMECAPTION.BMP", 56, 29, 66, 58);
    link(cr->ActiveBitmap(), "FRAMECAPTION.BMP", 56, 0, 66, 29);
    auto* title = add<TSeActiveBitmap>(caption, "Title", saClient, skTitle, {10, 0, 355, 29});
    title->SetMasked(false);
    title->SetDrawIfOwner(true);
    title->SetTextMarginLeft(22);
    title->SetTextMarginTop(4);
    title->SetTextMarginRight(140);
    title->SetTextEffect(teShadow);
    title->SetTileStyle(tsStretch);
    link(title->Bitmap(), "FRAMECAPTION.BMP", 10, 29, 57, 58);
    link(title->ActiveBitmap(), "FRAMECAPTION.BMP", 10, 0, 57, 29);
    font(title->Font(), "Tahoma", -13, clWhite, {fsBold});
    add<TSeBitmapObject>(title, "TopBorder", saTop, skTop, {10, 0, 355, 5});

    auto* buttons = add<TSeBitmapObject>(caption, "ButtonContainer", saTopRight, skCaption, {167, 5, 204, 21});
    buttons->SetDrawIfOwner(true);
    link(buttons->Bitmap(), "TOOLBARBUTTONS.BMP", 0, 0, 20, 23);
    struct Sys {
        const char* name;
        TSeAction action;
        int left, width;
        const char* bitmap;
        const char* glyph;
    };
    const Sys sys[] = {
        {"CloseButton", sbaClose, 350, 21, "CLOSEBUTTON.bmp", "CLOSEGLYPH.BMP"},
        {"RestoreButton", sbaRestore, 327, 23, "CAPTIONBUTTON.bmp", "RESTOREGLYPH.BMP"},
        {"MaxButton", sbaMaximize, 304, 23, "CAPTIONBUTTON.bmp", "MAXIMIZEGLYPH.BMP"},
        {"MinButton", sbaMinimize, 281, 23, "CAPTIONBUTTON.bmp", "MINIMIZEGLYPH.BMP"},
        {"RollDownButton", sbaRollDown, 258, 23, "CAPTIONBUTTON.bmp", "ROLlDOWNPGLYPH.bmp"},
        {"RollUpButton", sbaRollUp, 235, 23, "CAPTIONBUTTON.bmp", "ROLLUPGLYPH.bmp"},
        {"TrayButton", sbaTray, 212, 23, "CAPTIONBUTTON.bmp", "TRAYGLYPH.bmp"},
        {"HelpButton", sbaHelp, 189, 23, "CAPTIONBUTTON.bmp", "HELPGLYPH.BMP"},
    };
    for (const Sys& b : sys) {
        auto* button = add<TSeSystemButton>(buttons, b.name, saRight, skSysButton, {b.left, 5, b.width, 21});
        button->SetAction(b.action);
        button->SetTileStyle(tsCenter);
        link(button->Bitmap(), b.bitmap, 0, 84, 21, 105);
        link(button->ActiveBitmap(), b.bitmap, 0, 0, 21, 21);
        link(button->BitmapHot(), b.bitmap, 0, 21, 21, 42);
        link(button->BitmapPressed(), b.bitmap, 0, 42, 21, 63);
        auto* g = glyph(button, {b.left + (b.width - 13) / 2, 9, 13, 13});
        link(g->Bitmap(), b.glyph, 0, 0, 13, 13);
        link(g->BitmapHot(), b.glyph, 0, 0, 13, 13);
        link(g->BitmapPressed(), b.glyph, 0, 26, 13, 39);
        if (b.action != sbaClose) link(g->BitmapFocused(), b.glyph, 0, 26, 13, 39);
        link(g->BitmapDisabled(), b.glyph, 0, 26, 13, 39);
    }

    auto* left = add<TSeActiveBitmap>(f, "Left", saLeft, skLeft, {0, 29, 5, 213});
    left->SetMasked(false);
    link(left->Bitmap(), "FRAMELEFT.BMP", 0, 31, 5, 61);
    link(left->ActiveBitmap(), "FRAMELEFT.BMP", 0, 0, 5, 30);
    auto* right = add<TSeActiveBitmap>(f, "Right", saRight, skRight, {370, 29, 5, 213});
    right->SetMasked(false);
    link(right->Bitmap(), "FRAMERIGHT.BMP", 0, 31, 5, 61);
    link(right->ActiveBitmap(), "FRAMERIGHT.BMP", 0, 0, 5, 30);

    auto* bottom = add<TSeSkinObject>(f, "Bottom", saBottom, skNone, {0, 242, 375, 5});
    bottom->SetMasked(false);
    auto* bl = add<TSeActiveBitmap>(bottom, "BottomLeft", saLeft, skBottomLeft, {0, 242, 5, 5});
    link(bl->Bitmap(), "FRAMEBOTTOM.BMP", 0, 5, 5, 10);
    link(bl->ActiveBitmap(), "FRAMEBOTTOM.BMP", 0, 0, 5, 5);
    auto* br = add<TSeActiveBitmap>(bottom, "BottomRight", saRight, skBottomRight, {370, 242, 5, 5});
    link(br->Bitmap(), "FRAMEBOTTOM.BMP", 44, 5, 49, 10);
    link(br->ActiveBitmap(), "FRAMEBOTTOM.BMP", 44, 0, 49, 5);
    auto* bc = add<TSeActiveBitmap>(bottom, "BottomCenter", saClient, skBottom, {5, 242, 365, 5});
    bc->SetMasked(false);
    link(bc->Bitmap(), "FRAMEBOTTOM.BMP", 4, 5, 45, 10);
    link(bc->ActiveBitmap(), "FRAMEBOTTOM.BMP", 4, 0, 45, 5);

    auto* client = add<TSeSkinObject>(f, "Client", saClient, skClient, {5, 29, 365, 213});
    client->SetMasked(false);
    client->SetDrawIfOwner(true);
    client->SetColor(kWindowColor);

    auto* sysMenu = add<TSeSystemButton>(f, "SysMenu", saTopLeft, skSysButton, {8, 8, 20, 20});
    sysMenu->SetAction(sbaSysMenu);
}

void button(TSeSkinSource& s) {
    auto* b = top<TSeSkinObject>(s, "Button", {0, 0, 200, 100});
    auto* face = add<TSeButtonObject>(b, "Face", saNone, skNone, {0, 0, 129, 44});
    stretch(face, 5);
    cells(face, "BUTTON.bmp", 20, 23, 0, 1, 2, 3, 4);
    textFonts(add<TSeTextObject>(b, "Text", saNone, skNone, {0, 50, 123, 25}), "Comic Sans MS", -20);
}

void panel(TSeSkinSource& s) {
    auto* p = top<TSeSkinObject>(s, "Panel", {0, 0, 200, 100});
    auto* frame = add<TSeBitmapObject>(p, "Frame", saNone, skNone, {8, 28, 183, 67});
    stretch(frame, 2);
    link(frame->Bitmap(), "NORMALGROUPBACKGROUND.BMP", 0, 0, 111, 10);
    auto* caption = add<TSeBitmapObject>(p, "Caption", saNone, skNone, {8, 4, 183, 23});
    caption->SetMarginLeft(4);
    caption->SetMarginRight(4);
    caption->SetTextMarginLeft(3);
    caption->SetTileStyle(tsStretch);
    caption->SetBorderTileStyle(tsStretch);
    link(caption->Bitmap(), "NORMALGROUPHEAD.BMP", 0, 0, 111, 21);
    for (auto [name, left, bitmap] : {std::tuple{"ButtonRollup", 169, "NORMALGROUPCOLLAPSE.BMP"},
                                      std::tuple{"ButtonRolldown", 149, "NORMALGROUPEXPAND.BMP"}}) {
        auto* b = add<TSeButtonObject>(p, name, saNone, skNone, {left, 6, 18, 18});
        link(b->Bitmap(), bitmap, 0, 0, 18, 18);
        link(b->BitmapHot(), bitmap, 0, 19, 18, 37);
        link(b->BitmapPressed(), bitmap, 0, 38, 18, 56);
    }
    auto* hide = add<TSeButtonObject>(p, "ButtonHide", saNone, skNone, {168, 5, 22, 21});
    link(hide->Bitmap(), "CLOSEBUTTON.bmp", 0, 0, 21, 21);
    auto* g = glyph(hide, {172, 9, 13, 13});
    link(g->Bitmap(), "CLOSEGLYPH.BMP", 0, 0, 13, 13);
    link(g->BitmapHot(), "CLOSEGLYPH.BMP", 0, 0, 13, 13);
    link(g->BitmapPressed(), "CLOSEGLYPH.BMP", 0, 26, 13, 39);
    link(g->BitmapDisabled(), "CLOSEGLYPH.BMP", 0, 26, 13, 39);
}

void checkStrip(TSeSkinObject* parent, const char* name, R r, int first) {
    auto* b = add<TSeButtonObject>(parent, name, saNone, skNone, r);
    cells(b, "CHECKBOX13.bmp", 13, 13, first, first + 1, first + 2, first + 3);
}

void listBox(TSeSkinSource& s) {
    auto* l = top<TSeSkinObject>(s, "ListBox", {0, 0, 200, 100});
    lineFrame(l, "Frame", {4, 5, 122, 90}, kFrameLine, clWhite);
    checkStrip(l, "Unchecked", {10, 13, 13, 13}, 0);
    checkStrip(l, "Checked", {10, 30, 13, 13}, 4);
    checkStrip(l, "Mixed", {10, 47, 13, 13}, 8);
    auto* item = add<TSeActiveObject>(l, "Item", saNone, skNone, {27, 9, 67, 20});
    font(item->Font(), "Comic Sans MS", -16, clWindowText);
    font(item->ActiveFont(), "Tahoma", -11, clWhite);
    item->SetActiveColor(kHighlight);
}

// An arrow button of SCROLLARROWS.BMP with its glyph; `dir` 0 up, 1 down, 2 left, 3 right.
TSeButtonObject* arrowButton(TSeSkinObject* parent, const char* name, R r, int dir) {
    auto* b = add<TSeButtonObject>(parent, name, saNone, skNone, r);
    cells(b, "SCROLLARROWS.BMP", 17, 17, dir * 4, dir * 4 + 1, dir * 4 + 2, dir * 4 + 3);
    auto* g = glyph(b, {r.l + 4, r.t + 4, 9, 9});
    cells(g, "SCROLLARROWGLYPHS.BMP", 9, 9, dir * 4, dir * 4 + 1, dir * 4 + 2, dir * 4 + 3);
    return b;
}

void scrollBar(TSeSkinSource& s) {
    auto* sb = top<TSeSkinObject>(s, "ScrollBar", {0, 0, 200, 100});
    auto* horz = add<TSeBitmapObject>(sb, "HorzFrame", saNone, skNone, {0, 83, 183, 17});
    horz->SetTileStyle(tsStretch);
    link(horz->Bitmap(), "SCROLLSHAFTHORIZONTAL.BMP", 0, 0, 17, 17);
    auto* vert = add<TSeBitmapObject>(sb, "VertFrame", saNone, skNone, {183, 0, 17, 83});
    vert->SetTileStyle(tsStretch);
    link(vert->Bitmap(), "SCROLLSHAFTVERTICAL.BMP", 0, 0, 17, 17);
    arrowButton(sb, "LeftButton", {0, 83, 17, 17}, 2);
    arrowButton(sb, "RightButton", {166, 83, 17, 17}, 3);
    arrowButton(sb, "TopButton", {183, 0, 17, 17}, 0);
    arrowButton(sb, "BottomButton", {183, 66, 17, 17}, 1);
    auto* hs = add<TSeButtonObject>(sb, "HorzSlider", saNone, skNone, {60, 83, 40, 17});
    stretch(hs, 4);
    cells(hs, "SCROLLTHUMBHORIZONTAL.BMP", 22, 15, 0, 1, 2, 3);
    cells(glyph(hs, {76, 87, 8, 8}), "SCROLLTHUMBGRIPPERHORIZONTAL.BMP", 8, 8, 0, 1, 2, 3);
    auto* vs = add<TSeButtonObject>(sb, "VertSlider", saNone, skNone, {183, 25, 17, 40});
    stretch(vs, 4);
    cells(vs, "SCROLLTHUMBVERTICAL.BMP", 15, 22, 0, 1, 2, 3);
    cells(glyph(vs, {187, 41, 8, 8}), "SCROLLTHUMBGRIPPERVERTICAL.BMP", 8, 8, 0, 1, 2, 3);
}

// ---- The other objects of the skin ----

void mdiButton(TSeSkinObject* parent, const char* name, int left, const char* glyphBitmap) {
    auto* b = add<TSeButtonObject>(parent, name, saNone, skNone, {left, 5, 13, 13});
    cells(b, "MDICAPTIONBUTTON.BMP", 13, 13, 0, 1, 2, 3);
    cells(glyph(b, {left + 1, 6, 10, 10}), glyphBitmap, 10, 10, 0, 1, 2, 3);
}

TSeActiveObject* menuItem(TSeSkinObject* parent, TSeKind kind, R r, TColor color) {
    auto* item = add<TSeActiveObject>(parent, "Item", saNone, kind, r);
    item->SetColor(color);
    item->SetActiveColor(kHighlight);
    item->SetTextMarginLeft(6);
    item->SetTextMarginRight(6);
    font(item->Font(), "Tahoma", -11, clWindowText);
    font(item->ActiveFont(), "Tahoma", -11, clWhite);
    return item;
}

void menuBar(TSeSkinSource& s) {
    auto* m = top<TSeSkinObject>(s, "MenuBar", {0, 0, 200, 24});
    m->SetKind(skMenuBar);
    auto* back = add<TSeBitmapObject>(m, "Background", saClient, skNone, {0, 0, 200, 24});
    back->SetTileStyle(tsStretch);
    link(back->Bitmap(), "TOOLBARBACKGROUND.BMP", 0, 0, 320, 13);
    menuItem(m, skMenuBarItem, {4, 2, 50, 20}, clNone)->SetTextAlign(taCenter);
    mdiButton(m, "MDIMinimize", 154, "MDIGLYPHMINIMIZE.BMP");
    mdiButton(m, "MDIRestore", 168, "MDIGLYPHRESTORE.BMP");
    mdiButton(m, "MDIClose", 182, "MDIGLYPHCLOSE.BMP");
}

void popupMenu(TSeSkinSource& s) {
    auto* m = top<TSeSkinObject>(s, "PopupMenu", {0, 0, 150, 100});
    m->SetKind(skPopupMenu);
    lineFrame(m, "Frame", {0, 0, 150, 100}, kSteelLine, kMenuFace);
    menuItem(m, skPopupMenuItem, {3, 3, 144, 20}, kMenuFace);
    checkStrip(m, "Check", {6, 6, 13, 13}, 4);
}

void checkBox(TSeSkinSource& s) {
    auto* c = top<TSeSkinObject>(s, "CheckBox", {0, 0, 120, 60});
    checkStrip(c, "Unchecked", {2, 3, 13, 13}, 0);
    checkStrip(c, "Checked", {2, 23, 13, 13}, 4);
    checkStrip(c, "Mixed", {2, 43, 13, 13}, 8);
    auto* t = add<TSeTextObject>(c, "Text", saNone, skNone, {20, 0, 100, 19});
    t->SetColor(clNone);
    textFonts(t, "Tahoma", -11);
}

void radioButton(TSeSkinSource& s) {
    auto* r = top<TSeSkinObject>(s, "RadioButton", {0, 0, 120, 40});
    for (auto [name, y, first] : {std::tuple{"Unchecked", 3, 0}, std::tuple{"Checked", 23, 4}}) {
        auto* b = add<TSeButtonObject>(r, name, saNone, skNone, {2, y, 13, 13});
        cells(b, "RADIOBUTTON13.bmp", 13, 13, first, first + 1, first + 2, first + 3);
    }
    auto* t = add<TSeTextObject>(r, "Text", saNone, skNone, {20, 0, 100, 19});
    t->SetColor(clNone);
    textFonts(t, "Tahoma", -11);
}

void speedButton(TSeSkinSource& s) {
    auto* b = top<TSeSkinObject>(s, "SpeedButton", {0, 0, 60, 30});
    auto* face = add<TSeButtonObject>(b, "Face", saNone, skNone, {0, 0, 60, 30});
    stretch(face, 4);
    cells(face, "TOOLBARBUTTONS.BMP", 20, 23, 0, 1, 2, 4, 5);
    auto* t = add<TSeTextObject>(b, "Text", saNone, skNone, {0, 0, 60, 30});
    t->SetColor(clNone);
    t->SetTextAlign(taCenter);
    textFonts(t, "Tahoma", -11);
}

void groupBox(TSeSkinSource& s) {
    auto* g = top<TSeSkinObject>(s, "GroupBox", {0, 0, 200, 100});
    auto* frame = add<TSeBitmapObject>(g, "Frame", saNone, skNone, {0, 7, 200, 93});
    stretch(frame, 4);
    link(frame->Bitmap(), "GROUPBOX.BMP", 0, 0, 22, 20);
    auto* caption = add<TSeTextObject>(g, "Caption", saNone, skNone, {8, 0, 80, 15});
    caption->SetColor(kWindowColor);
    caption->SetTextMarginLeft(3);
    textFonts(caption, "Tahoma", -11);
}

void progressBar(TSeSkinSource& s) {
    auto* p = top<TSeSkinObject>(s, "ProgressBar", {0, 0, 200, 100});
    auto* frame = add<TSeButtonObject>(p, "Frame", saNone, skNone, {0, 0, 150, 16});
    stretch(frame, 2);
    link(frame->Bitmap(), "FIELDOUTLINEBLUE.BMP", 0, 0, 7, 7);
    auto* chunk = add<TSeBitmapObject>(p, "Chunk", saNone, skNone, {2, 2, 80, 12});
    link(chunk->Bitmap(), "PROGRESSCHUNK.BMP", 0, 0, 10, 12);
    auto* vframe = add<TSeBitmapObject>(p, "VertFrame", saNone, skNone, {170, 0, 19, 100});
    link(vframe->Bitmap(), "PROGRESSTRACKVERT.BMP", 0, 0, 19, 9);
    auto* vchunk = add<TSeBitmapObject>(p, "VertChunk", saNone, skNone, {173, 40, 12, 60});
    link(vchunk->Bitmap(), "PROGRESSCHUNKVERT.BMP", 0, 0, 12, 10);
}

void trackBar(TSeSkinSource& s) {
    auto* t = top<TSeSkinObject>(s, "TrackBar", {0, 0, 200, 100});
    auto* track = add<TSeBitmapObject>(t, "Track", saNone, skNone, {8, 10, 150, 5});
    stretch(track, 2);
    link(track->Bitmap(), "SLIDERTRACK.BMP", 0, 0, 5, 5);
    const std::tuple<const char*, int, const char*> horizontal[] = {{"Thumb", 40, "TRACKBARHORIZONTAL.BMP"},
                                                                    {"ThumbUp", 80, "TRACKBARUP13.BMP"},
                                                                    {"ThumbDown", 120, "TRACKBARDOWN13.BMP"}};
    for (auto [name, left, bitmap] : horizontal)
        cells(add<TSeButtonObject>(t, name, saNone, skNone, {left, 2, 11, 21}), bitmap, 11, 21, 0, 1, 2, 3, 4);
    auto* vtrack = add<TSeBitmapObject>(t, "VertTrack", saNone, skNone, {180, 8, 5, 85});
    stretch(vtrack, 2);
    link(vtrack->Bitmap(), "SLIDERTRACK.BMP", 0, 0, 5, 5);
    const std::tuple<const char*, int, const char*> vertical[] = {{"VertThumb", 30, "TRACKBARVERTICAL.BMP"},
                                                                  {"ThumbLeft", 50, "TRACKBARLEFT13.BMP"},
                                                                  {"ThumbRight", 70, "TRACKBARRIGHT13.BMP"}};
    for (auto [name, y, bitmap] : vertical)
        cells(add<TSeButtonObject>(t, name, saNone, skNone, {172, y, 21, 11}), bitmap, 21, 11, 0, 1, 2, 3, 4);
}

TSeButtonObject* fieldFrame(TSeSkinObject* parent, R r) {
    auto* frame = add<TSeButtonObject>(parent, "Frame", saNone, skNone, r);
    stretch(frame, 2);
    link(frame->Bitmap(), "FIELDOUTLINEBLUE.BMP", 0, 0, 7, 7);
    link(frame->BitmapHot(), "FIELDOUTLINEBLUE.BMP", 7, 0, 14, 7);
    link(frame->BitmapFocused(), "FIELDOUTLINEBLUE.BMP", 7, 0, 14, 7);
    return frame;
}

void edit(TSeSkinSource& s) {
    auto* e = top<TSeSkinObject>(s, "Edit", {0, 0, 120, 22});
    fieldFrame(e, {0, 0, 120, 22});
}

void comboBox(TSeSkinSource& s) {
    auto* c = top<TSeSkinObject>(s, "ComboBox", {0, 0, 120, 22});
    fieldFrame(c, {0, 0, 120, 22});
    auto* b = add<TSeButtonObject>(c, "Button", saNone, skNone, {103, 3, 15, 16});
    cells(b, "COMBOBUTTON.BMP", 15, 16, 0, 1, 2, 3);
    cells(glyph(b, {105, 7, 10, 7}), "COMBOBUTTONGLYPH.BMP", 10, 7, 0, 1, 2, 3);
}

void spinButton(TSeSkinSource& s) {
    auto* sp = top<TSeSkinObject>(s, "SpinButton", {0, 0, 17, 34});
    arrowButton(sp, "UpButton", {0, 0, 17, 17}, 0);
    arrowButton(sp, "DownButton", {0, 17, 17, 17}, 1);
}

void tabs(TSeSkinSource& s) {
    auto* t = top<TSeSkinObject>(s, "Tabs", {0, 0, 200, 100});
    auto* pane = add<TSeBitmapObject>(t, "Pane", saNone, skNone, {0, 20, 200, 80});
    stretch(pane, 4);
    link(pane->Bitmap(), "TABPANEEDGE.BMP", 0, 0, 48, 48);
    auto* tab = add<TSeButtonObject>(t, "Tab", saNone, skNone, {2, 0, 70, 21});
    stretch(tab, 4);
    tab->SetMarginBottom(0);
    cells(tab, "TABITEM.BMP", 18, 18, 0, 1, 2, 3, 4);
    auto* text = add<TSeTextObject>(tab, "Text", saClient, skNone, {2, 0, 70, 21});
    text->SetColor(clNone);
    text->SetTextAlign(taCenter);
    textFonts(text, "Tahoma", -11);
}

void grid(TSeSkinSource& s) {
    auto* g = top<TSeSkinObject>(s, "Grid", {0, 0, 200, 100});
    lineFrame(g, "Frame", {0, 0, 200, 100}, kFrameLine, clWhite);
    auto* fixed = add<TSeButtonObject>(g, "FixedCell", saNone, skNone, {1, 1, 64, 18});
    stretch(fixed, 3);
    cells(fixed, "LISTVIEWHEADER.BMP", 18, 18, 0, 1, 2, 3, 4);
    auto* cell = add<TSeColorButtonObject>(g, "Cell", saNone, skNone, {1, 19, 64, 20});
    cell->SetColor(clWhite);
    cell->SetTextMarginLeft(3);
    font(cell->Font(), "Tahoma", -11, clWindowText);
    cell->SetHotColor(RGB(226, 236, 250));
    font(cell->HotFont(), "Tahoma", -11, clWindowText);
    cell->SetPressedColor(kHighlight);
    font(cell->PressedFont(), "Tahoma", -11, clWhite);
    cell->SetFocusedColor(kHighlight);
    font(cell->FocusedFont(), "Tahoma", -11, clWhite);
    cell->SetDisabledColor(RGB(240, 240, 240));
    font(cell->DisabledFont(), "Tahoma", -11, clGray);
}

TSeBitmapObject* toolbarBack(TSeSkinObject* parent, R r) {
    auto* back = add<TSeBitmapObject>(parent, "Background", saClient, skNone, r);
    back->SetTileStyle(tsStretch);
    link(back->Bitmap(), "TOOLBARBACKGROUND.BMP", 0, 0, 320, 13);
    return back;
}

void gripper(TSeSkinObject* parent, R r) {
    auto* g = add<TSeBitmapObject>(parent, "Gripper", saLeft, skNone, r);
    link(g->Bitmap(), "TOOLBARGRIPPERVERT.BMP", 0, 0, 10, 6);
}

void controlBar(TSeSkinSource& s) {
    auto* c = top<TSeSkinObject>(s, "ControlBar", {0, 0, 200, 30});
    toolbarBack(c, {10, 0, 190, 30});
    gripper(c, {0, 0, 10, 30});
}

void toolbar(TSeSkinSource& s) {
    auto* t = top<TSeSkinObject>(s, "Toolbar", {0, 0, 200, 30});
    toolbarBack(t, {10, 0, 190, 30});
    gripper(t, {0, 0, 10, 30});
    auto* b = add<TSeButtonObject>(t, "Button", saNone, skNone, {14, 3, 24, 24});
    stretch(b, 4);
    cells(b, "TOOLBARBUTTONS.BMP", 20, 23, 0, 1, 2, 4, 5);
}

void header(TSeSkinSource& s) {
    auto* h = top<TSeSkinObject>(s, "Header", {0, 0, 200, 18});
    auto* section = add<TSeButtonObject>(h, "Section", saNone, skNone, {0, 0, 100, 18});
    stretch(section, 3);
    cells(section, "LISTVIEWHEADER.BMP", 18, 18, 0, 1, 2, 3, 4);
    auto* text = add<TSeTextObject>(h, "Text", saNone, skNone, {0, 0, 100, 18});
    text->SetColor(clNone);
    text->SetTextMarginLeft(4);
    textFonts(text, "Tahoma", -11);
}

void statusBar(TSeSkinSource& s) {
    auto* st = top<TSeSkinObject>(s, "StatusBar", {0, 0, 200, 20});
    auto* back = add<TSeBitmapObject>(st, "Background", saClient, skNone, {0, 0, 184, 20});
    stretch(back, 2);
    link(back->Bitmap(), "STATUSBACKGROUND.BMP", 0, 0, 68, 15);
    auto* pane = add<TSeBitmapObject>(st, "Pane", saNone, skNone, {100, 2, 3, 16});
    pane->SetTileStyle(tsStretch);
    link(pane->Bitmap(), "STATUSPANE.BMP", 0, 0, 3, 15);
    auto* grip = add<TSeButtonObject>(st, "Grip", saRight, skNone, {184, 0, 16, 20});
    grip->SetTileStyle(tsCenter);
    link(grip->Bitmap(), "RESIZEGRIP2.BMP", 0, 0, 16, 17);
    link(grip->BitmapHot(), "RESIZEGRIP2.BMP", 16, 0, 32, 17);
}

void scrollBox(TSeSkinSource& s) {
    auto* b = top<TSeSkinObject>(s, "ScrollBox", {0, 0, 200, 100});
    lineFrame(b, "Frame", {0, 0, 200, 100}, kSteelLine, kWindowColor);
}

void splitter(TSeSkinSource& s) {
    auto* sp = top<TSeSkinObject>(s, "Splitter", {0, 0, 10, 100});
    sp->SetDrawIfOwner(true);
    sp->SetColor(RGB(214, 218, 224));
    auto* grip = add<TSeBitmapObject>(sp, "Grip", saCenter, skNone, {0, 47, 10, 6});
    link(grip->Bitmap(), "TOOLBARGRIPPERVERT.BMP", 0, 0, 10, 6);
}

}  // namespace

void addSteelObjects(TSeSkinSource& s) {
    form(s);
    menuBar(s);
    popupMenu(s);
    checkBox(s);
    radioButton(s);
    scrollBar(s);
    button(s);
    speedButton(s);
    groupBox(s);
    progressBar(s);
    trackBar(s);
    listBox(s);
    edit(s);
    comboBox(s);
    spinButton(s);
    panel(s);
    tabs(s);
    grid(s);
    controlBar(s);
    toolbar(s);
    header(s);
    statusBar(s);
    scrollBox(s);
    splitter(s);
}

}  // namespace mkskin
