#pragma once
// Describing a class: QUIZ_CLASS_INFO(Self) { ... } defines the class record of a class declared
// with QUIZ_CLASS and fills its tables through the builder `c`:
//
//   QUIZ_CLASS_INFO(TSeSkinObject) {
//       c.property("Align", &TSeSkinObject::FAlign, &TSeSkinObject::SetAlign);   // an enumeration
//       c.color("Color", &TSeSkinObject::FColor, &TSeSkinObject::SetColor).defaultValue(clWhite);
//       c.property("Font", &TSeSkinObject::FFont, &TSeSkinObject::SetFont);      // owned sub-object
//       c.property("Left", &TSeSkinObject::GetLeft, &TSeSkinObject::SetLeft);
//       c.binary("Objects", &TSeSkinObject::ReadObjects, &TSeSkinObject::WriteObjects);
//       c.method("FCGetExtraDataClass", &TSeSkinObject::FCGetExtraDataClass);
//       c.message(SM_INVALIDATEOBJECT, &TSeSkinObject::SMInvalidateObject);
//   }
//
// A property reads a field or a const getter and writes a field or a setter (nullptr: read-only).
// Its kind follows from its type: bool, integers, published enumerations (QUIZ_ENUM), TSet of a
// published enumeration, AnsiString, WideString, pointers (or unique_ptrs) to framework objects,
// and TEvent<...>. Properties are stored in declaration order after the inherited ones.
// The macro is used in the namespace of the class.
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/Colors.h"
#include "framework/Object.h"
#include "framework/Set.h"

class TStream;

