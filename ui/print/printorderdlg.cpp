#include "ui/print/printorderdlg.h"

#include <algorithm>

#include "foundation/restext.h"

namespace {
constexpr UINT kIdNumberTitle = 4053;  // "序号"
constexpr UINT kIdItemTitle = 4055;    // "项目"
constexpr int kNumberWidth = 45;
constexpr int kItemWidth = 80;
constexpr int kButtonBand = 40;  // below the list: the buttons
}  // namespace

BEGIN_MESSAGE_MAP(CPrintOrderDlg, CDialog)
ON_BN_CLICKED(CPrintOrderDlg::kIdSort, &CPrintOrderDlg::OnSort)
ON_BN_CLICKED(CPrintOrderDlg::kIdRestart, &CPrintOrderDlg::OnRestart)
END_MESSAGE_MAP()

CPrintOrderDlg::CPrintOrderDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

BOOL CPrintOrderDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CWnd* placeholder = GetDlgItem(kIdList)) placeholder->DestroyWindow();
    CRect client;
    GetClientRect(&client);
    client.bottom = std::max(client.top, client.bottom - kButtonBand);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LVS_REPORT | LVS_OWNERDRAWFIXED, client, this,
                  kIdList);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES);
    m_list.SetFont(GetFont());
    m_list.m_nCount = std::clamp(m_list.m_nCount, 0, CPrintOrderList::kMaxEntries);
    m_list.m_nRowsPerColumn = std::max(1, m_list.GetCountPerPage());
    for (int pair = 0; pair < m_list.ColumnPairs(); ++pair) {
        m_list.InsertColumn(2 * pair, LoadResString(kIdNumberTitle, 0), LVCFMT_LEFT, kNumberWidth);
        m_list.InsertColumn(2 * pair + 1, LoadResString(kIdItemTitle, 0), LVCFMT_LEFT, kItemWidth);
    }
    for (int row = 0; row < std::min(m_list.m_nCount, m_list.m_nRowsPerColumn); ++row) m_list.InsertItem(row, "");
    return TRUE;
}

void CPrintOrderDlg::OnSort() {
    int order[CPrintOrderList::kMaxEntries];
    CString text[CPrintOrderList::kMaxEntries];
    const int n = m_list.m_nCount;
    std::copy(m_list.m_nOrder, m_list.m_nOrder + n, order);
    std::copy(m_list.m_strText, m_list.m_strText + n, text);
    // The numbers are always 1 to the count, each once: entry n - 1 takes
    // number n.
    for (int i = 0; i < n; ++i) {
        const int place = order[i] - 1;
        if (place < 0 || place >= n) continue;
        m_list.m_nOrder[place] = order[i];
        m_list.m_strText[place] = text[i];
    }
    if (m_list.GetSafeHwnd()) m_list.Invalidate();
}

void CPrintOrderDlg::OnRestart() {
    m_list.m_nCurrent = 0;
    if (m_list.GetSafeHwnd()) m_list.Invalidate();
}
