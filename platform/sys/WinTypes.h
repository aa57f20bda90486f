#pragma once
// The types and handles the platform calls of the system services use, with the platform's
// meaning: the scalars of ScalarTypes.h; result codes are DWORD/LONG values.
#include <cstdint>

#include "platform/gfx/Handles.h"
#include "platform/gfx/ScalarTypes.h"

using LPCSTR = const char*;
using LPSTR = char*;
using MMRESULT = uint32_t;
using LSTATUS = LONG;
using REGSAM = DWORD;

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
