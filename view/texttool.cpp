// The text tool (tool 13): a click places a caret, typed characters appear
// at once as outline characters of the default cell's system font, Enter
// starts a new line, Backspace takes the last character back, and Esc (or
// leaving the tool) puts the typed characters into the design as one text.
// Characters come as whole characters (the keyboard or the desktop's input
// method); each one's GBK code is its cell's code.
#include <algorithm>
#include <memory>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/objectlist.h"
#include "foundation/units.h"
#include "geometry/distance.h"
#include "lettering/charcode.h"
#include "lettering/facelist.h"
#include "lettering/fontlib.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "platform/win/windc.h"
#include "platform/win/winmsg.h"
#include "shell/mainframeshared.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

constexpr int kCodeBackspace = 8;
constexpr int kCodeLineFeed = 10;
constexpr int kCodeEnter = 13;
constexpr int kCodeEsc = 27;
constexpr int kCodeSpace = 32;
constexpr int kCaretWidth = 2;            // pixels
constexpr int kLineStepWithoutText = 4;   // design units below the caret height
// The insertion step (recorded under type 1000).
constexpr int kInsertStepType = 1000;
constexpr int kInsertCommand = 0;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr int kBackspaceInflate = 5;      // pixels around the text's old box
constexpr int kFinishInflate = 1;

const CWord* DefaultCell(CDrawingView* view) {
    return dynamic_cast<const CWord*>(GetObjectParamsIf(view).GetDefaultObject(CWord::kTypeCode));
}
const CText* DefaultText(CDrawingView* view) {
    return dynamic_cast<const CText*>(GetObjectParamsIf(view).GetDefaultObject(CText::kTypeCode));
}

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

RECT Inflated(RECT r, int by) {
    r.left -= by;
    r.top -= by;
    r.right += by;
    r.bottom += by;
    return r;
}

}  // namespace

CText* CDrawingView::GetTextInProgress() const { return static_cast<CText*>(TextState().text.get()); }

int CDrawingView::HasTextInProgressWithText() const {
    const CText* text = GetTextInProgress();
    return m_nTool == toolid::kText && text && text->GetCharCount(1) > 0 ? 1 : 0;
}

// ---------------------------------------------------------------- caret

void CDrawingView::ShowTextCaretAt(POINT design) {
    RemoveTextCaret();
    TextState().caret = design;
    const CWord* cell = DefaultCell(this);
    const TextFontSpec font = cell ? cell->m_font : TextFontSpec();
    TextState().caretH = HeightUnits(font);
    TextState().caretW = AdvanceUnits(font);
    TextState().caretShown = 1;
    if (!GetSafeHwnd()) return;
    EnableInputMethod(TRUE);
    RECT r = {design.x, design.y - TextState().caretH, design.x, design.y};
    DesignRectToDevice(r);
    CreateSolidCaret(kCaretWidth, std::max(1, static_cast<int>(r.bottom - r.top)));
    SetCaretPos(r.left, r.top);
    ShowCaret();
}

void CDrawingView::RemoveTextCaret() {
    if (GetCaretWindow(nullptr, nullptr) == this) DestroyCaret();
}

void CDrawingView::OnTextTool() {
    // The stored face of new lettering may be missing from this system and
    // have no satin letters: the tool then types in a face that both draws
    // and stitches, so the word can be sewn as satin at once.
    if (auto* cell = dynamic_cast<CWord*>(GetObjectParamsIf(this).GetDefaultObject(CWord::kTypeCode)))
        cell->m_font.face = SatinLetterFaceFor(cell->m_font.face);
    if (!GetSafeHwnd()) return;
    CRect client;
    GetClientRect(&client);
    POINT at = TextState().caret;
    DesignToDevice(at);
    if (!client.PtInRect(at)) {
        at = client.CenterPoint();
        DeviceToDesign(at);
    } else {
        at = TextState().caret;
    }
    PlaceTextCaret(at);
}

void CDrawingView::OnUpdateTextTool(CCmdUI* pCmdUI) {
    OnUpdateToolCommand(pCmdUI);
    if (InstalledFaces().empty()) pCmdUI->Enable(FALSE);
}

// ---------------------------------------------------------------- mouse

void CDrawingView::OnTextToolLButtonDown(UINT, int x, int y) {
    const CText* text = GetTextInProgress();
    if (text && !text->m_chars.IsEmpty()) return;
    POINT design = {x, y};
    DeviceToDesign(design);
    if (TextState().caretShown && GetCaretWindow(nullptr, nullptr) == this) {
        TextState().caret = design;
        RECT r = {design.x, design.y - TextState().caretH, design.x, design.y};
        DesignRectToDevice(r);
        SetCaretPos(r.left, r.top);
        return;
    }
    PlaceTextCaret(design);
}

// ---------------------------------------------------------------- characters

CWord* CDrawingView::MakeCellFromGlyph(int code, int x, int y) {
    const CWord* templ = DefaultCell(this);
    // Placed at the caret: the glyph's origin is the caret point.
    auto* cell = new CWord(code, templ ? templ->m_font : TextFontSpec(), 0, x, y, 1);
    if (templ) cell->m_style = templ->m_style;
    if (cell->HasEmptyBox() || code == kCodeSpace) cell->m_header.bounds = RECT{x, y, x, y};
    return cell;
}

