// Skin objects: the alignment passes, hit testing, drawing (fills, separators, titles, pictures
// by state, nine-piece frames), regions, hue, copies, frame buttons and the second family.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "skin/SeActiveBitmap.h"
#include "skin/SeActiveObject.h"
#include "skin/SeActiveSkinObject.h"
#include "skin/SeBitmap.h"
#include "skin/SeBitmapBoxObject.h"
#include "skin/SeBitmapList.h"
#include "skin/SeButtonObject.h"
#include "skin/SeColorButtonObject.h"
#include "skin/SeLinkSkinObject.h"
#include "skin/SeRollPanelObject.h"
#include "skin/SeSysButtonSkinObject.h"
#include "skin/SeSystemButton.h"
#include "skin/SeTextObject.h"

using namespace se;

namespace {

constexpr Pixel K = kKeyPixel;
constexpr Pixel kRed = 0xFFFF0000;
constexpr Pixel kBlue = 0xFF0000FF;
constexpr Pixel kBack = 0xFF102030;

// A drawing target: a bitmap whose context the objects draw on, pre-filled with kBack.
struct Target {
    TseBitmap bitmap;
    Target(int w, int h) {
        bitmap.SetSize(w, h);
        bitmap.Fill(kBack);
    }
    HDC dc() const { return bitmap.DC(); }
    Pixel at(int x, int y) const { return bitmap.GetPixel(x, y) | 0xFF000000; }
    int count(Pixel p) const {
        int n = 0;
        for (size_t i = 0; i < bitmap.PixelCount(); ++i) n += (bitmap.Bits()[i] | 0xFF000000) == p;
        return n;
    }
};

TseBitmap* addBitmap(TseBitmapList& list, const char* name, int w, int h, const std::vector<Pixel>& pixels) {
    auto* b = new TseBitmap();
    b->SetName(name);
    b->SetSize(w, h);
    for (int i = 0; i < w * h && i < static_cast<int>(pixels.size()); ++i)
        b->Bits()[i] = pixels[static_cast<size_t>(i)];
    b->UpdateAlphaFlag();
    b->ReplaceKeyColor(kKeyColor);
    list.Add(b);
    return b;
}

template <class T = TSeSkinObject>
T* child(TSeSkinObject& parent, const char* name, se::TSeAlign align, int w, int h) {
    T* c = parent.AddChild<T>(name);
    c->SetAlign(align);
    c->SetBounds(gfx::Rect::fromSize(0, 0, w, h));
    return c;
}

void setLink(TseBitmapLink* link, const char* name, gfx::Rect r) {
    link->SetName(name);
    link->SetRect(r);
}

// A control and skinned form that record what the objects ask of them.
struct FakeHost : ISeSkinObjectHost, ISeSkinForm {
    std::vector<TSeSkinObject*> invalidated;
    std::vector<std::string> actions;
    TSeBorderIcons icons{kbiClose, kbiSystemMenu, kbiMinimize, kbiMaximize};
    int hints = 0;
    bool answersForm = true;

    LRESULT SkinObjectMessage(UINT msg, TSeSkinObject* object) override {
        if (msg == SM_INVALIDATEOBJECT) invalidated.push_back(object);
        if (msg == SM_GETSKINFORM && answersForm) return SkinFormToResult(this);
        return 0;
    }
    TSeBorderIcons SkinBorderIcons() const override { return icons; }
    void SkinClose() override { actions.push_back("close"); }
    void SkinHelp() override { actions.push_back("help"); }
    void SkinMinimize() override { actions.push_back("minimize"); }
    void SkinMaximize() override { actions.push_back("maximize"); }
    void SkinRestore() override { actions.push_back("restore"); }
    void SkinRollup() override { actions.push_back("rollup"); }
    void SkinMinToTray() override { actions.push_back("tray"); }
    void SkinShowSystemMenu() override { actions.push_back("sysmenu"); }
    void SkinCustomAction(TSeSkinObject*) override { actions.push_back("custom"); }
    void SkinShowHint(TSeSkinObject*) override { ++hints; }
};

}  // namespace

