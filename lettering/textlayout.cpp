// Laying characters out line by line, removing the last one, linking the
// characters through entry and exit points, switching the cells between
// outlines, library strokes and stitch objects, and transforming a text.
#include <memory>
#include <vector>

#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "geometry/nearestrect.h"
#include "lettering/artshape.h"
#include "lettering/charcode.h"
#include "lettering/stroke.h"
#include "lettering/text.h"
#include "objects/curves/edcurve.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"

namespace {

constexpr int kLineBreak = 13;
constexpr int kLineFeed = 10;

CWord* CellOf(CObject* obj) { return static_cast<CWord*>(obj); }

bool HoldsOutlines(const CWord* cell) { return cell->IsVisibleChar() && cell->GetMode() == CWord::kOutlineMode; }

// A template cell of the mode for the character of source, with its font.
std::unique_ptr<CWord> TemplateLike(const CWord* source, int library) {
    auto templ = std::make_unique<CWord>(source->m_nCode, library, 0);
    templ->m_font = source->m_font;
    return templ;
}

}  // namespace

// Size is in millimetres. If a design unit were 0.1 mm, a size of 10 would give 100 units.
int HeightUnits(const TextFontSpec& f) { return RoundToNearest(f.size / g_dDesignUnitMM); }
// Width is a factor of the size, not a length: with the same unit, size 10 and width 0.6 give 60.
int AdvanceUnits(const TextFontSpec& f) { return RoundToNearest(f.width * f.size / g_dDesignUnitMM); }

// Stops at the first character that cannot be read and keeps the cells added so far. It does not
// finish the layout; the caller runs EndLayout afterwards.
void CText::AddString(const CString& text, const TextFontSpec* spec, int useLibrary, int pen[2], int lineStartX,
                      int lineStartY, COLORREF colour, int paletteIndex) {
    for (int i = 0; i < text.GetLength(); ++i) {
        int code = 0;
        if (!GetNextCharCode(text, &i, &code)) break;
        AddChar(code, spec, useLibrary, pen, lineStartX, lineStartY, colour, paletteIndex);
    }
}

// Appends one cell at the pen and moves the pen on. The list owns the cell, so the returned
// pointer is only for looking at or adjusting it. Null comes back for a line feed, for a missing
// font or pen, and for a break before the first character.
CWord* CText::AddChar(int code, const TextFontSpec* spec, int useLibrary, int pen[2], int lineStartX, int,
                      COLORREF colour, int paletteIndex) {
    if (!spec || !pen) return nullptr;
    const int h = HeightUnits(*spec), advance = AdvanceUnits(*spec);
    if (code == kLineFeed) return nullptr;
    if (code == kLineBreak) {
        CWord* cell = nullptr;
        // A leading break adds no cell, but the pen still moves down by a line below.
        if (!m_chars.IsEmpty()) {
            pen[0] = lineStartX;
            cell = new CWord(kLineBreak, useLibrary, 0);
            cell->m_font = *spec;
            m_chars.AddTail(cell);
        }
        // The gap is a fraction of the height: h = 100 and lineGap = 0.2 move the pen down by 120.
        pen[1] += h + RoundToNearest(h * m_layout.lineGap);
        return cell;
    }
    auto* cell = new CWord(code, *spec, useLibrary, pen[0], pen[1], 1);
    cell->SetColor(colour, paletteIndex);
    // The next character starts from the real glyph edge, not from the nominal advance: a right
    // edge of 250, an advance of 60 and charGap 0.1 put the pen at 256. A cell without a visible
    // glyph has no edge to use and takes the plain advance.
    if (cell->IsVisibleChar()) pen[0] = cell->m_header.bounds.right + RoundToNearest(advance * m_layout.charGap);
    else pen[0] += advance;
    m_chars.AddTail(cell);
    if (cell->IsVisibleChar()) UnionBoundsRect(m_header.bounds, cell->m_header.bounds);
    return cell;
}

// Completes a layout: trailing line breaks are deleted, editing is switched off and the reference
// box is taken. Call it while the glyphs are still straight and before ApplyArtText, since the box
// has to describe the undeformed text.
void CText::EndLayout() {
    if (m_chars.IsEmpty()) return;
    while (!m_chars.IsEmpty() && CellOf(m_chars.GetTail())->m_nCode == kLineBreak) delete m_chars.RemoveTail();
    SetEditing(0);
    m_rcRef = UpdateBounds(1);
    if (IsRectEmpty(&m_rcRef) || !m_bArtText) return;
    // Built once only to put the adjust point at the shape's default.
    if (m_nArtShape >= 8 && m_nArtShape <= 11) {
        std::vector<RECT> boxes;
        VisibleBoxes(boxes);
        CArtTextCharLayout layout(m_nArtShape, m_rcRef, &m_ptAdjust, boxes.data(), static_cast<int>(boxes.size()),
                                  1, 1, 0);
    } else {
        CArtTextEnvelope envelope;
        envelope.Build(m_nArtShape, m_rcRef, &m_ptAdjust, 1);
    }
}

