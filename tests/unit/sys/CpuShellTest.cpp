#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "SysTestSupport.h"
#include "platform/sys/CpuFeatures.h"
#include "platform/sys/Shell.h"

namespace {
// Show commands (the window system defines their names).
constexpr int kShowNormal = 1, kShow = 5;
}  // namespace

TEST(CpuFeatures, OverrideChoosesThePathAndDetectionIsConsistent) {
    const sys::CpuFeatures real = sys::detectCpuFeatures();
#if defined(__x86_64__)
    EXPECT_TRUE(real.cpuid);
    EXPECT_TRUE(real.mmx);  // every x86-64 processor has MMX and SSE2
    EXPECT_TRUE(real.sse2);
#endif
    sys::setCpuFeaturesOverride(sys::CpuFeatures{true, 4, false, false});
    EXPECT_FALSE(IsProcessorFeaturePresent(PF_MMX_INSTRUCTIONS_AVAILABLE));
    EXPECT_FALSE(sys::cpuFeatures().mmx);
    sys::setCpuFeaturesOverride(std::nullopt);
    EXPECT_EQ(IsProcessorFeaturePresent(PF_MMX_INSTRUCTIONS_AVAILABLE) != 0, real.mmx);
    EXPECT_EQ(IsProcessorFeaturePresent(PF_XMMI64_INSTRUCTIONS_AVAILABLE) != 0, real.sse2);
}

TEST(Shell, ParamsSplitWithoutAShell) {
    using V = std::vector<std::string>;
    EXPECT_EQ(sys::splitShellParams("  a  b\tc "), (V{"a", "b", "c"}));
    EXPECT_EQ(sys::splitShellParams(R"("two words" $(rm -rf x) "say \"hi\"" "")"),
              (V{"two words", "$(rm", "-rf", "x)", "say \"hi\"", ""}));
}

TEST(Shell, HeadlessRecordsInsteadOfLaunching) {
    sys::setShellRecording(true);
    sys::clearShellRecord();
    EXPECT_GT(ShellExecuteA(0, "open", "mailto:someone@example.org", nullptr, nullptr, kShowNormal), 32);
    EXPECT_EQ(ShellExecuteA(nullptr, "print", "x.txt", nullptr, nullptr, kShowNormal), SE_ERR_NOASSOC);
    EXPECT_EQ(ShellExecuteA(0, "open", "", nullptr, nullptr, kShowNormal), SE_ERR_FNF);
    const auto rec = sys::shellRecord();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].target, "mailto:someone@example.org");
    EXPECT_EQ(rec[0].verb, "open");
    sys::setShellRecording(std::nullopt);
}

namespace {
std::string waitForFile(const std::string& path) {
    for (int i = 0; i < 500 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return systest::readText(path);
}
}  // namespace

TEST(Shell, OpenPassesTheTargetAsOneArgumentToTheOpener) {
    systest::TempDir dir;
    const std::string out = dir.file("args.txt");
    const std::string opener = dir.file("opener.sh");
    // The stand-in opener writes each argument on its own line.
    systest::writeText(opener, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n");
    chmod(opener.c_str(), 0755);
    sys::setShellRecording(false);
    sys::setShellOpenCommand(opener);

    const char* url = "https://example.org/a b?x=$(touch pwned)&y=`id`";
    EXPECT_GT(ShellExecuteA(0, "open", url, nullptr, nullptr, kShowNormal), 32);
    EXPECT_EQ(waitForFile(out), std::string(url) + "\n");

    // An executable target runs itself, with its parameters as separate arguments.
    std::filesystem::remove(out);
    EXPECT_GT(ShellExecuteA(0, nullptr, opener.c_str(), "one \"two three\" ;four", dir.path().c_str(), kShow), 32);
    EXPECT_EQ(waitForFile(out), "one\ntwo three\n;four\n");

    EXPECT_EQ(ShellExecuteA(0, "open", dir.file("missing.txt").c_str(), nullptr, nullptr, kShow), SE_ERR_FNF);
    EXPECT_EQ(ShellExecuteA(0, "open", "x", nullptr, dir.file("nofolder").c_str(), kShow), SE_ERR_PNF);

    sys::setShellOpenCommand("xdg-open");
    sys::setShellRecording(std::nullopt);
}
