// Opening files: the format of an extension, the open command with its
// filter, and the checks before a file reaches the document.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "foundation/helpers.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "platform/base/exceptions.h"
#include "platform/win/docview.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/messageboxcount.h"
#include "shell/saveformat.h"
#include "shell/stitchoraapp.h"
#include "ui/output/filetypeconfirmdlg.h"
#include "ui/dialogs/ownfileopendlg.h"

namespace {

constexpr UINT IDS_CANNOT_OPEN = 3574;
constexpr UINT IDS_FILE_GONE = 3575;
constexpr UINT IDS_FILE_EMPTY = 61903;
constexpr UINT IDS_BAD_FORMAT = 3587;
constexpr UINT IDS_BAD_DESIGN = 4400;
constexpr UINT IDS_NEWER_DESIGN = 4401;
constexpr UINT IDS_NO_READER = 4601;  // "%1: 尚不支持读入这种文件格式"
constexpr int kNewestDesignVersion = 426;
constexpr int kDatDefault = 2104;
// The open filter's own entries, before the further machine formats.
constexpr int kOpenFilterCodes[] = {kFileDesign, kFilePEX, kFileDST, kFileDAT, kFileDXF, kFileWMF, kFileEMF, kFilePLT};
// Machine format codes: each has its extension in the file-type table.
constexpr int kMachineCodeFirst = 2000;
constexpr int kMachineCodeLast = 2299;
constexpr int kAllFilesCode = -1;
// DST, DSB and DSZ: the stitch files with the 512-byte "LA:" header.
constexpr int kThreeByteHeaderFirst = 2200;
constexpr int kThreeByteHeaderLast = 2202;
constexpr const char* kDialogSection = "DIALOG";
constexpr const char* kPreviewKey = "FileOpen_bPreview";
constexpr const char* kDocInfoKey = "FileOpen_bDocInf";

CString LoadText(UINT id) { return LoadResString(id, 0); }

// The leading 32-bit version of a design file; false when it is shorter.
bool ReadLeadingVersion(const char* path, int& version) {
    std::ifstream in(path, std::ios::binary);
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    version = static_cast<int>(static_cast<unsigned>(b[0]) | static_cast<unsigned>(b[1]) << 8 |
                               static_cast<unsigned>(b[2]) << 16 | static_cast<unsigned>(b[3]) << 24);
    return true;
}

// 0 when the design file may be opened; else the refusal was shown. Only a
// file that carries the design signature is a design of a newer version; any
// other leading word (random bytes, another format) is a damaged file.
bool CheckDesignVersion(const char* path) {
    int version = -1;
    if (IsDesignFile(path, version)) return true;
    CString text = LoadText(IDS_BAD_DESIGN);
    int leading = -1;
    if (ReadLeadingVersion(path, leading) && leading > kNewestDesignVersion &&
        GetFileTypeFromSignature(path) == kFileDesign) {
        text = LoadText(IDS_NEWER_DESIGN);
        text.Replace("%1", FormatDesignVersion(leading));
    }
    AfxMessageBox(text, MB_ICONERROR);
    return false;
}

// Whether a file whose name (or chosen type) gives the format named should
// be read as its first bytes say instead. The stitch files that share the
// DST header keep their own formats.
bool SignatureOverrides(int named, int bySignature) {
    if (bySignature == -1 || named == bySignature) return false;
    return !(bySignature == kFileDST && named >= kThreeByteHeaderFirst && named <= kThreeByteHeaderLast);
}

// Why the file cannot be opened, in the user's words; empty when it can.
CString WhyFileCannotBeRead(const char* path) {
    struct stat st {};
    if (::stat(path, &st) != 0) {
        const int error = errno;
        if (error == ENOENT) return LoadText(IDS_FILE_GONE);
        return CFileException(CFileException::OsErrorToException(error), error).GetErrorMessage();
    }
    if (S_ISDIR(st.st_mode)) return CFileException(CFileException::badPath).GetErrorMessage();
    if (::access(path, R_OK) != 0) {
        const int error = errno;
        return CFileException(CFileException::OsErrorToException(error), error).GetErrorMessage();
    }
    if (st.st_size == 0) return LoadText(IDS_FILE_EMPTY);
    return CString();
}

// Why a readable file of this extension is not opened: no reader takes its
// type.
CString NoReaderReason(const CString& name, const CString& ext) {
    CString what = ext.IsEmpty() ? name : "*." + ext;
    FormatResString1(what, IDS_NO_READER);
    return what;
}

// The same file once its path is made absolute and its links followed; the
// path as given when that fails.
std::string SameFileKey(const char* path) {
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? std::string(path) : canonical.string();
}

// The design window of a document already open from that file, brought
// forward: the file is open once, in one window. Null when none is.
CDocument* ActivateOpenDocument(CWinApp& app, const CString& path) {
    CDocTemplate* designs = app.GetFirstDocTemplate();
    if (!designs || path.IsEmpty()) return nullptr;
    const std::string key = SameFileKey(path);
    for (CDocument* doc : designs->Documents()) {
        if (doc->GetPathName().IsEmpty() || SameFileKey(doc->GetPathName()) != key) continue;
        POSITION pos = doc->GetFirstViewPosition();
        CView* view = pos ? doc->GetNextView(pos) : nullptr;
        if (CFrameWnd* frame = view ? view->GetParentFrame() : nullptr) {
            if (frame->IsIconic()) frame->ShowWindow(SW_RESTORE);
            frame->ActivateFrame();
            if (CWnd* main = app.m_pMainWnd; main && main != frame && main->IsIconic()) main->ShowWindow(SW_RESTORE);
        }
        return doc;
    }
    return nullptr;
}

}  // namespace

