// Draws the pictures of the art-text shape buttons (24 x 24, 16 colours,
// resources/bitmaps/228.bmp ... 264.bmp and 266.bmp ... 268.bmp) from the
// lettering's own envelope and placement code, so every button shows the
// bend its shape really gives: the guides in black and four letter stems
// carried through the shape in blue; the per-character shapes show their
// path in black and six letter stems standing on it.
//
// Build and run from the source folder after a debug build:
//   g++ -std=c++20 -fsanitize=address,undefined -I. $(pkg-config --cflags Qt6Gui) \
//       scripts/make_artshape_pictures.cpp build/debug/libstitchora_core.a \
//       $(pkg-config --libs Qt6Gui freetype2 fontconfig) -o /tmp/artpics && /tmp/artpics resources/bitmaps
#include <QImage>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "lettering/artshape.h"

namespace {

// The drawing code and the BMP writer's caller both work at this size; Fit takes the margin off on
// all four sides.
constexpr int kSize = 24;
constexpr int kMargin = 2;
constexpr int kShapes = 40;
const RECT kBox{0, 0, 2400, 1600};
// The per-character shapes: six letters on a line of text.
const RECT kLineBox{0, 0, 3000, 500};
// Six divides the 3000 units of kLineBox exactly, so each letter gets a cell of 500 units with no
// remainder lost.
constexpr int kLetters = 6;

// The 16 colours of the pictures (the classic system palette).
const QRgb kPalette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

// Picks the entry with the smallest squared RGB distance. The strict comparison lets the lower
// index win a tie, and the start value lies far above the largest possible distance, 3 * 255 * 255
// = 195075.
int NearestIndex(QRgb c) {
    int best = 0, bestDist = 1 << 30;
    for (int i = 0; i < 16; ++i) {
        const int dr = qRed(c) - qRed(kPalette[i]), dg = qGreen(c) - qGreen(kPalette[i]),
                  db = qBlue(c) - qBlue(kPalette[i]);
        const int d = dr * dr + dg * dg + db * db;
        if (d < bestDist) bestDist = d, best = i;
    }
    return best;
}

// BMP fields are little-endian, so the low byte goes first whatever the host's byte order.
void Put16(std::vector<unsigned char>& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<unsigned char>& b, unsigned v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// A 4-bit bottom-up BMP with the 16-colour table.
bool Write4BitBmp(const QImage& img, const std::string& path) {
    // BMP rows are padded to a multiple of four bytes: 24 pixels take 96 bits, which gives 12
    // bytes a row and 288 for the picture.
    const int rowBytes = ((img.width() * 4 + 31) / 32) * 4;
    const unsigned bits = static_cast<unsigned>(rowBytes * img.height());
    // File header, info header and colour table come to 118 bytes, where the pixels start; a 24 x
    // 24 picture makes a file of 406 bytes.
    const unsigned offset = 14 + 40 + 16 * 4;
    std::vector<unsigned char> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + bits);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, static_cast<unsigned>(img.width()));
    // A positive height declares the rows bottom-up, so it must agree with the row loop below.
    Put32(b, static_cast<unsigned>(img.height()));
    Put16(b, 1);
    Put16(b, 4);
    Put32(b, 0);
    Put32(b, bits);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 16);
    Put32(b, 16);
    // Colour table entries are stored blue, green, red and a zero byte, the reverse of qRgb's
    // argument order.
    for (QRgb c : kPalette) {
        b.push_back(static_cast<unsigned char>(qBlue(c)));
        b.push_back(static_cast<unsigned char>(qGreen(c)));
        b.push_back(static_cast<unsigned char>(qRed(c)));
        b.push_back(0);
    }
    for (int y = img.height() - 1; y >= 0; --y) {
        std::vector<unsigned char> row(static_cast<size_t>(rowBytes), 0);
        for (int x = 0; x < img.width(); ++x) {
            const int i = NearestIndex(img.pixel(x, y));
            // The left pixel of a pair takes the high four bits: index 12 followed by index 15
            // gives the byte 0xCF.
            row[static_cast<size_t>(x / 2)] |= static_cast<unsigned char>(x % 2 ? i : i << 4);
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(b.data(), 1, b.size(), f) == b.size();
    // fclose stands first so that the file is closed even after a short write; it also reports
    // errors that appear when buffered data is flushed.
    return std::fclose(f) == 0 && ok;
}

// Design points to picture points: the drawing's extent fitted into the
// picture with its proportions kept.
struct Fit {
    // The inverted start values make the first Add set all four limits. Every point has to be
    // added before the first Map, or the points would be scaled differently.
    double minX = 1e18, minY = 1e18, maxX = -1e18, maxY = -1e18;
    void Add(double x, double y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
    QPointF Map(double x, double y) const {
        // A drawing with no width or no height, such as a straight level line, would otherwise
        // divide by zero.
        const double w = std::max(1.0, maxX - minX), h = std::max(1.0, maxY - minY);
        // Leaves 19 steps between the outermost pixel centres. An extent of 2400 x 1600 is scaled
        // by 19 / 2400 to 19 x 12.67 and centred, so x runs from 2.5 to 21.5.
        const double room = kSize - 2 * kMargin - 1;
        const double s = std::min(room / w, room / h);
        const double ox = kMargin + (room - w * s) / 2, oy = kMargin + (room - h * s) / 2;
        return QPointF(ox + (x - minX) * s + 0.5, oy + (y - minY) * s + 0.5);
    }
};

using Polyline = std::vector<DPoint>;

struct Drawing {
    std::vector<Polyline> guides;  // black
    std::vector<Polyline> stems;   // blue
    std::vector<Polyline> paths;   // grey
};

Drawing EnvelopeDrawing(int shape) {
    Drawing d;
    CArtTextEnvelope env;
    POINT adjust{0, 0};
    env.Build(shape, kBox, &adjust, 1);
    // Guides are numbered from 1; those with fewer than two points give no line and are passed
    // over.
    for (int n = 1; n <= CArtTextEnvelope::kGuides; ++n) {
        POINT* pts = nullptr;
        const int count = env.GetGuide(n, &pts);
        if (count < 2 || !pts) continue;
        Polyline line;
        for (int i = 0; i < count; ++i) line.push_back(DPoint{double(pts[i].x), double(pts[i].y)});
        d.guides.push_back(line);
    }
    // Shapes 30 and 31 are mapped in several bands, and each band gets its own four stems, so
    // shape 31 shows twelve.
    const int bands = shape == 31 ? 3 : shape == 30 ? 2 : 1;
    for (int band = 1; band <= bands; ++band) {
        for (int k = 1; k <= 4; ++k) {
            // Stems stand at the middle of four equal columns: 300, 900, 1500 and 2100 in kBox.
            const int x = kBox.left + (kBox.right - kBox.left) * (2 * k - 1) / 8;
            Polyline stem;
            // Nine points, 200 units apart, let a stem follow the bend instead of joining its ends
            // with a straight line.
            for (int j = 0; j <= 8; ++j) {
                const int y = kBox.top + (kBox.bottom - kBox.top) * j / 8;
                stem.push_back(env.MapPoint(x, y, band));
            }
            d.stems.push_back(stem);
        }
    }
    return d;
}

Drawing PlacementDrawing(int shape) {
    Drawing d;
    std::vector<RECT> boxes;
    // Each letter box is the middle half of its cell: with w = 500 the first spans 125 to 375, the
    // second 625 to 875.
    const int w = (kLineBox.right - kLineBox.left) / kLetters;
    for (int i = 0; i < kLetters; ++i)
        boxes.push_back(RECT{kLineBox.left + i * w + w / 4, kLineBox.top, kLineBox.left + (i + 1) * w - w / 4,
                             kLineBox.bottom});
    POINT adjust{0, 0};
    CArtTextCharLayout layout(shape, kLineBox, &adjust, boxes.data(), kLetters, 1, 0, 1);
    POINT* pts = nullptr;
    const int count = layout.GetPath(&pts);
    Polyline path;
    for (int i = 0; i < count && pts; ++i) path.push_back(DPoint{double(pts[i].x), double(pts[i].y)});
    // The path is filed with the guides so that it is drawn in black.
    if (path.size() >= 2) d.guides.push_back(path);
    for (int i = 0; i < kLetters; ++i) {
        const RECT& r = boxes[static_cast<size_t>(i)];
        const int cx = (r.left + r.right) / 2;
        // The foot and the top are both mapped with the letter's own index; two points make the
        // stem a straight line.
        d.stems.push_back(Polyline{layout.MapPoint(cx, r.bottom, i), layout.MapPoint(cx, r.top, i)});
    }
    return d;
}

QImage Draw(const Drawing& d) {
    // All sets are measured together first, so guides and stems share one scale and keep their
    // relative positions.
    Fit fit;
    for (const auto* set : {&d.guides, &d.stems, &d.paths})
        for (const Polyline& l : *set)
            for (const DPoint& p : l) fit.Add(p.x, p.y);
    QImage img(kSize, kSize, QImage::Format_RGB32);
    img.fill(kPalette[15]);
    QPainter painter(&img);
    auto stroke = [&](const std::vector<Polyline>& lines, QRgb colour) {
        // Antialiasing is left off, so the lines keep pure palette colours and NearestIndex finds
        // exact matches.
        painter.setPen(QPen(QColor(colour), 1.0));
        for (const Polyline& l : lines) {
            QPolygonF poly;
            for (const DPoint& p : l) poly << fit.Map(p.x, p.y);
            painter.drawPolyline(poly);
        }
    };
    stroke(d.paths, kPalette[8]);
    stroke(d.stems, kPalette[12]);
    // Drawn last, so black covers blue where a guide crosses a stem.
    stroke(d.guides, kPalette[0]);
    painter.end();
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <bitmap folder>\n", argv[0]);
        return 2;
    }
    for (int shape = 0; shape < kShapes; ++shape) {
        // Shapes 8 to 11 place whole characters along a path; the others bend the box through an
        // envelope.
        const Drawing d = shape >= 8 && shape <= 11 ? PlacementDrawing(shape) : EnvelopeDrawing(shape);
        // Number 265 is skipped: shape 36 gives 264 and shape 37 gives 266, up to 268 for shape
        // 39.
        const int id = shape <= 36 ? 228 + shape : 229 + shape;
        const std::string path = std::string(argv[1]) + "/" + std::to_string(id) + ".bmp";
        // The first failure ends the run with status 1, and pictures already written stay in the
        // folder. The folder has to exist, as fopen does not create it.
        if (!Write4BitBmp(Draw(d), path)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
