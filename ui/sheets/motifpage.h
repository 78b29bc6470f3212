// The motif page (dialog 178): the size, lattice or reference line of one
// motif and which motif it is, with a preview of the motif repeated as the
// page's values lay it. The motif changes only when the sheet is
// confirmed.
#pragma once
#include "library/motif.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/commctrl.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"

class CMotifPage : public CBasePage {
public:
    static constexpr UINT IDD = 178;
    enum Value { kColumnSpacing, kColumnOffset, kHeight, kRowSpacing, kWidth, kRowOffset, kValueEdits };
    CMotifPage();

    // The motif edited (not owned); set before the page is created.
    CMotif* m_pMotif = nullptr;
    // The motif chosen with "选择", put in at OK.
    CMotif m_replacement;
    int m_bReplaced = 0;
    // Millimetres, in the order of Value.
    double m_values[kValueEdits] = {};
    // The reference line in design units.
    int m_nP1X = 0, m_nP2X = 0, m_nP1Y = 1, m_nP2Y = 1;
    CString m_strName;
    int m_bKeepRatio = 0;
    // The keep-ratio base: the size at opening (millimetres).
    double m_dOpeningWidth = 0.0, m_dOpeningHeight = 0.0;
    int m_bInitialized = 0;
    CDoubleEdit m_edits[kValueEdits];
    CSpinButtonCtrl m_spins[4];
    CBitmap m_preview;

    // The motif clipboard over clones of the main frame's motifs, the
    // working motif first; the one chosen replaces the motif at OK.
    void OnChoose();
    // The reference-line dialog over the working motif.
    void OnInputLine();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    // The replacement when there is one, else the motif.
    CMotif* WorkingMotif();
    // The motif with the page's size, lattice and line applied.
    void ApplyValues(CMotif& motif) const;
    void TakeMotif(const CMotif& motif);
    // The values of the edits while the user types: texts that are numbers
    // within their edit's limits, and the keep-ratio check.
    void TakeTypedValues();
    void DrawPreview();
    // The values into their edits with two decimals.
    void ShowValues();
    void OnSizeChanged(int which);
};
