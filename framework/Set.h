#pragma once
// A set of enumeration values, as the framework's published set properties store them: one bit per
// ordinal, so a set converts to and from an integer mask. Ordinals 0..63.
#include <cstdint>
#include <initializer_list>

template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) Include(e);
    }

    static constexpr TSet FromBits(uint64_t bits) {
        TSet s;
        s.bits_ = bits;
        return s;
    }
    constexpr uint64_t Bits() const { return bits_; }

    constexpr bool Contains(E e) const { return ord(e) < 64 && (bits_ >> ord(e)) & 1u; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E e) {
        if (ord(e) < 64) bits_ |= uint64_t{1} << ord(e);
        return *this;
    }
    constexpr TSet& Exclude(E e) {
        if (ord(e) < 64) bits_ &= ~(uint64_t{1} << ord(e));
        return *this;
    }

    friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.bits_ | b.bits_); }
    friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.bits_ & ~b.bits_); }
    friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.bits_ & b.bits_); }
    constexpr TSet& operator+=(TSet b) { return *this = *this + b; }
    constexpr TSet& operator-=(TSet b) { return *this = *this - b; }
    constexpr TSet& operator*=(TSet b) { return *this = *this * b; }
    // a <= b: every member of a is in b.
    friend constexpr bool operator<=(TSet a, TSet b) { return (a.bits_ & ~b.bits_) == 0; }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr uint64_t ord(E e) { return static_cast<uint64_t>(static_cast<int64_t>(e)); }
    uint64_t bits_ = 0;
};
