#include <sys/stat.h>

#include "app_test_support.h"
#include "platform/win/launch.h"

namespace apptest {
namespace {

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
        EXPECT_EQ(std::filesystem::is_directory(r.path), r.folderAfter) << r.path;
    }
}

TEST_F(AppTest, ExchangeFolderIsPrivateUnderTheRuntimeFolder) {
    const char* old = std::getenv("XDG_RUNTIME_DIR");
    const std::string kept = old ? old : "";
    setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
    CString name;
    ASSERT_TRUE(CStitchoraApp::GetDriveTempFolder(name));
    EXPECT_EQ(std::string(static_cast<const char*>(name)), (dir / "stitchora" / "KTTemp").string());
    struct stat st {};
    ASSERT_EQ(::stat(name, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    CString escape = "../x";
    EXPECT_FALSE(CStitchoraApp::GetDriveTempFolder(escape));
    if (old) setenv("XDG_RUNTIME_DIR", kept.c_str(), 1);
    else unsetenv("XDG_RUNTIME_DIR");
}

TEST_F(AppTest, RecentFilesKeepTheNewestFirstWithoutRepeats) {
    CStitchoraApp app(0x0804);
    for (const char* f : {"/a.HVD", "/b.HVD", "/c.HVD", "/a.HVD", "/d.HVD", "/e.HVD"}) app.AddToRecentFileList(f);
    std::vector<std::string> got;
    for (const CString& f : app.GetRecentFiles()) got.push_back(static_cast<const char*>(f));
    EXPECT_EQ(got, (std::vector<std::string>{"/e.HVD", "/d.HVD", "/a.HVD", "/c.HVD"}));
}

TEST_F(AppTest, WebCommandsWithoutAddressesAreGreyed) {
    CStitchoraApp app(0x0804);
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

TEST_F(AppTest, OnlyAbsoluteProgramsStart) {
    CStitchoraApp app(0x0804);
    driver.boxAnswer = IDOK;
    EXPECT_EQ(app.LaunchProgram("true", {}, TRUE), 0);
    EXPECT_EQ(app.LaunchProgram((dir / "missing").c_str(), {}, FALSE), 0);
    ASSERT_EQ(driver.recorded.size(), 1u);
    EXPECT_EQ(driver.recorded[0].text, "启动运用程序: true失败!");
    EXPECT_GT(app.LaunchProgram("/bin/true", {CString("; rm -rf /")}, TRUE), 0);
}

}  // namespace
}  // namespace apptest
