/*
 * Builds the game screen entirely in code and runs one topic's round on it. StartPart loads a
 * topic into the TBook and NewQuestions draws twenty entries: questions in drawn order, answers
 * reshuffled, each list position mapped back to its entry through FQuestRefs and FAnswRefs.
 * Picking a question stores its entry Index in FSelQuest; rolling the question panel up switches
 * to answer mode, where CheckAnswer compares the chosen answer's Index with FSelQuest, counts the
 * result in TStatistik, greys out both items and flashes a verdict picture. SetStatus highlights
 * each new message and StatusTimer clears the highlight after three seconds. FormCreate must run
 * before StartPart, since it creates the book, statistics and pictures.
 */
#include "quiz/GameFormUnit.h"

#include <cmath>

#include "app/globals.h"
#include "framework/ClassBuilder.h"
#include "framework/Random.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/Clock.h"
#include "quiz/GameLinks.h"
#include "transitions/teForm.h"

// No methods are registered by name; every handler is bound directly in the constructor.
QUIZ_CLASS_INFO(TGameForm) {}

namespace {

constexpr TColor kPaleFill = 0xFFF4F1;
constexpr TColor kNavy = 0x800000;
constexpr TColor kGrey = 0x4F4F4F;
const char* const kComic = "Comic Sans MS";

// Black unless a caller says otherwise: a control takes its parent's font when it is put on it, and
// the panels' font is navy, the colour that marks the item under the mouse.
void setFont(TControl* c, int pixels, const char* name = kComic) {
    c->Font()->SetName(name);
    // A negative height sets the character height in pixels.
    c->Font()->SetHeight(-pixels);
    c->Font()->SetColor(clBlack);
}

}  // namespace

// ---- Construction -------------------------------------------------------------------------------

TLabel* TGameForm::makeLabel(TWinControl* parent, int x, int y, const AnsiString& caption) {
    auto* l = new TLabel(this);
    l->SetParent(parent);
    l->SetLeft(x);
    l->SetTop(y);
    l->SetTransparent(true);
    setFont(l, 13);
    l->SetCaption(caption);
    l->SetCursor(crArrowCur);
    return l;
}

