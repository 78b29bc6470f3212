#include <QCoreApplication>

#include "app_test_support.h"
#include "platform/win/layoutdirection.h"
#include "platform/win/menu.h"
#include "shell/mainframe.h"

namespace test_file_shell_app_language_test {

using namespace ::apptest;

namespace apptest {
namespace {

TEST(AppLanguage, DefaultFollowsTheSystemLanguage) {
    struct Row {
        WORD langId;
        int code;
    } rows[] = {{0x0804, 0}, {0x0404, 1}, {0x0C04, 1}, {0x1004, 1}, {0x040A, 200}, {0x0C0A, 200},
                {0x480A, 200}, {0x500A, 200}, {0x540A, 10}, {0x0401, 10}, {0x041E, 10}, {0x0409, 10}};
    for (const Row& r : rows) EXPECT_EQ(DefaultLanguageForLangId(r.langId), r.code) << std::hex << r.langId;
}

constexpr const char* kMenu = "POPUP \"&Archivo\"\n  ITEM 57601 \"&Abrir\"\nEND\n";
constexpr const char* kDesignMenu = "POPUP \"&Diseño\"\n  ITEM 57603 \"&Guardar\"\nEND\n";

// A main frame that records what its tool windows were told.
class LanguageFrame : public CMainFrame {
public:
    std::vector<int>* toolEvents = nullptr;
    void UpdateToolWindows(int event) override { toolEvents->push_back(event); }
};

class AppLanguageTest : public AppTest {
protected:
    void TearDown() override {
        if (frame) {
            app->CloseAllDocuments(TRUE);
            frame->DestroyWindow();
            app->m_pMainWnd = nullptr;
        }
        app.reset();
        stitchora::win::SetLanguageResourceFolder("");
        AppTest::TearDown();
    }
    CStitchoraApp& MakeApp(WORD langId) {
        app = std::make_unique<CStitchoraApp>(langId);
        app->SetLanguageFolder((dir / "lang").c_str());
        return *app;
    }
    // A catalogue folder with the frame's menu, optionally the design
    // windows' menu (designMenu: its text) and one translated string.
    void MakeCatalogue(const char* name, bool withDesignMenu, const char* designMenu = kDesignMenu) {
        const auto folder = dir / "lang" / name;
        std::filesystem::create_directories(folder / "menus");
        std::ofstream(folder / "strings.txt") << "57352\tStitchora\n";
        std::ofstream(folder / "menus" / "128.menu") << kMenu;
        if (withDesignMenu) std::ofstream(folder / "menus" / "129.menu") << designMenu;
    }
    // The application with a main frame and the design windows' template.
    void StartWithFrame(CStitchoraApp& a) {
        frame = new LanguageFrame;
        frame->toolEvents = &toolEvents;
        ASSERT_TRUE(frame->LoadFrame(128, WS_OVERLAPPEDWINDOW));
        a.m_pMainWnd = frame;
        a.AddDocTemplate(new CMultiDocTemplate(129, RUNTIME_CLASS(RecordingDoc), RUNTIME_CLASS(CMDIChildWnd),
                                               RUNTIME_CLASS(RecordingView)));
    }
    static CString TopItem(CMenu* menu) {
        CString text;
        if (menu) menu->GetMenuString(0, text, MF_BYPOSITION);
        return text;
    }

