#include "skin/SeBlockStream.h"

#include "framework/ClassBuilder.h"

QUIZ_CLASS_INFO(TSeBlockStream) {}
