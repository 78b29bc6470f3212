// What the print pages need of the sheet that holds them: the record they
// edit and the pages that come and go with the template. The print sheet
// and the design-file search sheet are hosts; in any other parent the
// pages edit nothing.
#pragma once

class CPrintParams;
class CPrintPageTP2;
class CWnd;

class CPrintPageHost {
public:
    // The templates (the record's nTemplate): the design sheet, the whole
    // page at the design's own place, the customer process sheet.
    static constexpr int kTemplateDesign = 0;
    static constexpr int kTemplateWholePage = 1;
    static constexpr int kTemplateProcess = 2;

    virtual ~CPrintPageHost() = default;
    // The record every page of the host edits.
    virtual CPrintParams& HostPrintParams() = 0;
    // Takes away the pages that template nTemplate put after the layout
    // page; adds them (the layout page stays first).
    virtual void RemoveTemplatePages(int nTemplate) = 0;
    virtual void AddTemplatePages(int nTemplate) = 0;
    // The host's process-sheet page.
    virtual CPrintPageTP2& HostProcessSheetPage() = 0;
    // Whether the process-sheet page is among the host's pages now.
    virtual bool HoldsProcessSheetPage();
    // What the user typed on the process-sheet page into the current
    // record, and the current record onto the page; nothing while the page
    // has no window.
    virtual void StoreProcessSheetPage();
    virtual void ShowProcessSheetRecord();
};

// The host of a page: its parent window when that is a host, else null.
CPrintPageHost* PrintPageHostOf(const CWnd* page);
