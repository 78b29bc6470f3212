// Services of the application: other programs, the maker's web pages and
// bringing a window forward.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>

#include "foundation/restext.h"
#include "foundation/commandid.h"
#include "platform/base/langid.h"
#include "platform/base/profile.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/launch.h"
#include "platform/win/cwnd.h"
#include "platform/win/menu.h"
#include "platform/win/singleinstance.h"
#include "shell/appfiles.h"
#include "shell/devicelinkdlgs.h"
#include "shell/mainframe.h"
#include "shell/mainframeshared.h"
#include "shell/stitchoraapp.h"
#include "ui/dialogs/cutterdlg.h"
#include "ui/print/plottersheet.h"
#include "view/drawingview.h"

namespace {

constexpr UINT IDS_LAUNCH_FAILED = 4314;
// The addresses of the web commands, a read-only file of the program:
// section "WEB", key the command id, with "<id>_zh" for the page of Chinese
// systems where the command has one.
constexpr const char* kWebFile = "weblinks.ini";
constexpr const char* kWebSection = "WEB";
// The commands with a page of their own for Chinese systems.
constexpr UINT kWebHome = 57671;
constexpr UINT kWebFeedback = 57672;
constexpr const char* kDefaultTempName = "KTTemp";
// UI font faces.
constexpr UINT IDS_SANS_FACE = 2020;
constexpr UINT IDS_DIALOG_FACE = 2029;
constexpr const char* kFixedFace = "Fixedsys";
constexpr const char* kFallbackFace = "MS Sans Serif";
constexpr int kSizedFontKind = 4;
constexpr BYTE kVariablePitch = 2;
// The sibling CAD program, kind 3, in its folder beside the program.
constexpr int kSiblingCad = 3;
constexpr const char* kSiblingCadPath = "Plenvo/Plenvo.exe";
constexpr mode_t kPrivateFolderMode = 0700;

// The program's fonts for the code that has no window of its own (the
// labels of the function-code symbols).
BOOL CreateRunningAppFont(CFont& font, int kind, int size) {
    const CStitchoraApp* app = GetStitchoraApp();
    return app ? app->CreateAppFont(font, kind, size) : FALSE;
}
// The comma expression stores the function pointer during static initialisation and yields true;
// the constant exists only for that side effect.
const bool g_appFontInstalled = (g_pfnCreateAppFont = &CreateRunningAppFont, true);

}  // namespace

// The web commands share one handler pair over an id range. The handler receives the command id,
// which GetWebAddress turns into the key of the address file, so an entry there is what enables a
// command.
BEGIN_MESSAGE_MAP(CStitchoraApp, CWinApp)
    ON_COMMAND(CommandId::FileNew, &CWinApp::OnFileNew)
    ON_COMMAND(CommandId::FileOpen, &CStitchoraApp::OnFileOpen)
    ON_COMMAND_RANGE(CommandId::WebHome, CommandId::WebNews, &CStitchoraApp::OnWebCommand)
    ON_UPDATE_COMMAND_UI_RANGE(CommandId::WebHome, CommandId::WebNews, &CStitchoraApp::OnUpdateWebCommand)
    ON_COMMAND(CommandId::HelpAbout, &CStitchoraApp::OnAppAbout)
    ON_COMMAND(CommandId::FileBrowse, &CStitchoraApp::OnFileBrowse)
    ON_UPDATE_COMMAND_UI(CommandId::FileBrowse, &CStitchoraApp::OnUpdateFileBrowse)
    ON_COMMAND(CommandId::FilePaperTape, &CStitchoraApp::OnPaperTapeLink)
    ON_COMMAND(CommandId::FileDiskDrive, &CStitchoraApp::OnDiskReaderLink)
    ON_COMMAND(CommandId::FileEmbroideryMachine, &CStitchoraApp::OnEmbMachineLink)
    ON_COMMAND(CommandId::FilePlotter, &CStitchoraApp::OnPlotterLink)
    ON_COMMAND(CommandId::FileCutter, &CStitchoraApp::OnCutterLink)
