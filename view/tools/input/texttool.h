// The text tool (tool 13): a click places a caret, typed characters appear
// at once as outline characters of the default cell's system font, Enter
// starts a new line, Backspace takes the last character back, and Esc (or
// leaving the tool) puts the typed characters into the design as one text.
//
// The tool host keeps the one text tool of the view while other tools come
// and go: the caret comes back where it was, and the view's lettering
// commands and the property bar reach the text under input.
#pragma once
#include <memory>

#include "platform/base/cobject.h"
#include "view/tools/tool.h"

class CWord;

// What the text tool has under input.
struct TextInputState {
    std::unique_ptr<CObject> text;  // the CText being typed
    int active = 0;                 // a text is under input
    POINT lineStart = {0, 0};       // design units
    int caretH = 0;                 // design units: caret height and advance
    int caretW = 0;
    int caretShown = 0;             // the caret shows while the view has the focus
    POINT caret = {0, 0};           // design units: x and the baseline y
};

class CTextTool : public CTool {
public:
    using CTool::CTool;

    void OnPress(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    // A typed character (its Unicode value); its GBK code is the cell's.
    void OnChar(UINT ch, UINT repeat, UINT flags) override;

    // The tool is chosen: the stored face of new lettering is settled, and
    // the caret shows at the kept point when it is in the window, else
    // centred.
    void Begin();
    // The caret of the default cell's height at a design point, and off.
    void ShowCaretAt(POINT design);
    void RemoveCaret();
    // The typed characters become one text in the design, one undo step.
    void Finish();
    // The text under input, or null; whether it has a visible character.
    CText* Text() const;
    bool HasVisibleText() const;
    // Draws the text under input into a paint.
    void DrawText(CDC* dc);
    // A text of the string in the default style centred on the point; null
    // for an empty string or a text without extent.
    CText* MakeTextFromString(const CString& string, POINT centre);

    TextInputState& Input() { return m_input; }

private:
    // A cell of the default cell's font built from the system font, placed
    // at the design point (x, baseline y).
    CWord* MakeCell(int code, int x, int y);
    // The view places the caret (through the tool host).
    void PlaceCaret(POINT design) { m_ctx.PlaceTextCaret(design); }

    TextInputState m_input;
};