CString FormatDesignVersion(int version) {
    CString digits;
    digits.Format("%d", version);
    if (digits.GetLength() < 3) return digits;
    return digits.Left(digits.GetLength() - 2) + "." + digits.Right(2);
}

void CStitchoraApp::ClearSaveFormat() { saveformat::Clear(); }
void CStitchoraApp::SetSaveFormat(int code) { saveformat::Set(code); }
int CStitchoraApp::GetSaveFormat() { return saveformat::Get(); }

BOOL CStitchoraApp::ChooseFileFormat(const char* ext, BOOL bAsk, const char* name) {
    if (saveformat::Get() != -1 || !ext) return FALSE;
    CString upper(ext);
    upper.MakeUpper();
    if (upper == "DAT") {
        if (!bAsk) return FALSE;
        int code = kDatDefault;
        if (!ConfirmDatFileType(name, code)) return FALSE;
        saveformat::Set(IsDatFormatCode(code) ? code : kDatDefault);
        return TRUE;
    }
    const int code = GetFileTypeFromPath(CString("x.") + upper);
    if (code < 0) return FALSE;
    saveformat::Set(code);
    return TRUE;
}

CDocument* CStitchoraApp::OpenDocumentFile(LPCTSTR lpszFileName) {
    if (!lpszFileName) return nullptr;
    CString name, folder, ext;
    SplitFilePath(lpszFileName, nullptr, &name, &folder, &ext, nullptr, nullptr);
    CString path(lpszFileName);
    // A file of a machine-disk listing exists on the disk, not here.
    const bool floppyA = folder.Find("@ A:\\") >= 0, floppyB = folder.Find("@ B:\\") >= 0;
    if (floppyA || floppyB) {
        path = CString(floppyA ? "A:\\" : "B:\\") + name;
    } else if (CDocument* open = ActivateOpenDocument(*this, path)) {
        // Already open: its window comes forward instead of a second copy.
        saveformat::Clear();
        return open;
    } else if (const CString why = WhyFileCannotBeRead(path); !why.IsEmpty()) {
        AfxMessageBox(LoadText(IDS_CANNOT_OPEN) + ": " + path + "\n" + why, MB_ICONERROR);
        return nullptr;
    }
    // The file's own bytes win over a name that says otherwise.
    if (!floppyA && !floppyB) {
        const int named = saveformat::Get() != -1 ? saveformat::Get() : GetFileTypeFromPath(path);
        const int bySignature = GetFileTypeFromSignature(path);
        if (SignatureOverrides(named, bySignature)) saveformat::Set(bySignature);
    }
    ChooseFileFormat(ext, TRUE, name);
    if (saveformat::Get() == -1) {
        // A DAT file whose kind the user did not choose is left quietly;
        // any other file is of a type no reader takes, and never becomes a
        // recent file.
        CString upper(ext);
        upper.MakeUpper();
        if (upper != "DAT")
            AfxMessageBox(LoadText(IDS_CANNOT_OPEN) + ": " + path + "\n" + NoReaderReason(name, ext), MB_ICONERROR);
        return nullptr;
    }
    if (saveformat::Get() == kFileDesign && !floppyA && !floppyB && !CheckDesignVersion(path)) {
        saveformat::Clear();
        return nullptr;
    }
    // A reader that fails says why itself; the general refusal is for a
    // failure nobody has explained.
    const unsigned boxes = stitchora::win::MessageBoxCount();
    CDocument* doc = CWinApp::OpenDocumentFile(path);
    saveformat::Clear();
    // An opened document entered the recent files when it took its name; a
    // refused file never does.
    if (!doc && stitchora::win::MessageBoxCount() == boxes)
        AfxMessageBox(LoadText(IDS_BAD_FORMAT) + ": " + path, MB_ICONERROR);
    return doc;
}

