#pragma once
// TPicture: a holder for any kind of picture (bitmap, JPEG image, icon). It owns its graphic;
// assigning a graphic copies it into a new one of the same class. Asking for Bitmap replaces a
// picture of another kind by an empty bitmap. Component data stores a picture as the binary
// property "Data": the graphic's class name (a length byte and the name), then its own data.
#include "framework/Graphic.h"

class TBitmap;
class TIcon;

class TPicture : public TPersistent {
    QUIZ_CLASS(TPicture, TPersistent);

public:
    TPicture();
    ~TPicture() override;
    void Assign(TPersistent* source) override;

    TGraphic* Graphic() const { return graphic_.get(); }
    // A copy of `graphic` (null empties the picture).
    void SetGraphic(TGraphic* graphic);
    TBitmap* Bitmap();
    void SetBitmap(TBitmap* bitmap);
    TIcon* Icon();
    void SetIcon(TIcon* icon);
    int Width() const;
    int Height() const;
    bool Empty() const;

    // The graphic class of the file's extension loads the file; EInvalidGraphic "Unknown picture
    // file extension (.xyz)" for an extension nobody registered.
    void LoadFromFile(const AnsiString& fileName);
    void SaveToFile(const AnsiString& fileName) const;
    // A stream holding a bitmap, JPEG or icon file, told apart by its first bytes.
    void LoadFromStream(TStream& stream);

    void ReadData(TStream& stream);
    void WriteData(TStream& stream) const;

    TNotifyEvent OnChange;
    // The owner the picture belongs to (a TImage), for messages and Assign.
    void SetOwner(TPersistent* owner) { owner_ = owner; }

protected:
    void AssignTo(TPersistent* dest) override;
    TPersistent* GetOwner() const override { return owner_; }
    virtual void Changed(TObject* sender);

private:
    void setOwned(TGraphic* graphic);
    bool hasData() const { return graphic_ != nullptr; }

    TOwned<TGraphic> graphic_;
    TPersistent* owner_ = nullptr;
};
