// Published properties: stored order with inherited ones first, get and set by name in every
// form, dotted names through owned sub-objects, defaults, binary properties.
#include <gtest/gtest.h>

#include "framework/ClassBuilder.h"
#include "framework/Component.h"
#include "framework/MemoryStream.h"
#include "framework/Properties.h"
#include "platform/gfx/Cp1251.h"

namespace {

QUIZ_ENUM(TTestAlign, taNone, taLeft, taTop, taClient);
QUIZ_ENUM(TTestStyle, tsBold, tsItalic, tsUnderline, tsStrikeOut);
using TTestStyles = TSet<TTestStyle>;

// An owned sub-object, like a font.
class TTestFont : public TPersistent {
    QUIZ_CLASS(TTestFont, TPersistent);

public:
    AnsiString name = "Arial";
    int32_t height = -11;
    TColor color = clWindowText;
    TTestStyles style;
    uint8_t charset = 1;
    int changes = 0;

    void Assign(TPersistent* source) override {
        if (auto* f = dynamic_cast<TTestFont*>(source)) {
            name = f->name, height = f->height, color = f->color, style = f->style, charset = f->charset;
            ++changes;
            return;
        }
        inherited::Assign(source);
    }
    void SetHeight(int32_t h) {
        height = h;
        ++changes;
    }
};

QUIZ_CLASS_INFO(TTestFont) {
    c.property("Charset", &TTestFont::charset, &TTestFont::charset).idents(CharsetIdents());
    c.color("Color", &TTestFont::color, &TTestFont::color);
    c.property("Height", &TTestFont::height, &TTestFont::SetHeight);
    c.property("Name", &TTestFont::name, &TTestFont::name);
    c.property("Style", &TTestFont::style, &TTestFont::style).defaultValue({});
}

class TTestObject : public TComponent {
    QUIZ_CLASS(TTestObject, TComponent);

public:
    explicit TTestObject(TComponent* owner = nullptr) : TComponent(owner), font_(new TTestFont) {}

    TTestAlign align = taNone;
    TColor color = clWhite;
    bool masked = true;
    int left = 0;
    WideString text;
    TNotifyEvent onClick;
    TComponent* buddy = nullptr;
    std::string blob;  // what the binary property holds
    std::vector<std::string> clicks;

    TTestFont* Font() const { return font_.get(); }
    void SetFont(TTestFont* f) { font_->Assign(f); }
    int GetLeft() const { return left; }
    void SetLeft(int v) { left = v; }
    void ButtonClick(TObject* sender) { clicks.push_back("click"); }
    int Measure(int x) { return x; }

protected:
    void ReadBlob(TStream& s) {
        blob.resize(static_cast<size_t>(s.Size() - s.Position()));
        s.ReadBuffer(blob.data(), static_cast<int64_t>(blob.size()));
    }
    void WriteBlob(TStream& s) const { s.WriteBuffer(blob.data(), static_cast<int64_t>(blob.size())); }
    bool HasBlob() const { return !blob.empty(); }

private:
    TOwned<TTestFont> font_;
};

QUIZ_CLASS_INFO(TTestObject) {
    c.property("Align", &TTestObject::align, &TTestObject::align).defaultValue(taNone);
    c.color("Color", &TTestObject::color, &TTestObject::color).defaultValue(clWhite);
    c.property("Font", &TTestObject::Font, &TTestObject::SetFont);
    c.property("Left", &TTestObject::GetLeft, &TTestObject::SetLeft);
    c.property("Masked", &TTestObject::masked, &TTestObject::masked).defaultValue(true);
    c.property("Text", &TTestObject::text, &TTestObject::text);
    c.property("OnClick", &TTestObject::onClick, &TTestObject::onClick);
    c.property("Buddy", &TTestObject::buddy, &TTestObject::buddy);
    c.binary("Blob", &TTestObject::ReadBlob, &TTestObject::WriteBlob, &TTestObject::HasBlob);
    c.method("ButtonClick", &TTestObject::ButtonClick);
    c.method("Measure", &TTestObject::Measure);
}

// Adds a property, and publishes Color again with another default: it keeps its place.
class TTestChild : public TTestObject {
    QUIZ_CLASS(TTestChild, TTestObject);

public:
    using TTestObject::TTestObject;
    int extra = 5;
};

QUIZ_CLASS_INFO(TTestChild) {
    c.property("Extra", &TTestChild::extra, &TTestChild::extra);
    c.color("Color", &TTestChild::color, &TTestChild::color).defaultValue(clBtnFace);
}

std::vector<std::string> names(const std::vector<const TPropInfo*>& list) {
    std::vector<std::string> out;
    for (const TPropInfo* p : list) out.push_back(p->Name);
    return out;
}

TEST(PropertiesTest, StoredOrderIsInheritedFirstThenDeclarationOrder) {
    EXPECT_EQ(names(TComponent::StaticClass().PropList()), (std::vector<std::string>{"Name", "Tag"}));
    EXPECT_EQ(names(TTestChild::StaticClass().PropList()),
              (std::vector<std::string>{"Name", "Tag", "Align", "Color", "Font", "Left", "Masked", "Text", "OnClick",
                                        "Buddy", "Extra"}));
    EXPECT_EQ(names(TTestChild::StaticClass().DefinedProps()), (std::vector<std::string>{"Blob"}));
    // The republished Color is the descendant's, with its own default.
    const TPropInfo* color = TTestChild::StaticClass().FindProp("color");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->Declarer, &TTestChild::StaticClass());
    EXPECT_EQ(color->Default, static_cast<int32_t>(clBtnFace));
    EXPECT_EQ(TTestObject::StaticClass().FindProp("Color")->Default, static_cast<int64_t>(clWhite));