TGameForm::TGameForm(TComponent* owner) : TForm(owner) {
    SetBorderStyle(bsNone);
    SetBorderIcons(TBorderIcons{biMaximize});
    SetVisible(false);
    SetCaption("Квизарий"_cp);
    SetColor(kPaleFill);
    SetClientSize(800, 600);
    // Read once here, so GameLinks.SkinEngine must be set before the screen is created; every
    // skinned control below gets this engine.
    TSeSkinEngine* engine = GameLinks.SkinEngine;

    Image = new TImage(this);
    Image->SetParent(this);
    Image->SetBounds(0, 0, 800, 600);
    Image->SetCursor(crArrowCur);

    PartLabel = new TLabel(this);
    PartLabel->SetParent(this);
    PartLabel->SetAutoSize(false);
    PartLabel->SetBounds(0, 8, 800, 45);
    PartLabel->SetAlignment(taCenter);
    PartLabel->SetTransparent(true);
    setFont(PartLabel, 32);

    // The three panels, drawn from the skin's "Panel": arrow over the caption band, hand over the
    // roll button, navy text on the pale fill where the skin shows the panel's own colour.
    auto makePanel = [&](int x, int y, int w, int h, const char16_t* caption) {
        auto* panel = new TSeSkinPanel(this);
        panel->SetParent(this);
        panel->SetBounds(x, y, w, h);
        panel->SetCaption(caption);
        panel->SetColor(kPaleFill);
        panel->Font()->SetName("MS Sans Serif");
        panel->Font()->SetColor(kNavy);
        panel->SetTransparent(true);
        panel->SetCursor(crArrowCur);
        panel->SetCaptionCursor(crArrowCur);
        panel->SetButtonCursor(crHandCur);
        panel->SetSkinEngine(engine);
        return panel;
    };
    // The two list panels: the questions open, the answers rolled up under them.
    auto makeList = [&](TSeSkinPanel* panel, int x, int y) {
        auto* list = new TSeSkinListBox(this);
        list->SetParent(panel);
        list->SetBounds(x, y, 525, 418);
        list->SetSkinEngine(engine);
        // Owner-drawn with variable heights, so OnMeasureItem sizes each wrapped item and
        // OnDrawItem paints it.
        list->SetListStyle(se::lbOwnerDrawVariable);
        list->SetItemHeight(23);
        list->SetCursor(crArrowCur);
        setFont(list, 15);
        list->OnMeasureItem = TSeMeasureItemEvent(this, &TGameForm::QuestListBoxMeasureItem);
        list->OnDrawItem = TSeDrawItemEvent(this, &TGameForm::QuestListDrawItem);
        list->OnDblClick = TNotifyEvent(this, &TGameForm::ListBoxDblClick);
        return list;
    };
    QuestionsPanel = makePanel(7, 64, 532, 445, u"Список вопросов");
    QuestListBox = makeList(QuestionsPanel, 3, 23);
    QuestListBox->SetWordWrap(true);
    QuestListBox->SetAllowGrayed(true);
    QuestListBox->OnMouseDown = TMouseEvent(this, &TGameForm::QuestListBoxMouseDown);
    QuestListBox->OnKeyDown = TKeyEvent(this, &TGameForm::QuestListBoxKeyDown);

    AnswersPanel = makePanel(7, 512, 532, 446, u"Список ответов");
    AnswListBox = makeList(AnswersPanel, 4, 24);
    AnswListBox->OnMouseDown = TMouseEvent(this, &TGameForm::AnswListBoxMouseDown);
    // Starts rolled up at the bottom, below the open question list, matching question mode.
    AnswersPanel->SetRolled(true);

    // Both panels share the before-roll handler, which prepares one push transition for the whole
    // switch.
    for (TSeSkinPanel* p : {QuestionsPanel, AnswersPanel})
        p->OnBeforeRoll = TNotifyEvent(this, &TGameForm::PanelBeforeRoll);
    QuestionsPanel->OnRollup = TNotifyEvent(this, &TGameForm::QuestionsPanelRollup);
    AnswersPanel->OnRollup = TNotifyEvent(this, &TGameForm::AnswersPanelRollup);

    // The information area.
    InformPanel = makePanel(549, 64, 241, 471, u"Информация");
    Label1 = makeLabel(InformPanel, 11, 24, "Вопрос:"_cp);
    setFont(Label1, 19);
    // Kept hidden: UpdateInfo uses it only as the font and box to wrap the question text against
    // before handing it to QuestionTO.
    QuestionLabel = makeLabel(InformPanel, 10, 49, "");
    QuestionLabel->SetAutoSize(false);
    QuestionLabel->SetBounds(10, 49, 222, 152);
    QuestionLabel->SetVisible(false);
    setFont(QuestionLabel, 16);
    QuestionTO = new TTextOut(this);
    QuestionTO->SetParent(InformPanel);
    QuestionTO->SetBounds(16, 48, 209, 154);
    setFont(QuestionTO, 16);
    QuestionTO->SetCursor(crArrowCur);

    Label2 = makeLabel(InformPanel, 11, 206, "Статус:"_cp);
    setFont(Label2, 19);
    StatusBackground = new TShape(this);
    StatusBackground->SetParent(InformPanel);
    StatusBackground->SetBounds(10, 231, 221, 72);
    StatusBackground->Pen()->SetStyle(psClear);
    StatusBackground->Brush()->SetColor(kPaleFill);
    // Clear in the normal state; SetStatus makes it solid to highlight a new message and
    // StatusTimerTimer clears it again.
    StatusBackground->Brush()->SetStyle(bsClear);
    StatusLabel = makeLabel(InformPanel, 9, 234, "");
    StatusLabel->SetAutoSize(false);
    StatusLabel->SetBounds(9, 234, 207, 74);
    StatusLabel->SetVisible(false);
    setFont(StatusLabel, 16, "Arial");
    StatusTO = new TTextOut(this);
    StatusTO->SetParent(InformPanel);
    StatusTO->SetBounds(10, 230, 206, 73);
    setFont(StatusTO, 16);
    StatusTO->SetMaxFontSize(12);
    StatusTO->SetCursor(crArrowCur);
    ImageP = new TImage(this);
    ImageP->SetParent(InformPanel);
    ImageP->SetBounds(9, 229, 224, 75);
    ImageP->SetTransparent(true);

    Label3 = makeLabel(InformPanel, 11, 312, "Статистика:"_cp);
    CleanStatistikButton = new TSpeedButton(this);
    CleanStatistikButton->SetParent(InformPanel);
    CleanStatistikButton->SetBounds(160, 315, 70, 18);
    CleanStatistikButton->SetFlat(true);
    CleanStatistikButton->SetCaption("Обнулить"_cp);
    CleanStatistikButton->SetCursor(crHandCur);
    CleanStatistikButton->OnClick = TNotifyEvent(this, &TGameForm::CleanStatistikButtonClick);

    // Right-aligned numbers: the right edge stays where the form puts it, whatever the count.
    auto number = [&](int x, int y) {
        TLabel* l = makeLabel(InformPanel, x - 30, y, "0");
        l->SetAutoSize(false);
        l->SetBounds(x - 30, y, 30 + 10, 16);
        l->SetAlignment(taRightJustify);
        return l;
    };
    auto counter = [&](int x, int y) {
        TLabel* l = number(x, y);
        l->Font()->SetStyle(TFontStyles{fsBold});
        return l;
    };
    Label6 = makeLabel(InformPanel, 13, 338, "Вопросов в теме:"_cp);
    QuestCountL = number(194, 338);
    Label10 = makeLabel(InformPanel, 13, 358, "Правильных ответов:"_cp);
    Label9 = makeLabel(InformPanel, 13, 404, "Неправильных ответов:"_cp);
    Label8 = makeLabel(InformPanel, 17, 375, "за текущую игру:"_cp);
    Label7 = makeLabel(InformPanel, 17, 388, "за все игры:"_cp);
    Label4 = makeLabel(InformPanel, 16, 421, "за текущую игру:"_cp);
    Label5 = makeLabel(InformPanel, 16, 434, "за все игры:"_cp);
    for (TLabel* l : {Label8, Label7, Label4, Label5}) {
        l->Font()->SetStyle(TFontStyles{fsBold, fsItalic});
        l->Font()->SetColor(kGrey);
    }
    CurTrueAnsE = counter(192, 375);
    GlobalTrueAnsE = counter(192, 388);
    CurFalseAnsE = counter(190, 420);
    GlobalFalseAnsE = counter(192, 434);

    auto makeButton = [&](int x, int width, const AnsiString& caption, void (TGameForm::*click)(TObject*)) {
        auto* b = new TSeSkinButton(this);
        b->SetParent(this);
        b->SetBounds(x, 543, width, 41);
        b->SetSkinEngine(engine);
        b->SetCaption(gfx::ansiToUtf16(caption));
        b->SetCursor(crHandCur);
        b->OnClick = TNotifyEvent(this, click);
        // Gives the skinned button a hover sound, which it has no event for.
        hookMouseEnter(b);
        return b;
    };
    BackButton = makeButton(8, 105, "назад"_cp, &TGameForm::BackButtonClick);
    ChangeQuestButton = makeButton(144, 185, "сменить вопросы"_cp, &TGameForm::ChangeQuestButtonClick);
    HintButton = makeButton(551, 105, "подсказка"_cp, &TGameForm::HintButtonClick);
    SelectButton = makeButton(688, 105, "выбрать"_cp, &TGameForm::SelectButtonClick);

    TransitionList = new TTransitionList(this);
    Transition1 = new TPushTransition(this);
    Transition1->SetMilliseconds(700);
    Transition2 = new TBlendTransition(this);
    Transition2->SetMilliseconds(1000);
    Transition3 = new TBlendTransition(this);
    Transition3->SetMilliseconds(700);
    for (TTransitionEffect* t :
         {static_cast<TTransitionEffect*>(Transition1), static_cast<TTransitionEffect*>(Transition2),
          static_cast<TTransitionEffect*>(Transition3)})
        TransitionList->AddTransition(t);
    // Used only when GameLinks provides no verdict transition.
    OwnVerdictTransition = new TBlendTransition(this);
    OwnVerdictTransition->SetMilliseconds(1000);

    StatusTimer = new TTimer(this);
    StatusTimer->SetEnabled(false);
    StatusTimer->SetInterval(3000);
    // Three seconds after the last SetStatus, the status highlight is dropped.
    StatusTimer->SetOnTimer(TNotifyEvent(this, &TGameForm::StatusTimerTimer));

    // No show transition (the container switches screens); it answers the container's question
    // for the background, and the screen's own transitions stay owned by the screen.
    FormTransitions1 = new TFormTransitions(this);
    FormTransitions1->SetName("FormTransitions1");
    FormTransitions1->SetDestroyTransitions(false);

    OnCreate = TNotifyEvent(this, &TGameForm::FormCreate);
    OnDestroy = TNotifyEvent(this, &TGameForm::FormDestroy);
}

