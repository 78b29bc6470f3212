// Opening and saving a document by the extension of its path: the design
// file itself, or the importers and writers of the other formats.
#include <cstring>

#include "view/commands/commandgroups.h"
#include "document/diskdesign.h"
#include "document/drawingdoc.h"
#include "document/filehandlers.h"
#include "document/layer.h"
#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "machine/exportdesign.h"
#include "machine/pathwalk.h"
#include "objects/oleobj.h"
#include "platform/base/archive.h"
#include "platform/base/vectorstate.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/saveformat.h"
#include "ui/bars/ncmachinebar.h"
#include "view/drawingview.h"

namespace {

constexpr UINT kIdBadDesign = 4400;      // "非法HVD文件"
constexpr UINT kIdFileError = 61889;     // the file's generic cause
constexpr UINT kIdNothingToDraw = 4120;     // "无图形对象": a vector file with nothing to draw

// Shows why a file could not be read or written, naming the file.
void ReportFailure(const char* path, const CString& reason) {
    CString text = reason;
    if (text.Find(path) != 0) text = CString(path) + ": " + reason;
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

struct SaveTarget {
    const char* ext;
    int code;
    int machineType;  // -1: a vector format
};

constexpr SaveTarget kSaveTargets[] = {
    {"DST", 2200, 0}, {"DSB", 2201, 0}, {"DSZ", 2202, 0}, {"EXP", 2206, 0}, {"REC", 2207, 0}, {"ARC", 2208, 0},
    {"E80", 2209, 0}, {"E00", 2210, 0}, {"PAT", 2100, 1}, {"SAS", 2101, 1}, {"PLS", 2112, 1}, {"DP", 2102, 1},
    {"F1", 2103, 1},  {"MST", 2105, 1}, {"CAP", 2107, 1}, {"MIC", 2109, 1}, {"MIG", 2110, 1}, {"NC", 2000, 2},
    {"PEX", 2002, 2}, {"ZRT", 2003, 2}, {"PLD", 2004, 2}, {"DXF", 202, -1}, {"WMF", 203, -1}, {"EMF", 204, -1},
    {"PLT", 206, -1},
};
// Extensions refused at once: no writer exists for them, and writing a
// design file under their name would mislead whoever opens it.
constexpr const char* kRefused[] = {"DRP", "DIR", "PES", "JEF"};
constexpr int kDatAskDefault = 2104;

// Puts an opened file's pending placement down at once: 1.
int ShowOpenedAtOrigin(CDrawingDoc& doc, CDrawingView& view) {
    if (!view.CommandGroups().Placement().m_bPlacementPending || !view.CommandGroups().Placement().m_bPlacementOpened) return 1;
    // The reference point of the placement (the first stitch, else the
    // top-left corner) goes to the page's origin, as a click there would
    // put it; the opened file is what the document holds, not an edit.
    POINT ref = {0, 0};
    const RECT& r = view.Editing().m_pending.sourceRect;
    if (view.CommandGroups().Placement().GetPlacementReferencePoint(view.CommandGroups().Placement().m_nPlacementKind, r.left, r.top, r.right, r.bottom, ref) < 0) ref = {0, 0};
    view.PlacementPart().MergePlacementFinish(0, -ref.x, -ref.y, 0, 1);
    view.Editing().DiscardUndoRecordsFrom(0);
    view.Selection().ClearSelectionOrCurrent();
    view.State().m_bZoomToDesignOnShow = 1;
    doc.SetModifiedFlag(FALSE);
    return 1;
}

}  // namespace

// Asks which of the DAT formats is meant (dialog 345); 0 when cancelled.
int ConfirmDatFileType(const char* path, int& code);

// ---- the design file ----

int CDrawingDoc::OpenDesignFile(const char* path) {
    // The reading's walks over the design follow the open dialog's paint.
    stitchora::ClearUpperVectorState();
    int version = 0;
    if (!IsDesignFile(path, version)) {
        ReportFailure(path, LoadResString(kIdBadDesign, 0));
        return 0;
    }
    try {
        CFile file(path, CFile::modeRead);
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete);
        ar.m_strFileName = path;
        ar.m_pDocument = this;
        ar.SetStrictSchema(true);
        Serialize(ar);
        ar.Close();
    } catch (const CArchiveException& e) {
        // The generic cause is what the readers of the objects throw for a
        // value they refuse: the file is damaged, the disk did not fail.
        ReportFailure(path, e.m_cause == CArchiveException::generic ? LoadResString(kIdBadDesign, 0)
                                                                    : e.GetErrorMessage());
        return 0;
    } catch (const CException& e) {
        ReportFailure(path, e.GetErrorMessage());
        return 0;
    } catch (const std::exception&) {
        // A count or size from the file that no container takes.
        ReportFailure(path, LoadResString(kIdBadDesign, 0));
        return 0;
    }
    return 1;
}

int CDrawingDoc::SaveDesignFile(const char* path) {
    CSafeSaveFile file;
    CFileException fe;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite, &fe)) {
        ReportFailure(path, fe.GetErrorMessage());
        return 0;
    }
    try {
        CArchive ar(&file, CArchive::store | CArchive::bNoFlushOnDelete);
        ar.m_strFileName = path;
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
        file.Close();
    } catch (const CException& e) {
        file.Abort();
        ReportFailure(path, e.GetErrorMessage());
        return 0;
    } catch (const std::exception&) {
        file.Abort();
        ReportFailure(path, LoadResString(kIdFileError, 0));
        return 0;
    }
    return 1;
}

