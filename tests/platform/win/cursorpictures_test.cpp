// The program's cursors: every cursor resource is a drawing that exists,
// keeps to its grid and to black and white, is drawn sharp at the screen's
// scale with a white edge, and keeps its hot spot on the drawing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <set>

#include "platform/win/cursorpicture.h"
#include "platform/win/winprivate.h"

namespace test_file_platform_win_cursorpictures_test {

namespace {

// Whether a covered pixel of the picture lies within distance of (x, y).
bool CoveredNear(const QImage& image, int x, int y, int distance) {
    for (int dy = -distance; dy <= distance; ++dy)
        for (int dx = -distance; dx <= distance; ++dx) {
            const QPoint p(x + dx, y + dy);
            if (image.rect().contains(p) && qAlpha(image.pixel(p)) > 0) return true;
        }
    return false;
}

TEST(CursorPictures, EveryCursorIsDrawnAtOneAndTwoTimesScaleWithItsHotSpotOnTheDrawing) {
    const auto table = CursorPictureTable();
    ASSERT_EQ(table.size(), 73u);
    std::set<UINT> ids;
    for (const CursorPictureRow& row : table) {
        SCOPED_TRACE(std::to_string(row.id) + " " + row.name);
        EXPECT_TRUE(ids.insert(row.id).second) << "two rows for one cursor";
        EXPECT_EQ(FindCursorPicture(row.id), &row);
        ASSERT_TRUE(QRect(0, 0, kCursorGrid, kCursorGrid).contains(row.hotX, row.hotY));
        for (qreal dpr : {1.0, 2.0}) {
            const QPixmap picture = CursorPicture(row.name, dpr);
            ASSERT_FALSE(picture.isNull());
            EXPECT_EQ(picture.size(), QSize(kCursorGrid, kCursorGrid) * dpr);
            EXPECT_EQ(picture.devicePixelRatio(), dpr);
            const QImage image = picture.toImage();
            // The hot spot points at the drawing, not at empty space.
            const int hx = qRound(row.hotX * dpr), hy = qRound(row.hotY * dpr);
            EXPECT_TRUE(CoveredNear(image, hx, hy, qRound(2 * dpr))) << "hot spot off the drawing at " << dpr;
            // Black ink with a white edge: both show on every ground.
            int ink = 0, edge = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb c = image.pixel(x, y);
                    if (qAlpha(c) < 192) continue;
                    if (qGray(c) < 64) ++ink;
                    else if (qGray(c) > 192) ++edge;
                }
            EXPECT_GT(ink, 8 * dpr * dpr);
            EXPECT_GT(edge, 8 * dpr * dpr);
        }
        // The loader makes the cursor at the screen's scale with the hot spot.
        const HCURSOR h = LoadCursorResource(row.id);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->cursor.hotSpot(), QPoint(row.hotX, row.hotY));
        EXPECT_EQ(h->cursor.pixmap().devicePixelRatio(), std::max<qreal>(1.0, qApp->devicePixelRatio()));
        EXPECT_EQ(LoadCursorResource(row.id), h) << "one handle per cursor";
    }
    // A number that is no cursor gives none.
    EXPECT_EQ(FindCursorPicture(61003), nullptr);
    EXPECT_EQ(LoadCursorResource(61003), nullptr);
    EXPECT_TRUE(CursorPicture("no-such-cursor", 1.0).isNull());
    EXPECT_TRUE(CursorPicture("../pictures/file-save", 1.0).isNull());
}

TEST(CursorPictures, EachDrawingIsSmallOnTheGridInBlackAndWhiteAndUsedByACursor) {
    std::set<std::string> used;
    for (const CursorPictureRow& row : CursorPictureTable()) used.insert(row.name);
    const QStringList names = CursorPictureNames();
    EXPECT_EQ(static_cast<size_t>(names.size()), used.size());
    const QRegularExpression colour(R"re((?:fill|stroke)\s*=\s*"([^"]*)")re");
    const QRegularExpression style(R"re(style\s*=|rgb\(|<image|<text)re");
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(used.count(name.toStdString())) << "no cursor shows this drawing";
        QFile f(":/cursors/" + name + ".svg");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_LE(text.size(), 2000);
        EXPECT_TRUE(text.contains(R"(viewBox="0 0 32 32")"));
        EXPECT_FALSE(style.match(text).hasMatch());
        for (auto it = colour.globalMatch(text); it.hasNext();) {
            const QString value = it.next().captured(1);
            EXPECT_TRUE(value == "#000" || value == "#fff" || value == "none") << "uses " << value.toStdString();
        }
    }
}

TEST(CursorPictures, NoTwoCursorsLookAlike) {
    std::vector<std::pair<QImage, std::string>> seen;
    for (const CursorPictureRow& row : CursorPictureTable()) {
        const QImage image = CursorPicture(row.name, 1.0).toImage();
        for (const auto& [other, name] : seen) EXPECT_NE(image, other) << row.name << " looks like " << name;
        seen.emplace_back(image, row.name);
    }
}

}  // namespace

}  // namespace test_file_platform_win_cursorpictures_test
