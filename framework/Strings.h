#pragma once
// Lists of strings, each with an object reference attached (a list box's items: the text shown
// and the entry it stands for). TStrings is the interface every list of strings offers; TStringList
// keeps them, optionally sorted, and tells its OnChanging/OnChange listeners around every change
// (once for a whole BeginUpdate/EndUpdate batch).
#include <string_view>
#include <vector>

#include "framework/Event.h"
#include "framework/Persistent.h"

class TStream;

class TStrings : public TPersistent {
    QUIZ_CLASS(TStrings, TPersistent);

public:
    TStrings() = default;

    virtual int Count() const = 0;
    // EStringListError "List index out of bounds (%d)" outside 0 .. Count-1.
    virtual AnsiString Get(int index) const = 0;
    virtual void Put(int index, const AnsiString& s);
    virtual TObject* GetObject(int index) const { return nullptr; }
    virtual void PutObject(int index, TObject* object) {}
    AnsiString Strings(int index) const { return Get(index); }
    void SetStrings(int index, const AnsiString& s) { Put(index, s); }
    TObject* Objects(int index) const { return GetObject(index); }
    void SetObjects(int index, TObject* object) { PutObject(index, object); }

    virtual int Add(const AnsiString& s);
    virtual int AddObject(const AnsiString& s, TObject* object);
    virtual void Insert(int index, const AnsiString& s) = 0;
    void InsertObject(int index, const AnsiString& s, TObject* object);
    virtual void Delete(int index) = 0;
    virtual void Clear() = 0;
    virtual void Exchange(int index1, int index2);
    void Move(int curIndex, int newIndex);
    void AddStrings(const TStrings* strings);
    void Assign(TPersistent* source) override;

    virtual int IndexOf(std::string_view s) const;
    int IndexOfObject(const TObject* object) const;
    bool Equals(const TStrings* other) const;

    // The lines joined by CR LF (each followed by one); setting splits at CR LF, LF or CR.
    AnsiString Text() const;
    void SetText(std::string_view text);
    // Items separated by commas, quoted where they hold a comma, a space or a quote.
    AnsiString CommaText() const;
    void SetCommaText(std::string_view text);

    void LoadFromStream(TStream& stream);
    void SaveToStream(TStream& stream) const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return updateCount_; }

protected:
    // Called when the first BeginUpdate starts and the last EndUpdate ends a batch.
    virtual void SetUpdateState(bool updating) {}
    [[noreturn]] void Error(int index) const;

private:
    int updateCount_ = 0;
};

QUIZ_DECLARE_EXCEPTION(EStringListError, Exception);

QUIZ_ENUM(TDuplicates, dupIgnore, dupAccept, dupError);

class TStringList : public TStrings {
    QUIZ_CLASS(TStringList, TStrings);

public:
    TStringList() = default;

    int Count() const override { return static_cast<int>(items_.size()); }
    AnsiString Get(int index) const override;
    void Put(int index, const AnsiString& s) override;
    TObject* GetObject(int index) const override;
    void PutObject(int index, TObject* object) override;
    int Add(const AnsiString& s) override;
    int AddObject(const AnsiString& s, TObject* object) override;
    void Insert(int index, const AnsiString& s) override;
    void Delete(int index) override;
    void Clear() override;
    void Exchange(int index1, int index2) override;
    int IndexOf(std::string_view s) const override;

    // Sorted lists keep their order on every Add and refuse Insert (EStringListError).
    bool Sorted() const { return sorted_; }
    void SetSorted(bool value);
    TDuplicates Duplicates() const { return duplicates_; }
    void SetDuplicates(TDuplicates value) { duplicates_ = value; }
    bool CaseSensitive() const { return caseSensitive_; }
    void SetCaseSensitive(bool value);
    // Where `s` is or would go in a sorted list; true when it is there.
    bool Find(std::string_view s, int& index) const;
    virtual void Sort();

    TNotifyEvent OnChange;
    TNotifyEvent OnChanging;

protected:
    virtual void Changed();
    virtual void Changing();
    void SetUpdateState(bool updating) override;
    int Compare(std::string_view a, std::string_view b) const;

private:
    struct Item {
        AnsiString text;
        TObject* object = nullptr;
    };
    void insertItem(int index, const AnsiString& s, TObject* object);
    void check(int index) const;

    std::vector<Item> items_;
    bool sorted_ = false;
    bool caseSensitive_ = false;
    TDuplicates duplicates_ = dupIgnore;
};
