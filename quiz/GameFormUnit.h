#pragma once
// The game screen: twenty questions of a topic in one list and their answers, shuffled, in another,
// on two roll-up panels of which one is open at a time; the information panel with the selected
// question, the status line and the counters; the buttons "назад", "сменить вопросы", "подсказка"
// and "выбрать"/"ответить". The main window creates it in its container and calls StartPart.
#include <array>
#include <memory>

#include "controls/TextOut.h"
#include "framework/Bitmap.h"
#include "framework/Buttons.h"
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"
#include "quiz/GameWrapText.h"
#include "quiz/gameclasses.h"
#include "skin/SeSkinButton.h"
#include "skin/SeSkinListBox.h"
#include "skin/SeSkinPanel.h"
#include "transitions/TransEff.h"
#include "transitions/teBlend.h"
#include "transitions/tePush.h"

class TFormTransitions;

class TGameForm : public TForm {
    QUIZ_CLASS(TGameForm, TForm);

public:
    static constexpr int kSetSize = 20;
    // The key code the question list posts to itself, so the selection has moved when it arrives.
    static constexpr WORD kDeferredSelectKey = 777;

    explicit TGameForm(TComponent* owner);

    // Loads topic Part and shows a new set. The book's and the statistics' errors propagate.
    void StartPart(int32_t Part);

    TImage* Image = nullptr;
    TLabel* PartLabel = nullptr;
    TSeSkinPanel* QuestionsPanel = nullptr;
    TSeSkinListBox* QuestListBox = nullptr;
    TSeSkinPanel* AnswersPanel = nullptr;
    TSeSkinListBox* AnswListBox = nullptr;
    TSeSkinPanel* InformPanel = nullptr;
    TLabel* Label1 = nullptr;
    TTextOut* QuestionTO = nullptr;
    TLabel* QuestionLabel = nullptr;
    TLabel* Label2 = nullptr;
    TShape* StatusBackground = nullptr;
    TTextOut* StatusTO = nullptr;
    TLabel* StatusLabel = nullptr;
    TImage* ImageP = nullptr;
    TLabel* Label3 = nullptr;
    TSpeedButton* CleanStatistikButton = nullptr;
    TLabel *Label6 = nullptr, *QuestCountL = nullptr, *Label10 = nullptr, *Label9 = nullptr;
    TLabel *Label8 = nullptr, *Label7 = nullptr, *Label4 = nullptr, *Label5 = nullptr;
    TLabel *CurTrueAnsE = nullptr, *GlobalTrueAnsE = nullptr, *CurFalseAnsE = nullptr, *GlobalFalseAnsE = nullptr;
    TSeSkinButton* BackButton = nullptr;
    TSeSkinButton* ChangeQuestButton = nullptr;
    TSeSkinButton* HintButton = nullptr;
    TSeSkinButton* SelectButton = nullptr;
    TTransitionList* TransitionList = nullptr;
    TPushTransition* Transition1 = nullptr;
    TBlendTransition* Transition2 = nullptr;
    TBlendTransition* Transition3 = nullptr;
    TTimer* StatusTimer = nullptr;
    TFormTransitions* FormTransitions1 = nullptr;

    // State, read by tests and by the list drawing.
    int32_t Part() const { return FPart; }
    TBook* Book() const { return FBook.get(); }
    TStatistik* Statistik() const { return FStatistik.get(); }
    const std::array<TEntry, kSetSize>& QuestSet() const { return FQuestSet; }
    const std::array<TEntry, kSetSize>& AnswSet() const { return FAnswSet; }
    int32_t SelQuest() const { return FSelQuest; }
    bool QuestMode() const { return FQuestMode; }
    const AnsiString& QuestText() const { return FQuestText; }
    const AnsiString& StatusText() const { return FStatusText; }
    bool AllAnswered() const { return FAllAnswered; }
    // The entry item i of a list refers to.
    const TEntry& ItemEntry(TSeCustomListBox* List, int i) const;
    // The position of the first answer item whose entry's Index is Index, or -1.
    int FindAnswer(int32_t Index) const;
    // The position of the question item whose entry's Index is Index, or -1.
    int FindQuestion(int32_t Index) const;

    // Shuffle: a permutation of 0..N-1 by round(N * Factor) + 1 random transpositions.
    static std::vector<int> Shuffle(int N, double Factor);

    enum TInfoItem { iiQuestion = 1, iiStatus = 2, iiCounters = 4 };

private:
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void QuestListBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void QuestListBoxKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
    void AnswListBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ListBoxDblClick(TObject* Sender);
    void SelectButtonClick(TObject* Sender);
    void HintButtonClick(TObject* Sender);
    void ChangeQuestButtonClick(TObject* Sender);
    void BackButtonClick(TObject* Sender);
    void BackButtonMouseEnter(TObject* Sender);
    void CleanStatistikButtonClick(TObject* Sender);
    void StatusTimerTimer(TObject* Sender);
    // The list drawing and the panels.
    void QuestListBoxMeasureItem(TObject* Sender, TCanvas* Canvas, int& Height, int Index);
    void QuestListDrawItem(TObject* Sender, TCanvas* Canvas, unsigned State, TRect Rect, int Index);
    void PanelBeforeRoll(TObject* Sender);
    void QuestionsPanelRollup(TObject* Sender);
    void AnswersPanelRollup(TObject* Sender);

    void NewQuestions();
    void CheckAnswer();
    void SelectQuestion();
    void ShowVerdict(TGraphic* Picture);
    void SetQuestion(const AnsiString& Text);
    void SetStatus(const AnsiString& Text);
    void SetQuestMode(bool Value);
    void UpdateInfo(int What);
    // Plays "OVER" when the mouse enters one of the four buttons.
    void hookMouseEnter(TSeSkinButton* Button);
    TLabel* makeLabel(TWinControl* Parent, int X, int Y, const AnsiString& Caption);

    int32_t FPart = 0;
    TOwned<TBook> FBook;
    TOwned<TStatistik> FStatistik;
    std::array<TEntry, kSetSize> FQuestSet{};
    std::array<TEntry, kSetSize> FAnswSet{};
    // What each item of the two lists refers to (an element of QuestSet or AnswSet).
    std::vector<const TEntry*> FQuestRefs, FAnswRefs;
    int32_t FSelQuest = -1;
    bool FQuestMode = true;
    AnsiString FQuestText;
    AnsiString FStatusText;
    bool FAllAnswered = false;
    TOwned<TBitmap> ArrowBmp, Arrow2Bmp, CheckBoxBmp;
    TOwned<TPicture> TruePicture, FalsePicture;
    // The verdict blend when the main window lends none.
    TBlendTransition* OwnVerdictTransition = nullptr;
};