// Appends without clearing, so callers pass an empty vector. A box's index is then the cell's
// index among the visible ones.
void CText::VisibleBoxes(std::vector<RECT>& boxes) const {
    ForEachCell([&](CWord* cell) {
        if (cell->IsVisibleChar()) boxes.push_back(cell->m_header.bounds);
    });
}

// Replaces all cells, using the template's font and mode, while keeping the old turn, scale and
// position. The new text is laid out upright from the old reference box, shaped if it is art text,
// put through the old frame and finally shifted into place.
void CText::SetText(const CString& text, const CWord* templateCell) {
    if (!templateCell) return;
    // The template may be one of this text's own cells.
    const std::unique_ptr<CWord> templ(templateCell->Clone());
    // Reference box, frame, bounds and editing state are saved first, because the reset and
    // EndLayout overwrite them.
    const RECT oldRef = m_rcRef;
    const AffineMatrix oldFrame = m_mxFrame;
    const RECT oldBounds = m_header.bounds;
    const intptr_t editing = m_nEditing;
    DeleteCells();
    m_rcRef = RECT{0, 0, 0, 0};
    m_header.bounds = RECT{0, 0, 0, 0};
    MatrixIdentity(m_mxFrame);
    int pen[2] = {oldRef.left, oldRef.bottom};
    AddString(text, &templ->m_font, templ->GetMode() == CWord::kLibraryMode, pen, oldRef.left, oldRef.bottom,
              templ->m_style.colour, templ->m_style.paletteIndex);
    EndLayout();
    if (m_bArtText) ApplyArtText(nullptr);
    Transform(&oldFrame, GetHandlePoint(), 0, 1);
    // The lower left corner is the fixed point, so a longer text grows away from it. If it was at
    // x = 100 and is now at 130, the text shifts by -30. Art text compares reference boxes, as its
    // bounds change with the deformation.
    const RECT& now = m_bArtText ? m_rcRef : m_header.bounds;
    const RECT& was = m_bArtText ? oldRef : oldBounds;
    if (now.left != was.left || now.bottom != was.bottom)
        Offset(static_cast<double>(was.left - now.left), static_cast<double>(was.bottom - now.bottom));
    RestoreAfterLayout(editing);
    std::unique_ptr<CEdCurve> strokes(templ->GetStrokeTemplate() ? templ->GetStrokeTemplate()->Clone() : nullptr);
    // Comes last because SetMode works on finished cells. For a template in another mode than the
    // library's, SetStitchMode may lay the text out once more.
    SetStitchMode(templ->GetMode(), 1, strokes.get());
}

// The template cells from TemplateLike carry only a character, a mode and a font, so the colours
// must come from the text's own style. Cells coloured one by one take that style too.
void CText::RestoreAfterLayout(intptr_t editing) {
    SetRole(m_style.role);
    ForEachCell([&](CWord* cell) { cell->SetColor(m_style.colour, m_style.paletteIndex); });
    SetEditing(editing);
    if (!m_bOwnLinkLine) return;
    // Whatever link mode was set before, a relink after a new layout uses the nearest points,
    // running from the top left to the bottom right of the bounds.
    m_nLinkMode = kLinkNearest;
    ForEachCell([&](CWord* cell) { cell->SetLinkPointsFlag(1); });
    const RECT b = m_header.bounds;
    LinkChars(b.left, b.top, b.right, b.bottom, 1);
}

