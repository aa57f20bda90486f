// Component data: the binary and text forms of skin objects, the conversions between them, and
// reading values back into objects by property name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "SkinTestObjects.h"
#include "framework/MemoryStream.h"
#include "skin/SeComponentBinary.h"
#include "skin/SeComponentReader.h"
#include "skin/SeComponentText.h"
#include "skin/SeComponentWriter.h"

using namespace skintest;

namespace {

std::vector<uint8_t> bytes(std::initializer_list<int> list) {
    std::vector<uint8_t> out;
    for (int b : list) out.push_back(static_cast<uint8_t>(b));
    return out;
}

void append(std::vector<uint8_t>& v, std::string_view s) {
    v.push_back(static_cast<uint8_t>(s.size()));
    v.insert(v.end(), s.begin(), s.end());
}

// The leaf used by several tests: a frame piece as a skin stores it.
TOwned<TTestSkinObject> makeLeaf() {
    TOwned<TTestSkinObject> o(new TTestSkinObject());
    o->SetName("Client");
    o->Align = taClient;
    o->Color = 14150122;
    o->Kind = skClient;
    o->Width = 375;
    o->Height = 29;
    o->Font()->Height = -11;
    o->Font()->Color = clNone;
    o->Font()->Style = {fsBold};
    o->Bitmap()->SetName("FRAMECAPTION.BMP");
    o->Bitmap()->SetRect({10, 29, 57, 58});
    return o;
}

const char* const kLeafText =
    "object Client: TTestSkinObject\r\n"
    "  Align = taClient\r\n"
    "  Color = 14150122\r\n"
    "  DrawIfOwner = False\r\n"
    "  Font.Charset = DEFAULT_CHARSET\r\n"
    "  Font.Color = clNone\r\n"
    "  Font.Height = -11\r\n"
    "  Font.Name = 'Arial'\r\n"
    "  Font.Style = [fsBold]\r\n"
    "  Kind = skClient\r\n"
    "  Masked = True\r\n"
    "  Left = 0\r\n"
    "  Top = 0\r\n"
    "  Height = 29\r\n"
    "  Width = 375\r\n"
    "  Bitmap.Name = 'FRAMECAPTION.BMP'\r\n"
    "  Bitmap.Left = 10\r\n"
    "  Bitmap.Top = 29\r\n"
    "  Bitmap.Right = 57\r\n"
    "  Bitmap.Bottom = 58\r\n"
    "  Caption = ''\r\n"
    "  Objects = {00000F00}\r\n"
    "end\r\n";

}  // namespace

TEST(SkinComponentData, LeafWritesEveryValueInTheSmallestTypes) {
    auto leaf = makeLeaf();
    const std::vector<uint8_t> bin = ComponentToBinary(*leaf);
    EXPECT_EQ(ComponentBinaryToText(bin), kLeafText);
    EXPECT_EQ(ComponentToText(*leaf), kLeafText);

    // The n bytes of a property's value.
    auto value = [&](std::string_view name, size_t n) {
        std::vector<uint8_t> key;
        append(key, name);
        const auto it = std::search(bin.begin(), bin.end(), key.begin(), key.end());
        if (it == bin.end() || bin.end() - it < static_cast<ptrdiff_t>(key.size() + n)) return std::vector<uint8_t>();
        const auto at = it + static_cast<ptrdiff_t>(key.size());
        return std::vector<uint8_t>(at, at + static_cast<ptrdiff_t>(n));
    };
    // Width 375: type 3, 0x77 0x01. Font.Height -11: type 2, 0xF5. The colour: type 4.
    EXPECT_EQ(value("Width", 3), bytes({3, 0x77, 0x01}));
    EXPECT_EQ(value("Font.Height", 2), bytes({2, 0xF5}));
    EXPECT_EQ(value("Color", 5), bytes({4, 0xEA, 0xE9, 0xD7, 0x00}));
    // A leaf ends with Objects holding the child count 0x000F0000, then the two end bytes.
    std::vector<uint8_t> want;
    append(want, "Objects");
    for (int b : {10, 4, 0, 0, 0, 0, 0, 0x0F, 0, 0, 0}) want.push_back(static_cast<uint8_t>(b));
    EXPECT_EQ(std::vector<uint8_t>(bin.end() - static_cast<ptrdiff_t>(want.size()), bin.end()), want);
    EXPECT_EQ(std::memcmp(bin.data(), "TPF0", 4), 0);
    EXPECT_EQ(ComponentBinarySize(bin), bin.size());
    EXPECT_EQ(ComponentDataClassName(bin), "TTestSkinObject");
}