void CDrawingView::OnTextToolChar(UINT unicode) {
    CDrawingDoc* doc = GetDrawingDoc();
    CLayer* layer = doc ? doc->GetCurrentLayer() : nullptr;
    if (!layer || !layer->IsVisibleAndEditable()) return;
    if (unicode == kCodeBackspace || unicode == kCodeEsc || unicode == kCodeLineFeed) return;
    const int code = UnicodeToGbkCode(unicode);
    if (code < 0) {
        MessageBeep(0);
        return;
    }
    CText* text = GetTextInProgress();
    if (code == kCodeEnter && (!text || text->m_chars.IsEmpty())) {
        TextState().caret.y += TextState().caretH + kLineStepWithoutText;
        PlaceTextCaret(TextState().caret);
        return;
    }
    if (!text) {
        const CText* templ = DefaultText(this);
        TextState().text.reset(templ ? templ->Clone() : new CText);
        text = GetTextInProgress();
        DeleteAllObjects(text->m_chars);
        text->m_header.bounds = RECT{0, 0, 0, 0};
        text->SetColor(NewTextColour(), NewTextPaletteIndex());
        text->SetEditing(1);
        SetToolOverlayHidden(1);
        TextState().lineStart = TextState().caret;
        TextState().active = 1;
    }
    if (code == kCodeEnter) {
        auto* lineBreak = new CWord(kCodeEnter, 0, 0);
        lineBreak->m_bPlaced = 1;
        lineBreak->m_nOriginX = TextState().caret.x;
        lineBreak->m_nOriginY = TextState().caret.y;
        lineBreak->m_header.bounds = RECT{TextState().caret.x, TextState().caret.y, TextState().caret.x, TextState().caret.y};
        text->m_chars.AddTail(lineBreak);
        TextState().caret.x = TextState().lineStart.x;
        TextState().caret.y += TextState().caretH + RoundToNearest(TextState().caretH * text->m_layout.lineGap);
        PlaceTextCaret(TextState().caret);
        return;
    }
    CWord* cell = MakeCellFromGlyph(code, TextState().caret.x, TextState().caret.y);
    if (text->m_chars.IsEmpty()) TextState().lineStart = TextState().caret;
    cell->SetColor(NewTextColour(), NewTextPaletteIndex());
    cell->SetEditing(1);
    if (GetSafeHwnd()) {
        HideCaret();
        if (m_bCrossHairShown) ToggleCrossHair();
        CClientDC dc(this);
        DrawContext ctx;
        PrepareDrawContext(ctx, &dc, 1, 0);
        cell->Draw(&ctx, text);
        ToggleCrossHair();
    }
    const bool visible = cell->IsVisibleChar();
    const int right = visible ? cell->m_header.bounds.right : TextState().caret.x + TextState().caretW;
    TextState().caret.x = right + RoundToNearest(TextState().caretW * text->m_layout.charGap);
    text->m_chars.AddTail(cell);
    if (visible) UnionBoundsRect(text->m_header.bounds, cell->m_header.bounds);
    PlaceTextCaret(TextState().caret);
}

// ---------------------------------------------------------------- keys

void CDrawingView::OnTextToolKeyDown(UINT key) {
    CText* text = GetTextInProgress();
    if (!text) return;
    if (key == VK_ESCAPE) {
        FinishTextInput();
        return;
    }
    if (key != VK_BACK) return;
    const RECT old = text->m_header.bounds;
    int pen[2] = {TextState().caret.x, TextState().caret.y};
    int atLineStart = 0;
    if (!text->RemoveLastChar(pen, &atLineStart)) return;
    TextState().caret = POINT{pen[0], pen[1]};
    if (text->m_chars.IsEmpty() || atLineStart) TextState().caret.x = TextState().lineStart.x;
    if (GetSafeHwnd()) {
        RECT device = old;
        DesignRectToDevice(device);
        device = Inflated(NormalizedRect(device), kBackspaceInflate);
        InvalidateRect(&device, FALSE);
        InvalidateRepeatCopies(&device);
        UpdateWindow();
    }
    PlaceTextCaret(TextState().caret);
}

// ---------------------------------------------------------------- finishing

void CDrawingView::FinishTextInput() {
    if (!TextState().active) return;
    TextState().active = 0;
    std::unique_ptr<CObject> owned = std::move(TextState().text);
    auto* text = static_cast<CText*>(owned.get());
    SetToolOverlayHidden(0);
    if (!text) return;
    const RECT old = text->m_header.bounds;
    text->m_bArtText = g_letteringFrame.bArtTextDefault ? 1 : 0;
    text->EndLayout();
    if (IsRectEmpty(&text->m_header.bounds)) return;  // only line breaks or spaces
    if (text->m_bArtText) text->ApplyArtText(nullptr);
    const RECT now = text->m_header.bounds;
    if (InsertNewObjectAsStep(text, kInsertStepType, kInsertCommand, nullptr)) owned.release();
    if (!GetSafeHwnd()) return;
    for (RECT r : {old, now}) {
        DesignRectToDevice(r);
        r = Inflated(NormalizedRect(r), kFinishInflate);
        InvalidateRect(&r, FALSE);
    }
}

void CDrawingView::DrawTextInProgress(CDC* dc) {
    CText* text = GetTextInProgress();
    if (!text || !dc) return;
    DrawContext ctx;
    PrepareDrawContext(ctx, dc, 1, 0);
    text->Draw(&ctx);
}

// ---------------------------------------------------------------- paste

CText* CDrawingView::MakeTextFromString(const CString& string, POINT centre) {
    if (string.IsEmpty()) return nullptr;
    auto text = std::make_unique<CText>(string, DefaultText(this), DefaultCell(this), 0);
    const RECT& b = text->m_header.bounds;
    if (b.right == b.left && b.bottom == b.top) return nullptr;
    const int dx = static_cast<int>(centre.x - (b.left + b.right) / 2);
    const int dy = static_cast<int>(centre.y - (b.top + b.bottom) / 2);
    text->Offset(dx, dy);
    text->SetColor(NewTextColour(), NewTextPaletteIndex());
    return text.release();
}