CString CStitchoraApp::BuildOpenFilter(std::vector<int>& codes) {
    codes.assign(std::begin(kOpenFilterCodes), std::end(kOpenFilterCodes));
    // Every further machine format the file-type table names, once per
    // extension (DAT is already there).
    for (int code = kMachineCodeFirst; code <= kMachineCodeLast; ++code) {
        const CString ext = GetFileTypeFilter(code);
        if (ext.IsEmpty() || GetFileTypeFromPath(CString("x.") + ext) != code) continue;
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    }
    CString filter;
    for (int code : codes) filter += GetFileTypeFilterEntry(code, false) + "|";
    filter += "(*.*) All Files|*.*||";
    codes.push_back(kAllFilesCode);
    return filter;
}

void CStitchoraApp::ReportRefusedFile(const CString& path) {
    if (path.IsEmpty()) return;
    CString name, ext;
    SplitFilePath(path, nullptr, &name, nullptr, &ext, nullptr, nullptr);
    CString why = path[0] == '/' ? WhyFileCannotBeRead(path) : CFileException(CFileException::badPath).GetErrorMessage();
    if (why.IsEmpty()) why = NoReaderReason(name, ext);
    AfxMessageBox(LoadText(IDS_CANNOT_OPEN) + ": " + path + "\n" + why, MB_ICONERROR);
}

bool CStitchoraApp::IsAcceptableHandoverPath(const CString& path) {
    if (path.IsEmpty() || path[0] != '/' || path.GetLength() > 4096) return false;
    struct stat st {};
    if (::stat(path, &st) != 0 || !S_ISREG(st.st_mode) || ::access(path, R_OK) != 0) return false;
    CString ext;
    SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
    ext.MakeUpper();
    if (ext.IsEmpty()) return false;
    std::vector<int> codes;
    const auto entries = stitchora::win::ParseFileFilter(BuildOpenFilter(codes));
    // The last entry takes every file; only the named formats count.
    for (size_t i = 0; i + 1 < entries.size(); ++i)
        for (const CString& pattern : entries[i].patterns) {
            CString p(pattern);
            p.Trim();
            p.MakeUpper();
            if (p == "*." + ext) return true;
        }
    return false;
}

void CStitchoraApp::OnFileOpen() {
    g_bDesignFilterWithSibling = 1;
    std::vector<int> codes;
    const CString filter = BuildOpenFilter(codes);
    COwnFileOpenDlg dlg(TRUE, GetFileTypeFilter(kFileDesign), nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, filter);
    const int stored = std::atoi(GetProfileText(kDialogSection, "FileOpen_nFilterIndex", "0"));
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == stored) dlg.m_ofn.nFilterIndex = static_cast<DWORD>(i + 1);
    const CString start = GetProfileText(kDialogSection, "FileOpen_FullPathName", "");
    if (!start.IsEmpty()) dlg.m_ofn.lpstrInitialDir = start;
    dlg.m_bPreview = std::atoi(GetProfileText(kDialogSection, kPreviewKey, "0"));
    dlg.m_bDocInfo = std::atoi(GetProfileText(kDialogSection, kDocInfoKey, "0"));
    bool opened = false;
    const bool ok = dlg.DoModal() == IDOK;
    const DWORD index = dlg.m_ofn.nFilterIndex;
    const int code = index >= 1 && index <= codes.size() ? codes[index - 1] : kAllFilesCode;
    if (ok) {
        // A name whose extension names a format opens as that format; the
        // type list decides for the other names (and which DAT is meant).
        const CString path = dlg.GetPathName();
        CString ext;
        SplitFilePath(path, nullptr, nullptr, nullptr, &ext, nullptr, nullptr);
        CString upper(ext);
        upper.MakeUpper();
        if (upper == "DAT") {
            if (IsDatFormatCode(code)) saveformat::Set(code);
        } else if (GetFileTypeFromPath(path) < 0 && code != kAllFilesCode) {
            saveformat::Set(code);
        }
        CDocument* doc = OpenDocumentFile(path);
        saveformat::Clear();
        // The peculiar versions keep every opened design as a design file
        // at once; a foreign or failed open has nothing to keep.
        opened = doc && GetFileTypeFromPath(CString("x.") + ext) == kFileDesign;
    }
    WriteProfileIntText(kDialogSection, "FileOpen_nFilterIndex", code);
    CString folder;
    SplitFilePath(dlg.GetPathName(), nullptr, nullptr, nullptr, nullptr, nullptr, &folder);
    if (!folder.IsEmpty()) WriteProfileText(kDialogSection, "FileOpen_FullPathName", folder);
    WriteProfileIntText(kDialogSection, kPreviewKey, dlg.m_bPreview);
    WriteProfileIntText(kDialogSection, kDocInfoKey, dlg.m_bDocInfo);
    if (opened && (g_bPeculiarVersion || g_bPeculiarVersion1))
        if (auto* frame = dynamic_cast<CFrameWnd*>(m_pMainWnd))
            if (CView* view = frame->GetActiveFrame() ? frame->GetActiveFrame()->GetActiveView() : nullptr)
                view->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
}
