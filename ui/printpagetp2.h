// The customer process-sheet page of the print sheets: the page that
// template 2 adds after the layout page. It edits the current process-sheet
// record of its host; for now the page is empty.
#pragma once
#include "ui/basepage.h"

struct ProcessSheetRecord;

class CPrintPageTP2 : public CBasePage {
    DECLARE_DYNCREATE(CPrintPageTP2)
public:
    static constexpr UINT IDD = 382;
    CPrintPageTP2();

    // The record being edited (the host's current sheet); null: nothing.
    ProcessSheetRecord* m_pRecord = nullptr;
};
