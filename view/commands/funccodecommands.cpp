// Machine function codes at the stitch cursor: one command per code inserts
// it after the current stitch when the document's machine can use it; the
// sequin commands switch the view's automatic-sequin mode instead while
// automatic sequins are permitted. The stitch-point commands insert a code
// chosen in a dialog, choose what the stitch-editing tool inserts and
// convert running stitches, jumps and sequin codes into each other.
#include <iterator>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/devsettings.h"
#include "foundation/restext.h"
#include "machine/outputparams.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/keystate.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/functioncodes.h"
#include "stitch/needlepoint.h"
#include "ui/threads/colorchoicedlg.h"
#include "ui/dialogs/insertcodedlg.h"
#include "ui/threads/needletabledlg.h"
#include "view/commands/funccodecommands.h"
#include "view/toolids.h"

namespace {

constexpr UINT kIdStepForwardOne = 32895;
constexpr UINT kIdRunStitchTool = 600;
constexpr UINT kIdManualStitchTool = 601;
constexpr UINT kIdTightThread = 33028;
constexpr UINT kIdLooseThread = 33029;
constexpr UINT kIdColourChange = 32975;
constexpr UINT kIdNeedleArrangement = 33080;
constexpr UINT kIdInsertRunning = 33049;
constexpr UINT kIdInsertJump = 33054;
constexpr UINT kIdRunToJump = 33055;
constexpr UINT kIdJumpToRun = 33056;
constexpr UINT kIdSequinToSequin2 = 33078;
constexpr UINT kIdSequin2ToSequin = 33079;

// Passed to the availability tests, this value asks for the machine type alone; in the running and
// jump conversions it fills the code fields. It is the same number as kKindFunctionCode but plays
// another role, so the two constants must not be swapped or merged.
constexpr int kNoCode = 255;
constexpr int kKindFunctionCode = 255;
constexpr int kKindArrangement = 2;
constexpr int kColourChangeCode = 4;
constexpr int kColours = 100;

// How a command's code is offered: by the code test of its point, or only
// on a machine type.
enum class Offer { Code, Embroidery, Schiffli };

// One plain insertion command. Its undo field becomes the third argument of InsertStitch, and
// offer picks the test that enables the menu item. The offer is not looked at when the command
// runs.
struct CodeCommand {
    UINT id;
    BYTE code;
    bool undo;
    Offer offer;
    bool repaint;  // the whole view is repainted after an insertion
};

// Colour change and needle arrangement are absent here because they need a dialog before anything
// can be inserted; both handlers treat those two ids by name. An id that is missing from this
// table and is not one of those two is shown disabled and inserts nothing.
constexpr CodeCommand kCodeCommands[] = {
    {32969, 10, true, Offer::Code, false},       {32970, 17, true, Offer::Code, false},
    {32971, 13, true, Offer::Embroidery, false}, {32972, 14, true, Offer::Embroidery, false},
    {32973, 9, true, Offer::Embroidery, false},  {32974, 3, true, Offer::Embroidery, false},
    {32976, 11, false, Offer::Code, false},      {32977, 12, false, Offer::Code, false},
    {32978, 16, true, Offer::Code, false},       {33084, 52, false, Offer::Code, false},
    {33085, 53, false, Offer::Code, false},      {33024, 32, true, Offer::Schiffli, false},
    {33025, 33, true, Offer::Schiffli, false},   {33028, 34, true, Offer::Schiffli, true},
    {33029, 35, true, Offer::Schiffli, true},    {33032, 36, true, Offer::Schiffli, true},
    {33033, 37, true, Offer::Schiffli, true},    {33034, 38, true, Offer::Schiffli, true},
    {33035, 39, true, Offer::Schiffli, true},    {33039, 45, true, Offer::Code, false},
    {33040, 46, true, Offer::Code, false},       {33045, 47, true, Offer::Code, false},
    {33046, 48, true, Offer::Code, false},       {33047, 49, true, Offer::Code, false},
    {33048, 50, true, Offer::Code, false},       {33076, 40, true, Offer::Code, false},
};

// Ties a sequin command to its function code and to its bit in m_nSequinDeviceMask. The bits have
// to stay distinct, because the mask is tested and cleared with a single entry's bit.
struct SequinCommand {
    UINT id;
    BYTE code;
    int bit;
};

constexpr SequinCommand kSequinCommands[] = {
    {32979, 15, 0x1},   {33077, 51, 0x2},   {33118, 54, 0x4},  {33119, 55, 0x8},
    {33120, 56, 0x10},  {33121, 57, 0x20},  {33131, 83, 0x100},
};

// Returns a pointer into the static table, so it stays valid for the whole run. A null result
// means the id is not a plain insertion command, and callers must test for it.
const CodeCommand* FindCodeCommand(UINT id) {
    for (const CodeCommand& c : kCodeCommands)
        if (c.id == id) return &c;
    return nullptr;
}

const SequinCommand* FindSequinCommand(UINT id) {
    for (const SequinCommand& c : kSequinCommands)
        if (c.id == id) return &c;
    return nullptr;
}

// The loosening step of 33029 by the digit key held down: 2, 3, 5 or 6.
struct LooseStep {
    int key;
    BYTE code;
};
// These are the same codes that commands 33045 to 33048 insert directly. The order decides when
// several digits are held: the first one whose key is down and whose code can be inserted wins.
constexpr LooseStep kLooseSteps[] = {{'2', 47}, {'3', 48}, {'5', 49}, {'6', 50}};

// Without a document the result is -1, which equals none of the types 0, 1 and 2 compared against
// below, so each type test then fails.
int MachineType(const CDrawingDoc* doc) { return doc ? doc->m_output.machine.nType : -1; }

}  // namespace

