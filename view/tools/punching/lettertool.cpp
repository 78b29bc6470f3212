// The letter-library tool 41 and the storing of selected satins or
// lettering in the satin letter libraries (command 32950).
#include "view/tools/punching/lettertool.h"

#include "document/drawingdoc.h"
#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "lettering/charcode.h"
#include "lettering/fontlib.h"
#include "lettering/stroke.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/winapp.h"
#include "platform/win/winmsg.h"
#include "shell/mainframeshared.h"
#include "ui/dialogs/savesatinletterdlg.h"
#include "view/drawcontext.h"
#include "view/toolids.h"
#include "view/tools/punching/columntools.h"
#include "view/tools/punching/punchinput.h"
#include "view/tooltable.h"

namespace {

constexpr int kToolLetterLibrary = 41;
constexpr int kTypeSatin = 202;
constexpr int kTypeTextObject = 17;
constexpr int kLibraryModeWhole = 2;
constexpr int kRoleRail = 1;
constexpr int kRoleEntry = 13;
constexpr int kRoleExit = 14;
constexpr int kRoleBothEnds = 27;  // entry and exit guides at once
// The view's sub-state while the chosen letter's strokes are node edited.
constexpr int kLetterNodeEditState = 6;
constexpr UINT kIdNodeEditPrompt = 3867;  // "临时编辑"
constexpr int kCodeT = 84;
constexpr UINT kIdLockToObjects = 32865;
constexpr UINT kIdCustomLibrary = 3640;  // "自定义挨针字母库"
constexpr UINT kIdStored = 3727;         // "已存放到字母库!"
constexpr UINT kIdStoreFailed = 3728;    // "存放到字母库失败!"
constexpr UINT kIdContinueLetter = 3729; // "存放到字母库失败! 是否继续输入字"
constexpr UINT kIdChooseLetter = 3880;   // "选择一个字母"
constexpr UINT kIdCreateStep = 4000;     // "创建字母挨针"
// Cursors before a letter is chosen and while digitising: on a marker, on
// a node, elsewhere.
constexpr UINT kCursorChooseMarker = 162;
constexpr UINT kCursorChooseNode = 176;
constexpr UINT kCursorChoose = 152;
constexpr UINT kCursorDigitise = 245;
constexpr UINT kCursorDigitiseMarker = 246;
constexpr UINT kCursorDigitiseNode = 247;
constexpr int kHitMarker = 1;
constexpr int kHitNode = 2;

CStitchRun* AsStitchRun(CObject* obj) { return dynamic_cast<CStitchRun*>(obj); }
CWord* AsCell(const std::unique_ptr<CObject>& p) { return static_cast<CWord*>(p.get()); }

// A new library cell: link points on, library strokes.
CWord* NewLibraryCell(int code, const TextFontSpec& font) {
    auto* cell = new CWord(code, font);
    cell->SetLinkPointsFlag(1);
    cell->SetModeValue(CWord::kLibraryMode);
    return cell;
}

// The satin's guides as one stroke: copied, or taken (the satin keeps none).
CStroke* StrokeFromGuides(CStitchRun& satin, int take) {
    auto* stroke = new CStroke;
    for (POSITION p = satin.m_guides.GetHeadPosition(); p;) {
        CObject* guide = satin.m_guides.GetNext(p);
        stroke->m_objects.AddTail(take ? guide : CloneObject(guide));
    }
    if (take) satin.m_guides.RemoveAll();
    stroke->RecalcBounds(1);
    return stroke;
}

// The cell stored through the save dialog: written, the write failed, or
// the user cancelled the dialog.
enum { kSaveFailed = 0, kSaveWritten = 1, kSaveCancelled = -1 };
class ConfirmProbe : public ISaveLetterDialog {
public:
    explicit ConfirmProbe(ISaveLetterDialog* inner) : m_inner(inner) {}
    bool Run(CWord& cell, SaveLetterValues& values) override {
        confirmed = m_inner && m_inner->Run(cell, values);
        return confirmed;
    }
    bool confirmed = false;

private:
    ISaveLetterDialog* m_inner;
};
int SaveLetterThroughDialog(CWord& cell) {
    UseSaveLetterDialog();
    ISaveLetterDialog* installed = GetSaveLetterDialog();
    ConfirmProbe probe(installed);
    SetSaveLetterDialog(&probe);
    const bool written = cell.SaveToFontLibraryDlg();
    SetSaveLetterDialog(installed);
    return written ? kSaveWritten : probe.confirmed ? kSaveFailed : kSaveCancelled;
}

void ReportStored(bool stored) {
    AfxMessageBox(LoadResString(stored ? kIdStored : kIdStoreFailed, 0), stored ? MB_ICONINFORMATION : MB_ICONWARNING);
}

}  // namespace

