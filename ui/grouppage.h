// The property sheet of a group: its size, centre and outline lengths in
// millimetres. OK builds one transform from the fields the user changed
// (move, then scale, rotate and mirror about the new centre) and applies it
// to the group.
#pragma once
#include "foundation/records_header.h"
#include "geometry/matrix.h"
#include "platform/win/propsheet.h"
#include "ui/doubleedit.h"

class CGroup;

class CGroupPage : public CPropertyPage {
    DECLARE_DYNCREATE(CGroupPage)
public:
    static constexpr UINT IDD = 299;
    CGroupPage();

    int m_nEditMode = 1;
    CGroup* m_pGroup = nullptr;
    DrawObjectHeader m_header;
    AffineMatrix m_result;
    double m_dHeightMm = 28.0;
    double m_dHeightPercent = 100.0;
    double m_dWidthPercent = 100.0;
    double m_dWidthMm = 40.0;
    double m_dX = 0.0;
    double m_dY = 0.0;
    double m_dRotation = 0.0;
    int m_bKeepRatio = 0;
    int m_bSizeChanged = 0;
    int m_bPositionChanged = 0;
    int m_bRotationChanged = 0;
    int m_bMirrorH = 0;
    int m_bMirrorV = 0;
    double m_dRefHeight = 0.0;
    double m_dRefWidth = 0.0;
    int m_bReady = 0;
    int m_bApplyOnOK = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnWidthMmChange();
    void OnWidthPercentChange();
    void OnHeightMmChange();
    void OnHeightPercentChange();
    void OnRotationChange();
    void OnPositionChange();
    void OnKeepRatioClicked();
    DECLARE_MESSAGE_MAP()

private:
    // Writes an edit without its own change handler running.
    void WriteEdit(CDoubleEdit& edit, double value);
    // One size edit changed: the other edits of the pair (and with keep
    // ratio the other pair) follow. width: the width pair changed;
    // percent: the percent edit is the one typed into.
    void SizeChanged(bool width, bool percent);

    CDoubleEdit m_edits[7];  // 1105, 1106, 1104, 1103, 1107, 1108, 1109
    CEdit m_outlineLength;
    CEdit m_guideLength;
};

class CGroupSheet : public CPropertySheet {
public:
    static constexpr UINT kCaption = 3093;
    CGroupSheet(CWnd* pParent, CGroup* group, int editMode, int omitPage = 0);
    ~CGroupSheet() override;

    CGroup* m_pGroup;
    CGroupPage m_page;
};
