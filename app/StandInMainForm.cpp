#include "app/StandInMainForm.h"

#include "app/IntroFormUnit.h"
#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "framework/Format.h"
#include "framework/Jpeg.h"
#include "framework/ResourceStream.h"
#include "platform/gfx/Cp1251.h"
#include "quiz/gameclasses.h"

QUIZ_CLASS_INFO(TTopicTile) {
    c.message(CM_MOUSEENTER, &TTopicTile::CMMouseEnter);
    c.message(CM_MOUSELEAVE, &TTopicTile::CMMouseLeave);
}
QUIZ_CLASS_INFO(TStandInMainForm) {
    c.message(WM_SWITCHSCREEN, &TStandInMainForm::WMSwitchScreen);
}

namespace {

constexpr int kClientWidth = 800, kClientHeight = 600;

TRect topicBounds(int n) {
    const int col = (n - 1) % 2, row = (n - 1) / 2;
    const int left = 130 + col * 280, top = 150 + row * 80;
    return {left, top, left + 260, top + 60};
}

TLabel* makeLabel(TStandInMainForm* form, const TRect& r, int height, int weight, TColor color) {
    auto* label = new TLabel(form);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetAlignment(taCenter);
    label->SetBounds(r.left, r.top, r.width(), r.height());
    label->Font()->SetName("Comic Sans MS");
    label->Font()->SetHeight(-height);
    label->Font()->SetColor(color);
    if (weight > 400) label->Font()->SetStyle({fsBold});
    label->SetCursor(crArrowCur);
    label->SetParent(form);
    return label;
}

}  // namespace

// ---- A topic tile -------------------------------------------------------------------------------

TTopicTile::TTopicTile(TComponent* owner, int topic) : TGraphicControl(owner), topic_(topic) {
    const TRect r = topicBounds(topic);
    SetBounds(r.left, r.top, r.width(), r.height());
    SetCursor(crHandCur);
    Font()->SetName("Comic Sans MS");
    Font()->SetHeight(-26);
    Font()->SetColor(RGB(30, 40, 90));
}

void TTopicTile::Paint() {
    TCanvas* canvas = Canvas();
    TRect r = ClientRect();
    canvas->Brush()->SetColor(hot_ ? RGB(255, 236, 170) : RGB(236, 240, 250));
    canvas->FillRect(r);
    DrawEdge(canvas->Handle(), &r, hot_ ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    canvas->SetFont(Font());
    canvas->Brush()->SetStyle(bsClear);
    canvas->DrawText(r, TopicNames[topic_], DT_CENTER | DT_SINGLELINE | DT_VCENTER);
}

void TTopicTile::CMMouseEnter(TMessage& m) {
    InheritedMessage(m);
    if (hot_) return;
    hot_ = true;
    PlayResSound(SoundOver);
    Invalidate();
}

void TTopicTile::CMMouseLeave(TMessage& m) {
    InheritedMessage(m);
    if (!hot_) return;
    hot_ = false;
    Invalidate();
}

// ---- The form -----------------------------------------------------------------------------------

TStandInMainForm::TStandInMainForm(TComponent* owner) : TForm(owner) {
    SetCaption("Квизарий"_cp);
    SetBorderStyle(bsSingle);
    SetBorderIcons({biSystemMenu, biMinimize});
    SetPosition(poScreenCenter);
    SetClientSize(kClientWidth, kClientHeight);
    SetColor(clBtnFace);

    Background = new TImage(this);
    Background->SetAlign(alClient);
    Background->SetCursor(crArrowCur);
    Background->SetParent(this);

    Title = makeLabel(this, {0, 40, kClientWidth, 110}, 44, 700, RGB(40, 50, 110));
    Title->SetLayout(tlCenter);
    Title->SetCaption("Выберите тему"_cp);

    for (int n = TopicNames.Low; n <= TopicNames.High; ++n) {
        auto* tile = new TTopicTile(this, n);
        tile->OnClick = TNotifyEvent(this, &TStandInMainForm::TopicClick);
        tile->SetParent(this);
        Topics[n - TopicNames.Low] = tile;
    }

    Status = makeLabel(this, {40, 490, kClientWidth - 40, 580}, 22, 400, RGB(20, 30, 70));
    Status->SetWordWrap(true);

    OnCreate = TNotifyEvent(this, &TStandInMainForm::FormCreate);
}

void TStandInMainForm::FormCreate(TObject*) {
    // Without the media library this raises "Resource BACKGROUND not found", which the framework
    // reports; the form then comes up on its plain colour.
    TResourceStream stream(MediaModule, "BACKGROUND", RT_RCDATA);
    TJPEGImage picture;
    picture.LoadFromStream(stream);
    Background->Picture()->SetGraphic(&picture);

    // The intro covers everything until it asks for the topic choice.
    intro_ = TCustomForm::Create<TIntroForm>(this);
    intro_->SetParent(this);
    intro_->SetBounds(0, 0, kClientWidth, kClientHeight);
    intro_->Show();
}

void TStandInMainForm::WMSwitchScreen(TMessage& Message) {
    switch (Message.WParam) {
        case scQuit:
            Close();
            break;
        case scChoice:
            if (intro_) {
                TIntroForm* intro = intro_;
                intro_ = nullptr;
                intro->Free();
            }
            break;
        case scGame:
            OpenTopic(static_cast<int>(Message.LParam));
            break;
    }
}

void TStandInMainForm::TopicClick(TObject* sender) {
    OpenTopic(static_cast<TTopicTile*>(sender)->Topic());
}

void TStandInMainForm::OpenTopic(int n) {
    PlayResSound(SoundClick);
    Status->SetCaption("");
    // The data files and the hive, end to end; a failure is reported by the application.
    TBook book(ExePath + "Data/");
    book.LoadPart(n);
    TStatistik stats;
    stats.SetPart(n);
    Status->SetCaption(Format("Тема «%s»: вопросов — %d. Всего ответов: верных %d, неверных %d."_cp,
                              {TopicNames[n], book.Count(), stats.GlobalTrueCount(), stats.GlobalFalseCount()}));
    stats.SetPart(0);
}
