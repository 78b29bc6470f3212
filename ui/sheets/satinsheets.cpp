/*
 * Builds one property sheet per satin-family stitch from rows that pair a condition with a page
 * accessor and, on some rows, a binder that connects pages to the edited object. The raised-satin
 * and E-stitch pages receive a copy of the object's record from their sheet's binder, fill their
 * controls from it, and store it back whole in OnOK after a successful data exchange. The plain
 * and edge satin sheet instead gets its segmentation block back through TakeSegmentation. While
 * the user types, the E-stitch page also recalculates how many single stitches density and minimum
 * step permit.
 */
#include "ui/sheets/satinsheets.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "document/objectparamset.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/dialogs/ddx.h"
#include "ui/sheets/fillsheets.h"
#include "stitchobjects/fillobjects.h"
#include "ui/sheets/stitchparts.h"

namespace {

constexpr UINT kSatinCaption = 3613, kEdgeSatinCaption = 3623, kTriangleSatinCaption = 3614;
constexpr UINT kInsertCaption = 2484, kJumpSatinCaption = 3616, kStereoCaption = 3615;
constexpr UINT kECharCaption = 3617, kHelicalCaption = 4370;

constexpr double kSatinSheetStepSpin = 10.0;
constexpr double kSatinSheetDensitySpin = 100.0;
constexpr double kSatinSheetLeastDensity = 0.01;
// Despite its name, this serves here as the upper limit of the raised-satin density edit.
constexpr double kSatinSheetMostLength = 12.7;

// The step-length limits of the embroidery settings.
void SetMaxStepLimits(CDoubleEdit& edit) {
    SetEditLimits(edit, g_embroiderySysParams.dMaxStep0, g_embroiderySysParams.dMaxStep1, kSatinSheetStepSpin);
}
void SetMinStepLimits(CDoubleEdit& edit) {
    SetEditLimits(edit, g_embroiderySysParams.dMinStep0, g_embroiderySysParams.dMinStep1, kSatinSheetStepSpin);
}

// The pages every satin-family sheet hands the same way: the object, and
// the shared stitch pages it has.
template <class Sheet>
void BindSatinFamilyPages(Sheet& s, const SheetContext& c) {
    // A null object is still stored, but the shared stitch pages are then left unbound.
    s.m_pObject = c.object;
    if (c.object) BindSharedStitchPages(s, c);
}

template <class Sheet>
using Row = SheetPageRow<Sheet>;

// The ten pages of the satin and triangle-satin sheets, in order.
template <class Sheet>
void AddSatinFamilyPages(Sheet& self, void (*bindSeg)(Sheet&, const SheetContext&)) {
    // The sheet is passed both as the target and as the argument of the row functions. The rows
    // capture nothing and reach their pages through that argument, which lets one list serve two
    // sheet classes with the same member names.
    self.template AddPages<Sheet>(
        self,
        {Row<Sheet>{PageWhen::Always, [](Sheet& s) -> CPropertyPage& { return s.m_spaStepPage; },
                    [](Sheet& s, const SheetContext& c) {
                        // This binder also serves the insert and background pages, whose own rows
                        // carry none. Removing the first row would therefore leave those two
                        // without their object.
                        BindSatinFamilyPages(s, c);
                        s.m_spaStepPage.m_pObject = c.object;
                        BindInsertPage(s.m_insertPage, c.object);
                        s.m_backgroundPage.m_pObject = c.object;
                    }},
         Row<Sheet>{PageWhen::Always, [](Sheet& s) -> CPropertyPage& { return s.m_insertPage; }},
         Row<Sheet>{PageWhen::Always, [](Sheet& s) -> CPropertyPage& { return s.m_backgroundPage; }},
         Row<Sheet>{PageWhen::Always, [](Sheet& s) -> CPropertyPage& { return s.m_segPage; }, bindSeg},
         Row<Sheet>{PageWhen::Always, [](Sheet& s) -> CPropertyPage& { return s.m_linkPage; }},
         Row<Sheet>{PageWhen::FlagZero, [](Sheet& s) -> CPropertyPage& { return s.m_generalPage; }},
         Row<Sheet>{PageWhen::FlagZero, [](Sheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
         Row<Sheet>{PageWhen::FlagZero, [](Sheet& s) -> CPropertyPage& { return s.m_mainTextPage; }},
         Row<Sheet>{PageWhen::FlagSet, [](Sheet& s) -> CPropertyPage& { return s.m_cfgTexturePage; }},
         Row<Sheet>{PageWhen::FlagSet, [](Sheet& s) -> CPropertyPage& { return s.m_middlePage; }}});
}

}  // namespace

// ---------------------------------------------------------------- satin

CSatinSheet::CSatinSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kSatinCaption, "SatinSheet_nStartPage", true}, parent, {object, value, flag}) {
    // Called from the constructor body because the rows hand out references to page members, which
    // are constructed by then.
    AddSatinPages();
}

