#include "platform/sys/PeModule.h"

#include <mutex>
#include <vector>

#include "platform/gfx/Handles.h"

namespace sys {
namespace {

struct LoadedModule {
    PeImage image;
    std::vector<uint64_t> resourceHandles;  // per resource of the image; 0 until first found
};

struct ResourceRef {
    uint64_t module;
    size_t index;
};

struct ModuleTables {
    std::mutex mutex;
    gfx::HandleTable<LoadedModule> modules;
    gfx::HandleTable<ResourceRef> resources;
};

ModuleTables& tables() {
    static ModuleTables t;
    return t;
}

thread_local std::string lastLoadError;

// Both with the tables locked.
const PeResource* resolve(ModuleTables& t, uint64_t handle, uint64_t* moduleOut = nullptr) {
    const ResourceRef* ref = t.resources.get(handle);
    if (!ref) return nullptr;
    const LoadedModule* m = t.modules.get(ref->module);
    if (!m || ref->index >= m->image.resources().size()) return nullptr;
    if (moduleOut) *moduleOut = ref->module;
    return &m->image.resources()[ref->index];
}

HRSRC handleFor(ModuleTables& t, uint64_t moduleHandle, LoadedModule& m, const PeResource* r) {
    if (!r) return HRSRC();
    const size_t index = static_cast<size_t>(r - m.image.resources().data());
    if (m.resourceHandles.empty()) m.resourceHandles.assign(m.image.resources().size(), 0);
    uint64_t& h = m.resourceHandles[index];
    if (!h)
        h = t.resources.add(gfx::HandleKind::Resource, std::make_unique<ResourceRef>(ResourceRef{moduleHandle, index}));
    return HRSRC(h);
}

HRSRC find(HMODULE module, const ResId& type, const ResId& name, std::optional<uint16_t> language) {
    ModuleTables& t = tables();
    std::lock_guard lock(t.mutex);
    LoadedModule* m = t.modules.get(module.v);
    if (!m) return HRSRC();
    return handleFor(t, module.v, *m, m->image.find(name, type, language));
}

}  // namespace

std::string moduleLoadError() {
    return lastLoadError;
}

std::optional<ModuleMemory> findModuleMemory(const void* address) {
    ModuleTables& t = tables();
    std::lock_guard lock(t.mutex);
    std::optional<ModuleMemory> found;
    const auto* p = static_cast<const uint8_t*>(address);
    t.modules.forEach([&](uint64_t, const LoadedModule& m) {
        const std::vector<uint8_t>& b = m.image.bytes();
        if (found || b.empty() || p < b.data() || p >= b.data() + b.size()) return;
        const size_t offset = static_cast<size_t>(p - b.data());
        ModuleMemory mm;
        mm.available = b.size() - offset;
        for (const PeResource& r : m.image.resources()) {
            if (offset >= r.offset && offset < r.offset + r.size) {
                mm.resource = r;
                mm.available = r.offset + r.size - offset;
                break;
            }
        }
        found = mm;
    });
    return found;
}

}  // namespace sys

HMODULE LoadLibraryA(LPCSTR path) {
    if (!path || !*path) {
        sys::lastLoadError = "no module file name given";
        return HMODULE();
    }
    try {
        auto m = std::make_unique<sys::LoadedModule>(sys::LoadedModule{sys::PeImage::load(path), {}});
        sys::lastLoadError.clear();
        sys::ModuleTables& t = sys::tables();
        std::lock_guard lock(t.mutex);
        return HMODULE(t.modules.add(gfx::HandleKind::Module, std::move(m)));
    } catch (const std::exception& e) {
        sys::lastLoadError = e.what();
        return HMODULE();
    }
}

BOOL FreeLibrary(HMODULE module) {
    sys::ModuleTables& t = sys::tables();
    std::lock_guard lock(t.mutex);
    std::unique_ptr<sys::LoadedModule> m = t.modules.remove(module.v);
    if (!m) return FALSE;
    for (uint64_t h : m->resourceHandles)
        if (h) t.resources.remove(h);
    return TRUE;
}

HRSRC FindResourceA(HMODULE module, sys::ResId name, sys::ResId type) {
    return sys::find(module, type, name, {});
}

HRSRC FindResourceExA(HMODULE module, sys::ResId type, sys::ResId name, WORD language) {
    return sys::find(module, type, name, language);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    sys::ModuleTables& t = sys::tables();
    std::lock_guard lock(t.mutex);
    uint64_t owner = 0;
    if (!sys::resolve(t, resource.v, &owner)) return HGLOBAL();
    if (module && module.v != owner) return HGLOBAL();
    return HGLOBAL(resource.v);
}

const void* LockResource(HGLOBAL loaded) {
    sys::ModuleTables& t = sys::tables();
    std::lock_guard lock(t.mutex);
    uint64_t owner = 0;
    const sys::PeResource* r = sys::resolve(t, loaded.v, &owner);
    if (!r) return nullptr;
    return t.modules.get(owner)->image.bytes().data() + r->offset;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    sys::ModuleTables& t = sys::tables();
    std::lock_guard lock(t.mutex);
    uint64_t owner = 0;
    const sys::PeResource* r = sys::resolve(t, resource.v, &owner);
    if (!r || (module && module.v != owner)) return 0;
    return static_cast<DWORD>(r->size);
}

BOOL FreeResource(HGLOBAL) {
    return FALSE;
}
