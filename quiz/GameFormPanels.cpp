// The game screen's list drawing and its two list panels: items word-wrapped to the list's width
// with a mark at their left, and the panels taking turns, the new arrangement pushed in.
#include "framework/Canvas.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/Gdi.h"
#include "quiz/GameFormUnit.h"

namespace {
constexpr TColor kSelectionFill = 0xF7DFD6;
constexpr TColor kUsedFill = 0xFFF4F1;
constexpr TColor kHoverText = 0x800000;
// The item's mark and text start this far right of the item.
constexpr int kMarkColumn = 20;
}  // namespace

void TGameForm::QuestListBoxMeasureItem(TObject* Sender, TCanvas* Canvas, int& Height, int Index) {
    auto* list = static_cast<TSeCustomListBox*>(Sender);
    // Wrapped to the width the item is drawn at (the list's item width with its scroll bar, less
    // the owner-draw inset of 2 and the mark column), so the text always fills its item exactly.
    TRect r = list->ClientRect();
    r.right = r.left + list->ItemWidth(true);
    r.left += kMarkColumn + 2;
    AnsiString text = list->Items()->Get(Index);
    // An entry a short data file left empty still gets one line, so it can be seen and picked
    // (an item of no height could never be clicked, and its set never finished).
    if (text.empty()) text = " ";
    Height = WrapText(Canvas, r, text);
}

void TGameForm::QuestListDrawItem(TObject* Sender, TCanvas* Canvas, unsigned State, TRect Rect, int Index) {
    auto* list = static_cast<TSeCustomListBox*>(Sender);
    const TColor brush = Canvas->Brush()->Color();
    Canvas->SetFont(list->Font());
    TRect r = Rect;
    r.left += kMarkColumn;
    r.bottom += 1;
    const int markX = Rect.left;
    const int markY = (Rect.top + Rect.bottom) / 2 - 8;
    const bool available = list->ItemAvailable(Index);
    const bool selected = State & se::kItemSelected;
    const bool hot = State & se::kItemHot;
    if (available && selected) {
        if (ArrowBmp) Canvas->Draw(markX, markY, ArrowBmp.get());
        Canvas->Brush()->SetColor(kSelectionFill);
        Canvas->FillRect(r);
        Canvas->Brush()->SetColor(clBlack);
        Canvas->FrameRect(r);
    }
    Canvas->Brush()->SetColor(brush);
    Canvas->Brush()->SetStyle(bsClear);
    AnsiString text = list->Items()->Get(Index);
    WrapText(Canvas, r, text);
    if (available && hot) {
        Canvas->Font()->SetColor(kHoverText);
        if (Arrow2Bmp) Canvas->Draw(markX, markY, Arrow2Bmp.get());
    }
    if (!available) {
        Canvas->Brush()->SetStyle(bsSolid);
        Canvas->Brush()->SetColor(kUsedFill);
        Canvas->FillRect(r);
        Canvas->Brush()->SetColor(clBlack);
        Canvas->FrameRect(r);
        if (CheckBoxBmp) Canvas->Draw(markX, markY, CheckBoxBmp.get());
        if (selected) {
            Canvas->Brush()->SetStyle(bsCross);
            Canvas->FrameRect(r);
        }
        Canvas->Brush()->SetColor(brush);
        Canvas->Brush()->SetStyle(bsClear);
    }
    SetBkMode(Canvas->Handle(), gfx::TRANSPARENT);
    r.left += 4;
    Canvas->DrawText(r, text, DT_LEFT | DT_TOP | DT_NOPREFIX);
    Canvas->Brush()->SetStyle(bsSolid);
}

void TGameForm::PanelBeforeRoll(TObject*) {
    // A roll that is part of a switch already under way.
    if (Transition1->Prepared()) return;
    Transition2->PrepareRenderWindow(Image, Image->ClientRect());
    const TRect all(0, 0, 800, 600);
    Transition1->Prepare(this, TRect(all.left + 6, all.top + 62, all.right - 260, all.bottom - 64));
}

void TGameForm::QuestionsPanelRollup(TObject*) {
    try {
        if (QuestionsPanel->Rolled()) {
            AnswersPanel->SetTop(88);
            AnswersPanel->SetRolled(false);
            SetQuestMode(false);
            Transition1->SetDirection(tedUp);
        } else {
            AnswersPanel->SetTop(512);
            AnswersPanel->SetRolled(true);
            SetQuestMode(true);
            Transition1->SetDirection(tedDown);
        }
        if (Transition1->Prepared()) Transition1->Execute();
    } catch (...) {
        Transition1->UnPrepare();
        Transition2->RemoveRenderWindow();
        throw;
    }
    Transition1->UnPrepare();
    Transition2->RemoveRenderWindow();
    SetStatus(QuestionsPanel->Rolled() ? AnsiString("Выберите ответ"_cp) : AnsiString("Выберите вопрос"_cp));
}

void TGameForm::AnswersPanelRollup(TObject*) {
    if (AnswersPanel->Rolled()) {
        AnswersPanel->SetTop(512);
        QuestionsPanel->SetRolled(false);
    } else {
        AnswersPanel->SetTop(88);
        QuestionsPanel->SetRolled(true);
    }
}
