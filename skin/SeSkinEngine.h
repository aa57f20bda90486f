#pragma once
// TSeSkinEngine: the non-visual component that holds the program's current skin. Every skinned
// control asks it (through its SkinEngine property) for skin objects. The skin comes from the
// engine's form data (the binary property SkinStream), from a skin file (SkinFile) or from an
// entry of a TSeSkinList (SkinIndex); DeltaHue turns the whole skin's hue.
//
// Around every change the engine tells each form of the screen and all their controls, first
// SM_SKINCHANGING (1703), afterwards SM_SKINCHANGED (1702), both arguments the engine. While a
// reload runs the source's Changing flag is set, so lookups answer nothing and controls draw
// unskinned.
#include <functional>

#include "framework/Component.h"
#include "framework/Controls.h"
#include "framework/Event.h"
#include "skin/SeSkinList.h"
#include "skin/SeSkinSource.h"

inline constexpr UINT SM_SKINCHANGED = 1702;
inline constexpr UINT SM_SKINCHANGING = 1703;

class TSeSkinEngine : public TComponent {
    QUIZ_CLASS(TSeSkinEngine, TComponent);

public:
    explicit TSeSkinEngine(TComponent* owner = nullptr);
    ~TSeSkinEngine() override;

    TSeSkinSource* SkinSource() const { return source_; }

    int DeltaHue() const { return deltaHue_; }
    void SetDeltaHue(int value);
    const AnsiString& SkinFile() const { return skinFile_; }
    void SetSkinFile(const AnsiString& name);
    TSeSkinList* SkinList() const { return skinList_; }
    void SetSkinList(TSeSkinList* list);
    int SkinIndex() const { return skinIndex_; }
    void SetSkinIndex(int index);
    // Run-time placeholders: form data names the stored skin, the program reads "(none)".
    AnsiString SkinStore() const { return "(none)"; }
    void SetSkinStore(const AnsiString&) {}
    bool SkinStoreCompression() const { return skinStoreCompression_; }
    void SetSkinStoreCompression(bool value) { skinStoreCompression_ = value; }
    AnsiString Version() const { return "3.4.7"; }
    void SetVersion(const AnsiString&) {}

    TNotifyEvent OnBeforeChange;
    TNotifyEvent OnAfterChange;

    // OnBeforeChange, then SM_SKINCHANGING to every form of the screen and its controls.
    void BeforeChange();
    // SM_SKINCHANGED to every form of the screen and its controls, then OnAfterChange.
    void AfterChange();

    // The binary property SkinStream.
    void ReadSkinStream(TStream& stream);
    void WriteSkinStream(TStream& stream) const;
    bool HasSkinStream() const { return skinIndex_ == -1; }

    // The top-level object of that name (ignoring case) when the skin is usable: an engine with a
    // source that is not changing and holds objects. Null otherwise, or when there is no such
    // object; callers then draw plainly.
    TSeSkinObject* FindSkinObject(std::string_view name) const;

protected:
    void Loaded() override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    // Turns a freshly emptied source's remembered hue back to 0, so that the engine's DeltaHue is
    // applied in full to the skin read next.
    void resetAppliedHue();
    // Empties the source, fills it with `load` and applies the engine's hue, then AfterChange. A
    // failing load leaves the source empty and raises.
    void reload(const std::function<void()>& load);
    void broadcast(UINT msg);

    TSeSkinSource* source_;
    int deltaHue_ = 0;
    AnsiString skinFile_;
    TSeSkinList* skinList_ = nullptr;
    int skinIndex_ = -1;
    bool skinStoreCompression_ = false;
    bool busy_ = false;
};

// Sends a skin message to a control and everything under it: a form (a top-level or a parented
// one) through its window, or through its WindowProc while it has none, so that hooks on it hear
// it either way; any other control through its message dispatch; then the children of a windowed
// control in child order, depth first.
void BroadcastSkinMessage(TControl* control, UINT msg, TSeSkinEngine* engine);
