// The text tool 13. Characters come as whole characters (the keyboard or
// the desktop's input method); each one's GBK code is its cell's code.
#include "view/tools/input/texttool.h"

#include <algorithm>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "lettering/charcode.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "platform/win/winmsg.h"
#include "shell/mainframeshared.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {

// Types lettering straight into the window: the caret marks the origin of the next cell, and each
// character becomes a CWord appended to one CText, which Finish lays out and puts into the design.
// Begin or a press sets the caret, and the first character other than Enter creates the text. The
// steps share m_input, which holds the caret, its size, the line start and the text, and owns the
// text until Finish moves it out. The overlay is off while a text is being typed, so new cells are
// drawn directly, and Finish turns it on again.
constexpr int kCodeBackspace = 8;
constexpr int kCodeLineFeed = 10;
constexpr int kCodeEnter = 13;
constexpr int kCodeEsc = 27;
constexpr int kCodeSpace = 32;
constexpr int kCaretWidth = 2;            // pixels
constexpr int kLineStepWithoutText = 4;   // design units below the caret height
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kBackspaceInflate = 5;      // pixels around the text's old box
constexpr int kFinishInflate = 1;

// The colour of new lettering: the current thread's, white when none.
COLORREF NewTextColour() {
    COLORREF c = kWhite;
    GetCurrentThreadColor(c);
    return c;
}
int NewTextPaletteIndex() {
    int index = 0;
    GetCurrentColorIndex(index);
    return index;
}

}  // namespace

CText* CTextTool::Text() const { return static_cast<CText*>(m_input.text.get()); }

bool CTextTool::HasVisibleText() const {
    const CText* text = Text();
    return text && text->GetCharCount(1) > 0;
}

// ---------------------------------------------------------------- caret

void CTextTool::ShowCaretAt(POINT design) {
    RemoveCaret();
    m_input.caret = design;
    const auto* cell = dynamic_cast<const CWord*>(m_ctx.DefaultObject(CWord::kTypeCode));
    const TextFontSpec font = cell ? cell->m_font : TextFontSpec();
    m_input.caretH = HeightUnits(font);
    m_input.caretW = AdvanceUnits(font);
    m_input.caretShown = 1;
    // The rectangle has no width, the thickness being given in pixels. It stands on the caret
    // point and reaches up: with y 500 and height 80 it spans 420 to 500.
    m_ctx.ShowCaret(RECT{design.x, design.y - m_input.caretH, design.x, design.y}, kCaretWidth);
}

void CTextTool::RemoveCaret() { m_ctx.RemoveCaret(); }

void CTextTool::Begin() {
    // The stored face of new lettering may be missing from this system and
    // have no satin letters: the tool then types in a face that both draws
    // and stitches, so the word can be sewn as satin at once.
    if (auto* cell = dynamic_cast<CWord*>(m_ctx.DefaultObject(CWord::kTypeCode)))
        cell->m_font.face = SatinLetterFaceFor(cell->m_font.face);
    RECT client;
    if (!m_ctx.ClientRect(client)) return;
    // Here the variable holds window pixels for the visibility test; after the branches it holds a
    // design point, as PlaceCaret needs.
    POINT at = m_ctx.ToClient(m_input.caret);
    if (!PtInRect(&client, at)) {
        // A caret outside the window would not be seen, so it goes to the middle: a client area of
        // 800 by 600 gives pixel (400, 300).
        at = m_ctx.ToDesign(0, POINT{(client.left + client.right) / 2, (client.top + client.bottom) / 2});
    } else {
        at = m_input.caret;
    }
    PlaceCaret(at);
}

// ---------------------------------------------------------------- mouse

void CTextTool::OnPress(UINT, POINT client) {
    const CText* text = Text();
    // Once the text has characters a press cannot move the caret. Without a text, or after
    // Backspace has emptied it, it can.
    if (text && !text->m_chars.IsEmpty()) return;
    const POINT design = m_ctx.ToDesign(0, client);
    if (m_input.caretShown && m_ctx.HasCaret()) {
        m_input.caret = design;
        m_ctx.MoveCaret(RECT{design.x, design.y - m_input.caretH, design.x, design.y});
        return;
    }
    PlaceCaret(design);
}

