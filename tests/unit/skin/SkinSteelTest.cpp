// The stored skin "Steel" as the program embeds it: its header, its 57 bitmaps and 24 objects,
// the body read exactly to its end, the objects the program draws with as described, every link
// resolved, and the frame laid out at the main window's size.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "framework/MemoryStream.h"
#include "skin/SeActiveBitmap.h"
#include "skin/SeActiveObject.h"
#include "skin/SeButtonObject.h"
#include "skin/SeColorButtonObject.h"
#include "skin/SeSkinFilters.h"
#include "skin/SeSkinSource.h"
#include "skin/SeSystemButton.h"
#include "skin/SeTextObject.h"
#include "tools/mkskin/SteelSkin.h"

using namespace se;

namespace {

TSeSkinSource& steel() {
    static TSeSkinSource* source = [] {
        auto* s = new TSeSkinSource();
        TMemoryStream m;
        const auto data = SteelSkinProperty();
        m.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
        m.SetPosition(0);
        EXPECT_TRUE(LoadSkinProperty(m, *s));
        EXPECT_EQ(m.Position(), m.Size());
        return s;
    }();
    return *source;
}

std::vector<uint8_t> inflateBody(std::span<const uint8_t> property) {
    // The byte 2, the four signature bytes, then the zlib stream.
    z_stream z{};
    EXPECT_EQ(inflateInit(&z), Z_OK);
    z.next_in = const_cast<Bytef*>(property.data() + 5);
    z.avail_in = static_cast<uInt>(property.size() - 5);
    std::vector<uint8_t> out;
    uint8_t buf[65536];
    int rc;
    do {
        z.next_out = buf;
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        out.insert(out.end(), buf, buf + (sizeof buf - z.avail_out));
    } while (rc == Z_OK);
    EXPECT_EQ(rc, Z_STREAM_END);
    EXPECT_EQ(z.avail_in, 0u);  // the zlib stream ends at the end of the property
    inflateEnd(&z);
    return out;
}

template <class T = TSeSkinObject>
T* find(TSeSkinObject* root, const char* name) {
    auto* o = dynamic_cast<T*>(root ? root->FindObjectByName(name) : nullptr);
    EXPECT_NE(o, nullptr) << name;
    return o;
}

void expectLink(const TseBitmapLink* l, const char* name, gfx::Rect r) {
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->Name(), name);
    EXPECT_EQ(l->Rect(), r) << name;
    EXPECT_NE(l->Image(), nullptr) << name;
}

}  // namespace

TEST(SteelSkin, HeaderCountsAndTheWholeProperty) {
    const auto data = SteelSkinProperty();
    ASSERT_GT(data.size(), 5u);
    EXPECT_EQ(data[0], 2);
    EXPECT_EQ(std::memcmp(data.data() + 1, "PXLZ", 4), 0);
    TSeSkinSource& s = steel();
    EXPECT_EQ(s.SkinName(), "Steel");
    EXPECT_EQ(s.SkinVersion(), "2.0.0");
    EXPECT_EQ(s.Bitmaps().Count(), 57);
    EXPECT_EQ(s.Count(), 24);
}

TEST(SteelSkin, TheBodyIsReadExactlyToItsEnd) {
    const std::vector<uint8_t> body = inflateBody(SteelSkinProperty());
    TMemoryStream m;
    m.WriteBuffer(body.data(), static_cast<int64_t>(body.size()));
    m.SetPosition(0);
    TSeSkinSource s;
    CreateSkinFilter(&TSeSkinFilterUncompressed::StaticClass(), &s)->LoadFromStream(m);
    EXPECT_EQ(m.Position(), m.Size());
    EXPECT_EQ(s.Count(), 24);
}

