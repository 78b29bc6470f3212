// Copy and paste of drawing objects through the system clipboard. Objects
// travel as the class-tagged object list under the program's own format;
// with Ctrl held a single text goes out as plain text. The private format
// can come from any program on the desktop, so the reader takes only
// drawing objects, reads into a fresh list and inserts all or nothing.
#include <memory>
#include <string>
#include <vector>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/commandid.h"
#include "foundation/linkline.h"
#include "foundation/objectlist.h"
#include "foundation/restext.h"
#include "image/image.h"
#include "lettering/text.h"
#include "objects/dispatch/needlepointquery.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/win/clipboard.h"
#include "platform/win/cmdtarget.h"
#include "platform/win/keystate.h"
#include "platform/win/oledata.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "ui/dialogs/scandlg.h"
#include "view/commands/clipboardcommands.h"
#include "view/toolids.h"
#include "view/tooltable.h"
#include "view/tools/input/texttool.h"

// Last: Qt's keyword macros must not reach the program's headers.
#include <QList>
#include <QString>

namespace {

constexpr UINT kIdEditPaste = 57637;
constexpr int kUndoPaste = 1001;
constexpr UINT kArchiveBuffer = 4096;
constexpr UINT kIdBadClipData = 6463;
constexpr UINT kIdOleCreateFailed = 115;
constexpr UINT kIdPicturesFiltered = 3685;
constexpr int kScanStep = 1000;
constexpr UINT kIdScanStep = 3961;
// Mode 2 puts each paste this far right of and below the copied place.
constexpr int kOffsetMode2 = 200;

enum PasteMode { kModeStart = 0, kModeStartCentre = 1, kModeOffset = 2, kModeToStitch = 4, kModeAfterStitch = 5,
                 kModeInPlace = 6 };

// The list's first needle point; false when none of its objects has one.
bool GetListFirstPoint(const CObList& list, POINT& out) {
    const NeedlePoint* first = CMainFrame::GetListFirstStitchBlock(list);
    if (first) out = {first->x, first->y};
    return first != nullptr;
}

// The current stitch counts for placing pasted objects; with the
// current-layer option only when it lies in the active layer.
bool StitchCondition(const CStitchCursor& cursor) {
    return cursor.HasCurrentPoint() && (!g_embroiderySysParams.bAddSObjOnlyAtCurLayer || cursor.IsInActiveLayer());
}

// With the same-needle option the pasted stitches take the needle of the
// current stitch's block.
void TakeCurrentNeedle(const CStitchCursor& cursor, CObList& list) {
    if (!g_embroiderySysParams.bCopyWithCurSPNeedle || !StitchCondition(cursor)) return;
    const int needle = cursor.GetCurrentAttribute();
    if (needle < 0 || needle >= kColorNeedleCount) return;
    for (POSITION p = list.GetHeadPosition(); p;) SetObjectNeedle(list.GetNext(p), needle);
}

bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// The point paste modes 0 and 1 aim at: the start point set for the output
// when there is one, else the design's first stitch point, which the output
// then keeps as its start coordinates. False when neither exists.
bool PasteStartPoint(CDrawingDoc& doc, POINT& out) {
    OutputMachinePart& machine = doc.m_output.machine;
    if (machine.bStartPoint) {
        out = machine.ptStart;
        return true;
    }
    if (!doc.GetDesignStartPoint(doc.m_output, out)) return false;
    machine.ptStart = out;
    return true;
}

}  // namespace

// The private format's bytes as a list of drawing objects appended to out
// (empty before); false, with out empty, when the block is malformed. Only
// drawing objects are taken: any other registered class (a layer, a fill
// pattern) fails the read, and every count is bounded by the bytes left.
bool ReadClipboardObjects(const BYTE* data, size_t size, CDocument* doc, CObList& out) {
    if (!data || size == 0 || size > 0xFFFFFFFFu) return false;
    try {
        // The archive only reads: the buffer is never written through.
        CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        ar.m_pDocument = doc;
        SerializeObjectList(ar, out);
        ar.Close();
        return true;
    } catch (const CException&) {
    }
    DeleteAllObjects(out);
    return false;
}

