// The print property sheet: the user edits a working copy of the view's
// print parameters; the caller takes the copy back when the sheet ends with
// OK. m_nPrintRequest tells whether the sheet was closed to print (1) or to
// preview (2).
#pragma once
#include "platform/win/propsheet.h"
#include "print/printparams.h"

class CDrawingView;

class CPrintSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CPrintSheet)
public:
    CPrintSheet(const CPrintParams& params, LPCTSTR caption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    CPrintParams m_PrintParams;      // the working copy every page edits
    CDrawingView* m_pView = nullptr;  // the view whose design is printed
    int m_nPrintRequest = 0;          // 0 none, 1 print, 2 print preview
};