TEST(SkinComponentData, TextToBinaryPicksTheSmallestIntegerType) {
    const std::vector<uint8_t> bin = ComponentTextToBinary(kLeafText);
    EXPECT_EQ(bin, ComponentToBinary(*makeLeaf()));
    struct Case {
        const char* text;
        std::vector<uint8_t> value;
    };
    const Case cases[] = {
        {"-11", bytes({2, 0xF5})},
        {"127", bytes({2, 0x7F})},
        {"-128", bytes({2, 0x80})},
        {"128", bytes({3, 0x80, 0x00})},
        {"375", bytes({3, 0x77, 0x01})},
        {"-32769", bytes({4, 0xFF, 0x7F, 0xFF, 0xFF})},
        {"14150122", bytes({4, 0xEA, 0xE9, 0xD7, 0x00})},
        {"$FF", bytes({3, 0xFF, 0x00})},
        {"4294967296", bytes({19, 0, 0, 0, 0, 1, 0, 0, 0})},
        {"True", bytes({9})},
        {"False", bytes({8})},
        {"nil", bytes({13})},
        {"clNone", bytes({7, 6, 'c', 'l', 'N', 'o', 'n', 'e'})},
        {"'It''s'", bytes({6, 4, 'I', 't', '\'', 's'})},
        {"'a'#13#10'b'", bytes({6, 4, 'a', 13, 10, 'b'})},
        {"'ab' +\r\n 'c'", bytes({6, 3, 'a', 'b', 'c'})},
        {"#1055", bytes({18, 1, 0, 0, 0, 0x1F, 0x04})},
        {"[]", bytes({11, 0})},
        {"[fsBold, fsItalic]",
         bytes({11, 6, 'f', 's', 'B', 'o', 'l', 'd', 8, 'f', 's', 'I', 't', 'a', 'l', 'i', 'c', 0})},
        {"{0A0b}", bytes({10, 2, 0, 0, 0, 0x0A, 0x0B})},
        {"{\r\n  0A\r\n  0B}", bytes({10, 2, 0, 0, 0, 0x0A, 0x0B})},
        {"(1 'x')", bytes({1, 2, 1, 6, 1, 'x', 0})},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> b =
            ComponentTextToBinary(std::string("object A: TB\r\n  P = ") + c.text + "\r\nend\r\n");
        std::vector<uint8_t> want = {'T', 'P', 'F', '0'};
        append(want, "TB");
        append(want, "A");
        append(want, "P");
        want.insert(want.end(), c.value.begin(), c.value.end());
        want.push_back(0);
        want.push_back(0);
        EXPECT_EQ(b, want) << c.text;
    }
}

TEST(SkinComponentData, BinaryValuesBreakIntoRunsOf32Bytes) {
    auto textOf = [](size_t n) {
        TComponentDataBuilder b;
        b.WriteSignature();
        b.WriteShortString("TB");
        b.WriteShortString("A");
        b.WriteShortString("Data");
        std::vector<uint8_t> data(n);
        for (size_t i = 0; i < n; ++i) data[i] = static_cast<uint8_t>(i);
        b.WriteBinaryValue(data);
        b.WriteByte(0);
        b.WriteByte(0);
        return ComponentBinaryToText(b.Bytes());
    };
    // 4 bytes: on the property line itself.
    EXPECT_EQ(textOf(4), "object A: TB\r\n  Data = {00010203}\r\nend\r\n");
    // 100 bytes: three lines of 64 digits and one of 8 followed by "}", indented under the property.
    const AnsiString t = textOf(100);
    std::vector<std::string> lines;
    for (size_t at = 0, nl; (nl = t.find("\r\n", at)) != std::string::npos; at = nl + 2)
        lines.push_back(t.substr(at, nl - at));
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[1], "  Data = {");
    for (int i = 2; i <= 4; ++i) {
        EXPECT_EQ(lines[static_cast<size_t>(i)].size(), 4u + 64u);
        EXPECT_EQ(lines[static_cast<size_t>(i)].substr(0, 4), "    ");
    }
    EXPECT_EQ(lines[2].substr(4, 8), "00010203");
    EXPECT_EQ(lines[5], "    60616263}");
    EXPECT_EQ(lines[6], "end");
    EXPECT_EQ(ComponentTextToBinary(t).size(), 4u + 3 + 2 + 5 + 5 + 100 + 2);
    // Exactly 32 bytes already takes its own line.
    EXPECT_EQ(textOf(32).find("{\r\n"), textOf(32).find('{'));
}

