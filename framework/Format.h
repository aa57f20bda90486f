#pragma once
// Format: the runtime's formatting of AnsiStrings. Directives are
//   %[index:][-][width][.precision]type
// with index, width and precision as digits or '*' (taken from the next argument), and the types
//   d  signed decimal (precision: minimum digits, zero-padded)
//   u  unsigned decimal (a negative 32-bit value reads as its 32-bit unsigned value)
//   x  upper-case hexadecimal (32 bits for 32-bit arguments, 64 bits for 64-bit ones)
//   s  string or character (precision: maximum characters)
//   f  fixed point, e scientific ("1.23450000000000E+003"), g shortest, n fixed with thousands
//      separators (precision: decimals for f and n, default 2; significant digits for e and g,
//      default 15); decimals are rounded half away from zero on the value's 18 significant digits
//   p  pointer, upper-case hexadecimal
// "%%" is a percent sign. Type letters are case-insensitive. An argument that does not suit its
// directive raises EConvertError "Format '%s' invalid or incompatible with argument"; a missing one
// "No argument for format '%s'".
#include <initializer_list>
#include <string_view>

#include "framework/Types.h"
#include "framework/VarRec.h"

AnsiString Format(std::string_view format, std::initializer_list<TVarRec> args);
