// The answer statistics on a scratch hive: what the game screen sees in its counters and what the
// hive holds after each step of a player's games.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "framework/Registry.h"
#include "quiz/gameclasses.h"
#include "unit/sys/SysTestSupport.h"

namespace {

using Totals = std::pair<int32_t, int32_t>;

class StatistikTest : public ::testing::Test {
protected:
    void SetUp() override {
        hive_ = dir_.file("registry");
        ::setenv("QUIZ_REGISTRY_FILE", hive_.c_str(), 1);
    }
    void TearDown() override { ::unsetenv("QUIZ_REGISTRY_FILE"); }

    // The stored totals of a topic, or nothing when its key does not exist.
    static std::optional<Totals> stored(int part) {
        TRegistry reg;
        if (!reg.OpenKeyReadOnly("\\Software\\Norvane\\Quizarium\\" + std::to_string(part) + "\\")) return {};
        return Totals{reg.ReadInteger("TrueAnswersCount"), reg.ReadInteger("FalseAnswersCount")};
    }
    static void store(int part, int32_t t, int32_t f) {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey(TStatistik::KeyPath(part), true));
        reg.WriteInteger("TrueAnswersCount", t);
        reg.WriteInteger("FalseAnswersCount", f);
    }
    static void counters(const TStatistik& s, int32_t curTrue, int32_t curFalse, int32_t allTrue, int32_t allFalse) {
        EXPECT_EQ(s.CurTrueCount(), curTrue);
        EXPECT_EQ(s.CurFalseCount(), curFalse);
        EXPECT_EQ(s.GlobalTrueCount(), allTrue);
        EXPECT_EQ(s.GlobalFalseCount(), allFalse);
    }
    static void answer(TStatistik& s, int right, int wrong) {
        for (int i = 0; i < right; ++i) s.AddTrueAnswer();
        for (int i = 0; i < wrong; ++i) s.AddFalseAnswer();
    }

    systest::TempDir dir_;
    std::string hive_;
};

TEST_F(StatistikTest, KeyPathOfATopic) {
    EXPECT_EQ(TStatistik::KeyPath(5), "\\Software\\Norvane\\Quizarium\\5\\");
    EXPECT_EQ(TStatistik::KeyPath(12), "\\Software\\Norvane\\Quizarium\\12\\");
}

TEST_F(StatistikTest, GamesOnOneTopic) {
    // First game on topic 5: nothing stored, nothing created by reading.
    auto* s = new TStatistik;
    EXPECT_EQ(s->Part(), 0);
    counters(*s, 0, 0, 0, 0);
    s->SetPart(5);
    EXPECT_EQ(s->Part(), 5);
    counters(*s, 0, 0, 0, 0);
    EXPECT_FALSE(stored(5));
    answer(*s, 3, 2);
    counters(*s, 3, 2, 3, 2);
    EXPECT_FALSE(stored(5));  // answers are not written one by one
    s->Free();                // the game screen goes away
    EXPECT_EQ(stored(5), Totals(3, 2));

    // Playing again: the totals come back, the current game starts at 0.
    s = new TStatistik;
    s->SetPart(5);
    counters(*s, 0, 0, 3, 2);
    s->AddTrueAnswer();
    counters(*s, 1, 0, 4, 2);

    // A new set on the same topic: the current counts restart, the totals stay and are stored.
    s->AddFalseAnswer();
    s->SetPart(5);
    counters(*s, 0, 0, 4, 3);
    EXPECT_EQ(stored(5), Totals(4, 3));

    // Reset after 4 right answers: stored at once, the current game keeps its counts.
    answer(*s, 4, 0);
    s->ResetTotals();
    counters(*s, 4, 0, 0, 0);
    EXPECT_EQ(stored(5), Totals(0, 0));
    s->AddFalseAnswer();
    s->Free();
    EXPECT_EQ(stored(5), Totals(0, 1));
}

