// The game screen's state and flow, played with injected clicks on the headless back end: what the
// player sees in the lists, the question and status boxes and the counters, the sounds, and what
// the hive holds.
#include <set>

#include "unit/quiz/GameFixture.h"

namespace gametest {
namespace {

using V = std::vector<int>;
using S = std::vector<std::string>;

TEST_F(GameTest, StartingATopicShowsItsFirstQuestionSilently) {
    // The scratch hive is given totals of 7 right and 4 wrong for topic 2. These show up as the
    // global counters while the current ones start at 0. The counters are read in the order
    // current true, current false, global true, global false.
    store(2, 7, 4);
    start(2);
    EXPECT_EQ(u8(game->PartLabel->Caption()), "Живопись");
    EXPECT_EQ(game->QuestCountL->Caption(), std::to_string(game->Book()->Count()));
    // A set holds 20 entries in each list, the TGameForm::kSetSize that wrongAnswerOf wraps at.
    EXPECT_EQ(game->QuestListBox->Count(), 20);
    EXPECT_EQ(game->AnswListBox->Count(), 20);
    EXPECT_EQ(game->QuestListBox->ItemIndex(), 0);
    EXPECT_EQ(game->SelQuest(), game->QuestSet()[0].Index);
    EXPECT_EQ(game->QuestText(), game->QuestSet()[0].Text);
    EXPECT_EQ(u8(game->StatusText()), "Выберите вопрос");
    EXPECT_TRUE(game->QuestMode());
    EXPECT_EQ(counters(), (V{0, 0, 7, 4}));
    EXPECT_TRUE(sounds().empty());
    // The answers are the questions' own, each once, and element i of each set belongs together.
    std::set<int> answerIndexes;
    // Question i and answer i of the two sets share an Index. The answer list, read through
    // ItemEntry, must cover exactly the twenty question indexes, in whatever order it holds them.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(game->QuestSet()[i].Index, game->AnswSet()[i].Index);
        EXPECT_EQ(game->QuestListBox->Items()->Get(i), game->QuestSet()[i].Text);
        answerIndexes.insert(game->ItemEntry(game->AnswListBox, i).Index);
        EXPECT_TRUE(game->QuestListBox->ItemAvailable(i));
    }
    std::set<int> questionIndexes;
    for (const TEntry& e : game->QuestSet()) questionIndexes.insert(e.Index);
    EXPECT_EQ(answerIndexes, questionIndexes);
    EXPECT_EQ(questionIndexes.size(), 20u);
    // Picking a question while the status already reads "Выберите вопрос" says nothing new.
    clickItem(game->QuestListBox, 3);
    EXPECT_EQ(game->SelQuest(), game->QuestSet()[3].Index);
    EXPECT_EQ(game->QuestText(), game->QuestSet()[3].Text);
    EXPECT_TRUE(sounds().empty());
    // The status did not change, so no highlight timer was started.
    EXPECT_FALSE(game->StatusTimer->Enabled());
}

TEST_F(GameTest, ARightAnswerCountsAndUsesBothItems) {
    store(1, 10, 2);
    start(1);
    openAnswers(5);
    EXPECT_FALSE(game->QuestMode());
    // Maps the caption comparison to "ok" or "caption", so a failure prints a readable word.
    EXPECT_EQ(u8(game->SelectButton->Caption() == u"ответить" ? "ok" : "caption"), "ok");
    EXPECT_EQ(u8(game->StatusText()), "Выберите ответ");
    EXPECT_TRUE(game->QuestionsPanel->Rolled());
    EXPECT_FALSE(game->AnswersPanel->Rolled());
    // The answers panel's top is 88 when it is unrolled, against 512 when it is rolled.
    EXPECT_EQ(game->AnswersPanel->Top(), 88);
    // "CLICK" comes from the button and "SIGNAL" from the new status "Выберите ответ".
    EXPECT_EQ(sounds(), (S{"CLICK", "SIGNAL"}));

    const int a = rightAnswerOf(5);
    clickItem(game->AnswListBox, a);
    clickControl(game->SelectButton);
    const S played = sounds();
    EXPECT_EQ(count(played, "TRUE"), 1);
    EXPECT_EQ(count(played, "FALSE"), 0);
    // A right answer adds one to the current and the global true counts: 10 stored + 1 = 11.
    EXPECT_EQ(counters(), (V{1, 0, 11, 2}));
    EXPECT_FALSE(game->QuestListBox->ItemAvailable(5));
    EXPECT_FALSE(game->AnswListBox->ItemAvailable(a));
    // Only the answered pair becomes unavailable; every other item in both lists stays available.
    for (int i = 0; i < 20; ++i) {
        if (i != 5) {
            EXPECT_TRUE(game->QuestListBox->ItemAvailable(i)) << i;
        }
        if (i != a) {
            EXPECT_TRUE(game->AnswListBox->ItemAvailable(i)) << i;
        }
    }
    EXPECT_TRUE(game->QuestMode());
    EXPECT_FALSE(game->QuestionsPanel->Rolled());
    EXPECT_TRUE(game->AnswersPanel->Rolled());
    EXPECT_EQ(game->AnswersPanel->Top(), 512);
    // After a right answer nothing is selected: SelQuest is -1, both ItemIndex values are -1, and
    // the question box shows the prompt.
    EXPECT_EQ(game->SelQuest(), -1);
    EXPECT_EQ(game->QuestListBox->ItemIndex(), -1);
    EXPECT_EQ(game->AnswListBox->ItemIndex(), -1);
    EXPECT_EQ(u8(game->QuestText()), "Выберите вопрос");
    EXPECT_EQ(u8(game->StatusText()), "Выберите вопрос");
    EXPECT_EQ(game->Label2->Font()->Color(), clBlack);
    // The verdict picture has come and gone.
    EXPECT_FALSE(game->ImageP->Picture()->Graphic());

    // The answered question, picked again, says so and cannot be answered.
    clickItem(game->QuestListBox, 5);
    EXPECT_EQ(game->QuestText(), game->QuestSet()[5].Text);
    EXPECT_EQ(u8(game->StatusText()), "Вы уже ответили на этот вопрос, выберите другой.");
    // SelQuest stays -1, so the SelectButton click that follows does not open the answers.
    EXPECT_EQ(game->SelQuest(), -1);
    clickControl(game->SelectButton);
    EXPECT_TRUE(game->QuestMode());
    EXPECT_FALSE(game->QuestionsPanel->Rolled());

    // Leaving the screen stores the totals.
    game->Free();
    // Nulled so that nothing later in the test touches the freed form.
    game = nullptr;
    EXPECT_EQ(stored(1), (std::pair<int32_t, int32_t>{11, 2}));
}

TEST_F(GameTest, AWrongAnswerCountsPlaysFalseAndStays) {
    // The hive is a fresh scratch file for each test, so topic 3 has no stored totals and the
    // global counts start at 0. Each wrong answer adds one to both false counters and leaves the
    // question selected and the answer still usable.
    start(3);
    openAnswers(0);
    sounds();
    // This is the item after the right one, wrapping at kSetSize: a right answer of 19 gives 0.
    const int a = wrongAnswerOf(0);
    for (int round = 1; round <= 2; ++round) {
        answerWith(a);
        const S played = sounds();
        EXPECT_EQ(count(played, "FALSE"), 1);
        EXPECT_EQ(count(played, "TRUE"), 0);
        EXPECT_EQ(counters(), (V{0, round, 0, round}));
        EXPECT_FALSE(game->QuestMode());
        EXPECT_EQ(game->SelQuest(), game->QuestSet()[0].Index);
        EXPECT_EQ(game->AnswListBox->ItemIndex(), a);
        EXPECT_TRUE(game->AnswListBox->ItemAvailable(a));
        EXPECT_TRUE(game->QuestListBox->ItemAvailable(0));
    }
}

TEST_F(GameTest, TheVerdictPictureComesAndGoesOnTheMainWindowsTransition) {
    // The recorder replaces the main window's verdict transition before the screen is created.
    // ImageP can only be given to it after start() has created the form.
    TVerdictRecorder* verdict = new TVerdictRecorder(host);
    GameLinks.VerdictTransition = verdict;
    start(4);
    verdict->image = game->ImageP;
    openAnswers(2);
    answerWith(wrongAnswerOf(2));
    answerWith(rightAnswerOf(2));
    // Each verdict: shown, then 500 ms later taken away; the false picture first, then the true one.
    ASSERT_EQ(verdict->runs.size(), 4u);
    EXPECT_EQ(verdict->runs[0].width, 224);
    EXPECT_EQ(verdict->runs[1].width, 0);
    EXPECT_EQ(verdict->runs[2].width, 224);
    EXPECT_EQ(verdict->runs[3].width, 0);
    EXPECT_NE(verdict->runs[0].middle, verdict->runs[2].middle);  // two different pictures
    // Times come from the virtual clock, so the gap measures how long the screen kept the picture
    // up.
    EXPECT_GE(verdict->runs[1].atMs - verdict->runs[0].atMs, 500u);
    EXPECT_FALSE(game->ImageP->Picture()->Graphic());
}

TEST_F(GameTest, AnsweringWithoutAnAnswerOrAQuestion) {
    start(4);
    // The hint without a question opens the answers but stays in question mode.
    openAnswers(0);
    // After this right answer no question is selected, which sets up the hint case.
    answerWith(rightAnswerOf(0));
    clickControl(game->HintButton);
    EXPECT_FALSE(game->AnswersPanel->Rolled());
    EXPECT_TRUE(game->QuestMode());
    EXPECT_EQ(game->AnswListBox->ItemIndex(), -1);
    clickControl(game->SelectButton);  // "выбрать" with nothing selected does nothing
    EXPECT_TRUE(game->QuestMode());
    EXPECT_FALSE(game->AnswersPanel->Rolled());
    clickItem(game->AnswListBox, 3);
    EXPECT_EQ(u8(game->StatusText()), "Сначала выберите вопрос");

    // Back to the questions: "ответить" with no answer selected counts nothing.
    game->AnswersPanel->SetRolled(true);
    ui::runUntilIdle();
    openAnswers(1);
    // Clearing the selection leaves "ответить" with no answer to submit.
    game->AnswListBox->SetItemIndex(-1);
    clickControl(game->SelectButton);
    EXPECT_EQ(u8(game->StatusText()), "Необходимо выбрать ответ");
    // The counters still hold only question 0's right answer: {1, 0, 1, 0}.
    EXPECT_EQ(counters(), (V{1, 0, 1, 0}));
    // A used answer clicked while a question is selected.
    const int used = rightAnswerOf(0);
    clickItem(game->AnswListBox, used);
    EXPECT_EQ(u8(game->StatusText()), "Этот ответ уже использован, выберите другой");
    // Clicking a used answer reports it and clears the answer selection.
    EXPECT_EQ(game->AnswListBox->ItemIndex(), -1);
}

TEST_F(GameTest, TheHintSelectsTheRightAnswerForFree) {
    start(5);
    clickItem(game->QuestListBox, 7);
    // Discards the sounds from picking the question so the hint starts from an empty record.
    sounds();
    clickControl(game->HintButton);
    EXPECT_FALSE(game->QuestMode());
    EXPECT_EQ(game->AnswListBox->ItemIndex(), rightAnswerOf(7));
    // Scrolled into view.
    bool visible = false;
    for (const auto& p : game->AnswListBox->VisibleItems()) visible |= p.index == rightAnswerOf(7);
    EXPECT_TRUE(visible);
    // The hint selects the right answer but counts nothing; only the SelectButton click below adds
    // the right answer.
    EXPECT_EQ(counters(), (V{0, 0, 0, 0}));
    clickControl(game->SelectButton);
    EXPECT_EQ(counters(), (V{1, 0, 1, 0}));
}

TEST_F(GameTest, TheTwentiethAnswerEndsTheSetAndANewSetStartsOver) {
    start(6);
    std::vector<int> first;
    for (const TEntry& e : game->QuestSet()) first.push_back(e.Index);
    // Answers all 20 questions in order. AllAnswered turns true only after the last one, q = 19.
    for (int q = 0; q < 20; ++q) {
        openAnswers(q);
        answerWith(rightAnswerOf(q));
        ASSERT_EQ(game->Statistik()->CurTrueCount(), q + 1);
        EXPECT_EQ(game->AllAnswered(), q == 19);
    }
    EXPECT_EQ(u8(game->QuestText()), "Вы ответили на все вопросы");
    EXPECT_EQ(u8(game->StatusText()), "Поздравляем Вы ответили на все вопросы. Попробуйте свои силы в другом разделе.");
    EXPECT_EQ(counters(), (V{20, 0, 20, 0}));
    // Picking a question changes nothing now.
    sounds();
    clickItem(game->QuestListBox, 4);
    EXPECT_EQ(u8(game->QuestText()), "Вы ответили на все вопросы");
    EXPECT_EQ(game->SelQuest(), -1);
    EXPECT_TRUE(sounds().empty());

    // A new set zeroes the current counters, while the globals keep 20 and every item in both
    // lists is available again.
    clickControl(game->ChangeQuestButton);
    EXPECT_FALSE(game->AllAnswered());
    EXPECT_EQ(counters(), (V{0, 0, 20, 0}));
    EXPECT_EQ(u8(game->StatusText()), "Выберите вопрос");
    EXPECT_EQ(game->QuestText(), game->QuestSet()[0].Text);
    EXPECT_EQ(game->SelQuest(), game->QuestSet()[0].Index);
    std::vector<int> second;
    for (const TEntry& e : game->QuestSet()) second.push_back(e.Index);
    EXPECT_NE(first, second);
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(game->QuestListBox->ItemAvailable(i));
        EXPECT_TRUE(game->AnswListBox->ItemAvailable(i));
    }
}

