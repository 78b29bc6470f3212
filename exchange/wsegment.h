// WSegment: one segment of the older vector files, as far as the
// lettering's text record needs it. Every segment carries a text record;
// only a text segment (kind 14) stores one, right after the two fixed
// header blocks; the object and point lists follow (read by the segment
// reader of subsystem 29).
#pragma once
#include "lettering/legacytext.h"
#include "platform/base/wintypes.h"

class CArchive;

class WSegment {
public:
    static constexpr WORD kTextKind = 14;
    static constexpr UINT kFirstHeaderBytes = 56;   // begins with the 16-bit kind
    static constexpr UINT kSecondHeaderBytes = 80;

    // Reads the two header blocks and, for a text segment, the text record
    // (without a class tag).
    void ReadHeadersAndText(CArchive& ar);

    WORD m_nKind = 0;
    BYTE m_firstHeader[kFirstHeaderBytes] = {};
    BYTE m_secondHeader[kSecondHeaderBytes] = {};
    CPunchingText m_text;
};
