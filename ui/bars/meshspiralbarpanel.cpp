/*
 * Builds and refreshes the one property-bar panel that serves both a mesh and a spiral. Create and
 * Update pick their path by the object's type code; the create path stores the object and runs
 * Build, which lays out the controls of both kinds at once, with the kNo... values for the kind
 * not shown. The update path rewrites the contents of the controls and builds nothing. Both paths
 * leave one of m_pMesh and m_pSpiral null, which GetPanelKind relies on. m_bBuilt records a
 * completed build, and m_bTearingDown holds updates off while the windows are destroyed.
 */
#include "ui/bars/meshspiralbarpanel.h"

#include "objects/shapes/mesh.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/spiral.h"
#include "ui/bars/twopagepanel.h"

namespace {

const CSize kMeshSpiralButton(25, 24), kMeshSpiralImage(16, 16);
constexpr int kMeshSpiralGap = 16, kMeshSpiralEditItem = 60, kMeshSpiralSliderWidth = 130,
              kMeshSpiralFactorWidth = 30;

// An edit without a window is skipped, so a refresh may come before Build or after
// DestroyControls.
void SetMeshSpiralText(CIntEdit& edit, int value) {
    if (!edit.GetSafeHwnd()) return;
    CString text;
    text.Format("%d", value);
    edit.SetWindowText(text);
}

void SetMeshSpiralRange(CIntEdit& edit, int minimum, int maximum) {
    edit.SetMinimum(minimum);
    edit.SetMaximum(maximum);
}

}  // namespace

CMeshSpiralBarPanel::CMeshSpiralBarPanel(CPropertyBar* bar) : m_pBar(bar) {}

CMeshSpiralBarPanel::~CMeshSpiralBarPanel() {
    if (m_bBuilt) DestroyControls();
    // Another panel may have taken over the bar by now, so the target is cleared only while it is
    // still this one.
    if (m_pBar && m_pBar->GetPanelTarget() == this) m_pBar->SetPanelTarget(nullptr);
}

int CMeshSpiralBarPanel::GetPanelKind() const {
    return m_pMesh ? CMesh::kTypeCode : m_pSpiral ? CSpiral::kTypeCode : -1;
}

int CMeshSpiralBarPanel::Create(CDrawingView* view, CObject* object, int objectFlag) {
    switch (GetObjectType(object)) {
    case CMesh::kTypeCode: return CreateForMesh(view, static_cast<CMesh*>(object), objectFlag);
    case CSpiral::kTypeCode: return CreateForSpiral(view, static_cast<CSpiral*>(object), objectFlag);
    default: return 0;
    }
}

int CMeshSpiralBarPanel::CreateForMesh(CDrawingView* view, CMesh* mesh, int objectFlag) {
    if (!mesh) return 0;
    m_pView = view;
    m_pMesh = mesh;
    m_pSpiral = nullptr;
    m_bObjectFlag = objectFlag;
    return Build(mesh->m_nColumns, mesh->m_nRows, kNoSpiralTurns, kNoSpiralFactor);
}

int CMeshSpiralBarPanel::CreateForSpiral(CDrawingView* view, CSpiral* spiral, int objectFlag) {
    if (!spiral) return 0;
    m_pView = view;
    m_pSpiral = spiral;
    m_pMesh = nullptr;
    m_bObjectFlag = objectFlag;
    if (!Build(kNoMeshColumns, kNoMeshRows, spiral->m_nTurns, spiral->m_nFactor)) return 0;
    // The buttons have to be on the bar before one can be pressed, so this follows Build.
    PressKindButton(spiral->m_nKind);
    return 1;
}