    const TPropInfo* align = TTestObject::StaticClass().FindProp("Align");
    EXPECT_EQ(align->Kind, TTypeKind::Enumeration);
    EXPECT_EQ(align->TypeName, "TTestAlign");
    EXPECT_EQ(TTestObject::StaticClass().FindProp("Masked")->Kind, TTypeKind::Boolean);
    EXPECT_EQ(TTestObject::StaticClass().FindProp("Text")->Kind, TTypeKind::WideString);
    EXPECT_EQ(TTestObject::StaticClass().FindProp("OnClick")->Kind, TTypeKind::Method);
    EXPECT_EQ(TTestObject::StaticClass().FindProp("Font")->ObjectClass(), &TTestFont::StaticClass());
    EXPECT_EQ(TTestFont::StaticClass().FindProp("Style")->TypeName, "set of TTestStyle");
    EXPECT_EQ(TTestFont::StaticClass().FindProp("Color")->TypeName, "TColor");
}

TEST(PropertiesTest, GetAndSetByNameInEveryForm) {
    TTestObject o;
    SetEnumProp(&o, "Align", "taclient");
    EXPECT_EQ(o.align, taClient);
    EXPECT_EQ(GetEnumProp(&o, "Align"), "taClient");
    SetOrdProp(&o, "Align", taTop);
    EXPECT_EQ(GetPropValue(&o, "ALIGN"), "taTop");

    SetPropValue(&o, "Masked", "False");
    EXPECT_FALSE(o.masked);
    EXPECT_EQ(GetPropValue(&o, "Masked"), "False");

    // Colours by name both ways, and as numbers when they have none.
    SetPropValue(&o, "Color", "clBtnFace");
    EXPECT_EQ(o.color, clBtnFace);
    EXPECT_EQ(GetPropValue(&o, "Color"), "clBtnFace");
    EXPECT_EQ(GetOrdProp(&o, "Color"), -16777201);  // as component data stores it
    SetPropValue(&o, "Color", "14150122");
    EXPECT_EQ(o.color, 14150122u);
    EXPECT_EQ(GetPropValue(&o, "Color"), "14150122");
    SetOrdProp(&o, "Color", 0xFFFFFF);
    EXPECT_EQ(GetPropValue(&o, "Color"), "clWhite");
    SetOrdProp(&o, "Color", -16777211);  // clWindow read from stored data
    EXPECT_EQ(o.color, clWindow);

    // Getter/setter pairs and wide strings.
    SetPropValue(&o, "Left", "-12");
    EXPECT_EQ(o.left, -12);
    SetPropValue(&o, "Text", "Выход"_cp);
    EXPECT_EQ(o.text, u"Выход");
    EXPECT_EQ(GetStrProp(&o, "Text"), "Выход"_cp.str());
    SetWideStrProp(&o, "Text", u"Ok");
    EXPECT_EQ(GetWideStrProp(&o, "Text"), u"Ok");

    // Owned sub-objects by dotted names.
    SetPropValue(&o, "Font.Name", "Tahoma");
    SetOrdProp(&o, "Font.Height", -13);
    SetPropValue(&o, "Font.Color", "clWhite");
    SetPropValue(&o, "Font.Style", "[tsBold, tsItalic]");
    SetPropValue(&o, "Font.Charset", "RUSSIAN_CHARSET");
    EXPECT_EQ(o.Font()->name, "Tahoma");
    EXPECT_EQ(o.Font()->height, -13);
    EXPECT_EQ(o.Font()->color, clWhite);
    EXPECT_EQ(o.Font()->style, (TTestStyles{tsBold, tsItalic}));
    EXPECT_EQ(o.Font()->charset, 204);
    EXPECT_EQ(GetPropValue(&o, "Font.Style"), "[tsBold, tsItalic]");
    EXPECT_EQ(GetSetProp(&o, "Font.Style", false), "tsBold,tsItalic");
    EXPECT_EQ(GetPropValue(&o, "Font.Charset"), "RUSSIAN_CHARSET");
    SetSetProp(&o, "Font.Style", std::vector<AnsiString>{});
    EXPECT_EQ(GetPropValue(&o, "Font.Style"), "[]");
    EXPECT_EQ(GetOrdProp(&o, "Font.Style"), 0);

    // Object form: setting an owned sub-object copies into it.
    TTestFont other;
    other.name = "Comic Sans MS";
    const int before = o.Font()->changes;
    SetObjectProp(&o, "Font", &other);
    EXPECT_EQ(o.Font()->name, "Comic Sans MS");
    EXPECT_EQ(o.Font()->changes, before + 1);
    EXPECT_EQ(GetObjectProp(&o, "Font"), o.Font());
    // A reference to another component is stored as that component.
    TComponent buddy;
    SetObjectProp(&o, "Buddy", &buddy);
    EXPECT_EQ(o.buddy, &buddy);
    EXPECT_THROW(SetObjectProp(&o, "Font", &buddy), EPropertyError);
    SetObjectProp(&o, "Buddy", nullptr);
    EXPECT_EQ(o.buddy, nullptr);
}