// ---------------------------------------------------------------- command 32950

int CLetterLibraryTool::ClassifySelection(CDrawingDoc* doc, CObjectPosArray& positions, int* withText) {
    if (withText) *withText = 0;
    if (!doc) return -1;
    doc->GetSelectedPositions(positions);
    if (positions.IsEmpty()) return -1;
    const int type = doc->GetCommonObjectType(positions);
    if (type == kTypeSatin) {
        int first = -1;
        for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
            const CStitchRun* satin = AsStitchRun(doc->GetObjectAtPos(positions[i]));
            const int has = satin && satin->HasTextGuide() ? 1 : 0;
            if (first >= 0 && has != first) return -1;
            first = has;
        }
        if (withText) *withText = first;
        return kTypeSatin;
    }
    if (type == kTypeTextObject) {
        for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
            const auto* text = dynamic_cast<const CText*>(doc->GetObjectAtPos(positions[i]));
            if (!text || text->GetLibraryModeState() != kLibraryModeWhole) return -1;
        }
        if (withText) *withText = 1;
        return kTypeTextObject;
    }
    return -1;
}

bool CLetterLibraryTool::CanStoreSelection(CDrawingDoc* doc) {
    CObjectPosArray positions;
    return ClassifySelection(doc, positions, nullptr) != -1;
}

void CLetterLibraryTool::StoreSelection(CDrawingDoc* doc) {
    CObjectPosArray positions;
    int withText = 0;
    const int kind = ClassifySelection(doc, positions, &withText);
    if (kind == -1) return;
    UseSaveLetterDialog();
    bool stored = false;
    if (kind == kTypeSatin && !withText) {
        TextFontSpec font;
        font.face = LoadResString(kIdCustomLibrary, 0);
        std::unique_ptr<CWord> cell(NewLibraryCell(kCodeT, font));
        for (INT_PTR i = 0; i < positions.GetSize(); ++i)
            if (CStitchRun* satin = AsStitchRun(doc->GetObjectAtPos(positions[i])))
                cell->m_strokes.AddTail(StrokeFromGuides(*satin, 0));
        cell->RecalcBounds(1);
        const int saved = SaveLetterThroughDialog(*cell);
        if (saved == kSaveCancelled) return;
        stored = saved == kSaveWritten;
    } else {
        for (INT_PTR i = 0; i < positions.GetSize(); ++i) {
            CObject* obj = doc->GetObjectAtPos(positions[i]);
            CText* text = kind == kTypeTextObject ? dynamic_cast<CText*>(obj) : nullptr;
            if (!text)
                if (CStitchRun* satin = AsStitchRun(obj)) text = satin->GetTextGuide();
            if (text && text->SaveCharsToFontLibrary()) stored = true;
        }
    }
    ReportStored(stored);
}

// ---------------------------------------------------------------- the tool's events

CLetterLibraryTool::CLetterLibraryTool(CToolContext& context)
    : CTool(context), m_satin(std::make_unique<CColumnTool>(context, kTypeSatin, CColumnTool::kLetterMode)) {}

CLetterLibraryTool::~CLetterLibraryTool() = default;

CLetterLibraryTool::Step CLetterLibraryTool::GetStep() {
    if (!m_input.target || m_input.index < 0) return Step::kChoosing;
    return m_ctx.ToolSubState() == kLetterNodeEditState && !SatinOpen() ? Step::kNodeEditing : Step::kSatinInput;
}

bool CLetterLibraryTool::SatinOpen() { return m_ctx.Punch().Slot(kTypeSatin) != nullptr; }

bool CLetterLibraryTool::SatinTakes() { return GetStep() == Step::kSatinInput; }

