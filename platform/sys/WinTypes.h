#pragma once
// The scalar types and handles the platform calls of the system services use, with the platform's
// meaning: BOOL is an int (nonzero = true), DWORD 32 bits unsigned, result codes are DWORD/LONG values.
// Aliases may be repeated by other layers as long as they name the same type.
#include <cstdint>

#include "platform/gfx/Handles.h"

using BOOL = int;
using BYTE = uint8_t;
using WORD = uint16_t;
using DWORD = uint32_t;
using UINT = uint32_t;
using LONG = int32_t;
using LPCSTR = const char*;
using LPSTR = char*;
using MMRESULT = uint32_t;
using LSTATUS = LONG;
using REGSAM = DWORD;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Out-parameter of the performance counter calls; code written for the platform reads .QuadPart.
struct LARGE_INTEGER {
    int64_t QuadPart = 0;
};

// A loaded resource module, a resource found in it, the loaded resource, and a registry key.
QUIZ_DECLARE_HANDLE(HMODULE);
QUIZ_DECLARE_HANDLE(HRSRC);
QUIZ_DECLARE_HANDLE(HGLOBAL);
QUIZ_DECLARE_HANDLE(HKEY);
using HINSTANCE = HMODULE;