// Undoes the pen movement of AddChar for the last cell and returns 1 when a cell was removed. The
// flag atLineStart is set when the list is now empty or ends in a line break.
int CText::RemoveLastChar(int pen[2], int* atLineStart) {
    if (atLineStart) *atLineStart = 0;
    if (m_chars.IsEmpty() || !pen) return 0;
    CWord* last = CellOf(m_chars.GetTail());
    if (HoldsOutlines(last)) {
        const RECT& box = last->m_header.bounds;
        // Measured before the cell is deleted, as box refers into it. A box from 200 to 250 with
        // an advance of 60 and charGap 0.1 gives 56, which takes a pen at 256 back to 200.
        const int width = box.right - box.left + RoundToNearest(AdvanceUnits(last->m_font) * m_layout.charGap);
        delete m_chars.RemoveTail();
        const CWord* now = m_chars.IsEmpty() ? nullptr : CellOf(m_chars.GetTail());
        if (now && HoldsOutlines(now))
            pen[0] = now->m_header.bounds.right + RoundToNearest(AdvanceUnits(now->m_font) * m_layout.charGap);
        else
            pen[0] -= width;
        // Passes 0, so the handle point stays where it is while the user deletes characters.
        UpdateBounds(0);
    } else {
        const RECT& box = last->m_header.bounds;
        const bool noBox = box.left == 0 && box.top == 0 && box.right == 0 && box.bottom == 0;
        if (noBox && last->m_bPlaced) {
            // A space keeps no box: its centre is where it was placed.
            pen[0] = last->m_nOriginX;
            pen[1] = last->m_nOriginY;
        } else {
            pen[0] = static_cast<int>((static_cast<double>(box.left) + box.right) / 2.0);
            pen[1] = static_cast<int>((static_cast<double>(box.top) + box.bottom) / 2.0);
        }
        delete m_chars.RemoveTail();
    }
    if (atLineStart) *atLineStart = m_chars.IsEmpty() || CellOf(m_chars.GetTail())->m_nCode == kLineBreak;
    return 1;
}

// Stores the settings and flags the cells only; the entry and exit points are not computed until
// LinkChars runs.
void CText::SetLinkLine(int on, int linkMode) {
    m_bOwnLinkLine = on;
    m_nLinkMode = linkMode;
    ForEachCell([&](CWord* cell) { cell->SetLinkPointsFlag(on); });
}

// Chains the visible cells so that one cell's exit leads to the next one's entry. The four
// coordinates count only when useGiven is set; callers otherwise pass zeros. Returns 0 when
// linking is off or there is nothing visible.
int CText::LinkChars(int startX, int startY, int endX, int endY, int useGiven) {
    if (!m_bOwnLinkLine || m_nLinkMode == kLinkNone) return 0;
    std::vector<CWord*> cells;
    ForEachCell([&](CWord* cell) {
        if (cell->IsVisibleChar()) cells.push_back(cell);
    });
    if (cells.empty()) return 0;
    POINT start{startX, startY}, end{endX, endY};
    if (!useGiven) {
        const RECT& b = m_header.bounds;
        // The corners of the bounds are the fallback. The first cell from the front that has end
        // points replaces the start, and the first from the back replaces the end.
        start = POINT{b.left, b.top};
        end = POINT{b.right, b.bottom};
        for (CWord* c : cells)
            if (c->GetEndPoints(&start, nullptr)) break;
        for (auto it = cells.rbegin(); it != cells.rend(); ++it)
            if ((*it)->GetEndPoints(nullptr, &end)) break;
    }
    // With a single cell, both ends of the chain fall on it, so they are set together.
    if (cells.size() == 1) {
        cells.front()->SetEntryExit(start.x, start.y, end.x, end.y);
        return 1;
    }
    cells.front()->SetEntry(start.x, start.y);
    for (size_t i = 1; i < cells.size(); ++i) {
        CWord* prev = cells[i - 1];
        CWord* cell = cells[i];
        POINT exit{}, entry{};
        if (m_nLinkMode == kLinkNearest) {
            NearestRectPoints(&prev->m_header.bounds, &cell->m_header.bounds, &exit, &entry);
        } else if (m_nLinkMode == kLinkGlyphEnds) {
            prev->GetEndPoints(nullptr, &exit);
            cell->GetEndPoints(&entry, nullptr);
        } else {
            return 0;
        }
        prev->SetExit(exit.x, exit.y);
        cell->SetEntry(entry.x, entry.y);
    }
    cells.back()->SetExit(end.x, end.y);
    return 1;
}

// With apply 0 this is a query: it returns 1 if some cell has another mode and changes nothing.
int CText::SetStitchMode(int mode, int apply, const CEdCurve* strokeTemplate) {
    if (m_chars.IsEmpty()) return 0;
    const CWord* first = GetChar(0, 1);
    // Leaving library mode lays the text out again as outlines with the first visible cell's font,
    // so differing fonts within the text are not kept.
    if (GetLibraryModeState() != 0 && first && mode != CWord::kLibraryMode && apply) {
        const std::unique_ptr<CWord> templ = TemplateLike(first, 0);
        SetText(GetText(), templ.get());
        // The layout above used an outline template, so stitch mode still needs its own step.
        if (mode == CWord::kStitchMode) ToStitchObjects(strokeTemplate);
        return 1;
    }
    int changed = 0;
    ForEachCell([&](CWord* cell) {
        if (cell->GetMode() == mode) return;
        changed = 1;
        if (apply) cell->SetMode(mode, strokeTemplate);
    });
    if (changed && apply) UpdateBounds(1);
    return changed;
}