TEST_F(GameTest, ChangingQuestionsWhileAnsweringReturnsToTheQuestions) {
    start(7);
    openAnswers(2);
    sounds();
    clickControl(game->ChangeQuestButton);
    const S played = sounds();
    // "Идет смена вопросов...", "Выберите вопрос" (panel), the change again, then "Выберите вопрос".
    EXPECT_EQ(played, (S{"CLICK", "SIGNAL", "SIGNAL", "SIGNAL", "SIGNAL"}));
    // After the change the screen is back in question mode with the answers rolled away and the
    // button caption back to "выбрать".
    EXPECT_TRUE(game->QuestMode());
    EXPECT_FALSE(game->QuestionsPanel->Rolled());
    EXPECT_TRUE(game->AnswersPanel->Rolled());
    EXPECT_EQ(u8(game->StatusText()), "Выберите вопрос");
    EXPECT_EQ(u8(game->SelectButton->Caption() == u"выбрать" ? "ok" : "caption"), "ok");
}

TEST_F(GameTest, ChangingQuestionsAfterAHintWithoutAQuestionStartsOnTheQuestions) {
    start(2);
    openAnswers(0);
    answerWith(rightAnswerOf(0));  // no question selected now
    clickControl(game->HintButton);
    ASSERT_FALSE(game->AnswersPanel->Rolled());
    ASSERT_TRUE(game->QuestMode());
    clickControl(game->ChangeQuestButton);
    // The new set is shown on the question panel, and no transition is left half done.
    EXPECT_FALSE(game->QuestionsPanel->Rolled());
    EXPECT_TRUE(game->AnswersPanel->Rolled());
    EXPECT_EQ(game->AnswersPanel->Top(), 512);
    EXPECT_EQ(u8(game->StatusText()), "Выберите вопрос");
    EXPECT_EQ(game->SelQuest(), game->QuestSet()[0].Index);
    // No transition is left running or prepared, and no render window is left placed, once the
    // change is done.
    EXPECT_FALSE(TransitionRunning);
    EXPECT_FALSE(game->Transition1->Prepared());
    EXPECT_FALSE(game->Transition2->RenderWindowPlaced());
    EXPECT_FALSE(game->Transition3->Prepared());
    // And the player can go on: pick, open the answers, answer.
    openAnswers(3);
    answerWith(rightAnswerOf(3));
    // Two right answers in this game, one before the change and one after, give a global true
    // count of 2 while the current count restarted at 0.
    EXPECT_EQ(counters(), (V{1, 0, 2, 0}));
}

