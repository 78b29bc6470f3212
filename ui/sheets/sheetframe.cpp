/*
 * Carries out the tables that describe the object sheets: it picks the pages a context asks for,
 * remembers the page a sheet closed on and hands the shared stitch pages their object. AddPages in
 * the header calls Wanted for each row and RestoreStartPage after the last one, and OnDestroy
 * stores the index for the next opening. The remaining functions serve the field descriptors,
 * converting units, setting edit limits and showing choices.
 */
#include "ui/sheets/sheetframe.h"

#include <algorithm>
#include <cmath>

#include "foundation/linkline.h"
#include "foundation/restext.h"
#include "foundation/sheetstartpage.h"
#include "foundation/units.h"
#include "machine/outputparams.h"
#include "platform/win/controls/controls.h"
#include "shell/stitchoraapp.h"
#include "stitch/needlepoint.h"
#include "document/objectparamset.h"
#include "ui/sheets/cfgtexturepage.h"
#include "ui/controls/doubleedit.h"
#include "ui/sheets/middlepage.h"
#include "ui/sheets/stitchsheets.h"
#include "ui/sheets/texturepages.h"

// Spec and context are copied, so the caller's may go away; the object itself is held by pointer
// only and must outlive its use by the pages.
CObjectSheet::CObjectSheet(const SheetSpec& spec, CWnd* parent, const SheetContext& context)
    : CPropertySheet(LoadResString(spec.caption, 0), parent), m_spec(spec), m_context(context) {
    if (!spec.apply) m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

bool CObjectSheet::Wanted(PageWhen when) const {
    switch (when) {
    case PageWhen::Always: return true;
    case PageWhen::FlagZero: return m_context.flag == 0;
    case PageWhen::FlagSet: return m_context.flag != 0;
    }
    return false;
}

void CObjectSheet::RestoreStartPage() {
    // A single page has nothing to choose from: its key stays untouched.
    if (m_spec.startPageKey && GetPageCount() > 1)
        m_psh.nStartPage = static_cast<UINT>(StoredSheetStartPage(m_spec.startPageKey, GetPageCount()));
}

void CObjectSheet::OnDestroy() {
    // The active index is read before the base class handles the destruction. The condition
    // matches the one in RestoreStartPage, so a single-page sheet does not overwrite the index
    // stored under its key.
    if (m_spec.startPageKey && GetPageCount() > 1) StoreSheetStartPage(m_spec.startPageKey, GetActiveIndex());
    CPropertySheet::OnDestroy();
}

void BindStitchPageSet(const StitchPageSet& pages, const SheetContext& c) {
    if (pages.link) pages.link->m_pObject = c.object;
    // Pages the set lacks are null and skipped, so one function serves sheets with different
    // pages.
    if (c.flag == 0) {
        if (pages.general) pages.general->m_pObject = c.object;
        if (pages.outline) pages.outline->Bind(TextureBindingOf(c.object, c.value));
        if (pages.mainTexture) pages.mainTexture->Bind(TextureBindingOf(c.object, c.value));
    } else {
        if (pages.cfgTexture) pages.cfgTexture->m_pObject = c.object;
        if (pages.middle) pages.middle->m_pTarget = GetStitchObjectEdCurve(c.object);
    }
}

bool MachineTakesCode(const OutputParams& machine, unsigned char code) {
    // Asks through a probe: a needle point that carries just the function code is tested against
    // the machine's own rule for hiding points.
    NeedlePoint point;
    point.kind = kPointFunctionCode;
    point.code = code;
    return !point.IsHiddenForMachine(&machine);
}

bool CurrentMachineTakesCode(unsigned char code) {
    OutputParams machine;
    CStitchoraApp::GetCurrentOutputParams(&machine);
    return MachineTakesCode(machine, code);
}

// ---- field descriptors ----

namespace {
constexpr double kPi = 3.14159265358979323846;
}

double FieldToShown(double stored, FieldUnit unit) {
    switch (unit) {
    case FieldUnit::AsStored: return stored;
    // With a design unit of 0.01 mm, a stored 250 shows as 2.5, and ShownToField turns 2.5 back
    // into 250.
    case FieldUnit::DesignToMm: return stored * g_dDesignUnitMM;
    case FieldUnit::RadiansToDegrees: return stored * 180.0 / kPi;
    }
    return stored;
}

double ShownToField(double shown, FieldUnit unit) {
    switch (unit) {
    case FieldUnit::AsStored: return shown;
    case FieldUnit::DesignToMm: return shown / g_dDesignUnitMM;
    case FieldUnit::RadiansToDegrees: return shown * kPi / 180.0;
    }
    return shown;
}

void SetEditLimits(CDoubleEdit& edit, double minimum, double maximum, double spinDivisor) {
    edit.SetMinimum(minimum);
    edit.SetMaximum(maximum);
    edit.SetSpinDivisor(spinDivisor);
}

void SetEditLimits(CPageIntEdit& edit, int minimum, int maximum) {
    edit.m_nMinimum = minimum;
    edit.m_nMaximum = maximum;
}

void StepLengthPair(double EmbroiderySysParams::*low, double EmbroiderySysParams::*high, double& minimum,
                    double& maximum) {
    // Each end is replaced on its own: with only low given, maximum keeps what the caller passed,
    // so both must be initialised beforehand.
    if (low) minimum = g_embroiderySysParams.*low;
    if (high) maximum = g_embroiderySysParams.*high;
}

void ShowChoice(CWnd* page, ChoiceLook look, const std::vector<UINT>& ids, int value) {
    for (size_t i = 0; i < ids.size(); ++i) {
        // An id without a control, or whose control is not a button, gives null here and is passed
        // over.
        auto* button = dynamic_cast<CButton*>(page->GetDlgItem(static_cast<int>(ids[i])));
        if (!button) continue;
        // The index is cast to int so that a value of -1 matches nothing and clears every button.
        const bool on = static_cast<int>(i) == value;
        if (look == ChoiceLook::PushedButtons) button->SetState(on ? TRUE : FALSE);
        else button->SetCheck(on ? BST_CHECKED : BST_UNCHECKED);
    }
}

int ChoiceIndex(const std::vector<UINT>& ids, UINT id) {
    // For ids {10, 20, 30}, id 20 gives 1, which is also the value that control stands for; with
    // duplicates the first one counts.
    const auto it = std::find(ids.begin(), ids.end(), id);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}
