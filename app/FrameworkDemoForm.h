#pragma once
// The framework's demo: a form with a title label, a JPEG picture, an owner-drawn list of the
// topics, a flat speed button that asks a question in a modal form, and a timer that counts the
// seconds and fills a bar. Escape closes it. It shows controls, forms and the application working
// together in a real window (`fwdemo`) and headless (`fwdemo --demo-png out.png`, and the tests).
#include "framework/Buttons.h"
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/Jpeg.h"
#include "framework/StdCtrls.h"

// The question the demo asks: a small fixed dialog whose "Да" and "нет" end it with mrYes and mrNo
// (Enter and Escape too).
class TDemoDialog : public TForm {
    QUIZ_CLASS(TDemoDialog, TForm);

public:
    explicit TDemoDialog(TComponent* owner);
    TLabel* Question = nullptr;
    TSpeedButton* YesButton = nullptr;
    TSpeedButton* NoButton = nullptr;

private:
    void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void YesClick(TObject* sender);
    void NoClick(TObject* sender);
};

class TFrameworkDemoForm : public TForm {
    QUIZ_CLASS(TFrameworkDemoForm, TForm);

public:
    // `media`: a loaded "Media.dll" to take the picture from, or null for a painted one.
    TFrameworkDemoForm(TComponent* owner, HMODULE media = HMODULE());

    TLabel* Title = nullptr;
    TLabel* Description = nullptr;
    TImage* Picture = nullptr;
    TListBox* Topics = nullptr;
    TSpeedButton* AskButton = nullptr;
    TLabel* Answer = nullptr;
    TLabel* Clock = nullptr;
    TShape* BarBack = nullptr;
    TShape* Bar = nullptr;
    TTimer* Ticker = nullptr;
    int Seconds = 0;
    // Set while the question runs, so a caller (or a test) can reach the dialog.
    TDemoDialog* Dialog = nullptr;

private:
    void FormCreate(TObject* sender);
    void FormKeyDown(TObject* sender, WORD& key, TShiftState shift);
    void AskClick(TObject* sender);
    void TickerTimer(TObject* sender);
    void TopicsDrawItem(TWinControl* control, int index, TRect rect, TOwnerDrawState state);
    void TopicsMeasureItem(TWinControl* control, int index, int& height);
    void loadPicture();

    HMODULE media_;
};

// A picture painted in code and stored as JPEG data, for when no media library is at hand.
void PaintDemoPicture(TJPEGImage& jpeg, int width, int height);
