#pragma once
// Reads one object's component data (binary form) into an object that the caller has made from
// the data's class name: the object name becomes a component's Name, and each property is set
// by its (dotted) name through the object's published-property records. Values are converted as
// the property needs: integers of any width, identifiers of enumerations, named colours and
// character sets, sets, strings of every kind, binary data handed to the property's own reader,
// method names found on the root, component names resolved once the whole tree is read.
// Properties the data does not mention keep the values the constructor gave them.
//
// Child objects in the data (form data keeps a form's components there; skin objects keep none)
// are made from the framework's class registry with the root as owner.
//
// Errors raise EReadError "Error reading <object>.<property>: <reason>" (or a plain EReadError
// for broken bytes); the object keeps what was set before the error.
#include <cstdint>
#include <span>

#include "framework/Persistent.h"
#include "framework/Stream.h"

// Returns the number of bytes of `binary` the object took.
size_t ReadComponentData(std::span<const uint8_t> binary, TPersistent& instance);
// From the stream's position; the stream is left after the object.
void ReadComponentData(TStream& stream, TPersistent& instance);
// The class name stored in an object's binary form (after "TPF0" and any flags).
AnsiString ComponentDataClassName(std::span<const uint8_t> binary);
