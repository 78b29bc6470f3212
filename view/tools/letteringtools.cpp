// The text tool 13 and the letter-library tool 41.
#include "view/tools/letteringtools.h"

#include "platform/win/winmsg.h"
#include "view/toolids.h"
#include "view/tools/columntools.h"
#include "view/tools/punchinput.h"
#include "view/tooltable.h"

namespace {
// Turns tool events into calls on the tool context. The text tool passes everything straight on;
// the letter-library tool first works out its step from the context and then sends the event to
// its own satin input or to the letter commands. No step is stored, so it cannot fall out of line
// with the chosen letter.
constexpr int kToolLetterLibrary = 41;
constexpr int kLetterSatinType = 202;
// The view's sub-state while the chosen letter's strokes are node edited.
constexpr int kLetterNodeEditState = 6;
}  // namespace

// ---------------------------------------------------------------- text

void CTextTool::OnPress(UINT, POINT client) { m_ctx.TextToolPress(client); }

void CTextTool::OnKeyDown(UINT key, UINT, UINT) { m_ctx.TextToolKeyDown(key); }

void CTextTool::OnChar(UINT ch, UINT, UINT) { m_ctx.TextToolChar(ch); }

// ---------------------------------------------------------------- letter library

CLetterLibraryTool::CLetterLibraryTool(CToolContext& context)
    : CTool(context), m_satin(std::make_unique<CColumnTool>(context, kLetterSatinType, CColumnTool::kLetterMode)) {}

CLetterLibraryTool::~CLetterLibraryTool() = default;

// An open satin outranks the node-edit sub-state: the satin has a temporary node editing of its
// own, and its events must still reach it then.
CLetterLibraryTool::Step CLetterLibraryTool::GetStep() {
    if (!m_ctx.LetterChosen()) return Step::kChoosing;
    return m_ctx.ToolSubState() == kLetterNodeEditState && !SatinOpen() ? Step::kNodeEditing : Step::kSatinInput;
}

bool CLetterLibraryTool::SatinOpen() { return m_ctx.Punch().Slot(kLetterSatinType) != nullptr; }

bool CLetterLibraryTool::SatinTakes() { return GetStep() == Step::kSatinInput; }

// A press during node editing of the strokes is passed to neither side.
void CLetterLibraryTool::OnPress(UINT flags, POINT client) {
    if (SatinTakes()) m_satin->OnPress(flags, client);
    else if (GetStep() == Step::kChoosing) m_ctx.ChooseLetterAt(flags, client);
}

void CLetterLibraryTool::OnRelease(UINT flags, POINT client) {
    if (SatinTakes()) m_satin->OnRelease(flags, client);
}

void CLetterLibraryTool::OnMove(UINT flags, POINT client) {
    if (SatinTakes()) m_satin->OnMove(flags, client);
    else m_ctx.LetterPrompt(client);
}

int CLetterLibraryTool::OnRightRelease(UINT flags, POINT client) {
    // The right button ends the satin under input first, then the letter.
    if (SatinTakes() && SatinOpen()) {
        // Only a nonzero answer ends the matter here; with 0 the same click goes on to finish the
        // letter.
        if (const int used = m_satin->OnRightRelease(flags, client)) return used;
    }
    m_ctx.FinishLetter();
    return 1;
}

void CLetterLibraryTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Space belongs to the satin under input (its temporary node editing);
    // between satins it switches the letter to node editing and back.
    if (SatinTakes() && (SatinOpen() || key != VK_SPACE)) {
        m_satin->OnKeyDown(key, repeat, flags);
        return;
    }
    m_ctx.LetterKeyDown(key);
}

void CLetterLibraryTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    if (SatinTakes()) m_satin->OnKeyUp(key, repeat, flags);
}

// Cancels the satin input only; the chosen letter stays with the tool host.
void CLetterLibraryTool::Cancel() { m_satin->Cancel(); }

int CLetterLibraryTool::SetCursor() { return m_ctx.LetterCursor(); }

// Registers makers, not tools: each call builds a new tool on the context it is given.
void RegisterLetteringTools() {
    RegisterToolClass(toolid::kText, [](CToolContext& ctx) -> std::unique_ptr<CTool> {
        return std::make_unique<CTextTool>(ctx);
    });
    RegisterToolClass(kToolLetterLibrary, [](CToolContext& ctx) -> std::unique_ptr<CTool> {
        return std::make_unique<CLetterLibraryTool>(ctx);
    });
}
