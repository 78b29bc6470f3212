// The pictures of the pattern and motif clipboards: an item's thumbnail in
// the clipboard lists and the preview that repeats it the way a fill does,
// and the millimetre text of their edits.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CBitmap;
class CDC;
class CObject;
class CWnd;

// The look of the thumbnail lists (the clipboard dialogs and the colour
// sort): check-box state images from bitmap 158, white labels on teal.
namespace ThumbnailListLook {
constexpr UINT kStateBitmap = 158;
constexpr int kStateImageWidth = 16;
constexpr COLORREF kStateMask = RGB(255, 0, 0);
constexpr COLORREF kTextColour = RGB(255, 255, 255);
constexpr COLORREF kLabelBackColour = RGB(64, 128, 128);
}  // namespace ThumbnailListLook

constexpr int kClipThumbWidth = 48;
constexpr int kClipThumbHeight = 36;

// Two decimals cut (not rounded) after rounding to 8 significant digits,
// with a "-" for a negative value: 12.3456 gives "12.34".
CString FormatMillimetres(double mm);
// Pixels per design unit that fit the tile into 40 x 30; 0 for a tile
// without size.
double ClipPreviewScale(const PatternTileParams& tile);
// The item's thumbnail: a 48 x 36 bitmap (compatible with refDC) on the
// background, the item drawn centred in the inner 40 x 30 pixels. A bitmap
// pattern shows the background alone.
void RenderClipThumbnail(CDC* refDC, CBitmap& out, CObject* item, COLORREF background);
// The item repeated as its lattice lays it over the control at the scale,
// on black, shown on the control through picture. False, with the control
// left as it was, when no tile touches it.
bool DrawTilePreview(CObject* item, double scale, CWnd* control, CBitmap& picture);