// ---------------------------------------------------------------- availability

namespace {

// The common guard: a document, no operation in progress, stitches.
bool CanInsertAtAll(CDrawingView& v) {
    // The order matters: the document is tested first, and callers dereference it without another
    // check once this returns true. A tool state other than 0 means an input is under way, and a
    // total below 1 leaves no stitch to insert after.
    return v.GetDrawingDoc() && v.m_nToolState == 0 && v.m_cursor.GetTotal() >= 1;
}

// A point of the kind and code is neither filtered out for the machine nor
// one of the codes the machine sets by itself.
bool PointAccepted(const CDrawingDoc& doc, int kind, int code) {
    // A throwaway point at 0,0 carries the kind and code through the point's own machine tests, so
    // the design is not touched. Both values are narrowed to a byte and must lie in 0 to 255.
    const NeedlePoint p(static_cast<BYTE>(kind), static_cast<BYTE>(code), 0, 0);
    return !p.IsHiddenForMachine(&doc.m_output) && !p.IsNeedleOrSpeedCode(&doc.m_output);
}

}  // namespace

// Single commands are mapped as ranges with equal ends because a range handler receives the
// command id, which ON_COMMAND would not pass. That lets one handler serve many codes by looking
// the id up in the tables. A command added here also needs a table entry or its own branch in the
// handlers.
BEGIN_MESSAGE_MAP(CViewFuncCodeCommands, CCmdTarget)
    ON_COMMAND_RANGE(CommandId::CodeTrim, CommandId::CodeFast, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeTrim, CommandId::CodeFast, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeHighSpeed, CommandId::CodeLowSpeed, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeHighSpeed, CommandId::CodeLowSpeed, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeTightThread, CommandId::CodeLooseThread, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeTightThread, CommandId::CodeLooseThread, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeConeUp, CommandId::CodeConeOut, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeConeUp, CommandId::CodeConeOut, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeThickThread, CommandId::CodeThinThread, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeThickThread, CommandId::CodeThinThread, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeLooseYarn2, CommandId::CodeLooseYarn6, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeLooseYarn2, CommandId::CodeLooseYarn6, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeMachineStop, CommandId::CodeMachineStop, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeMachineStop, CommandId::CodeMachineStop, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeNeedleArrangement, CommandId::CodeNeedleArrangement, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeNeedleArrangement, CommandId::CodeNeedleArrangement, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeCordOn, CommandId::CodeCordOff, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeCordOn, CommandId::CodeCordOff, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeSequinOff, CommandId::CodeSequinOff, &CViewFuncCodeCommands::OnInsertFunctionCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeSequinOff, CommandId::CodeSequinOff, &CViewFuncCodeCommands::OnUpdateInsertFunctionCode)
    ON_COMMAND_RANGE(CommandId::CodeSequinOn, CommandId::CodeSequinOn, &CViewFuncCodeCommands::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeSequinOn, CommandId::CodeSequinOn, &CViewFuncCodeCommands::OnUpdateSequinCode)
    ON_COMMAND_RANGE(CommandId::CodeSequinOn2, CommandId::CodeSequinOn2, &CViewFuncCodeCommands::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeSequinOn2, CommandId::CodeSequinOn2, &CViewFuncCodeCommands::OnUpdateSequinCode)
    ON_COMMAND_RANGE(CommandId::CodeSequinOn3, CommandId::CodeSequinOn6, &CViewFuncCodeCommands::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeSequinOn3, CommandId::CodeSequinOn6, &CViewFuncCodeCommands::OnUpdateSequinCode)
    ON_COMMAND_RANGE(CommandId::CodeMultiSequin, CommandId::CodeMultiSequin, &CViewFuncCodeCommands::OnSequinCode)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::CodeMultiSequin, CommandId::CodeMultiSequin, &CViewFuncCodeCommands::OnUpdateSequinCode)
    ON_COMMAND(CommandId::PatternInsertCode, &CViewFuncCodeCommands::OnInsertCodeByDialog)
    ON_UPDATE_COMMAND_UI(CommandId::PatternInsertCode, &CViewFuncCodeCommands::OnUpdateStitchPointCommand)
    ON_COMMAND_RANGE(CommandId::StitchInsertRunning, CommandId::StitchInsertRunning, &CViewFuncCodeCommands::OnStitchInsertMode)
    ON_COMMAND_RANGE(CommandId::StitchInsertJump, CommandId::StitchInsertJump, &CViewFuncCodeCommands::OnStitchInsertMode)
    ON_UPDATE_COMMAND_UI(CommandId::StitchInsertRunning, &CViewFuncCodeCommands::OnUpdateStitchPointCommand)
    ON_UPDATE_COMMAND_UI(CommandId::StitchInsertJump, &CViewFuncCodeCommands::OnUpdateStitchPointCommand)
    ON_COMMAND_RANGE(CommandId::StitchRunToJump, CommandId::StitchJumpToRun, &CViewFuncCodeCommands::OnConvertNeedlePoints)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::StitchRunToJump, CommandId::StitchJumpToRun, &CViewFuncCodeCommands::OnUpdateConvertNeedlePoints)
    ON_COMMAND_RANGE(CommandId::StitchSequinToSequin2, CommandId::StitchSequin2ToSequin, &CViewFuncCodeCommands::OnConvertNeedlePoints)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::StitchSequinToSequin2, CommandId::StitchSequin2ToSequin, &CViewFuncCodeCommands::OnUpdateConvertNeedlePoints)
