/*
 * Keeps a text as a list of character cells and applies text-wide operations by walking that list.
 * Changes of font, face or size are first written into the cells, then the text is laid out again
 * from its own string, with a cell as template. Art texts also have a reference rectangle and a
 * frame matrix, which moves and transforms must carry along with the cells, since the handle point
 * comes from them. The header's box is derived from the visible cells and has to be refreshed
 * after they change. Storage writes and reads the same fields in one fixed order, with two layouts
 * chosen by version.
 */
#include "lettering/text.h"

#include <algorithm>

#include "document/designinfo.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/enginepoint.h"
#include "foundation/memarena.h"
#include "foundation/objectholder.h"
#include "foundation/objectlist.h"
#include "foundation/progress.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "lettering/fontlib.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "stitch/compile.h"
#include "view/drawcontext.h"
#include "geometry/rectvisible.h"

// The archive schema stays at 0; layouts are told apart by the version number that Serialize
// exchanges itself.
IMPLEMENT_SERIAL(CText, CObject, VERSIONABLE_SCHEMA | 0)

namespace {

// The cast is unchecked, so it may be used just on entries of m_chars, which is stored and loaded
// as a list of CWord.
CWord* CellOf(CObject* obj) { return static_cast<CWord*>(obj); }

// The string with blanks (spaces, tabs, line ends) taken off both ends.
CString Trimmed(const CString& s) {
    CString t = s;
    t.Trim();
    return t;
}

}  // namespace

// ---- construction -------------------------------------------------------------------

CText::CText() { Init(); }

CText::CText(const CText* styleSource) {
    Init();
    // A new text has no cells yet, so the source's font has nothing to go to, and its link
    // settings are passed over because Init cleared m_bOwnLinkLine. Layout, style and art-text
    // settings do arrive.
    if (styleSource) CopyStyleFrom(styleSource, 0);
}

CText::CText(const CString* text, const CString* face, int useLibrary) {
    Init();
    TextFontSpec spec;
    if (face) spec.face = *face;
    int pen[2] = {0, 0};
    AddString(text ? Trimmed(*text) : CString(), &spec, useLibrary, pen, 0, 0, m_sysForeColor, -1);
    EndLayout();
}

// Font, colour and palette come from the template cell if there is one; without it the colour and
// palette come from the style source, or from the defaults if that is missing too.
CText::CText(const CString& text, const CText* styleSource, const CWord* templateCell, int useLibrary) {
    Init();
    int library = useLibrary;
    if (styleSource) {
        CopyStyleFrom(styleSource, 0);
        m_style.colour = styleSource->m_style.colour;
        m_style.paletteIndex = styleSource->m_style.paletteIndex;
        // The source decides the library mode only if it has visible characters, because
        // GetLibraryModeState answers 2 for a text without any. One library character among three
        // gives state 1, so library becomes 1.
        if (styleSource->GetCharCount(1) > 0) library = styleSource->GetLibraryModeState() > 0;
    }
    TextFontSpec spec;
    COLORREF colour = m_style.colour;
    int palette = m_style.paletteIndex;
    if (templateCell) {
        spec = templateCell->m_font;
        colour = templateCell->m_style.colour;
        palette = templateCell->m_style.paletteIndex;
    }
    int pen[2] = {0, 0};
    AddString(Trimmed(text), &spec, library, pen, 0, 0, colour, palette);
    // The layout is closed before the art-text shape is applied, so the shape works on finished
    // cells.
    EndLayout();
    if (m_bArtText) ApplyArtText(nullptr);
}

// The text owns its cells, the attached and spare objects and its history, and frees them here.
CText::~CText() {
    DeleteCells();
    DeleteAllObjects(m_attached);
    DeleteAllObjects(m_spare);
    DeleteHistoryList(m_history);
}

void CText::Init() {
    DrawObjectHeader::Init(&m_header);
    m_header.type = kTypeCode;
    ObjectStyle::Init(&m_style);
    m_bSelected = 0;
    m_nEditing = 0;
    TextLayoutParams::Init(m_layout);
    m_rcRef = RECT{0, 0, 0, 0};
    MatrixIdentity(m_mxFrame);
    for (POINT& p : m_reservedPts) p = POINT{0, 0};
    m_bArtText = 0;
    m_nArtShape = kDefaultArtShape;
    m_ptAdjust = POINT{0, 0};
    m_nReserved = 0;
    m_bOwnLinkLine = 0;
    m_nLinkMode = kLinkNearest;
    LinkLineParams::Init(m_link);
}