void TGameForm::hookMouseEnter(TSeSkinButton* button) {
    // The skinned button has no event for the mouse entering; its message is caught on the way in.
    TWndMethod inherited = button->WindowProc;
    // Wraps the button's window procedure: on CM_MOUSEENTER it plays the hover sound, and every
    // message still goes to the captured previous procedure.
    button->WindowProc = TWndMethod([this, button, inherited](TMessage& m) {
        if (m.Msg == CM_MOUSEENTER) BackButtonMouseEnter(button);
        inherited(m);
    });
}

void TGameForm::FormCreate(TObject*) {
    FPart = 0;
    Brush()->SetStyle(bsClear);
    if (GameLinks.Background) Image->Picture()->SetGraphic(GameLinks.Background);
    // The book and statistics exist only from here to FormDestroy; StartPart and NewQuestions rely
    // on them.
    FBook.reset(new TBook(ExePath + "Data/"));
    ArrowBmp.reset(new TBitmap);
    Arrow2Bmp.reset(new TBitmap);
    CheckBoxBmp.reset(new TBitmap);
    TruePicture.reset(new TPicture);
    FalsePicture.reset(new TPicture);
    // Without the media library the screen still plays, without marks and verdict pictures.
    if (MediaModule) {
        ArrowBmp->LoadFromResourceName(MediaModule, "arrow");
        Arrow2Bmp->LoadFromResourceName(MediaModule, "arrow2");
        CheckBoxBmp->LoadFromResourceName(MediaModule, "CheckBox");
        TruePicture->Bitmap()->LoadFromResourceName(MediaModule, "TrueAnswer");
        FalsePicture->Bitmap()->LoadFromResourceName(MediaModule, "FalseAnswer");
    }
    FStatistik.reset(new TStatistik);
    SetClientSize(800, 600);
}

