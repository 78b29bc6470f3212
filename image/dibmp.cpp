#include "image/dibmp.h"

#include <QImage>

#include "platform/base/archive.h"
#include "platform/gdi/dib.h"
#include "platform/gdi/gdiobj.h"

namespace {
constexpr int kPreviewBitCount = 24;
}

int CDibmp::Empty() {
    m_bytes.clear();
    m_nWidth = 1;
    m_nHeight = 1;
    return 1;
}

bool CDibmp::InitDib() {
    BITMAPINFOHEADER h;
    if (m_bytes.empty() || !ReadDibHeader(m_bytes.data(), m_bytes.size(), h) || h.biHeight <= 0 || h.biWidth <= 0) {
        Empty();
        return false;
    }
    m_nWidth = h.biWidth;
    m_nHeight = h.biHeight;
    return true;
}

bool CDibmp::Attach(std::vector<BYTE> bytes) {
    m_bytes = std::move(bytes);
    return InitDib();
}

bool CDibmp::LoadPicture(const CBitmap& bitmap) {
    const QImage* image = bitmap.Image();
    if (!image || image->isNull()) {
        Empty();
        return false;
    }
    return Attach(ImageToPackedDib(*image, kPreviewBitCount));
}

void CDibmp::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        ar << kVersion << static_cast<int>(m_bytes.size());
        if (!m_bytes.empty()) ar.Write(m_bytes.data(), static_cast<UINT>(m_bytes.size()));
        return;
    }
    int version = 0;
    ar >> version;
    if (version != kVersion) AfxThrowArchiveException(CArchiveException::badVersion, nullptr, "CDibmp");
    int size = 0;
    ar >> size;
    if (size < 0) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "CDibmp");
    ar.CheckCount(static_cast<ULONGLONG>(size), 1);
    std::vector<BYTE> bytes(static_cast<size_t>(size));
    if (size > 0 && ar.Read(bytes.data(), static_cast<UINT>(size)) != static_cast<UINT>(size))
        AfxThrowArchiveException(CArchiveException::endOfFile, nullptr, "CDibmp");
    CDibmp read;
    if (size > 0 && !read.Attach(std::move(bytes)))
        AfxThrowArchiveException(CArchiveException::generic, nullptr, "CDibmp: unreadable picture header");
    *this = std::move(read);
}
