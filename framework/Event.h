#pragma once
// Events: method references that fire only when assigned (`if (FOnClick) FOnClick(this);`).
// An event holds any callable of its signature, an object-and-method pair, or a published method
// found by name (which it remembers, so component data can write the handler's name back).
#include <any>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "framework/Exceptions.h"
#include "framework/Types.h"

class TObject;
struct TClassInfo;

// A published method: its name, its signature and a way to call it on an object of its class.
struct TMethodEntry {
    AnsiString Name;
    const std::type_info* Signature = nullptr;  // typeid(R(A...))
    std::any Invoker;                           // std::function<R(TObject*, A...)>
    const TClassInfo* Declarer = nullptr;       // the class that publishes it
};

// A method bound to an object: what a method-typed property holds in generic form.
struct TMethod {
    TObject* Data = nullptr;
    const TMethodEntry* Code = nullptr;
    explicit operator bool() const { return Code != nullptr && Data != nullptr; }
    friend bool operator==(const TMethod&, const TMethod&) = default;
};

template <class Signature>
class TEvent;

template <class R, class... A>
class TEvent<R(A...)> {
public:
    using Signature = R(A...);
    using Function = std::function<R(A...)>;

    TEvent() = default;
    TEvent(std::nullptr_t) {}
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, TEvent> && !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
             std::is_invocable_r_v<R, F&, A...>) TEvent(F f)
        : fn_(std::move(f)) {}
    // An object and one of its methods.
    template <class C, class M>
    requires std::is_base_of_v<M, C> TEvent(C* object, R (M::*method)(A...))
        : fn_([object, method](A... a) -> R { return (object->*method)(std::forward<A>(a)...); }) {
        if constexpr (std::is_base_of_v<TObject, C>) method_.Data = object;
    }
    template <class C, class M>
    requires std::is_base_of_v<M, C> TEvent(C* object, R (M::*method)(A...) const)
        : fn_([object, method](A... a) -> R { return (object->*method)(std::forward<A>(a)...); }) {
        if constexpr (std::is_base_of_v<TObject, C>) method_.Data = object;
    }

    // The event for a published method; an unassigned method gives an unassigned event. A method
    // of another signature raises EPropertyError.
    static TEvent FromMethod(const TMethod& m) {
        TEvent e;
        if (!m) return e;
        if (*m.Code->Signature != typeid(Signature))
            throw EPropertyError("Method " + m.Code->Name + " does not match the event's parameters");
        using Invoker = std::function<R(TObject*, A...)>;
        const Invoker* inv = std::any_cast<Invoker>(&m.Code->Invoker);
        if (!inv) throw EPropertyError("Method " + m.Code->Name + " cannot be called");
        Invoker call = *inv;
        TObject* data = m.Data;
        e.fn_ = [call, data](A... a) -> R { return call(data, std::forward<A>(a)...); };
        e.method_ = m;
        return e;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    R operator()(A... a) const { return fn_(std::forward<A>(a)...); }
    // The published method behind the event, when it was made from one (else Code is null).
    const TMethod& Method() const { return method_; }
    void Clear() { *this = TEvent(); }

private:
    Function fn_;
    TMethod method_;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;
