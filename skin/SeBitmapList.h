#pragma once
// TseBitmapList: the skin's bitmaps, owned, in stored order, found by name ignoring case.
#include <vector>

#include "framework/Object.h"
#include "platform/gfx/Geometry.h"
#include "skin/SeBitmap.h"
#include "skin/SeBitmapLink.h"

class TseBitmapList : public TObject {
    QUIZ_CLASS(TseBitmapList, TObject);

public:
    TseBitmapList() = default;
    ~TseBitmapList() override;

    int Count() const { return static_cast<int>(items_.size()); }
    // Null outside 0 .. Count-1.
    TseBitmap* Get(int index) const;
    // Takes ownership; returns the new index.
    int Add(TseBitmap* bitmap);
    // Frees every bitmap.
    void Clear();
    // The first bitmap of that name (ignoring case), or null.
    TseBitmap* Find(std::string_view name) const;
    // A new link (the caller's) to the first bitmap of that name, with that name and rectangle
    // and all flags false; null when no bitmap has the name.
    TOwned<TseBitmapLink> FindLink(std::string_view name, const gfx::Rect& rect) const;

private:
    std::vector<TOwned<TseBitmap>> items_;
};
