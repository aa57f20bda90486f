/*
 * Holds the shared links; GameAsk prefers Ask, else a message box: Yes gives 1, otherwise 2.
 */
#include "quiz/GameLinks.h"

#include "framework/Forms.h"
#include "platform/gfx/Cp1251.h"

TGameLinks GameLinks;

int GameAsk(const AnsiString& Question) {
    if (GameLinks.Ask) return GameLinks.Ask(Question);
    return Application->MessageBox(Question, "Квизарий"_cp, MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 2;
}
