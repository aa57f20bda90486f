#pragma once
// The 24 top-level skin objects of "Steel", in stored order.
class TSeSkinSource;

namespace mkskin {

void addSteelObjects(TSeSkinSource& source);

}  // namespace mkskin
