/*
 * Routes WM_SWITCHSCREEN to TGameHost's recorder; TVerdictRecorder registers nothing.
 */
#include "unit/quiz/GameFixture.h"

QUIZ_CLASS_INFO(TGameHost) {
    c.message(WM_SWITCHSCREEN, &TGameHost::WMSwitchScreen);
}

QUIZ_CLASS_INFO(TVerdictRecorder) {}
