#pragma once
// TSeSkinSource: one loaded skin in memory. It holds the five header strings, the skin's bitmaps
// and its top-level skin objects (owned; their children belong to them), and loads and saves the
// whole through a skin filter (SeSkinFilters.h). While `Changing` is set every object lookup
// answers nothing, so controls draw unskinned during a skin swap.
//
// The objects are kept as components; the skin object classes (TSeSkinObject and its family)
// implement ISeSkinObject, which is all loading and hue shifting need. The typed lookups are
// templates so that callers get TSeSkinObject* where that class is known:
//   TSeSkinObject* form = source->GetFormObject();
#include <memory>
#include <string_view>
#include <vector>

#include "framework/Component.h"
#include "framework/Properties.h"
#include "framework/Stream.h"
#include "framework/StringUtils.h"
#include "skin/SeBitmapList.h"
#include "skin/SeSkinObjectRecords.h"

class TSeSkinObject;

class TSeSkinSource : public TComponent {
    QUIZ_CLASS(TSeSkinSource, TComponent);

public:
    explicit TSeSkinSource(TComponent* owner = nullptr);
    ~TSeSkinSource() override;
    void BeforeDestruction() override;

    // Published header.
    const AnsiString& SkinName() const { return skinName_; }
    const AnsiString& SkinVersion() const { return skinVersion_; }
    const AnsiString& Author() const { return author_; }
    const AnsiString& AuthorEMail() const { return authorEMail_; }
    const AnsiString& AuthorURL() const { return authorURL_; }
    void SetSkinName(const AnsiString& v) { skinName_ = v; }
    void SetSkinVersion(const AnsiString& v) { skinVersion_ = v; }
    void SetAuthor(const AnsiString& v) { author_ = v; }
    void SetAuthorEMail(const AnsiString& v) { authorEMail_ = v; }
    void SetAuthorURL(const AnsiString& v) { authorURL_ = v; }

    TseBitmapList& Bitmaps() { return bitmaps_; }
    const TseBitmapList& Bitmaps() const { return bitmaps_; }

    bool Changing() const { return changing_; }
    void SetChanging(bool value) { changing_ = value; }
    // The hue shift now applied to bitmaps and objects (0 after construction; Clear keeps it).
    int AppliedHue() const { return appliedHue_; }

    // Top-level objects.
    int Count() const { return static_cast<int>(objects_.size()); }
    // The object at `index` whatever `Changing` says; null outside 0..Count-1.
    TComponent* ObjectAt(int index) const;
    // Takes ownership (the object has no owner component); for readers and skin builders.
    void AddObject(TComponent* object);
    // Frees every object and every bitmap.
    void Clear();

    // Null outside 0..Count-1 or while Changing.
    template <class T = TSeSkinObject>
    T* GetObject(int index) const {
        return changing_ ? nullptr : dynamic_cast<T*>(ObjectAt(index));
    }
    // The first top-level object of that name, ignoring case.
    template <class T = TSeSkinObject>
    T* GetObjectByName(std::string_view name) const {
        return dynamic_cast<T*>(FindObjectComponent(name));
    }
    // The first top-level object whose published `Kind` has that value.
    template <class T = TSeSkinObject, class Kind>
    T* GetObjectByKind(Kind kind) const {
        return dynamic_cast<T*>(FindObjectComponentByKind(static_cast<int64_t>(kind)));
    }
    // "Form" by name, else the first object of kind skForm.
    template <class T = TSeSkinObject>
    T* GetFormObject() const {
        if (T* byName = GetObjectByName<T>("Form")) return byName;
        return dynamic_cast<T*>(FindObjectComponentByKind(kSkFormKind));
    }
    TComponent* FindObjectComponent(std::string_view name) const;
    TComponent* FindObjectComponentByKind(int64_t kind) const;

    // Through the default filter (TSeSkinFilterCompressed); loading ends with UnmaskClientObjects.
    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream);
    // The filter is chosen by the file's extension. A relative name that does not exist is tried
    // again beside the executable; a missing file or an unknown extension loads nothing.
    void LoadFromFile(const std::string& fileName);
    // The default filter when the extension is unknown; the file is replaced.
    void SaveToFile(const std::string& fileName);

    // In each top-level object, the first object of kind skClient (depth first, children in
    // order) stops taking part in window shaping (Masked := false).
    void UnmaskClientObjects();
    // Turns bitmaps and objects from the applied hue to `shift`.
    void ChangeHue(int shift);

    // The ordinal of skForm in TSeKind, for the kind lookup of GetFormObject.
    static constexpr int64_t kSkFormKind = 1;

private:
    AnsiString skinName_ = "Untitled";
    AnsiString skinVersion_ = "3.4.7";
    AnsiString author_ = "Quizarium";
    AnsiString authorEMail_ = "";
    AnsiString authorURL_ = "";
    TseBitmapList bitmaps_;
    std::vector<TComponent*> objects_;
    bool changing_ = false;
    int appliedHue_ = 0;
};

// The skin as a binary property of form data ("SkinStream"): one byte, 0 when no skin follows and
// any other value when the default filter's stream form of the skin follows. Loading returns false
// (and leaves the source alone) for a 0 byte.
bool LoadSkinProperty(TStream& stream, TSeSkinSource& source);
// Writes `marker` and the skin when the source has objects, else the single byte 0.
void SaveSkinProperty(TStream& stream, TSeSkinSource& source, uint8_t marker);
