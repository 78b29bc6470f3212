// The commands of the letter-library tool and the digitizer tablet.
#include "view/tools/toolhostcommands.h"

#include "foundation/commandid.h"
#include "view/drawingview.h"
#include "view/tools/punching/lettertool.h"

// Each command id goes to a handler that only forwards to the letter-library tool or to the
// tablet's input object, so the enabled state is worked out afresh on each update call.
// SetDigitizer has no update entry, so nothing in this map ever greys it.
BEGIN_MESSAGE_MAP(CToolHostCommands, CCmdTarget)
    ON_COMMAND(CommandId::LibraryStoreInLetterLibrary, &CToolHostCommands::OnStoreInLetterLibrary)
    ON_UPDATE_COMMAND_UI(CommandId::LibraryStoreInLetterLibrary, &CToolHostCommands::OnUpdateStoreInLetterLibrary)
    ON_COMMAND(CommandId::LibraryCreateLetterLibrary, &CToolHostCommands::OnCreateLetterLibrary)
    ON_UPDATE_COMMAND_UI(CommandId::LibraryCreateLetterLibrary, &CToolHostCommands::OnUpdateCreateLetterLibrary)
    ON_COMMAND(CommandId::SetDigitizer, &CToolHostCommands::OnDigitizerSetup)
    ON_COMMAND(CommandId::CentreDigitizerCursor, &CToolHostCommands::OnCenterDigitizerCursor)
    ON_UPDATE_COMMAND_UI(CommandId::CentreDigitizerCursor, &CToolHostCommands::OnUpdateCenterDigitizerCursor)
END_MESSAGE_MAP()

void CToolHostCommands::OnStoreInLetterLibrary() { CLetterLibraryTool::StoreSelection(m_view.GetDrawingDoc()); }

void CToolHostCommands::OnUpdateStoreInLetterLibrary(CCmdUI* pCmdUI) {
    // The same document goes to the test here and to StoreSelection in the command itself, so both
    // judge one selection.
    pCmdUI->Enable(CLetterLibraryTool::CanStoreSelection(m_view.GetDrawingDoc()));
}

void CToolHostCommands::OnCreateLetterLibrary() { m_view.Tools().LetterLibraryTool().Start(0); }

void CToolHostCommands::OnUpdateCreateLetterLibrary(CCmdUI* pCmdUI) {
    // The tool state is tested first, so the target is looked up only while no operation is in
    // progress. Starting the tool in the middle of another operation would take over its state.
    pCmdUI->Enable(m_view.m_nToolState == 0 && m_view.Tools().LetterLibraryTool().FindTarget() != nullptr);
}

void CToolHostCommands::OnDigitizerSetup() { m_view.Tools().Digitizer().OnDigitizerSetup(); }

void CToolHostCommands::OnCenterDigitizerCursor() { m_view.Tools().Digitizer().OnCenterDigitizerCursor(); }

void CToolHostCommands::OnUpdateCenterDigitizerCursor(CCmdUI* pCmdUI) {
    m_view.Tools().Digitizer().OnUpdateCenterDigitizerCursor(pCmdUI);
}
