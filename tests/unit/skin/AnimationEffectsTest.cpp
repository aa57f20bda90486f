// Window animation effects: the registry and its names, the settings record, random choice, and
// the mask and offset-map procedures on their own.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "framework/Properties.h"
#include "framework/Random.h"
#include "skin/SeEffectProcs.h"
#include "skin/se_effect.h"

namespace {

std::vector<uint8_t> maskOf(const TseProcItem& item, int W, int H, int P) {
    std::vector<uint8_t> m(static_cast<size_t>(W) * H, 0);
    std::get<TseMaskProc>(item.Proc)(m.data(), W, H, P);
    return m;
}

std::vector<TseProcItem*> itemsOfKind(int kind) {
    std::vector<TseProcItem*> out;
    for (int i = 0; i < EffectList->Count(); ++i)
        if (EffectList->Items(i)->Kind == kind) out.push_back(EffectList->Items(i));
    return out;
}

}  // namespace

TEST(AnimationEffects, NamesListRandomAndBitmapFirstThenEveryEffectInRegistrationOrder) {
    ASSERT_NE(EffectList, nullptr);
    ASSERT_NE(EffectNames, nullptr);
    ASSERT_EQ(EffectList->Count(), 58);
    ASSERT_EQ(EffectNames->Count(), 60);
    EXPECT_EQ(EffectNames->Strings(0), "[ RANDOM ] - Random selection");
    EXPECT_EQ(EffectNames->Strings(1), "[ BITMAP ] - Bitmap Animation");
    const std::map<int, std::string> spot = {
        {2, "[ FADE ] - SmoothDiagonal"}, {5, "[ FADE ] - SmoothDown"},  {22, "[ FADE ] - Fade"},
        {34, "[ FADE ] - Pixel fade"},    {35, "[ FADE ] - Pixel line"}, {54, "[ FADE ] - Stream"},
        {55, "[ FADE ] - Plasma"},        {56, "[ SLIDE ] - Interlace"}, {57, "[ SLIDE ] - Corner"},
        {58, "[ MANUAL ] - Slide"},       {59, "[ MANUAL ] - Push"},
    };
    for (const auto& [index, name] : spot) EXPECT_EQ(EffectNames->Strings(index), name) << index;
    for (int i = 0; i < EffectList->Count(); ++i) EXPECT_EQ(EffectNames->Strings(i + 2), EffectList->Items(i)->Name);
    EXPECT_EQ(itemsOfKind(ekMask).size(), 54u);
    // Every procedure is its own: no two items share one.
    std::set<std::string> names;
    for (int i = 0; i < EffectList->Count(); ++i) {
        EXPECT_EQ(EffectList->FindProc(EffectList->Items(i)->Proc), EffectList->Items(i));
        names.insert(EffectList->Items(i)->Name);
    }
    EXPECT_EQ(names.size(), 58u);
}

TEST(AnimationEffects, FindEffectByDisplayNameThenByBareNameIgnoringCase) {
    const struct {
        const char* ask;
        const char* found;  // null: nothing
    } cases[] = {
        {"fadedown", "[ FADE ] - FadeDown"},
        {"[ fade ] - FADEDOWN", "[ FADE ] - FadeDown"},
        {"Slide", "[ MANUAL ] - Slide"},
        {"pixel FADE", "[ FADE ] - Pixel fade"},
        {"[ SLIDE ] - corner", "[ SLIDE ] - Corner"},
        {"FadeDown ", nullptr},
        {"[ MANUAL ] - FadeDown", nullptr},
        {"", nullptr},
        {kRandomEffectName, nullptr},
    };
    for (const auto& c : cases) {
        TseProcItem* item = FindEffect(c.ask);
        if (!c.found) {
            EXPECT_EQ(item, nullptr) << c.ask;
        } else {
            ASSERT_NE(item, nullptr) << c.ask;
            EXPECT_EQ(item->Name, c.found);
        }
    }
}

TEST(AnimationEffects, RegisteringAKnownProcedureAgainOrAProcedureOfAnotherKindIsRefused) {
    const int before = EffectList->Count();
    const se::NamedEffect& first = se::BuiltInEffects().front();
    try {
        RegisterEffect("Again", first.Kind, first.Proc);
        FAIL() << "no exception";
    } catch (const EProcItemError& e) {
        EXPECT_EQ(e.Message(), "Effect procedute Again already exists in list");
    }
    EXPECT_THROW(RegisterEffect("Wrong", ekOffsetMap, first.Proc), EProcItemError);
    EXPECT_THROW(RegisterEffect("Null", ekMask, TseMaskProc{}), EProcItemError);
    EXPECT_EQ(EffectList->Count(), before);
    EXPECT_EQ(EffectNames->Count(), before + 2);
}

