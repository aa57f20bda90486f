#pragma once
// Skin objects as the skin stream holds them: a registry of the classes a skin may name, the
// operations of a skin object that loading drives, and the object records.
//
// Record forms:
//   text    class name string, then a string with the object's component data in text form
//           (top-level objects of the standard body);
//   binary  class name string, int32 length L, L bytes of component data in binary form
//           (top-level objects of the max body, and every child).
// A parent keeps its children in its binary property `Objects`:
//   int32 (child count OR 0x000F0000), then one binary record per child;
// a count without those four bits counts text records instead (older skins). A leaf writes
// 0x000F0000.
//
// A record of a class that is not registered is skipped: both forms carry their length, so the
// rest of the skin still loads and the object is simply missing, which every lookup tolerates.
#include <functional>
#include <span>
#include <string_view>

#include "framework/Component.h"
#include "framework/Stream.h"
#include "platform/gfx/TextFlags.h"  // DEFAULT_CHARSET

class TseBitmapList;

// What loading, hue shifting and clearing a skin ask of each skin object. TSeSkinObject (the
// root of the skin object classes) implements it next to its component base.
class ISeSkinObject {
public:
    // The charset of every font of the object and its descendants.
    virtual void SetFontCharset(int charset) = 0;
    // The skin's bitmaps, for the object and its descendants.
    virtual void SetBitmapList(TseBitmapList* list) = 0;
    // After reading: children first, then the object's links are resolved against the bitmaps.
    virtual void AfterLoad() = 0;
    // Turns the hue of the object's colours and its descendants'.
    virtual void ChangeHue(int delta) = 0;

protected:
    ~ISeSkinObject() = default;
};

inline constexpr int32_t kSkinBinaryRecordsFlag = 0x000F0000;

enum class TSeRecordForm { Text, Binary };

// The classes a skin may name, found by exact (case-sensitive) class name. Registering a class
// twice keeps one entry.
void RegisterSkinObjectClass(TClass cls);
void UnRegisterSkinObjectClass(TClass cls);
TClass FindSkinObjectClass(std::string_view className);

// Reads one record, makes the object (owned by `owner`, or by nobody for a top-level object),
// reads its component data and calls SetFontCharset(DEFAULT_CHARSET). Null when the class is not
// registered (the record is skipped). Raises EReadError for broken data; an object without owner
// is freed then.
TComponent* ReadSkinObjectRecord(TStream& stream, TComponent* owner, TSeRecordForm form);
void WriteSkinObjectRecord(TStream& stream, TComponent& object, TSeRecordForm form);

// The data of an `Objects` property: each child read is owned by `parent` and handed to `add` in
// order.
void ReadSkinObjectList(TStream& stream, TComponent* parent, const std::function<void(TComponent*)>& add);
void WriteSkinObjectList(TStream& stream, std::span<TComponent* const> children);
