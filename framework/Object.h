#pragma once
// The root of the framework's classes. Every class states its parent, its message handlers, its
// published methods and its published properties once:
//
//   class TPictureButton : public TGraphicControl {
//       QUIZ_CLASS(TPictureButton, TGraphicControl);
//   public:
//       ...
//   private:
//       void CMMouseEnter(TMessage& Message);
//   };
//
//   QUIZ_CLASS_INFO(TPictureButton) {                    // in the .cpp (framework/ClassBuilder.h)
//       c.message(CM_MOUSEENTER, &TPictureButton::CMMouseEnter);
//       c.property("Caption", &TPictureButton::GetCaption, &TPictureButton::SetCaption);
//   }
//
// Dispatch(Message) calls the handler of the nearest class in the ancestry that handles the
// message, else DefaultHandler. A handler passes the message on to its ancestors' handler (or to
// DefaultHandler) with InheritedMessage(Message).
//
// Objects are freed with Free() (or a TOwned pointer): BeforeDestruction runs while the object is
// still whole, which is where components release what they own and tell others they are going.
#include <memory>
#include <string_view>
#include <type_traits>

#include "framework/ClassInfo.h"
#include "framework/Exceptions.h"
#include "framework/Message.h"

template <class C>
class TClassBuilder;

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TClassInfo& StaticClass();
    virtual TClass ClassType() const { return &StaticClass(); }
    const AnsiString& ClassName() const { return ClassType()->Name; }
    TClass ClassParent() const { return ClassType()->Parent; }
    bool InheritsFrom(TClass ancestor) const { return ClassType()->InheritsFrom(ancestor); }

    // Sends the message to the handler of the nearest class in the ancestry, else DefaultHandler.
    virtual void Dispatch(TMessage& message);
    virtual void DefaultHandler(TMessage& message) {}

    // A published method of this object's class by name (ignoring case); unassigned when missing.
    TMethod MethodAddress(std::string_view name) const;

    // Runs while the object is still whole, before its destructors (see Free).
    virtual void BeforeDestruction() {}
    // BeforeDestruction, then delete.
    void Free();

protected:
    // Dispatch starting at `start` (an ancestor of this object's class).
    void DispatchFrom(TClass start, TMessage& message);
};

// Frees a framework object (BeforeDestruction first); a unique_ptr with it owns one.
struct TObjectDeleter {
    void operator()(TObject* object) const {
        if (object) object->Free();
    }
};
template <class T>
using TOwned = std::unique_ptr<T, TObjectDeleter>;

template <class T>
void FreeAndNil(T*& object) {
    T* o = object;
    object = nullptr;
    if (o) o->Free();
}

// `obj is T` and `obj as T` of the framework's classes.
template <class T>
bool Is(const TObject* object) {
    return object && object->InheritsFrom(&T::StaticClass());
}
template <class T>
T* As(TObject* object) {
    if (!object) return nullptr;
    T* t = dynamic_cast<T*>(object);
    if (!t) throw EInvalidCast();
    return t;
}

#define QUIZ_CLASS(Self, Parent)                                                       \
public:                                                                                \
    using inherited = Parent;                                                          \
    static const TClassInfo& StaticClass();                                            \
    TClass ClassType() const override {                                                \
        return &StaticClass();                                                         \
    }                                                                                  \
                                                                                       \
protected:                                                                             \
    /* A message handler's "inherited": the ancestors' handler of the message, else */ \
    /* DefaultHandler. */                                                              \
    void InheritedMessage(TMessage& message) {                                         \
        DispatchFrom(&Parent::StaticClass(), message);                                 \
    }                                                                                  \
                                                                                       \
private:                                                                               \
    friend class TClassBuilder<Self>;                                                  \
    static void DescribeClass(TClassBuilder<Self>& c)