TEST(SkinObjectLayout, PassesPlaceChildrenByTheirAlignment) {
    TSeSkinObject root;
    // Listed out of pass order on purpose: the passes, not the child order, decide who goes first.
    auto* top1 = child(root, "Top1", saTop, 0, 10);
    auto* top2 = child(root, "Top2", saTop, 0, 20);
    auto* mostTop = child(root, "MostTop", saMostTop, 0, 5);
    auto* bottom = child(root, "Bottom", saBottom, 0, 7);
    auto* left = child(root, "Left", saLeft, 11, 0);
    auto* mostRight = child(root, "MostRight", saMostRight, 3, 0);
    auto* right = child(root, "Right", saRight, 4, 0);
    auto* client = child(root, "Client", saClient, 1, 1);
    auto* centre = child(root, "Centre", saCenter, 9, 13);
    auto* hidden = child(root, "Hidden", saTop, 0, 50);
    hidden->SetVisible(false);
    auto* fixed = child(root, "Fixed", saNone, 0, 0);
    fixed->SetBounds({1, 2, 3, 4});

    root.SetBounds({100, 200, 200, 300});

    // The most-top band sits above both top bands; of two top bands the first in order is higher.
    // The most-right column is placed before the top bands, so it reaches down past them.
    EXPECT_EQ(mostTop->BoundsRect(), (gfx::Rect{100, 200, 200, 205}));
    EXPECT_EQ(mostRight->BoundsRect(), (gfx::Rect{197, 205, 200, 300}));
    EXPECT_EQ(top1->BoundsRect(), (gfx::Rect{100, 205, 197, 215}));
    EXPECT_EQ(top2->BoundsRect(), (gfx::Rect{100, 215, 197, 235}));
    EXPECT_EQ(bottom->BoundsRect(), (gfx::Rect{100, 293, 197, 300}));
    EXPECT_EQ(left->BoundsRect(), (gfx::Rect{100, 235, 111, 293}));
    EXPECT_EQ(right->BoundsRect(), (gfx::Rect{193, 235, 197, 293}));
    EXPECT_EQ(client->BoundsRect(), (gfx::Rect{111, 235, 193, 293}));
    // Centred in the free area (82 x 58): (82 - 9) div 2 = 36, (58 - 13) div 2 = 22.
    EXPECT_EQ(centre->BoundsRect(), gfx::Rect::fromSize(147, 257, 9, 13));
    EXPECT_EQ(hidden->BoundsRect(), gfx::Rect::fromSize(0, 0, 0, 50));
    EXPECT_EQ(fixed->BoundsRect(), (gfx::Rect{1, 2, 3, 4}));
}

TEST(SkinObjectLayout, CentreWithAnOddRemainderRoundsTowardTheTop) {
    TSeSkinObject root;
    auto* glyph = child(root, "Glyph", saCenter, 13, 13);
    root.SetBounds({0, 0, 23, 20});
    EXPECT_EQ(glyph->Top(), 3);
    EXPECT_EQ(glyph->Left(), 5);
}

TEST(SkinObjectLayout, CornerAnchoredChildrenFollowTheSizeChangeOnce) {
    TSeSkinObject root;
    root.SetBounds({0, 0, 100, 50});
    auto* topRight = child(root, "TR", saTopRight, 10, 10);
    topRight->SetBounds(gfx::Rect::fromSize(85, 5, 10, 10));
    auto* grandchild = child(*topRight, "Inner", saNone, 2, 2);
    grandchild->SetBounds(gfx::Rect::fromSize(86, 6, 2, 2));
    auto* bottomLeft = child(root, "BL", saBottomLeft, 10, 10);
    bottomLeft->SetBounds(gfx::Rect::fromSize(5, 35, 10, 10));
    auto* bottomRight = child(root, "BR", saBottomRight, 10, 10);
    bottomRight->SetBounds(gfx::Rect::fromSize(85, 35, 10, 10));
    auto* invisible = child(root, "Inv", saTopRight, 10, 10);
    invisible->SetBounds(gfx::Rect::fromSize(80, 0, 10, 10));
    invisible->SetVisible(false);

    const gfx::Rect bigger{0, 0, 130, 70};
    root.SetBounds(bigger);
    root.SetBounds(bigger);  // the same bounds again align nothing
    root.AlignChildren();    // and neither does aligning again at the same size

    EXPECT_EQ(topRight->BoundsRect(), gfx::Rect::fromSize(115, 5, 10, 10));
    EXPECT_EQ(grandchild->BoundsRect(), gfx::Rect::fromSize(116, 6, 2, 2));  // travels with its parent
    EXPECT_EQ(bottomLeft->BoundsRect(), gfx::Rect::fromSize(5, 55, 10, 10));
    EXPECT_EQ(bottomRight->BoundsRect(), gfx::Rect::fromSize(115, 55, 10, 10));
    EXPECT_EQ(invisible->Left(), 110);  // anchored moves apply to invisible children too
}

TEST(SkinObjectLayout, NegativeSizesBecomeZero) {
    TSeSkinObject o;
    o.SetBounds({10, 10, 5, 2});
    EXPECT_EQ(o.Width(), 0);
    EXPECT_EQ(o.Height(), 0);
    EXPECT_EQ(o.Left(), 10);
}

TEST(SkinObjectHitTest, LaterChildrenWinAndTransparentOnesAreSkipped) {
    TSeSkinObject root;
    root.SetBounds({0, 0, 100, 100});
    auto* a = child(root, "A", saNone, 0, 0);
    a->SetBounds({0, 0, 60, 60});
    auto* b = child(root, "B", saNone, 0, 0);
    b->SetBounds({40, 40, 100, 100});
    auto* glyph = child(*b, "Glyph", saNone, 0, 0);
    glyph->SetBounds({45, 45, 55, 55});
    glyph->SetKind(skTranparent);

    EXPECT_EQ(root.ObjectAtPoint({50, 50}), b);  // both contain it: the later one
    EXPECT_EQ(root.ObjectAtPoint({10, 10}), a);
    EXPECT_EQ(root.ObjectAtPoint({70, 10}), &root);
    EXPECT_EQ(root.ObjectAtPoint({100, 100}), nullptr);  // right and bottom are outside
    b->SetVisible(false);
    EXPECT_EQ(root.ObjectAtPoint({50, 50}), a);
    root.SetVisible(false);
    EXPECT_EQ(root.ObjectAtPoint({10, 10}), nullptr);
}

