// Cursor pictures: the table of cursor resources and the edged rendering.
#include "platform/win/cursorpicture.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include "platform/win/commandpicture.h"

namespace {
// Prefix of the compiled-in resources; listing the drawings and loading one both start from it.
constexpr const char* kFolder = ":/cursors/";

// Resource number, drawing, hot spot.
constexpr CursorPictureRow kCursors[] = {
    {144, "zoom-in", 10, 10},
    {145, "zoom-out", 10, 10},
    {146, "pan", 15, 15},
    {147, "zoom-realtime", 10, 10},
    {151, "pick", 1, 1},
    {152, "letter-choose", 1, 1},
    {154, "draw-rectangle", 7, 7},
    {155, "draw-ellipse", 7, 7},
    {156, "draw-polygon", 7, 7},
    {157, "draw-spiral", 7, 7},
    {158, "draw-mesh", 7, 7},
    {162, "letter-choose-marker", 1, 1},
    {167, "draw-circle", 7, 7},
    {176, "letter-choose-node", 1, 1},
    {178, "node-edit-control-point", 1, 1},
    {179, "pick-target", 28, 14},
    {181, "measure", 7, 7},
    {182, "stitch-edit", 1, 1},
    {183, "input-line", 7, 7},
    {184, "input-point", 7, 7},
    {187, "motif-reference-line", 1, 1},
    {188, "copy", 1, 1},
    {207, "draw-sector", 7, 7},
    {226, "skew-vertical", 15, 15},
    {227, "rotate", 15, 15},
    {228, "stitch-edit-stitch", 7, 7},
    {229, "stitch-edit-jump", 7, 7},
    {233, "mode-copy", 8, 8},
    {234, "mode-move", 8, 8},
    {235, "mode-rotate", 8, 8},
    {236, "mode-rotate-copies", 8, 8},
    {237, "mode-mirror-vertical-axis", 8, 8},
    {238, "mode-mirror-vertical-axis-copies", 8, 8},
    {239, "mode-mirror-horizontal-axis", 8, 8},
    {240, "mode-mirror-horizontal-axis-copies", 8, 8},
    {241, "mode-mirror-any-axis", 8, 8},
    {242, "mode-mirror-any-axis-copies", 8, 8},
    {245, "letter-digitise", 15, 15},
    {246, "letter-digitise-marker", 15, 15},
    {247, "letter-digitise-node", 15, 15},
    {278, "guide-end-22", 15, 15},
    {279, "guide-end-67", 15, 15},
    {280, "guide-end-112", 15, 15},
    {281, "guide-end-157", 15, 15},
    {282, "mode-move-copies", 8, 8},
    {283, "pick-target-ctrl", 28, 14},
    {284, "digitizer-cross", 15, 15},
    {285, "tablet-edge-top-left", 1, 1},
    {286, "tablet-edge-top", 15, 1},
    {287, "tablet-edge-top-right", 30, 1},
    {288, "tablet-edge-bottom-right", 30, 30},
    {289, "tablet-edge-bottom-left", 1, 30},
    {290, "tablet-edge-bottom", 15, 30},
    {291, "tablet-edge-left", 1, 15},
    {292, "tablet-edge-right", 30, 15},
    {293, "mode-place-horizontally", 8, 8},
    {294, "mode-place-horizontally-copies", 8, 8},
    {295, "digitizer-step-1", 15, 15},
    {296, "digitizer-step-2", 15, 15},
    {297, "digitizer-step-3", 15, 15},
    {298, "digitizer-step-4", 15, 15},
    {299, "digitizer-step-5", 15, 15},
    {300, "digitizer-step-6", 15, 15},
    {301, "digitizer-step-7", 15, 15},
    {302, "digitizer-step-8", 15, 15},
    {303, "digitizer-step-9", 15, 15},
    {304, "digitizer-step-10", 15, 15},
    {305, "digitizer-step-11", 15, 15},
    {306, "step-repeat-selection", 8, 8},
    {307, "step-repeat-pattern", 8, 8},
    {308, "step-repeat-motif", 8, 8},
    {309, "mode-set-size-copies", 8, 8},
    {310, "mode-set-size", 8, 8},
};

// The drawing with a white edge round its ink, radius pixels wide: the
// edge takes the strongest cover of the ink within that radius.
QImage Edged(const QImage& ink, int radius) {
    // Premultiplied pixels let the edge be written as four equal channels, and let the painter lay
    // the ink over it without a conversion.
    QImage out(ink.size(), QImage::Format_ARGB32_Premultiplied);
    const int w = ink.width(), h = ink.height();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int cover = 0;
            for (int dy = -radius; dy <= radius; ++dy)
                for (int dx = -radius; dx <= radius; ++dx) {
                    const int sx = x + dx, sy = y + dy;
                    // Neighbours beyond the image are skipped, and the rest are limited to a disc.
                    // The extra radius in the bound rounds it out: at radius 1 the limit is 2, so
                    // the diagonals (1 + 1) count; at radius 2 it is 6, so an offset of 2, 1 (5)
                    // counts and the corner 2, 2 (8) does not.
                    if (sx < 0 || sy < 0 || sx >= w || sy >= h || dx * dx + dy * dy > radius * radius + radius) continue;
                    // The maximum, not a sum, keeps soft ink edges soft: a pixel next to covers of
                    // 40 and 128 gets 128.
                    cover = std::max(cover, qAlpha(ink.pixel(sx, sy)));
                }
            row[x] = qRgba(cover, cover, cover, cover);  // white, premultiplied
        }
    }
    QPainter p(&out);
    // The ink goes on last, so the white shows just outside it and through its half-covered
    // pixels.
    p.drawImage(0, 0, ink);
    return out;
}
}  // namespace

