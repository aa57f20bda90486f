#pragma once
// Writes one object's component data in the binary form: "TPF0", class name, object name (a
// component's Name), then the published properties in stored order (inherited first, an owned
// sub-object's under dotted names: "Font.Height"), then the properties that write their own data,
// then the two end bytes. A property is left out when it is not stored or holds its declared
// default (skin object classes declare none, so they write every value). Integers take the
// smallest type that holds them; enumerations, named colours and character sets are identifiers.
#include <cstdint>
#include <vector>

#include "framework/Persistent.h"
#include "framework/Stream.h"

std::vector<uint8_t> ComponentToBinary(TPersistent& instance);
void WriteComponentData(TStream& stream, TPersistent& instance);
// The text form (ComponentBinaryToText of the binary form).
AnsiString ComponentToText(TPersistent& instance);
