// Reading the legacy outline library records and the legacy text record.
#include "lettering/legacytext.h"

#include <cstring>
#include <string>

#include "foundation/objectlist.h"
#include "platform/base/archive.h"
#include "platform/base/gbk.h"

// Loads a legacy text record with the outline library inside it from an archive, and refuses to
// store one. Reading goes down level by level: the text record reads its library, the library its
// letters, a letter its elements, and an element its contours and two point lists. The fields
// carry no tags, so the order of the reads is the format, and one read too many or too few shifts
// everything after it. Each level owns the objects below it and deletes them in its destructor,
// also after a read that threw halfway.
IMPLEMENT_SERIAL(CThread, CObject, 1)
IMPLEMENT_SERIAL(CPatternElement, CObject, 1)
IMPLEMENT_SERIAL(CLetterModel, CObject, 1)
IMPLEMENT_SERIAL(CPunchFontLIB, CObject, 1)
IMPLEMENT_SERIAL(CPunchingText, CObject, 1)

namespace {

int ReadInt32(CArchive& ar) {
    int v = 0;
    ar >> v;
    return v;
}

// The opaque block, checked against the bytes left first.
void ReadBlock(CArchive& ar, std::vector<BYTE>& block, UINT size) {
    ar.CheckCount(size, 1);
    block.assign(size, 0);
    if (ar.Read(block.data(), size) != size) AfxThrowArchiveException(CArchiveException::endOfFile);
}

// These values hold until CPunchFontLIB::Serialize reads the stored font over them.
LegacyLogFont DefaultLibraryFont() {
    LegacyLogFont f;
    f.height = -400;
    f.weight = 400;
    f.charSet = 134;
    f.outPrecision = 3;
    f.clipPrecision = 2;
    f.quality = 1;
    f.pitchAndFamily = 2;
    std::strcpy(f.faceName, "Arial");
    return f;
}

LegacyLogFont DefaultTextFont() {
    LegacyLogFont f;
    f.height = 200;
    f.weight = 400;
    f.charSet = 1;
    f.outPrecision = 2;
    f.clipPrecision = 1;
    std::strcpy(f.faceName, "Arial");
    return f;
}

// The text string in the archive's string form: a length of one byte, or
// 0xFF and 16 bits, or 0xFF, 0xFFFF and 32 bits, then that many 8-bit
// characters. Nothing reads the text, so characters that are no GBK text
// become "?" instead of failing the file they are part of.
CString ReadTextString(CArchive& ar) {
    BYTE shortLength = 0;
    ar >> shortLength;
    DWORD n = shortLength;
    // A length of 5 is stored as 05, 300 as FF 2C 01 and 70000 as FF FF FF 70 11 01 00. Lengths of
    // 255 and 65535 need the next longer form, as their own values are the escape marks.
    if (shortLength == 0xFF) {
        WORD length = 0;
        ar >> length;
        n = length;
        if (length == 0xFFFF) ar >> n;
    }
    // The length comes from the file and can claim up to 4 GB, so it is checked before the buffer
    // is allocated.
    ar.CheckCount(n, 1);
    std::string raw(n, '\0');
    if (n && ar.Read(raw.data(), n) != n) AfxThrowArchiveException(CArchiveException::endOfFile);
    std::string text;
    if (stitchora::GbkToUtf8(raw, text)) return CString(std::move(text));
    text.clear();
    // Gives one "?" for each byte from 0x80 on, not for each character. ASCII bytes stay as they
    // are.
    for (const char c : raw) text += static_cast<unsigned char>(c) < 0x80 ? c : '?';
    return CString(std::move(text));
}

// Called first in each Serialize, before any field is extracted.
void StoringRefused(CArchive& ar) {
    // The records are read only.
    if (ar.IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, nullptr, "legacy text record");
}

}  // namespace

void LegacyLogFont::Read(CArchive& ar) {
    ar.CheckCount(kStoredBytes, 1);
    ar >> height >> width >> escapement >> orientation >> weight;
    ar >> italic >> underline >> strikeOut >> charSet >> outPrecision >> clipPrecision >> quality >> pitchAndFamily;
    if (ar.Read(faceName, sizeof faceName) != sizeof faceName) AfxThrowArchiveException(CArchiveException::endOfFile);
}

// Appends to the points already there, and the Serialize methods here do not clear their lists
// first, so a contour or element should be read into a fresh object.
void ReadContourPoints(CArchive& ar, std::vector<ContourPoint>& points) {
    const DWORD n = ar.ReadCount(ContourPoint::kStoredBytes);
    points.reserve(points.size() + n);
    for (DWORD i = 0; i < n; ++i) {
        ContourPoint p;
        BYTE padding = 0;
        // The fraction comes before the integer part, as in the Windows FIXED structure. The
        // padding byte has no use but must be consumed, or the next point would start one byte
        // early.
        ar >> p.xFraction >> p.xInteger >> p.yFraction >> p.yInteger >> p.kind >> padding;
        points.push_back(p);
    }
}