BEGIN_MESSAGE_MAP(CViewClipboardCommands, CCmdTarget)
    ON_COMMAND(CommandId::EditCopy, &CViewClipboardCommands::OnEditCopy)
    ON_COMMAND(CommandId::EditPaste, &CViewClipboardCommands::OnEditPaste)
    ON_UPDATE_COMMAND_UI(CommandId::EditPaste, &CViewClipboardCommands::OnUpdateEditPaste)
    ON_COMMAND(CommandId::FileScan, &CViewClipboardCommands::OnScan)
    ON_UPDATE_COMMAND_UI(CommandId::FileScan, &CViewClipboardCommands::OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

BOOL CViewClipboardCommands::CopyPictureOrTextToClipboard() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    if (!doc || !CtrlHeld()) return FALSE;
    CObject* current = doc->GetCurrentObject();
    if (!current) return FALSE;
    if (ObjectTypeOf(current) == ObjectType::Image) return CopyPictureToClipboard(*static_cast<CImage*>(current));
    if (ObjectTypeOf(current) != ObjectType::Text) return FALSE;
    const CString text = static_cast<CText*>(current)->GetText();
    if (text.IsEmpty()) return FALSE;
    if (!OpenClipboard(&m_view)) return FALSE;
    EmptyClipboard();
    // The text goes out with its terminating zero, as other programs expect
    // of plain text.
    const std::string bytes(static_cast<const char*>(text));
    const BOOL set = SetClipboardBytes(CF_TEXT, bytes.c_str(), bytes.size() + 1);
    CloseClipboard();
    return set;
}

BOOL CViewClipboardCommands::CopyPictureToClipboard(const CImage& picture) {
    // The picture as it is drawn (turned) when that bitmap has a size, else
    // as it was read.
    BITMAPINFOHEADER h{};
    const std::vector<BYTE>* dib = nullptr;
    if (picture.GetDibHeader(h, true) && h.biWidth != 0 && h.biHeight != 0)
        dib = &picture.m_rotDib;
    else if (picture.GetDibHeader(h, false) && h.biWidth != 0 && h.biHeight != 0)
        dib = &picture.m_dib;
    if (!dib || !OpenClipboard(&m_view)) return FALSE;
    EmptyClipboard();
    const BOOL set = SetClipboardBytes(CF_DIB, dib->data(), dib->size());
    CloseClipboard();
    return set;
}

POINT CViewClipboardCommands::WindowCentre() const {
    CRect client;
    m_view.GetClientRect(&client);
    POINT centre = {client.Width() / 2, client.Height() / 2};
    m_view.Viewport().DeviceToDesign(centre);
    return centre;
}

void CViewClipboardCommands::CentreObjectInWindow(CObject* obj) {
    const POINT centre = WindowCentre();
    RECT bounds;
    GetObjectRect(obj, bounds);
    OffsetObject(obj, centre.x - (bounds.left + bounds.right) / 2, centre.y - (bounds.top + bounds.bottom) / 2);
}

int CViewClipboardCommands::PasteBitmapAsPicture(double xResolution, double yResolution) {
    std::vector<BYTE> dib;
    if (!GetClipboardDib(dib)) return 0;
    auto picture = std::make_unique<CImage>();
    if (!picture->SetFromDib(dib.data(), dib.size())) return 0;
    picture->SetPixelSize(xResolution, yResolution);
    const RECT& frame = picture->m_header.bounds;
    if (frame.right - frame.left <= 0 && frame.bottom - frame.top <= 0) return 0;
    CentreObjectInWindow(picture.get());
    m_view.Selection().SelectPickTool();
    const int placed = m_view.Editing().PlacePastedObjects(picture.get(), 1);
    if (placed) picture.release();
    return placed;
}

BOOL CViewClipboardCommands::CopyClipListToClipboard() {
    CMainFrame* frame = GetMainFrame();
    if (!frame || frame->m_clipObjects.IsEmpty() || !g_cfDrawing) return FALSE;
    CMemFile file(kArchiveBuffer);
    {
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        SerializeObjectList(ar, frame->m_clipObjects);
        ar.Close();
    }
    if (!OpenClipboard(&m_view)) return FALSE;
    EmptyClipboard();
    const BOOL set = SetClipboardBytes(g_cfDrawing, file.GetData(), static_cast<size_t>(file.GetLength()));
    CloseClipboard();
    return set;
}

void CViewClipboardCommands::OnEditCopy() {
    if (CopyPictureOrTextToClipboard()) return;
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame) return;
    frame->ClearClipObjects();
    CObject* current = doc->GetCurrentObject();
    if (current && m_view.m_nSelCount <= 1) {
        if (CObject* clone = CloneObject(current)) {
            SetObjectEditing(clone, 0, nullptr);
            frame->m_clipObjects.AddTail(clone);
        }
    } else {
        doc->CloneSelection(frame->m_clipObjects);
    }
    if (CopyClipListToClipboard()) {
        ObjectPos last;
        if (doc->FindLastSelectedPos(last)) {
            frame->m_pCopyOriginDoc = doc;
            frame->m_copyOriginLayer = last.layer;
            frame->m_copyOriginObject = last.object;
            frame->m_pCopyOrigin = doc->GetObjectIfValid(last.layer, last.object);
        } else {
            frame->m_pCopyOriginDoc = nullptr;
        }
    }
    // The objects now live only on the clipboard.
    frame->ClearClipObjects();
}

