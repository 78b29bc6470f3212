// The commands of the tools the tool host keeps: storing in and creating a
// letter library (the letter-library tool, tool 41) and the digitizer
// tablet's setup and cursor. The view offers each command to it after its
// command groups.
#pragma once
#include "platform/win/cmdtarget.h"

class CDrawingView;

class CToolHostCommands : public CCmdTarget {
public:
    explicit CToolHostCommands(CDrawingView& view) : m_view(view) {}
    CToolHostCommands(const CToolHostCommands&) = delete;
    CToolHostCommands& operator=(const CToolHostCommands&) = delete;

    void OnStoreInLetterLibrary();
    void OnUpdateStoreInLetterLibrary(CCmdUI* pCmdUI);
    // Starts tool 41 on the target text.
    void OnCreateLetterLibrary();
    void OnUpdateCreateLetterLibrary(CCmdUI* pCmdUI);
    void OnDigitizerSetup();
    void OnCenterDigitizerCursor();
    void OnUpdateCenterDigitizerCursor(CCmdUI* pCmdUI);

private:
    CDrawingView& m_view;

    DECLARE_MESSAGE_MAP()
};