TEST(PropertiesTest, EventsByTheNameOfAPublishedMethod) {
    TTestObject form;
    TTestObject button(&form);
    // The handler is the form's (the owner's) method, found by name.
    SetPropValue(&button, "OnClick", "ButtonClick");
    ASSERT_TRUE(button.onClick);
    button.onClick(&button);
    EXPECT_EQ(form.clicks, (std::vector<std::string>{"click"}));
    EXPECT_TRUE(button.clicks.empty());
    EXPECT_EQ(GetPropValue(&button, "OnClick"), "ButtonClick");
    EXPECT_EQ(GetMethodProp(&button, "OnClick").Data, &form);

    EXPECT_THROW(SetPropValue(&button, "OnClick", "NoSuchHandler"), EPropertyError);
    EXPECT_THROW(SetPropValue(&button, "OnClick", "Measure"), EPropertyError);  // another signature
    SetMethodPropByName(&button, "OnClick", &button, "ButtonClick");
    button.onClick(&form);
    EXPECT_EQ(button.clicks.size(), 1u);
    SetPropValue(&button, "OnClick", "");
    EXPECT_FALSE(button.onClick);
}

TEST(PropertiesTest, BadNamesAndValuesRaise) {
    TTestObject o;
    const auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const EPropertyError& e) {
            return e.Message();
        }
        return "no exception";
    };
    EXPECT_EQ(message([&] { SetPropValue(&o, "Colour", "clRed"); }), "Property Colour does not exist");
    EXPECT_EQ(message([&] { SetPropValue(&o, "Font.Size", "8"); }), "Property Font.Size does not exist");
    EXPECT_EQ(message([&] { SetPropValue(&o, "Left.X", "8"); }), "Property Left.X does not exist");
    EXPECT_EQ(message([&] { SetPropValue(&o, "Align", "taMiddle"); }), "Invalid property element: taMiddle for Align");
    EXPECT_EQ(message([&] { SetPropValue(&o, "Font.Style", "[tsBold, tsWide]"); }),
              "Invalid property element: tsWide for Style");
    EXPECT_EQ(message([&] { SetPropValue(&o, "Color", "clNoSuchColour"); }),
              "Invalid property value 'clNoSuchColour' for Color");
    EXPECT_EQ(message([&] { SetOrdProp(&o, "Align", 4); }), "Invalid property value 4 for Align");
    EXPECT_EQ(message([&] { SetOrdProp(&o, "Masked", 2); }), "Invalid property value 2 for Masked");
    EXPECT_EQ(message([&] { SetOrdProp(&o, "Font.Style", 16); }), "Invalid property value 16 for Style");
    EXPECT_EQ(message([&] { SetOrdProp(&o, "Left", int64_t{1} << 40); }),
              "Invalid property value 1099511627776 for Left");
    EXPECT_EQ(message([&] { SetOrdProp(&o, "Text", 1); }), "Invalid property type: Text is WideString");
    EXPECT_EQ(message([&] { SetOrdProp(&o, "Font.Charset", 256); }), "Invalid property value 256 for Charset");
    EXPECT_EQ(o.align, taNone);
    EXPECT_FALSE(IsPublishedProp(&o, "Font.Nothing"));
    EXPECT_TRUE(IsPublishedProp(&o, "font.name"));
}

