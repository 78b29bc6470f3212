// The property sheets of the astroid and of the special-shape tool object.
// The astroid's sheet remembers the page it was closed on; its pages beyond
// the sheet itself are shown by their captions only.
#pragma once
#include "platform/win/commctrl.h"
#include "platform/win/propsheet.h"

class CObject;
class CSpecialShape;

// A page shown by its caption only.
class CCaptionPage : public CPropertyPage {
public:
    explicit CCaptionPage(UINT templateId) : CPropertyPage(templateId) {}
};

// The line count of the asterisk-line kinds of the special-shape tool.
class CAsteroidLinePage : public CPropertyPage {
public:
    static constexpr UINT IDD = 372;
    static constexpr int kMinLines = 2;
    static constexpr int kMaxSpin = 9999;

    CAsteroidLinePage() : CPropertyPage(IDD) {}
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

    CSpecialShape* m_pObject = nullptr;
    int m_nLineCount = 4;
    CSpinButtonCtrl m_spin;
};

class CSpecialShapeSheet : public CPropertySheet {
public:
    // value and flag are the sheet contract's; this sheet reads neither.
    CSpecialShapeSheet(CWnd* parent, CSpecialShape* shape, int value, int flag);

    CAsteroidLinePage m_page;
};

class CAstroidShapeSheet : public CPropertySheet {
public:
    static constexpr char kStartPageKey[] = "AstroidShapeSheet_nStartPage";
    // reduced: the sheet of a parameter-set default, without the general
    // and texture pages.
    CAstroidShapeSheet(CWnd* parent, CObject* astroid, int value, int reduced);
    // Remembers the page the sheet was closed on, by OK or by Cancel.
    INT_PTR DoModal() override;

    CCaptionPage m_main{346};
    CCaptionPage m_linkLine{119};
    CCaptionPage m_general{148};
    CCaptionPage m_outline{160};
    CObject* m_pObject = nullptr;
};