TEST(SkinObjectLookup, ByNameIgnoringCaseAndByKindDepthFirst) {
    TSeSkinObject root;
    root.SetName("Button");
    auto* face = root.AddChild<TSeButtonObject>("Face");
    auto* deep = face->AddChild<TSeSkinObject>("Deep");
    deep->SetKind(skClient);
    auto* later = root.AddChild<TSeSkinObject>("Later");
    later->SetKind(skClient);
    EXPECT_EQ(root.FindObjectByName("face"), face);
    EXPECT_EQ(root.FindObjectByName("BUTTON"), &root);
    EXPECT_EQ(root.FindObjectByName("missing"), nullptr);
    EXPECT_EQ(root.FindObjectByKind(skClient), deep);
    EXPECT_EQ(root.FindObjectByKind(skTitle), nullptr);
}

TEST(SkinObjectDraw, FillTextAndChildren) {
    Target t(40, 30);
    TSeSkinObject empty;
    empty.SetColor(clNone);
    empty.SetBounds({0, 0, 40, 30});
    empty.Draw(t.dc());
    EXPECT_EQ(t.count(kBack), 40 * 30);  // no colour, no children, no text: nothing

    TSeSkinObject filled;
    filled.SetColor(RGB(255, 0, 0));
    filled.SetBounds({5, 5, 15, 10});
    filled.Draw(t.dc());
    EXPECT_EQ(t.count(kRed), 10 * 5);
    EXPECT_EQ(t.at(5, 5), kRed);
    EXPECT_EQ(t.at(15, 5), kBack);

    // A parent without DrawIfOwner paints only its children.
    Target u(40, 30);
    TSeSkinObject parent;
    parent.SetColor(RGB(0, 0, 255));
    parent.SetBounds({0, 0, 40, 30});
    auto* c = child(parent, "C", saNone, 0, 0);
    c->SetColor(RGB(255, 0, 0));
    c->SetBounds({0, 0, 2, 2});
    parent.Draw(u.dc());
    EXPECT_EQ(u.count(kRed), 4);
    EXPECT_EQ(u.count(kBlue), 0);
    parent.SetDrawIfOwner(true);
    parent.Draw(u.dc());
    EXPECT_EQ(u.count(kBlue), 40 * 30 - 4);
}

TEST(SkinObjectDraw, DashTextIsASeparatorLine) {
    Target t(60, 30);
    TSeSkinObject o;
    o.SetColor(clNone);
    o.Font()->SetColor(RGB(0, 0, 255));
    o.SetBounds(gfx::Rect::fromSize(10, 4, 40, 21));
    o.SetText(u"-");
    o.Draw(t.dc());
    // 21 div 2 - 1 = 9 below the top, 3 in from each side, one pixel high.
    EXPECT_EQ(t.count(kBlue), 34);
    for (int x = 13; x < 47; ++x) EXPECT_EQ(t.at(x, 13), kBlue) << x;
    EXPECT_EQ(t.at(12, 13), kBack);
    EXPECT_EQ(t.at(47, 13), kBack);
}

TEST(SkinObjectDraw, TitleTextIsCutWithDots) {
    Target t(300, 40);
    TSeSkinObject title;
    title.Font()->SetName("Tahoma");
    title.Font()->SetHeight(-13);
    TSeFontSelection font(t.dc(), *title.Font());
    const WideString text = u"A rather long window caption";
    gfx::Size full;
    GetTextExtentPoint32W(t.dc(), text.data(), static_cast<int>(text.size()), &full);
    ASSERT_GT(full.cx, 40);

    EXPECT_EQ(TSeSkinObject::EllipsisText(t.dc(), text, full.cx), text);
    const WideString cut = TSeSkinObject::EllipsisText(t.dc(), text, full.cx / 2);
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), u"...");
    EXPECT_EQ(text.substr(0, cut.size() - 3), cut.substr(0, cut.size() - 3));
    gfx::Size shown, longer;
    GetTextExtentPoint32W(t.dc(), cut.data(), static_cast<int>(cut.size()), &shown);
    EXPECT_LE(shown.cx, full.cx / 2);
    // One more character would not fit.
    const WideString next = text.substr(0, cut.size() - 2) + u"...";
    GetTextExtentPoint32W(t.dc(), next.data(), static_cast<int>(next.size()), &longer);
    EXPECT_GT(longer.cx, full.cx / 2);
    // Too narrow even for one character and the dots: the dots alone.
    EXPECT_EQ(TSeSkinObject::EllipsisText(t.dc(), text, 3), u"...");
}