TEST_F(GameTest, ResetAsksAndStoresZerosKeepingThisGame) {
    store(8, 30, 12);
    start(8);
    openAnswers(0);
    answerWith(rightAnswerOf(0));
    // The Ask link returns `answer`. With 2 the reset is not done and counters and hive are
    // unchanged; with 1 it is done.
    answer = 2;
    clickControl(game->CleanStatistikButton);
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(u8(questions[0]), "Вы хотите обнулить статистику?");
    EXPECT_EQ(counters(), (V{1, 0, 31, 12}));
    // The hive still holds 30 and 12, so this game's right answer has not been stored yet. The
    // globals shown, 30 + 1 = 31, come from memory.
    EXPECT_EQ(stored(8), (std::pair<int32_t, int32_t>{30, 12}));
    answer = 1;
    clickControl(game->CleanStatistikButton);
    EXPECT_EQ(questions.size(), 2u);
    // The reset zeroes the globals and the hive, but this game's current counts {1, 0} are kept.
    EXPECT_EQ(counters(), (V{1, 0, 0, 0}));
    EXPECT_EQ(stored(8), (std::pair<int32_t, int32_t>{0, 0}));
}

TEST_F(GameTest, EachNewStatusPlaysSignalAndHighlightsForThreeSeconds) {
    start(1);
    // In COLORREF's 0x00BBGGRR order, 0x800000 is blue 0x80 with no red or green.
    const TColor navy = 0x800000;
    clickItem(game->QuestListBox, 1);  // same status: silent
    EXPECT_TRUE(sounds().empty());
    clickControl(game->SelectButton);  // "Выберите ответ"
    EXPECT_EQ(sounds(), (S{"CLICK", "SIGNAL"}));
    EXPECT_EQ(game->StatusTO->Font()->Color(), navy);
    EXPECT_EQ(game->StatusBackground->Brush()->Style(), bsSolid);
    clickItem(game->AnswListBox, 2);  // still "Выберите ответ": no sound, no renewal
    EXPECT_TRUE(sounds().empty());
    ui::runFor(2000);
    game->AnswListBox->SetItemIndex(-1);
    clickControl(game->SelectButton);  // "Необходимо выбрать ответ"
    EXPECT_EQ(sounds(), (S{"CLICK", "SIGNAL"}));
    ui::runFor(2000);  // 4 s after the first, 2 s after the second message
    EXPECT_EQ(game->StatusTO->Font()->Color(), navy);
    // The highlight restarts with each new status. At 2000 + 1100 = 3100 ms after the second
    // message it has passed three seconds, so the highlight is cleared and the timer stopped.
    ui::runFor(1100);
    EXPECT_EQ(game->StatusTO->Font()->Color(), clBlack);
    EXPECT_EQ(game->StatusBackground->Brush()->Style(), bsClear);
    EXPECT_FALSE(game->StatusTimer->Enabled());
    EXPECT_EQ(u8(game->StatusText()), "Необходимо выбрать ответ");
}

