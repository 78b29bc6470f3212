#include "exchange/wsegment.h"

#include "platform/base/archive.h"

void WSegment::ReadHeadersAndText(CArchive& ar) {
    if (ar.Read(m_firstHeader, kFirstHeaderBytes) != kFirstHeaderBytes ||
        ar.Read(m_secondHeader, kSecondHeaderBytes) != kSecondHeaderBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_nKind = static_cast<WORD>(m_firstHeader[0] | m_firstHeader[1] << 8);
    if (m_nKind == kTextKind) m_text.Serialize(ar);
}
