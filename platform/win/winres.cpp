#include "platform/win/winres.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPainter>
#include <fstream>
#include <map>
#include <memory>

#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/menu.h"

struct HICON__ {
    QImage image;  // ARGB32, premultiplied
};

namespace {
constexpr size_t kFileHeaderSize = 14;
constexpr size_t kMaxBitmapFileBytes = 64u << 20;  // no resource picture comes near

std::vector<std::string>& ResourceFolders() {
    static std::vector<std::string> folders;
    return folders;
}

// The first existing file <folder>/<kind>/<id>.bmp.
std::string FindResource(const char* kind, UINT id) {
    std::vector<std::string> folders = ResourceFolders();
    folders.emplace_back(stitchora::win::ResourceDir());
    for (const std::string& folder : folders) {
        const std::string path = folder + "/" + kind + "/" + std::to_string(id) + ".bmp";
        if (std::ifstream(path, std::ios::binary)) return path;
    }
    return std::string();
}

std::map<UINT, std::unique_ptr<HICON__>>& SharedIcons() {
    static std::map<UINT, std::unique_ptr<HICON__>> icons;
    return icons;
}

QImage WithTransparency(const QImage& picture) {
    if (picture.hasAlphaChannel()) return picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out = picture.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = qRgb(GetRValue(kIconTransparent), GetGValue(kIconTransparent), GetBValue(kIconTransparent));
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x)
            if ((row[x] & 0xFFFFFF) == (key & 0xFFFFFF)) row[x] = 0;
    }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}
}  // namespace

namespace stitchora::win {

void AddResourceFolder(const std::string& folder) { ResourceFolders().push_back(folder); }

bool LoadBmpFile(const std::string& path, QImage& out, std::vector<RGBQUAD>* colorTable) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::vector<BYTE> data;
    char buf[4096];
    while (f.read(buf, sizeof buf) || f.gcount() > 0) {
        data.insert(data.end(), buf, buf + f.gcount());
        if (data.size() > kMaxBitmapFileBytes) return false;
    }
    if (data.size() <= kFileHeaderSize || data[0] != 'B' || data[1] != 'M') return false;
    const BYTE* dib = data.data() + kFileHeaderSize;
    const size_t size = data.size() - kFileHeaderSize;
    QImage image;
    if (!PackedDibToImage(dib, size, image)) return false;
    if (colorTable) {
        colorTable->clear();
        BITMAPINFOHEADER h{};
        if (ReadDibHeader(dib, size, h) && h.biBitCount <= 8) {
            const size_t n = static_cast<size_t>(DibColorTableSize(h));
            const BYTE* table = dib + h.biSize;
            for (size_t i = 0; i < n && h.biSize + (i + 1) * sizeof(RGBQUAD) <= size; ++i)
                colorTable->push_back(RGBQUAD{table[i * 4], table[i * 4 + 1], table[i * 4 + 2], table[i * 4 + 3]});
        }
    }
    out = image;
    return true;
}

QImage IconImage(HICON hIcon) { return hIcon ? hIcon->image : QImage(); }

}  // namespace stitchora::win

BOOL LoadBitmapResource(CBitmap& bitmap, UINT nID, std::vector<RGBQUAD>* colorTable) {
    const std::string path = FindResource("bitmaps", nID);
    QImage image;
    if (path.empty() || !stitchora::win::LoadBmpFile(path, image, colorTable)) return FALSE;
    bitmap.DeleteObject();
    return bitmap.CreateFromImage(image);
}

HICON LoadIconResource(UINT nID) {
    auto& shared = SharedIcons();
    if (auto it = shared.find(nID); it != shared.end()) return it->second.get();
    const std::string path = FindResource("icons", nID);
    QImage image;
    if (path.empty() || !stitchora::win::LoadBmpFile(path, image)) return nullptr;
    auto icon = std::make_unique<HICON__>();
    icon->image = WithTransparency(image);
    HICON h = icon.get();
    shared.emplace(nID, std::move(icon));
    return h;
}

BOOL SetProgramIcon(UINT nID) {
    HICON icon = LoadIconResource(nID);
    if (!icon || !QGuiApplication::instance()) return FALSE;
    QGuiApplication::setWindowIcon(QIcon(QPixmap::fromImage(icon->image)));
    return TRUE;
}

HICON CreateIconFromImage(const QImage& image) {
    if (image.isNull()) return nullptr;
    return new HICON__{WithTransparency(image)};
}

BOOL DestroyIcon(HICON hIcon) {
    if (!hIcon) return FALSE;
    for (const auto& [id, icon] : SharedIcons())
        if (icon.get() == hIcon) return TRUE;  // shared icons live on
    delete hIcon;
    return TRUE;
}

void DrawImageOnDC(CDC* pDC, int x, int y, const QImage& image) {
    QImage* target = pDC ? pDC->GetImage() : nullptr;
    if (!target || image.isNull()) return;
    POINT p{x, y};
    pDC->LPtoDP(&p);
    QPainter painter(target);
    painter.drawImage(p.x, p.y, image);
}

BOOL DrawIcon(CDC* pDC, int x, int y, HICON hIcon) {
    if (!hIcon) return FALSE;
    DrawImageOnDC(pDC, x, y, hIcon->image);
    return TRUE;
}
