// The frame the object sheets share. A sheet is a table: its caption, the
// profile key of the page it reopens on (or none), whether it keeps the
// Apply button, and its pages in order, each with the condition under which
// it is added and what it is handed. Pages reach the sheet's object through
// the context the sheet hands them, never by asking what the sheet is.
//
// Simple pages bind their controls to a record by field descriptors: the
// control, its kind, the record field, the unit the page shows it in, the
// limits and spin step of its numeric edit, and the rule that enables it.
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/win/dialogs/propsheet.h"

class CObject;
struct EmbroiderySysParams;
struct OutputParams;
class CDoubleEdit;
class CPageIntEdit;
class CLinkLinePage;
class CStitchGeneralPage;
class COutlineTextPage;
class CMainTextPage;
class CCfgTexturePage;
class CMiddlePage;

// What a sheet was opened on. value: nonzero enables what acts on a placed
// object; flag: nonzero when the object is the default object of an
// object-parameter set (or a sample standing for many objects).
struct SheetContext {
    CObject* object = nullptr;
    int value = 1;
    int flag = 0;
};

// When a page belongs to the sheet.
enum class PageWhen { Always, FlagZero, FlagSet };

struct SheetSpec {
    UINT caption = 0;
    const char* startPageKey = nullptr;  // null: the sheet always opens on its first page
    bool apply = true;                   // keeps the Apply button
};

template <class Sheet>
struct SheetPageRow {
    PageWhen when;
    CPropertyPage& (*page)(Sheet&);
    // Hands the page what it edits; null when it needs nothing.
    void (*bind)(Sheet&, const SheetContext&) = nullptr;
};

class CObjectSheet : public CPropertySheet {
public:
    CObjectSheet(const SheetSpec& spec, CWnd* parent, const SheetContext& context);
    const SheetContext& Context() const { return m_context; }
    const SheetSpec& Spec() const { return m_spec; }

    // Adds the rows' pages that the context asks for, in order, then takes
    // the remembered start page. Sheets that share their page rows add them
    // from one helper.
    template <class Sheet>
    void AddPages(Sheet& self, std::initializer_list<SheetPageRow<Sheet>> rows) {
        for (const auto& row : rows) {
            if (!Wanted(row.when)) continue;
            if (row.bind) row.bind(self, m_context);
            AddPage(&row.page(self));
        }
        RestoreStartPage();
    }

protected:
    // Remembers the page the sheet closes on, by OK or by Cancel.
    void OnDestroy() override;

private:
    bool Wanted(PageWhen when) const;
    void RestoreStartPage();

    SheetSpec m_spec;
    SheetContext m_context;
};

// The shared pages of a stitch sheet; null for a kind the sheet lacks.
struct StitchPageSet {
    CLinkLinePage* link = nullptr;
    CStitchGeneralPage* general = nullptr;
    COutlineTextPage* outline = nullptr;
    CMainTextPage* mainTexture = nullptr;
    CCfgTexturePage* cfgTexture = nullptr;
    CMiddlePage* middle = nullptr;
};

// Hands the shared pages what they edit, as every stitch sheet does: the
// link line always; on an object of the design (flag 0) the general, the
// outline-texture and the main-texture pages; on a default object the
// texture configuration and the centre line of the object's offset curve.
// The pages the flag leaves out of the sheet are not bound.
void BindStitchPageSet(const StitchPageSet& pages, const SheetContext& context);

// The same for the sheet's members of the shared pages' names.
template <class Sheet>
void BindSharedStitchPages(Sheet& s, const SheetContext& context) {
    StitchPageSet pages;
    if constexpr (requires { s.m_linkPage; }) pages.link = &s.m_linkPage;
    if constexpr (requires { s.m_generalPage; }) pages.general = &s.m_generalPage;
    if constexpr (requires { s.m_outlinePage; }) pages.outline = &s.m_outlinePage;
    if constexpr (requires { s.m_mainTextPage; }) pages.mainTexture = &s.m_mainTextPage;
    if constexpr (requires { s.m_cfgTexturePage; }) pages.cfgTexture = &s.m_cfgTexturePage;
    if constexpr (requires { s.m_middlePage; }) pages.middle = &s.m_middlePage;
    BindStitchPageSet(pages, context);
}

