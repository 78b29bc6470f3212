// The two pictures built into the view: whole BMP files among the
// program's resources, turned into packed bitmaps with their palettes and
// drawn at the visible area's top-left when asked for. The drawing view
// owns one (CDrawingView::BuiltinPictures()), which keeps whether its next
// paint shows them.
#pragma once
#include <vector>

#include "platform/base/wintypes.h"

class CDC;
class CPalette;

class CBuiltinPictures {
public:
    // Picture 1 (which != 0) or 2 as a packed bitmap (the file without its
    // 14-byte header) with its colours as a palette; FALSE when the file is
    // missing or does not begin with "BM".
    static BOOL Load(int which, std::vector<BYTE>& dib, CPalette& palette);
    // The same from the bytes of a whole BMP file.
    static BOOL PackedDibFromBmpFile(const std::vector<BYTE>& file, std::vector<BYTE>& dib, CPalette& palette);
    // Draws the packed bitmap at (x, y) at its own size, then frees it and
    // the palette.
    static void DrawPackedDib(CDC* dc, std::vector<BYTE>& dib, CPalette* palette, int x, int y, int width,
                              int height, int direct);
    // Both pictures at the visible area's top-left, the second beside the
    // first; each showing reads them anew and frees them afterwards.
    static void Draw(CDC* dc);

    // The next paint draws both pictures at the visible area's top-left,
    // the second beside the first, and clears the flag.
    void SetShowBuiltinPictures(int show) { m_bShowBuiltinPictures = show; }
    int GetShowBuiltinPictures() const { return m_bShowBuiltinPictures; }
    void DrawBuiltinPictures(CDC* dc) {
        Draw(dc);
        m_bShowBuiltinPictures = 0;
    }

private:
    int m_bShowBuiltinPictures = 0;
};