void TGameForm::FormDestroy(TObject*) {
    Image->Picture()->SetGraphic(nullptr);
    FBook.reset();
    ArrowBmp.reset();
    Arrow2Bmp.reset();
    CheckBoxBmp.reset();
    FStatistik.reset();  // saves the topic's totals
    TruePicture.reset();
    FalsePicture.reset();
}

// ---- Sets of questions --------------------------------------------------------------------------

std::vector<int> TGameForm::Shuffle(int N, double Factor) {
    // Starts as the identity 0 .. N - 1; N of zero or less gives an empty list.
    std::vector<int> values(static_cast<size_t>(std::max(N, 0)));
    for (int i = 0; i < N; ++i) values[i] = i;
    if (N <= 0) return values;
    // N = 20 with Factor 3.0 gives k = 60, and since the loop runs 0 to k inclusive that is 61
    // random swaps; a swap may pick the same slot twice, and the result is always a permutation.
    const long k = std::lrint(N * Factor);  // halves to even
    for (long i = 0; i <= k; ++i) {
        const int a = Random(N);
        const int b = Random(N);
        std::swap(values[a], values[b]);
    }
    return values;
}

// NewQuestions may throw for a topic that is too small, after the title has already changed.
void TGameForm::StartPart(int32_t Part) {
    FPart = Part;
    FBook->LoadPart(Part);
    PartLabel->SetCaption(TopicNames[Part]);
    NewQuestions();
    QuestCountL->SetCaption(std::to_string(FBook->Count()));
    // Called directly to clear any status highlight left from an earlier game.
    StatusTimerTimer(nullptr);
    // Set directly rather than through SetStatus, so opening a topic plays no signal and starts no
    // highlight.
    FStatusText = "Выберите вопрос"_cp;
    UpdateInfo(iiStatus);
}

