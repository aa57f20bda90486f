// The resource module reader on hostile images: parse, then look every resource up again by its
// own type and name (exercising the case-insensitive matching) and touch its bytes.
#include <cstdint>
#include <string>

#include "platform/sys/PeImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const sys::PeImage img = sys::PeImage::parse(std::vector<uint8_t>(data, data + size));
        unsigned sum = 0;
        for (const sys::PeResource& r : img.resources()) {
            for (uint8_t b : img.data(r)) sum += b;
            const std::string type = r.type.isId ? "#" + std::to_string(r.type.id) : "";
            const std::string name = r.name.isId ? "#" + std::to_string(r.name.id) : "";
            if (!type.empty() && !name.empty() && !img.find(name.c_str(), type.c_str())) __builtin_trap();
        }
        (void)sum;
    } catch (const sys::PeError&) {
    }
    return 0;
}
