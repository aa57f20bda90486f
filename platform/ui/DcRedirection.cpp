#include "platform/ui/DcRedirection.h"

namespace ui {

namespace {
thread_local DcRedirection* innermost = nullptr;
}

DcRedirection::DcRedirection(HDC dc, uint32_t calls) : dc_(dc), calls_(calls), previous_(innermost) {
    innermost = this;
}

DcRedirection::~DcRedirection() {
    innermost = previous_;
}

const DcRedirection* DcRedirection::active(Call call) {
    for (const DcRedirection* r = innermost; r; r = r->previous_)
        if (r->calls_ & call) return r;
    return nullptr;
}

}  // namespace ui