TEST_F(GameTest, EveryKeyThatMovesTheListPicksTheQuestionItMovedTo) {
    start(2);
    game->QuestListBox->SetFocus();
    // Each key in turn from where the one before left the list.
    const struct {
        int vk;
        int item;
    } keys[] = {{VK_DOWN, 1}, {VK_DOWN, 2}, {VK_END, 19}, {VK_UP, 18}, {VK_HOME, 0}, {VK_RIGHT, 1}, {VK_LEFT, 0}};
    for (const auto& k : keys) {
        SCOPED_TRACE(k.vk);
        screen->pressKey(k.vk);
        ui::runUntilIdle();
        ASSERT_EQ(game->QuestListBox->ItemIndex(), k.item);
        EXPECT_EQ(game->SelQuest(), game->QuestSet()[k.item].Index);
        EXPECT_EQ(game->QuestText(), game->QuestSet()[k.item].Text);
    }
}

TEST_F(GameTest, ARightAnswerUsesTheQuestionAnsweredNotTheOneADragLeftCurrent) {
    start(1);
    // Press on question 3 and let go over question 4: the list's current item follows the drag,
    // the pick stays with question 3.
    TSeCustomListBox* list = game->QuestListBox;
    list->SetTopItem(3);
    ui::runUntilIdle();
    TRect from, to;
    for (const TSeCustomListBox::Place& p : list->VisibleItems()) {
        if (p.index == 3) from = p.item;
        if (p.index == 4) to = p.item;
    }
    ASSERT_FALSE(from.empty() || to.empty());
    screen->moveMouse(list->ClientToScreen(TPoint(from.left + 40, (from.top + from.bottom) / 2)));
    screen->pressButton();
    ui::runUntilIdle();
    screen->moveMouse(list->ClientToScreen(TPoint(to.left + 40, (to.top + to.bottom) / 2)));
    ui::runUntilIdle();
    screen->releaseButton();
    ui::runUntilIdle();
    ASSERT_EQ(list->ItemIndex(), 4);
    ASSERT_EQ(game->SelQuest(), game->QuestSet()[3].Index);

    // This opens the answers for question 3, the pick. Afterwards item 3 becomes unavailable while
    // item 4, the drag's current item, stays available.
    clickControl(game->SelectButton);
    answerWith(rightAnswerOf(3));
    EXPECT_EQ(counters(), (V{1, 0, 1, 0}));
    EXPECT_FALSE(list->ItemAvailable(3));
    EXPECT_TRUE(list->ItemAvailable(4));
    EXPECT_FALSE(game->AnswListBox->ItemAvailable(rightAnswerOf(3)));
}

