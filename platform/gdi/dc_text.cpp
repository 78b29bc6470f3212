// Text of the device context: fonts made from LOGFONTs, text output, text
// layout in rectangles and measuring.
#include "platform/gdi/dc_impl.h"
#include "platform/gdi/glyphs.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cstring>

using namespace gdi_detail;

namespace {

// Fonts need a GUI application object. The program makes one at start-up;
// a caller without one (a tool, a test) gets one here instead of an abort.
void EnsureGuiApplication() {
    // A QCoreApplication of any kind counts, so at most one application object is made here, and
    // later calls return at this line.
    if (QCoreApplication::instance()) return;
    // QGuiApplication keeps a reference to argc and pointers into argv for its whole life, so
    // these are static rather than locals. The object itself is never deleted, so fonts stay
    // usable until the process ends.
    static int argc = 1;
    static char name[] = "stitchora";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = new QGuiApplication(argc, argv);
    (void)app;
}

// Takes a length in UTF-8 bytes, not characters; a negative length means the text ends at its NUL.
// Null text gives an empty string, which the callers handle like any other empty text.
QString ToQ(const char* s, int bytes) {
    if (!s) return QString();
    if (bytes < 0) bytes = static_cast<int>(std::strlen(s));
    return QString::fromUtf8(s, bytes);
}

}  // namespace

// Turns a LOGFONT into a QFont sized in device pixels; sx and sy are device pixels per logical
// unit. The order matters: the pixel size is settled first, because the width step at the end
// measures the font as it then stands.
QFont gdi_detail::FontFromLogFont(const LOGFONT& lf, double sx, double sy) {
    EnsureGuiApplication();
    QFont f;
    QStringList families;
    // Families are tried in order, so the named face wins when it is installed and the Noto faces
    // stand in otherwise or for an empty name.
    if (lf.lfFaceName[0]) families << QString::fromUtf8(lf.lfFaceName);
    families << QStringLiteral("Noto Sans CJK SC") << QStringLiteral("Noto Sans");
    f.setFamilies(families);
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    // Height 0 means 12 device pixels whatever the scale. A negative height is the character
    // height and is used directly: -16 with sy = 2 gives 32 pixels.
    double h = lf.lfHeight == 0 ? 12.0 : std::fabs(double(lf.lfHeight)) * sy;
    if (lf.lfHeight > 0) {
        // A positive height is the cell height (ascent + descent).
        QFont probe = f;
        // The ratio of cell to character height is read from a 100-pixel probe. If its ascent and
        // descent add up to 125, a cell height of 20 becomes 20 * 100 / 125 = 16 pixels.
        probe.setPixelSize(100);
        QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        if (cell > 0) h = h * 100.0 / cell;
    }
    // The cap at 1e6 comes before rounding so that the result fits an int, and the floor of 1 is
    // there because QFont does not accept a pixel size of zero.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(std::min(h, 1e6)))));
    // Weight 0 means normal; the clamp keeps other values in the 1 to 1000 that QFont accepts.
    f.setWeight(static_cast<QFont::Weight>(std::clamp<int>(lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight, 1, 1000)));
    f.setItalic(lf.lfItalic != 0);
    f.setUnderline(lf.lfUnderline != 0);
    f.setStrikeOut(lf.lfStrikeOut != 0);
    if (lf.lfWidth != 0) {
        QFontMetricsF fm(f);
        const double avg = fm.averageCharWidth();
        if (avg > 0) {
            // QFont has no character width, only a stretch in percent, so the wanted width is
            // divided by the natural average. With lfWidth 12, sx 1 and an average of 8 the
            // stretch is 150. The sign of lfWidth is ignored.
            int stretch = static_cast<int>(std::lround(std::min(std::fabs(lf.lfWidth) * sx * 100.0 / avg, 1e6)));
            f.setStretch(std::clamp(stretch, 1, 4000));
        }
    }
    return f;
}

