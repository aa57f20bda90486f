#pragma once
// The framework's graphics in one include: drawing tools, canvases, pictures (bitmaps, JPEG
// images, icons) and the picture holder.
#include "framework/Bitmap.h"
#include "framework/Canvas.h"
#include "framework/Graphic.h"
#include "framework/GraphicsObjects.h"
#include "framework/Icon.h"
#include "framework/Jpeg.h"
#include "framework/Picture.h"