namespace {

// A 2 x 8 bitmap of four 2 x 2 cells: red, blue, green, white.
struct CellSkin {
    TseBitmapList list;
    CellSkin() {
        const Pixel R = kRed, B = kBlue, G = 0xFF00FF00, W = 0xFFFFFFFF;
        addBitmap(list, "CELLS.BMP", 2, 8, {R, R, R, R, B, B, B, B, G, G, G, G, W, W, W, W});
    }
};

}  // namespace

TEST(SkinButtonObject, PictureByStateFallsBackToNormal) {
    CellSkin skin;
    TSeButtonObject button;
    setLink(button.Bitmap(), "cells.bmp", {0, 0, 2, 2});
    setLink(button.BitmapHot(), "CELLS.BMP", {0, 2, 2, 2});  // empty rectangle: not usable
    setLink(button.BitmapPressed(), "CELLS.BMP", {0, 4, 2, 6});
    setLink(button.BitmapDisabled(), "MISSING.BMP", {0, 6, 2, 8});
    button.SetBitmapList(&skin.list);
    button.AfterLoad();
    button.SetBounds({0, 0, 4, 4});

    const auto drawn = [&](TSeObjectState s) {
        Target t(4, 4);
        button.SetState(s);
        button.Draw(t.dc());
        return t.at(1, 1);
    };
    EXPECT_EQ(drawn(osNormal), kRed);
    EXPECT_EQ(drawn(osHot), kRed);
    EXPECT_EQ(drawn(osPressed), 0xFF00FF00u);
    EXPECT_EQ(drawn(osDisabled), kRed);
    EXPECT_EQ(drawn(osFocused), kRed);

    // Without a usable normal picture nothing is drawn, whatever the state.
    TSeButtonObject bare;
    setLink(bare.BitmapPressed(), "CELLS.BMP", {0, 4, 2, 6});
    bare.SetBitmapList(&skin.list);
    bare.AfterLoad();
    bare.SetBounds({0, 0, 4, 4});
    bare.SetState(osPressed);
    Target t(4, 4);
    bare.Draw(t.dc());
    EXPECT_EQ(t.count(kBack), 16);
}

TEST(SkinBitmapObject, NinePieceFrameKeepsCornersAndStretchesTheRest) {
    // A 3 x 3 source: corners red, edges blue, centre white; margins 1.
    TseBitmapList list;
    const Pixel R = kRed, B = kBlue, W = 0xFFFFFFFF;
    addBitmap(list, "FRAME.BMP", 3, 3, {R, B, R, B, W, B, R, B, R});
    TSeBitmapObject frame;
    setLink(frame.Bitmap(), "FRAME.BMP", {0, 0, 3, 3});
    frame.SetMarginLeft(1);
    frame.SetMarginTop(1);
    frame.SetMarginRight(1);
    frame.SetMarginBottom(1);
    frame.SetTileStyle(tsStretch);
    frame.SetBorderTileStyle(tsStretch);
    frame.SetBitmapList(&list);
    frame.AfterLoad();
    frame.SetBounds(gfx::Rect::fromSize(2, 1, 6, 5));
    Target t(10, 8);
    frame.Draw(t.dc());
    EXPECT_EQ(t.count(kRed), 4);
    EXPECT_EQ(t.count(kBlue), 2 * 4 + 2 * 3);
    EXPECT_EQ(t.count(W), 4 * 3);
    EXPECT_EQ(t.at(2, 1), kRed);
    EXPECT_EQ(t.at(7, 5), kRed);
    EXPECT_EQ(t.at(1, 1), kBack);
}

TEST(SkinBitmapObject, CentredFramePiecesStayInsideTheirPiece) {
    // A 5 x 3 source: 1-pixel red corners and blue edges around a 3 x 1 centre of white, green,
    // white. Centred (not stretched) into a 9-pixel-wide centre area it sits in the middle of it;
    // into a 1-pixel-wide one it is cut to the piece.
    TseBitmapList list;
    const Pixel R = kRed, B = kBlue, W = 0xFFFFFFFF, G = 0xFF00FF00;
    addBitmap(list, "FRAME.BMP", 5, 3, {R, B, B, B, R, B, W, G, W, B, R, B, B, B, R});
    TSeBitmapObject frame;
    setLink(frame.Bitmap(), "FRAME.BMP", {0, 0, 5, 3});
    frame.SetMarginLeft(1);
    frame.SetMarginTop(1);
    frame.SetMarginRight(1);
    frame.SetMarginBottom(1);
    frame.SetTileStyle(tsCenter);
    frame.SetBorderTileStyle(tsStretch);
    frame.SetBitmapList(&list);
    frame.AfterLoad();

    frame.SetBounds({0, 0, 11, 3});
    Target wide(11, 3);
    frame.Draw(wide.dc());
    EXPECT_EQ(wide.at(5, 1), G);  // the centre piece's middle at the centre area's middle (1 + (9 - 3) / 2 + 1)
    EXPECT_EQ(wide.at(4, 1), W);
    EXPECT_EQ(wide.at(6, 1), W);
    EXPECT_EQ(wide.at(3, 1), kBack);  // the rest of the centre area is left alone
    EXPECT_EQ(wide.at(0, 1), kBlue);

    frame.SetBounds({0, 0, 3, 3});
    Target narrow(3, 3);
    frame.Draw(narrow.dc());
    EXPECT_EQ(narrow.at(1, 1), G);  // cut to the piece: only the middle column shows
    EXPECT_EQ(narrow.at(0, 1), kBlue);
    EXPECT_EQ(narrow.at(2, 1), kBlue);
}

