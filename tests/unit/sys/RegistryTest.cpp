#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "SysTestSupport.h"
#include "platform/gfx/Cp1251.h"
#include "platform/sys/HiveFile.h"
#include "platform/sys/Registry.h"

namespace fs = std::filesystem;

namespace {

class Registry : public ::testing::Test {
protected:
    void SetUp() override {
        hivePath_ = dir_.file("cfg/quizarium/registry");  // the folders do not exist yet
        setenv("QUIZ_REGISTRY_FILE", hivePath_.c_str(), 1);
    }
    void TearDown() override { unsetenv("QUIZ_REGISTRY_FILE"); }

    static HKEY create(const char* path, DWORD* disposition = nullptr) {
        HKEY k;
        EXPECT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k, disposition),
                  ERROR_SUCCESS);
        return k;
    }
    static LSTATUS setDword(HKEY k, const char* name, DWORD v) {
        return RegSetValueExA(k, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), 4);
    }
    static DWORD getDword(HKEY k, const char* name) {
        DWORD v = 0, type = 0, size = 4;
        EXPECT_EQ(RegQueryValueExA(k, name, nullptr, &type, reinterpret_cast<BYTE*>(&v), &size), ERROR_SUCCESS) << name;
        EXPECT_EQ(type, REG_DWORD);
        return v;
    }
    std::vector<fs::path> filesBeside() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(fs::path(hivePath_).parent_path()))
            out.push_back(e.path().filename());
        std::sort(out.begin(), out.end());
        return out;
    }

    systest::TempDir dir_;
    std::string hivePath_;
};

}  // namespace

TEST_F(Registry, RoundTripThroughTheFile) {
    DWORD disposition = 0;
    HKEY k = create("\\Software\\Norvane\\Quizarium\\5\\", &disposition);
    EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
    EXPECT_EQ(setDword(k, "TrueAnswersCount", 3), ERROR_SUCCESS);
    EXPECT_EQ(setDword(k, "FalseAnswersCount", 0xFFFFFFFEu), ERROR_SUCCESS);
    const std::string title = "Квизарий \"100%\"\n"_cp;
    EXPECT_EQ(RegSetValueExA(k, "Title", 0, REG_SZ, reinterpret_cast<const BYTE*>(title.c_str()),
                             static_cast<DWORD>(title.size() + 1)),
              ERROR_SUCCESS);
    const BYTE blob[] = {0, 1, 0xFF, 0x80};
    EXPECT_EQ(RegSetValueExA(k, "", 0, REG_BINARY, blob, sizeof blob), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(k), ERROR_SUCCESS);
    EXPECT_EQ(RegCloseKey(k), ERROR_INVALID_HANDLE);

    // The file is readable text.
    const std::string text = systest::readText(hivePath_);
    EXPECT_EQ(text.rfind("QUIZARIUM-REGISTRY 1\n", 0), 0u) << text;
    EXPECT_NE(
        text.find("[Software\\Norvane\\Quizarium\\5]\n\"\"=hex:00,01,FF,80\n\"FalseAnswersCount\"=dword:FFFFFFFE\n"),
        std::string::npos)
        << text;

    // Another spelling of the same path, read-only.
    HKEY r;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "software\\NORVANE\\quizarium\\5", 0, KEY_READ, &r), ERROR_SUCCESS);
    EXPECT_EQ(getDword(r, "trueanswerscount"), 3u);
    EXPECT_EQ(getDword(r, "FalseAnswersCount"), 0xFFFFFFFEu);
    DWORD type = 0, size = 0;
    ASSERT_EQ(RegQueryValueExA(r, "TITLE", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, title.size() + 1);
    std::string buf(size, 'x');
    size = 3;
    EXPECT_EQ(RegQueryValueExA(r, "Title", nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size),
              ERROR_MORE_DATA);
    EXPECT_EQ(size, title.size() + 1);
    ASSERT_EQ(RegQueryValueExA(r, "Title", nullptr, &type, reinterpret_cast<BYTE*>(buf.data()), &size), ERROR_SUCCESS);
    EXPECT_EQ(buf, title + '\0');
    BYTE got[8];
    size = sizeof got;
    ASSERT_EQ(RegQueryValueExA(r, nullptr, nullptr, &type, got, &size), ERROR_SUCCESS);
    EXPECT_EQ(type, REG_BINARY);
    EXPECT_EQ(std::vector<BYTE>(got, got + size), std::vector<BYTE>(blob, blob + 4));
    RegCloseKey(r);

    create("Software\\Norvane\\Quizarium\\5", &disposition);
    EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);
}

