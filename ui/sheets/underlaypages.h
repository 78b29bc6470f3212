// The underlay pages of the column and fill objects ("打底"): the underlay
// type and, for every type but none, the inset of the underlay line from
// the edge, its step and its density. The satin and the tatami page are one
// page on two descriptor sets (template, controls, list texts); each is also
// the only page of a sheet that the attribute bar's underlay buttons open.
#pragma once
#include "foundation/records_stitch.h"
#include "platform/win/controls/controls.h"
#include "ui/sheets/basepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/sheetframe.h"

class CObject;

// What tells the two underlay pages apart.
struct UnderlayPageSpec {
    UINT templateId;
    UINT list;
    UINT firstTypeText;  // the list's texts: consecutive string ids
    int types;
    NumberField<UnderlayParams> inset, step, density;
    // The labels and units of the three edits, greyed with them.
    UINT lengthLabels[6];
};

class CUnderlayPage : public CBasePage {
    DECLARE_DYNAMIC(CUnderlayPage)
public:
    explicit CUnderlayPage(const UnderlayPageSpec& spec);

    // The object's underlay record; null without one.
    static UnderlayParams* RecordOf(CObject* object);

    const UnderlayPageSpec& m_spec;
    CObject* m_pObject = nullptr;
    UnderlayParams m_params;  // the working copy

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnReset() override;

private:
    // Greys the three edits with their labels for type 0.
    void EnableForType(int type);

    CComboBox m_list;
    CDoubleEdit m_edits[3];
};

class CSatinBackgroundPage : public CUnderlayPage {
public:
    static constexpr UINT IDD = 164;
    CSatinBackgroundPage();
};

class CTTMBackGrouPage : public CUnderlayPage {
public:
    static constexpr UINT IDD = 171;
    CTTMBackGrouPage();
};

// The satin underlay sheet: edits the object it is given.
class CSatinBackGrouSheet : public CObjectSheet {
public:
    CSatinBackGrouSheet(CWnd* parent, CObject* object);
    CSatinBackgroundPage m_page;
};

// The tatami underlay sheet: edits the object it is given.
class CTTMBackGroundSheet : public CObjectSheet {
public:
    CTTMBackGroundSheet(CWnd* parent, CObject* object);
    CTTMBackGrouPage m_page;
};
