#pragma once
// Checked handles. A handle is an index into a table owned by the layer plus a generation
// number and a kind tag, so a stale handle (of an object deleted since) or a handle of another
// kind is refused instead of touching freed memory. Handles travel through message parameters,
// so each converts to and from an unsigned integer of pointer size.
#include <cstdint>
#include <memory>
#include <vector>

namespace gfx {

enum class HandleKind : uint8_t {
    None = 0, Dc = 1, Bitmap = 2, Brush = 3, Pen = 4, Font = 5, Region = 6, Palette = 7,
    Window = 8, Cursor = 9, Module = 10, Resource = 11, Key = 12, Icon = 13,
};

constexpr uint64_t makeHandle(HandleKind kind, uint32_t index, uint32_t gen) {
    return (uint64_t{gen} << 32) | (uint64_t{static_cast<uint8_t>(kind)} << 24) | ((index + 1) & 0xFFFFFF);
}
constexpr HandleKind handleKind(uint64_t h) { return static_cast<HandleKind>((h >> 24) & 0xFF); }

// A table of objects of one family addressed by checked handles.
template <class T>
class HandleTable {
public:
    uint64_t add(HandleKind kind, std::unique_ptr<T> obj) {
        uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[index];
        s.obj = std::move(obj);
        s.kind = kind;
        return makeHandle(kind, index, s.gen);
    }
    T* get(uint64_t h) const {
        const Slot* s = slot(h);
        return s ? s->obj.get() : nullptr;
    }
    // Removes the object and invalidates every copy of its handle.
    std::unique_ptr<T> remove(uint64_t h) {
        Slot* s = const_cast<Slot*>(slot(h));
        if (!s) return nullptr;
        std::unique_ptr<T> obj = std::move(s->obj);
        ++s->gen;
        free_.push_back(static_cast<uint32_t>(s - slots_.data()));
        return obj;
    }
    template <class F>
    void forEach(F&& f) const {
        for (const Slot& s : slots_)
            if (s.obj) f(makeHandle(s.kind, static_cast<uint32_t>(&s - slots_.data()), s.gen), *s.obj);
    }

private:
    struct Slot {
        std::unique_ptr<T> obj;
        uint32_t gen = 1;
        HandleKind kind = HandleKind::None;
    };
    const Slot* slot(uint64_t h) const {
        const uint32_t idx = static_cast<uint32_t>(h & 0xFFFFFF);
        if (idx == 0 || idx > slots_.size()) return nullptr;
        const Slot& s = slots_[idx - 1];
        if (!s.obj || s.gen != static_cast<uint32_t>(h >> 32) || s.kind != handleKind(h)) return nullptr;
        return &s;
    }
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace gfx

// The handle types the system's code uses. Each is a distinct type; GDI object handles convert
// to HGDIOBJ implicitly, as the platform's SelectObject/DeleteObject expect.
#define QUIZ_DECLARE_HANDLE(Name)                                                              \
    struct Name {                                                                              \
        uint64_t v = 0;                                                                        \
        constexpr Name() = default;                                                            \
        constexpr explicit Name(uint64_t value) : v(value) {}                                  \
        constexpr explicit operator bool() const { return v != 0; }                            \
        friend constexpr bool operator==(Name, Name) = default;                                \
        constexpr uintptr_t toParam() const { return static_cast<uintptr_t>(v); }               \
        static constexpr Name fromParam(uintptr_t p) { return Name(static_cast<uint64_t>(p)); } \
    }

QUIZ_DECLARE_HANDLE(HGDIOBJ);
QUIZ_DECLARE_HANDLE(HDC);

#define QUIZ_DECLARE_GDI_HANDLE(Name)                                                          \
    struct Name {                                                                              \
        uint64_t v = 0;                                                                        \
        constexpr Name() = default;                                                            \
        constexpr explicit Name(uint64_t value) : v(value) {}                                  \
        constexpr explicit Name(HGDIOBJ o) : v(o.v) {}                                         \
        constexpr operator HGDIOBJ() const { return HGDIOBJ(v); }                              \
        constexpr explicit operator bool() const { return v != 0; }                            \
        friend constexpr bool operator==(Name, Name) = default;                                \
        constexpr uintptr_t toParam() const { return static_cast<uintptr_t>(v); }               \
        static constexpr Name fromParam(uintptr_t p) { return Name(static_cast<uint64_t>(p)); } \
    }

QUIZ_DECLARE_GDI_HANDLE(HBITMAP);
QUIZ_DECLARE_GDI_HANDLE(HBRUSH);
QUIZ_DECLARE_GDI_HANDLE(HPEN);
QUIZ_DECLARE_GDI_HANDLE(HFONT);
QUIZ_DECLARE_GDI_HANDLE(HRGN);
QUIZ_DECLARE_GDI_HANDLE(HPALETTE);