TEST(SkinComponentData, EveryValueKindSurvivesTextAndBack) {
    const char* const text =
        "inherited Frame: TFrame [3]\r\n"
        "  I8 = -5\r\n"
        "  I64 = -9000000000\r\n"
        "  F = 1.5\r\n"
        "  S = 2.25s\r\n"
        "  C = 12.3400c\r\n"
        "  D = 45000.5d\r\n"
        "  Str = 'Don''t'#9'stop'\r\n"
        "  Wide = 'A'#1055#1088'B'\r\n"
        "  Ident = clBtnFace\r\n"
        "  Set = [a, b]\r\n"
        "  Empty = []\r\n"
        "  List = (\r\n"
        "    1\r\n"
        "    'two'\r\n"
        "    (\r\n"
        "      3))\r\n"
        "  Items = <\r\n"
        "    item\r\n"
        "      Caption = 'x'\r\n"
        "    end\r\n"
        "    item [2]\r\n"
        "    end>\r\n"
        "  Nothing = <>\r\n"
        "  Bin = {}\r\n"
        "  object Child: TChild\r\n"
        "    Tag = 1\r\n"
        "  end\r\n"
        "  inline Other: TOther\r\n"
        "  end\r\n"
        "end\r\n";
    const std::vector<uint8_t> bin = ComponentTextToBinary(text);
    EXPECT_EQ(ComponentBinaryToText(bin), text);
    EXPECT_EQ(bin[4], 0xF0 | ffInherited | ffChildPos);
}

TEST(SkinComponentData, LongStringsAreSplitAndJoined) {
    const std::string long70(70, 'x');
    TComponentDataBuilder b;
    b.WriteSignature();
    b.WriteShortString("TB");
    b.WriteShortString("");
    b.WriteShortString("S");
    b.WriteStringValue(long70);
    b.WriteShortString("L");
    b.WriteStringValue(std::string(300, 'y'));  // beyond a short string: type 12
    b.WriteByte(0);
    b.WriteByte(0);
    const AnsiString t = ComponentBinaryToText(b.Bytes());
    EXPECT_EQ(t.substr(0, 11), "object TB\r\n");
    EXPECT_NE(t.find("'" + std::string(64, 'x') + "' +\r\n    'xxxxxx'"), std::string::npos);
    EXPECT_EQ(ComponentTextToBinary(t), b.Bytes());
}

TEST(SkinComponentData, ReadSetsPropertiesByNameAndKeepsTheRest) {
    TTestSkinObject o;
    o.Top = 77;  // not in the data: stays
    const std::vector<uint8_t> bin = ComponentTextToBinary(
        "object Caption: TTestSkinObject\r\n"
        "  Align = taTop\r\n"
        "  Color = clBtnFace\r\n"
        "  Font.Height = -13\r\n"
        "  Font.Style = [fsBold, fsUnderline]\r\n"
        "  Font.Charset = RUSSIAN_CHARSET\r\n"
        "  Masked = False\r\n"
        "  Width = 375\r\n"
        "  Bitmap.Name = 'a.bmp'\r\n"
        "  Bitmap.Right = 5\r\n"
        "  Caption = 'Wide'#1055\r\n"
        "end\r\n");
    EXPECT_EQ(ReadComponentData(bin, o), bin.size());
    EXPECT_EQ(o.Name(), "Caption");
    EXPECT_EQ(o.Align, taTop);
    EXPECT_EQ(o.Color, clBtnFace);
    EXPECT_EQ(o.Font()->Height, -13);
    EXPECT_EQ(o.Font()->Style, (TSet<TTestFontStyle>{fsBold, fsUnderline}));
    EXPECT_EQ(o.Font()->Charset, 204);
    EXPECT_FALSE(o.Masked);
    EXPECT_EQ(o.Width, 375);
    EXPECT_EQ(o.Top, 77);
    EXPECT_EQ(o.Font()->Name, "Arial");
    EXPECT_EQ(o.Bitmap()->Name(), "a.bmp");
    EXPECT_EQ(o.Bitmap()->Right(), 5);
    EXPECT_EQ(o.Caption, "Wide\xCF");  // U+041F in code page 1251
}