void CText::DeleteCells() { DeleteAllObjects(m_chars); }

// ---- copies ---------------------------------------------------------------------------

CText* CText::Clone() const {
    auto* copy = new CText;
    copy->CopyFrom(this);
    return copy;
}

void CText::CopyFrom(const CText* s) {
    // Copying from itself must stop here, since DeleteCells below would destroy the very cells
    // that are to be cloned.
    if (!s || s == this) return;
    m_layout = s->m_layout;
    m_rcRef = s->m_rcRef;
    m_mxFrame = s->m_mxFrame;
    std::copy(std::begin(s->m_reservedPts), std::end(s->m_reservedPts), std::begin(m_reservedPts));
    m_bArtText = s->m_bArtText;
    m_nArtShape = s->m_nArtShape;
    m_ptAdjust = s->m_ptAdjust;
    CopyObjectList(m_attached, s->m_attached);
    m_header = s->m_header;
    m_style = s->m_style;
    DeleteCells();
    // Cells are cloned, so the two texts share none and each can delete its own.
    s->ForEachCell([&](CWord* cell) { m_chars.AddTail(cell->Clone()); });
    m_bOwnLinkLine = s->m_bOwnLinkLine;
    // Without link settings of its own in the source, only the flag is taken over; the mode and
    // parameters already held here stay as they were.
    if (m_bOwnLinkLine) {
        m_nLinkMode = s->m_nLinkMode;
        m_link = s->m_link;
    }
}

int CText::CopyStyleFrom(const CText* s, int relayout) {
    if (!s) return 0;
    m_layout = s->m_layout;
    ObjectStyle::CopyChanged(&m_style, &s->m_style);
    m_bArtText = s->m_bArtText;
    m_nArtShape = s->m_nArtShape;
    // The font of the source's first visible character goes to all cells here. If the source shows
    // no character, the cells keep their fonts.
    if (const CWord* first = s->GetChar(0, 1)) SetFont(&first->m_font, 0);
    // Link settings pass over only when both texts have their own; the flag itself is not changed.
    if (m_bOwnLinkLine && m_bOwnLinkLine == s->m_bOwnLinkLine) {
        m_nLinkMode = s->m_nLinkMode;
        m_link = s->m_link;
    }
    if (relayout) {
        if (m_bArtText) {
            if (const CWord* first = GetChar(0, 0)) SetText(GetText(), first);
        } else {
            ReapplyArtText();
        }
    }
    return 1;
}

// ---- font and style ----------------------------------------------------------------------

void CText::SetFont(const TextFontSpec* spec, int relayout) {
    if (!spec) return;
    ForEachCell([&](CWord* cell) { cell->m_font = *spec; });
    if (!relayout) return;
    // The two kinds of text are laid out by different routes: with m_bArtText at 0 through
    // ReapplyArtText, otherwise by setting the same string again with the first cell as template.
    // SetBold and SetItalic choose in the same way.
    if (!m_bArtText) ReapplyArtText();
    else if (const CWord* first = GetChar(0, 0)) SetText(GetText(), first);
}

void CText::SetFace(const CString& face) {
    ForEachCell([&](CWord* cell) { cell->m_font.face = face; });
    // A change of face sets the string again for both kinds of text, and then moves the reference
    // point to the middle of the resulting box.
    if (const CWord* first = GetChar(0, 0)) SetText(GetText(), first);
    const RECT& b = m_header.bounds;
    m_header.refX = (b.left + b.right) / 2;
    m_header.refY = (b.top + b.bottom) / 2;
}

void CText::SetHeight(double mm) {
    ForEachCell([&](CWord* cell) { cell->m_font.size = mm; });
    // An art text takes its very first cell as template, a plain one its first visible cell. A
    // plain text with no visible cell goes through ReapplyArtText instead, and an art text without
    // cells is not laid out.
    const CWord* templ = m_bArtText ? GetChar(0, 0) : GetChar(0, 1);
    if (templ) SetText(GetText(), templ);
    else if (!m_bArtText) ReapplyArtText();
}

void CText::SetBold(int bold) {
    ForEachCell([&](CWord* cell) { cell->m_font.bold = bold; });
    if (!m_bArtText) ReapplyArtText();
    else if (const CWord* first = GetChar(0, 0)) SetText(GetText(), first);
}

