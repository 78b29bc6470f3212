// The find and replace dialogs of objects (308, 309) and of text (306,
// 307). Each is run modally with no parent by its view command, which hands
// it the view and the document; the dialog searches, selects, replaces and
// records its own undo steps, keeping the positions it found in a list.
// Their pages are not laid out yet, so their commands stay disabled.
#pragma once
#include "document/objectposlist.h"
#include "platform/win/dialogs/dialog.h"

class CDrawingDoc;
class CDrawingView;

class CObjectSearchDlg : public CDialog {
public:
    CObjectSearchDlg(UINT idd, CWnd* pParent) : CDialog(idd, pParent) {}

    CDrawingView* m_pView = nullptr;
    CDrawingDoc* m_pDoc = nullptr;
    CObjectPosList m_found;
};

class CFindTextDlg : public CObjectSearchDlg {
public:
    static constexpr UINT IDD = 306;
    explicit CFindTextDlg(CWnd* pParent = nullptr) : CObjectSearchDlg(IDD, pParent) {}
};

class CReplaceTextDlg : public CObjectSearchDlg {
public:
    static constexpr UINT IDD = 307;
    explicit CReplaceTextDlg(CWnd* pParent = nullptr) : CObjectSearchDlg(IDD, pParent) {}
};

class CFindObjectDlg : public CObjectSearchDlg {
public:
    static constexpr UINT IDD = 308;
    explicit CFindObjectDlg(CWnd* pParent = nullptr) : CObjectSearchDlg(IDD, pParent) {}
};

class CReplaceObjectDlg : public CObjectSearchDlg {
public:
    static constexpr UINT IDD = 309;
    explicit CReplaceObjectDlg(CWnd* pParent = nullptr) : CObjectSearchDlg(IDD, pParent) {}
};
