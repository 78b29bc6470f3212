// The main frame's pattern, motif and object clipboards: the lists, their
// current items, and the two clipboard files that keep the pattern and motif
// lists from one run to the next.
#include <sys/stat.h>

#include <filesystem>

#include "document/objectparamset.h"
#include "foundation/objectlist.h"
#include "foundation/profileaccess.h"
#include "foundation/restext.h"
#include "foundation/settings.h"
#include "library/motif.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/needlepointquery.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/base/archive.h"
#include "platform/base/file.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "shell/stitchoraapp.h"

namespace {

constexpr const char* kClipSection = "CLIPBOARD";
constexpr const char* kClipFolder = "Clipboard";
constexpr int kPatternType = 700;
constexpr int kMotifType = 704;
// Texts of the start-up stage.
constexpr UINT kIdLoadingPatterns = 3842;  // "装载图案剪贴版 ..."
constexpr UINT kIdLoadingMotifs = 3843;    // "装载小花样剪贴版 ..."
// Messages of failed loads and saves.
constexpr UINT kIdLoadSetAside = 6460;
constexpr UINT kIdLoadFailed = 6461;
constexpr UINT kIdSaveFailed = 6462;
constexpr int kArchiveBuffer = 4096;
// Names tried for a file set aside before one is found free.
constexpr int kSetAsideTries = 100;

// What differs between the pattern and motif clipboards, so that reading, writing and selecting
// can share one set of functions.
struct ClipKind {
    const char* fileName;
    // Profile key for the current item's index. Its exact spelling is part of the stored data;
    // altering it would lose the selection saved earlier.
    const char* indexKey;
    int type;
    // The classes the file's list may hold (the second may be none).
    const CRuntimeClass* elementClasses[2];
};
const ClipKind& KindOf(int kind) {
    static const ClipKind kinds[2] = {
        {"Pattern.CLP", "nSelctedPatternIndex", kPatternType,
         {RUNTIME_CLASS(CVectorPattern), RUNTIME_CLASS(CBitmapPattern)}},
        {"Motif.CLP", "nSelctedMotifIndex", kMotifType, {RUNTIME_CLASS(CMotif), nullptr}},
    };
    // Any value other than kClipMotif selects the pattern row, so callers that can receive other
    // kinds test them first.
    return kinds[kind == CMainFrame::kClipMotif ? 1 : 0];
}

// Compares pos with the list's own positions and never reads through it, so the position of a
// removed item is simply not found. An item of another type also gives null and index -1. For the
// third item the index is 2.
CObject* FindClip(const CObList& list, POSITION pos, int type, int* index) {
    if (index) *index = -1;
    if (!pos || list.IsEmpty()) return nullptr;
    int n = 0;
    for (POSITION p = list.GetHeadPosition(); p; ++n) {
        const POSITION here = p;
        CObject* obj = list.GetNext(p);
        if (here != pos) continue;
        if (GetPatternType(obj) != type) return nullptr;
        if (index) *index = n;
        return obj;
    }
    return nullptr;
}

// The reason goes on a line of its own below the formatted message, and is left out when empty.
void ReportFileError(UINT id, const char* path, const char* extra, const CString& reason) {
    CString text;
    AfxFormatString2(text, id, path, extra);
    if (!reason.IsEmpty()) text += "\n" + reason;
    AfxMessageBox(text, MB_ICONERROR);
}

// The whole list into a temporary file renamed over path when complete.
BOOL WriteClipFile(CObList& list, const char* path) {
    CString reason;
    try {
        CSafeSaveFile file;
        CFileException error;
        if (file.Open(path, CFile::modeCreate | CFile::modeWrite, &error)) {
            CArchive ar(&file, CArchive::store, kArchiveBuffer);
            list.Serialize(ar, nullptr);
            // Closing the archive flushes its buffer into the file, so it must come before the
            // file is closed and takes its final name.
            ar.Close();
            file.Close();
            return TRUE;
        }
        // A failed open arrives here through the error object, a failed write through the catch
        // below; both end in the same message.
        reason = error.GetErrorMessage();
    } catch (const CException& e) {
        reason = e.GetErrorMessage();
    }
    ReportFileError(kIdSaveFailed, path, "", reason);
    return FALSE;
}

// Reads the file's list into out (empty before); every element must be of
// one of the kind's classes. False with the reason, and out empty, when any
// part fails.
bool ReadClipFile(const char* path, const ClipKind& kind, CObList& out, CString& reason) {
    try {
        CFile file;
        CFileException error;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyWrite, &error)) {
            reason = error.GetErrorMessage();
            return false;
        }
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        const CRuntimeClass* const* classes = kind.elementClasses;
        // With one permitted class the list reader is given that class directly. With two it can
        // only be told CObject, and the loop below does the real check.
        out.Serialize(ar, classes[1] ? RUNTIME_CLASS(CObject) : classes[0]);
        ar.Close();
        for (POSITION p = out.GetHeadPosition(); p;) {
            const CObject* obj = out.GetNext(p);
            if (!obj->IsKindOf(classes[0]) && !(classes[1] && obj->IsKindOf(classes[1])))
                AfxThrowArchiveException(CArchiveException::badClass, nullptr, kind.fileName);
        }
        return true;
    } catch (const CException& e) {
        reason = e.GetErrorMessage();
    }
    // Reached after the archive and file have gone out of scope. Objects read before the failure
    // belong to out and are deleted with it.
    DeleteAllObjects(out);
    return false;
}

