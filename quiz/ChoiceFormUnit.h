#pragma once
// The topic choice screen: a two-line title and the eight topics, each a picture button with a
// skinned caption button below it. Clicking either one of a topic asks the main window for the
// game screen of that topic. The screen keeps no game state.
//
// What it takes from the main window: the background picture (a copy) and the skin engine its
// caption buttons draw with. The main window publishes "Background" and owns a TSeSkinEngine;
// until it does, whoever creates the screen hands them over through SetMainWindowParts first.
#include <array>
#include <memory>

#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/Jpeg.h"
#include "framework/StdCtrls.h"

class TImageBtn;
class TSeSkinButton;
class TSeSkinEngine;
class TFormTransitions;

class TChoiceForm : public TForm {
    QUIZ_CLASS(TChoiceForm, TForm);

public:
    explicit TChoiceForm(TComponent* owner);
    ~TChoiceForm() override;

    // The background picture and skin engine screens made from now on use instead of the main
    // window's; null: looked up on the application's main form.
    static void SetMainWindowParts(TPersistent* background, TSeSkinEngine* engine);

    TImage* Image = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    std::array<TImageBtn*, 8> PartImage{};  // Part1Image ... Part8Image
    std::array<TSeSkinButton*, 8> PartB{};  // Part1B ... Part8B
    TFormTransitions* FormTransitions1 = nullptr;

    // The topic pictures, three per topic (normal, under the mouse, pressed), held for the
    // screen's lifetime.
    TJPEGImage* Picture(int topic, int k) const { return pictures_.at((topic - 1) * 3 + (k - 1)).get(); }

private:
    void FormCreate(TObject* Sender);
    void FormDestroy(TObject* Sender);
    void PartClick(TObject* Sender);
    void Part1BMouseEnter(TObject* Sender);

    std::array<std::unique_ptr<TJPEGImage>, 24> pictures_;
};
