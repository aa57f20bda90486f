#include "framework/Registry.h"

#include <vector>

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TRegistry) {}

namespace {

TRegDataType dataTypeOf(DWORD type) {
    switch (type) {
        case REG_SZ:
            return rdString;
        case REG_EXPAND_SZ:
            return rdExpandString;
        case REG_DWORD:
            return rdInteger;
        case REG_BINARY:
            return rdBinary;
        default:
            return rdUnknown;
    }
}

DWORD regTypeOf(TRegDataType type) {
    switch (type) {
        case rdString:
            return REG_SZ;
        case rdExpandString:
            return REG_EXPAND_SZ;
        case rdInteger:
            return REG_DWORD;
        case rdBinary:
            return REG_BINARY;
        default:
            return REG_NONE;
    }
}

// "\Software\X" is absolute: the root is its base and the leading delimiter goes.
bool isRelative(const AnsiString& key) {
    return key.empty() || key[0] != '\\';
}

AnsiString withoutLeadingDelimiter(const AnsiString& key) {
    return isRelative(key) ? key : key.substr(1);
}

AnsiString withoutTrailingDelimiters(AnsiString path) {
    while (!path.empty() && path.back() == '\\') path.pop_back();
    return path;
}

}  // namespace

TRegistry::TRegistry() : TRegistry(KEY_ALL_ACCESS) {}

TRegistry::TRegistry(REGSAM access) : rootKey_(HKEY_CURRENT_USER), access_(access) {}

TRegistry::~TRegistry() {
    CloseKey();
}

void TRegistry::SetRootKey(HKEY root) {
    if (root == rootKey_) return;
    rootKey_ = root;
    CloseKey();
}

HKEY TRegistry::baseKey(bool relative) const {
    return (!currentKey_ || !relative) ? rootKey_ : currentKey_;
}

void TRegistry::changeKey(HKEY key, const AnsiString& path) {
    CloseKey();
    currentKey_ = key;
    currentPath_ = path;
}

void TRegistry::CloseKey() {
    if (currentKey_) RegCloseKey(currentKey_);
    currentKey_ = HKEY();
    currentPath_.clear();
}

// Opens a key relative to the base the path names; null when it does not open.
HKEY TRegistry::openKey(const AnsiString& key, REGSAM access, AnsiString* fullPath) {
    const bool relative = isRelative(key);
    const AnsiString sub = withoutLeadingDelimiter(key);
    HKEY result;
    if (RegOpenKeyExA(baseKey(relative), sub.c_str(), 0, access, &result) != ERROR_SUCCESS) return HKEY();
    if (fullPath) {
        const AnsiString tail = withoutTrailingDelimiters(sub);
        *fullPath = (currentKey_ && relative && !currentPath_.empty()) ? currentPath_ + "\\" + tail : tail;
    }
    return result;
}

bool TRegistry::OpenKey(const AnsiString& key, bool canCreate) {
    const bool relative = isRelative(key);
    const AnsiString sub = withoutLeadingDelimiter(key);
    HKEY result;
    bool ok;
    if (!canCreate || sub.empty()) {
        ok = RegOpenKeyExA(baseKey(relative), sub.c_str(), 0, access_, &result) == ERROR_SUCCESS;
    } else {
        DWORD disposition = 0;
        ok = RegCreateKeyExA(baseKey(relative), sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_, nullptr,
                             &result, &disposition) == ERROR_SUCCESS;
    }
    if (!ok) return false;
    const AnsiString tail = withoutTrailingDelimiters(sub);
    changeKey(result, (currentKey_ && relative && !currentPath_.empty()) ? currentPath_ + "\\" + tail : tail);
    return true;
}

bool TRegistry::OpenKeyReadOnly(const AnsiString& key) {
    AnsiString path;
    const HKEY k = openKey(key, KEY_READ, &path);
    if (!k) return false;
    access_ = KEY_READ;
    changeKey(k, path);
    return true;
}

bool TRegistry::CreateKey(const AnsiString& key) {
    const bool relative = isRelative(key);
    const AnsiString sub = withoutLeadingDelimiter(key);
    HKEY result;
    DWORD disposition = 0;
    if (RegCreateKeyExA(baseKey(relative), sub.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access_, nullptr, &result,
                        &disposition) != ERROR_SUCCESS)
        throw ERegistryException("Failed to create key %s", {key});
    RegCloseKey(result);
    return true;
}

bool TRegistry::KeyExists(const AnsiString& key) {
    const HKEY k = openKey(key, KEY_READ, nullptr);
    if (!k) return false;
    RegCloseKey(k);
    return true;
}

