// The skin engine's and the skin list item's form data: component data read into a
// TSeSkinEngine (its SkinStream marker and skin, hue, index and file properties, then Loaded) and
// the same bytes as a list item's SkinStream. Bad data must raise the library's exception, never
// crash; whatever the engine read it must write and read back.
#include <cstdint>
#include <cstdlib>

#include "framework/MemoryStream.h"
#include "skin/SeBlockStream.h"
#include "skin/SeComponentReader.h"
#include "skin/SeComponentWriter.h"
#include "skin/SeSkinEngine.h"
#include "skin/SeSkinObject.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A skin change lets pending messages run; without a display that needs the headless back end.
    static const bool setup = (setenv("QUIZ_BACKEND", "headless", 0), RegisterSkinObjectClasses(), true);
    (void)setup;
    {
        TSeSkinEngine engine;
        bool read = false;
        try {
            ReadComponentData({data, size}, engine);
            read = true;
        } catch (const Exception&) {
        }
        if (read) {
            try {
                const std::vector<uint8_t> again = ComponentToBinary(engine);
                TSeSkinEngine copy;
                ReadComponentData(again, copy);
                if (copy.SkinSource()->Count() != engine.SkinSource()->Count()) std::abort();
            } catch (const Exception&) {
                // A skin file named in the data may be readable once and not again; only the
                // engine's own bytes must survive the round trip.
                if (engine.SkinFile().empty()) std::abort();
            }
        }
    }
    {
        TSeSkinStream item;
        TSeBlockStream in({data, size});
        try {
            item.ReadSkinStream(in);
        } catch (const Exception&) {
        }
    }
    return 0;
}