END_MESSAGE_MAP()

int CViewFuncCodeCommands::CanInsertCode(int code) {
    // The guard comes before the code is looked at, so even the question about the machine type is
    // answered with 0 during an operation or in a design without stitches.
    if (!CanInsertAtAll(m_view)) return 0;
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    // 255 has to be caught before PointAccepted, which would otherwise test it as a real function
    // code. Here it asks for machine type 0; CanInsertPoint asks for type 1 and CanInsertCodeType2
    // for type 2.
    if (code == kNoCode) return MachineType(doc) == 0 ? 1 : 0;
    return PointAccepted(*doc, kKindFunctionCode, code) ? 1 : 0;
}

int CViewFuncCodeCommands::CanInsertPoint(int kind, int code) {
    if (!CanInsertAtAll(m_view)) return 0;
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    // The shortcut needs both values to be 255. Another kind goes on to the point test whatever
    // its code, as the needle arrangement does with kind 2 and code 1.
    if (kind == kKindFunctionCode && code == kNoCode) return MachineType(doc) == 1 ? 1 : 0;
    return PointAccepted(*doc, kind, code) ? 1 : 0;
}

int CViewFuncCodeCommands::CanInsertCodeType2(int code) {
    if (!CanInsertAtAll(m_view)) return 0;
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    // This is the one difference from CanInsertCode: the machine type asked for is 2 instead of 0.
    if (code == kNoCode) return MachineType(doc) == 2 ? 1 : 0;
    return PointAccepted(*doc, kKindFunctionCode, code) ? 1 : 0;
}