void TGameForm::NewQuestions() {
    // A set is twenty entries; a smaller topic cannot fill it.
    if (FBook->Count() < kSetSize)
        throw EBookException("Topic " + std::to_string(FPart) + " has " + std::to_string(FBook->Count()) +
                             " entries; a game needs " + std::to_string(kSetSize));
    FStatistik->SetPart(FPart);
    FAllAnswered = false;
    FQuestText.clear();
    // The first twenty of a shuffled order choose the entries; GetEntry fills a matching answer
    // and question for each.
    std::vector<int> p = Shuffle(FBook->Count(), 3.0);
    QuestListBox->Clear();
    FQuestRefs.clear();
    for (int i = 0; i < kSetSize; ++i) {
        FBook->GetEntry(p[i], FAnswSet[i], FQuestSet[i]);
        FQuestRefs.push_back(&FQuestSet[i]);
        QuestListBox->Items()->Add(FQuestSet[i].Text);
    }
    // Answers are shuffled again so an answer's position does not reveal its question's.
    p = Shuffle(kSetSize, 3.0);
    AnswListBox->Clear();
    FAnswRefs.clear();
    for (int i = 0; i < kSetSize; ++i) {
        // List position i shows FAnswSet[p[i]], and FAnswRefs keeps that mapping for ItemEntry and
        // FindAnswer.
        FAnswRefs.push_back(&FAnswSet[p[i]]);
        AnswListBox->Items()->Add(FAnswSet[p[i]].Text);
    }
    AnswersPanel->SetRolled(true);
    SetQuestMode(true);
    QuestListBox->SetItemIndex(0);
    SetQuestion(FQuestSet[0].Text);
    // FSelQuest holds the entry's Index, not a list position; the matching answer carries the same
    // Index.
    FSelQuest = FQuestSet[0].Index;
    AnswListBox->SetItemIndex(0);
    UpdateInfo(iiCounters);
}

const TEntry& TGameForm::ItemEntry(TSeCustomListBox* list, int i) const {
    // Any list other than QuestListBox is read as the answer list; at throws for a position
    // outside the set.
    const auto& refs = list == QuestListBox ? FQuestRefs : FAnswRefs;
    return *refs.at(static_cast<size_t>(i));
}

namespace {
// Linear search giving the list position of the entry with that Index, or -1 if there is none.
int findIndex(const std::vector<const TEntry*>& refs, int32_t Index) {
    for (size_t i = 0; i < refs.size(); ++i)
        if (refs[i]->Index == Index) return static_cast<int>(i);
    return -1;
}
}  // namespace

int TGameForm::FindAnswer(int32_t Index) const {
    return findIndex(FAnswRefs, Index);
}

int TGameForm::FindQuestion(int32_t Index) const {
    return findIndex(FQuestRefs, Index);
}

// ---- Texts and mode -----------------------------------------------------------------------------

void TGameForm::SetQuestMode(bool Value) {
    // Leaving question mode is refused while no question is selected; setting the current mode
    // again does nothing.
    if (Value == FQuestMode || (!Value && FSelQuest == -1)) return;
    FQuestMode = Value;
    SelectButton->SetCaption(gfx::ansiToUtf16(Value ? AnsiString("выбрать"_cp) : AnsiString("ответить"_cp)));
    UpdateInfo(iiCounters);
}

void TGameForm::SetQuestion(const AnsiString& Text) {
    // Once every question is answered, any text is replaced by the all-answered message.
    if (Text == FQuestText) return;
    FQuestText = FAllAnswered ? AnsiString("Вы ответили на все вопросы"_cp) : Text;
    UpdateInfo(iiQuestion);
}

void TGameForm::SetStatus(const AnsiString& Text) {
    // The same text again plays no sound and does not restart the highlight.
    if (Text == FStatusText) return;
    PlayResSound(SoundSignal);
    StatusTO->Font()->SetColor(kNavy);
    StatusBackground->Brush()->SetStyle(bsSolid);
    StatusBackground->Brush()->SetColor(kPaleFill);
    // Disabling and re-enabling restarts the full three-second interval from now.
    StatusTimer->SetEnabled(false);
    StatusTimer->SetEnabled(true);
    FStatusText = FAllAnswered
                      ? AnsiString("Поздравляем Вы ответили на все вопросы. Попробуйте свои силы в другом разделе."_cp)
                      : Text;
    UpdateInfo(iiStatus);
}

void TGameForm::StatusTimerTimer(TObject*) {
    StatusBackground->Brush()->SetStyle(bsClear);
    StatusTO->Font()->SetColor(clBlack);
    StatusTO->Repaint();
    StatusTimer->SetEnabled(false);
}

