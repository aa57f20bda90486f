// The game screen's word wrapping, measured with a real font: every line fits the width less the
// margin, breaks fall after the last blank of the longest prefix that fits (a blank-less prefix is
// cut hard), nothing is lost, and the height returned is the wrapped text's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/Bitmap.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/gfx/Cp1251.h"
#include "platform/gfx/TextFlags.h"
#include "platform/ui/User.h"
#include "quiz/GameWrapText.h"

namespace {

class GameWrapText : public ::testing::Test {
protected:
    void SetUp() override {
        ui::resetHeadless();
        bmp.reset(new TBitmap);
        bmp->SetSize(10, 10);
        c = bmp->Canvas();
        c->Font()->SetName("Comic Sans MS");
        c->Font()->SetHeight(-15);
    }
    int width(const std::string& s) { return s.empty() ? 0 : c->TextWidth(s); }
    int lineHeight() {
        TRect r(0, 0, 0, 0);
        return c->DrawText(r, "Ag", DT_CALCRECT | DT_NOPREFIX);
    }
    static std::vector<std::string> lines(const std::string& s) {
        std::vector<std::string> out;
        size_t from = 0;
        for (size_t at; (at = s.find("\r\n", from)) != std::string::npos; from = at + 2)
            out.push_back(s.substr(from, at - from));
        out.push_back(s.substr(from));
        return out;
    }
    // Wraps and checks what holds for every text: lines fit, nothing is lost, the height.
    std::vector<std::string> wrap(std::string text, int w) {
        const std::string original = text;
        const int h = WrapText(c, TRect(100, 0, 100 + w, 5), text);
        std::vector<std::string> ls = lines(text);
        std::string joined;
        for (const std::string& l : ls) joined += l;
        EXPECT_EQ(joined, original);
        for (size_t i = 0; i + 1 < ls.size(); ++i) EXPECT_LE(width(ls[i]) + 6, w) << ls[i];
        EXPECT_EQ(h, static_cast<int>(ls.size()) * lineHeight());
        return ls;
    }

    TOwned<TBitmap> bmp;
    TCanvas* c = nullptr;
};

TEST_F(GameWrapText, ALongQuestionBreaksAfterTheLastBlankThatFits) {
    std::string q;
    while (q.size() < 300) q += "Какой художник написал картину с этим длинным названием? "_cp;
    q.resize(300);
    const std::vector<std::string> ls = wrap(q, 525 - 22);
    ASSERT_GE(ls.size(), 3u);
    for (size_t i = 0; i + 1 < ls.size(); ++i) {
        EXPECT_EQ(ls[i].back(), ' ');
        // The next word with its blank would not have fitted.
        const std::string& next = ls[i + 1];
        const size_t blank = next.find(' ');
        if (blank != std::string::npos) {
            EXPECT_GT(width(ls[i] + next.substr(0, blank + 1)) + 6, 525 - 22);
        }
    }
}

TEST_F(GameWrapText, ABlanklessTextIsCutHard) {
    const std::string q(200, 'W');
    const std::vector<std::string> ls = wrap(q, 300);
    ASSERT_GE(ls.size(), 2u);
    for (size_t i = 0; i + 1 < ls.size(); ++i) EXPECT_GT(width(ls[i] + "W") + 6, 300);
}

TEST_F(GameWrapText, TextsThatFitAndTheExactBoundary) {
    const std::string t = "Выберите вопрос"_cp;
    const int w = width(t);
    EXPECT_EQ(wrap(t, w + 7), std::vector<std::string>{t});
    // A text whose width plus the margin equals the width is broken once more, at its blank.
    EXPECT_EQ(wrap(t, w + 6), (std::vector<std::string>{"Выберите "_cp, "вопрос"_cp}));
    // Existing line breaks stay; the widest line decides.
    std::string two = "один\r\nдва"_cp;
    WrapText(c, TRect(0, 0, 400, 0), two);
    EXPECT_EQ(two, std::string("один\r\nдва"_cp));
}

TEST_F(GameWrapText, AWidthBelowOneCharacterStillEnds) {
    // Every line takes one character at least, so the loop ends.
    std::string t = "ab c";
    WrapText(c, TRect(0, 0, 3, 0), t);
    std::string joined;
    for (const std::string& l : lines(t)) {
        EXPECT_LE(l.size(), 1u);
        joined += l;
    }
    EXPECT_EQ(joined, "ab c");
    std::string empty;
    EXPECT_EQ(WrapText(c, TRect(0, 0, 2, 0), empty), 0);
}

}  // namespace
