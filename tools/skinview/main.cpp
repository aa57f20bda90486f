// skinview: a contact sheet of a skin. Every top-level object at its own size, then the objects
// the program draws with in their states: "Form" active and inactive, "Button" in its five states,
// "Panel" unrolled and rolled with its buttons normal, hot and pressed, "ListBox" with its check
// boxes and items, "ScrollBar" with each part in each state.
//   skinview <skin file> <out.png>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

#include "platform/gfx/Cp1251.h"
#include "platform/gfx/codecs/Png.h"
#include "skin/SeBitmap.h"
#include "skin/SeSkinObject.h"
#include "skin/SeSkinSource.h"

using namespace se;

namespace {

constexpr int kSheetWidth = 1240;
constexpr Pixel kSheetBack = 0xFF2E323C;
constexpr COLORREF kLabel = RGB(232, 235, 242);
constexpr COLORREF kHeading = RGB(240, 200, 110);

// A stand-in for the skinned form around the objects: it allows every frame button (or the
// program's three) and draws a small window icon for the system menu button.
struct SheetHost : ISeSkinObjectHost, ISeSkinForm {
    TSeBorderIcons icons{kbiClose, kbiSystemMenu, kbiMinimize, kbiMaximize, kbiHelp, kbiRollup, kbiTray};

    LRESULT SkinObjectMessage(UINT msg, TSeSkinObject*) override {
        return msg == SM_GETSKINFORM ? SkinFormToResult(this) : 0;
    }
    TSeBorderIcons SkinBorderIcons() const override { return icons; }
    void SkinClose() override {}
    void SkinHelp() override {}
    void SkinMinimize() override {}
    void SkinMaximize() override {}
    void SkinRestore() override {}
    void SkinRollup() override {}
    void SkinMinToTray() override {}
    void SkinShowSystemMenu() override {}
    void SkinCustomAction(TSeSkinObject*) override {}
    void SkinDrawIcon(HDC dc, const gfx::Rect& r) override {
        // A rounded gold badge with a question mark: the game's icon stand-in.
        HBRUSH gold = CreateSolidBrush(RGB(232, 180, 60));
        HBRUSH dark = CreateSolidBrush(RGB(90, 60, 10));
        gfx::Rect inner = r.inflate(-1, -1);
        FillRect(dc, &inner, gold);
        FrameRect(dc, &inner, dark);
        DeleteObject(gold);
        DeleteObject(dark);
        TSeFont f;
        f.SetName("DejaVu Sans");
        f.SetHeight(-11);
        f.SetStyle(TFontStyles{fsBold});
        TSeFontSelection sel(dc, f);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, RGB(60, 40, 0));
        gfx::Rect t = r;
        DrawTextW(dc, u"?", 1, &t, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
};

class Sheet {
public:
    explicit Sheet(int height) {
        canvas_.SetSize(kSheetWidth, height);
        canvas_.Fill(kSheetBack);
    }

    void heading(const std::string& text) {
        newRow();
        y_ += 10;
        label(text, 16, y_, kHeading, -16);
        y_ += 28;
    }

    // Places a picture of w x h in the flow with a label under it; `paint` draws at (0, 0).
    void item(const std::string& name, int w, int h, const std::function<void(HDC)>& paint) {
        const int boxW = std::max(w, textWidth(name) + 4);
        if (x_ + boxW > kSheetWidth - 16) newRow();
        TseBitmap pic;
        pic.SetSize(std::max(w, 1), std::max(h, 1));
        // A quiet checkerboard shows what the object leaves untouched.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) pic.SetPixel(x, y, ((x / 6 + y / 6) & 1) ? 0xFF50555F : 0xFF5A606B);
        paint(pic.DC());
        pic.SetHasKeyColor(false);
        pic.SetHasPartialAlpha(false);
        pic.DrawToBitmap(canvas_, x_, y_);
        label(name, x_, y_ + h + 4, kLabel, -11);
        x_ += boxW + 18;
        rowHeight_ = std::max(rowHeight_, h + 24);
    }