// The variant uses the same numbers as the machine type, so a machine type can be passed straight
// in. For an ordinary code such as 10 the three variants run the same point test; they differ for
// 255 alone. A variant outside 0 to 2, including the -1 of a missing document, gives 0.
int CViewFuncCodeCommands::CanInsertFunctionCode(int code, int variant) {
    switch (variant) {
    case 0: return CanInsertCode(code);
    case 1: return CanInsertPoint(kKindFunctionCode, code);
    case 2: return CanInsertCodeType2(code);
    default: return 0;
    }
}

void CViewFuncCodeCommands::GetSequinCommandState(int& enabled, int& checked, int code) {
    // Starts from the plain insertion test. If automatic sequins do not apply, this result stands
    // and the command acts as an ordinary code insertion.
    enabled = CanInsertCode(code);
    checked = 0;
    const SequinCommand* command = nullptr;
    for (const SequinCommand& c : kSequinCommands)
        if (c.code == code) command = &c;
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    // The permission and format conditions are the ones OnSequinCode uses to choose between
    // switching the mode and inserting a code. Keep the two in step, or the menu would show a
    // state that the command does not act on.
    if (!command || !doc || !g_autoSequinParams.bStatusPermitted ||
        !IsCodeSupportedByFormat(doc->m_output.machine.nDataFormat, static_cast<BYTE>(code), 0))
        return;
    // The check mark follows the mask. With a mask of 0x2, code 51 is shown checked and code 15 is
    // not, even though both may be enabled.
    checked = (m_nSequinDeviceMask & command->bit) ? 1 : 0;
    // The mode can be chosen before the first stitch is punched.
    if (!enabled && m_view.m_nToolState == 0 && m_view.m_cursor.GetTotal() < 1) enabled = 1;
}

// ---------------------------------------------------------------- code commands

void CViewFuncCodeCommands::OnUpdateInsertFunctionCode(CCmdUI* pCmdUI) {
    // Stays 0 for an id that no branch below knows, so such a command ends up disabled.
    int enabled = 0;
    if (const CodeCommand* c = FindCodeCommand(pCmdUI->m_nID)) {
        switch (c->offer) {
        case Offer::Code: enabled = CanInsertCode(c->code); break;
        // Passing kNoCode makes the machine type decide and leaves the code itself untested.
        // Command 32971, for example, is enabled on type 0 without code 13 being asked about; the
        // Schiffli offer does the same for type 1.
        case Offer::Embroidery: enabled = CanInsertCode(kNoCode); break;
        case Offer::Schiffli: enabled = CanInsertPoint(kKindFunctionCode, kNoCode); break;
        }
    } else if (pCmdUI->m_nID == kIdColourChange) {
        enabled = CanInsertCode(kColourChangeCode);
    } else if (pCmdUI->m_nID == kIdNeedleArrangement) {
        // Code 1 is a sample row: the test is about the arrangement kind, and the real row is
        // known once the dialog has closed.
        enabled = CanInsertPoint(kKindArrangement, 1);
    }
    pCmdUI->Enable(enabled ? TRUE : FALSE);
    pCmdUI->SetCheck(0);
}

