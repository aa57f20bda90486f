#include "platform/sys/Registry.h"

#include <cerrno>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/sys/HiveFile.h"

namespace sys {
namespace {

struct OpenKey {
    std::string file;               // the hive file it was opened in
    std::vector<std::string> path;  // key names below the root
    bool writable = false;
};

struct KeyTable {
    std::mutex mutex;
    gfx::HandleTable<OpenKey> keys;
};

KeyTable& keyTable() {
    static KeyTable t;
    return t;
}

bool isPredefined(HKEY k) {
    return k.v >= 0x80000000u && k.v <= 0x80000006u;
}

// What a handle stands for: a copy of its key record, or an error code.
LONG resolve(HKEY key, OpenKey& out) {
    if (key == HKEY_CURRENT_USER) {
        out = OpenKey{HiveFile::defaultPath(), {}, true};
        return ERROR_SUCCESS;
    }
    if (isPredefined(key)) return ERROR_ACCESS_DENIED;
    KeyTable& t = keyTable();
    std::lock_guard lock(t.mutex);
    const OpenKey* k = t.keys.get(key.v);
    if (!k) return ERROR_INVALID_HANDLE;
    out = *k;
    return ERROR_SUCCESS;
}

LONG errorFor(const std::exception& e) {
    if (const auto* io = dynamic_cast<const HiveIoError*>(&e)) {
        switch (io->error()) {
            case EACCES:
            case EPERM:
            case EROFS:
                return ERROR_ACCESS_DENIED;
            case ENOSPC:
            case EDQUOT:
                return ERROR_DISK_FULL;
            default:
                break;
        }
    }
    return ERROR_CANTWRITE;
}

HKEY addHandle(OpenKey key) {
    KeyTable& t = keyTable();
    std::lock_guard lock(t.mutex);
    return HKEY(t.keys.add(gfx::HandleKind::Key, std::make_unique<OpenKey>(std::move(key))));
}

bool writableAccess(REGSAM access) {
    return (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
}

std::vector<std::string> join(const std::vector<std::string>& base, LPCSTR sub) {
    std::vector<std::string> path = base;
    if (sub)
        for (std::string& part : splitKeyPath(sub)) path.push_back(std::move(part));
    return path;
}

// Runs a read of the key's hive; `use` gets the key (null if it no longer exists).
template <class F>
LONG withKey(HKEY handle, F&& use) {
    OpenKey k;
    if (LONG rc = resolve(handle, k)) return rc;
    try {
        const Hive hive = HiveFile(k.file).read();
        const HiveKey* key = hive.find(k.path);
        if (!key) return ERROR_KEY_DELETED;
        return use(*key);
    } catch (const std::exception&) {
        return ERROR_CANTREAD;
    }
}

LONG copyOut(const void* src, DWORD needed, BYTE* data, DWORD* size) {
    if (data) {
        if (*size < needed) {
            *size = needed;
            return ERROR_MORE_DATA;
        }
        if (needed) std::memcpy(data, src, needed);
    }
    if (size) *size = needed;
    return ERROR_SUCCESS;
}

}  // namespace

std::string registryFilePath() {
    return HiveFile::defaultPath();
}

}  // namespace sys

using namespace sys;

LSTATUS RegOpenKeyExA(HKEY key, LPCSTR subKey, DWORD, REGSAM access, HKEY* result) {
    if (!result) return ERROR_INVALID_PARAMETER;
    *result = HKEY();
    OpenKey base;
    if (LONG rc = resolve(key, base)) return rc == ERROR_ACCESS_DENIED ? ERROR_FILE_NOT_FOUND : rc;
    OpenKey k;
    try {
        k = OpenKey{base.file, join(base.path, subKey), writableAccess(access)};
    } catch (const HiveError&) {
        return ERROR_BADKEY;
    }
    try {
        if (!HiveFile(k.file).read().find(k.path)) return ERROR_FILE_NOT_FOUND;
    } catch (const std::exception&) {
        return ERROR_CANTREAD;
    }
    *result = addHandle(std::move(k));
    return ERROR_SUCCESS;
}

LSTATUS RegCreateKeyExA(HKEY key, LPCSTR subKey, DWORD, LPSTR, DWORD, REGSAM access, const void*, HKEY* result,
                        DWORD* disposition) {
    if (!result || !subKey) return ERROR_INVALID_PARAMETER;
    *result = HKEY();
    OpenKey base;
    if (LONG rc = resolve(key, base)) return rc;
    if (!base.writable && *subKey) return ERROR_ACCESS_DENIED;
    OpenKey k;
    try {
        k = OpenKey{base.file, join(base.path, subKey), writableAccess(access)};
    } catch (const HiveError&) {
        return ERROR_BADKEY;
    }
    bool created = false, baseDeleted = false;
    try {
        HiveFile(k.file).update([&](Hive& hive) {
            if (!hive.find(base.path)) {
                baseDeleted = true;
                return false;
            }
            hive.create(k.path, &created);
            return created;
        });
    } catch (const std::exception& e) {
        return errorFor(e);
    }
    if (baseDeleted) return ERROR_KEY_DELETED;
    if (disposition) *disposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *result = addHandle(std::move(k));
    return ERROR_SUCCESS;
}

LSTATUS RegCloseKey(HKEY key) {
    if (isPredefined(key)) return ERROR_SUCCESS;
    KeyTable& t = keyTable();
    std::lock_guard lock(t.mutex);
    return t.keys.remove(key.v) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS RegQueryValueExA(HKEY key, LPCSTR valueName, DWORD*, DWORD* type, BYTE* data, DWORD* size) {
    if (data && !size) return ERROR_INVALID_PARAMETER;
    return withKey(key, [&](const HiveKey& k) -> LONG {
        const HiveValue* v = k.value(valueName ? valueName : "");
        if (!v) return ERROR_FILE_NOT_FOUND;
        if (type) *type = v->type;
        return copyOut(v->data.data(), static_cast<DWORD>(v->data.size()), data, size);
    });
}

LSTATUS RegSetValueExA(HKEY key, LPCSTR valueName, DWORD, DWORD type, const BYTE* data, DWORD size) {
    if (!data && size) return ERROR_INVALID_PARAMETER;
    OpenKey k;
    if (LONG rc = resolve(key, k)) return rc;
    if (!k.writable) return ERROR_ACCESS_DENIED;
    std::vector<uint8_t> bytes(data, data + size);
    // A string stored without its terminating zero gets one, as the platform stores it.
    if ((type == REG_SZ || type == REG_EXPAND_SZ) && (bytes.empty() || bytes.back() != 0)) bytes.push_back(0);
    bool missing = false;
    try {
        HiveFile(k.file).update([&](Hive& hive) {
            HiveKey* target = hive.find(k.path);
            if (!target) {
                missing = true;
                return false;
            }
            target->setValue(valueName ? valueName : "", type, std::move(bytes));
            return true;
        });
    } catch (const std::exception& e) {
        return errorFor(e);
    }
    return missing ? ERROR_KEY_DELETED : ERROR_SUCCESS;
}

LSTATUS RegDeleteValueA(HKEY key, LPCSTR valueName) {
    OpenKey k;
    if (LONG rc = resolve(key, k)) return rc;
    if (!k.writable) return ERROR_ACCESS_DENIED;
    LONG result = ERROR_SUCCESS;
    try {
        HiveFile(k.file).update([&](Hive& hive) {
            HiveKey* target = hive.find(k.path);
            if (!target) {
                result = ERROR_KEY_DELETED;
                return false;
            }
            if (!target->removeValue(valueName ? valueName : "")) {
                result = ERROR_FILE_NOT_FOUND;
                return false;
            }
            return true;
        });
    } catch (const std::exception& e) {
        return errorFor(e);
    }
    return result;
}

LSTATUS RegDeleteKeyA(HKEY key, LPCSTR subKey) {
    if (!subKey) return ERROR_INVALID_PARAMETER;
    OpenKey base;
    if (LONG rc = resolve(key, base)) return rc;
    std::vector<std::string> path;
    try {
        path = join(base.path, subKey);
    } catch (const HiveError&) {
        return ERROR_BADKEY;
    }
    if (path.size() <= base.path.size()) return ERROR_INVALID_PARAMETER;
    LONG result = ERROR_SUCCESS;
    try {
        HiveFile(base.file).update([&](Hive& hive) {
            HiveKey* target = hive.find(path);
            if (!target) {
                result = ERROR_FILE_NOT_FOUND;
                return false;
            }
            if (!target->children().empty()) {
                result = ERROR_ACCESS_DENIED;
                return false;
            }
            std::vector<std::string> parentPath(path.begin(), path.end() - 1);
            hive.find(parentPath)->removeChild(path.back());
            return true;
        });
    } catch (const std::exception& e) {
        return errorFor(e);
    }
    return result;
}

LSTATUS RegEnumKeyExA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD*, LPSTR, DWORD*, void*) {
    if (!name || !nameSize) return ERROR_INVALID_PARAMETER;
    return withKey(key, [&](const HiveKey& k) -> LONG {
        if (index >= k.children().size()) return ERROR_NO_MORE_ITEMS;
        auto it = k.children().begin();
        std::advance(it, index);
        const std::string& n = it->second->name();
        if (*nameSize < n.size() + 1) return ERROR_MORE_DATA;
        std::memcpy(name, n.c_str(), n.size() + 1);
        *nameSize = static_cast<DWORD>(n.size());
        return ERROR_SUCCESS;
    });
}

LSTATUS RegEnumValueA(HKEY key, DWORD index, LPSTR name, DWORD* nameSize, DWORD*, DWORD* type, BYTE* data,
                      DWORD* dataSize) {
    if (!name || !nameSize || (data && !dataSize)) return ERROR_INVALID_PARAMETER;
    return withKey(key, [&](const HiveKey& k) -> LONG {
        if (index >= k.values().size()) return ERROR_NO_MORE_ITEMS;
        auto it = k.values().begin();
        std::advance(it, index);
        const HiveValue& v = it->second;
        if (*nameSize < v.name.size() + 1) return ERROR_MORE_DATA;
        std::memcpy(name, v.name.c_str(), v.name.size() + 1);
        *nameSize = static_cast<DWORD>(v.name.size());
        if (type) *type = v.type;
        return copyOut(v.data.data(), static_cast<DWORD>(v.data.size()), data, dataSize);
    });
}
