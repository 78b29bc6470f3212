// Command pictures: lookup hook, loading, recolouring and rendering.
#include "platform/win/commandpicture.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

namespace {
constexpr const char* kFolder = ":/pictures/";
// The template colours as a drawing spells them (attribute values).
const QByteArray kInk = QByteArrayLiteral("\"#000\"");
// The quotes are part of the search text, so only the short spelling as a whole value matches;
// "#0000ff" stays as drawn.
const QByteArray kAccent = QByteArrayLiteral("\"#00f\"");

CommandPictureHook& Hook() {
    static CommandPictureHook hook = nullptr;
    return hook;
}

QString PathOf(const std::string& name) { return QString::fromUtf8(kFolder) + QString::fromStdString(name) + ".svg"; }

// The drawing's text, read once (empty when there is none).
QByteArray Drawing(const std::string& name) {
    // Texts are kept by path, and an empty result is kept too, so a missing drawing is looked for
    // once. The table has no lock, so calls must come from one thread.
    static QHash<QString, QByteArray> texts;
    const QString path = PathOf(name);
    if (auto it = texts.constFind(path); it != texts.constEnd()) return *it;
    QFile f(path);
    QByteArray text;
    // A name with a slash is never opened, which keeps the lookup within the one folder.
    if (!name.empty() && name.find('/') == std::string::npos && f.open(QIODevice::ReadOnly)) text = f.readAll();
    texts.insert(path, text);
    return text;
}

// Ink and accent of a state, from the application's palette so that a dark
// theme keeps its contrast.
std::pair<QColor, QColor> ColoursOf(PictureState state) {
    const QPalette pal = QGuiApplication::palette();
    switch (state) {
    case PictureState::Disabled: {
        const QColor grey = pal.color(QPalette::Disabled, QPalette::WindowText);
        return {grey, grey.lighter(115)};
    }
    case PictureState::Checked: {
        const QColor hi = pal.color(QPalette::Active, QPalette::Highlight);
        // QColor factors are percentages: darker(170) divides the brightness by 1.7, so a
        // highlight of value 170 gives an ink of 100.
        return {hi.darker(170), hi};
    }
    case PictureState::Selected: {
        const QColor text = pal.color(QPalette::Active, QPalette::HighlightedText);
        // Ink and accent are the same here, so the drawing shows in a single colour on the
        // highlight.
        return {text, text};
    }
    case PictureState::Normal: break;
    }
    return {pal.color(QPalette::Active, QPalette::WindowText), pal.color(QPalette::Active, QPalette::Highlight)};
}

QByteArray Quoted(const QColor& c) { return '"' + c.name(QColor::HexRgb).toLatin1() + '"'; }
}  // namespace

QImage RenderPictureDrawing(const QByteArray& drawing, int pixels) {
    // The upper limit equals the largest request CommandPicture lets through, 1024 x 16 = 16384.
    if (pixels <= 0 || pixels > 16384) return {};
    QSvgRenderer renderer(drawing);
    if (!renderer.isValid()) return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before the drawing is blended onto it.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    renderer.render(&p, QRectF(0, 0, pixels, pixels));
    return image;
}

CommandPictureHook SetCommandPictureHook(CommandPictureHook hook) {
    const CommandPictureHook old = Hook();
    Hook() = hook;
    return old;
}

std::string CommandPictureName(UINT nID) {
    const char* name = Hook() ? Hook()(nID) : nullptr;
    return name ? std::string(name) : std::string();
}

bool CommandPictureExists(const std::string& name) { return !Drawing(name).isEmpty(); }

QStringList CommandPictureNames() {
    QStringList names;
    // Dropping four characters removes the ".svg" suffix, so "open.svg" is listed as "open", the
    // form PathOf expects.
    for (const QString& file : QDir(QString::fromUtf8(kFolder)).entryList({"*.svg"}, QDir::Files, QDir::Name))
        names.push_back(file.chopped(4));
    return names;
}

QPixmap CommandPicture(const std::string& name, int size, qreal dpr, PictureState state) {
    // Written as !(dpr > 0) so that a NaN ratio is turned away along with zero and negative ones.
    if (size <= 0 || size > 1024 || !(dpr > 0) || dpr > 16) return {};
    static QHash<QString, QPixmap> cache;
    const auto [ink, accent] = ColoursOf(state);
    // The key holds the resolved colours, not the state, so a palette change leads to a fresh
    // rendering and states with equal colours share one. Failed renderings are not stored.
    const QString keyed =
        QString::fromStdString(name) + QString("|%1|%2|").arg(size).arg(dpr) + ink.name() + accent.name();
    if (auto it = cache.constFind(keyed); it != cache.constEnd()) return *it;
    QByteArray coloured = Drawing(name);
    if (coloured.isEmpty()) return {};
    // The order is harmless because Quoted writes six digits: a blue ink goes in as "#0000ff",
    // which the accent's "#00f" pattern does not match.
    coloured.replace(kInk, Quoted(ink)).replace(kAccent, Quoted(accent));
    // Size 16 at a ratio of 1.5 renders 24 pixels, and the ratio set on the pixmap makes it
    // measure 16 again. A product that rounds to 0 ends as a null pixmap.
    const QImage image = RenderPictureDrawing(coloured, qRound(size * dpr));
    if (image.isNull()) return {};
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(dpr);
    cache.insert(keyed, pixmap);
    return pixmap;
}

QPixmap CommandPictureOf(UINT nID, int size, qreal dpr, PictureState state) {
    const std::string name = CommandPictureName(nID);
    return name.empty() ? QPixmap() : CommandPicture(name, size, dpr, state);
}
