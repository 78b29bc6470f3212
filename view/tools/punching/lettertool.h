// The letter-library tool (tool 41, command 32941), with which the user
// picks a letter of a text and digitises its strokes as satins; each letter
// is stored through the save dialog, or, in the collecting variant,
// gathered into a new text that finally becomes the guide of a new satin.
// Also the storing of selected satins or lettering (command 32950).
//
// A click chooses a letter of the target text (a one-letter text has it
// chosen at once); then its strokes are entered as satins with the column
// tools' input, each finished satin going to the letter; Space switches
// between the satin input and node editing of the strokes, the right button
// with no satin under input ends the letter.
//
// The tool host keeps the one letter-library tool of the view: the command
// that starts it sets up its letter before it takes the events.
#pragma once
#include <memory>

#include "document/objectposlist.h"
#include "platform/base/cobject.h"
#include "platform/base/collections.h"
#include "view/tools/tool.h"

class CColumnTool;
class CText;

// The letter the tool digitises.
struct LetterInputState {
    CText* target = nullptr;            // the text whose letter is chosen (not owned)
    int index = -1;                     // list index of the chosen letter, -1 none
    std::unique_ptr<CObject> cell;      // the CWord being digitised
    int collecting = 0;                 // letters are collected into one text
    std::unique_ptr<CObject> collected;  // CText of the collected letters
    CObList refs;                       // the reference objects snapped to (not owned)
    int refIndex = 0;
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
    // The satin under input and the letter as far as it is digitised, with
    // its strokes, marker and link points.
    void PaintOverlay(CDC* dc) override;

    Step GetStep();
    // The satin input of the strokes (the column tools' input, its finished
    // satins going to the letter).
    CColumnTool& SatinInput() { return *m_satin; }

    // Starts the tool on the target text; collecting gathers the digitised
    // letters into a new text that ends as the guide of a new satin. 0 when
    // there is no target or the tool runs already.
    int Start(int collecting);
    // The text the tool would work on: the only selected object, else the
    // current one (a text, or a stitch object's text guide).
    CText* FindTarget();
    // The satin input's sub-state for the two-line input method: 21, 17, 42.
    int SatinInputState();
    // A finished satin of the satin input (taken over): its rails become a
    // stroke of the current letter; a satin without rails is dropped.
    void AddStroke(CObject* satin);
    LetterInputState& Input() { return m_input; }

    // Command 32950: 202 the selection is satins (withText: whether they
    // carry text guides, all alike), 17 texts wholly in library mode, else
    // -1; whether it can be stored; the selection stored in the library.
    static int ClassifySelection(CDrawingDoc* doc, CObjectPosArray& positions, int* withText);
    static bool CanStoreSelection(CDrawingDoc* doc);
    static void StoreSelection(CDrawingDoc* doc);

private:
    // Whether the satin input has a satin under input.
    bool SatinOpen();
    // Whether the satin input takes the events now.
    bool SatinTakes();
    // A press on a letter of the target chooses it.
    void ChooseLetterAt(POINT client);
    // Until a letter is chosen the prompt asks for one at the cursor.
    void ShowPrompt(POINT client);
    // Space switches between the satin input and node editing (sub-state 6)
    // of the current letter cell.
    void SwitchNodeEditing(UINT key);
    // The letter cell under node editing, handed to the view's temporary
    // node editing (null when the letter is not node edited); and its end.
    CObject* NodeEditTarget();
    void EndNodeEditing();
    // 1 when the tool state was reset, 0 when the user continues the letter.
    int FinishLetter(int ask);
    void FinishCollectedLetters();

    std::unique_ptr<CColumnTool> m_satin;
    LetterInputState m_input;
};
