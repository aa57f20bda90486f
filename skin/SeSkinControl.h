#pragma once
// TSeSkinControl<Base>: what every skinned control and the skinned form keep alike: the
// SkinEngine they draw from (followed by a free notification, so a freed engine is forgotten),
// the name of their skin object, and their own copy of that object, which carries the control's
// state and talks back to the control as its ISeSkinObjectHost. Base is the plain class the
// skinned one draws over (TSeCustomButton, TSeCustomListBox, ..., TSeCustomForm); each skinned
// class still decides when it takes a copy and what it does with it.
#include <concepts>

#include "framework/Controls.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinObjectHost.h"

class TSeSkinObject;

// The host's copy of `source` (null for none), bound to the host; the engine side of
// TSeSkinControl, kept out of line so the controls' headers need not see the skin objects.
TSeSkinObject* SeCloneForHost(TSeSkinObject* source, ISeSkinObjectHost* host);
// Frees `copy` and clears it first, so nothing reaches the object while it goes.
void SeFreeSkinCopy(TSeSkinObject*& copy);

template <class Base>
class TSeSkinControl : public Base, public ISeSkinObjectHost {
public:
    TSeSkinEngine* SkinEngine() const { return engine_; }
    const AnsiString& SkinObject() const { return skinObjectName_; }
    // The own copy of the skin object; null while drawn plainly.
    TSeSkinObject* SkinCopy() const { return copy_; }

    // A control hands the skin messages to its own window procedure; the form overrides this.
    LRESULT SkinObjectMessage(UINT msg, TSeSkinObject* object) override {
        if constexpr (std::derived_from<Base, TControl>)
            return this->Perform(msg, 0, reinterpret_cast<LPARAM>(object));
        else
            return 0;
    }

protected:
    TSeSkinControl(TComponent* owner, const char* objectName) : Base(owner), skinObjectName_(objectName) {}
    ~TSeSkinControl() override { SeFreeSkinCopy(copy_); }

    // Follows `value` instead of the current engine; false when it is the current one.
    bool assignEngine(TSeSkinEngine* value) {
        if (value == engine_) return false;
        if (engine_) engine_->RemoveFreeNotification(this);
        engine_ = value;
        if (engine_) engine_->FreeNotification(this);
        return true;
    }
    // Takes the skin object's name; false when it is the current one.
    bool assignSkinObject(const AnsiString& value) {
        if (value == skinObjectName_) return false;
        skinObjectName_ = value;
        return true;
    }
    // From Notification: whether the engine is being freed; it is forgotten then.
    bool engineRemoved(TComponent* component, TOperation operation) {
        if (operation != opRemove || component != engine_) return false;
        engine_ = nullptr;
        return true;
    }
    void freeCopy() { SeFreeSkinCopy(copy_); }
    // SM_INVALIDATEOBJECT of a control: the copy asks for a repaint.
    void SMInvalidateObject(TMessage&) { this->Invalidate(); }
    // Replaces the copy with one of `source` (none when null) and returns it.
    TSeSkinObject* takeCopy(TSeSkinObject* source) {
        freeCopy();
        copy_ = SeCloneForHost(source, this);
        return copy_;
    }
    // Replaces the copy with one of the engine's object of the skin object's name.
    TSeSkinObject* takeEngineCopy() { return takeCopy(engine_ ? engine_->FindSkinObject(skinObjectName_) : nullptr); }

    TSeSkinEngine* engine_ = nullptr;
    AnsiString skinObjectName_;
    TSeSkinObject* copy_ = nullptr;
};
