// Component data in both forms. The first byte picks the form: even bytes treat the rest as the
// binary form (converted to text and read), odd bytes as the text form (converted to binary and
// read). Reading makes the object from the class the data names, among the skin object classes
// and a test class. Bad data must raise the library's exception, never crash, and the text the
// converter writes must read back to the same bytes.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "skin/SeComponentReader.h"
#include "skin/SeComponentText.h"
#include "skin/SeSkinObject.h"
#include "tests/unit/skin/SkinTestObjects.h"

namespace {

// Binary data that came from text converts to text and back unchanged.
void checkStable(const std::vector<uint8_t>& binary) {
    try {
        if (ComponentTextToBinary(ComponentBinaryToText(binary)) != binary) std::abort();
    } catch (const Exception&) {
        std::abort();
    }
}

void readInto(const std::vector<uint8_t>& binary) {
    TClass cls = nullptr;
    try {
        cls = FindSkinObjectClass(ComponentDataClassName(binary));
    } catch (const Exception&) {
    }
    if (!cls) cls = &skintest::TTestSkinObject::StaticClass();
    TOwned<TObject> object(cls->Create(nullptr));
    try {
        ReadComponentData(binary, *dynamic_cast<TPersistent*>(object.get()));
    } catch (const Exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static skintest::RegisteredTestClasses registered;
    static const bool skinClasses = (RegisterSkinObjectClasses(), true);
    (void)skinClasses;
    if (size < 1) return 0;
    const bool text = data[0] & 1;
    const std::vector<uint8_t> rest(data + 1, data + size);
    std::vector<uint8_t> binary;
    if (text) {
        try {
            binary = ComponentTextToBinary(std::string_view(reinterpret_cast<const char*>(rest.data()), rest.size()));
        } catch (const Exception&) {
            return 0;
        }
        checkStable(binary);
    } else {
        binary = rest;
        try {
            const std::vector<uint8_t> fromText = ComponentTextToBinary(ComponentBinaryToText(binary));
            checkStable(fromText);
        } catch (const Exception&) {
        }
    }
    readInto(binary);
    return 0;
}
