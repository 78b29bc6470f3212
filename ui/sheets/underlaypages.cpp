/*
 * Edits the underlay record of one object through a working copy, m_params. Opening the page
 * copies the record in, the dialog exchange moves the three lengths between the edits and the
 * copy, and OK assigns the whole copy back in one step. The underlay type takes no part in the
 * exchange: it is read from the list's selection. Two constant descriptors supply everything in
 * which the satin and tatami pages differ, and each sheet hands its object to its single page
 * through a binding callback.
 */
#include "ui/sheets/underlaypages.h"

#include "foundation/restext.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/sheets/stitchparts.h"

IMPLEMENT_DYNAMIC(CUnderlayPage, CPropertyPage)

namespace {

using U = UnderlayParams;

constexpr double kMaxLength = 12.7;
constexpr UINT kSatinCaption = 2486;
constexpr UINT kTatamiCaption = 2487;

NumberField<U> Length(UINT id, double U::*field, double minimum, double spin) {
    return {id, field, nullptr, FieldUnit::AsStored, FieldLimits::Fixed, minimum, kMaxLength, spin};
}

// The page keeps a reference to its descriptor, not a copy, so a descriptor has to outlive its
// pages. Type t is listed with string firstTypeText + t: here type 3 takes text 2442, and the
// eight types use 2439 to 2446, directly before the tatami texts.
const UnderlayPageSpec kSatinSpec{CSatinBackgroundPage::IDD,
                                  1005,
                                  2439,
                                  8,
                                  Length(1233, &U::inset, 0.0, 10.0),
                                  Length(1001, &U::step, 0.1, 10.0),
                                  Length(1231, &U::density, 0.01, 100.0),
                                  {1232, 1102, 1000, 1103, 1234, 1104}};
const UnderlayPageSpec kTatamiSpec{CTTMBackGrouPage::IDD,
                                   1083,
                                   2447,
                                   6,
                                   Length(1084, &U::inset, 0.0, 10.0),
                                   Length(1087, &U::step, 0.1, 10.0),
                                   Length(1231, &U::density, 0.01, 100.0),
                                   {1232, 1105, 1086, 1106, 1234, 1107}};

}  // namespace

CUnderlayPage::CUnderlayPage(const UnderlayPageSpec& spec) : CBasePage(spec.templateId), m_spec(spec) {
    // What a page without an object shows.
    m_params.type = 0;
    m_params.inset = 0.5;
    m_params.step = 0.6;
    m_params.density = 0.33;
}

// The cast relies on kPartUnderlay yielding an UnderlayParams. Callers test the result, so a page
// without an object keeps its defaults and writes nothing.
UnderlayParams* CUnderlayPage::RecordOf(CObject* object) {
    return object ? static_cast<UnderlayParams*>(GetObjectPart(object, kPartUnderlay)) : nullptr;
}

void CUnderlayPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, static_cast<int>(m_spec.list), m_list);
    for (const NumberField<U>* f : {&m_spec.density, &m_spec.step, &m_spec.inset})
        DDX_Text(pDX, static_cast<int>(f->id), m_params.*f->value);
}

BOOL CUnderlayPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    if (const UnderlayParams* record = RecordOf(m_pObject)) m_params = *record;
    const NumberField<U>* fields[] = {&m_spec.inset, &m_spec.step, &m_spec.density};
    for (int i = 0; i < 3; ++i) {
        // The edits are replaced and the record copied before the base call, because that call
        // runs the exchange which fills the edits and attaches m_list. The list can be filled only
        // afterwards.
        ReplaceDlgItemWithEdit(this, fields[i]->id, m_edits[i]);
        ApplyFieldLimits(m_edits[i], *fields[i]);
    }
    CBasePage::OnInitDialog();
    m_list.ResetContent();
    for (int t = 0; t < m_spec.types; ++t) m_list.AddString(LoadResString(m_spec.firstTypeText + t, 0));
    // A stored type outside the list shows as entry 0. A tatami record with type 7, for example,
    // opens on entry 0, and OK then stores 0.
    m_list.SetCurSel(m_params.type >= 0 && m_params.type < m_spec.types ? m_params.type : 0);
    EnableForType(m_list.GetCurSel());
    return TRUE;
}

void CUnderlayPage::EnableForType(int type) {
    const BOOL on = type != 0 ? TRUE : FALSE;
    for (const NumberField<U>* f : {&m_spec.inset, &m_spec.step, &m_spec.density})
        if (CWnd* w = GetDlgItem(static_cast<int>(f->id))) w->EnableWindow(on);
    for (UINT id : m_spec.lengthLabels)
        if (CWnd* w = GetDlgItem(static_cast<int>(id))) w->EnableWindow(on);
}

BOOL CUnderlayPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (LOWORD(wParam) == m_spec.list && HIWORD(wParam) == CBN_SELCHANGE) {
        // Takes the typed lengths into the working copy; m_params.type keeps its old value until
        // OK.
        UpdateData(TRUE);
        EnableForType(m_list.GetCurSel());
        return TRUE;
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CUnderlayPage::OnOK() {
    const int type = m_list.GetCurSel();
    CBasePage::OnOK();
    // If the exchange fails, the object's record stays as it was.
    if (!UpdateData(TRUE)) return;
    m_params.type = type < 0 ? 0 : type;
    if (UnderlayParams* record = RecordOf(m_pObject)) *record = m_params;
}

void CUnderlayPage::OnReset() {
    // Leaving by Cancel never complains about a value.
    for (CDoubleEdit& e : m_edits) e.m_bCheckArmed = 0;
    // No undo is needed, since the edits so far reached only m_params.
    CBasePage::OnReset();
}

CSatinBackgroundPage::CSatinBackgroundPage() : CUnderlayPage(kSatinSpec) {}
CTTMBackGrouPage::CTTMBackGrouPage() : CUnderlayPage(kTatamiSpec) {}

CSatinBackGrouSheet::CSatinBackGrouSheet(CWnd* parent, CObject* object)
    : CObjectSheet({kSatinCaption, nullptr, true}, parent, {object, 1, 0}) {
    AddPages<CSatinBackGrouSheet>(
        *this, {{PageWhen::Always, [](CSatinBackGrouSheet& s) -> CPropertyPage& { return s.m_page; },
                 [](CSatinBackGrouSheet& s, const SheetContext& c) { s.m_page.m_pObject = c.object; }}});
}

CTTMBackGroundSheet::CTTMBackGroundSheet(CWnd* parent, CObject* object)
    : CObjectSheet({kTatamiCaption, nullptr, true}, parent, {object, 1, 0}) {
    AddPages<CTTMBackGroundSheet>(
        *this, {{PageWhen::Always, [](CTTMBackGroundSheet& s) -> CPropertyPage& { return s.m_page; },
                 [](CTTMBackGroundSheet& s, const SheetContext& c) { s.m_page.m_pObject = c.object; }}});
}
