// What the game relies on in the pictures and sounds: glyph transparency and shape, topic
// buttons that sit seamlessly on the background, sounds that never clip and end quietly.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "MediaTestSupport.h"
#include "platform/gfx/codecs/Bmp.h"
#include "platform/gfx/codecs/Jpeg.h"
#include "platform/sys/Wav.h"
#include "tools/mkmedia/Pictures.h"

using mediatest::item;

TEST(MediaGlyphs, BottomLeftPixelIsTheKeyAndTheGlyphIsOneImage) {
    for (const char* name : {"FSArrow1", "FSArrow2", "FSArrow3", "FSArrow4", "ExitB1", "ExitB2", "AboutB1"}) {
        SCOPED_TRACE(name);
        const gfx::Surface s = gfx::decodeDib(item(name).bytes);
        const COLORREF key = s.pixel(0, s.height() - 1);
        EXPECT_EQ(key, media::kGlyphKey);
        // The button splits a glyph into images when its width is 2..4 times its height.
        const bool strip = s.width() % s.height() == 0 && s.width() / s.height() > 1 && s.width() / s.height() < 5;
        EXPECT_FALSE(strip) << s.width() << " x " << s.height();
        EXPECT_LE(s.width(), 40);
        EXPECT_LE(s.height(), 25);
        int drawn = 0;
        for (int y = 0; y < s.height(); ++y)
            for (int x = 0; x < s.width(); ++x) drawn += s.pixel(x, y) != key;
        // A visible sign, with room around it.
        EXPECT_GT(drawn, s.width() * s.height() / 8);
        EXPECT_LT(drawn, s.width() * s.height() * 3 / 4);
        // The key pixel is forced; nothing drawn may reach that corner.
        for (int y = s.height() - 3; y < s.height(); ++y)
            for (int x = 0; x < 3; ++x) EXPECT_EQ(s.pixel(x, y), key) << x << "," << y;
    }
}

TEST(MediaGlyphs, KeyingKeepsSoftEdgesOffTheKeyColour) {
    media::Canvas c(6, 4);
    c.fill(media::Path().rect(1.5, 0.5, 3, 2),
           media::Rgba::hex(0xff00ff));  // the key colour itself, half-covered edges
    const gfx::Surface s = media::keyGlyph(c);
    EXPECT_EQ(s.pixel(0, 3), media::kGlyphKey);
    for (int y = 0; y < 3; ++y)
        for (int x = 1; x < 5; ++x) EXPECT_NE(s.pixel(x, y), media::kGlyphKey) << x << "," << y;
}

TEST(MediaPictures, TopicButtonCornersShowTheBackgroundAtTheirPlace) {
    const gfx::Surface bg = gfx::decodeJpeg(item("BACKGROUND").bytes);
    for (int topic : {1, 4, 5, 8}) {
        for (int state = 1; state <= 3; ++state) {
            const std::string name = "IMAGE" + std::to_string(topic * 10 + state);
            SCOPED_TRACE(name);
            const gfx::Surface btn = gfx::decodeJpeg(item(name).bytes);
            const media::Vec2 at = media::topicButtonPlace(topic);
            // The top-left corner is outside the rounded card (the halo under the mouse aside).
            const COLORREF a = btn.pixel(0, 0), b = bg.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
            const int tol = state == 2 ? 60 : 14;
            EXPECT_NEAR(GetRValue(a), GetRValue(b), tol);
            EXPECT_NEAR(GetGValue(a), GetGValue(b), tol);
            EXPECT_NEAR(GetBValue(a), GetBValue(b), tol);
        }
    }
    EXPECT_EQ(media::topicButtonPlace(1).x, 32);
    EXPECT_EQ(media::topicButtonPlace(7).x, 432);
    EXPECT_EQ(media::topicButtonPlace(7).y, 344);
}

TEST(MediaPictures, ThreeStatesOfATopicButtonDiffer) {
    for (int topic = 1; topic <= 8; ++topic) {
        SCOPED_TRACE(topic);
        const gfx::Surface s1 = gfx::decodeJpeg(item("IMAGE" + std::to_string(topic * 10 + 1)).bytes);
        const gfx::Surface s2 = gfx::decodeJpeg(item("IMAGE" + std::to_string(topic * 10 + 2)).bytes);
        const gfx::Surface s3 = gfx::decodeJpeg(item("IMAGE" + std::to_string(topic * 10 + 3)).bytes);
        auto brightness = [](const gfx::Surface& s) {
            double sum = 0;
            for (int y = 20; y < 140; ++y)
                for (int x = 20; x < 117; ++x) {
                    const COLORREF c = s.pixel(x, y);
                    sum += GetRValue(c) + GetGValue(c) + GetBValue(c);
                }
            return sum;
        };
        // Lit under the mouse, darker when pressed.
        EXPECT_GT(brightness(s2), brightness(s1) * 1.04);
        EXPECT_LT(brightness(s3), brightness(s1) * 0.97);
    }
}

TEST(MediaSounds, NeverClipAndFadeOut) {
    for (const char* name : {"CLICK", "OVER", "SIGNAL", "TRUE", "FALSE"}) {
        SCOPED_TRACE(name);
        const std::vector<uint8_t>& bytes = item(name).bytes;
        const sys::WavSound w = sys::parseWav(bytes.data(), bytes.size());
        int peak = 0;
        const size_t n = w.samples.size() / 2;
        auto sample = [&](size_t i) { return static_cast<int16_t>(w.samples[2 * i] | (w.samples[2 * i + 1] << 8)); };
        for (size_t i = 0; i < n; ++i) peak = std::max(peak, std::abs(static_cast<int>(sample(i))));
        EXPECT_LT(peak, 32000);                   // headroom: never at full scale
        EXPECT_GT(peak, 32768 / 5);               // and clearly audible
        EXPECT_LT(std::abs(sample(0)), 200);      // no click at the start
        EXPECT_LT(std::abs(sample(n - 1)), 200);  // nor at the end
    }
}