void CLetterLibraryTool::OnPress(UINT flags, POINT client) {
    if (SatinTakes()) m_satin->OnPress(flags, client);
    else if (GetStep() == Step::kChoosing) ChooseLetterAt(client);
    else if (CObject* cell = NodeEditTarget())
        m_ctx.SubInputPress(kLetterNodeEditState, flags, client, CColumnTool::kLetterMode, kTypeSatin, cell);
}

void CLetterLibraryTool::OnRelease(UINT flags, POINT client) {
    if (SatinTakes()) {
        m_satin->OnRelease(flags, client);
    } else if (NodeEditTarget()) {
        m_ctx.SubInputRelease(kLetterNodeEditState, flags, client, CColumnTool::kLetterMode);
        m_ctx.Refresh();
    }
}

void CLetterLibraryTool::OnMove(UINT flags, POINT client) {
    if (SatinTakes()) {
        m_satin->OnMove(flags, client);
        return;
    }
    if (CObject* cell = NodeEditTarget())
        m_ctx.SubInputMove(kLetterNodeEditState, flags, client, CColumnTool::kLetterMode, kTypeSatin, cell);
    ShowPrompt(client);
}

CObject* CLetterLibraryTool::NodeEditTarget() {
    if (GetStep() != Step::kNodeEditing || !m_input.cell) return nullptr;
    m_ctx.Punch().nodeEditObject = m_input.cell.get();
    return m_input.cell.get();
}

void CLetterLibraryTool::EndNodeEditing() {
    if (m_ctx.Punch().nodeEditObject == m_input.cell.get()) m_ctx.Punch().nodeEditObject = nullptr;
}

int CLetterLibraryTool::OnRightRelease(UINT flags, POINT client) {
    // The right button ends the satin under input first, then the letter.
    if (SatinTakes() && SatinOpen()) {
        if (const int used = m_satin->OnRightRelease(flags, client)) return used;
    }
    FinishLetter(1);
    return 1;
}

void CLetterLibraryTool::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // Space belongs to the satin under input (its temporary node editing);
    // between satins it switches the letter to node editing and back.
    if (SatinTakes() && (SatinOpen() || key != VK_SPACE)) {
        m_satin->OnKeyDown(key, repeat, flags);
        return;
    }
    if (key != VK_SPACE) {
        // Keys of the node editing: Delete takes the picked nodes.
        if (CObject* cell = NodeEditTarget()) {
            m_ctx.SubInputKeyDown(kLetterNodeEditState, key, repeat, flags, CColumnTool::kLetterMode, cell);
            if (AsCell(m_input.cell)->m_strokes.IsEmpty()) {
                EndNodeEditing();
                m_ctx.SetToolSubState(SatinInputState());
            }
            m_ctx.Refresh();
        }
        return;
    }
    SwitchNodeEditing(key);
}

void CLetterLibraryTool::OnKeyUp(UINT key, UINT repeat, UINT flags) {
    if (SatinTakes()) m_satin->OnKeyUp(key, repeat, flags);
}

void CLetterLibraryTool::Cancel() {
    EndNodeEditing();
    m_satin->Cancel();
}

void CLetterLibraryTool::PaintOverlay(CDC* dc) {
    if (!dc) return;
    m_satin->PaintOverlay(dc);
    CWord* cell = AsCell(m_input.cell);
    if (!cell) return;
    m_ctx.DrawOverlay(
        [cell](DrawContext* ctx) {
            if (ctx->bToolOverlayHidden) return;
            cell->Draw(ctx, nullptr);
            cell->DrawMarks(ctx);
        },
        dc);
}

// ---------------------------------------------------------------- command 32941: the letter

CText* CLetterLibraryTool::FindTarget() {
    CDrawingDoc* doc = m_ctx.Document();
    if (!doc) return nullptr;
    CObjectPosArray positions;
    doc->GetSelectedPositions(positions);
    CObject* obj = positions.GetSize() == 1 ? doc->GetObjectAtPos(positions[0]) : m_ctx.CurrentObject();
    if (auto* text = dynamic_cast<CText*>(obj)) return text;
    const CStitchRun* run = AsStitchRun(obj);
    return run ? run->GetTextGuide() : nullptr;
}

