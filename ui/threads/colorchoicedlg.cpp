/*
 * Fills a list with one row per colour of the caller's table and hands back the index of the
 * picked row. The caller sets the table, count and starting selection before the dialog opens;
 * OnInitDialog turns each colour into text, and the list later draws its swatch from that text
 * alone.
 */
#include "ui/threads/colorchoicedlg.h"

#include <cstdlib>

#include "foundation/restext.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/ctrlmsg.h"
#include "platform/win/sysinfo.h"

namespace {

constexpr UINT kIdColourColumn = 3644;  // "颜色"
constexpr UINT kIdNumberColumn = 4053;  // "序号"
}  // namespace

// ---------------------------------------------------------------- dialog

CChangeColorDlg::CChangeColorDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CString CChangeColorDlg::FormatRGBText(COLORREF colour) {
    CString text;
    text.Format("RGB(%d,%d,%d)", static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                static_cast<int>(GetBValue(colour)));
    return text;
}

BOOL CChangeColorDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(kIdList, this);
    CRect client;
    m_list.GetClientRect(&client);
    // Set by hand, because a size message sent before the subclassing did not reach m_list.
    m_list.m_cxClient = client.Width();
    CRect window;
    m_list.GetWindowRect(&window);
    const int half = window.Width() / 2;
    m_list.InsertColumn(0, LoadResString(kIdColourColumn, 0), LVCFMT_LEFT, half);
    m_list.InsertColumn(1, LoadResString(kIdNumberColumn, 0), LVCFMT_CENTER, half);
    if (m_pColors && m_nCount > 0) {
        for (int i = 0; i < m_nCount; ++i) {
            m_list.InsertItem(i, FormatRGBText(m_pColors[i]));
            CString number;
            number.Format("%d", i + 1);
            m_list.SetItemText(i, 1, number);
        }
        // A start row past the end moves to the last one, so 5 in a table of 3 becomes 2; a
        // negative one selects nothing.
        if (m_nSelection >= m_nCount) m_nSelection = m_nCount - 1;
        if (m_nSelection >= 0) {
            m_list.SetItemState(m_nSelection, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            m_list.EnsureVisible(m_nSelection, FALSE);
        }
    }
    return TRUE;
}

void CChangeColorDlg::OnOK() {
    // Read before the base class ends the dialog. Cancelling does not come through here, so
    // m_nSelection then keeps the starting row.
    m_nSelection = m_list.GetSafeHwnd() ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
    CDialog::OnOK();
}
