// Streams: memory, file and resource streams, whole-buffer reads and writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "framework/FileStream.h"
#include "framework/MemoryStream.h"
#include "framework/ResourceStream.h"
#include "platform/sys/PeWriter.h"

namespace {

std::filesystem::path tempDir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() / (std::string(tag) + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(StreamTest, MemoryStreamGrowsSeeksAndInsistsOnWholeBuffers) {
    TMemoryStream m;
    m.WriteBuffer("abcdef", 6);
    EXPECT_EQ(m.Size(), 6);
    EXPECT_EQ(m.Position(), 6);
    // Writing past the end leaves zeros in the gap.
    m.Seek(2, soEnd);
    m.WriteBuffer("Z", 1);
    EXPECT_EQ(m.Size(), 9);
    EXPECT_EQ(std::string(static_cast<const char*>(m.Memory()), 9), std::string("abcdef\0\0Z", 9));

    m.SetPosition(4);
    char buf[8] = {};
    EXPECT_EQ(m.Read(buf, 8), 5);  // what there is
    EXPECT_EQ(m.Read(buf, 8), 0);  // at the end
    m.SetPosition(7);
    EXPECT_THROW(m.ReadBuffer(buf, 3), EReadError);
    m.SetPosition(-5);
    EXPECT_EQ(m.Read(buf, 1), 0);
    EXPECT_EQ(m.Write("x", 1), 0);
    EXPECT_EQ(m.Seek(-1, soCurrent), -6);

    m.SetPosition(9);
    m.SetSize(3);  // shrinking below the position moves the position to the end
    EXPECT_EQ(m.Position(), 3);
    EXPECT_THROW(m.SetSize(int64_t{1} << 50), EStreamError);

    TMemoryStream copy;
    copy.WriteBuffer("12", 2);
    EXPECT_EQ(copy.CopyFrom(&m, 0), 3);  // 0: the whole source from its start
    EXPECT_EQ(std::string(static_cast<const char*>(copy.Memory()), 5), "12abc");
    m.SetPosition(1);
    EXPECT_EQ(copy.CopyFrom(&m, 2), 2);
    EXPECT_EQ(copy.Size(), 7);
    m.SetPosition(2);
    EXPECT_THROW(copy.CopyFrom(&m, 5), EReadError);
    copy.Clear();
    EXPECT_EQ(copy.Size(), 0);
    EXPECT_EQ(copy.Position(), 0);
}

TEST(StreamTest, FileStreamsAndTheirErrors) {
    const auto dir = tempDir("fw_stream");
    const std::string name = (dir / "data.bin").string();
    {
        TFileStream f(name, fmCreate);
        f.WriteBuffer("hello world", 11);
        EXPECT_EQ(f.Size(), 11);
        f.SetSize(5);
        EXPECT_EQ(f.Position(), 5);
    }
    {
        TFileStream f(name, fmOpenRead | fmShareDenyWrite);
        char buf[16] = {};
        EXPECT_EQ(f.Read(buf, 16), 5);
        EXPECT_EQ(std::string(buf), "hello");
        EXPECT_EQ(f.Write("x", 1), 0);  // opened for reading
        EXPECT_THROW(f.WriteBuffer("x", 1), EWriteError);
    }
    TMemoryStream m;
    m.LoadFromFile(name);
    EXPECT_EQ(m.Size(), 5);
    m.SaveToFile((dir / "copy.bin").string());
    EXPECT_EQ(std::filesystem::file_size(dir / "copy.bin"), 5u);

    const auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const EStreamError& e) {
            return e.Message();
        }
        return "no exception";
    };
    const std::string missing = (dir / "missing.bin").string();
    EXPECT_EQ(message([&] { TFileStream f(missing, fmOpenRead); }),
              "Cannot open file \"" + missing + "\". No such file or directory");
    EXPECT_THROW(TFileStream(dir.string(), fmOpenRead), EFOpenError);
    const std::string nowhere = (dir / "no" / "such" / "dir.bin").string();
    EXPECT_EQ(message([&] { TFileStream f(nowhere, fmCreate); }),
              "Cannot create file \"" + nowhere + "\". No such file or directory");
    std::filesystem::remove_all(dir);
}

TEST(StreamTest, ResourceStreamReadsAModulesResourceInPlace) {
    const auto dir = tempDir("fw_resource");
    const std::string dll = (dir / "Media.dll").string();
    sys::PeWriter writer;
    writer.add(RT_RCDATA, "LOGO", {'J', 'P', 'E', 'G', 0, 1, 2});
    writer.add(sys::ResId("WAVE"), "CLICK", {'R', 'I', 'F', 'F'});
    writer.add(RT_RCDATA, MAKEINTRESOURCEA(7), {42});
    writer.save(dll);
    const HMODULE module = LoadLibraryA(dll.c_str());
    ASSERT_TRUE(module) << sys::moduleLoadError();

    {
        TResourceStream s(module, "logo", RT_RCDATA);  // names ignore case
        EXPECT_EQ(s.Size(), 7);
        char buf[7];
        s.ReadBuffer(buf, 7);
        EXPECT_EQ(std::string(buf, 4), "JPEG");
        EXPECT_THROW(s.WriteBuffer("x", 1), EStreamError);
        s.SetPosition(5);
        TMemoryStream copy;
        copy.CopyFrom(&s, 2);
        EXPECT_EQ(copy.Size(), 2);
    }
    EXPECT_EQ(TResourceStream(module, "CLICK", "WAVE").Size(), 4);
    TOwned<TResourceStream> byId(TResourceStream::CreateFromID(module, 7, RT_RCDATA));
    EXPECT_EQ(byId->Size(), 1);

    const auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const EResNotFound& e) {
            return e.Message();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { TResourceStream s(module, "NOPE", RT_RCDATA); }), "Resource NOPE not found");
    EXPECT_EQ(message([&] { TResourceStream s(module, "LOGO", "WAVE"); }), "Resource LOGO not found");
    EXPECT_EQ(message([&] { TOwned<TResourceStream> s(TResourceStream::CreateFromID(module, 8, RT_RCDATA)); }),
              "Resource #8 not found");
    EXPECT_EQ(message([&] { TResourceStream s(HMODULE(), "LOGO", RT_RCDATA); }), "Resource LOGO not found");
    FreeLibrary(module);
    std::filesystem::remove_all(dir);
}

}  // namespace
