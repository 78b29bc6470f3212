// The print property sheet: the user edits a working copy of the view's
// print parameters; the caller takes the copy back when the sheet ends with
// OK. m_nPrintRequest tells whether the sheet was closed to print (1) or to
// preview (2). Until its pages exist the sheet shows its print and preview
// buttons with OK and Cancel.
#pragma once
#include "platform/win/propsheet.h"
#include "print/printparams.h"

class CDrawingView;

class CPrintSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CPrintSheet)
public:
    static constexpr UINT kPrintButton = 57607;
    static constexpr UINT kPreviewButton = 57609;

    CPrintSheet(const CPrintParams& params, LPCTSTR caption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    CPrintParams m_PrintParams;      // the working copy every page edits
    CDrawingView* m_pView = nullptr;  // the view whose design is printed
    int m_nPrintRequest = 0;          // 0 none, 1 print, 2 print preview

protected:
    BOOL LoadTemplate(stitchora::win::DialogTemplate& t) override;
};