// Drawing and measuring both get their font here, which keeps measured sizes equal to drawn ones.
// With no font selected the default font's LOGFONT is used.
QFont CDC::Impl::MakeFont() const {
    QFont f = FontFromLogFont(s.font ? s.font->LogFont() : defaultFont.LogFont(), ScaleX(), ScaleY());
    // The character extra widens every character's advance, as drawn and
    // as measured.
    if (s.charExtra != 0) f.setLetterSpacing(QFont::AbsoluteSpacing, s.charExtra * ScaleX());
    return f;
}

// Call this before moving or rotating the painter: the clip region is in device coordinates, and
// QPainter reads it through the transform in force when it is set.
void CDC::Impl::PrepareTextPainter(QPainter& p) const {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setClipRegion(Visible());
    p.setFont(MakeFont());
    p.setPen(QColor(GetRValue(s.textColor), GetGValue(s.textColor), GetBValue(s.textColor)));
}

// ---- text ----------------------------------------------------------------------

BOOL CDC::TextOut(int x, int y, const CString& text) { return TextOut(x, y, text.c_str(), text.GetLength()); }

BOOL CDC::TextOut(int x, int y, const char* text, int bytes) {
    const QString s = ToQ(text, bytes);
    // Logged before the target is looked up, so the call is recorded even when there is nothing to
    // draw on.
    Log("TextOut", {x, y}, s.toUtf8().constData());
    QPaintDevice* target = d->PaintTarget();
    // Empty text succeeds without drawing as long as there is a target; without a target the
    // result is FALSE.
    if (!target || s.isEmpty()) return target != nullptr;
    const QPoint p = d->ToDevice(x, y);
    QPainter painter(target);
    d->PrepareTextPainter(painter);
    const QFontMetrics fm(painter.font());
    const LOGFONT& lf = d->s.font ? d->s.font->LogFont() : d->defaultFont.LogFont();
    // From here the text point is the painter's origin, so the rotation below turns around it.
    // Escapement counts tenths of a degree counterclockwise while QPainter turns clockwise, hence
    // the minus: 900 becomes -90 degrees.
    painter.translate(p);
    if (lf.lfEscapement != 0) painter.rotate(-lf.lfEscapement / 10.0);
    const QRect cell(0, 0, fm.horizontalAdvance(s), fm.height());
    if (d->s.bkMode == OPAQUE)
        painter.fillRect(cell, QColor(GetRValue(d->s.bkColor), GetGValue(d->s.bkColor), GetBValue(d->s.bkColor)));
    // The point given to drawText lies on the baseline, so moving down by the ascent puts the top
    // of the cell at y.
    painter.drawText(QPoint(0, fm.ascent()), s);
    // Rotated text covers a different area than its cell, so the cell is mapped back to device
    // coordinates. The 2-pixel margin takes in ink that reaches past the cell.
    d->Touched(painter.transform().mapRect(cell).adjusted(-2, -2, 2, 2));
    return TRUE;
}

int CDC::DrawText(const CString& text, RECT* rc, UINT format) {
    return DrawText(text.c_str(), text.GetLength(), rc, format);
}

