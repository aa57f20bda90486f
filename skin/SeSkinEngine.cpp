#include "skin/SeSkinEngine.h"

#include <functional>

#include "framework/ClassBuilder.h"
#include "framework/Forms.h"
#include "framework/MemoryStream.h"
#include "platform/ui/User.h"
#include "skin/SeSkinObject.h"

QUIZ_CLASS_INFO(TSeSkinEngine) {
    c.property("DeltaHue", &TSeSkinEngine::DeltaHue, &TSeSkinEngine::SetDeltaHue).defaultValue(0);
    c.property("SkinFile", &TSeSkinEngine::SkinFile, &TSeSkinEngine::SetSkinFile);
    c.property("SkinList", &TSeSkinEngine::SkinList, &TSeSkinEngine::SetSkinList);
    c.property("SkinIndex", &TSeSkinEngine::SkinIndex, &TSeSkinEngine::SetSkinIndex).defaultValue(-1);
    // Not worth storing: at run time it is only a placeholder.
    c.property("SkinStore", &TSeSkinEngine::SkinStore, &TSeSkinEngine::SetSkinStore).stored(false);
    c.property("SkinStoreCompression", &TSeSkinEngine::SkinStoreCompression, &TSeSkinEngine::SetSkinStoreCompression)
        .defaultValue(false);
    c.property("Version", &TSeSkinEngine::Version, &TSeSkinEngine::SetVersion);
    c.property("OnBeforeChange", &TSeSkinEngine::OnBeforeChange, &TSeSkinEngine::OnBeforeChange);
    c.property("OnAfterChange", &TSeSkinEngine::OnAfterChange, &TSeSkinEngine::OnAfterChange);
    c.binary("SkinStream", &TSeSkinEngine::ReadSkinStream, &TSeSkinEngine::WriteSkinStream,
             &TSeSkinEngine::HasSkinStream);
}

TSeSkinEngine::TSeSkinEngine(TComponent* owner) : TComponent(owner), source_(new TSeSkinSource(this)) {}

TSeSkinEngine::~TSeSkinEngine() = default;

void TSeSkinEngine::resetAppliedHue() {
    // On an empty source this only resets the remembered value: there is nothing to turn.
    if (source_->Count() == 0 && source_->Bitmaps().Count() == 0) source_->ChangeHue(0);
}

void TSeSkinEngine::SetDeltaHue(int value) {
    if (value == deltaHue_ && value == source_->AppliedHue()) return;
    deltaHue_ = value;
    if (source_->Count() == 0 || busy_) return;
    busy_ = true;
    try {
        BeforeChange();
        source_->ChangeHue(value);
        AfterChange();
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
}

void TSeSkinEngine::SetSkinFile(const AnsiString& name) {
    skinFile_ = name;
    const bool hadSkin = source_->Count() > 0;
    if (hadSkin) {
        source_->SetChanging(true);
        BeforeChange();
    }
    reload([&] { source_->LoadFromFile(name); });
}

void TSeSkinEngine::reload(const std::function<void()>& load) {
    source_->Clear();
    resetAppliedHue();
    try {
        load();
    } catch (...) {
        // Half a skin is never shown: the source stays empty (and, after a swap, Changing stays
        // set) and the error goes to the caller.
        source_->Clear();
        throw;
    }
    source_->SetChanging(false);
    source_->ChangeHue(deltaHue_);
    AfterChange();
}

void TSeSkinEngine::SetSkinIndex(int index) {
    skinIndex_ = index;
    if (!skinList_ || skinList_->Skins()->Count() == 0 || index < 0) return;
    TSeSkinCollection* skins = skinList_->Skins();
    TSeSkinSource* entry = skins->Items(std::min(index, skins->Count() - 1))->SkinSource();
    if (entry->Count() == 0) return;
    TMemoryStream copy;
    entry->SaveToStream(copy);
    copy.SetPosition(0);
    source_->SetChanging(true);
    BeforeChange();
    reload([&] { source_->LoadFromStream(copy); });
}

void TSeSkinEngine::SetSkinList(TSeSkinList* list) {
    if (list == skinList_) return;
    if (skinList_) skinList_->RemoveFreeNotification(this);
    skinList_ = list;
    if (skinList_)
        skinList_->FreeNotification(this);
    else
        skinIndex_ = -1;
}

void TSeSkinEngine::Notification(TComponent* component, TOperation operation) {
    TComponent::Notification(component, operation);
    if (operation == opRemove && component == skinList_) {
        skinList_ = nullptr;
        skinIndex_ = -1;
    }
}

void TSeSkinEngine::Loaded() {
    TComponent::Loaded();
    if (OnAfterChange && source_->Count() > 0) OnAfterChange(this);
    if (skinList_ && skinIndex_ >= 0) SetSkinIndex(skinIndex_);
}

void TSeSkinEngine::ReadSkinStream(TStream& stream) {
    uint8_t marker = 0;
    stream.ReadBuffer(&marker, 1);
    if (marker == 0) return;
    // A second read replaces the skin; the hue stored before the stream is applied to it.
    source_->Clear();
    resetAppliedHue();
    source_->LoadFromStream(stream);
    skinFile_.clear();
    source_->ChangeHue(deltaHue_);
}

void TSeSkinEngine::WriteSkinStream(TStream& stream) const {
    if (skinIndex_ != -1) return;
    SaveSkinProperty(stream, *source_, 2);
}

TSeSkinObject* TSeSkinEngine::FindSkinObject(std::string_view name) const {
    if (source_->Changing() || source_->Count() == 0) return nullptr;
    return source_->GetObjectByName(name);
}

void TSeSkinEngine::BeforeChange() {
    if (OnBeforeChange) OnBeforeChange(this);
    broadcast(SM_SKINCHANGING);
}

void TSeSkinEngine::AfterChange() {
    broadcast(SM_SKINCHANGED);
    if (OnAfterChange) OnAfterChange(this);
}

void TSeSkinEngine::broadcast(UINT msg) {
    if (!Screen) return;
    // Pending messages run between forms and may close some, so the list is read afresh each time.
    for (int i = 0; i < Screen->CustomFormCount(); ++i) {
        BroadcastSkinMessage(Screen->CustomForms(i), msg, this);
        if (Application) Application->ProcessMessages();
    }
}

void BroadcastSkinMessage(TControl* control, UINT msg, TSeSkinEngine* engine) {
    const auto arg = reinterpret_cast<intptr_t>(engine);
    auto* win = dynamic_cast<TWinControl*>(control);
    if (auto* form = dynamic_cast<TCustomForm*>(control)) {
        // Through the form's WindowProc also while it has no window yet, so that the hooks on it
        // (its skinned frame) let go of the old skin.
        if (form->HandleAllocated())
            SendMessageA(form->Handle(), msg, static_cast<WPARAM>(arg), static_cast<LPARAM>(arg));
        else
            form->Perform(msg, static_cast<WPARAM>(arg), static_cast<LPARAM>(arg));
    } else {
        TMessage m{};
        m.Msg = msg;
        m.WParam = static_cast<WPARAM>(arg);
        m.LParam = static_cast<LPARAM>(arg);
        control->Dispatch(m);
    }
    if (!win) return;
    for (int i = 0; i < win->ControlCount(); ++i) BroadcastSkinMessage(win->Controls(i), msg, engine);
}
