#include "tools/mkskin/SteelAuthoring.h"

#include <cstring>

#include "skin/SeSkinSource.h"
#include "tools/mkskin/SteelBitmaps.h"
#include "tools/mkskin/SteelObjects.h"

namespace mkskin {

void buildSteelSkin(TSeSkinSource& source) {
    source.Clear();
    source.SetSkinName("Steel");
    source.SetSkinVersion("2.0.0");
    source.SetAuthor("Quizarium");
    source.SetAuthorEMail("");
    source.SetAuthorURL("");
    for (const NamedBitmap& b : steelBitmaps()) {
        auto* bitmap = new TseBitmap();
        bitmap->SetName(b.name);
        bitmap->SetSize(b.pixels.width(), b.pixels.height());
        std::memcpy(bitmap->Bits(), b.pixels.pixels().data(), b.pixels.pixels().size() * sizeof(uint32_t));
        bitmap->UpdateAlphaFlag();
        bitmap->ReplaceKeyColor(se::kKeyColor);
        source.Bitmaps().Add(bitmap);
    }
    addSteelObjects(source);
    // Resolve the links as a loaded skin would, so the source can be drawn right away.
    for (int i = 0; i < source.Count(); ++i) {
        auto* o = dynamic_cast<ISeSkinObject*>(source.ObjectAt(i));
        o->SetBitmapList(&source.Bitmaps());
        o->AfterLoad();
    }
}

}  // namespace mkskin
