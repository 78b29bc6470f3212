// The parts of the lettering classes that a run along a text guide reads: a
// text is a list of character cells; a cell holds the outlines of its glyph
// and its entry and exit points.
#pragma once
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CWord : public CObject {
public:
    CWord() = default;
    // Deletes its outlines.
    ~CWord() override;
    CWord(const CWord&) = delete;
    CWord& operator=(const CWord&) = delete;

    CObList m_outlines;  // outline objects of the glyph (owned)
    POINT m_ptEntry = {0, 0};
    POINT m_ptExit = {0, 0};
    int m_bVisible = 1;
};

class CText : public CObject {
public:
    CText() = default;
    // Deletes its character cells.
    ~CText() override;
    CText(const CText&) = delete;
    CText& operator=(const CText&) = delete;

    // The index-th character cell, counting only visible cells when
    // visibleOnly is set; null when out of range.
    CWord* GetChar(int index, int visibleOnly) const;

    CObList m_chars;  // CWord cells (owned)
    int m_nRole = 1;
    int m_nRoleFlag = 0;
};
