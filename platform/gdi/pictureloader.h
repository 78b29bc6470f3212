// The system's picture loader: picture files that no reader of the program
// serves (PNG among them) are read by Qt's image readers.
#pragma once

class CBitmap;

// Reads the file into a 32-bit bitmap at its own pixel size, with the dots
// per inch that the file states (0 when it states none). 1 or 0.
int LoadPictureViaOle(const char* path, CBitmap& bitmap, double& dpiX, double& dpiY);