TEST(SteelSkin, BitmapsInStoredOrderWithTheirSizes) {
    struct B {
        const char* name;
        int w, h;
    };
    const B expected[] = {
        {"FRAMEBOTTOM.BMP", 49, 10},
        {"FRAMECAPTION.BMP", 66, 58},
        {"FRAMELEFT.BMP", 5, 62},
        {"FRAMERIGHT.BMP", 5, 62},
        {"CAPTIONBUTTON.bmp", 21, 168},
        {"CLOSEBUTTON.bmp", 21, 168},
        {"CLOSEGLYPH.BMP", 13, 104},
        {"MAXIMIZEGLYPH.BMP", 13, 104},
        {"RESTOREGLYPH.BMP", 13, 104},
        {"MINIMIZEGLYPH.BMP", 13, 104},
        {"FIELDOUTLINEBLUE.BMP", 14, 7},
        {"MDICAPTIONBUTTON.BMP", 13, 52},
        {"CHECKBOX13.bmp", 13, 156},
        {"SCROLLSHAFTHORIZONTAL.BMP", 17, 68},
        {"SCROLLARROWS.BMP", 17, 272},
        {"SCROLLARROWGLYPHS.BMP", 9, 144},
        {"SCROLLTHUMBGRIPPERHORIZONTAL.BMP", 8, 32},
        {"SCROLLTHUMBHORIZONTAL.BMP", 22, 60},
        {"SCROLLTHUMBVERTICAL.BMP", 15, 88},
        {"SCROLLSHAFTVERTICAL.BMP", 17, 68},
        {"SCROLLTHUMBGRIPPERVERTICAL.BMP", 8, 32},
        {"BUTTON.bmp", 20, 115},
        {"TOOLBARBUTTONS.BMP", 20, 138},
        {"HELPGLYPH.BMP", 13, 104},
        {"GROUPBOX.BMP", 22, 20},
        {"PROGRESSTRACKVERT.BMP", 19, 9},
        {"PROGRESSCHUNK.BMP", 10, 12},
        {"PROGRESSCHUNKVERT.BMP", 12, 10},
        {"SLIDERTRACK.BMP", 5, 5},
        {"TRACKBARHORIZONTAL.BMP", 11, 105},
        {"COMBOBUTTON.BMP", 15, 64},
        {"COMBOBUTTONGLYPH.BMP", 10, 28},
        {"NORMALGROUPBACKGROUND.BMP", 111, 10},
        {"NORMALGROUPHEAD.BMP", 111, 21},
        {"NORMALGROUPCOLLAPSE.BMP", 19, 57},
        {"NORMALGROUPEXPAND.BMP", 19, 57},
        {"TABPANEEDGE.BMP", 48, 48},
        {"TABITEM.BMP", 18, 90},
        {"ROLlDOWNPGLYPH.bmp", 13, 104},
        {"ROLLUPGLYPH.bmp", 13, 104},
        {"TRAYGLYPH.bmp", 13, 104},
        {"MDIGLYPHCLOSE.BMP", 10, 40},
        {"MDIGLYPHMINIMIZE.BMP", 10, 40},
        {"MDIGLYPHRESTORE.BMP", 10, 40},
        {"TRACKBARUP13.BMP", 11, 105},
        {"TRACKBARDOWN13.BMP", 11, 105},
        {"TOOLBARBACKGROUND.BMP", 320, 13},
        {"TOOLBARGRIPPERVERT.BMP", 10, 6},
        {"LISTVIEWHEADER.BMP", 18, 90},
        {"TRACKBARVERTICAL.BMP", 21, 55},
        {"TRACKBARLEFT13.BMP", 21, 55},
        {"TRACKBARRIGHT13.BMP", 21, 55},
        {"RADIOBUTTON13.bmp", 13, 104},
        {"LISTVIEWHEADER.BMP", 18, 90},
        {"STATUSBACKGROUND.BMP", 68, 15},
        {"STATUSPANE.BMP", 3, 15},
        {"RESIZEGRIP2.BMP", 32, 17},
    };
    TSeSkinSource& s = steel();
    ASSERT_EQ(s.Bitmaps().Count(), static_cast<int>(std::size(expected)));
    int keyed = 0;
    for (int i = 0; i < s.Bitmaps().Count(); ++i) {
        const TseBitmap* b = s.Bitmaps().Get(i);
        EXPECT_EQ(b->Name(), expected[i].name) << i;
        EXPECT_EQ(b->Width(), expected[i].w) << expected[i].name;
        EXPECT_EQ(b->Height(), expected[i].h) << expected[i].name;
        EXPECT_FALSE(b->HasPartialAlpha()) << expected[i].name;
        keyed += b->HasKeyColor();
    }
    EXPECT_EQ(keyed, 33);
}