TEST_F(GameTest, ButtonsSoundAndBackAsksForTheTopics) {
    start(3);
    screen->moveMouse(game->BackButton->ClientToScreen({10, 10}));
    ui::runUntilIdle();
    screen->moveMouse(game->HintButton->ClientToScreen({10, 10}));
    ui::runUntilIdle();
    // Entering each button plays "OVER". Passing true keeps these sounds, which sounds() normally
    // drops.
    EXPECT_EQ(sounds(true), (S{"OVER", "OVER"}));
    clickControl(game->BackButton);
    EXPECT_EQ(count(sounds(), "CLICK"), 1);
    // The back button posts only scChoice to the host.
    EXPECT_EQ(host->Commands, (std::vector<WPARAM>{scChoice}));
}

// Topic 1 in a scratch folder that becomes ExePath: `count` entries announced, `written` of them
// written ("q0"/"a0", ...).
class SmallTopic : public GameTest {
protected:
    // Both files get the same count line, followed by `written` entries ending in CRLF. For
    // example, (3, 3) writes "3\r\nq0\r\nq1\r\nq2\r\n". ExePath then points at the scratch folder,
    // so topic 1 is read from Data/1q.dat and Data/1a.dat.
    void writeTopic(int count, int written) {
        const std::string data = dir_.file("Data");
        std::filesystem::create_directory(data);
        std::string q = std::to_string(count) + "\r\n", a = q;
        for (int i = 0; i < written; ++i) q += "q" + std::to_string(i) + "\r\n", a += "a" + std::to_string(i) + "\r\n";
        systest::writeText(data + "/1q.dat", q);
        systest::writeText(data + "/1a.dat", a);
        ExePath = dir_.path().string() + "/";
    }
};

