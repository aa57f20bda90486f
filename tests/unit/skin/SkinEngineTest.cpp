// The skin engine: the stored skin through form data, the lookups controls use, hue changes,
// reloads from a file and from a skin list, and the messages around every change.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/ClassBuilder.h"
#include "framework/MemoryStream.h"
#include "framework/StdCtrls.h"
#include "skin/SeComponentReader.h"
#include "skin/SeComponentWriter.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinObject.h"
#include "tools/mkskin/SteelSkin.h"
#include "unit/framework/ControlFixture.h"

namespace {

void loadSteel(TSeSkinSource& source) {
    TMemoryStream m;
    const auto data = SteelSkinProperty();
    m.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    m.SetPosition(0);
    ASSERT_TRUE(LoadSkinProperty(m, source));
}

struct SeedFile {
    std::string bytes;
    explicit SeedFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
        EXPECT_FALSE(bytes.empty()) << path;
    }
};

bool samePixels(const TSeSkinSource& a, const TSeSkinSource& b) {
    if (a.Bitmaps().Count() != b.Bitmaps().Count()) return false;
    for (int i = 0; i < a.Bitmaps().Count(); ++i) {
        const TseBitmap* x = a.Bitmaps().Get(i);
        const TseBitmap* y = b.Bitmaps().Get(i);
        if (x->Width() != y->Width() || x->Height() != y->Height()) return false;
        for (int py = 0; py < x->Height(); ++py)
            for (int px = 0; px < x->Width(); ++px)
                if (x->GetPixel(px, py) != y->GetPixel(px, py)) return false;
    }
    return true;
}

// Who heard which skin message, in order; every recorder writes to the same log.
struct Heard {
    AnsiString who;
    UINT msg;
    bool changing;  // the source's Changing flag when it arrived
    bool operator==(const Heard&) const = default;
};
std::vector<Heard>* heardLog = nullptr;

void record(TComponent* self, TMessage& m) {
    auto* engine = reinterpret_cast<TSeSkinEngine*>(m.WParam);
    EXPECT_EQ(m.LParam, static_cast<LPARAM>(m.WParam));
    if (heardLog) heardLog->push_back({self->Name(), m.Msg, engine->SkinSource()->Changing()});
}

class TRecForm : public TForm {
    QUIZ_CLASS(TRecForm, TForm);

public:
    using TForm::TForm;
    void SkinMsg(TMessage& m) { record(this, m); }
};
class TRecPanel : public TCustomControl {
    QUIZ_CLASS(TRecPanel, TCustomControl);

public:
    using TCustomControl::TCustomControl;
    void SkinMsg(TMessage& m) { record(this, m); }
};
class TRecGraphic : public TGraphicControl {
    QUIZ_CLASS(TRecGraphic, TGraphicControl);

public:
    using TGraphicControl::TGraphicControl;
    void SkinMsg(TMessage& m) { record(this, m); }
};

QUIZ_CLASS_INFO(TRecForm) {
    c.message(SM_SKINCHANGING, &TRecForm::SkinMsg);
    c.message(SM_SKINCHANGED, &TRecForm::SkinMsg);
}
QUIZ_CLASS_INFO(TRecPanel) {
    c.message(SM_SKINCHANGING, &TRecPanel::SkinMsg);
    c.message(SM_SKINCHANGED, &TRecPanel::SkinMsg);
}
QUIZ_CLASS_INFO(TRecGraphic) {
    c.message(SM_SKINCHANGING, &TRecGraphic::SkinMsg);
    c.message(SM_SKINCHANGED, &TRecGraphic::SkinMsg);
}

template <class T>
T* child(TComponent* owner, TWinControl* parent, const char* name) {
    auto* c = new T(owner);
    c->SetName(name);
    c->SetParent(parent);
    return c;
}

