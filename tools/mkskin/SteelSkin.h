#pragma once
// The program's stored skin "Steel". The build runs mkskin, which authors the skin in code and
// writes it twice: as the SkinStream property's bytes (the byte 2, then the compressed filter's
// stream) in a generated source compiled into the library quiz_steel, and as steel.cskn beside
// the program for the tools.
#include <cstdint>
#include <span>

// The stored skin in its property form, as the program embeds it.
std::span<const uint8_t> SteelSkinProperty();
