// The node-edit dialog: a small modeless window of the main frame whose
// buttons run the node operations of the node-edit tool on the selected
// node of the active view's current object (add, delete, split, close and
// the node kinds), each as one undo step. It holds no target of its own
// across refreshes: it looks the object up again every time.
#pragma once
#include "foundation/hittest.h"
#include "platform/win/dialogs/dialog.h"

class CDrawingView;
class CObject;

class CNodeEditDlg : public CDialog {
public:
    static constexpr UINT IDD = 270;
    static constexpr int kIdAddNode = 1037;
    static constexpr int kIdDeleteNode = 1038;
    static constexpr int kIdSplit = 1039;
    static constexpr int kIdClose = 1040;
    static constexpr int kIdLine = 1041;
    static constexpr int kIdSpline = 1042;
    static constexpr int kIdSmooth = 1043;
    static constexpr int kIdSymmetric = 1044;
    static constexpr int kIdArc = 1045;
    static constexpr int kIdB2 = 1046;
    static constexpr int kIdB3 = 1047;
    static constexpr int kFirstButton = kIdAddNode;
    static constexpr int kLastButton = kIdB3;

    // The main frame's modeless instance on the object and node (either may
    // be null).
    CNodeEditDlg(CWnd* pParent, CObject* object, const HitTestInfo* node);

    // A new target; the buttons follow once the dialog is initialised.
    void SetTarget(CObject* object, const HitTestInfo* node);
    // Recomputes the node target and every button; the state given to
    // button id (0 for 0 and unknown ids).
    int UpdateButtons(int id);
    void DisableAll();
    // Runs a button's operation as a click would.
    void RunButton(int id);
    // Hides the window and destroys it once the message in hand is over
    // (the click that closed it is still handled through it).
    void CloseLater();
    static constexpr UINT kMsgDestroySelf = WM_USER + 0x10E;

    int m_bModeless = 1;
    int m_bInitialised = 0;
    CDrawingView* m_pView = nullptr;
    CObject* m_pTarget = nullptr;     // the view's current object while tool 6 is current
    CObject* m_pNodeCurve = nullptr;  // the curve holding the selected node(s)
    int m_nSelected = 0;
    int m_nCategory = 0;  // 0 vector object, 1 stitch object
    HitTestInfo m_hit;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT OnDestroySelf(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()

private:
    void EnableButton(int id, BOOL enable);
    void RunNodeCommand(int id, int code);
    void RunSplit();
    // A guide of a stitch object: the part becomes a stitch object of the
    // same kind after it, the whole as one step.
    void RunGuideSplit();
    // The split-off part after the split object as one step that keeps
    // before, the object's state before the split.
    bool InsertSplitPart(CObject* obj, CObject* part, const CObject* before);
    void RunDeleteNode();
};
