// Bitmaps and icons of the program: resources/bitmaps/<id>.bmp and
// resources/icons/<id>.bmp (our own drawings). An icon file is a BMP whose
// alpha channel (32 bits) or magenta pixels (other depths) are transparent.
#pragma once
#include <string>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/win/controls/ctrlmsg.h"

class CBitmap;
class CDC;
class QImage;

// Magenta marks the see-through pixels of icons without an alpha channel.
constexpr COLORREF kIconTransparent = 0x00FF00FF;

namespace stitchora::win {
// Folders searched before the program's resources (each holding bitmaps/
// and icons/; tests keep fixtures there).
void AddResourceFolder(const std::string& folder);
// The picture of a BMP file (file header, info header, colour table,
// rows); false when the file is missing or not a bitmap.
bool LoadBmpFile(const std::string& path, QImage& out, std::vector<RGBQUAD>* colorTable = nullptr);
QImage IconImage(HICON hIcon);
}  // namespace stitchora::win

// Loads bitmap resource nID into the bitmap: FALSE when it is missing or
// malformed (the bitmap stays as it was). The colours are the file's own
// (an indexed bitmap's colour table is not mapped onto a system palette);
// colorTable receives that table (empty for direct colours).
BOOL LoadBitmapResource(CBitmap& bitmap, UINT nID, std::vector<RGBQUAD>* colorTable = nullptr);
// Icon resource nID; loaded once and shared (null when missing).
HICON LoadIconResource(UINT nID);
// Makes icon resource nID the icon of every window of the program; FALSE
// when it is missing.
BOOL SetProgramIcon(UINT nID);
// An icon of its own from an image (alpha kept); free with DestroyIcon.
HICON CreateIconFromImage(const QImage& image);
BOOL DestroyIcon(HICON hIcon);
// Draws the icon at (x, y), its transparent pixels leaving the target.
BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon);
// Draws an image with alpha onto a DC's target at a logical point.
void DrawImageOnDC(CDC* pDC, int x, int y, const QImage& image);
