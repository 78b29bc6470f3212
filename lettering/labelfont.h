// The stroke label font: short labels next to the cursor
// drawn with a vector stroke font in an inverting raster operation, so that
// drawing a label a second time at the same place erases it. The font is
// held as CHR-format stroke-font data, read in place:
//   129  int16        number of characters n
//   132  byte         code of the first character f
//   136  signed byte  top: height of the capitals above the baseline
//   138  signed byte  descender: depth below the baseline (negative)
//   144  n × int16    offset of each character's strokes from 144 + 3n
//   144 + 2n  n bytes advance widths
//   144 + 3n  ...     strokes: two bytes a step; bit 7 of both set draws a
//                     line to the point, of one only moves to it, of none
//                     ends the character; the low 7 bits are x and y (y
//                     taken as y - 128 from 128 + descender on, upward).
// The program's own font covers printable ASCII (our own design).
#pragma once
#include <vector>

#include "platform/base/wintypes.h"

class CDC;

class StrokeLabelFont {
public:
    StrokeLabelFont() = default;
    StrokeLabelFont(const BYTE* data, int size) : m_pData(data), m_nSize(size) {}

    // The program's font, built once.
    static const StrokeLabelFont& Builtin();
    // The CHR data of the program's font.
    static const std::vector<BYTE>& BuiltinData();

    // Draws text with its top-left at device point (x, y), width and height
    // in pixels (a negative height: that height with proportional widths).
    // 1 when drawn, 0 when refused.
    int Draw(CDC* dc, int x, int y, const char* text, int width, int height) const;

    const BYTE* m_pData = nullptr;
    int m_nSize = 0;
};