// A file that cannot be read is renamed beside itself, so that the next
// save does not overwrite what a later version or a repair might recover.
CString SetAside(const CString& path) {
    // Tries Pattern.CLP.bad, then Pattern.CLP.1.bad and so on up to .99.bad. A failed rename ends
    // the search, and the empty result tells the caller that the file is still in its place.
    for (int i = 0; i < kSetAsideTries; ++i) {
        CString target = path;
        if (i > 0) {
            CString n;
            n.Format(".%d", i);
            target += n;
        }
        target += ".bad";
        struct stat st;
        // lstat looks at the name itself, so even a symbolic link that leads nowhere counts as
        // taken.
        if (lstat(target, &st) == 0) continue;
        if (std::rename(path, target) == 0) return target;
        break;
    }
    return CString();
}

}  // namespace

// The list owns its objects. The global current-item pointers are cleared first when they refer to
// one of them, so that they do not outlive it.
CMainFrame::ClipList::~ClipList() {
    for (POSITION p = GetHeadPosition(); p;) {
        const CObject* obj = GetNext(p);
        if (obj == g_pCurPatternClip) g_pCurPatternClip = nullptr;
        if (obj == g_pCurMotifClip) g_pCurMotifClip = nullptr;
    }
    DeleteAllObjects(*this);
}

// ---------------------------------------------------------------- the lists

POSITION CMainFrame::AddPatternClip(CObject* pattern) {
    // The list takes ownership and the new item becomes the current one. A null pattern changes
    // nothing, not even the current item.
    if (!pattern) return nullptr;
    m_posCurPattern = m_patternClips.AddTail(pattern);
    PublishCurrentClips();
    return m_posCurPattern;
}

POSITION CMainFrame::AddMotifClip(CObject* motif) {
    if (!motif) return nullptr;
    m_posCurMotif = m_motifClips.AddTail(motif);
    PublishCurrentClips();
    return m_posCurMotif;
}

CVectorPattern* CMainFrame::FindPatternClip(POSITION pos, int* index) const {
    return static_cast<CVectorPattern*>(FindClip(m_patternClips, pos, kPatternType, index));
}

CMotif* CMainFrame::FindMotifClip(POSITION pos, int* index) const {
    return static_cast<CMotif*>(FindClip(m_motifClips, pos, kMotifType, index));
}

// Looks the current position up again on each call and forgets it when the item is gone or of
// another type, so a caller gets either a listed pattern or null.
CVectorPattern* CMainFrame::GetCurPatternClip() {
    CVectorPattern* pattern = FindPatternClip(m_posCurPattern);
    if (!pattern) m_posCurPattern = nullptr;
    PublishCurrentClips();
    return pattern;
}

CMotif* CMainFrame::GetCurMotifClip() {
    CMotif* motif = FindMotifClip(m_posCurMotif);
    if (!motif) m_posCurMotif = nullptr;
    PublishCurrentClips();
    return motif;
}

int CMainFrame::GetCurPatternIndex() const {
    int index = -1;
    FindPatternClip(m_posCurPattern, &index);
    return index;
}

int CMainFrame::GetCurMotifIndex() const {
    int index = -1;
    FindMotifClip(m_posCurMotif, &index);
    return index;
}