END_MESSAGE_MAP()

void CStitchoraApp::OnUpdateFileBrowse(CCmdUI* pCmdUI) {
    CMainFrame* frame = GetMainFrame();
    const CDrawingView* view = frame ? frame->GetActiveDrawingView() : nullptr;
    // Without an active drawing view the command stays enabled; with one, it needs tool state 0
    // and no printing in progress.
    pCmdUI->Enable(!view || (view->m_nToolState == 0 && !view->m_bPrinting));
}

void CStitchoraApp::OnPaperTapeLink() {
    CPaperTapeDlg dlg(*this, m_pMainWnd);
    dlg.DoModal();
}

void CStitchoraApp::OnDiskReaderLink() {
    CDiskReaderDlg dlg(*this, m_pMainWnd);
    dlg.DoModal();
}

void CStitchoraApp::OnEmbMachineLink() {
    CEmbMachineDlg dlg(*this, m_pMainWnd);
    dlg.DoModal();
}

void CStitchoraApp::OnPlotterLink() {
    // The caption is the command's tooltip, the part after the line break.
    CString caption = LoadResString(CommandNumber(CommandId::FilePlotter), 0);
    const int lineBreak = caption.Find('\n');
    // "Plot the design\nPlotter" gives "Plotter"; a text without a line break is used whole.
    if (lineBreak >= 0) caption = caption.Mid(lineBreak + 1);
    CPlotterSheet sheet(*this, caption, m_pMainWnd, 0, CPlotterSheet::kTaskPlotter);
    sheet.DoModal();
}

void CStitchoraApp::OnCutterLink() {
    CCutterDlg dlg(*this, m_pMainWnd);
    dlg.DoModal();
}

// Returns the new process id, or 0 on failure. Started ids are also collected in m_programs. The
// failure message appears only when bReport is set, with the path put in place of "%1"; a null
// path is treated as empty text.
long long CStitchoraApp::LaunchProgram(const char* path, const std::vector<CString>& args, BOOL bReport) {
    const long long pid = stitchora::win::LaunchProgram(CString(path ? path : ""), args);
    if (pid > 0) {
        m_programs.push_back(pid);
        return pid;
    }
    if (bReport) {
        CString text = LoadResString(IDS_LAUNCH_FAILED, 0);
        text.Replace("%1", path ? path : "");
        AfxMessageBox(text, MB_OK);
    }
    return 0;
}

// TRUE means that a folder stands at the path on return. An existing file of another kind gives
// FALSE, even with bCreate. Only the last path component is created, so its parent must exist
// already.
BOOL CStitchoraApp::EnsureFolder(const char* path, BOOL bCreate) {
    if (!path || !*path) return FALSE;
    struct stat st {};
    if (::stat(path, &st) == 0) return S_ISDIR(st.st_mode) ? TRUE : FALSE;
    return bCreate && ::mkdir(path, kPrivateFolderMode) == 0 ? TRUE : FALSE;
}

// The name is both input and output: "" becomes "KTTemp" and then the full path below the runtime
// folder. A returned path must not be passed in again, because its slashes would be refused.
BOOL CStitchoraApp::GetDriveTempFolder(CString& name) {
    if (name.IsEmpty()) name = kDefaultTempName;
    // A name is one folder below the private runtime folder, never a path.
    if (name.Find('/') >= 0 || name == "." || name == "..") return FALSE;
    const CString base = stitchora::win::CSingleInstance::DefaultFolder();
    if (base.IsEmpty()) return FALSE;
    // From here the caller's string holds the full path, even if creating the folder then fails.
    name = base + "/" + name;
    return EnsureFolder(name, TRUE);
}

// A null window stands for the main window. The result is FALSE when there is no window handle,
// and otherwise tells whether the window is or became the foreground one.
BOOL CStitchoraApp::ActivateWindow(CWnd* pWnd) {
    if (!pWnd) pWnd = m_pMainWnd;
    if (!pWnd || !pWnd->GetSafeHwnd()) return FALSE;
    if (CWnd::GetForegroundWindow() == pWnd) return TRUE;
    // A hidden window is shown and a minimised one restored before it is asked to the foreground,
    // so that the user can see what was activated.
    if (!pWnd->IsWindowVisible()) pWnd->ShowWindow(SW_SHOW);
    if (pWnd->IsIconic()) pWnd->ShowWindow(SW_RESTORE);
    return pWnd->SetForegroundWindow();
}