TEST(SteelSkin, TopLevelObjectsInStoredOrderWithEveryLinkResolved) {
    const char* names[] = {"Form",       "MenuBar",     "PopupMenu",  "CheckBox",    "RadioButton", "ScrollBar",
                           "Button",     "SpeedButton", "GroupBox",   "ProgressBar", "TrackBar",    "ListBox",
                           "Edit",       "ComboBox",    "SpinButton", "Panel",       "Tabs",        "Grid",
                           "ControlBar", "Toolbar",     "Header",     "StatusBar",   "ScrollBox",   "Splitter"};
    TSeSkinSource& s = steel();
    ASSERT_EQ(s.Count(), 24);
    for (int i = 0; i < 24; ++i) {
        TSeSkinObject* o = s.GetObject(i);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->Name(), names[i]);
        EXPECT_EQ(o->ClassName(), "TSeSkinObject");
    }
    // Every stored link with a name found its bitmap.
    std::vector<TSeSkinObject*> stack;
    for (int i = 0; i < s.Count(); ++i) stack.push_back(s.GetObject(i));
    int links = 0;
    while (!stack.empty()) {
        TSeSkinObject* o = stack.back();
        stack.pop_back();
        for (const TPropInfo* p : o->ClassType()->PropList()) {
            if (p->Kind != TTypeKind::Class || !p->GetObject) continue;
            if (auto* link = dynamic_cast<TseBitmapLink*>(p->GetObject(*o)); link && !link->Name().empty()) {
                ++links;
                EXPECT_TRUE(link->IsUsable()) << o->Name() << "." << p->Name;
            }
        }
        for (int i = 0; i < o->ChildCount(); ++i) stack.push_back(o->Child(i));
    }
    EXPECT_GT(links, 100);
    EXPECT_EQ(s.GetFormObject(), s.GetObject(0));
    EXPECT_EQ(s.GetObjectByName("listbox"), s.GetObject(11));
    EXPECT_NE(find<TSeColorButtonObject>(s.GetObjectByName("Grid"), "Cell"), nullptr);
}

