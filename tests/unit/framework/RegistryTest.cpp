// The registry object on a temporary hive: keys by absolute and relative paths, values by type,
// and the errors the answer statistics rely on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "framework/Registry.h"

namespace {

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("fw_registry_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        ::setenv("QUIZ_REGISTRY_FILE", (dir_ / "registry").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QUIZ_REGISTRY_FILE");
        std::filesystem::remove_all(dir_);
    }
    static std::string error(const std::function<void()>& f) {
        try {
            f();
        } catch (const ERegistryException& e) {
            return e.Message();
        }
        return "no exception";
    }
    std::filesystem::path dir_;
};

TEST_F(RegistryTest, TotalsRoundTripThroughATopicKey) {
    const AnsiString key = "\\Software\\Norvane\\Quizarium\\5\\";
    {
        TRegistry r;
        // A topic that has no key yet: nothing opens, nothing is created.
        EXPECT_FALSE(r.OpenKeyReadOnly(key));
        EXPECT_FALSE(r.KeyExists(key));
        ASSERT_TRUE(r.OpenKey(key, true));
        EXPECT_EQ(r.CurrentPath(), "Software\\Norvane\\Quizarium\\5");
        r.WriteInteger("TrueAnswersCount", 3);
        r.WriteInteger("FalseAnswersCount", -2);
    }
    TRegistry r;
    ASSERT_TRUE(r.OpenKeyReadOnly(key));
    EXPECT_EQ(r.Access(), KEY_READ);
    EXPECT_EQ(r.ReadInteger("truEanswerscount"), 3);  // value names ignore case
    EXPECT_EQ(r.ReadInteger("FalseAnswersCount"), -2);
    EXPECT_TRUE(r.ValueExists("TrueAnswersCount"));
    EXPECT_FALSE(r.ValueExists("Other"));
    EXPECT_EQ(r.GetDataType("TrueAnswersCount"), rdInteger);
    EXPECT_EQ(r.GetDataSize("TrueAnswersCount"), 4);
    EXPECT_EQ(r.GetDataSize("Other"), -1);
}

TEST_F(RegistryTest, RelativeAndAbsolutePaths) {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\Norvane\\Quizarium\\1", true));
    r.CloseKey();
    EXPECT_EQ(r.CurrentPath(), "");
    ASSERT_TRUE(r.OpenKey("\\Software", false));
    ASSERT_TRUE(r.OpenKey("Norvane", false));  // below the key open now
    EXPECT_EQ(r.CurrentPath(), "Software\\Norvane");
    EXPECT_TRUE(r.KeyExists("Quizarium\\1"));
    EXPECT_FALSE(r.KeyExists("Quizarium\\2"));
    EXPECT_TRUE(r.KeyExists("\\Software\\Norvane"));
    EXPECT_FALSE(r.OpenKey("Missing", false));
    EXPECT_EQ(r.CurrentPath(), "Software\\Norvane");  // a failed open keeps the current key
    ASSERT_TRUE(r.OpenKey("\\Software\\Norvane\\Quizarium", false));
    EXPECT_EQ(r.GetKeyNames(), (std::vector<AnsiString>{"1"}));
    EXPECT_TRUE(r.HasSubKeys());
}

TEST_F(RegistryTest, ReadErrorsNameTheValue) {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\Norvane\\Quizarium\\3", true));
    EXPECT_EQ(error([&] { r.ReadInteger("TrueAnswersCount"); }), "Failed to get data for 'TrueAnswersCount'");
    r.WriteString("Short", "ab");
    EXPECT_EQ(error([&] { r.ReadInteger("Short"); }), "Invalid data type for 'Short'");
    // Too large for an integer: the hive cannot hand it out in four bytes.
    r.WriteString("Long", "a longer text");
    EXPECT_EQ(error([&] { r.ReadInteger("Long"); }), "Failed to get data for 'Long'");
    EXPECT_EQ(r.ReadString("Long"), "a longer text");
    EXPECT_EQ(r.ReadString("Missing"), "");
    r.WriteInteger("Number", 7);
    EXPECT_EQ(error([&] { r.ReadString("Number"); }), "Invalid data type for 'Number'");
    const unsigned char bytes[] = {1, 2, 3};
    r.WriteBinaryData("Blob", bytes, 3);
    unsigned char back[3] = {};
    EXPECT_EQ(r.ReadBinaryData("Blob", back, 3), 3);
    EXPECT_EQ(back[2], 3);
    EXPECT_EQ(error([&] { r.ReadBinaryData("Blob", back, 2); }), "Failed to get data for 'Blob'");
    r.WriteBool("Flag", true);
    EXPECT_TRUE(r.ReadBool("Flag"));
    EXPECT_TRUE(r.DeleteValue("Flag"));
    EXPECT_FALSE(r.DeleteValue("Flag"));
    EXPECT_EQ(r.GetValueNames().size(), 4u);

    // No key open: nothing to read from or write to.
    r.CloseKey();
    EXPECT_EQ(error([&] { r.ReadInteger("Number"); }), "Failed to get data for 'Number'");
    EXPECT_EQ(error([&] { r.WriteInteger("Number", 1); }), "Failed to set data for 'Number'");
}

TEST_F(RegistryTest, WritesThroughAReadOnlyKeyFail) {
    {
        TRegistry r;
        ASSERT_TRUE(r.OpenKey("\\Software\\Norvane\\Quizarium\\4", true));
        r.WriteInteger("TrueAnswersCount", 1);
    }
    TRegistry r;
    ASSERT_TRUE(r.OpenKeyReadOnly("\\Software\\Norvane\\Quizarium\\4"));
    EXPECT_EQ(error([&] { r.WriteInteger("TrueAnswersCount", 9); }), "Failed to set data for 'TrueAnswersCount'");
    EXPECT_EQ(r.ReadInteger("TrueAnswersCount"), 1);
}

TEST_F(RegistryTest, DeleteKeyTakesItsSubtree) {
    TRegistry r;
    ASSERT_TRUE(r.OpenKey("\\Software\\Norvane\\Quizarium\\1\\Deep", true));
    r.WriteInteger("X", 1);
    ASSERT_TRUE(r.OpenKey("\\Software\\Norvane\\Quizarium\\2", true));
    r.CloseKey();
    EXPECT_TRUE(r.CreateKey("\\Software\\Norvane\\Other"));
    EXPECT_TRUE(r.DeleteKey("\\Software\\Norvane\\Quizarium"));
    EXPECT_FALSE(r.KeyExists("\\Software\\Norvane\\Quizarium"));
    EXPECT_FALSE(r.KeyExists("\\Software\\Norvane\\Quizarium\\1\\Deep"));
    EXPECT_TRUE(r.KeyExists("\\Software\\Norvane\\Other"));
    EXPECT_FALSE(r.DeleteKey("\\Software\\Norvane\\Quizarium"));
}

}  // namespace
