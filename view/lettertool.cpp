// Filling the satin letter libraries: storing selected satins or lettering
// (command 32950), and the letter-library tool (tool 41, command 32941),
// with which the user picks a letter of a text and digitises its strokes
// as satins; each letter is stored through the save dialog, or, in the
// collecting variant, gathered into a new text that finally becomes the
// guide of a new satin.
#include <memory>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "lettering/charcode.h"
#include "lettering/fontlib.h"
#include "lettering/stroke.h"
#include "lettering/text.h"
#include "lettering/word.h"
#include "objects/point.h"
#include "objects/objectdispatch.h"
#include "objects/stitchfill.h"
#include "objects/stitchrun.h"
#include "platform/win/winapp.h"
#include "shell/mainframeshared.h"
#include "ui/inserttextdlg.h"
#include "ui/savesatinletterdlg.h"
#include "view/drawingview.h"
#include "view/toolids.h"

namespace {

constexpr int kToolLetterLibrary = 41;
constexpr int kTypeSatin = 202;
constexpr int kTypeTextObject = 17;
constexpr int kLibraryModeWhole = 2;
constexpr int kRoleRail = 1;
constexpr int kRoleEntry = 13;
constexpr int kRoleExit = 14;
constexpr int kRoleBothEnds = 27;  // entry and exit guides at once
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
constexpr UINT kIdTextsHidden = 3686;    // "输入对象类型被禁止显示!"
constexpr UINT kIdNoLibrary = 3687;      // "无挨针字母库!"
// The insertion step (recorded under type 1000).
constexpr int kInsertStepType = 1000;
constexpr int kInsertCommand = 0;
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

int CDrawingView::ClassifyLibrarySelection(CObjectPosArray& positions, int* withText) {
    if (withText) *withText = 0;
    CDrawingDoc* doc = GetDrawingDoc();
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

void CDrawingView::OnUpdateStoreInLetterLibrary(CCmdUI* pCmdUI) {
    CObjectPosArray positions;
    pCmdUI->Enable(ClassifyLibrarySelection(positions, nullptr) != -1);
}

void CDrawingView::OnStoreInLetterLibrary() {
    CObjectPosArray positions;
    int withText = 0;
    const int kind = ClassifyLibrarySelection(positions, &withText);
    if (kind == -1) return;
    UseSaveLetterDialog();
    CDrawingDoc* doc = GetDrawingDoc();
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

// ---------------------------------------------------------------- command 32941 and tool 41

CText* CDrawingView::FindLetterTarget() const {
    CDrawingDoc* doc = GetDrawingDoc();
    if (!doc) return nullptr;
    CObjectPosArray positions;
    doc->GetSelectedPositions(positions);
    CObject* obj = positions.GetSize() == 1 ? doc->GetObjectAtPos(positions[0]) : CurrentObject();
    if (auto* text = dynamic_cast<CText*>(obj)) return text;
    const CStitchRun* run = AsStitchRun(obj);
    return run ? run->GetTextGuide() : nullptr;
}

void CDrawingView::OnUpdateCreateLetterLibrary(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nToolState == 0 && FindLetterTarget() != nullptr);
}

void CDrawingView::OnCreateLetterLibrary() { StartLetterTool(0); }

int CDrawingView::StartLetterTool(int collecting) {
    if (m_nTool == kToolLetterLibrary) return 0;
    CText* target = FindLetterTarget();
    if (!target) return 0;
    ClearSelectionOrCurrent();
    if (GetSafeHwnd()) {
        SetCapture();
        if (HCURSOR c = LoadCursorResource(kCursorDigitise)) ::SetCursor(c);
    }
    LetterState().target = target;
    LetterState().cell.reset();
    LetterState().index = target->GetCharCount(1) == 1 ? target->VisibleIndexToListIndex(0) : -1;
    LetterState().collecting = collecting ? 1 : 0;
    if (collecting) LetterState().collected = std::make_unique<CText>();
    if (!m_bObjectSnap) SendMessage(WM_COMMAND, kIdLockToObjects);
    m_nTool = kToolLetterLibrary;
    m_nToolState = 0;
    return 1;
}

void CDrawingView::OnLetterToolLButtonDown(UINT, int x, int y) {
    if (!LetterState().target || LetterState().index >= 0) return;
    POINT design = {x, y};
    DeviceToDesign(design);
    const int index = LetterState().target->HitCellIndex(design.x, design.y);
    const CWord* hit = index >= 0 ? LetterState().target->GetChar(index, 0) : nullptr;
    if (!hit || !hit->IsVisibleChar()) return;
    LetterState().index = index;
    m_nToolState = LetterSatinInputState();
    if (GetSafeHwnd() && GetCapture() == this) ReleaseCapture();
}

int CDrawingView::LetterSatinInputState() const {
    constexpr int kStates[] = {21, 17, 42};
    return m_nTwoLineInput >= 0 && m_nTwoLineInput < 3 ? kStates[m_nTwoLineInput] : kStates[0];
}

void CDrawingView::OnLetterToolKeyDown(UINT key) {
    CWord* cell = AsCell(LetterState().cell);
    if (key != VK_SPACE || LetterState().index < 0 || !cell) return;
    if (m_nToolState == kLetterNodeEditState) {
        m_nToolState = LetterSatinInputState();
    } else {
        // Node editing needs a stroke with a rail to edit.
        bool railed = false;
        for (POSITION p = cell->m_strokes.GetHeadPosition(); p && !railed;) {
            const auto* stroke = static_cast<const CStroke*>(cell->m_strokes.GetNext(p));
            railed = stroke->GetRails(nullptr, nullptr, nullptr) >= 0;
        }
        if (!railed) return;
        m_nToolState = kLetterNodeEditState;
    }
    if (GetSafeHwnd()) Invalidate(FALSE);
}

void CDrawingView::OnLetterToolMouseMove(int x, int y) {
    if (!LetterState().target) return;
    const bool editing = LetterState().index >= 0 && m_nToolState == kLetterNodeEditState;
    if (LetterState().index >= 0 && !editing) return;
    POINT design = {x, y};
    DeviceToDesign(design);
    SetToolPromptAt(LoadResString(editing ? kIdNodeEditPrompt : kIdChooseLetter, 0), design.x, design.y);
}

int CDrawingView::OnLetterToolSetCursor() {
    POINT client = m_ptMouse;
    int kind = 0;
    if (CObject* obj = LetterState().cell ? LetterState().cell.get() : static_cast<CObject*>(LetterState().target))
        kind = HitObjectNodeAtPoint(obj, client);
    const bool chosen = LetterState().index >= 0;
    const UINT id = kind == kHitMarker ? (chosen ? kCursorDigitiseMarker : kCursorChooseMarker)
                    : kind == kHitNode ? (chosen ? kCursorDigitiseNode : kCursorChooseNode)
                                       : (chosen ? kCursorDigitise : kCursorChoose);
    HCURSOR c = LoadCursorResource(id);
    if (!c) return 0;
    ::SetCursor(c);
    return 1;
}

void CDrawingView::AddStrokeToLetterCell(CObject* satinObject) {
    std::unique_ptr<CObject> owned(satinObject);
    CStitchRun* satin = AsStitchRun(satinObject);
    if (!satin || LetterState().index < 0 || !LetterState().target) return;
    if (satin->CountGuidesOfRole(kRoleRail) == 0) return;  // dropped without a word
    if (!LetterState().cell) {
        const CWord* chosen = LetterState().target->GetChar(LetterState().index, 0);
        if (!chosen) return;
        CWord* cell = NewLibraryCell(chosen->m_nCode, chosen->m_font);
        cell->SetEditing(1);
        LetterState().cell.reset(cell);
    }
    CStroke* stroke = StrokeFromGuides(*satin, 1);
    stroke->SetEditing(1);
    CWord* cell = AsCell(LetterState().cell);
    cell->m_strokes.AddTail(stroke);
    cell->RecalcBounds(1);
    if (GetSafeHwnd()) Invalidate(FALSE);
}

int CDrawingView::FinishLetterCell(int ask) {
    if (CWord* cell = AsCell(LetterState().cell)) {
        if (GetSafeHwnd()) Invalidate(FALSE);
        if (cell->m_strokes.IsEmpty()) {
            LetterState().cell.reset();
        } else {
            const int saved = SaveLetterThroughDialog(*cell);
            if (saved == kSaveCancelled && ask) {
                CString question = LoadResString(kIdContinueLetter, 0);
                question += cell->GetCharString();
                if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES) return 0;
            } else if (saved != kSaveCancelled) {
                ReportStored(saved == kSaveWritten);
            }
            if (LetterState().collecting) {
                cell->m_bHandEdited = 1;
                cell->SetEditing(0);
                auto* collected = static_cast<CText*>(LetterState().collected.get());
                collected->m_chars.AddTail(LetterState().cell.release());
                collected->UpdateBounds(1);
            }
            LetterState().cell.reset();
        }
        m_nToolState = 0;
        LetterState().index = -1;
        if (LetterState().target && LetterState().target->GetCharCount(1) != 1) return 1;
    }
    // Ended without a letter in hand, or after the only letter of the text.
    if (GetSafeHwnd() && GetCapture() == this) ReleaseCapture();
    LetterState().target = nullptr;
    LetterState().index = -1;
    SetToolOverlayHidden(0);
    SelectPickTool();
    if (LetterState().collecting) FinishCollectedLetters();
    return 1;
}

int CDrawingView::OnLetterToolRButtonUp() {
    FinishLetterCell(1);
    return 1;
}

void CDrawingView::FinishCollectedLetters() {
    LetterState().collecting = 0;
    std::unique_ptr<CObject> owned = std::move(LetterState().collected);
    auto* text = static_cast<CText*>(owned.get());
    const CWord* first = text ? text->GetChar(0, 1) : nullptr;
    if (!first || first->GetMode() != CWord::kLibraryMode || first->m_strokes.IsEmpty()) return;
    COLORREF colour = 0xFFFFFF;
    GetCurrentThreadColor(colour);
    int palette = 0;
    GetCurrentColorIndex(palette);
    text->SetColor(colour, palette);
    text->m_bArtText = 0;
    const CObject* templ = GetObjectParamsIf(this).GetDefaultObject(kTypeSatin);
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
    if (InsertNewObjectAsStep(satinObj.get(), kInsertStepType, kInsertCommand, LoadResString(kIdCreateStep, 0)))
        satinObj.release();
}

// ---------------------------------------------------------------- command 32953

void CDrawingView::OnInsertText() {
    if (!CheckActiveLayerEditable()) return;
    CText probe;
    if (!PassesObjectFilter(&probe)) {
        AfxMessageBox(LoadResString(kIdTextsHidden, 0), MB_ICONWARNING);
        return;
    }
    std::vector<CString> libraries = ListFontLibraries();
    if (libraries.empty()) {
        AfxMessageBox(LoadResString(kIdNoLibrary, 0), MB_ICONWARNING);
        return;
    }
    CInsertTextDlg dlg(1, std::move(libraries), this);
    if (dlg.DoModal() != IDOK) return;
    std::unique_ptr<CText> text = dlg.TakeText();
    if (!text || text->GetCharCount(1) == 0) return;
    if (BeginReadInPlacement(text.get(), 1)) (void)text.release();
}