TEST(SteelSkin, FormAsDescribed) {
    TSeSkinObject* form = steel().GetObjectByName("Form");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Kind(), skForm);
    EXPECT_EQ(form->BoundsRect(), gfx::Rect::fromSize(0, 0, 375, 247));
    EXPECT_EQ(form->Color(), 14150122u);
    const char* order[] = {"Caption", "Left", "Right", "Bottom", "Client", "SysMenu"};
    ASSERT_EQ(form->ChildCount(), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(form->Child(i)->Name(), order[i]);

    auto* title = find<TSeActiveBitmap>(form, "Title");
    EXPECT_EQ(title->Align(), saClient);
    EXPECT_EQ(title->Kind(), skTitle);
    EXPECT_FALSE(title->Masked());
    EXPECT_TRUE(title->DrawIfOwner());
    EXPECT_EQ(title->TextMarginLeft(), 22);
    EXPECT_EQ(title->TextMarginTop(), 4);
    EXPECT_EQ(title->TextMarginRight(), 140);
    EXPECT_EQ(title->TextEffect(), teShadow);
    EXPECT_EQ(title->TileStyle(), tsStretch);
    expectLink(title->Bitmap(), "FRAMECAPTION.BMP", {10, 29, 57, 58});
    expectLink(title->ActiveBitmap(), "FRAMECAPTION.BMP", {10, 0, 57, 29});
    EXPECT_EQ(title->Font()->Name(), "Tahoma");
    EXPECT_EQ(title->Font()->Height(), -13);
    EXPECT_EQ(title->Font()->Color(), clWhite);
    EXPECT_EQ(title->Font()->Style(), TFontStyles{fsBold});
    EXPECT_EQ(find(title, "TopBorder")->Kind(), skTop);

    auto* container = find<TSeBitmapObject>(form, "ButtonContainer");
    EXPECT_EQ(container->Align(), saTopRight);
    EXPECT_EQ(container->BoundsRect(), gfx::Rect::fromSize(167, 5, 204, 21));
    const std::pair<const char*, TSeAction> buttons[] = {{"CloseButton", sbaClose},       {"RestoreButton", sbaRestore},
                                                         {"MaxButton", sbaMaximize},      {"MinButton", sbaMinimize},
                                                         {"RollDownButton", sbaRollDown}, {"RollUpButton", sbaRollUp},
                                                         {"TrayButton", sbaTray},         {"HelpButton", sbaHelp}};
    ASSERT_EQ(container->ChildCount(), 8);
    for (int i = 0; i < 8; ++i) {
        auto* b = dynamic_cast<TSeSystemButton*>(container->Child(i));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Name(), buttons[i].first);
        EXPECT_EQ(b->Action(), buttons[i].second);
        EXPECT_EQ(b->Align(), saRight);
        EXPECT_EQ(b->TileStyle(), tsCenter);
        EXPECT_EQ(b->Width(), i == 0 ? 21 : 23);
        const char* bitmap = i == 0 ? "CLOSEBUTTON.bmp" : "CAPTIONBUTTON.bmp";
        expectLink(b->Bitmap(), bitmap, {0, 84, 21, 105});
        expectLink(b->ActiveBitmap(), bitmap, {0, 0, 21, 21});
        expectLink(b->BitmapHot(), bitmap, {0, 21, 21, 42});
        expectLink(b->BitmapPressed(), bitmap, {0, 42, 21, 63});
        auto* glyph = dynamic_cast<TSeButtonObject*>(b->Child(0));
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->Kind(), skTranparent);
        EXPECT_EQ(glyph->Align(), saCenter);
        EXPECT_EQ(glyph->BitmapPressed()->Rect(), (gfx::Rect{0, 26, 13, 39}));
        EXPECT_EQ(glyph->BitmapFocused()->IsUsable(), i != 0);
    }
    auto* client = find(form, "Client");
    EXPECT_EQ(client->Kind(), skClient);
    EXPECT_FALSE(client->Masked());
    auto* sysMenu = find<TSeSystemButton>(form, "SysMenu");
    EXPECT_EQ(sysMenu->Action(), sbaSysMenu);
    EXPECT_EQ(sysMenu->Align(), saTopLeft);
}