// The span points at a constant table, so it and its rows stay valid for the whole run.
std::span<const CursorPictureRow> CursorPictureTable() { return kCursors; }

// A linear search; the pointer returned leads into the constant table and must not be freed.
const CursorPictureRow* FindCursorPicture(UINT nID) {
    for (const CursorPictureRow& row : kCursors)
        if (row.id == nID) return &row;
    return nullptr;
}

QStringList CursorPictureNames() {
    QStringList names;
    // The filter lets through just names ending in .svg, so dropping four characters leaves the
    // drawing's name: "pan.svg" gives "pan".
    for (const QString& file : QDir(QString::fromUtf8(kFolder)).entryList({"*.svg"}, QDir::Files, QDir::Name))
        names.push_back(file.chopped(4));
    return names;
}

QPixmap CursorPicture(const std::string& name, qreal dpr) {
    // A slash would lead out of the cursor folder. The test is written as !(dpr > 0) so that a NaN
    // is refused too, and the upper bound keeps the picture at 512 pixels square or less.
    if (name.empty() || name.find('/') != std::string::npos || !(dpr > 0) || dpr > 16) return {};
    QFile f(QString::fromUtf8(kFolder) + QString::fromStdString(name) + ".svg");
    if (!f.open(QIODevice::ReadOnly)) return {};
    // Rendered at the device size: a ratio of 1.5 gives 32 * 1.5 = 48 pixels.
    const QImage ink = RenderPictureDrawing(f.readAll(), qRound(kCursorGrid * dpr));
    if (ink.isNull()) return {};
    // The edge grows with the scale and never falls below one pixel: a ratio of 0.4 rounds to 0
    // and is raised to 1.
    QPixmap pixmap = QPixmap::fromImage(Edged(ink, std::max(1, qRound(dpr))));
    // Without the ratio a 48-pixel picture would show 48 units wide instead of 32, and the hot
    // spot would no longer fit it.
    pixmap.setDevicePixelRatio(dpr);
    return pixmap;
}
