#include "skin/SeBitmapList.h"

#include "framework/ClassBuilder.h"
#include "framework/StringUtils.h"

QUIZ_CLASS_INFO(TseBitmapList) {}

TseBitmapList::~TseBitmapList() {
    Clear();
}

TseBitmap* TseBitmapList::Get(int index) const {
    return index >= 0 && index < Count() ? items_[static_cast<size_t>(index)].get() : nullptr;
}

int TseBitmapList::Add(TseBitmap* bitmap) {
    items_.emplace_back(bitmap);
    return Count() - 1;
}

void TseBitmapList::Clear() {
    // Last first, as the owner of a list frees it.
    while (!items_.empty()) items_.pop_back();
}

TseBitmap* TseBitmapList::Find(std::string_view name) const {
    for (const auto& b : items_)
        if (AnsiSameText(b->Name(), name)) return b.get();
    return nullptr;
}

TOwned<TseBitmapLink> TseBitmapList::FindLink(std::string_view name, const gfx::Rect& rect) const {
    TseBitmap* bitmap = Find(name);
    if (!bitmap) return nullptr;
    TOwned<TseBitmapLink> link(new TseBitmapLink());
    link->SetImage(bitmap);
    link->SetName(bitmap->Name());
    link->SetRect(rect);
    return link;
}