// ---- contour ------------------------------------------------------------------------

void CThread::Serialize(CArchive& ar) {
    StoringRefused(ar);
    ar >> m_nValue;
    ReadContourPoints(ar, m_points);
}

// ---- element ------------------------------------------------------------------------

CPatternElement::~CPatternElement() { DeleteContours(); }

void CPatternElement::DeleteContours() { DeleteAllObjects(m_contours); }

void CPatternElement::Serialize(CArchive& ar) {
    StoringRefused(ar);
    ar >> m_nFirst >> m_nSecond >> m_bBlock;
    // The block is in the file only when the flag just read is set. Without it m_block keeps its
    // old content.
    if (m_bBlock) ReadBlock(ar, m_block, kBlockBytes);
    m_contours.Serialize(ar, RUNTIME_CLASS(CThread));
    ReadContourPoints(ar, m_firstPoints);
    ReadContourPoints(ar, m_secondPoints);
}

// ---- letter -------------------------------------------------------------------------

CLetterModel::~CLetterModel() { DeleteElements(); }

// Each element is taken off the list before it is deleted, so the list never holds a dangling
// pointer. The element's destructor runs DeleteContours a second time, which relies on the first
// call having emptied the list.
void CLetterModel::DeleteElements() {
    while (!m_elements.IsEmpty()) {
        auto* e = static_cast<CPatternElement*>(m_elements.RemoveHead());
        e->DeleteContours();
        delete e;
    }
}

void CLetterModel::Serialize(CArchive& ar) {
    StoringRefused(ar);
    ar >> m_nCode >> m_nSecond >> m_nThird;
    m_elements.Serialize(ar, RUNTIME_CLASS(CPatternElement));
}

// ---- library ------------------------------------------------------------------------

CPunchFontLIB::CPunchFontLIB() : m_font(DefaultLibraryFont()) {}

CPunchFontLIB::~CPunchFontLIB() { DeleteAllLetters(); }

void CPunchFontLIB::DeleteAllLetters() {
    while (!m_letters.IsEmpty()) {
        auto* letter = static_cast<CLetterModel*>(m_letters.RemoveHead());
        letter->DeleteElements();
        delete letter;
    }
}

void CPunchFontLIB::Serialize(CArchive& ar) {
    StoringRefused(ar);
    m_font.Read(ar);
    m_letters.Serialize(ar, RUNTIME_CLASS(CLetterModel));
}

// ---- text record ----------------------------------------------------------------------

CPunchingText::CPunchingText() : m_font(DefaultTextFont()) {}

CPunchingText::~CPunchingText() { m_library.DeleteAllLetters(); }

// The flag for the opaque block is read well before the block itself: two integers and the font
// lie between them.
void CPunchingText::Serialize(CArchive& ar) {
    StoringRefused(ar);
    m_strText = ReadTextString(ar);
    m_nCharCount = ReadInt32(ar);
    ar >> m_rcOutline.left >> m_rcOutline.top >> m_rcOutline.right >> m_rcOutline.bottom;
    ar >> m_rcLayout.left >> m_rcLayout.top >> m_rcLayout.right >> m_rcLayout.bottom;
    ar >> m_ptAdjust.x >> m_ptAdjust.y;
    ar >> m_nShape >> m_nValue46 >> m_nValue48 >> m_nValue50;
    ar >> m_dAngle;
    m_nValue60 = ReadInt32(ar);
    ar >> m_bBlock;
    m_nValue65 = ReadInt32(ar);
    m_nValue69 = ReadInt32(ar);
    m_font.Read(ar);
    if (m_bBlock) ReadBlock(ar, m_block, CPatternElement::kBlockBytes);
    // Boxes and letters of an earlier read are dropped before the library is read, so a failure
    // there leaves no old boxes beside new letters.
    m_boxes.clear();
    while (!m_library.IsEmpty()) m_library.DeleteAllLetters();
    // The library is a member read by a direct call, so no class information precedes it in the
    // archive.
    m_library.Serialize(ar);
    const DWORD n = ar.ReadCount(4 * sizeof(int));
    // All boxes exist as empty rectangles before the first is read, so a read that fails midway
    // leaves the rest at zero.
    m_boxes.assign(n, RECT{0, 0, 0, 0});
    for (RECT& r : m_boxes) ar >> r.left >> r.top >> r.right >> r.bottom;
}