void CText::SetItalic(int italic) {
    ForEachCell([&](CWord* cell) { cell->m_font.italic = italic; });
    if (!m_bArtText) ReapplyArtText();
    else if (const CWord* first = GetChar(0, 0)) SetText(GetText(), first);
}

int CText::SetColor(COLORREF colour, int paletteIndex) {
    m_style.colour = colour;
    // An index of -1 leaves the text's palette index alone. The cells receive the -1 as it is.
    if (paletteIndex != -1) m_style.paletteIndex = paletteIndex;
    ForEachCell([&](CWord* cell) { cell->SetColor(colour, paletteIndex); });
    return 1;
}

int CText::SetRole(int role) {
    m_style.role = role;
    ForEachCell([&](CWord* cell) { cell->SetRole(role); });
    // Role 0 also ends the use of the text's own link line settings.
    if (role == 0) m_bOwnLinkLine = 0;
    return 1;
}

// ---- text and cells --------------------------------------------------------------------

CString CText::GetText() const {
    CString text;
    ForEachCell([&](CWord* cell) { text += cell->GetCharString(); });
    return text;
}

int CText::GetCharCount(int visibleOnly) const {
    int n = 0;
    ForEachCell([&](CWord* cell) { n += !visibleOnly || cell->IsVisibleChar(); });
    return n;
}

// Counts from 0, either over the whole list or over visible cells. If the second of three cells is
// not visible, index 1 gives the second cell in the first case and the third in the other.
// Negative or too large indexes give null.
CWord* CText::GetChar(int index, int visibleOnly) const {
    if (index < 0) return nullptr;
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        CWord* cell = CellOf(m_chars.GetNext(pos));
        if (visibleOnly && !cell->IsVisibleChar()) continue;
        if (index-- == 0) return cell;
    }
    return nullptr;
}

// Turns a count among visible cells into a place in the whole list: if the second of three cells
// is not visible, 1 becomes 2. No match gives -1.
int CText::VisibleIndexToListIndex(int n) const {
    if (n < 0) return -1;
    int index = 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos; ++index) {
        if (CellOf(m_chars.GetNext(pos))->IsVisibleChar() && n-- == 0) return index;
    }
    return -1;
}

int CText::CellIndexOf(POSITION position, int visible) const {
    int index = 0;
    for (POSITION pos = m_chars.GetHeadPosition(); pos; ++index) {
        if (pos == position) return visible ? VisibleIndexToListIndex(index) : index;
        m_chars.GetNext(pos);
    }
    return -1;
}

int CText::GetLineCount() const {
    if (m_chars.IsEmpty()) return 0;
    int lines = 1;
    // A cell with code 13 ends a line, so two cells parted by one give 2 lines, and a closing one
    // still adds a line. A text without cells has 0.
    ForEachCell([&](CWord* cell) { lines += cell->m_nCode == 13; });
    return lines;
}

CWord* CText::GetEditingCell() const {
    for (POSITION pos = m_chars.GetHeadPosition(); pos;) {
        CWord* cell = CellOf(m_chars.GetNext(pos));
        if (cell->m_nEditing) return cell;
    }
    return nullptr;
}

double CText::GetLength() const {
    double length = 0.0;
    ForEachCell([&](CWord* cell) {
        if (cell->IsVisibleChar()) length += cell->GetLength();
    });
    return length;
}

int CText::GetContourCount() const {
    int n = 0;
    ForEachCell([&](CWord* cell) { n += cell->GetSubObjectCount(); });
    return n;
}

void CText::AddStatistics(DesignInfo& info) const {
    DesignStatistics& s = info.stats;
    ++s.nTexts;
    ++(m_bArtText ? s.nArtTexts : s.nPlainTexts);
    s.nTextChars += GetCharCount(1);
    s.nTextContours += GetContourCount();
    s.nTextLines += GetLineCount();
    int nodes = 0;
    ForEachCell([&](CWord* cell) {
        nodes += cell->GetNodeCount();
        const int face = cell->FindFaceInFontList();
        // This leaves the lambda for the current cell only; its nodes have been added already, so
        // a face missing from the font list does not lower the node count.
        if (face < 0) return;
        // Each face index is entered once, so intList ends up as a set of the faces in use, shared
        // with whatever was counted into the same info before.
        for (INT_PTR i = 0; i < info.intList.GetSize(); ++i)
            if (info.intList[i] == face) return;
        info.intList.Add(face);
    });
    s.nTextNodes += nodes;
    s.nTextMaxNodes = std::max(s.nTextMaxNodes, nodes);
}

