// The parts of the lettering classes that a run along a text guide reads: a
// text is a list of character cells; a cell holds the outlines of its glyph
// and its entry and exit points.
#pragma once
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

class CEdCurve;

// One stitched stroke of a character: its guides (rails, role-15 cross
// lines, role-13 entry and role-14 exit points).
class CStroke : public CObject {
    DECLARE_DYNAMIC(CStroke)
public:
    CStroke() = default;
    // Deletes its guides.
    ~CStroke() override;
    CStroke(const CStroke&) = delete;
    CStroke& operator=(const CStroke&) = delete;

    // From the entry and exit guides, else the ends of the rails; 0 when
    // neither gives both.
    int GetEndPoints(POINT* first, POINT* last) const;
    // A two-point line whose ends lie in the box of the stroke's rails is
    // taken as a cross line (test only: only answered).
    int AddCrossLine(CObject* line, int testOnly);
    // The offset parameters of templ for every offset-curve rail (rebuilt).
    int ApplyTemplate(const CEdCurve* templ);

    CObList m_objects;  // guides (owned)
};

class CWord : public CObject {
    DECLARE_DYNAMIC(CWord)
public:
    CWord();
    // Deletes its outlines.
    ~CWord() override;
    CWord(const CWord&) = delete;
    CWord& operator=(const CWord&) = delete;

    // Where the character is entered.
    POINT GetStartPoint() const { return m_ptEntry; }

    CObList m_outlines;  // outline objects of the glyph (owned)
    CObList m_strokes;   // CStroke (owned)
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

    // Satin lettering follows the strokes, which this text always holds.
    void PrepareForSatin() {}
    // The first stroke that takes the line keeps it; 0 when none did.
    int AddCrossLineToStrokes(CObject* line);
    // Every stroke takes the edge curve's offset parameters.
    void ApplyEdgeCurve(const CEdCurve& edge) { SetStrokeEdgeParams(edge); }
    void SetStrokeEdgeParams(const CEdCurve& edge);

    CObList m_chars;  // CWord cells (owned)
    LinkLineParams m_link;  // links between the characters of a stitched text
    DrawObjectHeader m_header;
    ObjectStyle m_style;
    int m_bStitched = 0;  // stitched text
    int m_bArtText = 0;   // art text
};
