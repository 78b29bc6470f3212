// The parts of the lettering classes that a run along a text guide reads: a
// text is a list of character cells (lettering/word.h); a cell holds the
// outlines of its glyph and its entry and exit points.
#pragma once
#include "foundation/linkline.h"
#include "foundation/records_header.h"
#include "lettering/word.h"
#include "platform/base/collections.h"
#include "platform/base/rect.h"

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