namespace quiz_detail {

template <class T>
struct IsUniquePtr : std::false_type {};
template <class T, class D>
struct IsUniquePtr<std::unique_ptr<T, D>> : std::true_type {};

template <class T>
struct SetTraits : std::false_type {};
template <class E>
struct SetTraits<TSet<E>> : std::true_type {
    using Element = E;
};

template <class T>
struct EventTraits : std::false_type {};
template <class S>
struct EventTraits<TEvent<S>> : std::true_type {
    using Signature = S;
};

template <class>
inline constexpr bool kUnsupported = false;

template <class C, class G>
auto makeGetter(G g) {
    if constexpr (std::is_member_function_pointer_v<G>) {
        static_assert(std::is_invocable_v<G, const C&>,
                      "a property getter is a const member function without arguments");
        return [g](const C& c) -> std::remove_cvref_t<std::invoke_result_t<G, const C&>> { return (c.*g)(); };
    } else {
        static_assert(std::is_member_object_pointer_v<G>, "a property reads a field or a const getter");
        using F = std::remove_cvref_t<decltype(std::declval<const C&>().*g)>;
        if constexpr (IsUniquePtr<F>::value)
            return [g](const C& c) -> typename F::pointer { return (c.*g).get(); };
        else
            return [g](const C& c) -> F { return c.*g; };
    }
}

template <class C, class G>
using GetterValue = std::invoke_result_t<decltype(makeGetter<C>(std::declval<G>())), const C&>;

template <class C, class V, class S>
std::function<void(C&, V)> makeSetter(S s) {
    if constexpr (std::is_null_pointer_v<S>) {
        return {};
    } else if constexpr (std::is_member_function_pointer_v<S>) {
        static_assert(std::is_invocable_v<S, C&, V>, "a property setter takes the property's value");
        return [s](C& c, V v) { (c.*s)(std::move(v)); };
    } else {
        static_assert(std::is_member_object_pointer_v<S>, "a property writes a field or through a setter");
        using F = std::remove_cvref_t<decltype(std::declval<C&>().*s)>;
        static_assert(!IsUniquePtr<F>::value,
                      "an owned sub-object is written through a setter that copies it (Assign)");
        return [s](C& c, V v) { c.*s = std::move(v); };
    }
}

// The ordinal value of a property value as the generic interface carries it. A 32-bit unsigned
// value reads as its 32-bit signed counterpart, as stored data holds it (system colours are
// negative there).
template <class V>
int64_t toOrdinal(const V& v) {
    if constexpr (std::is_same_v<V, bool>)
        return v ? 1 : 0;
    else if constexpr (std::is_enum_v<V>)
        return static_cast<int64_t>(v);
    else if constexpr (SetTraits<V>::value)
        return static_cast<int64_t>(v.Bits());
    else if constexpr (std::is_unsigned_v<V> && sizeof(V) == 4)
        return static_cast<int32_t>(v);
    else
        return static_cast<int64_t>(v);
}

[[noreturn]] void invalidPropertyValue(const AnsiString& name, int64_t value);

template <class C, class V>
void installAccessors(TPropInfo& p, std::function<V(const C&)> get, std::function<void(C&, V)> set) {
    const auto self = [](const TObject& o) -> const C& { return static_cast<const C&>(o); };
    const auto selfMut = [](TObject& o) -> C& { return static_cast<C&>(o); };
    constexpr bool ordinal =
        std::is_same_v<V, bool> || std::is_integral_v<V> || PublishedEnum<V> || SetTraits<V>::value;
    if constexpr (ordinal) {
        p.GetOrd = [get, self](const TObject& o) { return toOrdinal<V>(get(self(o))); };
    }
    if constexpr (std::is_same_v<V, bool>) {
        p.Kind = TTypeKind::Boolean;
        p.TypeName = "Boolean";
        p.EnumType = &BooleanInfo();
        if (set)
            p.SetOrd = [set, selfMut, name = p.Name](TObject& o, int64_t v) {
                if (v != 0 && v != 1) invalidPropertyValue(name, v);
                set(selfMut(o), v != 0);
            };
    } else if constexpr (std::is_integral_v<V>) {
        p.Kind = TTypeKind::Integer;
        p.TypeName = "Integer";
        if constexpr (sizeof(V) >= 8) {
            p.MinValue = std::numeric_limits<int64_t>::min();
            p.MaxValue = std::numeric_limits<int64_t>::max();
        } else {
            // Both readings of the bits are accepted: -1 and $FFFFFFFF set the same 32 bits.
            p.MinValue = -(int64_t{1} << (sizeof(V) * 8 - 1));
            p.MaxValue = (int64_t{1} << (sizeof(V) * 8)) - 1;
            if constexpr (std::is_signed_v<V>) p.MaxValue = std::numeric_limits<V>::max();
            if constexpr (std::is_unsigned_v<V> && sizeof(V) < 4) p.MinValue = 0;
            if constexpr (std::is_signed_v<V> && sizeof(V) == 4) p.MaxValue = (int64_t{1} << 32) - 1;
        }
        if (set)
            p.SetOrd = [set, selfMut, name = p.Name, lo = p.MinValue, hi = p.MaxValue](TObject& o, int64_t v) {
                if (v < lo || v > hi) invalidPropertyValue(name, v);
                set(selfMut(o), static_cast<V>(v));
            };
    } else if constexpr (PublishedEnum<V>) {
        p.Kind = TTypeKind::Enumeration;
        p.EnumType = &EnumInfoOf<V>();
        p.TypeName = p.EnumType->TypeName();
        if (set)
            p.SetOrd = [set, selfMut, name = p.Name, count = p.EnumType->Count()](TObject& o, int64_t v) {
                if (v < 0 || v >= count) invalidPropertyValue(name, v);
                set(selfMut(o), static_cast<V>(v));
            };
    } else if constexpr (SetTraits<V>::value) {
        using E = typename SetTraits<V>::Element;
        static_assert(PublishedEnum<E>, "a set property's elements are a published enumeration (QUIZ_ENUM)");
        p.Kind = TTypeKind::Set;
        p.EnumType = &EnumInfoOf<E>();
        p.TypeName = "set of " + p.EnumType->TypeName();
        const int n = p.EnumType->Count();
        const uint64_t all = n >= 64 ? ~uint64_t{0} : (uint64_t{1} << n) - 1;
        if (set)
            p.SetOrd = [set, selfMut, name = p.Name, all](TObject& o, int64_t v) {
                if ((static_cast<uint64_t>(v) & ~all) != 0) invalidPropertyValue(name, v);
                set(selfMut(o), V::FromBits(static_cast<uint64_t>(v)));
            };
    } else if constexpr (std::is_same_v<V, AnsiString>) {
        p.Kind = TTypeKind::String;
        p.TypeName = "AnsiString";
        p.GetStr = [get, self](const TObject& o) { return get(self(o)); };
        if (set) p.SetStr = [set, selfMut](TObject& o, const AnsiString& v) { set(selfMut(o), v); };
    } else if constexpr (std::is_same_v<V, WideString>) {
        p.Kind = TTypeKind::WideString;
        p.TypeName = "WideString";
        p.GetWideStr = [get, self](const TObject& o) { return get(self(o)); };
        if (set) p.SetWideStr = [set, selfMut](TObject& o, const WideString& v) { set(selfMut(o), v); };
    } else if constexpr (std::is_pointer_v<V> &&
                         std::is_base_of_v<TObject, std::remove_cv_t<std::remove_pointer_t<V>>>) {
        using T = std::remove_cv_t<std::remove_pointer_t<V>>;
        p.Kind = TTypeKind::Class;
        // Resolved on use: a class may publish a property of its own type.
        p.ObjectClassFn = []() -> TClass { return &T::StaticClass(); };
        p.GetObject = [get, self](const TObject& o) -> TObject* { return const_cast<T*>(get(self(o))); };
        if (set)
            p.SetObject = [set, selfMut, name = p.Name](TObject& o, TObject* v) {
                T* t = dynamic_cast<T*>(v);
                if (v && !t) throw EPropertyError("Invalid property value for " + name + ": a " + v->ClassName());
                set(selfMut(o), t);
            };
    } else if constexpr (EventTraits<V>::value) {
        p.Kind = TTypeKind::Method;
        p.TypeName = "Method";
        p.MethodSignature = &typeid(typename EventTraits<V>::Signature);
        p.GetMethod = [get, self](const TObject& o) { return get(self(o)).Method(); };
        if (set) p.SetMethod = [set, selfMut](TObject& o, const TMethod& m) { set(selfMut(o), V::FromMethod(m)); };
    } else {
        static_assert(kUnsupported<V>, "this type cannot be published (a plain enum needs QUIZ_ENUM)");
    }
}

template <class T>
constexpr TClassInfo::Factory factoryOf() {
    if constexpr (std::is_abstract_v<T>)
        return nullptr;
    else if constexpr (std::is_constructible_v<T, TComponent*>)
        return [](TComponent* owner) -> TObject* { return new T(owner); };
    else if constexpr (std::is_default_constructible_v<T>)
        return [](TComponent*) -> TObject* { return new T(); };
    else
        return nullptr;
}

}  // namespace quiz_detail