// Copies the current items into the two globals. Whatever changes a position or deletes list items
// has to call this afterwards, or the globals keep the old objects.
void CMainFrame::PublishCurrentClips() const {
    g_pCurPatternClip = FindPatternClip(m_posCurPattern);
    g_pCurMotifClip = FindMotifClip(m_posCurMotif);
}

// The position is not checked here; one that is not in the list publishes null.
void CMainFrame::SetCurPatternClip(POSITION pos) {
    m_posCurPattern = pos;
    PublishCurrentClips();
}

void CMainFrame::SetCurMotifClip(POSITION pos) {
    m_posCurMotif = pos;
    PublishCurrentClips();
}

// Keeps a selection that is still valid and otherwise falls back to the first item, or to none
// when the list is empty. The parameter set's own pattern position is repaired in the same way,
// but only when there is a pattern to point to.
void CMainFrame::RefreshClipSelection() {
    if (!FindMotifClip(m_posCurMotif)) m_posCurMotif = m_motifClips.GetHeadPosition();
    if (!FindPatternClip(m_posCurPattern)) m_posCurPattern = m_patternClips.GetHeadPosition();
    CObjectParamSet& params = GetObjectParams();
    if (!FindPatternClip(params.m_posSysPattern) && !m_patternClips.IsEmpty())
        params.m_posSysPattern = m_patternClips.GetHeadPosition();
    PublishCurrentClips();
}

// ---------------------------------------------------------------- the files

void CMainFrame::GetClipFilePath(CString& path, int kind) const {
    // For an unknown kind path is left as the caller passed it.
    if (kind != kClipPattern && kind != kClipMotif) return;
    path = UserDataFolder() + "/" + kClipFolder + "/" + KindOf(kind).fileName;
}

int CMainFrame::EnsureClipFolder(int create) const {
    const std::filesystem::path folder((UserDataFolder() + "/" + kClipFolder).c_str());
    std::error_code ec;
    // The error_code overloads report failure without throwing. The folder is tested again after
    // creation, so 1 is returned only when a directory is really there.
    if (std::filesystem::is_directory(folder, ec)) return 1;
    if (!create) return 0;
    std::filesystem::create_directories(folder, ec);
    return !ec && std::filesystem::is_directory(folder, ec) ? 1 : 0;
}