void CText::ToStitchObjects(const CEdCurve* strokeTemplate) {
    if (m_chars.IsEmpty()) return;
    // Link settings the text already has are kept; the end-to-start mode is only a default.
    if (!m_bOwnLinkLine) SetLinkLine(1, kLinkGlyphEnds);
    ForEachCell([&](CWord* cell) { cell->ToStitchMode(strokeTemplate); });
    UpdateBounds(0);
    // Follows the conversion and the bounds update, because linking reads the cells' end points
    // and falls back on the bounds.
    LinkChars(0, 0, 0, 0, 0);
}

void CText::ToFontLibraryStrokes() {
    if (m_chars.IsEmpty()) return;
    if (!m_bOwnLinkLine) SetLinkLine(1, kLinkGlyphEnds);
    bool anyLibrary = false;
    ForEachCell([&](CWord* cell) { anyLibrary |= cell->IsVisibleChar() && cell->GetMode() == CWord::kLibraryMode; });
    const CWord* first = GetChar(0, 1);
    // With no library cell yet, the whole text is laid out anew from a library template. Otherwise
    // the cells switch one by one and no new layout is made.
    if (!anyLibrary && first) {
        const std::unique_ptr<CWord> templ = TemplateLike(first, 1);
        SetText(GetText(), templ.get());
    } else {
        ForEachCell([&](CWord* cell) { cell->UseLibrary(); });
        UpdateBounds(0);
    }
    // SetText may have linked the text from the corners of its bounds; this pass takes the cells'
    // own end points instead.
    LinkChars(0, 0, 0, 0, 0);
}

void CText::ApplyStrokeTemplate(const CEdCurve* templ) {
    ForEachCell([&](CWord* cell) { cell->ApplyStrokeTemplate(templ); });
}

// The caller owns the returned group. Null means the text has no visible character.
CGroup* CText::ConvertToStitchGroup(const CObject* stitchTemplate) const {
    if (GetCharCount(1) == 0) return nullptr;
    auto* group = new CGroup;
    ForEachCell([&](CWord* cell) {
        if (cell->IsVisibleChar()) cell->ConvertToStitchObjects(group, stitchTemplate);
    });
    return group;
}

// With testOnly set, the first cell that could change answers 1; otherwise all cells are adjusted.
// Art text and a scale of zero in both directions are refused.
int CText::ScaleStrokes(const double scale[2], int testOnly) {
    if (!scale || (scale[0] == 0 && scale[1] == 0) || m_chars.IsEmpty() || m_bArtText) return 0;
    int changed = 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        CWord* cell = CellOf(m_chars.GetNext(pos));
        if (!cell->AdjustStrokeWidths(scale, testOnly)) continue;
        if (testOnly) return 1;
        changed = 1;
    }
    if (changed) UpdateBounds(1);
    return changed;
}

int CText::StrokesMeetLine(const CObject* line) const {
    if (!line || ObjectTypeOf(line) != ObjectType::Line || static_cast<const CLine*>(line)->m_nCount < 2 || m_chars.IsEmpty()) return 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        const CWord* cell = CellOf(m_chars.GetNext(pos));
        if (!cell->IsVisibleChar()) continue;
        // An outline cell has no strokes to test, and the first one met ends the search with 0,
        // even if later cells hold strokes.
        if (cell->GetMode() == CWord::kOutlineMode) return 0;
        for (POSITION s = cell->m_strokes.GetHeadPosition(); s;)
            if (static_cast<CStroke*>(cell->m_strokes.GetNext(s))->AddCrossLine(const_cast<CObject*>(line), 1))
                return 1;
    }
    return 0;
}

// A pure shift goes through Offset and rebuilds nothing. For other matrices, pivot and mode reach
// only the hand-edited cells of a plain text.
void CText::Transform(const AffineMatrix* m, POINT pivot, int mode, int keepHandle) {
    if (!m || m_chars.IsEmpty()) return;
    if (MatrixIsTranslation(*m)) {
        Offset(m->m[2][0], m->m[2][1]);
        return;
    }
    // Must precede ReapplyArtText, which reads the text's angle from the frame.
    MatrixMultiply(m_mxFrame, *m);
    ForEachCell([&](CWord* cell) {
        // Rebuilding regenerates the glyph and would lose manual node edits, so hand-edited cells
        // have their existing shape transformed. Art text is rebuilt regardless, since its shape
        // is applied again below.
        if (m_bArtText || !cell->m_bHandEdited) cell->TransformRebuild(*m);
        else cell->Transform(*m, pivot.x, pivot.y, mode);
    });
    UpdateBounds(keepHandle ? 0 : 1);
    if (!m_bArtText) return;
    TransformPoint(m_ptAdjust, *m);
    ReapplyArtText();
}