namespace {
std::vector<AnsiString> subKeyNames(HKEY key) {
    std::vector<AnsiString> names;
    for (DWORD i = 0;; ++i) {
        char buffer[256];
        DWORD size = sizeof buffer;
        if (RegEnumKeyExA(key, i, buffer, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(buffer, size);
    }
    return names;
}
}  // namespace

bool TRegistry::deleteTree(HKEY base, const AnsiString& path) {
    HKEY k;
    if (RegOpenKeyExA(base, path.c_str(), 0, KEY_READ, &k) == ERROR_SUCCESS) {
        const std::vector<AnsiString> children = subKeyNames(k);
        RegCloseKey(k);
        for (const AnsiString& child : children) deleteTree(base, withoutTrailingDelimiters(path) + "\\" + child);
    }
    return RegDeleteKeyA(base, path.c_str()) == ERROR_SUCCESS;
}

bool TRegistry::DeleteKey(const AnsiString& key) {
    const bool relative = isRelative(key);
    return deleteTree(baseKey(relative), withoutLeadingDelimiter(key));
}

bool TRegistry::HasSubKeys() {
    return currentKey_ && !subKeyNames(currentKey_).empty();
}

std::vector<AnsiString> TRegistry::GetKeyNames() {
    return currentKey_ ? subKeyNames(currentKey_) : std::vector<AnsiString>{};
}

std::vector<AnsiString> TRegistry::GetValueNames() {
    std::vector<AnsiString> names;
    if (!currentKey_) return names;
    for (DWORD i = 0;; ++i) {
        char buffer[16384];
        DWORD size = sizeof buffer;
        if (RegEnumValueA(currentKey_, i, buffer, &size, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
        names.emplace_back(buffer, size);
    }
    return names;
}

bool TRegistry::GetDataInfo(const AnsiString& name, TRegDataInfo& info) {
    DWORD type = REG_NONE, size = 0;
    info = {};
    if (RegQueryValueExA(currentKey_, name.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    info.RegData = dataTypeOf(type);
    info.DataSize = static_cast<int32_t>(size);
    return true;
}

TRegDataType TRegistry::GetDataType(const AnsiString& name) {
    TRegDataInfo info;
    return GetDataInfo(name, info) ? info.RegData : rdUnknown;
}

int32_t TRegistry::GetDataSize(const AnsiString& name) {
    TRegDataInfo info;
    return GetDataInfo(name, info) ? info.DataSize : -1;
}

bool TRegistry::ValueExists(const AnsiString& name) {
    TRegDataInfo info;
    return GetDataInfo(name, info);
}

bool TRegistry::DeleteValue(const AnsiString& name) {
    return RegDeleteValueA(currentKey_, name.c_str()) == ERROR_SUCCESS;
}

int32_t TRegistry::getData(const AnsiString& name, void* buffer, uint32_t size, TRegDataType& type) {
    DWORD regType = REG_NONE;
    DWORD got = size;
    if (RegQueryValueExA(currentKey_, name.c_str(), nullptr, &regType, static_cast<BYTE*>(buffer), &got) !=
        ERROR_SUCCESS)
        throw ERegistryException("Failed to get data for '%s'", {name});
    type = dataTypeOf(regType);
    return static_cast<int32_t>(got);
}

void TRegistry::putData(const AnsiString& name, const void* buffer, uint32_t size, TRegDataType type) {
    if (RegSetValueExA(currentKey_, name.c_str(), 0, regTypeOf(type), static_cast<const BYTE*>(buffer), size) !=
        ERROR_SUCCESS)
        throw ERegistryException("Failed to set data for '%s'", {name});
}

int32_t TRegistry::ReadInteger(const AnsiString& name) {
    int32_t value = 0;
    TRegDataType type;
    getData(name, &value, sizeof value, type);
    if (type != rdInteger) throw ERegistryException("Invalid data type for '%s'", {name});
    return value;
}

void TRegistry::WriteInteger(const AnsiString& name, int32_t value) {
    putData(name, &value, sizeof value, rdInteger);
}

AnsiString TRegistry::ReadString(const AnsiString& name) {
    const int32_t size = GetDataSize(name);
    if (size <= 0) return {};
    // The hive holds that many bytes; the buffer is no larger than what exists.
    std::vector<char> buffer(static_cast<size_t>(size));
    TRegDataType type;
    const int32_t got = getData(name, buffer.data(), static_cast<uint32_t>(size), type);
    if (type != rdString && type != rdExpandString) throw ERegistryException("Invalid data type for '%s'", {name});
    AnsiString s(buffer.data(), static_cast<size_t>(got));
    const size_t zero = s.find('\0');
    if (zero != AnsiString::npos) s.resize(zero);
    return s;
}

void TRegistry::WriteString(const AnsiString& name, const AnsiString& value) {
    putData(name, value.c_str(), static_cast<uint32_t>(value.size() + 1), rdString);
}

int32_t TRegistry::ReadBinaryData(const AnsiString& name, void* buffer, int32_t bufferSize) {
    TRegDataInfo info;
    if (!GetDataInfo(name, info)) throw ERegistryException("Failed to get data for '%s'", {name});
    if (info.RegData != rdBinary && info.RegData != rdUnknown)
        throw ERegistryException("Invalid data type for '%s'", {name});
    if (info.DataSize > bufferSize) throw ERegistryException("Failed to get data for '%s'", {name});
    TRegDataType type;
    return getData(name, buffer, static_cast<uint32_t>(bufferSize < 0 ? 0 : bufferSize), type);
}

void TRegistry::WriteBinaryData(const AnsiString& name, const void* buffer, int32_t size) {
    putData(name, buffer, static_cast<uint32_t>(size < 0 ? 0 : size), rdBinary);
}