// Lays text out in a rectangle by translating the DT_ flags to Qt ones. With DT_CALCRECT it only
// measures and resizes the rectangle; otherwise it draws.
int CDC::DrawText(const char* text, int bytes, RECT* rc, UINT format) {
    if (!rc) return 0;
    QString s = ToQ(text, bytes);
    Log("DrawText", {rc->left, rc->top, rc->right, rc->bottom, format}, s.toUtf8().constData());
    const QFont font = d->MakeFont();
    const QFontMetrics fm(font);
    int flags = 0;
    if (format & DT_CENTER) flags |= Qt::AlignHCenter;
    else if (format & DT_RIGHT) flags |= Qt::AlignRight;
    else flags |= Qt::AlignLeft;
    // Vertical centring and bottom alignment count only together with DT_SINGLELINE; other text
    // starts at the top.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) flags |= Qt::AlignVCenter;
    else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) flags |= Qt::AlignBottom;
    else flags |= Qt::AlignTop;
    if (format & DT_SINGLELINE) flags |= Qt::TextSingleLine;
    else if (format & DT_WORDBREAK) flags |= Qt::TextWordWrap;
    if (format & DT_EXPANDTABS) flags |= Qt::TextExpandTabs;
    // Without DT_NOPREFIX an ampersand is not shown but underlines the character after it.
    if (!(format & DT_NOPREFIX)) flags |= Qt::TextShowMnemonic;
    // A single line cannot break, so "a\r\nb" becomes "a b".
    if (format & DT_SINGLELINE) s.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));

    const QRect dr = d->DeviceRect(rc->left, rc->top, rc->right, rc->bottom);
    if (format & DT_CALCRECT) {
        const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
        // Only wrapped text is limited to the rectangle's width, at least 1 pixel; other text gets
        // 1 << 20 pixels, so the given rectangle does not constrain it.
        const QRect limit(dr.left(), dr.top(), wrap ? std::max(1, dr.width()) : 1 << 20, 1 << 20);
        // Alignment is dropped because only the size is wanted. Empty text is measured as a space,
        // which gives one line of height, while its width is reported as 0.
        QRect br = fm.boundingRect(limit, flags & ~(Qt::AlignHCenter | Qt::AlignRight | Qt::AlignVCenter | Qt::AlignBottom),
                                   s.isEmpty() ? QStringLiteral(" ") : s);
        const int width = s.isEmpty() ? 0 : br.width();
        const int height = br.height();
        // Back to logical units of the same direction as the given rectangle.
        const double sx = d->ScaleX(), sy = d->ScaleY();
        rc->right = rc->left + static_cast<LONG>(std::lround(width / sx));
        rc->bottom = rc->top + static_cast<LONG>(std::lround(height / sy));
        return static_cast<int>(std::lround(height / sy));
    }
    QPaintDevice* target = d->PaintTarget();
    QRect br = fm.boundingRect(dr, flags, s);
    if (!target) return br.height();
    QString shown = s;
    if ((format & DT_END_ELLIPSIS) && (format & DT_SINGLELINE)) shown = fm.elidedText(s, Qt::ElideRight, dr.width());
    QPainter painter(target);
    d->PrepareTextPainter(painter);
    // This replaces the clip set by PrepareTextPainter, so it must come after it and must include
    // Visible() again.
    if (!(format & DT_NOCLIP)) painter.setClipRegion(d->Visible().intersected(dr));
    if (d->s.bkMode == OPAQUE)
        painter.fillRect(br.intersected((format & DT_NOCLIP) ? br : dr),
                         QColor(GetRValue(d->s.bkColor), GetGValue(d->s.bkColor), GetBValue(d->s.bkColor)));
    painter.drawText(dr, flags | ((format & DT_NOCLIP) ? Qt::TextDontClip : 0), shown);
    d->Touched((format & DT_NOCLIP) ? br.united(dr) : dr);
    return static_cast<int>(std::lround(br.height() / d->ScaleY()));
}

CSize CDC::GetTextExtent(const CString& text) const { return GetTextExtent(text.c_str(), text.GetLength()); }

// The height is that of a font line, whatever the text, so empty text measures 0 wide but a full
// line high. Extra character spacing is included through MakeFont.
CSize CDC::GetTextExtent(const char* text, int bytes) const {
    const QFontMetrics fm(d->MakeFont());
    const QString s = ToQ(text, bytes);
    return CSize(static_cast<int>(std::lround(fm.horizontalAdvance(s) / d->ScaleX())),
                 static_cast<int>(std::lround(fm.height() / d->ScaleY())));
}

// Measured on the outlines the glyph builders use, so that a size asked
// of a face and the outlines it gives agree.
BOOL MeasureFontGlyph(const LOGFONT& lf, UINT ch, GlyphMeasure& out) { return MeasureFaceGlyph(lf, ch, out); }
