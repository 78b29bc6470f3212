// Cursor pictures: one SVG drawing per cursor resource of the program, kept
// in its resources as :/cursors/<name>.svg and named by what it shows. Each
// is drawn on a 32 x 32 grid in black (#000) and white (#fff); the loader
// edges the drawing with white so that it shows on light and dark ground
// alike and renders it at the screen's scale, so that it stays sharp on
// scaled screens. Callers keep loading cursors by resource number: the
// table gives each number its drawing and its hot spot.
#pragma once
#include <QPixmap>
#include <QStringList>
#include <span>
#include <string>

#include "platform/base/wintypes.h"

// The grid a cursor is drawn on, in device-independent pixels.
constexpr int kCursorGrid = 32;

struct CursorPictureRow {
    UINT id;           // the cursor resource number
    const char* name;  // its drawing
    int hotX, hotY;    // the hot spot, on the grid
};

// Every cursor resource, by number.
std::span<const CursorPictureRow> CursorPictureTable();
// The row of a cursor resource, or null for a number that is none.
const CursorPictureRow* FindCursorPicture(UINT nID);
// Every cursor drawing in the resources, sorted.
QStringList CursorPictureNames();
// The drawing, edged, kCursorGrid device-independent pixels square at a
// device pixel ratio; a null pixmap when there is no such drawing.
QPixmap CursorPicture(const std::string& name, qreal dpr);
