// Cursors: the standard shapes, pictures loaded from cursor files, the shape shown (SetCursor)
// and the show count (ShowCursor).
#include <exception>

#include "platform/sys/CursorFile.h"
#include "platform/ui/User.h"
#include "platform/ui/WindowSystem.h"

namespace ui {

namespace {

struct StandardEntry {
    int id;
    StandardCursor shape;
};
constexpr StandardEntry kStandard[] = {
    {32512, StandardCursor::Arrow},  {32513, StandardCursor::IBeam},    {32514, StandardCursor::Wait},
    {32515, StandardCursor::Cross},  {32516, StandardCursor::UpArrow},  {32640, StandardCursor::SizeAll},
    {32641, StandardCursor::Arrow},  {32642, StandardCursor::SizeNWSE}, {32643, StandardCursor::SizeNESW},
    {32644, StandardCursor::SizeWE}, {32645, StandardCursor::SizeNS},   {32646, StandardCursor::SizeAll},
    {32648, StandardCursor::No},     {32649, StandardCursor::Hand},     {32650, StandardCursor::AppStarting},
    {32651, StandardCursor::Help},
};

HCURSOR addCursor(CursorShape shape) {
    State& s = state();
    shape.id = s.nextCursorId++;
    auto o = std::make_unique<CursorObject>();
    o->shape = std::move(shape);
    return HCURSOR(s.cursors.add(gfx::HandleKind::Cursor, std::move(o)));
}

bool isStandard(HCURSOR c) {
    for (HCURSOR s : state().standardCursors)
        if (s && s == c) return true;
    return false;
}

}  // namespace

HCURSOR standardCursor(int idcId) {
    State& s = state();
    for (size_t i = 0; i < std::size(kStandard); ++i) {
        if (kStandard[i].id != idcId) continue;
        HCURSOR& slot = s.standardCursors[i];
        if (!slot || !s.cursors.get(slot.v)) {
            CursorShape shape;
            shape.standard = kStandard[i].shape;
            slot = addCursor(shape);
        }
        return slot;
    }
    return HCURSOR();
}

void applyCursor() {
    State& s = state();
    CursorObject* c = s.cursors.get(s.cursor.v);
    backend().setCursor(c && s.cursorShowCount >= 0 ? &c->shape : nullptr);
}

}  // namespace ui

using namespace ui;

HCURSOR LoadCursorA(HINSTANCE instance, sys::ResId name) {
    if (instance || !name.isId()) return HCURSOR();
    return standardCursor(name.id());
}

HCURSOR LoadCursorFromFileA(LPCSTR path) {
    if (!path) return HCURSOR();
    try {
        sys::CursorImage c = sys::loadCursorFile(path);
        CursorShape shape;
        shape.image = std::make_shared<const gfx::Surface>(std::move(c.image));
        shape.hotSpot = c.hotSpot;
        return addCursor(std::move(shape));
    } catch (const std::exception&) {
        // A missing or damaged file gives no cursor, as on the platform.
        return HCURSOR();
    }
}

HCURSOR SetCursor(HCURSOR cursor) {
    State& s = state();
    const HCURSOR old = s.cursor;
    if (cursor && !s.cursors.get(cursor.v)) return old;
    s.cursor = cursor;
    if (old != cursor) applyCursor();
    return old;
}

HCURSOR GetCursor() {
    return state().cursor;
}

BOOL DestroyCursor(HCURSOR cursor) {
    State& s = state();
    if (!s.cursors.get(cursor.v)) return FALSE;
    if (isStandard(cursor)) return TRUE;
    if (s.cursor == cursor) {
        s.cursor = HCURSOR();
        applyCursor();
    }
    s.cursors.remove(cursor.v);
    return TRUE;
}

int ShowCursor(BOOL show) {
    State& s = state();
    s.cursorShowCount += show ? 1 : -1;
    applyCursor();
    return s.cursorShowCount;
}