// Whether the machine keeps needle points of the function code (else its
// controls grey).
bool MachineTakesCode(const OutputParams& machine, unsigned char code);
// The same for the machine of the moment (the active design's, else the
// user's settings).
bool CurrentMachineTakesCode(unsigned char code);

// ---- field descriptors ----

// How a record field shows: as stored, in millimetres of 0.01 mm design
// units, or in degrees of stored radians.
enum class FieldUnit { AsStored, DesignToMm, RadiansToDegrees };
// Where a numeric edit's limits come from: the descriptor, the step-length
// limits of the embroidery settings, or nowhere (the control's defaults).
enum class FieldLimits { Fixed, StepLengths, None };

template <class Record>
struct NumberField {
    UINT id;
    double Record::*value;  // a double field, or null for an int field
    int Record::*count;     // an int field, or null
    FieldUnit unit = FieldUnit::AsStored;
    FieldLimits limits = FieldLimits::Fixed;
    double minimum = 0.0;
    double maximum = 0.0;
    double spinDivisor = 10.0;
    // With FieldLimits::StepLengths: the pair of the embroidery settings.
    double EmbroiderySysParams::*stepLow = nullptr;
    double EmbroiderySysParams::*stepHigh = nullptr;
};

// A choice among a few values, one control per value; the radio group is
// exchanged as the class library does (-1 with nothing checked), the check
// boxes and pushed buttons are set by the page and changed by clicks.
enum class ChoiceLook { RadioGroup, CheckBoxes, PushedButtons };

template <class Record>
struct ChoiceField {
    int Record::*value;
    ChoiceLook look;
    std::vector<UINT> ids;  // the control of value 0, 1, ...
};

// A control and the rule that enables it, on the page's record copy.
template <class Record>
struct EnableRule {
    std::vector<UINT> ids;
    bool (*enabled)(const Record&, int context);
};

// The shown value of a stored one and back.
double FieldToShown(double stored, FieldUnit unit);
double ShownToField(double shown, FieldUnit unit);
// Sets the numeric edit's limits and spin divisor from the descriptor's
// terms.
template <class Record>
void ApplyFieldLimits(CDoubleEdit& edit, const NumberField<Record>& f);
template <class Record>
void ApplyFieldLimits(CPageIntEdit& edit, const NumberField<Record>& f);

// Shows a check-box or pushed-button choice: exactly the control of the
// value marked (none for a value without a control).
void ShowChoice(CWnd* page, ChoiceLook look, const std::vector<UINT>& ids, int value);
// The index of id in ids, or -1.
int ChoiceIndex(const std::vector<UINT>& ids, UINT id);

// ---- template definitions ----

void SetEditLimits(CDoubleEdit& edit, double minimum, double maximum, double spinDivisor);
void SetEditLimits(CPageIntEdit& edit, int minimum, int maximum);
// The pair of the embroidery settings, or (minimum, maximum) when a member
// is missing.
void StepLengthPair(double EmbroiderySysParams::*low, double EmbroiderySysParams::*high, double& minimum,
                    double& maximum);

template <class Record>
void ApplyFieldLimits(CDoubleEdit& edit, const NumberField<Record>& f) {
    double lo = f.minimum, hi = f.maximum;
    if (f.limits == FieldLimits::StepLengths) StepLengthPair(f.stepLow, f.stepHigh, lo, hi);
    if (f.limits == FieldLimits::None) {
        lo = -99.99;  // the control's defaults: no limit
        hi = 999.99;
    }
    SetEditLimits(edit, lo, hi, f.spinDivisor);
}

template <class Record>
void ApplyFieldLimits(CPageIntEdit& edit, const NumberField<Record>& f) {
    if (f.limits == FieldLimits::None) SetEditLimits(edit, -999, 9999);
    else SetEditLimits(edit, static_cast<int>(f.minimum), static_cast<int>(f.maximum));
}