    void newRow() {
        if (x_ > 16) y_ += rowHeight_ + 8;
        x_ = 16;
        rowHeight_ = 0;
    }

    int used() const { return y_ + rowHeight_ + 16; }

    bool save(const std::string& path, int height) {
        gfx::Surface s(kSheetWidth, height, gfx::PixelFormat::Rgb32);
        for (int y = 0; y < height; ++y)
            std::copy_n(reinterpret_cast<const uint8_t*>(canvas_.Bits() + static_cast<size_t>(y) * kSheetWidth),
                        kSheetWidth * 4, s.scanLine(y));
        return gfx::savePng(s, path);
    }

private:
    void label(const std::string& utf8, int x, int y, COLORREF color, int height) {
        TSeFont f;
        f.SetName("DejaVu Sans");
        f.SetHeight(height);
        TSeFontSelection sel(canvas_.DC(), f);
        SetBkMode(canvas_.DC(), TRANSPARENT);
        SetTextColor(canvas_.DC(), color);
        const WideString text = gfx::utf8ToUtf16(utf8);
        gfx::Rect r{x, y, x + 600, y + 20};
        DrawTextW(canvas_.DC(), text.data(), static_cast<int>(text.size()), &r, DT_SINGLELINE | DT_NOPREFIX);
    }
    int textWidth(const std::string& utf8) {
        TSeFont f;
        f.SetName("DejaVu Sans");
        f.SetHeight(-11);
        TSeFontSelection sel(canvas_.DC(), f);
        const WideString text = gfx::utf8ToUtf16(utf8);
        gfx::Size size;
        GetTextExtentPoint32W(canvas_.DC(), text.data(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    TseBitmap canvas_;
    int x_ = 16, y_ = 8, rowHeight_ = 0;
};

// A working copy of a top-level object, as a skinned control keeps one.
TOwned<TSeSkinObject> copyOf(TSeSkinSource& s, const char* name, SheetHost& host) {
    TOwned<TSeSkinObject> c(TSeSkinObject::CloneObject(s.GetObjectByName(name), nullptr));
    if (c) c->SetControl(&host);
    return c;
}

TSeSkinObject* part(TSeSkinObject* o, const char* name) {
    return o ? o->FindObjectByName(name) : nullptr;
}

void drawPart(TSeSkinObject* o, HDC dc, gfx::Rect r, TSeObjectState state, const WideString& text = {}) {
    if (!o) return;
    o->SetBounds(r);
    o->SetState(state);
    o->SetText(text);
    o->Draw(dc);
}

const char* stateName(TSeObjectState s) {
    switch (s) {
        case osNormal:
            return "normal";
        case osHot:
            return "hot";
        case osPressed:
            return "pressed";
        case osFocused:
            return "focused";
        case osDisabled:
            return "disabled";
        default:
            return "?";
    }
}

void formSection(Sheet& sheet, TSeSkinSource& s, SheetHost& host) {
    sheet.heading("Form");
    const auto form = [&](const std::string& label, int w, int h, bool active, TSeObjectState windowState,
                          TSeBorderIcons icons) {
        sheet.item(label, w, h, [&](HDC dc) {
            auto f = copyOf(s, "Form", host);
            if (!f) return;
            host.icons = icons;
            f->SetBounds({0, 0, w, h});
            f->SetActive(active);
            f->SetState(windowState);
            if (auto* title = f->FindObjectByKind(skTitle)) title->SetText(u"Квизарий — Steel");
            f->Draw(dc);
        });
    };
    const TSeBorderIcons all{kbiClose, kbiSystemMenu, kbiMinimize, kbiMaximize, kbiHelp, kbiRollup, kbiTray};
    const TSeBorderIcons program{kbiClose, kbiSystemMenu, kbiMinimize};
    form("active, every frame button", 420, 200, true, osNormal, all);
    form("inactive, every frame button", 420, 200, false, osNormal, all);
    form("active, the main window's buttons", 375, 247, true, osNormal, program);
    form("inactive, the main window's buttons", 375, 247, false, osNormal, program);
    form("maximised, active", 300, 120, true, osMaximized, all);
    form("a long title is cut", 240, 90, true, osNormal, program);
    host.icons = {kbiClose, kbiSystemMenu, kbiMinimize, kbiMaximize, kbiHelp, kbiRollup, kbiTray};
}

void buttonSection(Sheet& sheet, TSeSkinSource& s, SheetHost& host) {
    sheet.heading("Button");
    for (TSeObjectState st : {osNormal, osHot, osPressed, osFocused, osDisabled}) {
        sheet.item(stateName(st), 129, 44, [&](HDC dc) {
            auto b = copyOf(s, "Button", host);
            const gfx::Rect r{0, 0, 129, 44};
            drawPart(part(b.get(), "Face"), dc, r, st);
            if (TSeSkinObject* t = part(b.get(), "Text")) {
                t->SetColor(clNone);
                t->SetTextAlign(taCenter);
                if (st == osPressed)
                    drawPart(t, dc, r.offset(1, 1), st, u"Кнопка");
                else
                    drawPart(t, dc, r, st, u"Кнопка");
            }
        });
    }
}

void panelSection(Sheet& sheet, TSeSkinSource& s, SheetHost& host) {
    sheet.heading("Panel");
    const auto panel = [&](const std::string& label, bool rolled, TSeObjectState buttonState) {
        const int w = 220, h = rolled ? 25 : 130;
        sheet.item(label, w, h, [&](HDC dc) {
            auto p = copyOf(s, "Panel", host);
            TSeSkinObject* caption = part(p.get(), "Caption");
            const int band = caption ? caption->Height() : 20;
            if (!rolled) drawPart(part(p.get(), "Frame"), dc, {0, 0, w, h}, osNormal);
            drawPart(caption, dc, {1, 1, w - 1, 1 + band}, osNormal, u"Список вопросов");
            const gfx::Rect square{w - 1 - band + 2, 1 + 2, w - 1 - 2, 1 + band - 2};
            drawPart(part(p.get(), rolled ? "ButtonRolldown" : "ButtonRollup"), dc, square, buttonState);
        });
    };
    for (TSeObjectState st : {osNormal, osHot, osPressed})
        panel(std::string("unrolled, button ") + stateName(st), false, st);
    for (TSeObjectState st : {osNormal, osHot, osPressed})
        panel(std::string("rolled, button ") + stateName(st), true, st);
    sheet.item("hide button", 40, 30, [&](HDC dc) {
        auto p = copyOf(s, "Panel", host);
        drawPart(part(p.get(), "ButtonHide"), dc, {9, 4, 31, 25}, osNormal);
    });
}

void listBoxSection(Sheet& sheet, TSeSkinSource& s, SheetHost& host) {
    sheet.heading("ListBox");
    sheet.item("frame, check boxes and items", 260, 150, [&](HDC dc) {
        auto l = copyOf(s, "ListBox", host);
        drawPart(part(l.get(), "Frame"), dc, {0, 0, 260, 150}, osNormal);
        TSeSkinObject* item = part(l.get(), "Item");
        const WideString texts[] = {u"Кто написал «Евгения Онегина»?", u"Выбранный вопрос", u"Вопрос под мышью",
                                    u"Недоступный вопрос", u"Ещё один вопрос"};
        const TSeObjectState states[] = {osNormal, osFocused, osHot, osDisabled, osPressed};
        const char* boxes[] = {"Unchecked", "Checked", "Mixed", "Checked", "Unchecked"};
        for (int i = 0; i < 5; ++i) {
            const int y = 4 + i * 28;
            drawPart(part(l.get(), boxes[i]), dc, gfx::Rect::fromSize(6, y + 7, 13, 13),
                     states[i] == osDisabled ? osDisabled : (states[i] == osHot ? osHot : osNormal));
            drawPart(item, dc, gfx::Rect::fromSize(25, y, 231, 26), states[i], texts[i]);
        }
    });
    sheet.item("check boxes: normal, hot, pressed, disabled", 120, 70, [&](HDC dc) {
        auto l = copyOf(s, "ListBox", host);
        const char* boxes[] = {"Unchecked", "Checked", "Mixed"};
        const TSeObjectState states[] = {osNormal, osHot, osPressed, osDisabled};
        for (int k = 0; k < 3; ++k)
            for (int i = 0; i < 4; ++i)
                drawPart(part(l.get(), boxes[k]), dc, gfx::Rect::fromSize(8 + i * 28, 6 + k * 22, 13, 13), states[i]);
    });
}

void scrollBarSection(Sheet& sheet, TSeSkinSource& s, SheetHost& host) {
    sheet.heading("ScrollBar");
    for (TSeObjectState st : {osNormal, osHot, osPressed, osDisabled}) {
        sheet.item(std::string("vertical, ") + stateName(st), 17, 160, [&](HDC dc) {
            auto b = copyOf(s, "ScrollBar", host);
            drawPart(part(b.get(), "VertFrame"), dc, {0, 0, 17, 160}, osNormal);
            drawPart(part(b.get(), "TopButton"), dc, {0, 0, 17, 17}, st);
            drawPart(part(b.get(), "BottomButton"), dc, {0, 143, 17, 160}, st);
            if (st != osDisabled) drawPart(part(b.get(), "VertSlider"), dc, {0, 40, 17, 90}, st);
        });
    }
    for (TSeObjectState st : {osNormal, osHot, osPressed, osDisabled}) {
        sheet.item(std::string("horizontal, ") + stateName(st), 200, 17, [&](HDC dc) {
            auto b = copyOf(s, "ScrollBar", host);
            drawPart(part(b.get(), "HorzFrame"), dc, {0, 0, 200, 17}, osNormal);
            drawPart(part(b.get(), "LeftButton"), dc, {0, 0, 17, 17}, st);
            drawPart(part(b.get(), "RightButton"), dc, {183, 0, 200, 17}, st);
            if (st != osDisabled) drawPart(part(b.get(), "HorzSlider"), dc, {60, 0, 130, 17}, st);
        });
    }
}

void allObjects(Sheet& sheet, TSeSkinSource& s, SheetHost& host) {
    sheet.heading("Every object at its own size");
    for (int i = 0; i < s.Count(); ++i) {
        TSeSkinObject* o = s.GetObject(i);
        if (!o) continue;
        sheet.item(o->Name(), std::max(o->Width(), 1), std::max(o->Height(), 1), [&](HDC dc) {
            TOwned<TSeSkinObject> c(TSeSkinObject::CloneObject(o, nullptr));
            if (!c) return;
            c->SetControl(&host);
            // Only a window has an active look; a list item would light up as if selected.
            if (c->Kind() == skForm) c->SetActive(true);
            c->SetState(osNormal);
            if (auto* title = c->FindObjectByKind(skTitle)) title->SetText(u"Квизарий");
            c->Draw(dc);
        });
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: skinview <skin file> <out.png>\n");
        return 2;
    }
    try {
        RegisterSkinObjectClasses();
        TSeSkinSource source;
        source.LoadFromFile(argv[1]);
        if (source.Count() == 0) {
            std::fprintf(stderr, "skinview: no skin objects in %s\n", argv[1]);
            return 1;
        }
        SheetHost host;
        const auto build = [&](Sheet& sheet) {
            allObjects(sheet, source, host);
            formSection(sheet, source, host);
            buttonSection(sheet, source, host);
            panelSection(sheet, source, host);
            listBoxSection(sheet, source, host);
            scrollBarSection(sheet, source, host);
            sheet.newRow();
        };
        Sheet probe(4000);
        build(probe);
        const int height = probe.used();
        Sheet sheet(height);
        build(sheet);
        if (!sheet.save(argv[2], height)) {
            std::fprintf(stderr, "skinview: cannot write %s\n", argv[2]);
            return 1;
        }
        std::printf("%s: %s %s, %d bitmaps, %d objects\n", argv[2], source.SkinName().c_str(),
                    source.SkinVersion().c_str(), source.Bitmaps().Count(), source.Count());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "skinview: %s\n", e.what());
        return 1;
    }
    return 0;
}
