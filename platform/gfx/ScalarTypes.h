#pragma once
// The platform's scalar types, shared by the drawing interface, the system services and the window
// system: BOOL is an int (nonzero = true), DWORD 32 bits unsigned, LONG 32 bits signed.
#include <cstdint>

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
