#pragma once
// Objects that can be copied onto one another and whose published properties component data
// stores. Assign(Source) copies Source into this object: Source->AssignTo(this) decides, and
// where neither side knows the other the copy fails with EConvertError
// "Cannot assign a TSource to a TDest".
#include "framework/Object.h"

class TPersistent : public TObject {
    QUIZ_CLASS(TPersistent, TObject);

public:
    TPersistent() = default;
    virtual void Assign(TPersistent* source);
    // The name that identifies the object in messages (a component's name, else the class name).
    virtual AnsiString GetNamePath() const;

protected:
    // Copies this object into `dest`; the default knows no destination.
    virtual void AssignTo(TPersistent* dest);
    [[noreturn]] void AssignError(TPersistent* source);
    // The object this one belongs to, when it is a part of another (a font of a control).
    virtual TPersistent* GetOwner() const { return nullptr; }
};
