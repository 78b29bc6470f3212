// The rows of the lettering tools, which live in the view (texttool.cpp,
// lettertool.cpp): the text tool 13 and the letter-library tool 41.
#include "view/drawingview.h"
#include "view/toolids.h"
#include "view/tooltable.h"

namespace {
// Fills the table rows of the two lettering tools with small functions that pass each event to the
// view, which does the work and holds the state. An event with no function in a row is left as
// ToolRow has it. RegisterLetteringToolRows has to run before the table can serve these tools.
constexpr int kToolLetterLibrary = 41;
}

void RegisterLetteringToolRows() {
    ToolRow text;
    text.lButtonDown = [](CDrawingView& v, UINT flags, POINT p) { v.OnTextToolLButtonDown(flags, p.x, p.y); };
    // Reports 0 whatever the handler did, while the letter row passes its handler's own result on.
    text.rButtonUp = [](CDrawingView& v, UINT, POINT) {
        v.OnTextToolRButtonUp();
        return 0;
    };
    text.keyDown = [](CDrawingView& v, UINT key, UINT, UINT) { v.OnTextToolKeyDown(key); };
    text.character = [](CDrawingView& v, UINT ch, UINT, UINT) { v.OnTextToolChar(ch); };
    RegisterToolRow(toolid::kText, text);

    ToolRow letters;
    letters.setCursor = [](CDrawingView& v, UINT) { return v.OnLetterToolSetCursor(); };
    letters.mouseMove = [](CDrawingView& v, UINT, POINT p) { v.OnLetterToolMouseMove(p.x, p.y); };
    letters.lButtonDown = [](CDrawingView& v, UINT flags, POINT p) { v.OnLetterToolLButtonDown(flags, p.x, p.y); };
    letters.rButtonUp = [](CDrawingView& v, UINT, POINT) { return v.OnLetterToolRButtonUp(); };
    letters.keyDown = [](CDrawingView& v, UINT key, UINT, UINT) { v.OnLetterToolKeyDown(key); };
    RegisterToolRow(kToolLetterLibrary, letters);
}
