// The parameters of a step-and-repeat (dialog 338): how the copies are
// arranged (free, rows and columns, or around a centre) and two reference
// points on the objects with the angle from the first to the second. The
// points are millimetres from the top-left corner of the objects' common
// bounding rectangle while the dialog is open and absolute design units
// after OK. The dialog changes neither the objects nor their list.
#pragma once
#include "platform/win/controls.h"
#include "platform/gdi/gdiobj.h"
#include "ui/basedialog.h"
#include "ui/refpointpreview.h"

class CObList;

class CStepRepeatDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 338;
    explicit CStepRepeatDlg(CWnd* pParent = nullptr);

    void UpdateControls(BOOL redraw);
    void DrawPreview();

    CObList* m_pObjects = nullptr;
    RECT m_rcExtent = {0, 0, 0, 0};
    int m_bHasStitch = 0;
    POINT m_ptFirstNeedle = {0, 0};
    POINT m_ptLastNeedle = {0, 0};
    CBitmap m_bmpPreview;
    int m_bReady = 0;
    CStatic m_stPreview;
    CGeneralEditDlg m_edRows, m_edColumns, m_edCount;
    CGeneralEditDlg m_edRowSpacing, m_edColumnSpacing;
    CGeneralEditDlg m_edStartAngle, m_edEndAngle;
    CGeneralEditDlg m_edWidth, m_edHeight;
    CGeneralEditDlg m_edRef1X, m_edRef1Y, m_edRef2X, m_edRef2Y, m_edRefAngle;
    double m_dHeight = 0.0;
    double m_dRef1X = 0.0, m_dRef1Y = 0.0;
    double m_dWidth = 0.0;
    int m_nPosition = -1;
    double m_dRows = 2.0;
    double m_dColumns = 2.0;
    double m_dCount = 4.0;
    double m_dRefAngle = 0.0;
    double m_dStartAngle = 0.0;
    double m_dEndAngle = 360.0;
    int m_nRotation = 0;
    int m_nArrangement = 0;
    int m_nPointSelector = 0;
    int m_bColumnSpacing = 0;
    int m_bRowSpacing = 0;
    double m_dColumnSpacing = 0.0;
    double m_dRowSpacing = 0.0;
    int m_bGoToRef2 = 1;
    double m_dRef2X = 0.0, m_dRef2Y = 0.0;

protected:
    BOOL OnInitDialog() override;
    void OnDataAccepted() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnPositionButton(UINT id);
    void OnPointSelector(UINT id);
    void OnRef1Changed();
    void OnRef2Changed();
    void OnRefAngleChanged();
    void OnLayoutChanged();
    void OnArrangement(UINT id);
    void OnRotation(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    void TakeValues();
    void RecomputeAngle();
    ObjectListMeasure m_measure;
};
