// CMetaFileDC: a device context without a raster target that keeps every
// drawing call and turns them into the bytes of an enhanced metafile (EMF)
// or of a Windows metafile (WMF, without the placeable header). Drawing code
// draws into it as into any CDC; the figures it draws become records with
// the pen and brush selected at each call.
//
// The EMF names a fixed reference device of 96 dots per inch; its frame is
// the caller's rectangle in 0.01 mm. The WMF holds the same calls in 16-bit
// records under MM_ANISOTROPIC with the window extent set to the frame, the
// logical units divided by the smallest whole number that brings the frame
// within 32,767.
#pragma once
#include <vector>

#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/dc.h"

// Record types of an enhanced metafile.
enum EmfRecordType : DWORD {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_MOVETOEX = 27,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_POLYDRAW = 56,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_POLYDRAW16 = 92,
    EMR_POLYTEXTOUTA = 96,
    EMR_POLYTEXTOUTW = 97,
};

// The signature " EMF" of the header record and the placeable WMF key.
constexpr DWORD kEmfSignature = 0x464D4520;
constexpr DWORD kPlaceableWmfKey = 0x9AC6CDD7;

// Functions of a Windows metafile record.
enum WmfFunction : WORD {
    META_EOF = 0x0000,
    META_SETMAPMODE = 0x0103,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_EXTTEXTOUT = 0x0A32,
};

class CMetaFileDC : public CDC {
public:
    // The reference device: 96 dots per inch over a 1920 x 1080 screen.
    static constexpr int kReferenceDpi = 96;
    static constexpr int kReferenceWidth = 1920;
    static constexpr int kReferenceHeight = 1080;
    static constexpr int kHeaderSize = 108;

    CMetaFileDC();
    ~CMetaFileDC() override;

    // Starts a recording: the frame in 0.01 mm, the description the header
    // carries (UTF-8, written as UTF-16). Anything recorded before is
    // dropped.
    void Create(const RECT& frame, const CString& description);
    // The enhanced metafile of the calls made since Create: header, the
    // records, EMR_EOF; the header's byte, record and handle counts filled
    // in.
    std::vector<BYTE> GetEnhancedBits() const;
    // The same calls as a Windows metafile.
    std::vector<BYTE> GetWindowsBits() const;
    // The smallest whole k for which the frame's width and height divided by
    // k are at most 32,767.
    static int WindowsUnitDivisor(const RECT& frame);

    const std::vector<GdiCall>& Calls() const { return m_calls; }

private:
    std::vector<GdiCall> m_calls;
    RECT m_frame = {0, 0, 0, 0};
    CString m_description;
};