TEST_F(Registry, ErrorsForMissingWrongTypeReadOnlyAndStaleKeys) {
    HKEY missing = HKEY(123);
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &missing), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(fs::exists(hivePath_));  // reading creates nothing

    HKEY k = create("Software\\Norvane\\Quizarium\\1");
    const char text[] = "seven";
    RegSetValueExA(k, "Name", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), 5);  // stored with its zero
    DWORD v = 0, type = 0, size = 4;
    // A string read where a number is expected: the type tells, the data does not fit.
    EXPECT_EQ(RegQueryValueExA(k, "Name", nullptr, &type, reinterpret_cast<BYTE*>(&v), &size), ERROR_MORE_DATA);
    EXPECT_EQ(type, REG_SZ);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(RegQueryValueExA(k, "Nothing", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegQueryValueExA(k, "Name", nullptr, &type, reinterpret_cast<BYTE*>(&v), nullptr),
              ERROR_INVALID_PARAMETER);

    HKEY ro;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Norvane\\Quizarium\\1", 0, KEY_READ, &ro), ERROR_SUCCESS);
    EXPECT_EQ(setDword(ro, "X", 1), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteValueA(ro, "Name"), ERROR_ACCESS_DENIED);

    // Other roots hold nothing; handles that were never issued or are closed are refused.
    HKEY other;
    EXPECT_EQ(RegOpenKeyExA(HKEY_LOCAL_MACHINE, "Software", 0, KEY_READ, &other), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setDword(HKEY(0x0C000005), "X", 1), ERROR_INVALID_HANDLE);
    RegCloseKey(ro);
    EXPECT_EQ(RegQueryValueExA(ro, "Name", nullptr, &type, nullptr, &size), ERROR_INVALID_HANDLE);

    // Deleting: values, then keys without subkeys only; an open handle to a deleted key says so.
    EXPECT_EQ(RegDeleteValueA(k, "Name"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueA(k, "Name"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Norvane"), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Norvane\\Quizarium\\1"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Norvane\\Quizarium\\1"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(setDword(k, "X", 1), ERROR_KEY_DELETED);
    EXPECT_EQ(RegQueryValueExA(k, "X", nullptr, &type, nullptr, &size), ERROR_KEY_DELETED);
    RegCloseKey(k);
}

TEST_F(Registry, EnumerationListsKeysAndValues) {
    HKEY q = create("Software\\Norvane\\Quizarium");
    for (const char* topic : {"2", "1", "8"})
        RegCloseKey(create((std::string("Software\\Norvane\\Quizarium\\") + topic).c_str()));
    setDword(q, "B", 2);
    setDword(q, "a", 1);
    char name[16];
    std::vector<std::string> keys, values;
    for (DWORD i = 0;; ++i) {
        DWORD n = sizeof name;
        if (RegEnumKeyExA(q, i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        keys.emplace_back(name, n);
    }
    for (DWORD i = 0;; ++i) {
        DWORD n = sizeof name;
        if (RegEnumValueA(q, i, name, &n, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        values.emplace_back(name, n);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "8"}));
    EXPECT_EQ(values, (std::vector<std::string>{"a", "B"}));
    RegCloseKey(q);
}

TEST_F(Registry, TwoProcessesWritingAtOnceKeepEachOthersKeys) {
    RegCloseKey(create("Software\\Norvane"));  // the file exists before both start
    constexpr int kPerWriter = 40;
    pid_t children[2];
    for (int w = 0; w < 2; ++w) {
        children[w] = fork();
        ASSERT_GE(children[w], 0);
        if (children[w] == 0) {
            int failures = 0;
            for (int i = 0; i < kPerWriter; ++i) {
                const std::string path = "Software\\Norvane\\W" + std::to_string(w) + "\\" + std::to_string(i);
                HKEY k;
                failures += RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &k,
                                            nullptr) != ERROR_SUCCESS;
                failures += setDword(k, "N", static_cast<DWORD>(i)) != ERROR_SUCCESS;
                RegCloseKey(k);
            }
            _exit(failures == 0 ? 0 : 1);
        }
    }
    for (pid_t c : children) {
        int status = 0;
        waitpid(c, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    for (int w = 0; w < 2; ++w)
        for (int i = 0; i < kPerWriter; ++i) {
            const std::string path = "Software\\Norvane\\W" + std::to_string(w) + "\\" + std::to_string(i);
            HKEY k;
            ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &k), ERROR_SUCCESS) << path;
            EXPECT_EQ(getDword(k, "N"), static_cast<DWORD>(i));
            RegCloseKey(k);
        }
    // Only the hive and its lock file remain: no temporary is left behind.
    EXPECT_EQ(filesBeside(), (std::vector<fs::path>{"registry", "registry.lock"}));
}

TEST_F(Registry, TwoHiveObjectsOnOneFileInterleave) {
    const sys::HiveFile a(hivePath_), b(hivePath_);
    a.update([](sys::Hive& h) {
        h.create({"A"});
        return true;
    });
    b.update([](sys::Hive& h) {
        h.create({"B"});
        return true;
    });
    a.update([](sys::Hive& h) {
        h.create({"A"}).setValue("v", sys::kRegDword, {1, 0, 0, 0});
        return true;
    });
    const sys::Hive h = b.read();
    EXPECT_TRUE(h.find({"a"}) && h.find({"b"}));
    EXPECT_TRUE(h.find({"A"})->value("V"));
}

TEST_F(Registry, CrashBeforeRenameLeavesTheOldContent) {
    HKEY k = create("Software\\Norvane\\Quizarium\\3");
    setDword(k, "TrueAnswersCount", 7);
    // A writer died after writing its temporary file but before renaming it over the hive.
    const std::string temp = hivePath_ + ".tmp-99999-1";
    systest::writeText(temp, "QUIZARIUM-REGISTRY 1\n[Software\\Half");
    EXPECT_EQ(getDword(k, "TrueAnswersCount"), 7u);
    // The next write clears the leftover and keeps the old content.
    setDword(k, "FalseAnswersCount", 1);
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_EQ(getDword(k, "TrueAnswersCount"), 7u);
    EXPECT_EQ(getDword(k, "FalseAnswersCount"), 1u);
    RegCloseKey(k);
}

TEST_F(Registry, CorruptFileIsMovedAsideNotOverwritten) {
    fs::create_directories(fs::path(hivePath_).parent_path());
    const std::string garbage = "[Software]\n\"x\"=dword:1\n";  // no header line
    systest::writeText(hivePath_, garbage);
    testing::internal::CaptureStderr();
    HKEY k;
    EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &k), ERROR_FILE_NOT_FOUND);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_NE(message.find("moved to"), std::string::npos) << message;

    std::vector<fs::path> files = filesBeside();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(files[0].string().rfind("registry.corrupt-", 0), 0u);
    EXPECT_EQ(systest::readText(dir_.file("cfg/quizarium/" + files[0].string())), garbage);
    EXPECT_EQ(files[1], "registry.lock");

    // The hive starts empty and new writes go to a fresh file.
    k = create("Software\\Norvane");
    setDword(k, "x", 5);
    EXPECT_EQ(getDword(k, "X"), 5u);
    EXPECT_EQ(filesBeside().size(), 3u);
    RegCloseKey(k);
}

TEST(HiveText, EscapesRoundTripAndDamageIsRefused) {
    sys::Hive h;
    const std::string odd = std::string("a%b\"c[d]e=f\\g\t\x01\xFF", 15);
    h.root().setValue("at root", sys::kRegDword, {1, 2, 3, 4});
    h.create({"Key [1]", "\xC9\xE3\xEE%"}).setValue(odd, sys::kRegSz, {'x', 0, 'y', 0});
    h.create({"Key [1]"}).setValue("", 7, {'a', 0, 0});
    h.create({"Key [1]"}).setValue("nozero", sys::kRegSz, {'a', 'b'});
    h.create({"Empty"});
    const std::string text = h.serialize();
    for (char c : text) EXPECT_TRUE(c == '\n' || (c >= 0x20 && c < 0x7F)) << text;
    const sys::Hive back = sys::Hive::parse(text);
    EXPECT_EQ(back.serialize(), text);
    ASSERT_TRUE(back.find({"key [1]", "\xE9\xE3\xEE%"}));  // Cyrillic names fold case too
    const sys::HiveValue* v = back.find({"KEY [1]", "\xC9\xC3\xCE%"})->value(odd);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->data, (std::vector<uint8_t>{'x', 0, 'y', 0}));
    EXPECT_EQ(back.find({"Key [1]"})->value("nozero")->data, (std::vector<uint8_t>{'a', 'b'}));
    EXPECT_TRUE(back.find({"EMPTY"}));
    EXPECT_EQ(back.root().value("AT ROOT")->type, sys::kRegDword);

    const char* damaged[] = {
        "",
        "QUIZARIUM-REGISTRY 2\n",
        "QUIZARIUM-REGISTRY 1\n\"v\"=dword:00000001\n",  // value before any key
        "QUIZARIUM-REGISTRY 1\n[A\n",
        "QUIZARIUM-REGISTRY 1\n[A\\\\B]\n",
        "QUIZARIUM-REGISTRY 1\n[A]x\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=dword:0001\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=dword:0000000G\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=sz:\"abc\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=sz:\"a%4\"\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=hex:0,1\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=hex:01,\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=hex(99999999999):\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"v\"=float:1.0\n",
        "QUIZARIUM-REGISTRY 1\n[A]\n\"\xC0\"=hex:\n",
        "QUIZARIUM-REGISTRY 1\n[A]\ngarbage\n",
    };
    for (const char* d : damaged) EXPECT_THROW(sys::Hive::parse(d), sys::HiveError) << d;
}

TEST(HivePath, EnvironmentChoosesTheFile) {
    const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = oldXdg ? oldXdg : "";
    const std::string savedHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    unsetenv("QUIZ_REGISTRY_FILE");
    setenv("XDG_CONFIG_HOME", "/cfg", 1);
    EXPECT_EQ(sys::HiveFile::defaultPath(), "/cfg/quizarium/registry");
    setenv("XDG_CONFIG_HOME", "relative", 1);  // not absolute: ignored
    setenv("HOME", "/home/u", 1);
    EXPECT_EQ(sys::HiveFile::defaultPath(), "/home/u/.config/quizarium/registry");
    setenv("QUIZ_REGISTRY_FILE", "/tmp/x/hive", 1);
    EXPECT_EQ(sys::registryFilePath(), "/tmp/x/hive");
    unsetenv("QUIZ_REGISTRY_FILE");
    setenv("HOME", savedHome.c_str(), 1);
    if (oldXdg) {
        setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}
