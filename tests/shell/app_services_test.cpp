/*
 * Exercises the application's services around the designs: folders, recent files, web addresses,
 * starting programs, fonts and window activation. Tests that need an application build their own
 * with a fixed language id, so results do not depend on the system's language. Many run a table of
 * inputs and outcomes, and where a refusal should be told to the user, the fixture's driver
 * records the box. The exchange folder test changes the process environment and has to restore it.
 */
#include <sys/stat.h>

#include "app_test_support.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/launch.h"
#include "platform/win/menu.h"
#include "shell/appfiles.h"

namespace test_file_shell_app_services_test {

using namespace ::apptest;

namespace apptest {
namespace {

// The rows depend on their order: "new" is first asked for without creating and must be absent,
// then created by the next row. Only one level is made, so "no/deeper" fails because its parent is
// missing.
TEST_F(AppTest, EnsureFolderTellsFoldersFromFiles) {
    const std::string file = Write("plain", "x");
    struct Row {
        std::string path;
        BOOL create;
        BOOL result;
        bool folderAfter;
    } rows[] = {{dir.string(), FALSE, TRUE, true},
                {file, FALSE, FALSE, false},
                {file, TRUE, FALSE, false},
                {(dir / "new").string(), FALSE, FALSE, false},
                {(dir / "new").string(), TRUE, TRUE, true},
                {(dir / "no" / "deeper").string(), TRUE, FALSE, false}};
    for (const Row& r : rows) {
        EXPECT_EQ(CStitchoraApp::EnsureFolder(r.path.c_str(), r.create), r.result) << r.path << " " << r.create;
        // Looks at the disk as well as the result, so a refused call that still made a folder, or
        // replaced the file by one, would be noticed.
        EXPECT_EQ(std::filesystem::is_directory(r.path), r.folderAfter) << r.path;
    }
}

TEST_F(AppTest, ExchangeFolderIsPrivateUnderTheRuntimeFolder) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    // Copied at once, because setenv may invalidate the text that getenv returned. Afterwards the
    // old pointer serves only to tell "was set" from "was not set".
    const std::string kept = old ? old : "";
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    CString name;
    // The name goes in empty and comes back as the full path, with KTTemp as the folder's name. A
    // name passed in is checked too: "../x" would leave the parent folder and is refused.
    ASSERT_TRUE(CStitchoraApp::GetDriveTempFolder(name));
    EXPECT_EQ(std::string(static_cast<const char*>(name)), (dir / "stitchora" / "KTTemp").string());
    struct stat st {};
    ASSERT_EQ(::stat(name, &st), 0);
    // The mask drops the file type bits and leaves the permissions, which must grant access to the
    // owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    CString escape = "../x";
    EXPECT_FALSE(CStitchoraApp::GetDriveTempFolder(escape));
    if (old) setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(AppTest, RecentFilesKeepTheNewestFirstWithoutRepeats) {
    CStitchoraApp app(0x0804);
    app.LoadStdProfileSettings(4);
    // With room for four, the list grows to c, b, a; the repeated a moves to the front (a, c, b);
    // d fills the last place; e then pushes out b, leaving e, d, a, c.
    for (const char* f : {"/a.HVD", "/b.HVD", "/c.HVD", "/a.HVD", "/d.HVD", "/e.HVD"}) app.AddToRecentFileList(f);
    std::vector<std::string> got;
    for (const CString& f : app.GetRecentFiles()) got.push_back(static_cast<const char*>(f));
    EXPECT_EQ(got, (std::vector<std::string>{"/e.HVD", "/d.HVD", "/a.HVD", "/c.HVD"}));
}

TEST_F(AppTest, WebCommandsWithoutAddressesAreGreyed) {
    CStitchoraApp app(0x0804);
    // The range includes both end ids, hence the <= in the loop.
    for (UINT id = CStitchoraApp::ID_WEB_FIRST; id <= CStitchoraApp::ID_WEB_LAST; ++id)
        EXPECT_TRUE(app.GetWebAddress(id).IsEmpty()) << id;
}

TEST(AppWeb, OnlyHttpsAddressesOpen) {
    struct Row {
        const char* address;
        bool secure;
    } rows[] = {{"https://example.org/help", true}, {"http://example.org", false}, {"file:///etc/passwd", false},
                {"https://", false}, {"javascript:alert(1)", false}, {"", false}};
    for (const Row& r : rows) EXPECT_EQ(stitchora::win::IsSecureWebAddress(r.address), r.secure) << r.address;
}

// The bare name is refused although a search of the PATH could find such a program. The last
// argument decides whether a failure is told: TRUE shows the box for "true", FALSE keeps the
// missing file silent, so exactly one box is recorded.
TEST_F(AppTest, OnlyAbsoluteProgramsStart) {
    CStitchoraApp app(0x0804);
    driver.boxAnswer = IDOK;
    EXPECT_EQ(app.LaunchProgram("true", {}, TRUE), 0);
    EXPECT_EQ(app.LaunchProgram((dir / "missing").c_str(), {}, FALSE), 0);
    ASSERT_EQ(driver.recorded.size(), 1u);
    EXPECT_EQ(driver.recorded[0].text, "启动运用程序: true失败!");
    // /bin/true ignores its arguments, so a positive result shows only that the program was
    // started.
    EXPECT_GT(app.LaunchProgram("/bin/true", {CString("; rm -rf /")}, TRUE), 0);
}

// A negative lfHeight asks for a character height, and kind 4 takes its size with either sign: 20
// and -16 give -20 and -16. A size of 0 for that kind, or a kind outside 0 to 4, makes no font.
// The character set follows the language id, not the kind.
TEST_F(AppTest, UiFontsByKind) {
    struct Row {
        WORD langId;
        int kind;
        int size;
        bool made;
        LONG height;
        LONG weight;
        const char* face;
        BYTE charSet;
    } rows[] = {{0x0804, 0, 0, true, -12, 400, "宋体", 134},
                {0x0404, 1, 0, true, -12, 400, "MS Sans Serif", 136},
                {0x0409, 2, 0, true, -12, 400, "Fixedsys", 1},
                {0x0804, 3, 0, true, -12, 700, "宋体", 134},
                {0x0804, 4, -16, true, -16, 400, "MS Sans Serif", 134},
                {0x0804, 4, 20, true, -20, 400, "MS Sans Serif", 134},
                {0x0804, 4, 0, false, 0, 0, "", 0},
                {0x0804, 5, 12, false, 0, 0, "", 0},
                {0x0804, -1, 12, false, 0, 0, "", 0}};
    for (const Row& r : rows) {
        CStitchoraApp app(r.langId);
        CFont font;
        // Starts from a valid font, so that finding it invalid afterwards proves it was released.
        ASSERT_TRUE(font.CreatePointFont(100, "Old"));
        EXPECT_EQ(app.CreateAppFont(font, r.kind, r.size) != FALSE, r.made) << r.kind << " " << r.size;
        // The old font is gone whether or not a new one was made.
        EXPECT_EQ(font.IsValid(), r.made) << r.kind << " " << r.size;
        if (!r.made) continue;
        const LOGFONT& lf = font.LogFont();
        EXPECT_EQ(lf.lfHeight, r.height) << r.kind;
        EXPECT_EQ(lf.lfWeight, r.weight) << r.kind;
        EXPECT_STREQ(lf.lfFaceName, r.face) << r.kind;
        EXPECT_EQ(lf.lfCharSet, r.charSet) << r.kind;
    }
}

TEST(AppFiles, SiblingProgramOnlyForTheCadKind) {
    CString folder;
    GetModuleFolder(folder);
    EXPECT_EQ(GetSiblingProgramPath(3), folder + "Plenvo/Plenvo.exe");
    for (int kind : {0, 1, 2, 4}) EXPECT_TRUE(GetSiblingProgramPath(kind).IsEmpty()) << kind;
}

TEST_F(AppTest, ActivationRestoresAMinimisedWindow) {
    CStitchoraApp app(0x0804);
    // No main window is set yet, so a null argument has nothing to fall back on and the call
    // fails.
    EXPECT_FALSE(app.ActivateWindow(nullptr));
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(0, WS_OVERLAPPEDWINDOW));
    app.m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(frame->IsIconic());
    // Null now stands for the main window. It was maximised before being minimised, but only its
    // being restored and visible is checked.
    EXPECT_TRUE(app.ActivateWindow(nullptr));
    EXPECT_FALSE(frame->IsIconic());
    EXPECT_TRUE(frame->IsWindowVisible());
    frame->ShowWindow(SW_HIDE);
    // Here the window is named outright and is hidden rather than minimised; activation must show
    // it as well.
    EXPECT_TRUE(app.ActivateWindow(frame));
    EXPECT_TRUE(frame->IsWindowVisible());
    frame->DestroyWindow();
    app.m_pMainWnd = nullptr;
}

TEST_F(AppTest, RecentFilesFillTheMenuAndGoneFilesLeaveIt) {
    CStitchoraApp app(0x0804);
    app.LoadStdProfileSettings(4);
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenuText("POPUP \"File\"\n  ITEM 57601 \"Open\"\n  ITEM 57616 \"Recent\"\n"
                                  "  SEPARATOR\n  ITEM 57665 \"Exit\"\nEND\n"));
    CMenu* file = menu.GetSubMenu(0);
    // Each call first lets the application update the menu and only then reads it, so the count
    // already includes entries added for recent files. A separator has no text and appears as an
    // empty string.
    auto items = [&] {
        file->UpdateCommandUI(&app, TRUE);
        std::vector<std::string> out;
        for (int i = 0; i < file->GetMenuItemCount(); ++i) {
            CString text;
            file->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            const bool grey = file->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED;
            out.push_back(std::string(text) + (grey ? " (grey)" : ""));
        }
        return out;
    };
    // With no recent files the placeholder keeps its place and text but is greyed.
    EXPECT_EQ(items(), (std::vector<std::string>{"Open", "Recent (grey)", "", "Exit"}));
    const std::string a = Write("a.HVD", std::string(4, '\0'));
    app.AddToRecentFileList(a.c_str());
    // Added last, so the missing file takes the first position, which is the one opened below.
    // Once it is dropped, the existing file moves up from &2 to &1.
    app.AddToRecentFileList("/gone.HVD");
    EXPECT_EQ(items(), (std::vector<std::string>{"Open", "&1 /gone.HVD", "&2 " + a, "", "Exit"}));
    // A file that is gone cannot be opened and leaves the list.
    driver.boxAnswer = IDOK;
    app.OnOpenRecentFile(CWinApp::ID_FILE_MRU_FILE1);
    EXPECT_EQ(items(), (std::vector<std::string>{"Open", "&1 " + a, "", "Exit"}));
}

}  // namespace
}  // namespace apptest

}  // namespace test_file_shell_app_services_test