void CViewFuncCodeCommands::OnInsertFunctionCode(UINT id) {
    // The two dialog commands are taken out first, because the table lookup below would not find
    // them and would return without doing anything.
    if (id == kIdColourChange) {
        OnInsertColourChange();
        return;
    }
    if (id == kIdNeedleArrangement) {
        OnInsertNeedleArrangement();
        return;
    }
    const CodeCommand* c = FindCodeCommand(id);
    if (!c) return;
    int code = c->code;
    // Only the loose-thread command reads the digit keys. Holding 3 inserts code 48 instead of 35;
    // a held digit whose code the machine does not accept is passed over, and with no usable digit
    // the table's code 35 stays.
    if (id == kIdLooseThread) {
        for (const LooseStep& step : kLooseSteps)
            if (GetKeyState(step.key) < 0 && CanInsertPoint(kKindFunctionCode, step.code)) {
                code = step.code;
                break;
            }
    }
    // Availability is not tested again here except for the digit codes above; the result of
    // InsertStitch decides whether the repaint follows.
    const int inserted = m_view.m_cursor.InsertStitch(kKindFunctionCode, code, c->undo ? 1 : 0, 1);
    // Codes whose table entry asks for it change more of the picture than the new point, so the
    // whole view is invalidated. FALSE keeps the background from being erased first, and the
    // handle test covers a view without a window.
    if (inserted && c->repaint && m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
}

void CViewFuncCodeCommands::OnInsertColourChange() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    CChangeColorDlg dlg(&m_view);
    dlg.m_pColors = doc->m_threadColors;
    dlg.m_nCount = kColours;
    dlg.m_nSelection = 0;
    // Accepts indexes 0 to 99, the range of the thread colour table handed to the dialog.
    // Cancelling or leaving nothing chosen returns before the design is changed.
    if (dlg.DoModal() != IDOK || dlg.m_nSelection < 0 || dlg.m_nSelection >= kColours) return;
    // The step forward must depend on success: without a new colour block the cursor would move
    // off the stitch the user was at.
    if (!m_view.m_cursor.InsertColorChange(dlg.m_nSelection, 1)) return;
    // The change shows in the per-colour display too (the cursor refreshed
    // it); the cursor goes on onto the new block.
    m_view.SendMessage(WM_COMMAND, kIdStepForwardOne);
}

void CViewFuncCodeCommands::OnInsertNeedleArrangement() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    // A reference to the document's own table, not a copy, so the dialog is given the address of
    // the live list, and bRegular is read from it after the dialog has closed.
    NeedlePatternList& table = doc->m_output.schiffli.npList;
    CNeedleTableDlg dlg(&m_view, &table, doc);
    // Taken from the dialog's working table before it is shown. It limits the preselected row, so
    // a code that points beyond the table is not offered: with 4 rows, code 3 is usable and code 6
    // is not.
    const int rows = dlg.m_work.GetCount();
    const NeedlePoint* current = m_view.m_cursor.GetCurrentPoint();
    int preselect = -1;
    // Standing on an arrangement point that is not ignored means its own row is to be changed, so
    // that row is preselected, or none (-1) if the table has no such row.
    if (current && current->kind == kKindArrangement && !current->IsIgnored()) {
        preselect = current->code < rows ? current->code : -1;
    } else if (current) {
        // The table's i0 is the fallback. It remains if the search finds no later arrangement
        // point or finds one whose code is outside the table.
        preselect = table.i0;
        // The next needle-arrangement point after the cursor names the row
        // in force; the cursor itself does not move.
        StitchCursorState saved;
        // FindKindForward moves the real cursor, so its state is saved first and restored below
        // whether or not a point was found. Leaving early between the two calls would strand the
        // cursor at the found point.
        m_view.m_cursor.SaveState(saved);
        const int redraw = 0;
        if (m_view.m_cursor.FindKindForward(kKindArrangement, redraw))
            if (const NeedlePoint* next = m_view.m_cursor.GetCurrentPoint(); next && next->code < rows)
                preselect = next->code;
        m_view.m_cursor.RestoreState(saved);
    }
    dlg.m_nCurRow = preselect;
    if (dlg.DoModal() != IDOK) return;
    const int row = dlg.m_nCurRow;
    // The row is stored in the point's one-byte code, so values above 255 cannot be kept; -1 means
    // that no row was chosen.
    if (row < 0 || row > 255) return;
    // The point is fetched anew because the search and the modal dialog have run since the first
    // lookup; the earlier pointer is not reused for writing.
    NeedlePoint* point = m_view.m_cursor.GetCurrentPoint();
    // An existing arrangement point is rewritten in place, which avoids two in a row. This path
    // bypasses InsertStitch, so the document has to be marked as modified by hand.
    if (point && point->kind == kKindArrangement && !point->IsIgnored()) {
        point->code = static_cast<BYTE>(row);
        doc->SetModifiedFlag(1);
    } else {
        m_view.m_cursor.InsertStitch(kKindArrangement, row, 1, 1);
    }
    if (table.bRegular == 0 && m_view.GetSafeHwnd()) m_view.Invalidate(FALSE);
    m_view.Status().UpdateStitchInfoPane();
}