TEST(PropertiesTest, DefaultsAndTheTreeOfStoredProperties) {
    TTestObject o;
    o.SetName("Face");
    const auto info = [](const char* n) { return TTestObject::StaticClass().FindProp(n); };
    EXPECT_TRUE(IsDefaultPropValue(o, *info("Align")));
    EXPECT_TRUE(IsDefaultPropValue(o, *info("Color")));
    EXPECT_FALSE(IsDefaultPropValue(o, *info("Left")));  // no default declared: always stored
    EXPECT_TRUE(IsDefaultPropValue(o, *info("Text")));
    EXPECT_TRUE(IsDefaultPropValue(o, *info("OnClick")));
    EXPECT_TRUE(IsDefaultPropValue(o, *info("Blob")));
    EXPECT_FALSE(IsStoredProp(o, *info("Name")));
    EXPECT_TRUE(IsStoredProp(o, *info("Left")));
    o.color = clRed;
    o.blob = "xyz";
    EXPECT_FALSE(IsDefaultPropValue(o, *info("Color")));
    EXPECT_FALSE(IsDefaultPropValue(o, *info("Blob")));

    std::vector<std::string> paths;
    for (const TPropEntry& e : GetPropTree(&o)) paths.push_back(e.Path);
    EXPECT_EQ(paths, (std::vector<std::string>{"Name", "Tag", "Align", "Color", "Font.Charset", "Font.Color",
                                               "Font.Height", "Font.Name", "Font.Style", "Left", "Masked", "Text",
                                               "OnClick", "Buddy", "Blob"}));
    std::vector<std::string> values;
    for (const TPropEntry& e : GetPropTree(&o))
        if (e.Prop->Kind != TTypeKind::Binary) values.push_back(PropValueToText(*e.Instance, *e.Prop));
    EXPECT_EQ(values, (std::vector<std::string>{"Face", "0", "taNone", "clRed", "DEFAULT_CHARSET", "clWindowText",
                                                "-11", "Arial", "[]", "0", "True", "", "", ""}));
}

TEST(PersistentTest, AssignCopiesWhatItKnowsAndRefusesTheRest) {
    TTestFont a, b;
    a.name = "Tahoma";
    a.style = {tsUnderline};
    b.Assign(&a);
    EXPECT_EQ(b.name, "Tahoma");
    EXPECT_EQ(b.style, TTestStyles{tsUnderline});
    const auto message = [](auto&& f) -> std::string {
        try {
            f();
        } catch (const EConvertError& e) {
            return e.Message();
        }
        return "no exception";
    };
    TComponent c;
    EXPECT_EQ(message([&] { b.Assign(&c); }), "Cannot assign a TComponent to a TTestFont");
    EXPECT_EQ(message([&] { b.Assign(nullptr); }), "Cannot assign a nil to a TTestFont");
    EXPECT_EQ(message([&] { c.Assign(&a); }), "Cannot assign a TTestFont to a TComponent");
    EXPECT_EQ(b.GetNamePath(), "TTestFont");
}

TEST(PropertiesTest, BinaryPropertiesReadAndWriteTheirOwnBytes) {
    TTestObject a, b;
    a.blob = std::string("\x00\x0F\x00\x00", 4);
    const TPropInfo* blob = TTestObject::StaticClass().FindProp("Blob");
    ASSERT_NE(blob, nullptr);
    EXPECT_EQ(blob->Kind, TTypeKind::Binary);
    TMemoryStream s;
    blob->WriteData(a, s);
    EXPECT_EQ(s.Size(), 4);
    s.SetPosition(0);
    blob->ReadData(b, s);
    EXPECT_EQ(b.blob, a.blob);
    EXPECT_THROW(GetPropValue(&a, "Blob"), EPropertyError);
}

}  // namespace