// Kinds 0 to 3 have a fixed height of 12 and ignore size; kind 4 takes its height from size, whose
// sign does not matter. The old font object is deleted first, so after a FALSE result the caller's
// font no longer holds it.
BOOL CStitchoraApp::CreateAppFont(CFont& font, int kind, int size) const {
    font.DeleteObject();
    constexpr int kHeight = 12;
    struct Kind {
        int faceId;  // 0: the fixed face
        int weight;
    };
    // Indexed directly by kind: the order of the entries is part of the interface, and the last
    // index must remain kSizedFontKind.
    constexpr Kind kKinds[] = {{IDS_DIALOG_FACE, FW_NORMAL}, {IDS_SANS_FACE, FW_NORMAL}, {0, FW_NORMAL},
                               {IDS_DIALOG_FACE, FW_BOLD}, {IDS_SANS_FACE, FW_NORMAL}};
    if (kind < 0 || kind > kSizedFontKind || (kind == kSizedFontKind && size == 0)) return FALSE;
    LOGFONT lf{};
    // A negative height asks for the character height rather than the cell height. Kind 4 with
    // size 20 or -20 gives -20; kind 1 with size 20 still gives -12.
    lf.lfHeight = -(kind == kSizedFontKind ? std::abs(size) : kHeight);
    lf.lfWeight = kKinds[kind].weight;
    lf.lfCharSet = m_nCharSet;
    lf.lfPitchAndFamily = kVariablePitch;
    CString face = kKinds[kind].faceId ? LoadResString(kKinds[kind].faceId, 0) : CString(kFixedFace);
    if (face.IsEmpty()) face = kFallbackFace;
    // snprintf cuts a long face name to the array and still terminates it.
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", static_cast<const char*>(face));
    return font.CreateFontIndirect(&lf);
}

// Builds the path without checking that the program exists. GetModuleFolder's result ends in '/',
// so the relative path is appended without a separator.
CString GetSiblingProgramPath(int kind) {
    if (kind != kSiblingCad) return CString();
    CString folder;
    GetModuleFolder(folder);
    return folder + kSiblingCadPath;
}

// Gives the address for a web command, or an empty string when the id is out of range, has no
// entry, or its entry fails the address check. The menu state, the web commands and the About box
// rely on that empty result.
CString CStitchoraApp::GetWebAddress(UINT nID) const {
    if (nID < ID_WEB_FIRST || nID > ID_WEB_LAST) return CString();
    const CString file = CString(stitchora::win::ResourceDir()) + "/" + kWebFile;
    CString key;
    key.Format("%u", nID);
    CString address;
    // On a Chinese system id 57671 looks up "57671_zh" first and falls back to "57671" when that
    // is empty; the other ids go straight to the plain key.
    if ((nID == kWebHome || nID == kWebFeedback) && IsChineseLangID(m_wSystemLangId))
        address = GetPrivateProfileString(kWebSection, key + "_zh", "", file);
    if (address.IsEmpty()) address = GetPrivateProfileString(kWebSection, key, "", file);
    // The check comes after the fallback, so a Chinese entry that fails it gives an empty result
    // and the plain key is not tried.
    return stitchora::win::IsSecureWebAddress(address) ? address : CString();
}

// The address is looked up again here rather than relying on the menu state, so a command that
// arrives without an address does nothing.
void CStitchoraApp::OnWebCommand(UINT nID) {
    const CString address = GetWebAddress(nID);
    if (!address.IsEmpty()) stitchora::win::OpenWebAddress(address);
}

void CStitchoraApp::OnUpdateWebCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(!GetWebAddress(pCmdUI->m_nID).IsEmpty()); }