int CMainFrame::IsClipFileUsable(int kind) const {
    if (kind != kClipPattern && kind != kClipMotif) return 0;
    CString path;
    GetClipFilePath(path, kind);
    struct stat st;
    // Missing, empty and non-regular files count as nothing to load; the start-up loaders return
    // TRUE for them without a message.
    return stat(path, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0 ? 1 : 0;
}

BOOL CMainFrame::SavePatternClipAs(const char* path) { return WriteClipFile(m_patternClips, path); }
BOOL CMainFrame::SaveMotifClipAs(const char* path) { return WriteClipFile(m_motifClips, path); }

BOOL CMainFrame::SavePatternClip() {
    // The result is not needed: without the folder the file cannot be opened, and WriteClipFile
    // reports that to the user.
    EnsureClipFolder(1);
    CString path;
    GetClipFilePath(path, kClipPattern);
    return SavePatternClipAs(path);
}

BOOL CMainFrame::SaveMotifClip() {
    EnsureClipFolder(1);
    CString path;
    GetClipFilePath(path, kClipMotif);
    return SaveMotifClipAs(path);
}

namespace {

// Replaces the list by the file's; the current item is none afterwards.
// The file is read whole into a list of its own first: a library chosen by
// the user that cannot be read leaves the list and its current item as they
// were (else the emptied list would overwrite the clipboard file at exit).
// At start-up a failed read leaves the list empty and the file set aside.
BOOL LoadClipList(CMainFrame& frame, int kind, const char* path, bool setAside) {
    CObList& list = kind == CMainFrame::kClipMotif ? frame.m_motifClips : frame.m_patternClips;
    POSITION& current = kind == CMainFrame::kClipMotif ? frame.m_posCurMotif : frame.m_posCurPattern;
    CObList read;
    CString reason;
    const bool ok = ReadClipFile(path, KindOf(kind), read, reason);
    if (ok || setAside) {
        current = nullptr;
        DeleteAllObjects(list);
        // AddTail copies only the pointers, so read must then be emptied without deleting; from
        // here on the list alone owns the objects.
        list.AddTail(&read);
        read.RemoveAll();
    }
    // Runs on success and failure alike, because after a replacement the globals would still point
    // at the deleted objects.
    frame.PublishCurrentClips();
    if (ok) return TRUE;
    const CString aside = setAside ? SetAside(path) : CString();
    ReportFileError(aside.IsEmpty() ? kIdLoadFailed : kIdLoadSetAside, path, aside, reason);
    return FALSE;
}

}  // namespace

BOOL CMainFrame::LoadPatternClipFrom(const char* path) { return LoadClipList(*this, kClipPattern, path, false); }
BOOL CMainFrame::LoadMotifClipFrom(const char* path) { return LoadClipList(*this, kClipMotif, path, false); }

BOOL CMainFrame::LoadPatternClip() {
    if (!IsClipFileUsable(kClipPattern)) return TRUE;
    CString path;
    GetClipFilePath(path, kClipPattern);
    return LoadClipList(*this, kClipPattern, path, true);
}

BOOL CMainFrame::LoadMotifClip() {
    if (!IsClipFileUsable(kClipMotif)) return TRUE;
    CString path;
    GetClipFilePath(path, kClipMotif);
    return LoadClipList(*this, kClipMotif, path, true);
}

void CMainFrame::LoadClipboards() {
    CProfileAccess* profile = GetProfile();
    // The list is loaded before its index is applied, since a load sets the current item to none.
    // A missing index (-1) or one beyond the end of the list selects nothing new.
    for (const int kind : {kClipPattern, kClipMotif}) {
        if (CStitchoraApp* app = GetStitchoraApp())
            app->SetSplashText(LoadResString(kind == kClipMotif ? kIdLoadingMotifs : kIdLoadingPatterns, 0));
        CObList& list = kind == kClipMotif ? m_motifClips : m_patternClips;
        POSITION& current = kind == kClipMotif ? m_posCurMotif : m_posCurPattern;
        if (kind == kClipMotif) LoadMotifClip();
        else LoadPatternClip();
        const int index = profile ? profile->GetProfileIntText(kClipSection, KindOf(kind).indexKey, -1) : -1;
        if (index >= 0)
            if (POSITION pos = list.FindIndex(index)) current = pos;
    }
    PublishCurrentClips();
}

void CMainFrame::SaveClipboards() {
    CProfileAccess* profile = GetProfile();
    SavePatternClip();
    // The index is counted in the list just saved, so that it fits the file at the next start.
    // With no current item -1 is written, which LoadClipboards reads as no selection.
    if (profile) profile->WriteProfileIntText(kClipSection, KindOf(kClipPattern).indexKey, GetCurPatternIndex());
    SaveMotifClip();
    if (profile) profile->WriteProfileIntText(kClipSection, KindOf(kClipMotif).indexKey, GetCurMotifIndex());
}

// ---------------------------------------------------------------- the object clipboard

int CMainFrame::ClearClipObjects() {
    DeleteAllObjects(m_clipObjects);
    return 0;
}

// Moves the clipboard's objects into list, deleting what list held before. RemoveAll drops the
// pointers without deleting, so each object keeps one owner. RestoreClipObjects is the reverse and
// likewise deletes what the clipboard holds by then.
void CMainFrame::SaveClipObjects(CObList& list) {
    DeleteAllObjects(list);
    list.AddTail(&m_clipObjects);
    m_clipObjects.RemoveAll();
}

void CMainFrame::RestoreClipObjects(CObList& list) {
    DeleteAllObjects(m_clipObjects);
    m_clipObjects.AddTail(&list);
    list.RemoveAll();
}

const NeedlePoint* CMainFrame::GetClipFirstStitchBlock() const { return GetListFirstStitchBlock(m_clipObjects); }

// Objects that have no needle point are passed over; null means that no object in the list has
// one.
const NeedlePoint* CMainFrame::GetListFirstStitchBlock(const CObList& list) {
    for (POSITION p = list.GetHeadPosition(); p;)
        if (const NeedlePoint* first = GetFirstNeedlePoint(list.GetNext(p))) return first;
    return nullptr;
}

void CMainFrame::SetClipNodePosition(int dx, int dy) { SetListNodePosition(m_clipObjects, dx, dy); }

// dx and dy are a shift and not a target position, so repeated calls add up: (5, 0) twice moves
// the objects by 10. A zero shift returns without touching them.
void CMainFrame::SetListNodePosition(CObList& list, int dx, int dy) {
    if (dx == 0 && dy == 0) return;
    for (POSITION p = list.GetHeadPosition(); p;) OffsetObject(list.GetNext(p), dx, dy);
}