// Any step that fails returns 0 with m_bBuilt still 0; the flag is set after the last step has
// succeeded.
int CMeshSpiralBarPanel::Build(int columns, int rows, int turns, int factor) {
    m_bBuilt = 0;
    if (!m_pBar || !m_pBar->EnsureBarWindow()) return 0;
    CPropertyBar& b = *m_pBar;
    b.SetPanelTarget(this);
    b.SetSizes(kMeshSpiralButton, kMeshSpiralImage);
    // Just the two kind buttons get command ids here; the other ten places start as 0.
    UINT items[kItemCount] = {};
    items[kEquidistantItem] = kEquidistant;
    items[kExpandingItem] = kExpanding;
    if (!b.LoadBitmap(kBarBitmap) || !b.SetButtons(items, kItemCount)) return 0;
    // The two kinds are one check group: pressing one releases the other.
    b.SetButtonStyle(kEquidistantItem, TBBS_CHECKGROUP);
    b.SetButtonStyle(kExpandingItem, TBBS_CHECKGROUP);

    int item = 0;
    if (!b.AddIconIntEditPair(item, columns, rows, kMeshSpiralEditItem, m_stcMeshIcon, kMeshIcon, m_bmpMeshIcon,
                              kMeshBitmap, m_editColumns, kColumns, m_editRows, kRows, m_spinColumns,
                              kColumnsSpin, m_spinRows, kRowsSpin))
        return 0;
    SetMeshSpiralRange(m_editColumns, 1, kMaxCount);
    SetMeshSpiralRange(m_editRows, 1, kMaxCount);
    if (!b.AddSeparator(item, kMeshSpiralGap) ||
        !b.AddIconIntEdit(item, turns, kMeshSpiralEditItem, m_stcTurnsIcon, kTurnsIcon, m_bmpTurnsIcon,
                          kTurnsBitmap, m_editTurns, kTurns, m_spinTurns, kTurnsSpin))
        return 0;
    SetMeshSpiralRange(m_editTurns, 1, kMaxTurns);
    // Items 6 and 7 stay the two kind buttons.
    item = kExpandingItem + 1;
    // The factor group starts at place 7 + 1 = 8 and so has the last four of the 12 places, 8 to
    // 11.
    if (!b.AddSeparator(item, kMeshSpiralGap) ||
        !b.AddIconSliderEdit(item, factor, 1, kMaxFactor, kMeshSpiralSliderWidth, kMeshSpiralFactorWidth,
                             m_stcFactorIcon, kFactorIcon, m_bmpFactorIcon, kFactorBitmap, m_sldFactor, kFactorSlider,
                             m_editFactor, kFactor))
        return 0;
    // The same 1 to 100 as the slider's range, so that either control can show what the other
    // holds.
    SetMeshSpiralRange(m_editFactor, 1, kMaxFactor);
    // An icon bitmap that is still empty counts as a failed build, and the dock state is then not
    // restored.
    if (!m_bmpMeshIcon || !m_bmpTurnsIcon || !m_bmpFactorIcon || !b.RestoreDockState()) return 0;
    b.SetTitle(kTitle);
    m_bBuilt = 1;
    return 1;
}

void CMeshSpiralBarPanel::PressKindButton(int kind) {
    if (!m_pBar || !m_pBar->GetSafeHwnd()) return;
    CToolBarCtrl& buttons = m_pBar->GetToolBarCtrl();
    buttons.CheckButton(static_cast<int>(kEquidistant), kind == CSpiral::kEquidistant ? TRUE : FALSE);
    // A kind other than kEquidistant presses this button, so one of the two is down whatever the
    // value. CheckButton takes command ids here, not places on the bar.
    buttons.CheckButton(static_cast<int>(kExpanding), kind == CSpiral::kEquidistant ? FALSE : TRUE);
}

void CMeshSpiralBarPanel::Update(CDrawingView* view, CObject* object, int objectFlag) {
    switch (GetObjectType(object)) {
    case CMesh::kTypeCode: UpdateMesh(view, static_cast<CMesh*>(object), objectFlag); break;
    case CSpiral::kTypeCode: UpdateSpiral(view, static_cast<CSpiral*>(object), objectFlag); break;
    default: break;
    }
}

void CMeshSpiralBarPanel::UpdateMesh(CDrawingView* view, CMesh* mesh, int objectFlag) {
    if (m_bTearingDown || !mesh) return;
    m_pView = view;
    m_pMesh = mesh;
    m_bObjectFlag = objectFlag;
    SetMeshSpiralText(m_editColumns, mesh->m_nColumns);
    SetMeshSpiralText(m_editRows, mesh->m_nRows);
    // The spiral's controls keep their last values; dropping the pointer is what ends the showing
    // of the spiral.
    m_pSpiral = nullptr;
}

void CMeshSpiralBarPanel::UpdateSpiral(CDrawingView* view, CSpiral* spiral, int objectFlag) {
    if (m_bTearingDown || !spiral) return;
    m_pView = view;
    m_pSpiral = spiral;
    m_bObjectFlag = objectFlag;
    ShowSpiral(*spiral);
    // GetPanelKind tests m_pMesh first and would go on answering with the mesh's type if this
    // pointer stayed set.
    m_pMesh = nullptr;
}

void CMeshSpiralBarPanel::ShowSpiral(const CSpiral& spiral) {
    SetMeshSpiralText(m_editTurns, spiral.m_nTurns);
    PressKindButton(spiral.m_nKind);
    if (m_sldFactor.GetSafeHwnd()) m_sldFactor.SetPos(spiral.m_nFactor);
    SetMeshSpiralText(m_editFactor, spiral.m_nFactor);
}

void CMeshSpiralBarPanel::DestroyControls() {
    // Update calls that arrive while the windows close find this flag and return at once. It is
    // cleared again at the end, so the panel can be built anew.
    m_bTearingDown = 1;
    if (m_pBar) m_pBar->SaveStateAndClose();
    barpanel::DestroyWindows({&m_stcMeshIcon, &m_stcTurnsIcon, &m_stcFactorIcon, &m_editColumns, &m_editRows,
                              &m_editTurns, &m_editFactor, &m_spinColumns, &m_spinRows, &m_spinTurns, &m_sldFactor});
    // The bitmaps go after the static controls that show them.
    for (CBitmap* b : {&m_bmpMeshIcon, &m_bmpTurnsIcon, &m_bmpFactorIcon}) b->DeleteObject();
    m_bBuilt = 0;
    m_bTearingDown = 0;
}
