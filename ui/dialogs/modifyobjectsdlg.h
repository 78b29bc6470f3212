// The dialog that changes many objects at once (296): the target is the
// whole design, the selection, one selected object picked by browsing, or
// the selected objects of one type; every action runs at once as its own
// undo step through the document's request engine, and "确定" only closes.
// The general transform ("通用属性") and the link-line change need property
// sheets the program does not have yet: both stay greyed.
#pragma once
#include <memory>

#include "document/objectposlist.h"
#include "foundation/objectcriteria.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CDrawingDoc;
class CDrawingView;
class CObject;
struct DesignInfo;

class CModifyObjectsDlg : public CDialog {
public:
    static constexpr UINT IDD = 296;
    enum : int {
        kIdTarget = 1130, kIdFirst = 1131, kIdNext = 1132, kIdLast = 1133, kIdPrevious = 1134,
        kIdPreview = 1081, kIdName = 1148, kIdGeneral = 1139, kIdExecute = 1252, kIdAction = 1251,
        kIdParameters = 1146
    };
    enum Mode { kNone = -1, kWholeDesign = 0, kAllSelected = 1, kSingle = 2, kOfType = 3 };
    // The actions of the action list, in its order.
    enum Action { kStitchCount, kDensity, kStitchLength, kWidth, kSlant, kConvert, kRecognize, kLinkLine,
                  kForeignTape, kActionCount };

    // The counters the enable rules and the actions read, of the target.
    struct Counters {
        int objects = 0;
        int stitchObjects = 0;
        int stitches = 0;
        int adjustable = 0;
        int density = 0;
        int stitchLength = 0;
        int width = 0;
        int tapes = 0;
        int convertible = 0;
    };

    CModifyObjectsDlg(CDrawingView* view, CDrawingDoc* doc, CWnd* pParent = nullptr);
    ~CModifyObjectsDlg() override;

    // The target's counters as the present mode takes them.
    Counters GetTargetCounters() const;
    // The action list's chosen entry, -1 for none.
    int GetChosenAction() const;

    int m_nMode = kNone;
    int m_nType = -1;
    int m_nSingle = -1;
    CObjectPosArray m_selected;

protected:
    BOOL OnInitDialog() override;
    // Runs a request on the target: on the selection or on the whole design.
    // Tests look at the requests here.
    virtual int ExecuteRequest(DocOpRequest& request, int onSelection);

    void OnTargetChanged();
    void OnFirst();
    void OnNext();
    void OnLast();
    void OnPrevious();
    void OnObjectParameters();
    // 1139: the general sheet over the target's bounding rectangle; its
    // transform goes to every object of the target as one step.
    void OnGeneralProperties();
    void OnExecuteItem();
    void OnActionChanged();
    DECLARE_MESSAGE_MAP()

private:
    void CollectStatistics();
    void FillTargetList();
    void FillItemList();
    void ReadTarget();
    void UpdateControls();
    void UpdatePreview();
    void ClampSingleIndex();
    void Browse(int to);
    CObject* BrowsedObject() const;
    // The filter of the present target into m_request's filter part.
    void BuildTargetCriteria();
    // One action's request as one undo step; 1 when the design changed.
    int RunRequest(int code, int flag, void* parameter, int undoType, UINT nameId, int command = 0,
                   bool criteria = true, int word = 0);
    int FindFirstTarget(int code, DocOpRequest& out);
    int ModifyStitchCount();
    int ModifyValue(int code, int part, bool density);
    int ModifyWidth();
    int ModifySlantTexture();
    int ConvertStitchType();
    int ConvertForeignTape();
    // The link-line sheet on the first stitch object's record; the edited
    // record goes to every stitch object of the target.
    int ModifyLinkLine();
    // After a transform: the target's stitch count back to what it was.
    void KeepStitchCount(int before);
    void Message(UINT id, UINT icon);

    CDrawingView* m_pView;
    CDrawingDoc* m_pDoc;
    std::unique_ptr<DesignInfo> m_designInfo;
    std::unique_ptr<DesignInfo> m_selectionInfo;
    TypeSwitches m_types;
    PickRequest m_filter;
    CComboBox m_comboTarget;
    CComboBox m_comboAction;
    CStatic m_preview;
    CBitmap m_bmpPreview;
};
