// The print property sheet: the user edits a working copy of the view's
// print parameters on the layout page and, by the template, the options
// and draft pages or the process-sheet page; the caller takes the copy
// back when the sheet ends with OK. Beside OK and Cancel the sheet carries
// five buttons of its own: save as default, save a named layout, load a
// named layout, print and print preview. m_nPrintRequest tells whether the
// sheet was closed to print (1) or to preview (2).
#pragma once
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/controls/controls.h"
#include "platform/win/menu.h"
#include "platform/win/dialogs/propsheet.h"
#include "print/printparams.h"
#include "ui/print/printdraftpage.h"
#include "ui/print/printlayoutpage.h"
#include "ui/print/printoptionpage.h"
#include "ui/print/printpagehost.h"
#include "ui/print/printpagetp2.h"

class CDrawingView;

class CPrintSheet : public CPropertySheet, public CPrintPageHost {
    DECLARE_DYNAMIC(CPrintSheet)
public:
    static constexpr UINT kSaveDefaultButton = 2943;
    static constexpr UINT kSaveSetButton = 5167;
    static constexpr UINT kLoadSetButton = 5169;
    static constexpr UINT kPrintButton = 57607;
    static constexpr UINT kPreviewButton = 57609;
    // The entries of the named-layout menu.
    static constexpr UINT kFirstSetCommand = 9002;
    static constexpr UINT kLastSetCommand = 9102;
    static constexpr const char* kStartPageKey = "PrintSheet_nStartPage";

    CPrintSheet(const CPrintParams& params, LPCTSTR caption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPrintSheet() override;

    // Moves data between the pages that exist for the template and the
    // working copy, page by page, only for pages whose window exists; with
    // bSave the layout and process-sheet pages also store what their
    // exchange leaves out.
    void ExchangePageData(BOOL bSave);

    CPrintParams& HostPrintParams() override { return m_PrintParams; }
    void RemoveTemplatePages(int nTemplate) override;
    void AddTemplatePages(int nTemplate) override;
    CPrintPageTP2& HostProcessSheetPage() override { return m_pageProcess; }

    CPrintParams m_PrintParams;       // the working copy every page edits
    CDrawingView* m_pView = nullptr;  // the view whose design is printed
    CPrintLayoutPage m_pageLayout;
    CPrintOptionPage m_pageOption;
    CPrintDraftPage m_pageDraft;
    CPrintPageTP2 m_pageProcess;
    CFont m_fontButtons;
    CButton m_btnSaveDefault, m_btnPrint, m_btnPreview, m_btnSaveSet, m_btnLoadSet;
    int m_nPrintRequest = 0;  // 0 none, 1 print, 2 print preview
    CMenu m_menuSets;         // the named layouts the load button offers
    // The names of the list entries by entry number (command 9002 + n is
    // entry n); a name that may not name a file stays empty and unshown.
    std::vector<CString> m_arrSetNames;
    CString m_strChosenSet;   // the name picked from the menu

protected:
    BOOL OnInitDialog() override;
    void OnDestroy() override;
    void OnSaveAsDefault();
    void OnSheetPrint();
    void OnSheetPreview();
    void OnSaveSet();
    void OnLoadSet();
    void OnSetCommand(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    // The program's dialog font for the extra buttons.
    BOOL CreateButtonFont();
    // The buttons' widths by their texts in their fonts.
    void MeasureButtons(int* widths);
    void PlaceButtons();
};