void TGameForm::UpdateInfo(int What) {
    // Wraps a copy of the text with the hidden label's font and client rectangle, then shows the
    // wrapped copy in the text box.
    auto fit = [](const AnsiString& text, TLabel* measure, TTextOut* box) {
        AnsiString copy = text;
        measure->Canvas()->SetFont(measure->Font());
        WrapText(measure->Canvas(), measure->ClientRect(), copy);
        box->SetText(copy);
    };
    // What is a bit set, so one call can refresh any mix of question, status and counters.
    if (What & iiQuestion) fit(FQuestText, QuestionLabel, QuestionTO);
    if (What & iiStatus) fit(FStatusText, StatusLabel, StatusTO);
    if (What & iiCounters) {
        CurTrueAnsE->SetCaption(std::to_string(FStatistik->CurTrueCount()));
        CurFalseAnsE->SetCaption(std::to_string(FStatistik->CurFalseCount()));
        GlobalTrueAnsE->SetCaption(std::to_string(FStatistik->GlobalTrueCount()));
        GlobalFalseAnsE->SetCaption(std::to_string(FStatistik->GlobalFalseCount()));
    }
}

// ---- Picking and answering ----------------------------------------------------------------------

void TGameForm::SelectQuestion() {
    const int i = QuestListBox->ItemIndex();
    if (FAllAnswered || i == -1) return;
    const TEntry& e = ItemEntry(QuestListBox, i);
    // An unavailable item is an answered question: its text is shown, but FSelQuest becomes -1 so
    // answer mode cannot be entered for it.
    if (QuestListBox->ItemAvailable(i)) {
        SetQuestion(e.Text);
        FSelQuest = e.Index;
        SetStatus(FQuestMode ? AnsiString("Выберите вопрос"_cp) : AnsiString("Выберите ответ"_cp));
    } else {
        SetQuestion(e.Text);
        SetStatus("Вы уже ответили на этот вопрос, выберите другой."_cp);
        FSelQuest = -1;
    }
}

void TGameForm::QuestListBoxMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    SelectQuestion();
}

void TGameForm::QuestListBoxKeyDown(TObject*, WORD& Key, TShiftState) {
    switch (Key) {
        // Every key the list moves its selection with, not only Up and Down: otherwise Home, End or
        // Left would light up one question while the question box and SelQuest still hold another.
        case VK_UP:
        case VK_DOWN:
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            // Posts a private key code to the list instead of selecting now, because the list
            // moves its selection only after this handler; when the posted key arrives, ItemIndex
            // already holds the new item.
            PostMessageA(QuestListBox->Handle(), WM_KEYDOWN, kDeferredSelectKey, 1);
            break;
        case kDeferredSelectKey:
            SelectQuestion();
            break;
        default:
            break;
    }
}

void TGameForm::AnswListBoxMouseDown(TObject*, TMouseButton, TShiftState, int, int) {
    const int i = AnswListBox->ItemIndex();
    // A click below the last item with no answer selected selects nothing: nothing to say.
    if (i == -1) return;
    if (AnswListBox->ItemAvailable(i)) {
        SetStatus(FSelQuest != -1 ? AnsiString("Выберите ответ"_cp) : AnsiString("Сначала выберите вопрос"_cp));
    } else {
        if (FSelQuest != -1) SetStatus("Этот ответ уже использован, выберите другой"_cp);
        // A used answer cannot stay selected, so CheckAnswer never sees it.
        AnswListBox->SetItemIndex(-1);
    }
}

void TGameForm::SelectButtonClick(TObject*) {
    PlayResSound(SoundClick);
    if (FQuestMode) {
        // Rolling the question panel up runs QuestionsPanelRollup, which opens the answers and
        // switches to answer mode.
        if (FSelQuest != -1) QuestionsPanel->SetRolled(true);
    } else {
        CheckAnswer();
    }
}

void TGameForm::ListBoxDblClick(TObject* Sender) {
    SelectButtonClick(Sender);
}