TEST(SkinBitmapObject, KeyPixelsShowThroughAndShapeTheRegion) {
    TseBitmapList list;
    addBitmap(list, "KEY.BMP", 3, 1, {K, kRed, K});
    TSeBitmapObject o;
    setLink(o.Bitmap(), "KEY.BMP", {0, 0, 3, 1});
    o.SetBitmapList(&list);
    o.AfterLoad();
    EXPECT_TRUE(o.Bitmap()->Masked());
    o.SetBounds(gfx::Rect::fromSize(4, 2, 3, 1));
    Target t(10, 4);
    o.Draw(t.dc());
    EXPECT_EQ(t.at(4, 2), kBack);
    EXPECT_EQ(t.at(5, 2), kRed);

    HRGN shape = o.GetRegion();
    ASSERT_TRUE(shape);
    gfx::Rect box;
    GetRgnBox(shape, &box);
    EXPECT_EQ(box, (gfx::Rect{5, 2, 6, 3}));
    DeleteObject(shape);

    // Not masked: its bounds.
    o.SetMasked(false);
    shape = o.GetRegion();
    GetRgnBox(shape, &box);
    EXPECT_EQ(box, o.BoundsRect());
    DeleteObject(shape);
}

TEST(SkinObjectRegion, ParentsUniteTheirVisibleChildren) {
    TSeSkinObject root;
    root.SetBounds({0, 0, 20, 20});
    child(root, "A", saNone, 0, 0)->SetBounds({0, 0, 5, 5});
    child(root, "B", saNone, 0, 0)->SetBounds({10, 10, 20, 20});
    auto* hidden = child(root, "C", saNone, 0, 0);
    hidden->SetBounds({0, 15, 5, 20});
    hidden->SetVisible(false);
    HRGN r = root.GetRegion();
    EXPECT_TRUE(PtInRegion(r, 2, 2));
    EXPECT_TRUE(PtInRegion(r, 15, 15));
    EXPECT_FALSE(PtInRegion(r, 7, 7));
    EXPECT_FALSE(PtInRegion(r, 2, 17));
    DeleteObject(r);

    root.SetDrawIfOwner(true);  // paints under its children: its own rectangle
    r = root.GetRegion();
    EXPECT_TRUE(PtInRegion(r, 7, 7));
    DeleteObject(r);

    TSeSkinObject empty;
    EXPECT_FALSE(empty.GetRegion());
}

TEST(SkinObjectHue, ColoursTurnAndNoneStaysNone) {
    TSeTextObject o;
    o.SetColor(RGB(255, 0, 0));
    o.Font()->SetColor(clNone);
    o.FontHot()->SetColor(RGB(255, 0, 0));
    auto* c = o.AddChild<TSeActiveObject>("C");
    c->SetColor(clNone);
    c->SetActiveColor(RGB(255, 0, 0));
    o.ChangeHue(85);
    EXPECT_EQ(o.Color(), RGB(0, 255, 0));
    EXPECT_EQ(o.Font()->Color(), clNone);
    EXPECT_EQ(o.FontHot()->Color(), RGB(0, 255, 0));
    EXPECT_EQ(c->Color(), clNone);
    EXPECT_EQ(c->ActiveColor(), RGB(0, 255, 0));
}

