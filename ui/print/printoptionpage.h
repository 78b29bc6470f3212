// The print sheet's options page "选项": which design facts and texts a
// design sheet prints and in which order, how stitches are shown, the
// columns and length unit of the facts, the alignment of title, header and
// footer, the header picture, and whether the design name follows the file
// name. It edits the host sheet's working copy directly; four settings are
// held in the page and copied into the record by their own commands.
#pragma once
#include <span>

#include "platform/gdi/gdiobj.h"
#include "ui/sheets/basepage.h"

class CPrintParams;

class CPrintOptionPage : public CBasePage {
    DECLARE_DYNCREATE(CPrintOptionPage)
public:
    static constexpr UINT IDD = 274;
    enum : int {
        kIdSimulate = 1114, kIdEmbStart = 1115, kIdStitchPoint = 1116, kIdPointShape = 1117,
        kIdStartCross = 1118, kIdBoundRect = 1119, kIdUnit = 1007, kIdColumns = 1080,
        kIdTitleAlign = 1003, kIdHeadAlign = 1089, kIdFootAlign = 1088, kIdBrowseHeadImage = 1090,
        kIdSelectAll = 1001, kIdSelectNone = 1002, kIdPrintOrder = 1083,
        kIdHeadImage = 1258, kIdHeadImagePath = 1064, kIdNameSameAsFile = 1275,
        kIdColourCount = 1016, kIdStopOrder = 1017, kIdChangeOrder = 1018,
        kIdTitleText = 1061, kIdHeadText = 1062, kIdFootText = 1063, kIdDesignName = 1082,
    };
    // The items of the record that have a check box here, with their text
    // edit (0 for none).
    struct ItemControls {
        int item;
        int check;
        int edit;
    };
    static std::span<const ItemControls> Items();
    static constexpr UINT kTitleMenu = 155, kHeadMenu = 152, kFootMenu = 153;
    static constexpr UINT kMenuArrowBitmap = 360;

    CPrintOptionPage();
    ~CPrintOptionPage() override;

    // The check box of item k was clicked.
    void ToggleItem(int k);
    void OnSelectAll();
    void OnSelectNone();
    void OnBrowseHeadImage();
    void OnPrintOrder();

    // The page's own values, copied into the record by their commands.
    int m_bPageHeadImageFile = 0;
    CString m_strPHImageFilePath;
    int m_bNameSameAsFile = 1;
    int m_nChgColorSequence = 2;

    CGeneralEdit m_editColumn;
    CBitmap m_bmpMenuArrow;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnHeadImage();
    void OnNameSameAsFile();
    void OnColourOrder(UINT nID);
    void OnSimulate();
    void OnEmbStart();
    void OnStitchPoint();
    void OnSelchangePointShape();
    void OnStartCross();
    void OnBoundRect();
    void OnTitleAlignButton();
    void OnHeadAlignButton();
    void OnFootAlignButton();
    void OnMenuCommand(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CPrintParams* Params() const;
    bool Checked(int id) const;
    void EnableControl(int id, bool on);
    // Shows, hides and enables what follows the item check boxes as they
    // are now: the small buttons and edits of title, header and footer, the
    // header picture, the item edits and the order of the top-thread facts.
    void UpdateItemControls();
    // Select all (true) or none of the items.
    void SelectAllItems(bool all);
    // The active design's file name becomes the design name, when asked.
    void TakeDesignNameFromFile();
    void ShowAlignMenu(int button, UINT menu, int current);
};