// Refines the property just declared: default value, stored condition, value names.
template <class C, class V>
class TPropBuilder {
public:
    TPropBuilder(TClassInfo& info, size_t index) : info_(info), index_(index) {}

    // Values equal to the default are not stored (ordinal kinds).
    TPropBuilder& defaultValue(const V& v) {
        if constexpr (requires { quiz_detail::toOrdinal<V>(v); }) {
            prop().HasDefault = true;
            prop().Default = quiz_detail::toOrdinal<V>(v);
        }
        return *this;
    }
    // Always stored, even a string that is empty.
    TPropBuilder& noDefault() {
        prop().HasDefault = false;
        prop().NoDefault = true;
        return *this;
    }
    TPropBuilder& stored(bool value) {
        prop().Stored = [value](const TObject&) { return value; };
        return *this;
    }
    TPropBuilder& stored(bool (C::*predicate)() const) {
        prop().Stored = [predicate](const TObject& o) { return (static_cast<const C&>(o).*predicate)(); };
        return *this;
    }
    // The names of an integer property's values (colours, character sets).
    TPropBuilder& idents(const TIdentMap& map) {
        prop().Idents = &map;
        prop().TypeName = map.TypeName();
        return *this;
    }
    TPropBuilder& typeName(const char* name) {
        prop().TypeName = name;
        return *this;
    }

private:
    TPropInfo& prop() { return info_.Properties[index_]; }
    TClassInfo& info_;
    size_t index_;
};

template <class C>
class TClassBuilder {
public:
    using Class = C;
    explicit TClassBuilder(TClassInfo& info) : info_(info) {}

    // A message handler: void Handler(TMessage&).
    template <class B>
    requires std::is_base_of_v<B, C> TClassBuilder& message(UINT msg, void (B::*handler)(TMessage&)) {
        info_.Messages.push_back({msg, [handler](TObject& o, TMessage& m) { (static_cast<C&>(o).*handler)(m); }});
        return *this;
    }

