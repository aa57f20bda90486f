#include "app/FrameworkDemoForm.h"

#include "framework/ClassBuilder.h"
#include "framework/MemoryStream.h"
#include "framework/ResourceStream.h"
#include "framework/StringUtils.h"
#include "platform/gfx/Cp1251.h"

QUIZ_CLASS_INFO(TDemoDialog) {}
QUIZ_CLASS_INFO(TFrameworkDemoForm) {}

namespace {

constexpr TColor kBackground = RGB(28, 38, 66);
constexpr TColor kGold = RGB(255, 226, 140);
constexpr TColor kPale = RGB(214, 224, 248);

const AnsiString kTopics[] = {"Литература"_cp, "Живопись"_cp,  "Архитектура"_cp, "Кино, Театр"_cp,
                              "Приметы"_cp,    "Мифология"_cp, "Мода"_cp,        "Кулинария"_cp};

TLabel* makeLabel(TWinControl* parent, int x, int y, const AnsiString& caption, const char* face, int height,
                  TColor color) {
    auto* label = new TLabel(parent);
    label->SetParent(parent);
    label->SetLeft(x);
    label->SetTop(y);
    label->SetTransparent(true);
    label->Font()->SetName(face);
    label->Font()->SetHeight(-height);
    label->Font()->SetColor(color);
    label->SetCaption(caption);
    return label;
}

}  // namespace

// ---- The question -------------------------------------------------------------------------------

TDemoDialog::TDemoDialog(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsDialog);
    SetPosition(poOwnerFormCenter);
    SetCaption("Вопрос"_cp);
    SetClientSize(320, 120);
    SetColor(kPale);
    SetKeyPreview(true);
    Question = makeLabel(this, 0, 24, "Нравится ли вам каркас?"_cp, "Comic Sans MS", 19, clNavy);
    Question->SetAutoSize(false);
    Question->SetAlignment(taCenter);
    Question->SetBounds(0, 24, 320, 28);
    YesButton = new TSpeedButton(this);
    YesButton->SetBounds(168, 74, 80, 26);
    YesButton->SetCaption("да"_cp);
    YesButton->SetCursor(crHandPoint);
    YesButton->OnClick = TNotifyEvent(this, &TDemoDialog::YesClick);
    YesButton->SetParent(this);
    NoButton = new TSpeedButton(this);
    NoButton->SetBounds(72, 74, 80, 26);
    NoButton->SetCaption("нет"_cp);
    NoButton->SetCursor(crHandPoint);
    NoButton->OnClick = TNotifyEvent(this, &TDemoDialog::NoClick);
    NoButton->SetParent(this);
    OnKeyDown = TKeyEvent(this, &TDemoDialog::FormKeyDown);
}

void TDemoDialog::FormKeyDown(TObject*, WORD& key, TShiftState) {
    if (key == VK_RETURN) SetModalResult(mrYes);
    if (key == VK_ESCAPE) SetModalResult(mrNo);
}

void TDemoDialog::YesClick(TObject*) {
    SetModalResult(mrYes);
}

void TDemoDialog::NoClick(TObject*) {
    SetModalResult(mrNo);
}

// ---- The demo form ------------------------------------------------------------------------------

TFrameworkDemoForm::TFrameworkDemoForm(TComponent* owner, HMODULE media) : TForm(owner), media_(media) {
    SetCaption("Квизарий — каркас"_cp);
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetPosition(poScreenCenter);
    SetClientSize(640, 420);
    SetColor(kBackground);
    SetKeyPreview(true);
    SetShowHint(true);

    Title = makeLabel(this, 20, 8, "Квизарий"_cp, "Comic Sans MS", 40, kGold);
    Description = makeLabel(this, 22, 66, "", "Arial", 14, kPale);
    Description->SetAutoSize(false);
    Description->SetWordWrap(true);
    Description->SetBounds(22, 66, 290, 54);
    Description->SetCaption(
        "Каркас игры: формы и элементы управления над окнами, рисунки JPEG и BMP, таймер и модальные окна."_cp);

    Picture = new TImage(this);
    Picture->SetBounds(330, 16, 290, 166);
    Picture->SetStretch(true);
    Picture->SetProportional(true);
    Picture->SetCenter(true);
    Picture->SetParent(this);

    Topics = new TListBox(this);
    Topics->SetBounds(20, 130, 290, 230);
    Topics->SetStyle(lbOwnerDrawVariable);
    Topics->SetColor(RGB(40, 52, 88));
    Topics->Font()->SetName("Comic Sans MS");
    Topics->Font()->SetHeight(-17);
    Topics->OnMeasureItem = TMeasureItemEvent(this, &TFrameworkDemoForm::TopicsMeasureItem);
    Topics->OnDrawItem = TDrawItemEvent(this, &TFrameworkDemoForm::TopicsDrawItem);
    for (const AnsiString& topic : kTopics) Topics->Items()->Add(topic);
    Topics->SetParent(this);

    AskButton = new TSpeedButton(this);
    AskButton->SetBounds(330, 200, 180, 30);
    AskButton->SetFlat(true);
    AskButton->SetTransparent(false);
    AskButton->SetColor(RGB(58, 74, 120));
    AskButton->Font()->SetColor(kGold);
    AskButton->Font()->SetHeight(-15);
    AskButton->SetCaption("Задать вопрос…"_cp);
    AskButton->SetCursor(crHandPoint);
    AskButton->SetHint("Открыть модальное окно"_cp);
    AskButton->OnClick = TNotifyEvent(this, &TFrameworkDemoForm::AskClick);
    AskButton->SetParent(this);
    AskButton->SetParentFont(false);

    Answer = makeLabel(this, 332, 240, "Ответа пока нет"_cp, "Arial", 15, kPale);
    Clock = makeLabel(this, 332, 280, "Прошло секунд: 0"_cp, "Arial", 15, kPale);
    BarBack = new TShape(this);
    BarBack->SetBounds(330, 306, 290, 16);
    BarBack->Brush()->SetStyle(bsClear);
    BarBack->Pen()->SetColor(kPale);
    BarBack->SetParent(this);
    Bar = new TShape(this);
    Bar->SetBounds(332, 308, 0, 12);
    Bar->Brush()->SetColor(RGB(120, 200, 120));
    Bar->Pen()->SetStyle(psClear);
    Bar->SetParent(this);
    makeLabel(this, 22, 388, "Esc — закрыть"_cp, "Arial", 13, RGB(150, 160, 190));

    Ticker = new TTimer(this);
    Ticker->SetInterval(1000);
    Ticker->SetOnTimer(TNotifyEvent(this, &TFrameworkDemoForm::TickerTimer));

    OnKeyDown = TKeyEvent(this, &TFrameworkDemoForm::FormKeyDown);
    OnCreate = TNotifyEvent(this, &TFrameworkDemoForm::FormCreate);
}