TEST_F(StatistikTest, TopicsKeepSeparateTotals) {
    TStatistik s;
    s.SetPart(1);
    answer(s, 2, 1);
    s.SetPart(2);  // saves topic 1, loads topic 2
    counters(s, 0, 0, 0, 0);
    answer(s, 0, 5);
    s.SetPart(1);
    counters(s, 0, 0, 2, 1);
    s.SetPart(0);
    EXPECT_EQ(s.Part(), 0);
    EXPECT_EQ(stored(1), Totals(2, 1));
    EXPECT_EQ(stored(2), Totals(0, 5));
    EXPECT_FALSE(stored(0));
}

TEST_F(StatistikTest, TopicZeroNeverTouchesTheHive) {
    {
        TStatistik s;
        s.SetPart(0);
        s.AddTrueAnswer();  // counted in memory only
        counters(s, 1, 0, 1, 0);
        s.SetPart(0);
    }
    EXPECT_FALSE(std::filesystem::exists(hive_));
    EXPECT_FALSE(std::filesystem::exists(hive_ + ".lock"));
}

TEST_F(StatistikTest, DestroyedWithoutFreeStillSaves) {
    {
        TStatistik s;
        s.SetPart(3);
        answer(s, 1, 1);
    }
    EXPECT_EQ(stored(3), Totals(1, 1));
}

TEST_F(StatistikTest, CountersWrapAs32BitIntegers) {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    store(4, kMax, -1);
    TStatistik s;
    s.SetPart(4);
    counters(s, 0, 0, kMax, -1);
    answer(s, 1, 1);
    counters(s, 1, 1, kMin, 0);
    s.SetPart(0);
    EXPECT_EQ(stored(4), Totals(kMin, 0));
}

TEST_F(StatistikTest, AValueOfTheWrongTypeOrMissingFailsTheLoad) {
    const struct {
        const char* what;
        std::function<void(TRegistry&)> damage;
        const char* message;
    } cases[] = {
        {"string in place of a number", [](TRegistry& r) { r.WriteString("TrueAnswersCount", "3"); },
         "Invalid data type for 'TrueAnswersCount'"},
        {"binary of four bytes", [](TRegistry& r) { r.WriteBinaryData("FalseAnswersCount", "\1\0\0\0", 4); },
         "Invalid data type for 'FalseAnswersCount'"},
        {"missing value", [](TRegistry& r) { r.DeleteValue("FalseAnswersCount"); },
         "Failed to get data for 'FalseAnswersCount'"},
        {"empty key",
         [](TRegistry& r) {
             r.DeleteValue("TrueAnswersCount");
             r.DeleteValue("FalseAnswersCount");
         },
         "Failed to get data for 'TrueAnswersCount'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(hive_);
        store(6, 7, 8);
        {
            TRegistry reg;
            ASSERT_TRUE(reg.OpenKey(TStatistik::KeyPath(6), false));
            c.damage(reg);
        }
        TStatistik s;
        try {
            s.SetPart(6);
            ADD_FAILURE() << "no exception";
        } catch (const ERegistryException& e) {
            EXPECT_EQ(e.Message(), c.message);
        }
        EXPECT_EQ(s.Part(), 6);
    }
}

TEST_F(StatistikTest, AFailedSaveRaisesAndKeepsTheCounts) {
    TStatistik s;
    s.SetPart(2);
    answer(s, 3, 1);
    // The hive's folder turns into a file: nothing can be written any more.
    const std::string blocked = dir_.file("blocked");
    systest::writeText(blocked, "");
    ::setenv("QUIZ_REGISTRY_FILE", (blocked + "/registry").c_str(), 1);
    try {
        s.SetPart(7);
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'TrueAnswersCount'");
    }
    EXPECT_EQ(s.Part(), 2);
    EXPECT_EQ(s.GlobalTrueCount(), 3);
    EXPECT_EQ(s.GlobalFalseCount(), 1);
    try {
        s.ResetTotals();
        ADD_FAILURE() << "no exception";
    } catch (const ERegistryException& e) {
        EXPECT_EQ(e.Message(), "Failed to set data for 'TrueAnswersCount'");
    }
    EXPECT_EQ(s.GlobalTrueCount(), 3);
    // Back to a writable hive, the totals reach it.
    ::setenv("QUIZ_REGISTRY_FILE", hive_.c_str(), 1);
    s.SetPart(0);
    EXPECT_EQ(stored(2), Totals(3, 1));
}

}  // namespace
