#include "ui/printsheet.h"

IMPLEMENT_DYNAMIC(CPrintSheet, CPropertySheet)

CPrintSheet::CPrintSheet(const CPrintParams& params, LPCTSTR caption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(caption, pParentWnd, iSelectPage) {
    m_PrintParams.CopyFrom(params);
    m_PrintParams.LoadItemLabels();
    m_nPrintRequest = 0;
}