    std::unique_ptr<CStitchoraApp> app;
    LanguageFrame* frame = nullptr;
    std::vector<int> toolEvents;
};

// A first start on a system whose language has no catalogue asks nothing:
// it starts in the built-in language and keeps the stored choice for the
// day the catalogue is there.
TEST_F(AppLanguageTest, MissingCatalogueFallsBackWithoutAQuestion) {
    struct Row {
        WORD system;
        int stored;
        const char* kept;
    } rows[] = {{0x0409, 10, "<none>"}, {0x0804, 300, "<none>"}, {0x0C0A, 200, "<none>"}};
    for (const Row& r : rows) {
        std::filesystem::remove(dir / "Stitchora.ini");
        driver.recorded.clear();
        CStitchoraApp app(r.system);
        app.SetLanguageFolder((dir / "lang").c_str());
        EXPECT_TRUE(app.SetLanguage(r.stored, TRUE)) << r.stored;
        EXPECT_TRUE(driver.recorded.empty()) << r.stored;
        EXPECT_EQ(app.GetCurrentLanguage(), 0) << r.stored;
        EXPECT_EQ(g_strAppTitle, "科瓦绗缝打版软件");
        EXPECT_EQ(Profile("LANGUAGE", "m_curLanguage"), r.kept) << r.stored;
    }
}

// A catalogue of the system's language is taken when the stored one is gone.
TEST_F(AppLanguageTest, MissingCatalogueFallsBackToTheSystemLanguage) {
    MakeCatalogue("Spanish", true);
    CStitchoraApp app(0x0C0A);
    app.SetLanguageFolder((dir / "lang").c_str());
    ASSERT_TRUE(app.SetLanguage(300, TRUE));
    EXPECT_EQ(app.GetCurrentLanguage(), 200);
    EXPECT_TRUE(driver.recorded.empty());
    EXPECT_EQ(Profile("LANGUAGE", "m_curLanguage"), "<none>");
}

// Only languages whose catalogue is whole are offered; the built-in one
// always is.
TEST_F(AppLanguageTest, OnlyWholeCataloguesAreOffered) {
    MakeCatalogue("English", false);
    MakeCatalogue("Spanish", true);
    CStitchoraApp& app = MakeApp(0x0804);
    EXPECT_TRUE(app.LoadCatalogue(0));
    EXPECT_FALSE(app.LoadCatalogue(10));
    EXPECT_TRUE(app.LoadCatalogue(200));
    EXPECT_FALSE(app.LoadCatalogue(1));
    EXPECT_FALSE(app.LoadCatalogue(12345));
}

// Qt's own texts (the standard buttons of every message box) follow the
// program's language: Chinese in the built-in one, the catalogue's language
// after a switch, Qt's English for English.
TEST_F(AppLanguageTest, QtTextsFollowTheLanguage) {
    MakeCatalogue("Spanish", true);
    MakeCatalogue("English", true);
    CStitchoraApp& app = MakeApp(0x0804);
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes").toStdString(); };
    ASSERT_TRUE(app.SetLanguage(0, TRUE));
    EXPECT_EQ(yes(), "是(&Y)");
    StartWithFrame(app);
    driver.boxAnswer = IDYES;
    ASSERT_TRUE(app.SetLanguage(200, FALSE));
    EXPECT_EQ(yes(), "&Sí");
    ASSERT_TRUE(app.SetLanguage(10, FALSE));
    EXPECT_EQ(yes(), "&Yes");
    ASSERT_TRUE(app.SetLanguage(0, FALSE));
    EXPECT_EQ(yes(), "是(&Y)");
}

TEST_F(AppLanguageTest, LanguageCodeIsWrittenWhileOtherWritesWait) {
    CStitchoraApp app(0x0804);
    app.SetLanguageFolder((dir / "lang").c_str());
    ASSERT_TRUE(app.SetLanguage(0, TRUE));
    app.WriteProfileIntText("SYSPARA_IO", "nRecentFileListNum", 9);
    EXPECT_EQ(Profile("LANGUAGE", "m_curLanguage"), "0");
    EXPECT_EQ(Profile("SYSPARA_IO", "nRecentFileListNum"), "<none>");
    EXPECT_TRUE(driver.recorded.empty());
}

TEST_F(AppLanguageTest, SwitchNeedsAWholeCatalogue) {
    MakeCatalogue("English", false);
    MakeCatalogue("Spanish", true, kMenu);
    MakeCatalogue("Thai", true, "# nothing\n");
    CStitchoraApp& app = MakeApp(0x0804);
    ASSERT_TRUE(app.SetLanguage(0, TRUE));
    // A switch needs the main window.
    EXPECT_FALSE(app.SetLanguage(10, FALSE));
    StartWithFrame(app);
    // English lacks the design window's menu, Thai's is empty: the old
    // language stays.
    for (int code : {10, 300}) {
        driver.boxAnswer = IDYES;
        EXPECT_FALSE(app.SetLanguage(code, FALSE)) << code;
        EXPECT_EQ(app.GetCurrentLanguage(), 0) << code;
        EXPECT_EQ(Profile("LANGUAGE", "m_curLanguage"), "0") << code;
    }
    EXPECT_TRUE(toolEvents.empty());
    // Spanish is neither the default nor English: asked first.
    ASSERT_TRUE(app.SetLanguage(200, FALSE));
    EXPECT_EQ(Profile("LANGUAGE", "m_curLanguage"), "200");
    // Menus now come from the catalogue.
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(129));
    CString top;
    menu.GetMenuString(0, top, MF_BYPOSITION);
    EXPECT_EQ(top, "&Archivo");
    EXPECT_EQ(g_strAppTitle, "Stitchora");
    EXPECT_NE(driver.recorded.back().text.find("设置语言可能不兼容"), std::string::npos);
    EXPECT_FALSE(stitchora::win::IsLayoutRightToLeft());
    // Arabic lays windows out right to left, and back with the next switch.
    MakeCatalogue("Arabic", true);
    ASSERT_TRUE(app.SetLanguage(100, FALSE));
    EXPECT_TRUE(stitchora::win::IsLayoutRightToLeft());
    ASSERT_TRUE(app.SetLanguage(0, FALSE));
    EXPECT_FALSE(stitchora::win::IsLayoutRightToLeft());
}

TEST_F(AppLanguageTest, SwitchShowsTheNewLanguageInOpenWindows) {
    MakeCatalogue("Spanish", true);
    CStitchoraApp& app = MakeApp(0x0804);
    ASSERT_TRUE(app.SetLanguage(0, TRUE));
    StartWithFrame(app);
    EXPECT_EQ(TopItem(frame->GetMenu()), "文件(&F)");
    app.OnFileNew();
    CMenu* designMenu = app.GetFirstDocTemplate()->GetSharedMenu();
    ASSERT_NE(designMenu, nullptr);
    EXPECT_EQ(frame->GetMenu(), designMenu);

    driver.boxAnswer = IDYES;
    ASSERT_TRUE(app.SetLanguage(200, FALSE));
    // The open design window shows its menu in the new language, the frame
    // its title, and the tool windows were made again.
    EXPECT_EQ(TopItem(frame->GetMenu()), "&Diseño");
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, "Stitchora");
    EXPECT_EQ(toolEvents, std::vector<int>{7});
    EXPECT_EQ(Profile("LANGUAGE", "m_curLanguage"), "200");
    // A design window opened later has it too; once the last one closes
    // the frame shows its own menu of the new language.
    app.OnFileNew();
    EXPECT_EQ(TopItem(frame->GetMenu()), "&Diseño");
    app.CloseAllDocuments(TRUE);
    EXPECT_EQ(TopItem(frame->GetMenu()), "&Archivo");
}

TEST_F(AppLanguageTest, FileNewFromTheMainWindowOpensADesignWindow) {
    MakeCatalogue("Spanish", true);
    CStitchoraApp& app = MakeApp(0x0804);
    StartWithFrame(app);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    frame->SendMessage(WM_COMMAND, ID_FILE_NEW);
    EXPECT_EQ(app.GetFirstDocTemplate()->Documents().size(), 2u);
    EXPECT_NE(frame->GetActiveFrame(), frame) << "a design window is active";
}

TEST_F(AppLanguageTest, StoredCatalogueLackingMenuFallsBackAtStartUp) {
    MakeCatalogue("English", false);
    CStitchoraApp app(0x0409);
    app.SetLanguageFolder((dir / "lang").c_str());
    ASSERT_TRUE(app.SetLanguage(10, TRUE));
    EXPECT_EQ(app.GetCurrentLanguage(), 0);
    EXPECT_TRUE(driver.recorded.empty());
}

}  // namespace
}  // namespace apptest

}  // namespace test_file_shell_app_language_test