// ---------------------------------------------------------------- sequins

void CViewFuncCodeCommands::OnUpdateSequinCode(CCmdUI* pCmdUI) {
    const SequinCommand* c = FindSequinCommand(pCmdUI->m_nID);
    // Both values stay 0 for an id without a table entry, which leaves the command disabled and
    // unchecked.
    int enabled = 0;
    int checked = 0;
    if (c) GetSequinCommandState(enabled, checked, c->code);
    pCmdUI->Enable(enabled ? TRUE : FALSE);
    pCmdUI->SetCheck(checked);
}

void CViewFuncCodeCommands::OnSequinCode(UINT id) {
    const SequinCommand* c = FindSequinCommand(id);
    if (!c) return;
    const CDrawingDoc* doc = m_view.GetDrawingDoc();
    // If automatic sequins are not permitted or the data format lacks the code, the command
    // inserts the code as a normal function code. A missing document takes this path too, and is
    // tested first because the format is read through it.
    if (!doc || !IsCodeSupportedByFormat(doc->m_output.machine.nDataFormat, c->code, 0) ||
        !g_autoSequinParams.bStatusPermitted) {
        m_view.m_cursor.InsertStitch(kKindFunctionCode, c->code, 1, 1);
        return;
    }
    // At most one sequin device is switched on at a time.
    if (m_nSequinDeviceMask & c->bit)
        m_nSequinDeviceMask &= ~c->bit;
    else
        m_nSequinDeviceMask = c->bit;
    // The bit is set here only if the device was just switched on. With a mask of 0x1, command
    // 33077 gives 0x2 and starts a tool; the same command again gives 0 and leaves the current
    // tool alone. The mask is updated before SendMessage, which returns after the tool command has
    // been handled, so that command already sees the new mode.
    if (m_nSequinDeviceMask & c->bit)
        m_view.SendMessage(WM_COMMAND, g_autoSequinParams.iMode == 1 ? kIdRunStitchTool : kIdManualStitchTool);
}

// ---------------------------------------------------------------- stitch-point commands

void CViewFuncCodeCommands::OnUpdateStitchPointCommand(CCmdUI* pCmdUI) {
    // Serves the insert dialog and both insert modes: all of them work relative to a current
    // point, so none is offered without one.
    pCmdUI->Enable(m_view.m_cursor.HasCurrentPoint() ? TRUE : FALSE);
}

void CViewFuncCodeCommands::OnInsertCodeByDialog() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc) return;
    const int kind = MachineType(doc);
    std::vector<CString> names;
    BYTE codes[256];
    // Fills names and codes as parallel lists, so one index selects from both. The buffer's size
    // is passed along to bound the writing.
    const int count = BuildFunctionCodeList(names, codes, static_cast<int>(std::size(codes)), kind);
    CInsertFunctionCodeDlg dlg;
    // The dialog is lent pointers to the local lists, which must outlive DoModal; declaring them
    // before the dialog ensures that.
    dlg.m_pNames = &names;
    dlg.m_pCodes = codes;
    dlg.m_nMachineKind = kind;
    dlg.m_nIndex = 0;
    if (dlg.DoModal() != IDOK) return;
    const int index = dlg.m_nIndex;
    // The index is checked against the count and the number of names before it reads codes,
    // because entries past the count were not filled in.
    if (index < 0 || index >= count || index >= static_cast<int>(names.size())) return;
    const int code = codes[index];
    // The machine kind doubles as the variant, so a kind other than 0, 1 or 2 ends here through
    // the default case.
    if (!CanInsertFunctionCode(code, kind)) return;
    // A colour change needs a colour as well as a code, so it goes through a second dialog and
    // InsertColorChange and leaves the function before the general insertion.
    if (code == kColourChangeCode) {
        if (kind != 0 && kind != 1) return;
        CChangeColorDlg colours(&m_view);
        colours.m_pColors = doc->m_threadColors;
        colours.m_nCount = kColours;
        colours.m_nSelection = 0;
        if (colours.DoModal() != IDOK || colours.m_nSelection < 0 || colours.m_nSelection >= kColours) return;
        // The range is cleared after the last dialog has been confirmed, so cancelling either
        // dialog keeps the user's selection.
        if (m_view.m_cursor.GetRangeCount() > 0) m_view.m_cursor.ClearRange();
        if (m_view.m_cursor.InsertColorChange(colours.m_nSelection, 1))
            m_view.SendMessage(WM_COMMAND, kIdStepForwardOne);
        return;
    }
    if (m_view.m_cursor.GetRangeCount() > 0) m_view.m_cursor.ClearRange();
    m_view.m_cursor.InsertStitch(kKindFunctionCode, code, 1, 1);
}

