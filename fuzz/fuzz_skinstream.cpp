// The skin stream through every filter: a damaged skin must raise the library's exception, never
// crash. Whatever loads must save and load again with the same filter. The skin object classes
// and a test class are registered. The first byte picks the filter (its low two bits), the rest
// is the stream.
#include <cstdint>
#include <cstdlib>

#include "framework/MemoryStream.h"
#include "skin/SeBlockStream.h"
#include "skin/SeSkinFilters.h"
#include "skin/SeSkinObject.h"
#include "skin/SeSkinSource.h"
#include "tests/unit/skin/SkinTestObjects.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static skintest::RegisteredTestClasses registered;
    static const bool skinClasses = (RegisterSkinObjectClasses(), true);
    (void)skinClasses;
    if (size < 1) return 0;
    const TClass filter = SkinFilterAt(data[0] & 3);
    TSeBlockStream in({data + 1, size - 1});
    TSeSkinSource source;
    try {
        CreateSkinFilter(filter, &source)->LoadFromStream(in);
    } catch (const Exception&) {
        return 0;
    }
    try {
        TMemoryStream saved;
        CreateSkinFilter(filter, &source)->SaveToStream(saved);
        saved.SetPosition(0);
        TSeSkinSource again;
        CreateSkinFilter(filter, &again)->LoadFromStream(saved);
        if (again.Count() != source.Count() || again.Bitmaps().Count() != source.Bitmaps().Count()) std::abort();
    } catch (const Exception&) {
        std::abort();  // what the library read, it must be able to write and read back
    }
    return 0;
}
