// The text records of the older segment vector files, read only: the
// outline library of a text (CPunchFontLIB with its letters, elements and
// contours) and the text record CPunchingText that a text segment (kind 14)
// carries. The import reads them so that it consumes
// exactly the bytes of a text segment, and makes nothing of them.
//
// Every count is checked against the bytes left before anything is
// allocated; an object list may hold only objects of its own class (a null
// entry or another class fails with the archive's bad-class error); a stored
// schema other than 1 fails with bad-schema.
#pragma once
#include <vector>

#include "platform/base/collections.h"
#include "platform/base/cstring.h"
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"
#include "platform/gdi/gdiobj.h"

class CArchive;

// A point of a contour: x and y in 16.16 fixed point (fraction word first),
// a kind byte and a padding byte; 10 bytes in files.
struct ContourPoint {
    static constexpr UINT kStoredBytes = 10;
    WORD xFraction = 0;
    short xInteger = 0;
    WORD yFraction = 0;
    short yInteger = 0;
    BYTE kind = 0;

    double X() const { return xInteger + xFraction / 65536.0; }
    double Y() const { return yInteger + yFraction / 65536.0; }
};

// The 60-byte LOGFONT of the 8-bit-character form; the face name stays as
// the bytes stored.
struct LegacyLogFont {
    static constexpr UINT kStoredBytes = 60;
    LONG height = 0;
    LONG width = 0;
    LONG escapement = 0;
    LONG orientation = 0;
    LONG weight = 400;
    BYTE italic = 0;
    BYTE underline = 0;
    BYTE strikeOut = 0;
    BYTE charSet = 0;
    BYTE outPrecision = 0;
    BYTE clipPrecision = 0;
    BYTE quality = 0;
    BYTE pitchAndFamily = 0;
    char faceName[32] = {};

    void Read(CArchive& ar);
};

// A count followed by that many 10-byte points, appended to the list.
void ReadContourPoints(CArchive& ar, std::vector<ContourPoint>& points);

class CThread : public CObject {
    DECLARE_SERIAL(CThread)
public:
    CThread() = default;
    void Serialize(CArchive& ar) override;

    WORD m_nValue = 0;
    std::vector<ContourPoint> m_points;
};

class CPatternElement : public CObject {
    DECLARE_SERIAL(CPatternElement)
public:
    static constexpr UINT kBlockBytes = 2416;

    CPatternElement() = default;
    ~CPatternElement() override;
    CPatternElement(const CPatternElement&) = delete;
    CPatternElement& operator=(const CPatternElement&) = delete;
    void Serialize(CArchive& ar) override;
    // Removes and deletes the contours.
    void DeleteContours();

    std::vector<BYTE> m_block;  // the opaque parameter block when the flag is set
    BYTE m_bBlock = 0;
    WORD m_nFirst = 100;
    WORD m_nSecond = 0;
    CObList m_contours;  // CThread (owned)
    std::vector<ContourPoint> m_firstPoints;
    std::vector<ContourPoint> m_secondPoints;
};

class CLetterModel : public CObject {
    DECLARE_SERIAL(CLetterModel)
public:
    CLetterModel() = default;
    ~CLetterModel() override;
    CLetterModel(const CLetterModel&) = delete;
    CLetterModel& operator=(const CLetterModel&) = delete;
    void Serialize(CArchive& ar) override;
    // Removes and deletes the elements with their contours.
    void DeleteElements();

    WORD m_nCode = 0;
    WORD m_nSecond = 0;
    WORD m_nThird = 0;
    CObList m_elements;  // CPatternElement (owned)
};

class CPunchFontLIB : public CObject {
    DECLARE_SERIAL(CPunchFontLIB)
public:
    CPunchFontLIB();
    ~CPunchFontLIB() override;
    CPunchFontLIB(const CPunchFontLIB&) = delete;
    CPunchFontLIB& operator=(const CPunchFontLIB&) = delete;
    // Reads the font and appends the stored letters.
    void Serialize(CArchive& ar) override;
    bool IsEmpty() const { return m_letters.IsEmpty(); }
    void DeleteAllLetters();

    LegacyLogFont m_font;
    CObList m_letters;  // CLetterModel (owned)
};

class CPunchingText : public CObject {
    DECLARE_SERIAL(CPunchingText)
public:
    // Offsets after the text string.
    static constexpr UINT kLibraryOffset = 133;
    static constexpr UINT kLibraryOffsetWithBlock = kLibraryOffset + CPatternElement::kBlockBytes;

    CPunchingText();
    ~CPunchingText() override;
    CPunchingText(const CPunchingText&) = delete;
    CPunchingText& operator=(const CPunchingText&) = delete;
    // Reading only (the system never writes a text record): the fields, the
    // block when flagged, the outline library (emptied first) and the boxes
    // (replaced).
    void Serialize(CArchive& ar) override;

    CString m_strText;
    int m_nCharCount = 0;
    RECT m_rcOutline = {0, 0, 0, 0};
    RECT m_rcLayout = {0, 0, 0, 0};
    POINT m_ptAdjust = {0, 0};
    WORD m_nShape = 0;
    WORD m_nValue46 = 0;
    WORD m_nValue48 = 0;
    WORD m_nValue50 = 2;
    double m_dAngle = 0.0;
    int m_nValue60 = 50;
    BYTE m_bBlock = 0;
    int m_nValue65 = 0;
    int m_nValue69 = 0;
    LegacyLogFont m_font;
    std::vector<BYTE> m_block;
    CPunchFontLIB m_library;
    std::vector<RECT> m_boxes;
};