void CViewFuncCodeCommands::OnStitchInsertMode(UINT id) {
    if (m_view.m_cursor.GetRangeCount() > 0) m_view.m_cursor.ClearRange();
    // Jump is recognised by its id and anything else selects running stitches. The handler stores
    // the mode and inserts nothing itself.
    m_view.m_cursor.m_nInsertMode = id == kIdInsertJump ? 1 : 0;
}

namespace {

// Points of the first kind and code become points of the second pair.
struct Conversion {
    int kind, code, newKind, newCode;
};

// The conversions of a command, in the order they run (up to two).
int ConversionsOf(UINT id, Conversion out[2]) {
    // The return value tells how many entries are filled; the rest of the array is left unset, so
    // callers must stop at that count.
    switch (id) {
    case kIdRunToJump: out[0] = {0, kNoCode, 1, kNoCode}; return 1;
    case kIdJumpToRun: out[0] = {1, kNoCode, 0, kNoCode}; return 1;
    // A sequin code can sit on a stitch (kind 0) or be a function code of its own (kind 255), so
    // both are converted. The kinds keep the two passes apart, and since the results carry code
    // 51, neither pass can pick up the other's output.
    case kIdSequinToSequin2:
        out[0] = {0, 15, 0, 51};
        out[1] = {kKindFunctionCode, 15, kKindFunctionCode, 51};
        return 2;
    case kIdSequin2ToSequin:
        out[0] = {0, 51, 0, 15};
        out[1] = {kKindFunctionCode, 51, kKindFunctionCode, 15};
        return 2;
    default: return 0;
    }
}

}  // namespace

void CViewFuncCodeCommands::OnUpdateConvertNeedlePoints(CCmdUI* pCmdUI) {
    const UINT id = pCmdUI->m_nID;
    // The conversions belong to the stitch-editing tool, and the early return spares the cursor
    // queries in a design without stitches.
    if (m_view.m_nTool != toolid::kStitchEdit || m_view.m_cursor.GetTotal() < 1) {
        pCmdUI->Enable(FALSE);
        return;
    }
    Conversion conversions[2];
    const int n = ConversionsOf(id, conversions);
    int enabled = 0;
    // With a range, one matching point is enough, and the loop stops at the first conversion that
    // finds one.
    if (m_view.m_cursor.GetRangeCount() > 0) {
        for (int i = 0; i < n && !enabled; ++i)
            enabled = m_view.m_cursor.RangeHasPointOf(conversions[i].kind, conversions[i].code);
    } else if (const NeedlePoint* p = m_view.m_cursor.GetCurrentPoint()) {
        // Running and jump conversions carry 255 as their code, which the equality test below
        // would compare literally: a stitch with code 0 would fail it. The point's own predicates
        // are therefore used for these two commands.
        if (id == kIdRunToJump) enabled = p->IsStitch();
        else if (id == kIdJumpToRun) enabled = p->IsJump();
        else
            for (int i = 0; i < n && !enabled; ++i)
                enabled = p->kind == conversions[i].kind && p->code == conversions[i].code;
    }
    pCmdUI->Enable(enabled ? TRUE : FALSE);
}

void CViewFuncCodeCommands::OnConvertNeedlePoints(UINT id) {
    Conversion conversions[2];
    const int n = ConversionsOf(id, conversions);
    // Runs the entries in table order. An unknown id yields no entries, so nothing is converted.
    for (int i = 0; i < n; ++i)
        m_view.m_cursor.ConvertStitches(conversions[i].kind, conversions[i].code, conversions[i].newKind,
                                 conversions[i].newCode, 1);
}
