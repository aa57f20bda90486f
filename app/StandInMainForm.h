#pragma once
// The program's main form until the screens land: 800 x 600, captioned "Квизарий". It opens with
// the intro screen embedded over its client area; when the intro asks for the topic choice, it
// shows the background picture and the eight topics. The mouse entering a topic plays "OVER"; a click plays
// "CLICK", opens that topic's question book and shows how many questions it holds and the topic's
// totals of all games. It runs the whole start-up path end to end: the media library, the data
// files and the hive.
#include "framework/ExtCtrls.h"
#include "framework/Forms.h"
#include "framework/StdCtrls.h"

class TIntroForm;

// One topic: a raised tile with the topic's name, sunken while the mouse is over it.
class TTopicTile : public TGraphicControl {
    QUIZ_CLASS(TTopicTile, TGraphicControl);

public:
    TTopicTile(TComponent* owner, int topic);
    int Topic() const { return topic_; }
    bool Hot() const { return hot_; }

protected:
    void Paint() override;

private:
    void CMMouseEnter(TMessage& m);
    void CMMouseLeave(TMessage& m);

    int topic_;
    bool hot_ = false;
};

class TStandInMainForm : public TForm {
    QUIZ_CLASS(TStandInMainForm, TForm);

public:
    explicit TStandInMainForm(TComponent* owner);

    TImage* Background = nullptr;
    TLabel* Title = nullptr;
    TTopicTile* Topics[8]{};
    TLabel* Status = nullptr;

    // The intro while it is shown, else null.
    TIntroForm* Intro() const { return intro_; }

    // What a click on topic n does (the tiles call it).
    void OpenTopic(int n);

private:
    void WMSwitchScreen(TMessage& Message);
    void FormCreate(TObject* sender);
    void TopicClick(TObject* sender);

    TIntroForm* intro_ = nullptr;
};