void CViewClipboardCommands::OnUpdateEditPaste(CCmdUI* pCmdUI) {
    const BOOL privateData = g_cfDrawing && IsClipboardFormatAvailable(g_cfDrawing);
    if (m_view.m_nToolState != 0) {
        pCmdUI->Enable(privateData);
        return;
    }
    CMainFrame* frame = GetMainFrame();
    pCmdUI->Enable(privateData || IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_DIB) ||
                   (frame && !frame->m_clipObjects.IsEmpty()));
}

void CViewClipboardCommands::OnEditPaste() {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    if (!doc || !frame) return;
    if (!m_view.ToolChoice().CheckActiveLayerEditable()) {
        CViewModifyCommands::s_bUseDefaultPasteMode = 1;
        return;
    }
    doc->SetUndoContext(1, kUndoPaste, kIdEditPaste);
    // A paste-mode command chose the flags for this one paste; otherwise the
    // options' mode holds.
    if (CViewModifyCommands::s_bUseDefaultPasteMode) {
        const int mode = g_embroiderySysParams.nPasteTypeDfltT;
        for (int& flag : m_view.CommandGroups().Modify().m_pasteModes) flag = 0;
        if (mode >= 0 && mode < CViewModifyCommands::kPasteModes) m_view.CommandGroups().Modify().m_pasteModes[mode] = 1;
    }
    if (!frame->m_clipObjects.IsEmpty())
        PasteFromClipObjects(m_view.CommandGroups().Modify().m_pasteModes[kModeAfterStitch]);
    else if (g_cfDrawing && IsClipboardFormatAvailable(g_cfDrawing))
        PasteFromClipboardData(m_view.CommandGroups().Modify().m_pasteModes[kModeAfterStitch]);
    else if (IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(CF_UNICODETEXT))
        PasteText();
    else if (IsClipboardFormatAvailable(CF_DIB))
        PasteBitmapAsPicture(-1, -1);
    doc->SetUndoContext(0, 0, 0);
    CViewModifyCommands::s_bUseDefaultPasteMode = 1;
    // Pasted stitch objects change the count of the design's stitches.
    m_view.m_cursor.Resync(m_view.m_cursor.GetCurrent());
    m_view.Status().UpdateStitchInfoPane();
}

void CViewClipboardCommands::PasteFromClipObjects(int insertAfter) {
    CMainFrame* frame = GetMainFrame();
    if (!frame || frame->m_clipObjects.IsEmpty()) return;
    m_view.Selection().SelectPickTool();
    CObList copies;
    CopyObjectList(copies, frame->m_clipObjects);
    if (StitchCondition(m_view.m_cursor) && m_view.CommandGroups().Modify().m_pasteModes[kModeToStitch]) {
        POINT first;
        const NeedlePoint* current = m_view.m_cursor.GetRealStitchPointAt(m_view.m_cursor.m_state.path);
        if (current && GetListFirstPoint(copies, first))
            CMainFrame::SetListNodePosition(copies, current->x - first.x, current->y - first.y);
    }
    TakeCurrentNeedle(m_view.m_cursor, copies);
    if (!m_view.Editing().InsertObjectListAndSelect(copies, insertAfter)) DeleteAllObjects(copies);
}

