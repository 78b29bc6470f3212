// Dialog 340: where a pending file placement goes, given exactly. Either the
// file keeps its own coordinates (mode 0) or a chosen point of the placed
// file lands on a chosen point of the current design plus an offset in
// millimetres (mode 1). The result is the offset in design units.
#pragma once
#include "platform/base/rect.h"
#include "ui/controls/dlgeditex.h"
#include "platform/win/dialogs/dialog.h"

class CFilePlacementDlg : public CDialog {
public:
    static constexpr UINT IDD = 340;
    static constexpr int kIdFileMode = 1016, kIdRelativeMode = 1017;
    static constexpr int kIdOffsetX = 1238, kIdOffsetY = 1239;
    // The point buttons in choice order 0 to 7.
    static constexpr int kReferenceIds[8] = {1241, 1242, 1243, 1244, 1028, 1245, 1029, 1030};
    static constexpr int kPlacedIds[8] = {1246, 1247, 1248, 1027, 1031, 1249, 1033, 1034};
    // Choices: 0 start point, 1 first stitch, 2 last stitch, 3 centre,
    // 4 top-left, 5 page origin, 6 page centre, 7 page top-left.
    enum { kStart, kFirst, kLast, kCentre, kTopLeft, kPageOrigin, kPageCentre, kPageTopLeft };

    explicit CFilePlacementDlg(CWnd* pParent = nullptr);

    // The points of one side; a flag 0 means the point is absent.
    struct Points {
        int hasStart = 0;
        POINT start = {0, 0};
        int hasFirst = 0;
        POINT first = {0, 0};
        int hasLast = 0;
        POINT last = {0, 0};
        POINT centre = {0, 0};
        POINT topLeft = {0, 0};
        POINT pageCentre = {0, 0};
        POINT pageTopLeft = {0, 0};
    };

    int m_nMode = -1;
    int m_nReference = -1;
    int m_nPlaced = -1;
    double m_dOffsetX = 0.0;  // mm
    double m_dOffsetY = 0.0;
    int m_nKind = 0;  // the placed source's kind: 1-3 designs
    Points m_reference;
    Points m_placed;
    int m_nResultX = 0;  // design units
    int m_nResultY = 0;

    // The offset for the current choices and offsets.
    void ComputeResult();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnModeChanged();
    void EnableControls();
    DECLARE_MESSAGE_MAP()

private:
    CDlgEditEx m_editX;
    CDlgEditEx m_editY;
};
