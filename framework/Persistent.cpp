#include "framework/Persistent.h"

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TPersistent) {}

void TPersistent::Assign(TPersistent* source) {
    if (source)
        source->AssignTo(this);
    else
        AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) {
    dest->AssignError(this);
}

void TPersistent::AssignError(TPersistent* source) {
    const AnsiString sourceName = source ? source->ClassName() : AnsiString("nil");
    throw EConvertError("Cannot assign a %s to a %s", {sourceName, ClassName()});
}

AnsiString TPersistent::GetNamePath() const {
    return ClassName();
}