class SkinEngine : public fwtest::ControlTest {
protected:
    void SetUp() override {
        ControlTest::SetUp();
        heardLog = &heard;
    }
    void TearDown() override {
        heardLog = nullptr;
        ControlTest::TearDown();
    }
    // A shown form "F" with, in this order, a windowed "A" holding a graphic "A1" and a windowed
    // "A2", a graphic "G" and a windowed "B". The framework lists a parent's windowless children
    // before its windowed ones, so the child order is G, A, B.
    TOwned<TRecForm> recordingForm() {
        auto f = form<TRecForm>();
        f->SetName("F");
        auto* a = child<TRecPanel>(f.get(), f.get(), "A");
        child<TRecGraphic>(f.get(), a, "A1");
        child<TRecPanel>(f.get(), a, "A2");
        child<TRecGraphic>(f.get(), f.get(), "G");
        child<TRecPanel>(f.get(), f.get(), "B");
        show(f.get());
        return f;
    }
    std::vector<AnsiString> names(UINT msg) const {
        std::vector<AnsiString> out;
        for (const Heard& h : heard)
            if (h.msg == msg) out.push_back(h.who);
        return out;
    }
    std::vector<Heard> heard;
};

}  // namespace

TEST_F(SkinEngine, FormDataGivesTheStoredSkinAndItsLookups) {
    // Form data as the main window stores it: the engine with the stored skin in SkinStream.
    TOwned<TSeSkinEngine> designed(new TSeSkinEngine());
    designed->SetName("SeSkinEngine");
    loadSteel(*designed->SkinSource());
    const std::vector<uint8_t> data = ComponentToBinary(*designed);

    TOwned<TSeSkinEngine> engine(new TSeSkinEngine());
    int afterChange = 0;
    engine->OnAfterChange = [&](TObject*) { ++afterChange; };
    EXPECT_EQ(ReadComponentData(data, *engine), data.size());
    TSeSkinSource* s = engine->SkinSource();
    EXPECT_EQ(engine->Name(), "SeSkinEngine");
    EXPECT_EQ(s->SkinName(), "Steel");
    EXPECT_EQ(s->Count(), 24);
    EXPECT_EQ(engine->SkinStore(), "(none)");
    EXPECT_EQ(engine->Version(), "3.4.7");
    EXPECT_EQ(afterChange, 1);  // Loaded, with a skin and the event set
    EXPECT_EQ(engine->SkinIndex(), -1);

    ASSERT_NE(s->GetFormObject(), nullptr);
    EXPECT_EQ(s->GetFormObject()->Name(), "Form");
    ASSERT_NE(s->GetObjectByName("listbox"), nullptr);
    EXPECT_EQ(s->GetObjectByName("listbox")->Name(), "ListBox");
    EXPECT_EQ(engine->FindSkinObject("BUTTON"), s->GetObjectByName("Button"));
    EXPECT_EQ(engine->FindSkinObject("NoSuchObject"), nullptr);
    s->SetChanging(true);
    EXPECT_EQ(engine->FindSkinObject("Button"), nullptr);
    EXPECT_EQ(s->GetFormObject(), nullptr);
    s->SetChanging(false);

    // Reading the stream again replaces the skin rather than adding to it.
    TMemoryStream again;
    SaveSkinProperty(again, *s, 2);
    again.SetPosition(0);
    engine->ReadSkinStream(again);
    EXPECT_EQ(s->Count(), 24);
}

TEST_F(SkinEngine, SkinStreamIsWrittenOnlyWithoutAListIndex) {
    TSeSkinEngine engine;
    TMemoryStream empty;
    engine.WriteSkinStream(empty);
    ASSERT_EQ(empty.Size(), 1);
    EXPECT_EQ(static_cast<const uint8_t*>(empty.Memory())[0], 0);

    loadSteel(*engine.SkinSource());
    TMemoryStream full;
    engine.WriteSkinStream(full);
    EXPECT_EQ(static_cast<const uint8_t*>(full.Memory())[0], 2);

    TSeSkinList list;
    engine.SetSkinList(&list);
    engine.SetSkinIndex(0);  // an empty list: nothing is loaded, the index is kept
    EXPECT_EQ(engine.SkinIndex(), 0);
    EXPECT_EQ(engine.SkinSource()->Count(), 24);
    const std::vector<uint8_t> data = ComponentToBinary(engine);
    const std::string bytes(data.begin(), data.end());
    EXPECT_EQ(bytes.find("SkinStream"), std::string::npos);
    EXPECT_NE(bytes.find("SkinIndex"), std::string::npos);
}

