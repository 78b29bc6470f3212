// The About box (dialog 100): the program's title and version, its icon as
// a button that opens the maker's web page, and the maker's lines from the
// template. Only the part of the template above control 5296 is shown.
#pragma once
#include <functional>

#include "platform/base/cstring.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

class CAboutDlg : public CDialog {
public:
    static constexpr UINT IDD = 100;
    enum : int {
        kIdIcon = 5269, kIdTitle = 1272, kIdVisitLabel = 5257, kIdDownload = 5258, kIdGoSee = 5259,
        kIdSales = 5260, kIdCutAt = 5296
    };
    // Hands an address to the desktop; tests put a double in its place.
    using UrlOpener = std::function<bool(const CString&)>;

    CAboutDlg();

    // Opens the address through the opener when it is an https address;
    // false for any other address or when the opener refused.
    bool OpenWebPage(const CString& address);
    void SetUrlOpener(UrlOpener opener) { m_opener = std::move(opener); }

    CButton m_btnIcon;
    CString m_strWebAddress;
    CString m_strGoSeeAddress;
    CString m_strDownloadAddress;
    CString m_strVisitText;
    CString m_strDownloadText;
    CString m_strSalesText;
    CString m_strGoSeeText;

protected:
    BOOL OnInitDialog() override;
    // The maker's web page: the program's home-page address setting.
    virtual CString ReadWebAddress() const;
    // Holds the window at the cut height.
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI) override;
    void OnIconClicked();
    void OnGoSee();
    void OnDownload();
    DECLARE_MESSAGE_MAP()

private:
    void CutHeight();
    UrlOpener m_opener;
};
