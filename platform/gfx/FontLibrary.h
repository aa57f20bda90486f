#pragma once
// The one FreeType library instance of the process (GUI thread only). Included by the text
// sources, not by users of the text API.
#include <ft2build.h>
#include FT_FREETYPE_H

namespace gfx {

FT_Library freeTypeLibrary();

}  // namespace gfx