int CViewClipboardCommands::PasteFromClipboardData(int insertAfter) {
    CDrawingDoc* doc = m_view.GetDrawingDoc();
    CMainFrame* frame = GetMainFrame();
    std::vector<BYTE> bytes;
    if (!doc || !frame || !GetClipboardBytes(g_cfDrawing, bytes)) return 0;
    m_view.Selection().SelectPickTool();
    frame->ClearClipObjects();

    // A fresh list: nothing of a malformed block reaches the design.
    CObList list;
    if (!ReadClipboardObjects(bytes.data(), bytes.size(), doc, list)) {
        AfxMessageBox(LoadResString(kIdBadClipData, 0), MB_ICONWARNING);
        return 0;
    }
    if (list.IsEmpty()) return 1;

    bool positioned = false;
    if (StitchCondition(m_view.m_cursor)) {
        POINT first = {0, 0};
        const bool hasFirst = GetListFirstPoint(list, first);
        const NeedlePoint* current = m_view.m_cursor.GetRealStitchPointAt(m_view.m_cursor.m_state.path);
        POINT start = {0, 0};
        if (m_view.CommandGroups().Modify().m_pasteModes[kModeToStitch] || m_view.CommandGroups().Modify().m_pasteModes[kModeAfterStitch]) {
            if (current && hasFirst)
                CMainFrame::SetListNodePosition(list, current->x - first.x, current->y - first.y);
            positioned = true;
        } else if (m_view.CommandGroups().Modify().m_pasteModes[kModeOffset]) {
            if (hasFirst) CMainFrame::SetListNodePosition(list, kOffsetMode2, kOffsetMode2);
            positioned = true;
        } else if (m_view.CommandGroups().Modify().m_pasteModes[kModeStartCentre] || m_view.CommandGroups().Modify().m_pasteModes[kModeStart]) {
            // Without a start point (no real stitch in the design) the
            // objects go in where they were copied.
            const bool hasStart = PasteStartPoint(*doc, start);
            if (current && hasFirst && hasStart) {
                if (m_view.CommandGroups().Modify().m_pasteModes[kModeStartCentre]) {
                    const RECT bounds = GetListBounds(list);
                    CMainFrame::SetListNodePosition(list, start.x - (bounds.left + bounds.right) / 2,
                                     start.y - (bounds.top + bounds.bottom) / 2);
                } else {
                    CMainFrame::SetListNodePosition(list, start.x - first.x, start.y - first.y);
                }
            }
            positioned = true;
        } else if (m_view.CommandGroups().Modify().m_pasteModes[kModeInPlace]) {
            positioned = true;
        }
    }

    TakeCurrentNeedle(m_view.m_cursor, list);

    POINT anyPoint;
    const bool samePlace = (!insertAfter || !GetListFirstPoint(list, anyPoint) || !m_view.m_cursor.HasCurrentPoint()) &&
                           frame->m_pCopyOriginDoc == doc &&
                           doc->GetObjectIfValid(frame->m_copyOriginLayer, frame->m_copyOriginObject) == frame->m_pCopyOrigin &&
                           frame->m_pCopyOrigin;
    int done = 0;
    if (m_view.CommandGroups().Modify().m_pasteModes[kModeInPlace])
        done = m_view.Editing().InsertObjectListAndSelect(list, 1);
    else if (samePlace && positioned)
        done = m_view.Editing().InsertObjectListAfter(list, frame->m_copyOriginLayer, frame->m_copyOriginObject);
    else
        done = m_view.Editing().InsertObjectListAndSelect(list, insertAfter);
    if (!done) DeleteAllObjects(list);
    frame->ClearClipObjects();
    return 1;
}

void CViewClipboardCommands::PasteText() {
    CString text;
    if (!GetClipboardText(text) || text.IsEmpty()) return;
    if (m_view.m_nTool == toolid::kText) {
        // The text tool types each character (not each byte of the UTF-8).
        const QString chars = QString::fromUtf8(static_cast<const char*>(text));
        for (const uint c : chars.toUcs4()) m_view.SendMessage(WM_CHAR, c, 0);
        return;
    }
    // Elsewhere a text object centred in the window, in the lettering
    // settings and thread colour a typed text would take.
    CText* obj = m_view.Tools().TextTool().MakeTextFromString(text, WindowCentre());
    if (!obj) return;
    m_view.Selection().SelectPickTool();
    if (!m_view.Editing().PlacePastedObjects(obj, 1)) delete obj;
}

int CViewClipboardCommands::PasteOleObjectFromData(COleDataObject* /*data*/, int /*insertAfter*/) {
    CWaitCursor wait;
    m_view.Selection().SelectPickTool();
    // No program here serves embedded items, so no item can be created from
    // outside data: the object is never made, the design and the undo list
    // stay as they were, and the user is told.
    AfxMessageBox(LoadResString(kIdOleCreateFailed, 0), MB_OK);
    return 0;
}

void CViewClipboardCommands::OnScan() {
    if (!m_view.ToolChoice().CheckActiveLayerEditable()) return;
    if (!IsTypeInFilter(kTypeImage, &m_view.m_typeSwitches)) {
        AfxMessageBox(LoadResString(kIdPicturesFiltered, 0), MB_ICONWARNING);
        return;
    }
    CScanDlg dlg(&m_view);
    dlg.DoModal();
    // The dialog's answer is in its result, whatever DoModal returned. Only
    // the file road exists here, so no scanned picture waits on the
    // clipboard.
    if (!dlg.m_bResultOk) return;
    if (dlg.m_bClipboardMode) {
        CDrawingDoc* doc = m_view.GetDrawingDoc();
        doc->SetUndoContext(1, kScanStep, 0);
        doc->SetUndoName(LoadResString(kIdScanStep, 0));
        PasteBitmapAsPicture(dlg.m_nXResolution, dlg.m_nYResolution);
        doc->SetUndoContext(0, 0, 0);
        return;
    }
    if (dlg.m_strPath.IsEmpty()) return;
    CString failure;
    if (!m_view.CommandGroups().Pictures().InsertPictureFileAtCentre(dlg.m_strPath, dlg.m_nXResolution,
                                                                     dlg.m_nYResolution, &failure))
        AfxMessageBox(CViewPictureCommands::BadPictureText(dlg.m_strPath, failure), MB_ICONERROR);
}