TEST(SkinObjectCopy, CloneCopiesTheTreeLinksAndBounds) {
    CellSkin skin;
    TSeSkinObject root;
    root.SetName("Button");
    root.SetBounds({0, 0, 200, 100});
    root.SetColor(RGB(1, 2, 3));
    root.SetKind(skForm);
    root.SetMasked(false);
    root.SetBitmapList(&skin.list);
    auto* face = root.AddChild<TSeButtonObject>("Face");
    face->SetAlign(saClient);
    face->SetMarginLeft(5);
    face->SetTileStyle(tsStretch);
    setLink(face->Bitmap(), "CELLS.BMP", {0, 0, 2, 2});
    setLink(face->BitmapPressed(), "CELLS.BMP", {0, 4, 2, 6});
    face->AfterLoad();
    face->Font()->SetName("Tahoma");
    auto* text = root.AddChild<TSeTextObject>("Text");
    text->FontDisabled()->SetColor(RGB(128, 128, 128));

    TOwned<TSeSkinObject> copy(TSeSkinObject::CloneObject(&root, nullptr));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Name(), "Button");
    EXPECT_EQ(copy->BoundsRect(), root.BoundsRect());
    EXPECT_EQ(copy->Color(), RGB(1, 2, 3));
    EXPECT_EQ(copy->Kind(), skForm);
    EXPECT_FALSE(copy->Masked());
    EXPECT_EQ(copy->BitmapList(), &skin.list);
    ASSERT_EQ(copy->ChildCount(), 2);
    auto* faceCopy = dynamic_cast<TSeButtonObject*>(copy->Child(0));
    ASSERT_NE(faceCopy, nullptr);
    EXPECT_NE(faceCopy, face);
    EXPECT_EQ(faceCopy->Name(), "Face");
    EXPECT_EQ(faceCopy->Align(), saClient);
    EXPECT_EQ(faceCopy->MarginLeft(), 5);
    EXPECT_EQ(faceCopy->TileStyle(), tsStretch);
    EXPECT_EQ(faceCopy->Font()->Name(), "Tahoma");
    EXPECT_EQ(faceCopy->BitmapPressed()->Image(), face->BitmapPressed()->Image());
    EXPECT_EQ(faceCopy->BitmapPressed()->Rect(), (gfx::Rect{0, 4, 2, 6}));
    EXPECT_EQ(faceCopy->Bitmap()->MaskedBorder(), face->Bitmap()->MaskedBorder());
    auto* textCopy = dynamic_cast<TSeTextObject*>(copy->Child(1));
    ASSERT_NE(textCopy, nullptr);
    EXPECT_EQ(textCopy->FontDisabled()->Color(), RGB(128, 128, 128));
    // The copy is independent of its source.
    faceCopy->SetBounds({0, 0, 1, 1});
    EXPECT_NE(face->BoundsRect(), faceCopy->BoundsRect());
}

TEST(SkinSystemButton, VisibilityFollowsWindowStateAndBorderIcons) {
    FakeHost host;
    struct Case {
        TSeAction action;
        TSeObjectState state;
        bool visible;
    };
    const Case cases[] = {
        {sbaClose, osNormal, true},        {sbaRestore, osNormal, false},     {sbaRollDown, osNormal, false},
        {sbaMaximize, osNormal, true},     {sbaMaximize, osMaximized, false}, {sbaRestore, osMaximized, true},
        {sbaMinimize, osMinimized, false}, {sbaRestore, osMinimized, true},   {sbaRestore, osRollup, false},
        {sbaRollUp, osRollup, false},      {sbaHelp, osNormal, false},  // no help icon
        {sbaTray, osNormal, false},        {sbaCustom, osNormal, true},       {sbaSysMenu, osNormal, true},
    };
    for (const Case& c : cases) {
        TSeSystemButton b;
        b.SetAction(c.action);
        b.SetControl(&host);
        b.SetState(c.state);
        EXPECT_EQ(b.Visible(), c.visible) << EnumInfoOf<TSeAction>().NameOf(c.action) << " " << c.state;
    }
    // Interaction states leave the window state's decision alone.
    TSeSystemButton restore;
    restore.SetAction(sbaRestore);
    restore.SetControl(&host);
    restore.SetState(osNormal);
    restore.SetState(osHot);
    EXPECT_FALSE(restore.Visible());
    // Without a form nothing is decided.
    TSeSystemButton lonely;
    lonely.SetAction(sbaRestore);
    lonely.SetState(osNormal);
    EXPECT_TRUE(lonely.Visible());
}

TEST(SkinSystemButton, PressedStateMachineRunsTheActionOnRelease) {
    FakeHost host;
    TSeSystemButton b;
    b.SetAction(sbaMinimize);
    b.SetControl(&host);
    b.SetBounds({0, 0, 10, 10});

    b.MouseEnter();
    EXPECT_EQ(b.PressState(), SysButtonPress::Hot);
    b.MouseDown(mbLeft, 1, 1);
    EXPECT_EQ(b.PressState(), SysButtonPress::Pressed);
    b.MouseMove(TSeShiftState{ssLeft}, 2, 2);
    EXPECT_EQ(host.hints, 0);
    b.MouseLeave();
    EXPECT_EQ(b.PressState(), SysButtonPress::None);
    b.MouseEnter();  // the left button is still held
    EXPECT_EQ(b.PressState(), SysButtonPress::Pressed);
    b.MouseUp(mbRight, 2, 2);
    EXPECT_TRUE(host.actions.empty());
    b.MouseUp(mbLeft, 2, 2);
    EXPECT_EQ(b.PressState(), SysButtonPress::Hot);
    EXPECT_EQ(host.actions, std::vector<std::string>{"minimize"});
    b.MouseMove(TSeShiftState{}, 2, 2);
    EXPECT_EQ(host.hints, 1);
    EXPECT_EQ(host.invalidated.size(), 5u);  // every change repaints

    // A release without a press does nothing.
    b.MouseLeave();
    b.MouseUp(mbLeft, 0, 0);
    EXPECT_EQ(host.actions.size(), 1u);

    TSeSystemButton menu;
    menu.SetAction(sbaSysMenu);
    menu.SetControl(&host);
    menu.DblClick(mbLeft, 0, 0);
    EXPECT_EQ(host.actions.back(), "close");
}

