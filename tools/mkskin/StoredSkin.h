#pragma once
// Reads the stored skin "Steel" into a skin engine, as the main window's form data does: the
// engine's SkinStream property from the bytes the program embeds.
#include "framework/MemoryStream.h"
#include "skin/SeSkinEngine.h"
#include "tools/mkskin/SteelSkin.h"

inline void LoadStoredSkin(TSeSkinEngine& engine) {
    const std::span<const uint8_t> data = SteelSkinProperty();
    TMemoryStream stream;
    stream.WriteBuffer(data.data(), static_cast<int64_t>(data.size()));
    stream.SetPosition(0);
    engine.ReadSkinStream(stream);
}