// The tag argument selects this overload. It changes the caption, the start-page key and
// m_nEdgeSatin; the pages are the same as for plain satin.
CSatinSheet::CSatinSheet(CWnd* parent, CObject* object, int value, int flag, EdgeSatin)
    : CObjectSheet({kEdgeSatinCaption, "EdgeSatSheet_nStartPage", true}, parent, {object, value, flag}),
      m_nEdgeSatin(1) {
    AddSatinPages();
}

void CSatinSheet::AddSatinPages() {
    // The template argument is spelled out so that the lambda can convert to the plain function
    // pointer expected. That conversion exists only for a lambda without captures, so anything the
    // binder needs must come in through s or c.
    AddSatinFamilyPages<CSatinSheet>(*this, [](CSatinSheet& s, const SheetContext& c) {
        // The page edits the sheet's copy of the block.
        if (auto* block = c.object ? static_cast<SatinSplitParams*>(GetObjectPart(c.object, kPartSegmentation))
                                   : nullptr)
            s.m_segPage.m_block = *block;
    });
}

// Called from the segmentation page's OnOK. That page has no object of its own in this sheet, so
// it hands its block to the host. The part is looked up again here instead of keeping a pointer
// from the time of binding; without an object or a segmentation part the block is dropped.
void CSatinSheet::TakeSegmentation(const SatinSplitParams& block) {
    if (auto* target = m_pObject ? static_cast<SatinSplitParams*>(GetObjectPart(m_pObject, kPartSegmentation))
                                 : nullptr)
        *target = block;
}

CTriangleSatinSheet::CTriangleSatinSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kTriangleSatinCaption, "TriangleSatinSheet_nStartPage", true}, parent, {object, value, flag}) {
    // Here the segmentation page gets the object itself, so it loads and stores the part directly
    // and the sheet needs no TakeSegmentation.
    AddSatinFamilyPages<CTriangleSatinSheet>(
        *this, [](CTriangleSatinSheet& s, const SheetContext& c) { s.m_segPage.m_pObject = c.object; });
}

// The caller supplies no value or flag, so the context is fixed at 1 and 0. m_split is filled in
// the initialiser list, before the binder below can copy it into the page.
CInsertSheet::CInsertSheet(CWnd* parent, SatinInsertParams split, CObject* object)
    : CObjectSheet({kInsertCaption, "InsertSheet_nStartPage", false}, parent, {object, 1, 0}), m_split(split) {
    AddPages<CInsertSheet>(*this, {Row<CInsertSheet>{PageWhen::Always,
                                                       [](CInsertSheet& s) -> CPropertyPage& { return s.m_page; },
                                                       [](CInsertSheet& s, const SheetContext& c) {
                                                           // The page starts from the caller's record, not from
                                                           // one read out of the object here.
                                                           s.m_page.m_rec = s.m_split;
                                                           s.m_pObject = c.object;
                                                           s.m_page.m_pObject = c.object;
                                                       }}});
}

// ---------------------------------------------------------------- jump satin

