// The two end points P1 and P2 of a reference line over a set of objects
// (dialog 349). The points are millimetres from the top-left corner of the
// objects' common bounding rectangle while the dialog is open (a caller
// may preset them so) and absolute design units after OK. The dialog
// changes neither the objects nor their list.
#pragma once
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls.h"
#include "ui/basedialog.h"
#include "ui/refpointpreview.h"

class CObList;

class CRefLineDlg : public CBaseDialog {
public:
    static constexpr UINT IDD = 349;
    explicit CRefLineDlg(CWnd* pParent = nullptr);

    void UpdateControls();
    void DrawPreview();

    CObList* m_pObjects = nullptr;
    RECT m_rcExtent = {0, 0, 0, 0};
    int m_bHasStitch = 0;
    POINT m_ptFirstNeedle = {0, 0};
    POINT m_ptLastNeedle = {0, 0};
    CBitmap m_bmpPreview;
    int m_bReady = 0;
    int m_bPointsGiven = 0;
    CStatic m_stPreview;
    CGeneralEditDlg m_edWidth, m_edHeight, m_edP1X, m_edP1Y, m_edP2X, m_edP2Y;
    double m_dHeight = 0.0;
    double m_dP1X = 0.0, m_dP1Y = 0.0;
    double m_dP2X = 0.0, m_dP2Y = 0.0;
    double m_dWidth = 0.0;
    int m_nPosition = -1;
    int m_nPointSelector = 0;

protected:
    BOOL OnInitDialog() override;
    void OnDataAccepted() override;
    void OnLButtonDown(UINT nFlags, CPoint point) override;
    void OnPositionButton(UINT id);
    void OnPointSelector(UINT id);
    void OnPointChanged();
    DECLARE_MESSAGE_MAP()

private:
    void TakeValues();
    void AppendMarkers(TemporaryListTail& markers) const;
    ObjectListMeasure m_measure;
};
