#include "TransitionFixture.h"

namespace tetest {
QUIZ_CLASS_INFO(TPatternBox) {}
}  // namespace tetest