TEST_F(SkinEngine, HueChangesOnlyWhenTheValueDiffers) {
    auto f = recordingForm();
    TSeSkinEngine engine;
    loadSteel(*engine.SkinSource());
    TseBitmap* first = engine.SkinSource()->Bitmaps().Get(0);

    engine.SetDeltaHue(0);
    EXPECT_TRUE(heard.empty());

    std::vector<AnsiString> events;
    engine.OnBeforeChange = [&](TObject*) { events.push_back("before"); };
    engine.OnAfterChange = [&](TObject*) { events.push_back("after"); };
    engine.SetDeltaHue(60);
    EXPECT_EQ(engine.SkinSource()->AppliedHue(), 60);
    EXPECT_EQ(events, (std::vector<AnsiString>{"before", "after"}));
    EXPECT_EQ(names(SM_SKINCHANGING), (std::vector<AnsiString>{"F", "G", "A", "A1", "A2", "B"}));
    EXPECT_EQ(names(SM_SKINCHANGED), names(SM_SKINCHANGING));
    EXPECT_EQ(heard.front().msg, SM_SKINCHANGING);
    EXPECT_EQ(heard.back().msg, SM_SKINCHANGED);

    heard.clear();
    engine.SetDeltaHue(60);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(first, engine.SkinSource()->Bitmaps().Get(0));

    // On an empty source the value waits for the next skin.
    TSeSkinEngine idle;
    idle.SetDeltaHue(30);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(idle.DeltaHue(), 30);
    EXPECT_EQ(idle.SkinSource()->AppliedHue(), 0);
}

TEST_F(SkinEngine, BroadcastReachesTheFormThenItsControlsDepthFirst) {
    auto f = recordingForm();
    TSeSkinEngine engine;
    engine.BeforeChange();
    EXPECT_EQ(names(SM_SKINCHANGING), (std::vector<AnsiString>{"F", "G", "A", "A1", "A2", "B"}));
    EXPECT_TRUE(names(SM_SKINCHANGED).empty());
}

TEST_F(SkinEngine, SkinIndexBeyondTheListLoadsTheLastEntry) {
    auto f = recordingForm();
    TSeSkinList list;
    const char* skinNames[] = {"One", "Two", "Three"};
    for (const char* n : skinNames) {
        TSeSkinStream* item = list.Skins()->Add();
        loadSteel(*item->SkinSource());
        item->SkinSource()->SetSkinName(n);
    }
    list.Skins()->Add();  // an entry without objects
    EXPECT_EQ(list.Skins()->Items(2)->DisplayName(), "Three");
    EXPECT_EQ(list.Skins()->Items(3)->DisplayName(), "(empty)");
    delete list.Skins()->Items(3);

    TSeSkinEngine engine;
    engine.SetDeltaHue(20);  // waits for the skin, then applies in full
    engine.SetSkinList(&list);
    engine.SetSkinIndex(7);
    EXPECT_EQ(engine.SkinIndex(), 7);
    EXPECT_EQ(engine.SkinSource()->SkinName(), "Three");
    EXPECT_EQ(engine.SkinSource()->Count(), 24);
    EXPECT_EQ(engine.SkinSource()->AppliedHue(), 20);
    EXPECT_FALSE(samePixels(*engine.SkinSource(), *list.Skins()->Items(2)->SkinSource()));
    // A reload announces itself with the source changing and ends with it settled.
    ASSERT_FALSE(heard.empty());
    for (const Heard& h : heard) EXPECT_EQ(h.changing, h.msg == SM_SKINCHANGING) << h.who;

    engine.SetSkinIndex(1);
    EXPECT_EQ(engine.SkinSource()->SkinName(), "Two");
    EXPECT_EQ(engine.SkinSource()->Count(), 24);

    engine.SetSkinList(nullptr);
    EXPECT_EQ(engine.SkinIndex(), -1);
}

