// The lettering tools: the text tool 13 (CTextTool) and the letter-library
// tool 41 (CLetterLibraryTool). The text under input and the letter being
// digitised (TextInputState, LetterInputState) are kept by the tool host,
// where the view's lettering commands reach them too; the tools take the
// events and reach them through the context.
//
// The letter-library tool: a click chooses a letter of the target text (a
// one-letter text has it chosen at once); then its strokes are entered as
// satins with the column tools' input, each finished satin going to the
// letter; Space switches between the satin input and node editing of the
// strokes, the right button with no satin under input ends the letter.
#pragma once
#include <memory>

#include "platform/base/cobject.h"
#include "platform/base/collections.h"
#include "view/tools/tool.h"

class CColumnTool;
class CText;

// What the text tool has under input. The tool host keeps it while other
// tools come and go: leaving the tool puts the text into the design, and
// the caret comes back where it was.
struct TextInputState {
    std::unique_ptr<CObject> text;  // the CText being typed
    int active = 0;                 // a text is under input
    POINT lineStart = {0, 0};       // design units
    int caretH = 0;                 // design units: caret height and advance
    int caretW = 0;
    int caretShown = 0;             // the caret shows while the view has the focus
    POINT caret = {0, 0};           // design units: x and the baseline y
};

// The letter the letter-library tool digitises, kept by the tool host
// while its commands reach it too.
struct LetterInputState {
    CText* target = nullptr;            // the text whose letter is chosen (not owned)
    int index = -1;                     // list index of the chosen letter, -1 none
    std::unique_ptr<CObject> cell;      // the CWord being digitised
    int collecting = 0;                 // letters are collected into one text
    std::unique_ptr<CObject> collected;  // CText of the collected letters
    CObList refs;                       // the reference objects snapped to (not owned)
    int refIndex = 0;
};

class CTextTool : public CTool {
public:
    using CTool::CTool;

    void OnPress(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
};

class CLetterLibraryTool : public CTool {
public:
    // No letter chosen; a letter chosen, its strokes entered as satins; a
    // letter chosen, its strokes under node editing.
    enum class Step { kChoosing, kSatinInput, kNodeEditing };

    explicit CLetterLibraryTool(CToolContext& context);
    ~CLetterLibraryTool() override;

    void OnPress(UINT flags, POINT client) override;
    void OnRelease(UINT flags, POINT client) override;
    void OnMove(UINT flags, POINT client) override;
    int OnRightRelease(UINT flags, POINT client) override;
    void OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void OnKeyUp(UINT key, UINT repeat, UINT flags) override;
    void Cancel() override;
    int SetCursor() override;

    Step GetStep();
    // The satin input of the strokes (the column tools' input, its finished
    // satins going to the letter).
    CColumnTool& SatinInput() { return *m_satin; }

private:
    // Whether the satin input has a satin under input.
    bool SatinOpen();
    // Whether the satin input takes the events now.
    bool SatinTakes();

    std::unique_ptr<CColumnTool> m_satin;
};