void CDrawingDoc::SerializeEmbeddedItems(CArchive& ar, CObList&) {
    if (ar.IsStoring()) {
        int count = 0;
        for (POSITION pos = m_embeddedItems.GetHeadPosition(); pos;)
            if (!static_cast<COleItem*>(m_embeddedItems.GetNext(pos))->IsBlank()) ++count;
        ar << count;
        for (POSITION pos = m_embeddedItems.GetHeadPosition(); pos;) {
            auto* item = static_cast<COleItem*>(m_embeddedItems.GetNext(pos));
            if (!item->IsBlank()) ar.WriteObject(item);
        }
        return;
    }
    int count = 0;
    ar >> count;
    if (count < 0) AfxThrowArchiveException(CArchiveException::badCount, nullptr, "embedded items");
    ar.CheckCount(static_cast<ULONGLONG>(count), 2);
    for (int i = 0; i < count; ++i) {
        CObject* obj = ar.ReadObject(RUNTIME_CLASS(COleItem));
        auto* item = static_cast<COleItem*>(obj);
        // Every item belongs to an embedded object read before.
        if (!item || !item->m_pOwner) {
            delete item;
            AfxThrowArchiveException(CArchiveException::badClass, nullptr, "embedded object (COleItem) outside COleObj");
        }
    }
}

// ---- open and save by type ----

BOOL CDrawingDoc::OnOpenDocument(LPCTSTR path) { return OpenByType(path, false); }

BOOL CDrawingDoc::OpenFromDiskBrowser(LPCTSTR path) { return OpenByType(path, true); }

int CDrawingDoc::OpenByType(const char* path, bool fromDiskBrowser) {
    CDrawingView* view = GetFirstDrawingView();
    if (!view || !path) return 0;
    CString name, folder, ext;
    SplitFilePath(path, nullptr, &name, &folder, &ext, nullptr, nullptr);
    ext.MakeUpper();
    CString disk;
    const bool floppy = fromDiskBrowser && DiskPathFromBrowserPath(path, disk);
    auto revalidate = [&](int type, int format) {
        m_output.machine.nType = type;
        m_output.machine.nDataFormat = format;
        m_output.machine.ValidateFormat();
    };
    if (floppy) {
        return view->CommandGroups().Placement().OpenDiskFileForPlacement(disk, &m_output) && ShowOpenedAtOrigin(*this, *view) ? 1 : 0;
    }
    // The format chosen for the open (by the extension, the file's own
    // bytes or the dialog's type) when there is one, else the extension's;
    // a DAT file is read as the DAT format chosen for it, else as the
    // quilting DAT.
    const int chosen = saveformat::Get();
    int code = -1;
    if (ext == "DAT") code = IsDatFormatCode(chosen) ? chosen : kFileDAT;
    else code = chosen != -1 ? chosen : GetFileTypeFromPath(path);
    if (code == kFileDesign) {
        if (!OpenDesignFile(path)) return 0;
        if (m_output.machine.nType != -1) m_output.machine.ValidateFormat();
        SetModifiedFlag(FALSE);
        return 1;
    }
    // Every other format goes to its own reader, which makes it a pending
    // placement of the view; an opened file is put down at once.
    if (GetFormatMachineKind(code) >= 0) {
        if (!ReadDesignFileAs(*view, path, code, 0)) return 0;
        revalidate(GetFormatMachineKind(code), code);
        return ShowOpenedAtOrigin(*this, *view);
    }
    int read = 0;
    if (code == kFileDXF) read = view->CommandGroups().Placement().LoadDxfForPlacement(path, 0);
    else if (code == kFileWMF || code == kFileEMF) read = view->CommandGroups().Placement().LoadMetafileForPlacement(path, 0);
    else if (code == kFilePLT) read = view->CommandGroups().Placement().LoadPlotFileForPlacement(path, 0);
    return read ? ShowOpenedAtOrigin(*this, *view) : 0;
}

BOOL CDrawingDoc::OnSaveDocument(LPCTSTR path) {
    if (!path) return FALSE;
    const OutputParams kept = m_output;
    CString ext;
    SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
    ext.MakeUpper();
    for (const char* refused : kRefused)
        if (ext == refused) return FALSE;
    int code = -1;
    int machineType = -1;
    bool vector = false;
    if (ext == "DAT") {
        code = saveformat::Get();
        if (!IsDatFormatCode(code)) {
            code = kDatAskDefault;
            if (!ConfirmDatFileType(path, code)) return FALSE;
        }
        if (!IsDatFormatCode(code)) {
            m_output = kept;
            return FALSE;
        }
        machineType = code == kFileDAT ? kMachineQuilting : kMachineSchiffli;
    } else {
        for (const SaveTarget& t : kSaveTargets) {
            if (ext != t.ext) continue;
            code = t.code;
            machineType = t.machineType;
            vector = t.machineType < 0;
        }
    }
    int ok = 0;
    if (code < 0) ok = SaveDesignFile(path);
    else if (vector) {
        SaveFailureNote note;
        if (!(ok = ExportVectorFile(path, code)))
            ReportFailure(path, note.Reason().IsEmpty() ? LoadResString(kIdNothingToDraw, 0) : note.Reason());
    }
    else if ((ok = ExportDesign(this, path, code)) != 0) {
        m_output.machine.nType = machineType;
        m_output.machine.nDataFormat = code;
        m_output.machine.ValidateFormat();
        // The machine toolbar shows the machine the design was just saved for.
        if (CMainFrame* frame = GetMainFrame())
            if (CNcMachineBar* bar = frame->GetMachineBar()) bar->LoadFromDoc(this);
    }
    if (!ok) {
        m_output = kept;
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    UpdateFrameTitle();
    return TRUE;
}
