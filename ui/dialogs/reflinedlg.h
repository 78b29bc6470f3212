// The two end points P1 and P2 of a reference line over a set of objects
// (dialog 349). The points are millimetres from the top-left corner of the
// objects' common bounding rectangle while the dialog is open (a caller
// may preset them so) and absolute design units after OK. The dialog
// changes neither the objects nor their list.
#pragma once
#include "ui/dialogs/refpointpreview.h"

class CRefLineDlg : public CRefPointDlg {
public:
    static constexpr UINT IDD = 349;
    explicit CRefLineDlg(CWnd* pParent = nullptr);

    int m_bPointsGiven = 0;
    double m_dP1X = 0.0, m_dP1Y = 0.0;
    double m_dP2X = 0.0, m_dP2Y = 0.0;

protected:
    BOOL OnInitDialog() override;
    // The squares of P1 and P2.
    void AppendMarkers(TemporaryListTail& markers) const override;
    void OnPointChanged();
    DECLARE_MESSAGE_MAP()
};
