#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>

#include "SysTestSupport.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/PeModule.h"
#include "platform/sys/PeWriter.h"

using sys::PeImage;
using sys::PeWriter;

namespace {

std::vector<uint8_t> bytes(const std::string& s) {
    return {s.begin(), s.end()};
}

constexpr auto kPicture = "Картинка"_cp;  // a Cyrillic resource name, 1251 bytes

PeWriter sampleWriter() {
    PeWriter w;
    w.add("WAVE", "Click", bytes("click-sound"));
    w.add("WAVE", "OVER", bytes("over-sound!"));  // odd length: the next datum is realigned
    w.add(RT_RCDATA, "INTRO", bytes("jpeg-bytes"));
    w.add(RT_BITMAP, "FSArrow1", bytes("dib"));
    w.add(RT_RCDATA, MAKEINTRESOURCEA(7), bytes("seven"));
    w.add(RT_RCDATA, kPicture.view(), bytes("picture"));
    w.add(RT_RCDATA, "INTRO", bytes("intro-in-russian"), 0x0419);
    return w;
}

std::string dataOf(const PeImage& img, const sys::PeResource* r) {
    if (!r) return "<missing>";
    auto d = img.data(*r);
    return {d.begin(), d.end()};
}

uint32_t get32(const std::vector<uint8_t>& v, size_t at) {
    return v[at] | (v[at + 1] << 8) | (v[at + 2] << 16) | (uint32_t{v[at + 3]} << 24);
}
void set32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
    for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

}  // namespace

TEST(PeImage, WrittenImageReadsBackByNameIdAndLanguage) {
    for (bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        const PeImage img = PeImage::parse(sampleWriter().build(plus));
        EXPECT_EQ(img.is64(), plus);
        EXPECT_EQ(img.resources().size(), 7u);
        // Names and named types match in any case, Cyrillic included.
        EXPECT_EQ(dataOf(img, img.find("cLiCk", "wave")), "click-sound");
        EXPECT_EQ(dataOf(img, img.find("over", "WAVE")), "over-sound!");
        EXPECT_EQ(dataOf(img, img.find("fsarrow1", RT_BITMAP)), "dib");
        EXPECT_EQ(dataOf(img, img.find("картинка"_cp.view(), RT_RCDATA)), "picture");
        // Integer ids, directly and as "#n" strings, for names and types.
        EXPECT_EQ(dataOf(img, img.find(MAKEINTRESOURCEA(7), RT_RCDATA)), "seven");
        EXPECT_EQ(dataOf(img, img.find("#7", "#10")), "seven");
        // The first language unless one is asked for.
        EXPECT_EQ(dataOf(img, img.find("INTRO", RT_RCDATA)), "jpeg-bytes");
        EXPECT_EQ(dataOf(img, img.find("INTRO", RT_RCDATA, 0x0419)), "intro-in-russian");
        // Missing: name, type, a name under another type, an id that is only a name's digits.
        EXPECT_EQ(img.find("NOPE", "WAVE"), nullptr);
        EXPECT_EQ(img.find("CLICK", RT_RCDATA), nullptr);
        EXPECT_EQ(img.find("INTRO", "WAVE"), nullptr);
        EXPECT_EQ(img.find("7", RT_RCDATA), nullptr);
        EXPECT_EQ(img.find("CLICKS", "WAVE"), nullptr);
        for (const sys::PeResource& r : img.resources()) EXPECT_EQ(r.offset % 8, 0u) << r.name.toString();
    }
}

TEST(PeImage, WriterRefusesDuplicates) {
    PeWriter w;
    w.add("WAVE", "CLICK", bytes("a"));
    EXPECT_THROW(w.add("wave", "click", bytes("b")), sys::PeError);
    w.add("WAVE", "CLICK", bytes("b"), 0x0419);  // another language is another resource
}

TEST(PeImage, OtherToolsSeeAPe32Dll) {
    systest::TempDir dir;
    const std::string path = dir.file("Media.dll");
    sampleWriter().save(path);
    auto run = [](const std::string& cmd) {
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[512];
            while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
            pclose(p);
        }
        return out;
    };
    const std::string objdump = run("objdump -p '" + path + "' 2>&1");
    if (objdump.find("not found") != std::string::npos || objdump.empty()) GTEST_SKIP() << "objdump is not installed";
    EXPECT_NE(objdump.find("pei-i386"), std::string::npos) << objdump;
    EXPECT_NE(objdump.find("DLL"), std::string::npos) << objdump;
    EXPECT_NE(objdump.find("Resource Directory"), std::string::npos) << objdump;
    const std::string file = run("file -b '" + path + "' 2>/dev/null");
    if (!file.empty()) {
        EXPECT_NE(file.find("PE32"), std::string::npos) << file;
        EXPECT_NE(file.find("DLL"), std::string::npos) << file;
    }
}