TEST_F(SmallTopic, ATopicTooSmallForASetIsRefused) {
    writeTopic(3, 3);
    game = TCustomForm::Create<TGameForm>(host);
    // Three entries are fewer than a set of 20, so StartPart throws. Topic 9 has no files in the
    // scratch folder.
    EXPECT_THROW(game->StartPart(1), EBookException);
    EXPECT_THROW(game->StartPart(9), EBookException);  // no such files
}

TEST_F(SmallTopic, AnEmptyEntryStillGetsALineInBothLists) {
    writeTopic(20, 19);  // the last entry is empty
    start(1);
    // FindQuestion gives entry 19's position in the list. Its text is empty, yet it is measured
    // the same height as a non-empty line in both lists.
    const int empty = game->FindQuestion(19);
    ASSERT_NE(empty, -1);
    EXPECT_TRUE(game->QuestListBox->Items()->Get(empty).empty());
    const int line = game->QuestListBox->MeasureItem(game->FindQuestion(0), 0);
    EXPECT_GT(line, 0);
    EXPECT_EQ(game->QuestListBox->MeasureItem(empty, 0), line);
    EXPECT_EQ(game->AnswListBox->MeasureItem(game->FindAnswer(19), 0), line);
    // And it can be picked with the mouse.
    clickItem(game->QuestListBox, empty);
    EXPECT_EQ(game->SelQuest(), 19);
}

TEST(GameShuffle, APermutationOfAllValues) {
    for (int n : {1, 2, 20, 100}) {
        // Sorting must give exactly 0 to n-1, so each value appears once; n = 0 gives an empty
        // result.
        std::vector<int> p = TGameForm::Shuffle(n, 3.0);
        std::sort(p.begin(), p.end());
        for (int i = 0; i < n; ++i) EXPECT_EQ(p[i], i);
    }
    EXPECT_TRUE(TGameForm::Shuffle(0, 3.0).empty());
}

}  // namespace
}  // namespace gametest