TEST(SkinSystemButton, ActionsReachTheForm) {
    const std::pair<TSeAction, const char*> cases[] = {
        {sbaClose, "close"},     {sbaHelp, "help"},        {sbaMinimize, "minimize"}, {sbaMaximize, "maximize"},
        {sbaRestore, "restore"}, {sbaRollDown, "restore"}, {sbaRollUp, "rollup"},     {sbaTray, "tray"},
        {sbaSysMenu, "sysmenu"}, {sbaCustom, "custom"},
    };
    for (const auto& [action, name] : cases) {
        FakeHost host;
        TSeSystemButton b;
        b.SetAction(action);
        b.SetControl(&host);
        b.MouseDown(mbLeft, 0, 0);
        b.MouseUp(mbLeft, 0, 0);
        EXPECT_EQ(host.actions, std::vector<std::string>{name});
    }
}

TEST(SkinSystemButton, HotAndPressedPicturesOnlyInAnActiveWindow) {
    CellSkin skin;
    FakeHost host;
    TSeSystemButton b;
    setLink(b.Bitmap(), "CELLS.BMP", {0, 0, 2, 2});         // inactive: red
    setLink(b.ActiveBitmap(), "CELLS.BMP", {0, 2, 2, 4});   // active: blue
    setLink(b.BitmapHot(), "CELLS.BMP", {0, 4, 2, 6});      // green
    setLink(b.BitmapPressed(), "CELLS.BMP", {0, 6, 2, 8});  // white
    auto* glyph = b.AddChild<TSeSkinObject>("Glyph");
    b.SetControl(&host);
    b.SetBitmapList(&skin.list);
    b.AfterLoad();
    b.SetBounds({0, 0, 2, 2});

    const auto draw = [&]() {
        Target t(2, 2);
        b.Draw(t.dc());
        return t.at(0, 0);
    };
    b.SetActive(true);
    EXPECT_EQ(draw(), kBlue);
    b.MouseEnter();
    EXPECT_EQ(draw(), 0xFF00FF00u);
    EXPECT_TRUE(b.Active());  // restored after the draw
    b.MouseDown(mbLeft, 0, 0);
    EXPECT_EQ(draw(), 0xFFFFFFFFu);
    EXPECT_EQ(glyph->State(), osNormal);  // the glyph's pressed look lasts for the draw only
    b.SetActive(false);
    EXPECT_EQ(draw(), kRed);
}

TEST(SkinActiveObjects, ActiveLooksAndStateFonts) {
    Target t(4, 4);
    TSeActiveObject item;
    item.SetBounds({0, 0, 4, 4});
    item.SetColor(RGB(255, 0, 0));
    item.SetActiveColor(RGB(0, 0, 255));
    item.Draw(t.dc());
    EXPECT_EQ(t.at(0, 0), kRed);
    item.SetState(osPressed);
    item.Draw(t.dc());
    EXPECT_EQ(t.at(0, 0), kBlue);
    EXPECT_EQ(item.GetFont(), item.ActiveFont());
    EXPECT_EQ(item.Color(), RGB(255, 0, 0));
    item.SetState(osNormal);
    EXPECT_EQ(item.GetFont(), item.Font());
    item.SetActive(true);
    item.Draw(t.dc());
    EXPECT_EQ(t.at(0, 0), kBlue);

    TSeTextObject text;
    EXPECT_EQ(text.GetFont(), text.Font());
    const std::pair<TSeObjectState, TSeFont*> fonts[] = {{osHot, text.FontHot()},
                                                         {osPressed, text.FontPressed()},
                                                         {osFocused, text.FontFocused()},
                                                         {osDisabled, text.FontDisabled()}};
    for (const auto& [state, font] : fonts) {
        text.SetState(state);
        EXPECT_EQ(text.GetFont(), font);
    }

    TSeActiveBitmap bitmap;
    bitmap.SetState(osPressed);
    EXPECT_EQ(bitmap.GetFont(), bitmap.Font());
    bitmap.SetState(osFocused);
    EXPECT_EQ(bitmap.GetFont(), bitmap.ActiveFont());
}

TEST(SkinSecondFamily, ColourButtonUsesTheStateColourForOneDraw) {
    Target t(4, 4);
    TSeColorButtonObject b;
    b.SetBounds({0, 0, 4, 4});
    b.SetColor(RGB(255, 0, 0));
    b.SetPressedColor(RGB(0, 0, 255));
    b.SetState(osPressed);
    b.Draw(t.dc());
    EXPECT_EQ(t.at(1, 1), kBlue);
    EXPECT_EQ(b.Color(), RGB(255, 0, 0));
    b.SetState(osNormal);
    b.Draw(t.dc());
    EXPECT_EQ(t.at(1, 1), kRed);
}

TEST(SkinSecondFamily, LinkPlaceholderDrawsOnlyInTheDesignState) {
    Target t(40, 20);
    TSeLinkSkinObject link;
    link.SetLinkControl("List");
    link.SetBounds({0, 0, 40, 20});
    link.Draw(t.dc());
    EXPECT_EQ(t.count(kBack), 40 * 20);
    link.SetState(osDesign);
    link.Draw(t.dc());
    EXPECT_EQ(t.at(0, 0), 0xFF000000u);  // outline
    EXPECT_EQ(t.at(2, 2), 0xFFFFFFFFu);  // white box
    int ink = 0;                         // the control's name inside the box
    for (int y = 1; y < 19; ++y)
        for (int x = 1; x < 39; ++x) ink += t.at(x, y) != 0xFFFFFFFFu;
    EXPECT_GT(ink, 10);
}