TEST(SteelSkin, ButtonPanelListBoxAndScrollBarAsDescribed) {
    TSeSkinSource& s = steel();
    TSeSkinObject* button = s.GetObjectByName("Button");
    auto* face = find<TSeButtonObject>(button, "Face");
    EXPECT_EQ(face->BoundsRect(), gfx::Rect::fromSize(0, 0, 129, 44));
    EXPECT_EQ(face->MarginLeft() + face->MarginTop() + face->MarginRight() + face->MarginBottom(), 20);
    expectLink(face->BitmapFocused(), "BUTTON.bmp", {0, 92, 20, 115});
    auto* text = find<TSeTextObject>(button, "Text");
    EXPECT_EQ(text->FontHot()->Name(), "Comic Sans MS");
    EXPECT_EQ(text->FontDisabled()->Height(), -20);
    EXPECT_EQ(text->Font()->Color(), clWindowText);
    EXPECT_EQ(text->FontDisabled()->Color(), clGray);

    TSeSkinObject* panel = s.GetObjectByName("Panel");
    EXPECT_EQ(find(panel, "Caption")->Height(), 23);
    expectLink(find<TSeButtonObject>(panel, "ButtonRolldown")->BitmapPressed(), "NORMALGROUPEXPAND.BMP",
               {0, 38, 18, 56});
    EXPECT_EQ(find(panel, "ButtonHide")->ChildCount(), 1);

    TSeSkinObject* list = s.GetObjectByName("ListBox");
    auto* frame = find(list, "Frame");
    EXPECT_EQ(frame->MarginLeft(), 2);
    EXPECT_EQ(find(frame, "Top")->Color(), 12164479u);
    expectLink(find<TSeButtonObject>(list, "Mixed")->BitmapDisabled(), "CHECKBOX13.bmp", {0, 143, 13, 156});
    auto* item = find<TSeActiveObject>(list, "Item");
    EXPECT_EQ(item->ActiveColor(), 12937521u);
    EXPECT_EQ(item->Font()->Height(), -16);
    EXPECT_EQ(item->ActiveFont()->Name(), "Tahoma");

    TSeSkinObject* bar = s.GetObjectByName("ScrollBar");
    EXPECT_EQ(find(bar, "VertFrame")->Width(), 17);
    EXPECT_EQ(find(bar, "HorzFrame")->Height(), 17);
    EXPECT_EQ(find(bar, "TopButton")->Height(), 17);
    EXPECT_EQ(find(bar, "LeftButton")->Width(), 17);
    for (const char* name : {"LeftButton", "RightButton", "TopButton", "BottomButton", "HorzSlider", "VertSlider"})
        EXPECT_EQ(find(bar, name)->FindObjectByName("Glyph")->Align(), saCenter) << name;
}

TEST(SteelSkin, FormLaysOutAtTheMainWindowsSizeAndShapesIt) {
    TOwned<TSeSkinObject> form(TSeSkinObject::CloneObject(steel().GetFormObject(), nullptr));
    form->SetBounds({0, 0, 800, 600});
    EXPECT_EQ(form->FindObjectByKind(skClient)->BoundsRect(), (gfx::Rect{5, 29, 795, 595}));
    EXPECT_EQ(form->FindObjectByName("Caption")->BoundsRect(), (gfx::Rect{0, 0, 800, 29}));
    EXPECT_EQ(form->FindObjectByName("ButtonContainer")->Left(), 167 + 800 - 375);
    EXPECT_EQ(form->FindObjectByName("BottomRight")->BoundsRect(), (gfx::Rect{795, 595, 800, 600}));

    TseBitmap target;
    target.SetSize(800, 600);
    form->SetActive(true);
    form->Draw(target.DC());
    // The close button sits at the right end of the caption, its glyph centred on it.
    TSeSkinObject* close = form->FindObjectByName("CloseButton");
    EXPECT_EQ(close->BoundsRect().right, 800 - 4);
    EXPECT_EQ(close->Child(0)->BoundsRect(), gfx::Rect::fromSize(close->Left() + 4, close->Top() + 4, 13, 13));
    EXPECT_EQ(form->ObjectAtPoint({close->Left() + 6, close->Top() + 6}), close);
    EXPECT_EQ(form->ObjectAtPoint({400, 300})->Kind(), skClient);
    EXPECT_EQ(form->ObjectAtPoint({400, 2})->Kind(), skTop);

    HRGN shape = form->GetRegion();
    ASSERT_TRUE(shape);
    EXPECT_FALSE(PtInRegion(shape, 0, 0));  // the rounded caption corners are cut away
    EXPECT_FALSE(PtInRegion(shape, 799, 0));
    EXPECT_TRUE(PtInRegion(shape, 400, 10));
    EXPECT_TRUE(PtInRegion(shape, 400, 300));
    EXPECT_TRUE(PtInRegion(shape, 0, 599));
    gfx::Rect box;
    GetRgnBox(shape, &box);
    EXPECT_EQ(box, (gfx::Rect{0, 0, 800, 600}));
    DeleteObject(shape);
}