// ---------------------------------------------------------------- characters

CWord* CTextTool::MakeCell(int code, int x, int y) {
    const auto* templ = dynamic_cast<const CWord*>(m_ctx.DefaultObject(CWord::kTypeCode));
    // Placed at the caret: the glyph's origin is the caret point.
    auto* cell = new CWord(code, templ ? templ->m_font : TextFontSpec(), 0, x, y, 1);
    if (templ) cell->m_style = templ->m_style;
    // A space or a glyph without extent gets a box of no size at the caret, so its bounds still
    // have a position.
    if (cell->HasEmptyBox() || code == kCodeSpace) cell->m_header.bounds = RECT{x, y, x, y};
    return cell;
}

void CTextTool::OnChar(UINT unicode, UINT, UINT) {
    // Windows sends these as characters besides the key messages. OnKeyDown deals with Backspace
    // and Esc, and without this test they could be typed as cells.
    if (unicode == kCodeBackspace || unicode == kCodeEsc || unicode == kCodeLineFeed) return;
    // Typing needs an editable layer and texts shown, as drawing does.
    if (!m_ctx.CanCreateObjects()) return;
    const int code = UnicodeToGbkCode(unicode);
    // A character without a GBK code is refused before a text is created for it.
    if (code < 0) {
        MessageBeep(0);
        return;
    }
    CText* text = Text();
    if (code == kCodeEnter && (!text || text->m_chars.IsEmpty())) {
        // Enter before any character only lowers the caret and creates no text: y 1000 with caret
        // height 80 gives 1084.
        m_input.caret.y += m_input.caretH + kLineStepWithoutText;
        PlaceCaret(m_input.caret);
        return;
    }
    if (!text) {
        const auto* templ = dynamic_cast<const CText*>(m_ctx.DefaultObject(CText::kTypeCode));
        m_input.text.reset(templ ? templ->Clone() : new CText);
        text = Text();
        // The clone is wanted for its settings, so its characters are removed and its bounds
        // zeroed before the typed cells are added.
        DeleteAllObjects(text->m_chars);
        text->m_header.bounds = RECT{0, 0, 0, 0};
        text->SetColor(NewTextColour(), NewTextPaletteIndex());
        text->SetEditing(1);
        m_ctx.ShowOverlay(false);
        m_input.lineStart = m_input.caret;
        m_input.active = 1;
    }
    if (code == kCodeEnter) {
        // A line break is a cell in the same list, with the caret as its origin and a box of no
        // size; it does not widen the text's bounds.
        auto* lineBreak = new CWord(kCodeEnter, 0, 0);
        lineBreak->m_bPlaced = 1;
        lineBreak->m_nOriginX = m_input.caret.x;
        lineBreak->m_nOriginY = m_input.caret.y;
        lineBreak->m_header.bounds = RECT{m_input.caret.x, m_input.caret.y, m_input.caret.x, m_input.caret.y};
        text->m_chars.AddTail(lineBreak);
        m_input.caret.x = m_input.lineStart.x;
        // The step is the caret height plus a fraction of it: height 80 and a line gap of 0.25
        // give 80 + 20 = 100.
        m_input.caret.y += m_input.caretH + RoundToNearest(m_input.caretH * text->m_layout.lineGap);
        PlaceCaret(m_input.caret);
        return;
    }
    CWord* cell = MakeCell(code, m_input.caret.x, m_input.caret.y);
    // Tested on the empty list, not on a new text, because a press may have moved the caret after
    // Backspace took the last character.
    if (text->m_chars.IsEmpty()) m_input.lineStart = m_input.caret;
    cell->SetColor(NewTextColour(), NewTextPaletteIndex());
    cell->SetEditing(1);
    m_ctx.DrawIntoWindow([&](DrawContext* ctx) { cell->Draw(ctx, text); });
    const bool visible = cell->IsVisibleChar();
    // An invisible character advances by the caret width instead of its box. With caret x 100,
    // width 60 and gap 0.1, a space leads to 166, while a glyph ending at 150 leads to 156.
    const int right = visible ? cell->m_header.bounds.right : m_input.caret.x + m_input.caretW;
    m_input.caret.x = right + RoundToNearest(m_input.caretW * text->m_layout.charGap);
    text->m_chars.AddTail(cell);
    if (visible) UnionBoundsRect(text->m_header.bounds, cell->m_header.bounds);
    PlaceCaret(m_input.caret);
}