void TGameForm::CheckAnswer() {
    if (FSelQuest == -1) {
        SetStatus("Сначала выберите вопрос"_cp);
        return;
    }
    const int a = AnswListBox->ItemIndex();
    if (a == -1) {
        SetStatus("Необходимо выбрать ответ"_cp);
        return;
    }
    // The right answer is the one whose entry Index equals the selected question's.
    if (ItemEntry(AnswListBox, a).Index == FSelQuest) {
        PlayResSound(SoundTrue);
        // Label2 stays red while the verdict plays and is set back to black afterwards.
        Label2->Font()->SetColor(clRed);
        FStatistik->AddTrueAnswer();
        // Twenty correct answers in the current game finishes the set; from then on SetQuestion
        // and SetStatus show fixed messages.
        if (FStatistik->CurTrueCount() == kSetSize) FAllAnswered = true;
        // The question answered is SelQuest's, which is not always the list's current item: a drag
        // over the list moves the current item without a pick.
        const int q = FindQuestion(FSelQuest);
        if (q != -1) QuestListBox->SetItemAvailable(q, false);
        AnswListBox->SetItemAvailable(a, false);
        ShowVerdict(TruePicture->Graphic());
        // Unrolling the question panel returns the screen to question mode through its rollup
        // handler.
        QuestionsPanel->SetRolled(false);
        QuestListBox->SetItemIndex(-1);
        AnswListBox->SetItemIndex(-1);
        FSelQuest = -1;
        SetQuestion("Выберите вопрос"_cp);
        Label2->Font()->SetColor(clBlack);
        UpdateInfo(iiCounters);
    } else {
        PlayResSound(SoundFalse);
        FStatistik->AddFalseAnswer();
        ShowVerdict(FalsePicture->Graphic());
        UpdateInfo(iiCounters);
    }
}

void TGameForm::ShowVerdict(TGraphic* picture) {
    // Blocks the screen for both transitions and the half-second pause in between.
    TTransitionEffect* t = GameLinks.VerdictTransition ? GameLinks.VerdictTransition : OwnVerdictTransition;
    const TRect r = ImageP->ClientRect();
    auto play = [&](TGraphic* g) {
        // Prepare captures the current image before the graphic changes; when it fails the picture
        // is simply set without animation, and UnPrepare runs either way, also on an exception.
        const bool prepared = t->Prepare(ImageP, r);
        try {
            ImageP->Picture()->SetGraphic(g);
            if (prepared) t->Execute();
        } catch (...) {
            t->UnPrepare();
            throw;
        }
        t->UnPrepare();
    };
    play(picture);
    Sleep(500);
    play(nullptr);
    ImageP->Picture()->SetGraphic(nullptr);
}

void TGameForm::HintButtonClick(TObject*) {
    PlayResSound(SoundClick);
    if (FQuestMode) QuestionsPanel->SetRolled(true);
    // Selects the answer matching the selected question, or clears the selection when no answer
    // matches.
    AnswListBox->SetItemIndex(FindAnswer(FSelQuest));
}

void TGameForm::ChangeQuestButtonClick(TObject*) {
    PlayResSound(SoundClick);
    SetStatus("Идет смена вопросов..."_cp);
    // Also when the hint opened the answers with no question selected (question mode): the new set
    // starts on the question panel, and the push must not run inside the blend below.
    if (QuestionsPanel->Rolled()) QuestionsPanel->SetRolled(false);
    // Repeated because unrolling can run QuestionsPanelRollup, which sets its own status text.
    SetStatus("Идет смена вопросов..."_cp);
    // Blends the question list from the old set to the new one, NewQuestions running between
    // Prepare and Execute.
    const bool prepared = Transition3->Prepare(QuestListBox, QuestListBox->ClientRect());
    try {
        NewQuestions();
        if (prepared) Transition3->Execute();
    } catch (...) {
        Transition3->UnPrepare();
        throw;
    }
    Transition3->UnPrepare();
    SetStatus("Выберите вопрос"_cp);
}

void TGameForm::BackButtonClick(TObject*) {
    PlayResSound(SoundClick);
    // Posted, so the main window switches back to the topic choice only after this click handler
    // has returned.
    if (TCustomForm* main = Application->MainForm()) PostMessageA(main->Handle(), WM_SWITCHSCREEN, scChoice, 0);
}

void TGameForm::BackButtonMouseEnter(TObject*) {
    PlayResSound(SoundOver);
}

void TGameForm::CleanStatistikButtonClick(TObject*) {
    // Only an answer of 1 resets the totals.
    if (GameAsk("Вы хотите обнулить статистику?"_cp) == 1) {
        FStatistik->ResetTotals();
        UpdateInfo(iiCounters);
    }
}