// Answers 2 when the visible characters are all available, 1 for a mixture and 0 when none is; a
// text without visible characters also gives 2. Either string may be null, and characters are
// appended to what it already holds.
int CText::SplitTextByLibrary(CString* missing, CString* found) const {
    int visible = 0, inLibrary = 0;
    ForEachCell([&](CWord* cell) {
        if (!cell->IsVisibleChar()) return;
        ++visible;
        const bool there = cell->GetMode() == CWord::kLibraryMode || cell->IsInFontLibrary();
        inLibrary += there;
        CString* target = there ? found : missing;
        if (target) *target += cell->GetCharString();
    });
    if (visible == 0 || inLibrary == visible) return 2;
    return inLibrary == 0 ? 0 : 1;
}

// Uses the same 0, 1 and 2 as SplitTextByLibrary but looks only at the mode of the cells, not at
// whether the library has the character.
int CText::GetLibraryModeState() const {
    int visible = 0, library = 0;
    ForEachCell([&](CWord* cell) {
        if (!cell->IsVisibleChar()) return;
        ++visible;
        library += cell->GetMode() == CWord::kLibraryMode;
    });
    if (visible == 0 || library == visible) return 2;
    return library == 0 ? 0 : 1;
}

bool CText::SaveCharsToFontLibrary() {
    bool saved = false;
    // The call stands on the right of |=, so it runs for each cell even after one has been saved.
    ForEachCell([&](CWord* cell) { saved |= cell->SaveToFontLibraryDlg(); });
    return saved;
}

// ---- geometry and drawing ----------------------------------------------------------------

const RECT& CText::UpdateBounds(int setHandle) {
    RECT& b = m_header.bounds;
    b = RECT{0, 0, 0, 0};
    // With no cells the box becomes empty, while the centre and the reference point keep their
    // former values.
    if (m_chars.IsEmpty()) return b;
    ForEachCell([&](CWord* cell) {
        if (cell->IsVisibleChar()) UnionBoundsRect(b, cell->m_header.bounds);
    });
    GetRectCenter(m_header.centreX, m_header.centreY, b);
    // The reference point of an art text follows its frame and not its box, whatever setHandle
    // says. It is the fifth point that TransformRectCorners gives for m_rcRef under m_mxFrame.
    if (m_bArtText) {
        POINT corners[5];
        TransformRectCorners(m_rcRef, m_mxFrame, corners);
        m_header.refX = corners[4].x;
        m_header.refY = corners[4].y;
    } else if (setHandle) {
        // In 64 bits: a box read from a damaged file may span the int range.
        m_header.refX = static_cast<int>((static_cast<long long>(b.left) + b.right) / 2);
        m_header.refY = static_cast<int>((static_cast<long long>(b.top) + b.bottom) / 2);
    }
    return b;
}

// For an art text the point is worked out anew and also written to the header, so the call changes
// the text; a plain text returns the stored point.
POINT CText::GetHandlePoint() {
    if (m_bArtText) {
        POINT corners[5];
        TransformRectCorners(m_rcRef, m_mxFrame, corners);
        m_header.refX = corners[4].x;
        m_header.refY = corners[4].y;
    }
    return POINT{m_header.refX, m_header.refY};
}

int CText::Draw(DrawContext* ctx) {
    if (!ctx || m_chars.IsEmpty()) return 0;
    if (m_nEditing && !ctx->drawEditing) return 0;
    if (ctx->nOutlineOnly == 1) return 0;
    // The shaded picture shows stitches only, as for the other outlines.
    if (ctx->pSwitches && ctx->pSwitches->shadedPicture) return 0;
    // A text guiding a stitch object is drawn whatever the view's type filter hides.
    if (!IsObjectDrawable(&m_header, &m_style.role, ctx) || !IsRectVisibleInContext(*ctx, m_header.bounds, 1))
        return 0;
    // The context is shared with later drawing, so the changed word is put back once the cells are
    // done.
    const int saved = ctx->modeWord2;
    ctx->modeWord2 = 1;
    ForEachCell([&](CWord* cell) { cell->Draw(ctx, this); });
    ctx->modeWord2 = saved;
    return 1;
}