TEST_F(SkinEngine, FreeingTheListForgetsIt) {
    TSeSkinEngine engine;
    auto* list = new TSeSkinList();
    engine.SetSkinList(list);
    engine.SetSkinIndex(2);
    list->Free();
    EXPECT_EQ(engine.SkinList(), nullptr);
    EXPECT_EQ(engine.SkinIndex(), -1);
}

TEST_F(SkinEngine, SkinFileLoadsAndAMissingFileLeavesNoSkin) {
    auto f = recordingForm();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("skineng_" + std::to_string(::getpid()) + ".cskn")).string();
    {
        TSeSkinSource s;
        loadSteel(s);
        s.SetSkinName("FromFile");
        s.SaveToFile(path);
    }
    TSeSkinEngine engine;
    loadSteel(*engine.SkinSource());
    engine.SetSkinFile(path);
    EXPECT_EQ(engine.SkinFile(), path);
    EXPECT_EQ(engine.SkinSource()->SkinName(), "FromFile");
    EXPECT_EQ(engine.SkinSource()->Count(), 24);
    EXPECT_FALSE(engine.SkinSource()->Changing());
    EXPECT_EQ(names(SM_SKINCHANGING).size(), 6u);
    EXPECT_EQ(names(SM_SKINCHANGED).size(), 6u);

    heard.clear();
    engine.SetSkinFile(path + ".missing");
    EXPECT_EQ(engine.SkinSource()->Count(), 0);
    EXPECT_EQ(engine.FindSkinObject("Button"), nullptr);
    EXPECT_EQ(names(SM_SKINCHANGED).size(), 6u);  // still announced

    // On an empty engine a file loads without a "changing" message but with a "changed" one.
    heard.clear();
    engine.SetSkinFile(path);
    EXPECT_EQ(engine.SkinSource()->Count(), 24);
    EXPECT_TRUE(names(SM_SKINCHANGING).empty());
    EXPECT_EQ(names(SM_SKINCHANGED).size(), 6u);
    std::filesystem::remove(path);
}

TEST_F(SkinEngine, ListItemStoresItsSkinBehindAMarker) {
    TSeSkinStream item;
    TMemoryStream empty;
    item.WriteSkinStream(empty);
    EXPECT_EQ(empty.Size(), 1);

    loadSteel(*item.SkinSource());
    TMemoryStream full;
    item.WriteSkinStream(full);
    EXPECT_EQ(static_cast<const uint8_t*>(full.Memory())[0], 1);
    full.SetPosition(0);
    TSeSkinStream copy;
    copy.ReadSkinStream(full);
    EXPECT_EQ(full.Position(), full.Size());
    EXPECT_EQ(copy.SkinSource()->SkinName(), "Steel");
    EXPECT_EQ(copy.SkinSource()->Count(), 24);
    EXPECT_EQ(copy.SkinStore(), "(empty)");
}

TEST_F(SkinEngine, FormDataWithoutASkinKeepsTheSettings) {
    // The fuzz target's seed: DeltaHue 5, SkinIndex 2, SkinStoreCompression, SkinStore 'Steel' and
    // an empty SkinStream.
    SeedFile seed(std::string(QUIZ_SOURCE_DIR) + "/fuzz/corpus/fuzz_skinengine/properties");
    std::vector<uint8_t> data(seed.bytes.begin(), seed.bytes.end());
    TSeSkinEngine engine;
    EXPECT_EQ(ReadComponentData(data, engine), data.size());
    EXPECT_EQ(engine.DeltaHue(), 5);
    EXPECT_EQ(engine.SkinIndex(), 2);
    EXPECT_TRUE(engine.SkinStoreCompression());
    EXPECT_EQ(engine.SkinStore(), "(none)");
    EXPECT_EQ(engine.SkinSource()->Count(), 0);
    EXPECT_EQ(engine.SkinSource()->AppliedHue(), 0);
}
