// The plain tool table's part: the lettering tools, which live in the view
// (texttool.cpp, lettertool.cpp), get their messages here.
#include "view/tooltable.h"

#include "view/drawingview.h"
#include "view/toolids.h"

namespace {
constexpr int kToolLetterLibrary = 41;
}

int CToolTable::OnSetCursor(CDrawingView& view, int tool, UINT) {
    return tool == kToolLetterLibrary ? view.OnLetterToolSetCursor() : 0;
}

void CToolTable::OnMouseMove(CDrawingView& view, int tool, UINT, POINT client) {
    if (tool == kToolLetterLibrary) view.OnLetterToolMouseMove(client.x, client.y);
}

void CToolTable::OnLButtonDown(CDrawingView& view, int tool, UINT flags, POINT client) {
    if (tool == toolid::kText) view.OnTextToolLButtonDown(flags, client.x, client.y);
    if (tool == kToolLetterLibrary) view.OnLetterToolLButtonDown(flags, client.x, client.y);
}

int CToolTable::OnRButtonUp(CDrawingView& view, int tool, UINT, POINT) {
    if (tool == toolid::kText) view.OnTextToolRButtonUp();
    if (tool == kToolLetterLibrary) return view.OnLetterToolRButtonUp();
    return 0;
}

void CToolTable::OnKeyDown(CDrawingView& view, int tool, UINT key, UINT, UINT) {
    if (tool == toolid::kText) view.OnTextToolKeyDown(key);
}

void CToolTable::OnChar(CDrawingView& view, int tool, UINT ch, UINT, UINT) {
    if (tool == toolid::kText) view.OnTextToolChar(ch);
}

int CToolTable::IsTextEditingWithText(const CDrawingView& view) const { return view.HasTextInProgressWithText(); }

void CToolTable::PlaceTextCaret(CDrawingView& view, POINT design) { view.ShowTextCaretAt(design); }

void CToolTable::DestroyTextCaret(CDrawingView& view) { view.RemoveTextCaret(); }