int CText::DrawGuides(DrawContext* ctx) {
    ForEachCell([&](CWord* cell) { cell->DrawMarks(ctx); });
    return 1;
}

// The first point is sought from the head and the last from the tail, passing over cells that have
// none. The outputs are written only after both searches succeed, so a failure leaves them
// untouched.
int CText::GetEndPoints(POINT* first, POINT* last) const {
    POINT a{}, b{};
    bool found = false;
    for (POSITION pos = m_chars.GetHeadPosition(); pos && !found;)
        found = CellOf(m_chars.GetNext(pos))->GetEndPoints(&a, nullptr) != 0;
    if (!found) return 0;
    found = false;
    for (POSITION pos = m_chars.GetTailPosition(); pos && !found;)
        found = CellOf(m_chars.GetPrev(pos))->GetEndPoints(nullptr, &b) != 0;
    if (!found) return 0;
    if (first) *first = a;
    if (last) *last = b;
    return 1;
}

EnginePoint* CText::CollectOutlinePoints(CMemArena& arena, int* count, int closingWord) const {
    if (count) *count = 0;
    if (m_chars.IsEmpty()) return nullptr;
    // The points are read as one run from the arena's present top, so the cells must place theirs
    // one after another, with nothing else allocated in between.
    auto* start = static_cast<EnginePoint*>(arena.GetTop());
    int total = 0, contributors = 0;
    ForEachCell([&](CWord* cell) {
        int n = 0;
        if (cell->GetOutlinePoints(arena, &n) && n > 0) {
            total += n;
            ++contributors;
        }
    });
    // When several cells gave points and the last code is not negative as a signed byte, a copy of
    // the last point is added as an end mark. Its code is -1, stored as 255, for closingWord 0,
    // and -2, stored as 254, otherwise.
    if (contributors > 1 && static_cast<signed char>(start[total - 1].code) >= 0) {
        auto* end = static_cast<EnginePoint*>(arena.Alloc(1, sizeof(EnginePoint)));
        *end = start[total - 1];
        end->code = static_cast<BYTE>(closingWord == 0 ? -1 : -2);
        ++total;
    }
    // If no cell gave points the count is 0 although the returned pointer is not null, so callers
    // should go by the count.
    if (count) *count = total;
    return start;
}

bool CText::CollectCellObjects(CObjectHolder& holder) const {
    bool any = false;
    ForEachCell([&](CWord* cell) {
        if (cell->IsVisibleChar()) any |= cell->CollectOutlines(holder.m_objects);
    });
    return any;
}

// Each section written becomes the predecessor handed to the next cell, and a cell that writes
// nothing leaves that chain as it was. The result is the last section written here, or null if
// there was none.
CompiledSection* CText::OutputOutlines(CMemArena& arena, const OutputParams& out, int* objects, int* records,
                                       CompiledSection* last, int convert) {
    CompiledSection* result = nullptr;
    ForEachCell([&](CWord* cell) {
        if (!cell->IsVisibleChar()) return;
        if (CompiledSection* written = cell->ExportOutline(arena, out, objects, records, last, convert, this))
            last = result = written;
    });
    return result;
}

void CText::SetEditing(intptr_t value) {
    m_nEditing = value;
    ForEachCell([&](CWord* cell) { cell->SetEditing(value); });
}

void CText::SetVisibleState(int hidden) {
    ForEachCell([&](CWord* cell) { cell->SetVisibleState(hidden); });
    // Hiding empties the box; showing measures the cells after they have taken their new state.
    if (hidden) m_header.bounds = RECT{0, 0, 0, 0};
    else UpdateBounds(1);
}

// Frame and cells move by the exact amounts, the header and m_ptAdjust by rounded ones: 2.6 moves
// the cells by 2.6 and the box by 3. m_rcRef stays put, because its movement is held in the
// matrix.
void CText::Offset(double dx, double dy) {
    if (m_chars.IsEmpty() || (dx == 0.0 && dy == 0.0)) return;
    MatrixOffset(m_mxFrame, dx, dy);
    ForEachCell([&](CWord* cell) { cell->Offset(dx, dy); });
    const int ix = RoundToNearest(dx), iy = RoundToNearest(dy);
    DrawObjectHeader::Offset(&m_header, ix, iy);
    m_ptAdjust.x += ix;
    m_ptAdjust.y += iy;
}