TEST(PeModule, LoadFindLockAndFree) {
    systest::TempDir dir;
    const std::string path = dir.file("Media.dll");
    sampleWriter().save(path);

    HMODULE m = LoadLibraryA(path.c_str());
    ASSERT_TRUE(m) << sys::moduleLoadError();
    HRSRC r = FindResourceA(m, "click", "Wave");
    ASSERT_TRUE(r);
    EXPECT_EQ(FindResourceA(m, "CLICK", "WAVE"), r);  // the same resource, the same handle
    HGLOBAL g = LoadResource(m, r);
    const void* p = LockResource(g);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SizeofResource(m, r), 11u);
    EXPECT_EQ(std::memcmp(p, "click-sound", 11), 0);
    EXPECT_TRUE(FindResourceA(m, MAKEINTRESOURCEA(7), RT_RCDATA));
    EXPECT_FALSE(FindResourceA(m, "SIGNAL", "WAVE"));
    EXPECT_FALSE(LoadResource(m, HRSRC()));
    EXPECT_EQ(LockResource(HGLOBAL()), nullptr);

    // The memory is known to belong to the module: its resource and how much can be read.
    auto where = sys::findModuleMemory(static_cast<const uint8_t*>(p) + 5);
    ASSERT_TRUE(where && where->resource);
    EXPECT_EQ(where->resource->name.toString(), "CLICK");
    EXPECT_EQ(where->available, 6u);

    // Freeing the module invalidates every handle that came from it.
    EXPECT_FALSE(FreeResource(g));
    EXPECT_TRUE(FreeLibrary(m));
    EXPECT_FALSE(FreeLibrary(m));
    EXPECT_EQ(LockResource(g), nullptr);
    EXPECT_EQ(SizeofResource(m, r), 0u);
    EXPECT_FALSE(FindResourceA(m, "CLICK", "WAVE"));
    EXPECT_FALSE(sys::findModuleMemory(p));
}

TEST(PeModule, MissingOrDamagedFilesGiveANullHandleWithAReason) {
    systest::TempDir dir;
    EXPECT_FALSE(LoadLibraryA(dir.file("absent.dll").c_str()));
    EXPECT_FALSE(sys::moduleLoadError().empty());
    EXPECT_FALSE(LoadLibraryA(dir.path().c_str()));
    EXPECT_FALSE(LoadLibraryA(nullptr));

    const std::vector<uint8_t> good = sampleWriter().build();
    // Every cut through the headers, the tree and the data leaves a damaged file.
    for (size_t cut : {size_t{0}, size_t{2}, size_t{63}, size_t{0x84}, size_t{0x100}, size_t{0x1B0}, size_t{0x210},
                       size_t{0x300}, good.size() - 0x200 + 0x10}) {
        ASSERT_LT(cut, good.size());
        const std::string path = dir.file("cut.dll");
        systest::writeAll(path, std::vector<uint8_t>(good.begin(), good.begin() + static_cast<ptrdiff_t>(cut)));
        EXPECT_FALSE(LoadLibraryA(path.c_str())) << "cut at " << cut;
        EXPECT_FALSE(sys::moduleLoadError().empty());
    }
}

TEST(PeImage, BadOffsetsAndCyclesAreRejected) {
    const std::vector<uint8_t> good = sampleWriter().build();
    const size_t peAt = get32(good, 0x3C);
    const size_t opt = peAt + 24;
    const size_t rsrcDirEntry = opt + 96 + 2 * 8;
    const size_t section = opt + 224;
    const size_t rsrcFile = get32(good, section + 20);
    // The first type directory entry (named "WAVE") and the first data entry.
    const size_t firstTypeEntry = rsrcFile + 16;
    struct Case {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> damage;
    };
    // clang-format off
    const Case cases[] = {
        {"no MZ", [](auto& v) { v[0] = 'Z'; }},
        {"PE header offset beyond the file", [](auto& v) { set32(v, 0x3C, 0x7FFFFFF0); }},
        {"no PE signature", [&](auto& v) { v[peAt] = 'X'; }},
        {"unknown optional header magic", [&](auto& v) { v[opt] = 0x07; }},
        {"optional header longer than the file", [&](auto& v) { v[peAt + 20] = 0xFF, v[peAt + 21] = 0xFF; }},
        {"section table beyond the file", [&](auto& v) { v[peAt + 6] = 0xFF, v[peAt + 7] = 0x7F; }},
        {"resource directory outside every section", [&](auto& v) { set32(v, rsrcDirEntry, 0x900000); }},
        {"section raw data beyond the file", [&](auto& v) { set32(v, section + 20, 0x7FFFFF00); }},
        {"type entry name offset beyond the section", [&](auto& v) { set32(v, firstTypeEntry, 0x8000FFF0); }},
        {"subdirectory offset beyond the section", [&](auto& v) { set32(v, firstTypeEntry + 4, 0x8000FFF0); }},
        {"type entry pointing at data", [&](auto& v) { set32(v, firstTypeEntry + 4, 0x10); }},
        {"type entry pointing back at the root (cycle)", [&](auto& v) { set32(v, firstTypeEntry + 4, 0x80000000); }},
        {"directory claiming 65535 entries", [&](auto& v) { v[rsrcFile + 14] = 0xFF, v[rsrcFile + 15] = 0xFF; }},
        {"id above 16 bits", [&](auto& v) {
             const size_t ids = rsrcFile + 16 + 8 * (v[rsrcFile + 12]);  // first id entry of the root
             set32(v, ids, 0x00012345);
         }},
    };
    // clang-format on
    for (const Case& c : cases) {
        auto v = good;
        c.damage(v);
        EXPECT_THROW(PeImage::parse(v), sys::PeError) << c.what;
    }
    // A data entry whose data lies beyond the section.
    const PeImage img = PeImage::parse(good);
    auto v = good;
    bool patched = false;
    for (size_t at = rsrcFile; at + 16 <= good.size(); at += 4)
        if (get32(v, at) == 0x1000 + (img.resources()[0].offset - rsrcFile) &&
            get32(v, at + 4) == img.resources()[0].size) {
            set32(v, at + 4, 0x10000);
            patched = true;
            break;
        }
    ASSERT_TRUE(patched);
    EXPECT_THROW(PeImage::parse(v), sys::PeError);
}
