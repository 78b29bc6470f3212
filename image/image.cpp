#include "image/image.h"

int CImage::LoadPictureFile(const char*) { return 0; }