TEST(SkinSecondFamily, BoxWithoutMarginsDrawsLikeTheSimpleBitmapAndNoChildren) {
    TseBitmapList list;
    addBitmap(list, "PAT.BMP", 2, 2, {kRed, kBlue, K, 0xFFFFFFFF});
    for (TscTileStyle style : {tsTile, tsStretch, tsCenter}) {
        TSeBitmapSkinObject simple;
        TSeBitmapBoxObject box;
        for (TSeBitmapSkinObject* o : {&simple, static_cast<TSeBitmapSkinObject*>(&box)}) {
            setLink(o->Bitmap(), "PAT.BMP", {0, 0, 2, 2});
            o->SetTileStyle(style);
            o->SetBitmapList(&list);
            o->AfterLoad();
            o->SetBounds({1, 1, 6, 6});
            auto* c = o->AddChild<TSeSkinObject>("Child");
            c->SetColor(RGB(0, 255, 0));
            c->SetBounds({0, 0, 8, 8});
        }
        Target a(8, 8), b(8, 8);
        simple.Draw(a.dc());
        box.Draw(b.dc());
        EXPECT_EQ(std::memcmp(a.bitmap.Bits(), b.bitmap.Bits(), 8 * 8 * 4), 0) << style;
        EXPECT_EQ(a.count(0xFF00FF00u), 0);  // children are not drawn
        EXPECT_GT(a.count(kRed), 0);
    }
}

TEST(SkinSecondFamily, RollPanelTogglesAroundItsKeptEdge) {
    TSeSkinObject form;
    auto* panel = form.AddChild<TSeRollPanelObject>("Side");
    panel->SetRollKind(rkLeft);
    panel->SetRollValue(20);
    panel->SetBounds(gfx::Rect::fromSize(100, 0, 200, 50));
    panel->Roll();
    EXPECT_EQ(panel->BoundsRect(), gfx::Rect::fromSize(280, 0, 20, 50));
    panel->Roll();
    EXPECT_EQ(panel->BoundsRect(), gfx::Rect::fromSize(100, 0, 200, 50));

    auto* bottom = form.AddChild<TSeRollPanelObject>("Bottom");
    bottom->SetRollKind(rkBottom);
    bottom->SetRollValue(10);
    bottom->SetBounds(gfx::Rect::fromSize(0, 5, 30, 10));  // already rolled before the first toggle
    bottom->Roll();
    EXPECT_EQ(bottom->BoundsRect(), gfx::Rect::fromSize(0, 5, 30, 0));

    TSeRollPanelObject alone;  // without a parent nothing rolls
    alone.SetRollValue(5);
    alone.SetBounds({0, 0, 50, 50});
    alone.Roll();
    EXPECT_EQ(alone.Width(), 50);
}

TEST(SkinSecondFamily, RollPanelButtonFindsItsPanelInTheSameTree) {
    FakeHost host;
    TSeSkinObject form;
    auto* caption = form.AddChild<TSeSkinObject>("Caption");
    auto* button = caption->AddChild<TSeSysButtonSkinObject>("RollButton");
    button->SetAction(sbaRollPanel);
    button->SetRollPanel("sidebar");
    auto* panel = form.AddChild<TSeRollPanelObject>("SideBar");
    panel->SetRollKind(rkTop);
    panel->SetRollValue(4);
    panel->SetBounds({0, 0, 10, 40});
    form.SetControl(&host);
    EXPECT_EQ(button->Kind(), skSysButton);
    button->MouseDown(mbLeft, 0, 0);
    button->MouseUp(mbLeft, 0, 0);
    EXPECT_EQ(panel->BoundsRect(), (gfx::Rect{0, 36, 10, 40}));
    EXPECT_TRUE(host.actions.empty());
}

TEST(SkinSecondFamily, ActiveSkinObjectLightsUpUnderTheMouse) {
    FakeHost host;
    Target t(4, 4);
    TSeActiveSkinObject o;
    o.SetBounds({0, 0, 4, 4});
    o.SetColor(RGB(255, 0, 0));
    o.SetActiveColor(RGB(0, 0, 255));
    o.SetControl(&host);
    o.MouseEnter();
    EXPECT_EQ(o.State(), osHot);
    o.Draw(t.dc());
    EXPECT_EQ(t.at(0, 0), kBlue);
    o.MouseLeave();
    o.Draw(t.dc());
    EXPECT_EQ(t.at(0, 0), kRed);
    EXPECT_EQ(host.invalidated.size(), 2u);
    // Pressed is not an active look for this class.
    o.SetState(osPressed);
    o.Draw(t.dc());
    EXPECT_EQ(t.at(0, 0), kRed);
}