// ---------------------------------------------------------------- keys

void CTextTool::OnKeyDown(UINT key, UINT, UINT) {
    CText* text = Text();
    if (!text) return;
    // Esc keeps what was typed: it finishes the text instead of dropping it.
    if (key == VK_ESCAPE) {
        Finish();
        return;
    }
    if (key != VK_BACK) return;
    // Copied before RemoveLastChar, which may shrink the box; the old area has to be repainted to
    // clear the removed glyph.
    const RECT old = text->m_header.bounds;
    int pen[2] = {m_input.caret.x, m_input.caret.y};
    int atLineStart = 0;
    if (!text->RemoveLastChar(pen, &atLineStart)) return;
    m_input.caret = POINT{pen[0], pen[1]};
    // With no characters left, or back at the start of a line, x comes from the line start and not
    // from the returned pen.
    if (text->m_chars.IsEmpty() || atLineStart) m_input.caret.x = m_input.lineStart.x;
    m_ctx.InvalidateDesignArea(old, kBackspaceInflate, true, true);
    PlaceCaret(m_input.caret);
}

// ---------------------------------------------------------------- finishing

void CTextTool::Finish() {
    if (!m_input.active) return;
    // Cleared first, so that a further call returns at once, even one made while the text is being
    // inserted.
    m_input.active = 0;
    // The local owner deletes the text on each early return below.
    std::unique_ptr<CObject> owned = std::move(m_input.text);
    auto* text = static_cast<CText*>(owned.get());
    m_ctx.ShowOverlay(true);
    if (!text) return;
    // The layout may change the box, so the old and the new area are both repainted at the end.
    const RECT old = text->m_header.bounds;
    text->m_bArtText = g_letteringFrame.bArtTextDefault ? 1 : 0;
    text->EndLayout();
    if (IsRectEmpty(&text->m_header.bounds)) return;  // only line breaks or spaces
    if (text->m_bArtText) text->ApplyArtText(nullptr);
    const RECT now = text->m_header.bounds;
    // Only a successful insertion takes the text over; otherwise it is deleted when the function
    // ends.
    if (m_ctx.InsertAsStep(text, nullptr)) owned.release();
    for (const RECT& r : {old, now}) m_ctx.InvalidateDesignArea(r, kFinishInflate, false, false);
}

void CTextTool::DrawText(CDC* dc) {
    CText* text = Text();
    if (!text || !dc) return;
    m_ctx.DrawOverlay([&](DrawContext* ctx) { text->Draw(ctx); }, dc);
}

// ---------------------------------------------------------------- paste

CText* CTextTool::MakeTextFromString(const CString& string, POINT centre) {
    if (string.IsEmpty()) return nullptr;
    auto text = std::make_unique<CText>(string, dynamic_cast<const CText*>(m_ctx.DefaultObject(CText::kTypeCode)),
                                        dynamic_cast<const CWord*>(m_ctx.DefaultObject(CWord::kTypeCode)), 0);
    const RECT& b = text->m_header.bounds;
    if (b.right == b.left && b.bottom == b.top) return nullptr;
    // Moves the middle of the box to the given point: a box from 100 to 300 with centre 500 gives
    // 500 - 200 = 300.
    const int dx = static_cast<int>(centre.x - (b.left + b.right) / 2);
    const int dy = static_cast<int>(centre.y - (b.top + b.bottom) / 2);
    text->Offset(dx, dy);
    text->SetColor(NewTextColour(), NewTextPaletteIndex());
    // The caller owns the returned text; an empty string or a box of no size gave null above.
    return text.release();
}

void RegisterTextTool() {
    RegisterToolClass(toolid::kText, [](CToolContext& ctx) -> std::unique_ptr<CTool> {
        return std::make_unique<CTextTool>(ctx);
    });
}
