// CRedoUnDoDlg: the drop-down list of the standard toolbar's undo and redo
// buttons (dialog 359). It lists the steps the button would apply to the
// active design window by name, the next one first; choosing one applies
// it and every step before it. Modeless and without a parent; it closes
// through the main frame when a step was chosen, on Cancel, its close box
// or when it loses activation, and deletes itself when its window is gone.
#pragma once
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CDrawingView;

class CRedoUnDoDlg : public CDialog {
public:
    static constexpr UINT IDD = 359;
    static constexpr UINT kIdList = 1000;
    static constexpr UINT kUndo = 57643;
    static constexpr UINT kRedo = 57644;

    CRedoUnDoDlg() : CDialog(IDD, nullptr) {}
    // The command listed: kUndo or kRedo; set before the window is made.
    UINT m_nCommand = kUndo;

    // Refills the list from the active design window and enables it (an
    // empty, disabled list without one).
    void Refresh();

    CListBox m_list;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnOK() override;
    void OnClose() override;
    void PostNcDestroy() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnChooseStep();
    // Closes through the frame, once the message that closed it is over.
    void CloseList();
    DECLARE_MESSAGE_MAP()
};
