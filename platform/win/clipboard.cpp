/*
 * Collects clipboard data in one pending QMimeData and hands it to QClipboard when the clipboard
 * is closed. Opening starts an empty collection, the setters add to it and fail unless it is open,
 * and closing publishes it. Readers bypass the collection and look at the system clipboard, so
 * data just set is not visible to them before the close. The program's own formats travel under a
 * MIME type built from their name, which both the setters and the readers obtain through the same
 * table.
 */
#include "platform/win/clipboard.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <map>
#include <memory>
#include <string>

#include "platform/gdi/dib.h"

namespace {

std::map<std::string, UINT>& FormatsByName() {
    static std::map<std::string, UINT> m;
    return m;
}

// Owned here from OpenClipboard until CloseClipboard moves it out; null in between.
std::unique_ptr<QMimeData>& Pending() {
    static std::unique_ptr<QMimeData> p;
    return p;
}

bool s_open = false;
bool s_emptied = false;

// This is the form in which Qt on Windows names native formats. The name travels and not the
// number, so two runs may number the same format differently.
QString MimeOf(UINT format) {
    CString name;
    if (!GetClipboardFormatName(format, name)) return QString();
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(QString::fromUtf8(name.c_str()));
}

QClipboard* Board() { return qApp ? QGuiApplication::clipboard() : nullptr; }

}  // namespace

UINT RegisterClipboardFormat(LPCTSTR lpszFormat) {
    if (!lpszFormat || !*lpszFormat) return 0;
    auto& m = FormatsByName();
    auto it = m.find(lpszFormat);
    if (it != m.end()) return it->second;
    // Entries are not removed, so the table's size gives the next free number: the third name gets
    // 0xC002.
    const UINT id = 0xC000 + static_cast<UINT>(m.size());
    if (id > 0xFFFF) return 0;
    m[lpszFormat] = id;
    return id;
}

BOOL GetClipboardFormatName(UINT format, CString& name) {
    for (auto& [n, id] : FormatsByName())
        if (id == format) {
            name = n.c_str();
            return TRUE;
        }
    return FALSE;
}

// A second open before the close fails. The flag belongs to this program and does not lock out
// others.
BOOL OpenClipboard(CWnd*) {
    if (s_open || !Board()) return FALSE;
    s_open = true;
    s_emptied = false;
    Pending() = std::make_unique<QMimeData>();
    return TRUE;
}

BOOL EmptyClipboard() {
    if (!s_open) return FALSE;
    Pending() = std::make_unique<QMimeData>();
    // Remembered so that closing with nothing set still clears the system clipboard.
    s_emptied = true;
    return TRUE;
}

BOOL CloseClipboard() {
    if (!s_open) return FALSE;
    s_open = false;
    std::unique_ptr<QMimeData> data = std::move(Pending());
    if (!data) return TRUE;
    // Opening and closing without a change leaves the clipboard as it was. setMimeData takes
    // ownership, hence the release.
    if (s_emptied || !data->formats().isEmpty()) Board()->setMimeData(data.release());
    return TRUE;
}

BOOL SetClipboardBytes(UINT format, const void* data, size_t size) {
    // A null pointer is accepted only with size 0.
    if (!s_open || !Pending() || (!data && size)) return FALSE;
    const QByteArray bytes(static_cast<const char*>(data), static_cast<qsizetype>(size));
    // Both text formats are read as UTF-8, so CF_UNICODETEXT does not take UTF-16 here.
    if (format == CF_TEXT || format == CF_UNICODETEXT) {
        Pending()->setText(QString::fromUtf8(bytes));
        return TRUE;
    }
    if (format == CF_DIB) {
        QImage img;
        if (!PackedDibToImage(static_cast<const BYTE*>(data), size, img)) return FALSE;
        Pending()->setImageData(img);
        return TRUE;
    }
    const QString mime = MimeOf(format);
    if (mime.isEmpty()) return FALSE;
    Pending()->setData(mime, bytes);
    return TRUE;
}

BOOL SetClipboardText(const CString& text) { return SetClipboardBytes(CF_TEXT, text.c_str(), static_cast<size_t>(text.GetLength())); }

BOOL SetClipboardImage(const QImage& image) {
    if (!s_open || !Pending() || image.isNull()) return FALSE;
    Pending()->setImageData(image);
    return TRUE;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    QClipboard* b = Board();
    const QMimeData* d = b ? b->mimeData() : nullptr;
    if (!d) return FALSE;
    if (format == CF_TEXT || format == CF_UNICODETEXT) return d->hasText();
    if (format == CF_DIB) return d->hasImage();
    const QString mime = MimeOf(format);
    return !mime.isEmpty() && d->hasFormat(mime);
}

// The output is cleared first, so a failure leaves it empty and not with old bytes.
bool GetClipboardBytes(UINT format, std::vector<BYTE>& out) {
    out.clear();
    QClipboard* b = Board();
    const QMimeData* d = b ? b->mimeData() : nullptr;
    if (!d) return false;
    if (format == CF_TEXT || format == CF_UNICODETEXT) {
        if (!d->hasText()) return false;
        const QByteArray u = d->text().toUtf8();
        out.assign(u.begin(), u.end());
        return true;
    }
    if (format == CF_DIB) return GetClipboardDib(out);
    const QString mime = MimeOf(format);
    if (mime.isEmpty() || !d->hasFormat(mime)) return false;
    const QByteArray bytes = d->data(mime);
    out.assign(bytes.begin(), bytes.end());
    return true;
}

bool GetClipboardText(CString& text) {
    std::vector<BYTE> bytes;
    // On failure the caller's text stays as it was.
    if (!GetClipboardBytes(CF_TEXT, bytes)) return false;
    text = CString(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()));
    return true;
}

bool GetClipboardDib(std::vector<BYTE>& out) {
    out.clear();
    QClipboard* b = Board();
    const QMimeData* d = b ? b->mimeData() : nullptr;
    if (!d || !d->hasImage()) return false;
    const QImage img = qvariant_cast<QImage>(d->imageData());
    // An offered picture may still fail to convert to a QImage, which counts as none.
    if (img.isNull()) return false;
    out = ImageToPackedDib(img, 24);
    return !out.empty();
}
