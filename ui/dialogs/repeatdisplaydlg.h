// The repeat display's parameters (dialog 745): whether the view shows the
// copies of the design side by side as a multi-head machine stitches them,
// and the counts and spacings of the copies, which belong to the
// document's output parameters.
#pragma once
#include "machine/outputparams.h"
#include "ui/dialogs/basedialog.h"

class CDrawingView;

class CRepeatDisplayDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 745;
    static constexpr int kIdRepeat = 5280, kIdCount = 5281, kIdDistance = 5277;
    static constexpr int kIdVerticalCount = 5278, kIdVerticalDistance = 5279;

    // source null: the built-in defaults.
    CRepeatDisplayDlg(CWnd* pParent, const OutputParams* source, CDrawingView* view);

    OutputParams m_params;
    int m_bRepeat = 0;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnDataAccepted() override;

private:
    CDrawingView* m_pView;
    CGeneralEditDlg m_editCount;
    CDDEdit m_editDistance;
    CGeneralEditDlg m_editVerticalCount;
    CDDEdit m_editVerticalDistance;
};
