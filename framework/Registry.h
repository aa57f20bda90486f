#pragma once
// The registry object: a key of the user's hive opened by path, its values read and written by
// name. A path that starts with "\" is taken from the root key, any other from the key open now.
// Reading a value that is missing or too large for its type raises ERegistryException
// "Failed to get data for '<name>'", one of another type "Invalid data type for '<name>'", and a
// write that fails "Failed to set data for '<name>'". Opening returns false instead of raising.
#include <cstdint>
#include <vector>

#include "framework/Exceptions.h"
#include "framework/Object.h"
#include "platform/sys/Registry.h"

QUIZ_DECLARE_EXCEPTION(ERegistryException, Exception);

enum TRegDataType { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
    TRegDataType RegData = rdUnknown;
    int32_t DataSize = 0;
};

class TRegistry : public TObject {
    QUIZ_CLASS(TRegistry, TObject);

public:
    // The root is HKEY_CURRENT_USER, keys open with full access.
    TRegistry();
    explicit TRegistry(REGSAM access);
    ~TRegistry() override;

    HKEY RootKey() const { return rootKey_; }
    // Changing the root closes the key open now.
    void SetRootKey(HKEY root);
    HKEY CurrentKey() const { return currentKey_; }
    // The path of the key open now, below the root ("Software\Norvane").
    const AnsiString& CurrentPath() const { return currentPath_; }
    REGSAM Access() const { return access_; }
    void SetAccess(REGSAM access) { access_ = access; }

    // Opens (with canCreate: creates if needed) a key and makes it the current one.
    bool OpenKey(const AnsiString& key, bool canCreate);
    // Opens an existing key for reading only; the access becomes KEY_READ.
    bool OpenKeyReadOnly(const AnsiString& key);
    void CloseKey();
    // Creates a key without opening it; ERegistryException "Failed to create key %s" on failure.
    bool CreateKey(const AnsiString& key);
    // Deletes a key with everything below it.
    bool DeleteKey(const AnsiString& key);
    bool KeyExists(const AnsiString& key);
    bool HasSubKeys();
    std::vector<AnsiString> GetKeyNames();
    std::vector<AnsiString> GetValueNames();

    bool ValueExists(const AnsiString& name);
    bool DeleteValue(const AnsiString& name);
    bool GetDataInfo(const AnsiString& name, TRegDataInfo& info);
    TRegDataType GetDataType(const AnsiString& name);
    // The value's size in bytes, or -1 when it does not exist.
    int32_t GetDataSize(const AnsiString& name);

    int32_t ReadInteger(const AnsiString& name);
    void WriteInteger(const AnsiString& name, int32_t value);
    bool ReadBool(const AnsiString& name) { return ReadInteger(name) != 0; }
    void WriteBool(const AnsiString& name, bool value) { WriteInteger(name, value ? 1 : 0); }
    // A missing string value reads as empty.
    AnsiString ReadString(const AnsiString& name);
    void WriteString(const AnsiString& name, const AnsiString& value);
    // Copies the value into the buffer; returns its size. The value must fit.
    int32_t ReadBinaryData(const AnsiString& name, void* buffer, int32_t bufferSize);
    void WriteBinaryData(const AnsiString& name, const void* buffer, int32_t size);

private:
    HKEY baseKey(bool relative) const;
    HKEY openKey(const AnsiString& key, REGSAM access, AnsiString* fullPath);
    void changeKey(HKEY key, const AnsiString& path);
    int32_t getData(const AnsiString& name, void* buffer, uint32_t size, TRegDataType& type);
    void putData(const AnsiString& name, const void* buffer, uint32_t size, TRegDataType type);
    bool deleteTree(HKEY base, const AnsiString& path);

    HKEY rootKey_;
    HKEY currentKey_;
    AnsiString currentPath_;
    REGSAM access_;
};
