#pragma once
// Resource modules: the platform's LoadLibraryA/FindResourceA/LoadResource/LockResource family over
// PeImage. A module is loaded whole into memory; a found resource is a checked handle (HRSRC) and
// loading it gives a handle of the same value (HGLOBAL) whose locked bytes are a view into the
// module's image, valid until FreeLibrary. A missing or damaged file gives a null module handle,
// and moduleLoadError() tells why.
#include <optional>
#include <string>

#include "platform/sys/PeImage.h"
#include "platform/sys/ResourceId.h"
#include "platform/sys/WinTypes.h"

namespace sys {

// Why the last LoadLibraryA of this thread failed (empty after a success).
std::string moduleLoadError();

// Where a memory address lies, if inside a loaded module's image: the resource it belongs to (when
// it is inside one) and how many bytes are readable from it to the end of that resource or image.
// The sound player uses this to bound an image it only has a pointer to, and to name what it plays.
struct ModuleMemory {
    std::optional<PeResource> resource;
    size_t available = 0;
};
std::optional<ModuleMemory> findModuleMemory(const void* address);

}  // namespace sys

constexpr uint16_t LANG_NEUTRAL = 0;

// The path is UTF-8, as every file name handed to the system.
HMODULE LoadLibraryA(LPCSTR path);
BOOL FreeLibrary(HMODULE module);
HRSRC FindResourceA(HMODULE module, sys::ResId name, sys::ResId type);
HRSRC FindResourceExA(HMODULE module, sys::ResId type, sys::ResId name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
const void* LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Resources live as long as their module; like the platform, this does nothing and returns FALSE.
BOOL FreeResource(HGLOBAL loaded);
