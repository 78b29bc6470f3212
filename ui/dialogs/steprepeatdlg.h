// The parameters of a step-and-repeat (dialog 338): how the copies are
// arranged (free, rows and columns, or around a centre) and two reference
// points on the objects with the angle from the first to the second. The
// points are millimetres from the top-left corner of the objects' common
// bounding rectangle while the dialog is open and absolute design units
// after OK. The dialog changes neither the objects nor their list.
#pragma once
#include "ui/dialogs/refpointpreview.h"

class CStepRepeatDlg : public CRefPointDlg {
public:
    static constexpr UINT IDD = 338;
    explicit CStepRepeatDlg(CWnd* pParent = nullptr);

    CGeneralEditDlg m_edRows, m_edColumns, m_edCount;
    CGeneralEditDlg m_edRowSpacing, m_edColumnSpacing;
    CGeneralEditDlg m_edStartAngle, m_edEndAngle;
    CGeneralEditDlg m_edRefAngle;
    double m_dRef1X = 0.0, m_dRef1Y = 0.0;
    double m_dRows = 2.0;
    double m_dColumns = 2.0;
    double m_dCount = 4.0;
    double m_dRefAngle = 0.0;
    double m_dStartAngle = 0.0;
    double m_dEndAngle = 360.0;
    int m_nRotation = 0;
    int m_nArrangement = 0;
    int m_bColumnSpacing = 0;
    int m_bRowSpacing = 0;
    double m_dColumnSpacing = 0.0;
    double m_dRowSpacing = 0.0;
    int m_bGoToRef2 = 1;
    double m_dRef2X = 0.0, m_dRef2Y = 0.0;

protected:
    BOOL OnInitDialog() override;
    void TakeValues() override;
    void UpdateOwnControls() override;
    // Reference point 1's square and the line to reference point 2.
    void AppendMarkers(TemporaryListTail& markers) const override;
    void OnPoint2Placed() override { RecomputeAngle(); }
    bool ClickOnPoint2ClearsPosition() const override { return false; }
    void OnRef1Changed();
    void OnRef2Changed();
    void OnRefAngleChanged();
    void OnLayoutChanged();
    void OnArrangement(UINT id);
    void OnRotation(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void RecomputeAngle();
};