int CLetterLibraryTool::Start(int collecting) {
    if (m_ctx.ToolId() == kToolLetterLibrary) return 0;
    CText* target = FindTarget();
    if (!target) return 0;
    m_ctx.ClearSelectionOrCurrent();
    RECT client;
    if (m_ctx.ClientRect(client)) {
        m_ctx.Capture();
        m_ctx.ShowCursor(kCursorDigitise);
    }
    m_input.target = target;
    EndNodeEditing();
    m_input.cell.reset();
    m_input.index = target->GetCharCount(1) == 1 ? target->VisibleIndexToListIndex(0) : -1;
    m_input.collecting = collecting ? 1 : 0;
    if (collecting) m_input.collected = std::make_unique<CText>();
    if (!m_ctx.ObjectSnapOn()) m_ctx.RunCommand(kIdLockToObjects);
    m_ctx.SetToolId(kToolLetterLibrary);
    m_ctx.SetToolSubState(0);
    return 1;
}

void CLetterLibraryTool::ChooseLetterAt(POINT client) {
    if (!m_input.target || m_input.index >= 0) return;
    const POINT design = m_ctx.ToDesign(0, client);
    const int index = m_input.target->HitCellIndex(design.x, design.y);
    const CWord* hit = index >= 0 ? m_input.target->GetChar(index, 0) : nullptr;
    if (!hit || !hit->IsVisibleChar()) return;
    m_input.index = index;
    m_ctx.SetToolSubState(SatinInputState());
    m_ctx.ReleaseCapture();
}

int CLetterLibraryTool::SatinInputState() {
    constexpr int kStates[] = {21, 17, 42};
    const int method = m_ctx.InputMethod();
    return method >= 0 && method < 3 ? kStates[method] : kStates[0];
}

void CLetterLibraryTool::SwitchNodeEditing(UINT key) {
    CWord* cell = AsCell(m_input.cell);
    if (key != VK_SPACE || m_input.index < 0 || !cell) return;
    if (m_ctx.ToolSubState() == kLetterNodeEditState) {
        EndNodeEditing();
        m_ctx.SetToolSubState(SatinInputState());
    } else {
        // Node editing needs a stroke with a rail to edit.
        bool railed = false;
        for (POSITION p = cell->m_strokes.GetHeadPosition(); p && !railed;) {
            const auto* stroke = static_cast<const CStroke*>(cell->m_strokes.GetNext(p));
            railed = stroke->GetRails(nullptr, nullptr, nullptr) >= 0;
        }
        if (!railed) return;
        m_ctx.SetToolSubState(kLetterNodeEditState);
    }
    m_ctx.Refresh();
}

void CLetterLibraryTool::ShowPrompt(POINT client) {
    if (!m_input.target) return;
    const bool editing = m_input.index >= 0 && m_ctx.ToolSubState() == kLetterNodeEditState;
    if (m_input.index >= 0 && !editing) return;
    const POINT design = m_ctx.ToDesign(0, client);
    m_ctx.SetPromptAt(LoadResString(editing ? kIdNodeEditPrompt : kIdChooseLetter, 0), design);
}

int CLetterLibraryTool::SetCursor() {
    int kind = 0;
    if (CObject* obj = m_input.cell ? m_input.cell.get() : static_cast<CObject*>(m_input.target))
        kind = m_ctx.NodeHitKind(obj, m_ctx.PointerClient());
    const bool chosen = m_input.index >= 0;
    const UINT id = kind == kHitMarker ? (chosen ? kCursorDigitiseMarker : kCursorChooseMarker)
                    : kind == kHitNode ? (chosen ? kCursorDigitiseNode : kCursorChooseNode)
                                       : (chosen ? kCursorDigitise : kCursorChoose);
    return m_ctx.ShowCursor(static_cast<int>(id));
}