TEST(SkinComponentData, BadValuesNameTheObjectAndProperty) {
    struct Case {
        const char* line;
        const char* message;
    };
    const Case cases[] = {
        {"Nope = 1", "Error reading X.Nope: Property Nope does not exist"},
        {"Align = saBottomLeft", "Error reading X.Align: Invalid property value saBottomLeft"},
        {"Font.Style = [fsWavy]", "Error reading X.Font.Style: Invalid property value fsWavy"},
        {"Masked = 'yes'", "Error reading X.Masked: Invalid property value of type 6"},
        {"Width = 'wide'", "Error reading X.Width: Invalid property value of type 6"},
        {"Color = clNoSuchColour", "Error reading X.Color: Invalid property value clNoSuchColour"},
        {"Width = 9999999999", "Error reading X.Width: Invalid property value 9999999999 for Width"},
        {"Objects = 5", "Error reading X.Objects: Invalid property value of type 2"},
    };
    for (const Case& c : cases) {
        TTestSkinObject o;
        const auto bin = ComponentTextToBinary(std::string("object X: TTestSkinObject\r\n  ") + c.line + "\r\nend\r\n");
        try {
            ReadComponentData(bin, o);
            ADD_FAILURE() << c.line << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message(), c.message) << c.line;
        }
    }
}

TEST(SkinComponentData, MalformedTextReportsItsLine) {
    const char* const cases[] = {
        "objekt A: TB\r\nend\r\n",
        "object A: TB\r\n  P = \r\nend\r\n",
        "object A: TB\r\n  P = 'open\r\nend\r\n",
        "object A: TB\r\n  P = {0A0}\r\nend\r\n",
        "object A: TB\r\n  P = {zz}\r\nend\r\n",
        "object A: TB\r\n  P = [a,\r\nend\r\n",
        "object A: TB\r\n  P = 99999999999999999999\r\nend\r\n",
        "object A: TB\r\n  P = 1\r\n",
        "object A: TB\r\nend\r\nobject B: TB\r\nend\r\n",
        "object A: TB\r\n  P = #99999\r\nend\r\n",
    };
    for (const char* text : cases) {
        try {
            ComponentTextToBinary(text);
            ADD_FAILURE() << text << ": no error";
        } catch (const EReadError& e) {
            EXPECT_EQ(e.Message().substr(0, 5), "Line ") << e.Message();
        }
    }
}

TEST(SkinComponentData, EveryTruncationOfABinaryFormFailsCleanly) {
    auto leaf = makeLeaf();
    leaf->AddChild("Inner")->Width = 3;
    RegisteredTestClasses registered;
    const std::vector<uint8_t> bin = ComponentToBinary(*leaf);
    for (size_t n = 0; n < bin.size(); ++n) {
        const std::vector<uint8_t> cut(bin.begin(), bin.begin() + static_cast<ptrdiff_t>(n));
        TTestSkinObject o;
        EXPECT_THROW(ReadComponentData(cut, o), EReadError) << n;
        EXPECT_THROW(ComponentBinaryToText(cut), EReadError) << n;
    }
}

TEST(SkinComponentData, StreamFormsLeaveThePositionAfterTheObject) {
    auto leaf = makeLeaf();
    TMemoryStream bin;
    WriteComponentData(bin, *leaf);
    const int64_t size = bin.Size();
    bin.WriteBuffer("tail", 4);
    bin.SetPosition(0);
    TMemoryStream text;
    ObjectBinaryToText(bin, text);
    EXPECT_EQ(bin.Position(), size);
    EXPECT_EQ(AnsiString(static_cast<const char*>(text.Memory()), static_cast<size_t>(text.Size())), kLeafText);
    text.SetPosition(0);
    TMemoryStream back;
    ObjectTextToBinary(text, back);
    back.SetPosition(0);
    TTestSkinObject o;
    ReadComponentData(back, o);
    EXPECT_EQ(back.Position(), size);
    EXPECT_EQ(o.Width, 375);
}
