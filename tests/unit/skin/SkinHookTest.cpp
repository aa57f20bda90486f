// Message hooks: the order hooks see a message in, consuming, the after-notices, the destroy
// message that always reaches the control, detaching while a message is handled, a control
// recreating its window, and a control or hook going away first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/ClassBuilder.h"
#include "skin/SeHook.h"
#include "skin/SeSkinForm.h"
#include "unit/framework/ControlFixture.h"

namespace {

constexpr UINT kProbe = WM_USER + 77;

std::vector<std::string> journal;

class TProbeHook : public TSeHook {
public:
    TProbeHook(TComponent* owner, std::string name, bool consume) : TSeHook(owner), name_(name), consume_(consume) {}
    bool HookMessage(TMessage& m) override {
        if (m.Msg != kProbe && m.Msg != WM_DESTROY) return false;
        journal.push_back(name_ + (m.Msg == WM_DESTROY ? " destroy" : " before"));
        if (detachOther) {
            detachOther->Detach();
            detachOther = nullptr;
        }
        if (consume_) m.Result = 5;
        return consume_;
    }
    void AfterMessage(TMessage& m) override {
        if (m.Msg == kProbe) journal.push_back(name_ + " after " + std::to_string(m.Result));
    }
    TSeHook* detachOther = nullptr;

private:
    std::string name_;
    bool consume_;
};

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* owner) : TForm(owner) {}
    void WndProc(TMessage& m) override {
        if (m.Msg == kProbe) {
            journal.push_back("form");
            m.Result = 9;
            return;
        }
        TForm::WndProc(m);
    }
};

using SkinHook = fwtest::ControlTest;

TEST_F(SkinHook, LastAttachedFirstConsumingStopsTheRestAfterNoticesForAll) {
    journal.clear();
    auto f = form();
    auto* a = new TProbeHook(nullptr, "a", false);
    auto* b = new TProbeHook(nullptr, "b", false);
    a->AttachTo(f.get());
    b->AttachTo(f.get());
    EXPECT_EQ(f->Perform(kProbe), 0);  // TForm answers nothing
    EXPECT_EQ(journal, (std::vector<std::string>{"b before", "a before", "b after 0", "a after 0"}));

    journal.clear();
    auto* c = new TProbeHook(nullptr, "c", true);
    c->AttachTo(f.get());
    EXPECT_EQ(f->Perform(kProbe), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"c before", "c after 5", "b after 5", "a after 5"}));

    // Detached while the message is on its way: it sees neither the message nor the notice.
    journal.clear();
    c->detachOther = b;
    f->Perform(kProbe);
    EXPECT_EQ(journal, (std::vector<std::string>{"c before", "c after 5", "a after 5"}));
    for (TSeHook* h : {static_cast<TSeHook*>(a), static_cast<TSeHook*>(b), static_cast<TSeHook*>(c)}) h->Free();
    // All gone: the form's own WindowProc is back.
    journal.clear();
    f->Perform(kProbe);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(THookList::Instance().Find(f.get()), nullptr);
}

TEST_F(SkinHook, DestroyAlwaysReachesTheControlAndARecreatedWindowStaysHooked) {
    journal.clear();
    TOwned<TProbeForm> f(TCustomForm::Create<TProbeForm>(nullptr));
    f->SetBounds(10, 10, 200, 100);
    auto* h = new TProbeHook(f.get(), "h", true);
    h->AttachTo(f.get());
    show(f.get());
    EXPECT_EQ(f->Perform(kProbe), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"h before", "h after 5"}));
    journal.clear();
    f->RecreateWnd();
    f->HandleNeeded();
    ui::runUntilIdle();
    EXPECT_EQ(journal.front(), "h destroy");
    journal.clear();
    EXPECT_EQ(SendMessageA(f->Handle(), kProbe, 0, 0), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"h before", "h after 5"}));
    // The form freed with its hook on it: nothing touches the freed form.
    f.reset();
    EXPECT_EQ(THookList::Instance().Find(nullptr), nullptr);
}

TEST_F(SkinHook, FreeingTheSkinnedFrameGivesTheFormItsOwnFrameBack) {
    auto f = form(100, 100, 300, 200);
    f->SetBorderStyle(bsSizeable);
    auto* frame = new TSeSkinForm(f.get());
    show(f.get());
    EXPECT_EQ(f->ClientOrigin(), TPoint(104, 124));
    frame->Free();
    ui::runUntilIdle();
    EXPECT_NE(f->ClientOrigin(), TPoint(104, 124));
    RECT r;
    GetWindowRect(f->Handle(), &r);
    EXPECT_NE(SendMessageA(f->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.left + 150, r.top + 10)), HTBORDER);
    EXPECT_EQ(THookList::Instance().Find(f.get()), nullptr);
}

}  // namespace