void TFrameworkDemoForm::FormCreate(TObject*) {
    Topics->SetItemIndex(0);
    loadPicture();
}

void TFrameworkDemoForm::loadPicture() {
    TJPEGImage jpeg;
    bool loaded = false;
    if (media_) {
        try {
            TResourceStream stream(media_, "ABOUT_LOGO", RT_RCDATA);
            jpeg.LoadFromStream(stream);
            loaded = true;
        } catch (const Exception&) {
            // No logo in this library: the painted picture serves.
        }
    }
    if (!loaded) PaintDemoPicture(jpeg, 290, 166);
    Picture->Picture()->SetGraphic(&jpeg);
}

void TFrameworkDemoForm::FormKeyDown(TObject*, WORD& key, TShiftState) {
    if (key == VK_ESCAPE) {
        key = 0;
        Close();
    }
}

void TFrameworkDemoForm::AskClick(TObject*) {
    Dialog = TCustomForm::Create<TDemoDialog>(this);
    int result = mrNone;
    try {
        result = Dialog->ShowModal();
    } catch (...) {
        FreeAndNil(Dialog);
        throw;
    }
    FreeAndNil(Dialog);
    Answer->SetCaption(result == mrYes ? AnsiString("Вы ответили «да»"_cp) : AnsiString("Вы ответили «нет»"_cp));
}

void TFrameworkDemoForm::TickerTimer(TObject*) {
    ++Seconds;
    Clock->SetCaption("Прошло секунд: "_cp + IntToStr(Seconds));
    // The bar fills over ten seconds and starts again.
    const int step = Seconds % 11;
    Bar->SetWidth((BarBack->Width() - 4) * step / 10);
}

void TFrameworkDemoForm::TopicsMeasureItem(TWinControl*, int index, int& height) {
    height = index % 3 == 0 ? 34 : 26;
}

void TFrameworkDemoForm::TopicsDrawItem(TWinControl*, int index, TRect rect, TOwnerDrawState state) {
    TCanvas* c = Topics->Canvas();
    const bool selected = state.Contains(odSelected);
    c->Brush()->SetColor(selected ? kGold : (index % 2 ? RGB(40, 52, 88) : RGB(46, 60, 100)));
    c->FillRect(rect);
    // A round mark in the topic's own colour.
    static constexpr TColor kMarks[] = {RGB(230, 90, 80),   RGB(240, 170, 60),  RGB(120, 200, 120), RGB(90, 170, 230),
                                        RGB(170, 120, 230), RGB(230, 120, 180), RGB(200, 200, 90),  RGB(110, 210, 200)};
    c->Brush()->SetColor(kMarks[index % 8]);
    c->Pen()->SetColor(selected ? clNavy : kPale);
    const int mid = (rect.top + rect.bottom) / 2;
    c->Ellipse(rect.left + 8, mid - 7, rect.left + 22, mid + 7);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetColor(selected ? clNavy : kPale);
    TRect text = rect;
    text.left += 32;
    c->DrawText(text, Topics->Items()->Strings(index), DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void PaintDemoPicture(TJPEGImage& jpeg, int width, int height) {
    TBitmap bmp;
    bmp.SetPixelFormat(pf24bit);
    bmp.SetSize(width, height);
    TCanvas* c = bmp.Canvas();
    for (int y = 0; y < height; ++y) {
        c->Brush()->SetColor(RGB(40 + 120 * y / height, 70 + 100 * y / height, 150 - 60 * y / height));
        c->FillRect(Rect(0, y, width, y + 1));
    }
    // A sun and hills, as a landscape on the title picture of a quiz.
    c->Pen()->SetStyle(psClear);
    c->Brush()->SetColor(RGB(255, 214, 110));
    c->Ellipse(width - 90, 18, width - 30, 78);
    c->Brush()->SetColor(RGB(70, 130, 80));
    c->Ellipse(-60, height - 60, width / 2 + 40, height + 80);
    c->Brush()->SetColor(RGB(50, 105, 70));
    c->Ellipse(width / 3, height - 45, width + 80, height + 90);
    c->Brush()->SetStyle(bsClear);
    c->Font()->SetName("Comic Sans MS");
    c->Font()->SetHeight(-30);
    c->Font()->SetStyle({fsBold});
    c->Font()->SetColor(RGB(255, 255, 255));
    c->TextOut(16, 14, "JPEG");
    // Stored as JPEG data and read back, as the pictures of the media library are.
    TJPEGImage made;
    made.SetCompressionQuality(92);
    made.Assign(&bmp);
    TMemoryStream stream;
    made.SaveToStream(stream);
    stream.SetPosition(0);
    jpeg.LoadFromStream(stream);
}
