#pragma once
// Authoring the stored skin "Steel": its header, its 57 bitmaps and its 24 top-level skin objects,
// built into a skin source in the stored order.
class TSeSkinSource;

namespace mkskin {

void buildSteelSkin(TSeSkinSource& source);

}  // namespace mkskin