    // A published method, found by name with MethodAddress and callable through TEvent<R(A...)>.
    template <class B, class R, class... A>
    requires std::is_base_of_v<B, C> TClassBuilder& method(const char* name, R (B::*m)(A...)) {
        std::function<R(TObject*, A...)> invoker = [m](TObject* o, A... a) -> R {
            return (static_cast<C*>(o)->*m)(std::forward<A>(a)...);
        };
        return addMethod(name, typeid(R(A...)), std::move(invoker));
    }
    template <class B, class R, class... A>
    requires std::is_base_of_v<B, C> TClassBuilder& method(const char* name, R (B::*m)(A...) const) {
        std::function<R(TObject*, A...)> invoker = [m](TObject* o, A... a) -> R {
            return (static_cast<const C*>(o)->*m)(std::forward<A>(a)...);
        };
        return addMethod(name, typeid(R(A...)), std::move(invoker));
    }

    template <class G, class S>
    auto property(const char* name, G getter, S setter) {
        using V = quiz_detail::GetterValue<C, G>;
        TPropInfo p;
        p.Name = name;
        std::function<V(const C&)> get = quiz_detail::makeGetter<C>(getter);
        quiz_detail::installAccessors<C, V>(p, std::move(get), quiz_detail::makeSetter<C, V>(setter));
        info_.Properties.push_back(std::move(p));
        return TPropBuilder<C, V>(info_, info_.Properties.size() - 1);
    }
    template <class G>
    auto property(const char* name, G getter) {
        return property(name, getter, nullptr);
    }
    // An integer property whose values may be colour names.
    template <class G, class S>
    auto color(const char* name, G getter, S setter) {
        auto b = property(name, getter, setter);
        b.idents(ColorIdents());
        return b;
    }

    // A property that reads and writes its own bytes (written after the published ones).
    template <class B1, class B2>
    requires(std::is_base_of_v<B1, C>&& std::is_base_of_v<B2, C>)
        TClassBuilder& binary(const char* name, void (B1::*read)(TStream&), void (B2::*write)(TStream&) const,
                              bool (C::*hasData)() const = nullptr) {
        TPropInfo p;
        p.Name = name;
        p.Kind = TTypeKind::Binary;
        p.TypeName = "Binary";
        p.ReadData = [read](TObject& o, TStream& s) { (static_cast<C&>(o).*read)(s); };
        p.WriteData = [write](const TObject& o, TStream& s) { (static_cast<const C&>(o).*write)(s); };
        if (hasData) p.HasData = [hasData](const TObject& o) { return (static_cast<const C&>(o).*hasData)(); };
        info_.Properties.push_back(std::move(p));
        return *this;
    }

private:
    TClassBuilder& addMethod(const char* name, const std::type_info& signature, std::any invoker) {
        TMethodEntry e;
        e.Name = name;
        e.Signature = &signature;
        e.Invoker = std::move(invoker);
        info_.Methods.push_back(std::move(e));
        return *this;
    }

    TClassInfo& info_;
};

#define QUIZ_CLASS_INFO_IMPL(Prefix, Self)                                                                      \
    Prefix const TClassInfo& Self::StaticClass() {                                                              \
        static_assert(std::is_base_of_v<Self::inherited, Self>, #Self " must derive from the parent it names"); \
        static const TClassInfo info(#Self, &Self::inherited::StaticClass(), ::quiz_detail::factoryOf<Self>(),  \
                                     [](TClassInfo& ci) {                                                       \
                                         TClassBuilder<Self> builder(ci);                                       \
                                         Self::DescribeClass(builder);                                          \
                                     });                                                                        \
        return info;                                                                                            \
    }                                                                                                           \
    Prefix void Self::DescribeClass([[maybe_unused]] TClassBuilder<Self>& c)

#define QUIZ_CLASS_INFO(Self) QUIZ_CLASS_INFO_IMPL(, Self)
// For a class whose record is defined in a header.
#define QUIZ_INLINE_CLASS_INFO(Self) QUIZ_CLASS_INFO_IMPL(inline, Self)
