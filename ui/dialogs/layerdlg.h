// The layers window: a modeless tool window listing the layers of the
// document of the active drawing view. The user makes a layer current,
// creates, deletes, renames and recolours layers, switches their flags,
// opens the layer properties, reorders layers by dragging and moves or
// copies the selected objects into another layer. The window holds no layer
// data: every change goes through the document's layer operations, and a
// row changes only after the document has accepted.
#pragma once
#include "platform/base/collections.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "ui/controls/layerlistctrl.h"

class CDrawingDoc;
class CMenu;

class CLayerDlg : public CDialog {
    DECLARE_DYNAMIC(CLayerDlg)
public:
    static constexpr UINT IDD = 130;
    static constexpr UINT kMenuId = 144;

    explicit CLayerDlg(CWnd* pParent = nullptr);
    ~CLayerDlg() override;

    // Modeless creation from the template, without a parent.
    BOOL CreateWindowless() { return Create(IDD, nullptr); }
    // Binds to the active drawing view's document again and refills the list.
    void Refresh();

    // Called by the list when a drag, a pick or a name edit ends.
    void MoveLayer(int source, int target);
    void MoveObjectsToLayer(int source, int target);
    void CopyObjectsToLayer(int source, int target);
    void OnRenameDone(int row, const CString& name);
    // Paints the picture of the colour button 1003.
    void ShowLayerColor(COLORREF colour);

    CDrawingDoc* GetDocument() const { return m_pDoc; }
    CLayerListCtrl& GetList() { return m_list; }
    int GetCrossLayerEditCounter() const { return m_nCrossLayerEdit; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnClose() override;
    void PostNcDestroy() override;
    void OnContextMenu(CWnd* pWnd, CPoint pos) override;

    void OnCurrentRowChanged();
    void OnSelectedRowChanged();
    void OnLayerColor();
    void OnMenuButton();
    void OnMakeCurrent();
    void OnNewLayer();
    void OnDeleteLayer();
    void OnRenameLayer();
    void OnLayerProperties();
    void OnMoveObjectsTo();
    void OnCopyObjectsTo();
    void OnToggleCrossLayerEdit();
    void OnToggleCell();
    void OnToggleForSelection();
    void OnToggleAll();
    DECLARE_MESSAGE_MAP()

private:
    void Bind();
    void FillLayerList();
    void EnableControls(BOOL enable);
    void GreyLayerMenu(CMenu* menu, int row);
    void ShowCurrentName(int row);
    void ForgetMainFrameReference();
    void CloseWindowLater();
    static constexpr UINT kMsgDestroySelf = WM_USER + 0x131;
    LRESULT OnDestroySelf(WPARAM, LPARAM);
    // The row under the last right click and its column; false for none.
    bool ContextCell(int& row, int& column);
    // Inverts one flag of a layer through the document; 1 when accepted.
    int InvertLayerFlag(int row, int column, bool byLayer);

    CDrawingDoc* m_pDoc = nullptr;
    CObList* m_pLayers = nullptr;
    int m_bInitialised = 0;
    int m_bAutoDelete = 1;
    int m_nCurrentIndex = -1;
    CBitmap m_menuPicture;
    COLORREF m_colourStart = RGB(255, 255, 255);
    CBitmap m_colourPicture;
    int m_nCrossLayerEdit = -1;
    CPoint m_ptContext;
    CButton m_menuButton;
    CLayerListCtrl m_list;
};
