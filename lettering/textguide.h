// The parts of the lettering classes that a run along a text guide reads: a
// text is a list of character cells; a cell holds the outlines of its glyph
// and its entry and exit points.
#pragma once
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CWord : public CObject {
    DECLARE_DYNAMIC(CWord)
public:
    CWord();
    // Deletes its outlines.
    ~CWord() override;
    CWord(const CWord&) = delete;
    CWord& operator=(const CWord&) = delete;

    CObList m_outlines;  // outline objects of the glyph (owned)
    POINT m_ptEntry = {0, 0};
    POINT m_ptExit = {0, 0};
    int m_bVisible = 1;
    DrawObjectHeader m_header;
    ObjectStyle m_style;
    int m_bStitched = 0;  // a stitched character
};

class CText : public CObject {
    DECLARE_DYNAMIC(CText)
public:
    CText();
    // Deletes its character cells.
    ~CText() override;
    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;

    // The index-th character cell, counting only visible cells when
    // visibleOnly is set; null when out of range.
    CWord* GetChar(int index, int visibleOnly) const;
    // The number of character cells (only the visible ones when asked).
    int GetCharCount(int visibleOnly) const;

    // Whether the text carries link-line settings of its own.
    bool HasLinkLine() const { return true; }

    CObList m_chars;  // CWord cells (owned)
    LinkLineParams m_link;  // links between the characters of a stitched text
    DrawObjectHeader m_header;
    ObjectStyle m_style;
    int m_bStitched = 0;  // stitched text
    int m_bArtText = 0;   // art text
};