TEST(AnimationEffects, SettingsKeepTheirLimitsDefaultsAndCopy) {
    TseAnimationRec rec;
    EXPECT_EQ(rec.Effect(), kRandomEffectName);
    EXPECT_FALSE(rec.Enabled());
    EXPECT_EQ(rec.Resolution(), 1);
    EXPECT_EQ(rec.TileCount(), 1);
    EXPECT_EQ(rec.Time(), 400);
    EXPECT_EQ(rec.Rotation(), krNone);
    const struct {
        const char* prop;
        int set, stored;
    } limits[] = {
        {"Time", 20, 50},     {"Time", 50, 50},      {"Time", 51, 51},       {"Time", 9001, 9000},
        {"Resolution", 0, 1}, {"Resolution", -5, 1}, {"Resolution", 10, 10}, {"Resolution", 11, 10},
        {"TileCount", 0, 1},  {"TileCount", 20, 20}, {"TileCount", 25, 20},
    };
    for (const auto& l : limits) {
        SetOrdProp(&rec, l.prop, l.set);
        EXPECT_EQ(GetOrdProp(&rec, l.prop), l.stored) << l.prop << " " << l.set;
    }
    // Only what differs from the defaults is stored.
    TseAnimationRec fresh;
    for (const char* name : {"Effect", "Enabled", "Resolution", "Rotation", "TileCount", "Time"}) {
        const TPropInfo* p = GetPropInfo(&fresh, name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_TRUE(!IsStoredProp(fresh, *p) || IsDefaultPropValue(fresh, *p)) << name;
    }
    EXPECT_TRUE(IsStoredProp(rec, *GetPropInfo(&rec, "Time")));

    rec.SetEffect("Plasma");
    rec.SetEnabled(true);
    rec.SetRotation(krRotate180);
    rec.SetTileCount(3);
    rec.SetResolution(2);
    rec.SetTime(777);
    rec.Bitmap()->SetSize(4, 3);
    EXPECT_TRUE(IsStoredProp(rec, *GetPropInfo(&rec, "Effect")));
    TseAnimationRec copy;
    copy.Assign(&rec);
    EXPECT_EQ(copy.Effect(), "Plasma");
    EXPECT_TRUE(copy.Enabled());
    EXPECT_EQ(copy.Rotation(), krRotate180);
    EXPECT_EQ(copy.TileCount(), 3);
    EXPECT_EQ(copy.Resolution(), 2);
    EXPECT_EQ(copy.Time(), 777);
    EXPECT_EQ(copy.Bitmap()->Width(), 4);
    EXPECT_NE(copy.Bitmap(), rec.Bitmap());
}

TEST(AnimationEffects, RandomChoiceDrawsEveryItemUniformlyWithTheSharedGenerator) {
    TseAnimationRec rec;
    RandSeed = 12345;
    const int expected = Random(EffectList->Count());
    RandSeed = 12345;
    EXPECT_EQ(ChooseEffectName(rec), EffectList->Items(expected)->Name);

    std::map<std::string, int> seen;
    for (int i = 0; i < 58 * 100; ++i) ++seen[ChooseEffectName(rec)];
    EXPECT_EQ(seen.size(), 58u);
    for (const auto& [name, n] : seen) {
        EXPECT_GT(n, 50) << name;
        EXPECT_LT(n, 160) << name;
    }
    rec.SetEffect("FadeDown");
    EXPECT_EQ(ChooseEffectName(rec), "FadeDown");
}

// Every mask effect is empty at P = 0, whole at P = 100, and never takes back what it has shown.
TEST(AnimationEffects, EveryMaskGrowsMonotonicallyFromNothingToEverything) {
    for (TseProcItem* item : itemsOfKind(ekMask)) {
        for (auto [W, H] : {std::pair{17, 11}, std::pair{1, 1}, std::pair{40, 3}, std::pair{2, 30}}) {
            const std::string what = item->Name + " " + std::to_string(W) + "x" + std::to_string(H);
            std::vector<uint8_t> prev = maskOf(*item, W, H, 0);
            for (uint8_t v : prev) ASSERT_EQ(v, 0) << what;
            for (int P = 1; P <= 100; ++P) {
                std::vector<uint8_t> m = maskOf(*item, W, H, P);
                for (size_t i = 0; i < m.size(); ++i) ASSERT_GE(m[i], prev[i]) << what << " P " << P << " cell " << i;
                prev = std::move(m);
            }
            for (uint8_t v : prev) ASSERT_EQ(v, 255) << what;
        }
    }
}

TEST(AnimationEffects, MaskFormulasOfTheNamedShapes) {
    // SmoothDown, H = 10, P = 50: N = round(15) * 50 / 100 = 7 rows; row e gets
    // round(100 - e * 100 / 7) % of 255, rows after 7 nothing.
    std::vector<uint8_t> m = maskOf(*FindEffect("SmoothDown"), 3, 10, 50);
    const int smooth[10] = {255, 219, 181, 145, 109, 73, 35, 0, 0, 0};
    for (int y = 0; y < 10; ++y) EXPECT_EQ(m[y * 3 + 1], smooth[y]) << y;

    // Fade rounds P / 100 * 255; FadeDown truncates P * 255 / 100 over rows 0 .. (H - 1) * P / 100.
    EXPECT_EQ(maskOf(*FindEffect("Fade"), 2, 2, 50)[3], 128);
    m = maskOf(*FindEffect("FadeDown"), 1, 11, 50);
    for (int y = 0; y < 11; ++y) EXPECT_EQ(m[y], y <= 5 ? 127 : 0) << y;
    m = maskOf(*FindEffect("SlideIn"), 1, 12, 50);  // (12 / 2) * 50 / 100 = 3: rows 0..3 and 8..11
    for (int y = 0; y < 12; ++y) EXPECT_EQ(m[y], y <= 3 || y >= 8 ? 255 : 0) << y;
    m = maskOf(*FindEffect("SlideOut"), 1, 12, 34);  // (12 / 2) * 34 / 100 = 2 rows either side of the middle
    for (int y = 0; y < 12; ++y) EXPECT_EQ(m[y], y >= 4 && y <= 7 ? 255 : 0) << y;

    // Pixel: round(W * H * P / 100) cells, the same cells growing from frame to frame.
    const std::vector<uint8_t> a = maskOf(*FindEffect("Pixel"), 10, 10, 33);
    const std::vector<uint8_t> b = maskOf(*FindEffect("Pixel"), 10, 10, 66);
    EXPECT_EQ(std::count(a.begin(), a.end(), 255), 33);
    EXPECT_EQ(std::count(b.begin(), b.end(), 255), 66);
    const std::vector<uint8_t> pf = maskOf(*FindEffect("Pixel fade"), 10, 10, 33);
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i]) {
            EXPECT_EQ(b[i], 255);
        }
        EXPECT_EQ(pf[i], a[i] ? 84 : 0);
    }
    // Circles: the centre first for Out, the corners first for In.
    m = maskOf(*FindEffect("CircleSlideOut"), 21, 21, 10);
    EXPECT_EQ(m[10 * 21 + 10], 255);
    EXPECT_EQ(m[0], 0);
    m = maskOf(*FindEffect("CircleSlideIn"), 21, 21, 10);
    EXPECT_EQ(m[10 * 21 + 10], 0);
    EXPECT_EQ(m[0], 255);
    // Diagonal: the top-left corner first; the far side at 2 (W - 1) P / 100.
    m = maskOf(*FindEffect("SlideDiagonal"), 11, 11, 25);
    EXPECT_EQ(m[5], 255);       // (5, 0)
    EXPECT_EQ(m[6], 0);         // (6, 0)
    EXPECT_EQ(m[5 * 11], 255);  // (0, 5)
    EXPECT_EQ(m[3 * 11 + 3], 0);
}

TEST(AnimationEffects, OffsetMapsNameTheWindowCellShownInEachCell) {
    std::vector<TseOffsetCell> map(8 * 4);
    std::get<TseOffsetProc>(FindEffect("Interlace")->Proc)(map.data(), 8, 4, 75);  // shift (25 * 8) / 100 = 2
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            const TseOffsetCell& c = map[y * 8 + x];
            EXPECT_EQ(c.Alpha(), 255);
            EXPECT_EQ(c.Column(), y % 2 == 0 ? x + 2 : x - 2);
            EXPECT_EQ(c.Row(), y);
        }
    std::get<TseOffsetProc>(FindEffect("Corner")->Proc)(map.data(), 8, 4, 50);
    EXPECT_EQ(map[0].Column(), 4);
    EXPECT_EQ(map[0].Row(), 2);
    EXPECT_EQ(map[3 * 8 + 7].Column(), 11);
}