CJumpSatinSheet::CJumpSatinSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kJumpSatinCaption, "JumpSatinSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = Row<CJumpSatinSheet>;
    // Compared with the satin list, this one has no segmentation, main text or texture
    // configuration page.
    AddPages<CJumpSatinSheet>(
        *this, {R{PageWhen::Always, [](CJumpSatinSheet& s) -> CPropertyPage& { return s.m_spaStepPage; },
                  [](CJumpSatinSheet& s, const SheetContext& c) {
                      BindSatinFamilyPages(s, c);
                      // Without an object the step page keeps its constructed values and the
                      // insert page is not bound.
                      if (!c.object) return;
                      s.m_spaStepPage.m_pObject = c.object;
                      // The third value of the step page exists only in the jump-satin record, so
                      // it is copied here under a type check. For another object type m_dThird
                      // stays as constructed.
                      if (auto* jump = dynamic_cast<CJumpSat*>(c.object))
                          s.m_spaStepPage.m_dThird = jump->m_params.jumpStep;
                      BindInsertPage(s.m_insertPage, c.object);
                      s.m_backgroundPage.m_pObject = c.object;
                  }},
                R{PageWhen::Always, [](CJumpSatinSheet& s) -> CPropertyPage& { return s.m_insertPage; }},
                R{PageWhen::Always, [](CJumpSatinSheet& s) -> CPropertyPage& { return s.m_backgroundPage; }},
                R{PageWhen::Always, [](CJumpSatinSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
                R{PageWhen::FlagZero, [](CJumpSatinSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
                R{PageWhen::FlagZero, [](CJumpSatinSheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
                R{PageWhen::FlagSet, [](CJumpSatinSheet& s) -> CPropertyPage& { return s.m_middlePage; }}});
}

// ---------------------------------------------------------------- raised satin

namespace {
constexpr UINT kIdStereoDensity = 1036, kIdStereoSegments = 1136, kIdStereoSegmentSpin = 1138;
constexpr UINT kIdStereoMaxStep = 1040, kIdStereoMinStep = 1061;
constexpr int kLeastSegments = 2, kMostSegmentsSpin = 10000;
}  // namespace

IMPLEMENT_DYNAMIC(CStereoPage, CPropertyPage)

CStereoPage::CStereoPage() : CBasePage(IDD) {
    // What the page holds before it is given an object's record.
    m_params.maxStep = 12.7;
    m_params.minStep = 0.1;
    m_params.density = 0.02;
    m_params.segments = 2;
}

// The three decimal edits are not attached here because OnInitDialog puts them in place of the
// template's controls. The text exchange still reaches them, since the replacements are addressed
// by the same control ids.
void CStereoPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdStereoSegments, m_editSegments);
    DDX_Control(pDX, kIdStereoSegmentSpin, m_spinSegments);
    DDX_Text(pDX, kIdStereoMaxStep, m_params.maxStep);
    DDX_Text(pDX, kIdStereoMinStep, m_params.minStep);
    DDX_Text(pDX, kIdStereoDensity, m_params.density);
    DDX_Text(pDX, kIdStereoSegments, m_params.segments);
}

// The order matters: the decimal edits must replace the template controls before the base call,
// whose data exchange fills them and attaches the segment edit and its spin. The spin can be set
// up only after that.
BOOL CStereoPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    ReplaceDlgItemWithEdit(this, kIdStereoDensity, m_editDensity);
    SetEditLimits(m_editDensity, kSatinSheetLeastDensity, kSatinSheetMostLength, kSatinSheetDensitySpin);
    ReplaceDlgItemWithEdit(this, kIdStereoMaxStep, m_editMax);
    SetMaxStepLimits(m_editMax);
    ReplaceDlgItemWithEdit(this, kIdStereoMinStep, m_editMin);
    SetMinStepLimits(m_editMin);
    CBasePage::OnInitDialog();
    // The range goes in before the position, because an up-down control forces a position outside
    // its current range to the nearest limit.
    m_spinSegments.SetRange32(kLeastSegments, kMostSegmentsSpin);
    m_spinSegments.SetBuddy(&m_editSegments);
    m_spinSegments.SetPos(m_params.segments);
    // The edit is given just the lower limit here; the 10000 applies to the spin arrows.
    m_editSegments.m_nMinimum = kLeastSegments;
    return TRUE;
}

void CStereoPage::OnOK() {
    CBasePage::OnOK();
    // A failed exchange leaves the object's record untouched, although m_params may already hold
    // some of the new values.
    if (!UpdateData(TRUE)) return;
    // The pointer is null when the sheet was opened without a raised-satin object; the edits then
    // go nowhere.
    if (m_pObject) m_pObject->m_params = m_params;
}

// Disarms the edits' checks before the base handles the cancel, so that a half-typed number raises
// no message while the page closes.
void CStereoPage::OnReset() {
    for (CDoubleEdit* e : {&m_editDensity, &m_editMax, &m_editMin}) e->m_bCheckArmed = 0;
    m_editSegments.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CStereoSheet::CStereoSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kStereoCaption, "StereoSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = Row<CStereoSheet>;
    AddPages<CStereoSheet>(
        *this, {R{PageWhen::Always, [](CStereoSheet& s) -> CPropertyPage& { return s.m_stereoPage; },
                  [](CStereoSheet& s, const SheetContext& c) {
                      BindSatinFamilyPages(s, c);
                      // The pointer and the working copy are set together: the copy is what the
                      // page edits, the pointer is where OnOK puts it. If the cast fails, the page
                      // shows its constructor values and stores nothing.
                      if (auto* stereo = dynamic_cast<CStereo*>(c.object)) {
                          s.m_stereoPage.m_pObject = stereo;
                          s.m_stereoPage.m_params = stereo->m_params;
                      }
                  }},
                R{PageWhen::Always, [](CStereoSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
                R{PageWhen::FlagZero, [](CStereoSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
                R{PageWhen::FlagZero, [](CStereoSheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
                R{PageWhen::FlagSet, [](CStereoSheet& s) -> CPropertyPage& { return s.m_middlePage; }}});
}

// ---------------------------------------------------------------- E-stitch

namespace {
constexpr UINT kIdECharDensity = 1022, kIdECharSingle = 1023, kIdECharSingleSpin = 1126;
constexpr UINT kIdECharStep = 1019, kIdECharMaxStep = 1020, kIdECharMinStep = 1021;
constexpr UINT kIdECharRepeat = 1024, kIdECharRepeatSpin = 1029;
// Limits the repeat spin only. OnInitDialog gives the repeat edit a minimum of 1 and sets no
// maximum on it.
constexpr int kECharRepeatSpinMost = 10;
}  // namespace

// Allows creation through the run-time class, which needs the constructor without arguments to
// leave a usable record.
IMPLEMENT_DYNCREATE(CECharPage, CPropertyPage)

CECharPage::CECharPage() : CBasePage(IDD) {
    // What the page shows without an object.
    m_params.density = 0.4;
    // Agrees with the other defaults: density 0.4 over a minimum step of 2.0 is 0.2, cut to 0 and
    // raised to 1, so 1 is the highest count they permit.
    m_params.singleCount = 1;
    m_params.step = 4.0;
    m_params.maxStep = 6.0;
    m_params.minStep = 2.0;
    m_params.repeat = 1;
}

// Density 1.0 with a minimum step of 0.3 gives 3.33, cut to 3. Density 0.3 with 0.1 comes out as
// 2.9999999999999996 in doubles, and the small addition brings it back to 3 before the cut.
int CECharPage::SingleStitchLimit(double density, double minStep) {
    constexpr double kFreeStep = 0.01;
    // Returning here also keeps a zero or negative minimum step out of the division.
    if (minStep <= kFreeStep) return 1;
    // A hair above the quotient keeps 1.5 / 0.5 at 3 whatever the binary
    // fractions make of it.
    return std::max(1, static_cast<int>(std::floor(density / minStep + 1e-9)));
}

void CECharPage::DoDataExchange(CDataExchange* pDX) {
    CBasePage::DoDataExchange(pDX);
    DDX_Control(pDX, kIdECharSingle, m_editSingle);
    DDX_Control(pDX, kIdECharSingleSpin, m_spinSingle);
    DDX_Control(pDX, kIdECharRepeat, m_editRepeat);
    DDX_Control(pDX, kIdECharRepeatSpin, m_spinRepeat);
    DDX_Text(pDX, kIdECharMaxStep, m_params.maxStep);
    DDX_Text(pDX, kIdECharMinStep, m_params.minStep);
    DDX_Text(pDX, kIdECharSingle, m_params.singleCount);
    DDX_Text(pDX, kIdECharRepeat, m_params.repeat);
    DDX_Text(pDX, kIdECharDensity, m_params.density);
    DDX_Text(pDX, kIdECharStep, m_params.step);
}

// Spin and edit get the same limit, so that arrows and typing stop at the same count. The limit
// must be at least 1 or the range would be reversed; SingleStitchLimit guarantees that.
void CECharPage::SetSingleLimit(int limit) {
    m_spinSingle.SetRange32(1, limit);
    m_editSingle.m_nMinimum = 1;
    m_editSingle.m_nMaximum = limit;
}

BOOL CECharPage::OnInitDialog() {
    m_bPermit = 1;
    m_bCancelling = 0;
    // Filling the edits sends change notifications. With the flag at 0 OnCommand passes them to
    // the base, so no limit is worked out from a half-filled page.
    m_bReady = 0;
    ReplaceDlgItemWithDensityEdit(this, kIdECharDensity, m_editDensity);
    ReplaceDlgItemWithStitchLengthEdit(this, kIdECharStep, m_editStep);
    ReplaceDlgItemWithStitchLengthEdit(this, kIdECharMaxStep, m_editMax);
    SetMaxStepLimits(m_editMax);
    ReplaceDlgItemWithStitchLengthEdit(this, kIdECharMinStep, m_editMin);
    SetMinStepLimits(m_editMin);
    CBasePage::OnInitDialog();
    // Must follow the base call, which attaches the spin and edit, and come before SetPos, so that
    // the loaded count is placed within the range that suits this record.
    SetSingleLimit(SingleStitchLimit(m_params.density, m_params.minStep));
    m_spinSingle.SetBuddy(&m_editSingle);
    m_spinSingle.SetPos(m_params.singleCount);
    m_spinRepeat.SetRange32(1, kECharRepeatSpinMost);
    m_spinRepeat.SetBuddy(&m_editRepeat);
    m_spinRepeat.SetPos(m_params.repeat);
    m_editRepeat.m_nMinimum = 1;
    // Set last, once the controls hold their starting values; from here on typing updates the
    // limit.
    m_bReady = 1;
    return TRUE;
}

// Expects the density or the minimum step id; anything but density is treated as the minimum step.
// The other operand comes from m_params, so the two stored values must stay current between calls.
void CECharPage::OnLimitChanged(UINT id) {
    const double value = (id == kIdECharDensity ? m_editDensity : m_editMin).ParseValue();
    (id == kIdECharDensity ? m_params.density : m_params.minStep) = value;
    // Worked out after the new value is stored, because the notification triggered below
    // recalculates the limit from m_params. Example: density 2.0 and minimum step 0.5 allow 4;
    // raising the step to 1.0 allows 2, so a count of 4 drops to 2. Lowering the step again does
    // not bring the 4 back.
    const int limit = SingleStitchLimit(m_params.density, m_params.minStep);
    if (m_editSingle.GetInt() > limit) {
        // Setting the text sends another EN_CHANGE, which re-enters through OnSingleCountChanged.
        // The count is then at the limit, so the chain ends there.
        SetDlgItemInt(kIdECharSingle, static_cast<UINT>(limit));
        m_params.singleCount = limit;
    }
    SetSingleLimit(limit);
}

void CECharPage::OnSingleCountChanged() {
    const int limit = SingleStitchLimit(m_params.density, m_params.minStep);
    // Corrects only a count that is too high. A low one is left alone while typing, with
    // m_nMinimum as the edit's lower limit.
    if (m_editSingle.GetInt() > limit) SetDlgItemInt(kIdECharSingle, static_cast<UINT>(limit));
    m_params.singleCount = m_editSingle.GetInt();
}

BOOL CECharPage::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    // Notifications handled below do not reach the base class; changes that arrive before m_bReady
    // is set do.
    if (HIWORD(wParam) == EN_CHANGE && m_bReady) {
        if (id == kIdECharDensity || id == kIdECharMinStep) {
            OnLimitChanged(id);
            return TRUE;
        }
        if (id == kIdECharSingle) {
            OnSingleCountChanged();
            return TRUE;
        }
    }
    return CBasePage::OnCommand(wParam, lParam);
}

void CECharPage::OnOK() {
    CBasePage::OnOK();
    // The object is written only after the whole page has been read successfully.
    if (!UpdateData(TRUE)) return;
    if (m_pObject) m_pObject->m_params = m_params;
}

void CECharPage::OnReset() {
    for (CDoubleEdit* e : {&m_editDensity, &m_editStep, &m_editMax, &m_editMin}) e->m_bCheckArmed = 0;
    m_editSingle.m_bCheckArmed = 0;
    m_editRepeat.m_bCheckArmed = 0;
    CBasePage::OnReset();
}

CECharSheet::CECharSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kECharCaption, "ECharSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = Row<CECharSheet>;
    AddPages<CECharSheet>(
        *this, {R{PageWhen::Always, [](CECharSheet& s) -> CPropertyPage& { return s.m_eCharPage; },
                  [](CECharSheet& s, const SheetContext& c) {
                      BindSatinFamilyPages(s, c);
                      // As on the raised-satin sheet, another object type leaves the page with its
                      // defaults and no target.
                      if (auto* e = dynamic_cast<CEChar*>(c.object)) {
                          s.m_eCharPage.m_pObject = e;
                          s.m_eCharPage.m_params = e->m_params;
                      }
                  }},
                R{PageWhen::Always, [](CECharSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
                R{PageWhen::FlagZero, [](CECharSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
                R{PageWhen::FlagZero, [](CECharSheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
                R{PageWhen::FlagSet, [](CECharSheet& s) -> CPropertyPage& { return s.m_middlePage; }}});
}

// ---------------------------------------------------------------- helical

CHelicedShapeSheet::CHelicedShapeSheet(CWnd* parent, CObject* object, int value, int flag)
    : CObjectSheet({kHelicalCaption, "HelicedShapeSheet_nStartPage", true}, parent, {object, value, flag}) {
    using R = Row<CHelicedShapeSheet>;
    AddPages<CHelicedShapeSheet>(
        *this, {R{PageWhen::Always, [](CHelicedShapeSheet& s) -> CPropertyPage& { return s.m_helicalPage; },
                  [](CHelicedShapeSheet& s, const SheetContext& c) {
                      // The page receives just the object pointer. No record is copied here,
                      // unlike in the raised-satin and E-stitch binders.
                      BindSatinFamilyPages(s, c);
                      s.m_helicalPage.m_pObject = c.object;
                  }},
                R{PageWhen::Always, [](CHelicedShapeSheet& s) -> CPropertyPage& { return s.m_linkPage; }},
                R{PageWhen::FlagZero, [](CHelicedShapeSheet& s) -> CPropertyPage& { return s.m_generalPage; }},
                R{PageWhen::FlagZero, [](CHelicedShapeSheet& s) -> CPropertyPage& { return s.m_outlinePage; }},
                R{PageWhen::FlagSet, [](CHelicedShapeSheet& s) -> CPropertyPage& { return s.m_middlePage; }}});
}
