#pragma once
// One painter per topic emblem (see Emblems.h), each in its own file.
#include "tools/mkmedia/Emblems.h"

namespace media {

void emblemBook(const Pen& pen);
void emblemPalette(const Pen& pen);
void emblemTemple(const Pen& pen);
void emblemMasks(const Pen& pen);
void emblemCat(const Pen& pen);
void emblemHelmet(const Pen& pen);
void emblemDress(const Pen& pen);
void emblemChefHat(const Pen& pen);

}  // namespace media