void CText::TransformCells(const AffineMatrix* m, int rebuild) {
    if (!m || m_chars.IsEmpty()) return;
    // The frame takes in the matrix before UpdateBounds runs, since the reference point of an art
    // text is computed from it.
    MatrixMultiply(m_mxFrame, *m);
    ForEachCell([&](CWord* cell) {
        if (rebuild) cell->TransformRebuild(*m);
        else cell->Transform(*m, 0, 0, 0);
    });
    UpdateBounds(1);
    TransformPoint(m_ptAdjust, *m);
}

// ---- storage -------------------------------------------------------------------------------

namespace {

// How deep texts are nested in attached-object lists during one load.
thread_local int t_nesting = 0;

// The destructor lowers the count again when a load is left by an exception. Copying is ruled out
// because a copy would lower it without having raised it.
struct NestingGuard {
    NestingGuard() { ++t_nesting; }
    ~NestingGuard() { --t_nesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// The same helper serves both directions, so the order of the four values cannot differ between
// writing and reading.
void ExchangeRect(CArchive& ar, RECT& r) {
    if (ar.IsStoring()) ar << r.left << r.top << r.right << r.bottom;
    else ar >> r.left >> r.top >> r.right >> r.bottom;
}

void ExchangePoint(CArchive& ar, POINT& p) {
    if (ar.IsStoring()) ar << p.x << p.y;
    else ar >> p.x >> p.y;
}

void ExchangeInt(CArchive& ar, int& v) {
    if (ar.IsStoring()) ar << v;
    else ar >> v;
}

void ExchangeAttached(CArchive& ar, CObList& list) {
    if (ar.IsStoring()) {
        list.Serialize(ar, RUNTIME_CLASS(CObject));
        return;
    }
    // Objects held before the load are freed first, so that the list afterwards has just those
    // from the archive.
    DeleteAllObjects(list);
    ReadDrawingObjectList(ar, list);
}

}  // namespace

void CText::Serialize(CArchive& ar) {
    const NestingGuard guard;
    // The depth is checked before this text reads anything, so a file with too many texts inside
    // one another ends in an archive exception and not in ever deeper recursion. Storing is
    // counted but not limited.
    if (ar.IsLoading() && t_nesting > kMaxNesting) AfxThrowArchiveException(CArchiveException::badIndex, nullptr, "CText");
    const int version = CCurve::ExchangeVersion(ar, kCurrentVersion, "CText");
    if (ar.IsLoading()) DeleteCells();
    SerializeBody(ar, version);
    ShowObjectStorageProgress(ar);
}

// The order of the calls is the stored format, so moving, adding or dropping one breaks the
// reading of existing data. A flag has to come before the fields that depend on it, since loading
// reads it to know whether they follow.
void CText::SerializeBody(CArchive& ar, int version) {
    SerializeDrawObjectHeader(ar, m_header);
    SerializeObjectStyle(ar, m_style);
    SerializeTextLayoutParams(ar, m_layout);
    ExchangeRect(ar, m_rcRef);
    SerializeMatrix(ar, m_mxFrame);
    auto artText = [&] {
        ExchangeInt(ar, m_bArtText);
        if (m_bArtText) {
            ExchangeInt(ar, m_nArtShape);
            ExchangePoint(ar, m_ptAdjust);
        }
    };
    // From version 1 on the attached objects and m_nReserved are stored for any text and come
    // ahead of the points and art-text settings. In version 0 they come last and only with
    // m_bArtText set.
    if (version >= 1) {
        ExchangeAttached(ar, m_attached);
        ExchangeInt(ar, m_nReserved);
        for (POINT& p : m_reservedPts) ExchangePoint(ar, p);
        artText();
    } else {
        for (POINT& p : m_reservedPts) ExchangePoint(ar, p);
        artText();
        // The older form keeps the attached objects with the art-text settings.
        if (m_bArtText) {
            ExchangeAttached(ar, m_attached);
            ExchangeInt(ar, m_nReserved);
        }
    }
    ExchangeInt(ar, m_bOwnLinkLine);
    if (m_bOwnLinkLine) ExchangeInt(ar, m_nLinkMode);
    m_chars.Serialize(ar, RUNTIME_CLASS(CWord));
    // The link parameters follow the cells, although their flag and mode come before them; both
    // directions depend on this split.
    if (m_bOwnLinkLine) SerializeLinkLineParams(ar, m_link);
}