void CLetterLibraryTool::AddStroke(CObject* satinObject) {
    std::unique_ptr<CObject> owned(satinObject);
    CStitchRun* satin = AsStitchRun(satinObject);
    if (!satin || m_input.index < 0 || !m_input.target) return;
    if (satin->CountGuidesOfRole(kRoleRail) == 0) return;  // dropped without a word
    if (!m_input.cell) {
        const CWord* chosen = m_input.target->GetChar(m_input.index, 0);
        if (!chosen) return;
        CWord* cell = NewLibraryCell(chosen->m_nCode, chosen->m_font);
        cell->SetEditing(1);
        m_input.cell.reset(cell);
    }
    CStroke* stroke = StrokeFromGuides(*satin, 1);
    stroke->SetEditing(1);
    CWord* cell = AsCell(m_input.cell);
    cell->m_strokes.AddTail(stroke);
    cell->RecalcBounds(1);
    m_ctx.Refresh();
}

int CLetterLibraryTool::FinishLetter(int ask) {
    EndNodeEditing();
    if (CWord* cell = AsCell(m_input.cell)) {
        m_ctx.Refresh();
        if (cell->m_strokes.IsEmpty()) {
            m_input.cell.reset();
        } else {
            const int saved = SaveLetterThroughDialog(*cell);
            if (saved == kSaveCancelled && ask) {
                CString question = LoadResString(kIdContinueLetter, 0);
                question += cell->GetCharString();
                if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) return 0;
            } else if (saved != kSaveCancelled) {
                ReportStored(saved == kSaveWritten);
            }
            if (m_input.collecting) {
                cell->m_bHandEdited = 1;
                cell->SetEditing(0);
                auto* collected = static_cast<CText*>(m_input.collected.get());
                collected->m_chars.AddTail(m_input.cell.release());
                collected->UpdateBounds(1);
            }
            m_input.cell.reset();
        }
        m_ctx.SetToolSubState(0);
        m_input.index = -1;
        if (m_input.target && m_input.target->GetCharCount(1) != 1) return 1;
    }
    // Ended without a letter in hand, or after the only letter of the text.
    m_ctx.ReleaseCapture();
    m_input.target = nullptr;
    m_input.index = -1;
    m_ctx.ShowOverlay(true);
    m_ctx.SelectPickTool();
    if (m_input.collecting) FinishCollectedLetters();
    return 1;
}

void CLetterLibraryTool::FinishCollectedLetters() {
    m_input.collecting = 0;
    std::unique_ptr<CObject> owned = std::move(m_input.collected);
    auto* text = static_cast<CText*>(owned.get());
    const CWord* first = text ? text->GetChar(0, 1) : nullptr;
    if (!first || first->GetMode() != CWord::kLibraryMode || first->m_strokes.IsEmpty()) return;
    COLORREF colour = 0xFFFFFF;
    GetCurrentThreadColor(colour);
    int palette = 0;
    GetCurrentColorIndex(palette);
    text->SetColor(colour, palette);
    text->m_bArtText = 0;
    const CObject* templ = m_ctx.DefaultObject(kTypeSatin);
    std::unique_ptr<CObject> satinObj(templ ? CloneObject(templ) : nullptr);
    CStitchRun* satin = AsStitchRun(satinObj.get());
    if (!satin) return;
    DeleteAllObjects(satin->m_guides);
    const RECT box = text->m_header.bounds;
    satin->AddGuide(owned.release(), kRoleRail);
    CStitchFill::CreateGuideFromRails(satin, kRoleBothEnds, 0, &box, 1);
    POINT entry = {box.left, box.top}, exit = entry;
    if (const auto* p = dynamic_cast<const CPOINT*>(satin->GetGuideOfRole(kRoleEntry))) entry = {p->m_x, p->m_y};
    if (const auto* p = dynamic_cast<const CPOINT*>(satin->GetGuideOfRole(kRoleExit))) exit = {p->m_x, p->m_y};
    text->SetLinkLine(1, CText::kLinkGlyphEnds);
    text->LinkChars(entry.x, entry.y, exit.x, exit.y, 1);
    satin->GenerateFromTextGuide();
    satin->m_header.bounds = box;
    if (m_ctx.InsertAsStep(satinObj.get(), LoadResString(kIdCreateStep, 0))) satinObj.release();
}

void RegisterLetterLibraryTool() {
    RegisterToolClass(kToolLetterLibrary, [](CToolContext& ctx) -> std::unique_ptr<CTool> {
        return std::make_unique<CLetterLibraryTool>(ctx);
    });
}
