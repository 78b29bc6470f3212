// The library commands offscreen: the pattern and motif clipboards saved
// to a library file and loaded back through the file dialog as a person
// answers it, damaged libraries that must leave the clipboard or the
// object-parameter set untouched, the set a load changes, and the two
// clipboard dialogs choosing and deleting items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/devsettings.h"
#include "library/motif.h"
#include "foundation/objectlist.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/clipboard.h"
#include "platform/win/menu.h"
#include "objects/shapes/rectangle.h"
#include "objects/stitchfill.h"
#include "platform/win/dialogs/filedialog.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/run.h"
#include "shell/mainframeshared.h"
#include "tests/support/archivebytes.h"
#include "tests/support/tempprofile.h"
#include "ui/dialogs/clipboarddlgs.h"
#include "view/drawingview.h"
#include "view/viewtools.h"
// Qt last: its keywords would rename members of the program's headers.
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"

namespace test_file_view_librarycommands_test {

using Bytes = std::vector<unsigned char>;

constexpr UINT kSavePatterns = 5103;
constexpr UINT kSaveMotifs = 5104;
constexpr UINT kLoadPatterns = 5105;
constexpr UINT kLoadMotifs = 5106;
constexpr UINT kSaveParams = 5107;
constexpr UINT kLoadParams = 5108;

// What a running library dialog showed.
struct Seen {
    // Filled while the dialog is open, because its controls are gone by the time Run returns.
    std::string title;
    std::vector<std::string> types;
    bool open = false;
};

class LibraryCommandsTest : public TempProfileTest {
protected:
    // Runs once for the whole suite, since the folder is registered with the platform layer and
    // not with a fixture object.
    static void SetUpTestSuite() { stitchora::win::AddDialogTemplateFolder(STITCHORA_TEST_DATA "/dialogs"); }
    void SetUp() override {
        // The base class goes first because it provides dir, which the data path below is built
        // from.
        TempProfileTest::SetUp();
        // Dialog units become pixels through these base units: x * 6 / 4 and y * 13 / 8, so 40
        // units are 60 pixels wide and 16 units are 26 high. Fixing them keeps the dialogs' sizes
        // independent of the fonts on the machine.
        stitchora::win::SetFixedDialogBaseUnits(CSize(6, 13));
        // The value is copied into a string at once, as the pointer from getenv may not survive
        // the setenv that follows.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldData = old;
        setenv("XDG_DATA_HOME", (dir / "data").c_str(), 1);
        previous = stitchora::win::SetTestDriver(&driver);
        main = new CMainFrame;
        ASSERT_TRUE(main->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        winApp.m_pMainWnd = main;
        view = NewView(doc);
    }
    // Undoes SetUp from the inside out: windows first, while the driver still answers for them,
    // then the driver, the environment and the base units, and the temporary profile last.
    void TearDown() override {
        main->DestroyWindow();
        winApp.m_pMainWnd = nullptr;
        stitchora::win::SetTestDriver(previous);
        if (oldData.empty()) unsetenv("XDG_DATA_HOME");
        else setenv("XDG_DATA_HOME", oldData.c_str(), 1);
        stitchora::win::SetFixedDialogBaseUnits(CSize(0, 0));
        TempProfileTest::TearDown();
    }
    // Gives the document a view in a child frame of its own, so a test can have several documents
    // open. It checks with EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    CDrawingView* NewView(CDrawingDoc& d) {
        auto* child = new CChildFrame;
        EXPECT_TRUE(child->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE, main));
        auto* v = new CDrawingView;
        d.AddView(v);
        EXPECT_TRUE(v->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), child,
                              AFX_IDW_PANE_FIRST));
        return v;
    }
    // Runs a command whose file dialog is answered by typing name (empty:
    // Cancel), noting what the dialog showed.
    Seen Run(UINT id, const std::string& name) {
        Seen seen;
        // The script runs inside the SendMessage below, while the modal dialog is open, so
        // capturing seen and name by reference is enough. ASSERT_NE in it leaves the lambda, not
        // Run.
        driver.scripts.push_back([&](CWnd* w) {
            auto* dlg = dynamic_cast<CFileDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            seen.title = dlg->m_ofn.lpstrTitle.c_str();
            seen.open = dlg->IsOpenDialog();
            // The file dialog object is a child of the window that carries the controls. The type
            // list and the buttons are therefore looked up in its parent.
            auto* types = static_cast<CComboBox*>(w->GetParent()->GetDlgItem(IDC_FILE_TYPES));
            for (int i = 0; i < types->GetCount(); ++i) {
                CString text;
                types->GetLBText(i, text);
                seen.types.push_back(text.c_str());
            }
            if (name.empty()) testsupport::Click(w->GetParent()->GetDlgItem(IDCANCEL));
            else testsupport::AnswerFileDialog(w, name.c_str());
        });
        view->SendMessage(WM_COMMAND, id, 0);
        // A script still queued means that the command opened no dialog. It is then dropped,
        // because it refers to locals of this call and must not run in a later dialog.
        EXPECT_TRUE(driver.scripts.empty()) << "no dialog ran for " << id;
        driver.scripts.clear();
        return seen;
    }
    std::string File(const char* name) const { return (dir / name).string(); }
    static CVectorPattern* Pattern(const char* name) {
        auto* p = new CVectorPattern;
        p->m_params.name = name;
        return p;
    }
    static CMotif* Motif(const char* name) {
        auto* m = new CMotif;
        m->m_strName = name;
        return m;
    }
    // Reads the names in list order, so a comparison checks the order as well as the contents.
    std::vector<std::string> Names(int kind) const {
        std::vector<std::string> out;
        const CObList& list = kind == CMainFrame::kClipMotif ? main->m_motifClips : main->m_patternClips;
        // GetNext returns the item at p and moves p on, to null after the last one. An empty list
        // starts at null and gives an empty vector.
        for (POSITION p = list.GetHeadPosition(); p;) {
            CObject* o = list.GetNext(p);
            out.push_back(kind == CMainFrame::kClipMotif ? static_cast<CMotif*>(o)->m_strName.c_str()
                                                         : static_cast<CVectorPattern*>(o)->m_params.name.c_str());
        }
        return out;
    }
    // Adds to what the clipboard already holds. A test that needs a known start calls ClearClips
    // first.
    void Fill(int kind, std::vector<const char*> names) {
        for (const char* n : names) {
            if (kind == CMainFrame::kClipMotif) main->AddMotifClip(Motif(n));
            else main->AddPatternClip(Pattern(n));
        }
    }
    // The lists hold plain pointers, so the items are deleted here. The current positions are set
    // to null as well, since they would otherwise point to list nodes that no longer exist.
    void ClearClips() {
        for (CObList* list : {static_cast<CObList*>(&main->m_patternClips), static_cast<CObList*>(&main->m_motifClips)})
            while (!list->IsEmpty()) delete list->RemoveHead();
        main->m_posCurPattern = main->m_posCurMotif = nullptr;
    }
    static Bytes ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stream is a temporary that closes at the end of the statement, so the bytes are on disk
    // before the next read.
    static void WriteAll(const std::string& path, const Bytes& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    CWinApp winApp;
    testsupport::DialogDriver driver;
    stitchora::win::TestDriver* previous = nullptr;
    std::string oldData;
    CMainFrame* main = nullptr;
    CDrawingDoc doc;
    CDrawingView* view = nullptr;
};

// Pairs the two commands of a clipboard with the titles their dialogs must show, so that one test
// body serves patterns and motifs alike.
struct ClipCase {
    const char* name;
    int kind;
    UINT save, load;
    const char* saveTitle;
    const char* loadTitle;
};
const ClipCase kClipCases[] = {
    {"patterns", CMainFrame::kClipPattern, kSavePatterns, kLoadPatterns, "保存到图案库", "装载图案库"},
    {"motifs", CMainFrame::kClipMotif, kSaveMotifs, kLoadMotifs, "保存到小花样库", "装载小花样库"},
};

TEST_F(LibraryCommandsTest, ALibraryLoadedBackReplacesTheClipboard) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        Fill(c.kind, {"a", "b"});
        const Seen saved = Run(c.save, File(c.name));
        EXPECT_EQ(saved.title, c.saveTitle);
        EXPECT_FALSE(saved.open);
        EXPECT_EQ(saved.types, std::vector<std::string>{"(*.*) "});
        ASSERT_TRUE(std::filesystem::exists(File(c.name))) << "a typed name gets no extension";

        // The clipboard now holds a, b, c. Merging would give a, b, c, a, b; the expected a, b
        // shows that the old items, c among them, were dropped.
        Fill(c.kind, {"c"});
        const Seen loaded = Run(c.load, File(c.name));
        EXPECT_EQ(loaded.title, c.loadTitle);
        EXPECT_TRUE(loaded.open);
        EXPECT_EQ(Names(c.kind), (std::vector<std::string>{"a", "b"})) << "replaced, not merged";
        // After a load the head is the current item, whatever was current before.
        const int current = c.kind == CMainFrame::kClipMotif ? main->GetCurMotifIndex() : main->GetCurPatternIndex();
        EXPECT_EQ(current, 0);
        EXPECT_TRUE(driver.boxes.empty());
    }
}

TEST_F(LibraryCommandsTest, ADamagedOrCancelledLoadKeepsTheClipboard) {
    for (const ClipCase& c : kClipCases) {
        SCOPED_TRACE(c.name);
        Fill(c.kind, {"a", "b", "c"});
        Run(c.save, File(c.name));
        const Bytes whole = ReadAll(File(c.name));
        // Makes sure that cutting 6 bytes off the end below stays inside the data.
        ASSERT_GT(whole.size(), 8u);
        // Cuts the end off, so the start still reads as a good library and the damage is met only
        // after items could have been read. A load that filled the clipboard as it went along
        // would be caught here.
        WriteAll(File(c.name), Bytes(whole.begin(), whole.end() - 6));
        while (!(c.kind == CMainFrame::kClipMotif ? main->m_motifClips : main->m_patternClips).IsEmpty())
            delete (c.kind == CMainFrame::kClipMotif ? main->m_motifClips : main->m_patternClips).RemoveHead();
        Fill(c.kind, {"kept", "too"});
        // The tail is made current, index 1, because index 0 is also what a successful load leaves
        // and would prove nothing.
        if (c.kind == CMainFrame::kClipMotif) main->m_posCurMotif = main->m_motifClips.GetTailPosition();
        else main->m_posCurPattern = main->m_patternClips.GetTailPosition();

        driver.boxes.clear();
        Run(c.load, File(c.name));
        EXPECT_EQ(Names(c.kind), (std::vector<std::string>{"kept", "too"}));
        const int current = c.kind == CMainFrame::kClipMotif ? main->GetCurMotifIndex() : main->GetCurPatternIndex();
        EXPECT_EQ(current, 1);
        // The refusal is told once and names the file, so the person knows which library could not
        // be read.
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_NE(driver.boxes[0].find(File(c.name)), std::string::npos);

        // An empty name makes Run press Cancel. That changes nothing and adds no message, so the
        // count stays at the one box of the damaged load.
        Run(c.load, "");
        EXPECT_EQ(Names(c.kind), (std::vector<std::string>{"kept", "too"}));
        EXPECT_EQ(driver.boxes.size(), 1u);
    }
}

TEST_F(LibraryCommandsTest, ParameterLibraryLoadsIntoTheSetInForceOnly) {
    const int keep = g_initSettings.bDocCfgObj;
    // With this setting at 1 each document uses its own parameter set, so a load must go to the
    // set of the view's document.
    g_initSettings.bDocCfgObj = 1;
    CDrawingDoc other;
    NewView(other);
    // Three sets get three different values, 10, 5 and 25. Whichever set a load writes to by
    // mistake, its number would change.
    other.m_defaultParams.GetRectangleDefault()->SetCornerPercent(10);
    GetGlobalObjectParams().GetRectangleDefault()->SetCornerPercent(5);
    doc.m_defaultParams.GetRectangleDefault()->SetCornerPercent(25);

    const Seen saved = Run(kSaveParams, File("params"));
    EXPECT_EQ(saved.title, "保存到参数库");
    EXPECT_EQ(saved.types, std::vector<std::string>{"(*.*) "});
    ASSERT_TRUE(std::filesystem::exists(File("params")));

    // Moves the value away from the saved 25; without this the load could do nothing and the check
    // would still pass.
    doc.m_defaultParams.GetRectangleDefault()->SetCornerPercent(40);
    const Seen loaded = Run(kLoadParams, File("params"));
    EXPECT_EQ(loaded.title, "装载参数库");
    EXPECT_EQ(doc.m_defaultParams.GetRectangleDefault()->m_nCornerPercent, 25);
    EXPECT_EQ(other.m_defaultParams.GetRectangleDefault()->m_nCornerPercent, 10);
    EXPECT_EQ(GetGlobalObjectParams().GetRectangleDefault()->m_nCornerPercent, 5);

    // A damaged library changes nothing, also not the defaults read before
    // the damage.
    const Bytes whole = ReadAll(File("params"));
    // Half of the file is kept, so reading begins normally and then runs out of data.
    WriteAll(File("params"), Bytes(whole.begin(), whole.begin() + static_cast<long>(whole.size() / 2)));
    // Set to 40 again because the good load has just put 25 there. Finding 25 afterwards would
    // mean that the half-read library had been applied.
    doc.m_defaultParams.GetRectangleDefault()->SetCornerPercent(40);
    Run(kLoadParams, File("params"));
    EXPECT_EQ(doc.m_defaultParams.GetRectangleDefault()->m_nCornerPercent, 40);
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_NE(driver.boxes[0].find(File("params")), std::string::npos);
    g_initSettings.bDocCfgObj = keep;
}

// A file of four bytes whose only word is no tag a library holds is no
// library: refused with the damaged library's message, the defaults kept.
TEST_F(LibraryCommandsTest, AFileThatIsNoLibraryIsRefusedAsADamagedOne) {
    const int keep = g_initSettings.bDocCfgObj;
    g_initSettings.bDocCfgObj = 1;
    std::filesystem::copy_file(std::filesystem::path(STITCHORA_TEST_DATA) / "hostile" /
                                   "objectparams-texturetag-overflow.bin",
                               File("tag"));
    doc.m_defaultParams.GetRectangleDefault()->SetCornerPercent(40);
    // A marker for the path: a refused file must not become the set's library path either.
    doc.m_defaultParams.m_strFilePath = "before";
    Run(kLoadParams, File("tag"));
    ASSERT_EQ(driver.boxes.size(), 1u);
    EXPECT_EQ(driver.boxes[0], "对象参数库 \"" + File("tag") + "\" 无法读入, 对象输入参数保持不变。");
    EXPECT_EQ(doc.m_defaultParams.GetRectangleDefault()->m_nCornerPercent, 40);
    EXPECT_EQ(doc.m_defaultParams.m_strFilePath, "before");
    g_initSettings.bDocCfgObj = keep;
}

// ---------------------------------------------------------------- clipboard dialogs

struct ClipWindowCase {
    // One run of a clipboard dialog and the state it must leave. Row numbers count in the list as
    // it stands at that step: {1, 1} on a, b, c, d deletes b and then c, which has moved up to row
    // 1.
    const char* what;
    int kind;
    std::vector<int> deleteRows;  // rows selected and deleted in turn
    int chooseRow;                // -1: leave the selection
    bool ok;
    std::vector<std::string> names;  // the list afterwards
    int current;                     // the current item's index afterwards, -1 none
};

TEST_F(LibraryCommandsTest, ClipboardDialogsChooseDeleteAndRestore) {
    // After a delete the item that moves into the freed row is selected: without b, c stands at
    // row 1 and becomes current. When the last row goes there is no such item, and the selection
    // returns to row 0.
    const ClipWindowCase cases[] = {
        {"patterns: opening makes the head current", CMainFrame::kClipPattern, {}, -1, true, {"a", "b", "c", "d"}, 0},
        {"patterns: OK makes the chosen one current", CMainFrame::kClipPattern, {}, 2, true, {"a", "b", "c", "d"}, 2},
        {"patterns: deleting the second selects the former third", CMainFrame::kClipPattern, {1}, -1, true,
         {"a", "c", "d"}, 1},
        {"motifs: deleting the last selects the first", CMainFrame::kClipMotif, {3}, -1, true, {"a", "b", "c"}, 0},
        {"motifs: Cancel after deleting restores the items and the opening choice", CMainFrame::kClipMotif, {1, 1},
         2, false, {"a", "b", "c", "d"}, 0},
    };
    for (const ClipWindowCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClearClips();
        Fill(c.kind, {"a", "b", "c", "d"});
        // A reference to the frame's own position, so the null written next is what the dialog
        // opens with, and the check after the dialog reads what it left.
        POSITION& current = c.kind == CMainFrame::kClipMotif ? main->m_posCurMotif : main->m_posCurPattern;
        current = nullptr;
        const UINT listId = c.kind == CMainFrame::kClipMotif ? CMotifDlg::kListId : CPatternDlg::kListId;
        const UINT deleteId = c.kind == CMainFrame::kClipMotif ? CMotifDlg::kDeleteId : CPatternDlg::kDeleteId;
        driver.scripts.push_back([&](CWnd* w) {
            auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(listId)));
            ASSERT_NE(list, nullptr);
            EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 0) << "the head is chosen at opening";
            for (int row : c.deleteRows) {
                testsupport::ChooseItem(list, row);
                testsupport::Click(w->GetDlgItem(int(deleteId)));
            }
            if (c.chooseRow >= 0) testsupport::ChooseItem(list, c.chooseRow);
            testsupport::Click(w->GetDlgItem(c.ok ? IDOK : IDCANCEL));
        });
        view->SendMessage(WM_COMMAND, c.kind == CMainFrame::kClipMotif ? 32879 : 32878, 0);
        EXPECT_TRUE(driver.scripts.empty()) << "no dialog ran";
        driver.scripts.clear();
        EXPECT_EQ(Names(c.kind), c.names);
        const CObList& list = c.kind == CMainFrame::kClipMotif ? main->m_motifClips : main->m_patternClips;
        // Compared with a position looked up now, not with one kept from before, since deleting
        // and Cancel can change the nodes of the list.
        EXPECT_EQ(current, c.current >= 0 ? list.FindIndex(c.current) : nullptr);
    }
}

TEST_F(LibraryCommandsTest, ARightClickChoosesAndDeleteRemovesTheItem) {
    ClearClips();
    Fill(CMainFrame::kClipPattern, {"a", "b", "c", "d"});
    driver.scripts.push_back([](CWnd* w) {
        auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CPatternDlg::kListId)));
        CRect r;
        // The label's rectangle gives a point that surely lies on the third item, c, whatever the
        // size of the list's cells.
        ASSERT_TRUE(list->GetItemRect(2, &r, LVIR_LABEL));
        const QPoint p(r.CenterPoint().x, r.CenterPoint().y);
        testsupport::MouseAt(list, QEvent::MouseButtonPress, p, Qt::RightButton);
        testsupport::MouseAt(list, QEvent::MouseButtonRelease, p, Qt::RightButton);
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 2);
        // The Delete key goes to the window with the focus, so the list is given it explicitly.
        list->SetFocus();
        testsupport::PressKey(Qt::Key_Delete);
        EXPECT_EQ(list->GetItemCount(), 3);
        EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 2) << "the item after the deleted one";
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 32878, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(Names(CMainFrame::kClipPattern), (std::vector<std::string>{"a", "b", "d"}));
    // d has moved from row 3 to row 2, where it is selected, and OK makes it the current pattern.
    EXPECT_EQ(main->m_posCurPattern, main->m_patternClips.FindIndex(2));
}

// With no item chosen, the delete button and the four spacing edits have nothing to act on and
// must be disabled. OK still closes the dialog and leaves no current position.
TEST_F(LibraryCommandsTest, EmptyClipboardDialogHasNothingToDeleteAndChoosesNothing) {
    ClearClips();
    driver.scripts.push_back([](CWnd* w) {
        EXPECT_FALSE(w->GetDlgItem(int(CPatternDlg::kDeleteId))->IsWindowEnabled());
        for (int id : {1080, 1081, 1082, 1083}) EXPECT_FALSE(w->GetDlgItem(id)->IsWindowEnabled()) << id;
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 32878, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(main->m_posCurPattern, nullptr);
}

TEST_F(LibraryCommandsTest, MotifLabelsCarryTheStitchCountAndRenamingKeepsIt) {
    ClearClips();
    CMotif* motif = Motif("花");
    auto* run = new CRun;
    auto* block = new CNeedleStitch(0);
    // Seven needle points give the 7 in the label. The count is taken from the motif's stitches
    // and is no part of its name.
    for (int i = 0; i < 7; ++i) block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, 10 * i, 0));
    run->m_stitch.Blocks().AddTail(block);
    motif->m_objects.AddTail(run);
    main->AddMotifClip(motif);
    std::string opened, editorText, renamed;
    driver.scripts.push_back([&](CWnd* w) {
        auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CMotifDlg::kListId)));
        opened = list->GetItemText(0, 0).c_str();
        // The label is read before this click, as the click turns it into an editor.
        testsupport::ChooseItem(list, 0);  // the chosen item: a click starts renaming it
        CEdit* editor = list->GetEditControl();
        ASSERT_NE(editor, nullptr);
        editorText = editor->GetWindowText().c_str();
        testsupport::Type("叶");
        testsupport::PressKey(Qt::Key_Return);
        renamed = list->GetItemText(0, 0).c_str();
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 32879, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(opened, "花,针数:7");
    EXPECT_EQ(editorText, "花") << "the editor starts with the name alone";
    EXPECT_EQ(renamed, "叶,针数:7");
    // The stored name must be the typed text alone; the count belongs to the label and must not
    // find its way into the motif.
    EXPECT_EQ(Names(CMainFrame::kClipMotif), std::vector<std::string>{"叶"});
}

TEST_F(LibraryCommandsTest, CancelRestoresRenamedAndDeletedPatterns) {
    ClearClips();
    Fill(CMainFrame::kClipPattern, {"a", "b", "c"});
    // The dialog opens with b chosen, so the click on row 1 below starts the renaming.
    main->m_posCurPattern = main->m_patternClips.FindIndex(1);
    std::string renamed;
    driver.scripts.push_back([&](CWnd* w) {
        auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CPatternDlg::kListId)));
        testsupport::ChooseItem(list, 1);
        ASSERT_NE(list->GetEditControl(), nullptr);
        testsupport::Type("z");
        testsupport::PressKey(Qt::Key_Return);
        // Read before the delete, to show that the new name had really been taken. Otherwise the
        // names after Cancel would not show that a renaming was undone.
        renamed = list->GetItemText(1, 0).c_str();
        testsupport::Click(w->GetDlgItem(int(CPatternDlg::kDeleteId)));
        testsupport::Click(w->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, 32878, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(renamed, "z");
    EXPECT_EQ(Names(CMainFrame::kClipPattern), (std::vector<std::string>{"a", "b", "c"}));
    // Index 1 is again the opening choice: the position must belong to the restored list, not to
    // the deleted item.
    EXPECT_EQ(main->m_posCurPattern, main->m_patternClips.FindIndex(1));
}

TEST_F(LibraryCommandsTest, SpacingEditsShowTheChosenItemAndStoreWhatIsTyped) {
    ClearClips();
    Fill(CMainFrame::kClipPattern, {"a", "b"});
    auto* a = static_cast<CVectorPattern*>(main->m_patternClips.GetHead());
    auto* b = static_cast<CVectorPattern*>(main->m_patternClips.GetTail());
    // The edits show millimetres at 100 design units each, with two decimals: 250 shows as 2.50
    // and 1234 as 12.34.
    a->m_params.rowSpacing = 250;
    a->m_params.columnSpacing = 200;
    b->m_params.rowSpacing = 1234;
    main->m_posCurPattern = nullptr;  // the dialog opens on the head
    // field is a pointer to a member, so each row names the value its edit must change and one
    // loop can check them all.
    struct Typed {
        int id;
        const char* text;
        double PatternHeader::*field;
        double stored;  // design units
    };
    // A spacing below 0.1 mm is ignored (and refused when the edit is left,
    // so the person corrects it before going on).
    const Typed typed[] = {
        {1080, "5", &PatternHeader::rowSpacing, 500},      {1081, "-3", &PatternHeader::rowOffset, -300},
        {1083, "1.5", &PatternHeader::columnOffset, 150},  {1082, "0.05", &PatternHeader::columnSpacing, 200},
        {1082, "0.3", &PatternHeader::columnSpacing, 30},
    };
    std::vector<double> stored;
    std::string shownA, shownB;
    driver.scripts.push_back([&](CWnd* w) {
        shownA = w->GetDlgItem(1080)->GetWindowText().c_str();
        auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CPatternDlg::kListId)));
        testsupport::ChooseItem(list, 1);
        shownB = w->GetDlgItem(1080)->GetWindowText().c_str();
        // Back to the head: the typed values must reach a, and b is compared at the end to show
        // that they went nowhere else.
        testsupport::ChooseItem(list, 0);
        for (const Typed& t : typed) {
            testsupport::TypeInto(w->GetDlgItem(t.id), t.text);
            // Read straight after the typing, so it shows what is stored at once. After "0.05" the
            // column spacing is still 200, its value from before; after "0.3" it is 30.
            stored.push_back(a->m_params.*t.field);
        }
        // Moves the focus off the last edit, so its value goes through the check made on leaving
        // before OK is pressed.
        w->GetDlgItem(IDOK)->SetFocus();
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 32878, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(shownA, "2.50");
    EXPECT_EQ(shownB, "12.34");
    // The loop below indexes both arrays by the same number, so a script that stopped early must
    // end the test here.
    ASSERT_EQ(stored.size(), std::size(typed));
    for (size_t i = 0; i < stored.size(); ++i)
        EXPECT_NEAR(stored[i], typed[i].stored, 1e-9) << typed[i].id << " " << typed[i].text;
    EXPECT_TRUE(driver.boxes.empty()) << "every value was accepted in the end";
    EXPECT_EQ(b->m_params.rowSpacing, 1234) << "the other item is untouched";
}

// 0.05 mm lies below the smallest spacing of 0.1 mm. OK must report it and leave the dialog
// running, and Cancel must then close it without a second message.
TEST_F(LibraryCommandsTest, OkWithARefusedSpacingKeepsTheDialogOpen) {
    ClearClips();
    Fill(CMainFrame::kClipMotif, {"a"});
    bool stillOpen = false;
    driver.scripts.push_back([&](CWnd* w) {
        testsupport::TypeInto(w->GetDlgItem(1006), "0.05");
        testsupport::Click(w->GetDlgItem(IDOK));
        // Noted inside the script, because the window is gone once the command returns.
        stillOpen = w->IsWindowVisible() != FALSE;
        testsupport::Click(w->GetDlgItem(IDCANCEL));
    });
    view->SendMessage(WM_COMMAND, 32879, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(driver.boxes.size(), 1u) << "the refused value was reported once";
    EXPECT_TRUE(stillOpen);
}

// Answers a popup menu with one command and notes whether one was shown.
class MenuAnsweringDriver : public testsupport::DialogDriver {
public:
    // Stands in for the person at the menu. It looks for the wanted command among the items and
    // returns it if it is not greyed; otherwise it returns 0, which means that nothing was chosen.
    UINT ChoosePopupItem(const CMenu& menu) override {
        ++shown;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i)
            if (menu.GetMenuItemID(i) == choice)
                enabled = !(menu.GetMenuState(choice, MF_BYCOMMAND) & MF_GRAYED);
        return enabled ? choice : 0;
    }
    UINT choice = 0;
    int shown = 0;
    bool enabled = false;
};

// A motif of one rectangle with its corner at 0, 0, so its width and height in design units are
// simply the two numbers passed in.
CMotif* BoxMotif(const char* name, int right, int bottom) {
    auto* motif = new CMotif(new CRectangle(0, 0, right, bottom), 0);
    motif->m_strName = name;
    return motif;
}

TEST_F(LibraryCommandsTest, DeletingTheSecondOfFourMotifsShowsTheFormerThird) {
    ClearClips();
    // The four motifs share one name, so the row spacing is what tells them apart: 300 belongs to
    // the third and shows as 3.00.
    const int spacings[] = {100, 200, 300, 400};
    for (int i = 0; i < 4; ++i) {
        CMotif* m = BoxMotif("m", 1000, 500);
        m->m_dRowSpacing = spacings[i];
        main->AddMotifClip(m);
    }
    main->m_posCurMotif = main->m_motifClips.GetHeadPosition();
    std::string shown;
    UINT state = 0;
    int selected = -1;
    driver.scripts.push_back([&](CWnd* w) {
        auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CMotifDlg::kListId)));
        testsupport::ChooseItem(list, 1);
        testsupport::Click(w->GetDlgItem(int(CMotifDlg::kDeleteId)));
        // Deleting row 1 moves the third motif there. The selection, the check mark and the
        // spacing edit are kept separately and must all have followed it.
        selected = list->GetNextItem(-1, LVNI_SELECTED);
        // The mask picks the state image number out of the item's state, where it sits in bits 12
        // to 15. Image 2 reads as 0x2000.
        state = list->GetItemState(1, LVIS_STATEIMAGEMASK);
        shown = w->GetDlgItem(1006)->GetWindowText().c_str();
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 32879, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(state, INDEXTOSTATEIMAGEMASK(2)) << "the check mark";
    EXPECT_EQ(shown, "3.00") << "the former third's row spacing";
    EXPECT_EQ(main->m_posCurMotif, main->m_motifClips.FindIndex(1));
}

// The box of 2000 by 1000 units shows as 20.00 by 10.00 mm. With the ratio kept, typing 40 for the
// width must double the height to 20.00 and scale the rectangle itself to 4000 by 2000.
TEST_F(LibraryCommandsTest, KeepingTheRatioResizesAMotifBothWays) {
    ClearClips();
    main->AddMotifClip(BoxMotif("box", 2000, 1000));
    std::string height;
    driver.scripts.push_back([&](CWnd* w) {
        EXPECT_EQ(std::string(w->GetDlgItem(1004)->GetWindowText().c_str()), "20.00");
        // The ratio switch comes before the typing, as it decides whether the other edit follows.
        testsupport::Click(w->GetDlgItem(1257));
        testsupport::TypeInto(w->GetDlgItem(1004), "40");
        height = w->GetDlgItem(1005)->GetWindowText().c_str();
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 32879, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(height, "20.00");
    const auto* motif = static_cast<CMotif*>(main->m_motifClips.GetHead());
    RECT box{};
    ASSERT_TRUE(motif->GetBoundRect(box));
    // The bounds are measured on the motif's objects, so a dialog that changed only the stored
    // width would fail here.
    EXPECT_EQ(box.right - box.left, 4000);
    EXPECT_EQ(box.bottom - box.top, 2000);
    EXPECT_EQ(motif->m_dWidth, 4000.0);
}

// The pattern is 5 by 3 mm. Typing 10 for the width leaves 500 by 300 in place, and the height
// edit still shows 3.00 rather than a scaled 6.00.
TEST_F(LibraryCommandsTest, ABitmapPatternKeepsItsSizeAndTheOtherEditShowsIt) {
    ClearClips();
    // This pointer is read again after the dialog. The test ends the dialog with OK for that
    // reason, as Cancel gives the list back as copies.
    auto* bitmap = new CBitmapPattern;
    bitmap->m_params.name = "dots";
    bitmap->m_params.width = 500;
    bitmap->m_params.height = 300;
    main->AddPatternClip(bitmap);
    main->m_posCurPattern = nullptr;
    std::string height;
    driver.scripts.push_back([&](CWnd* w) {
        testsupport::TypeInto(w->GetDlgItem(1076), "10");
        height = w->GetDlgItem(1077)->GetWindowText().c_str();
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    view->SendMessage(WM_COMMAND, 32878, 0);
    EXPECT_TRUE(driver.scripts.empty());
    EXPECT_EQ(height, "3.00");
    EXPECT_EQ(bitmap->m_params.width, 500.0);
    EXPECT_EQ(bitmap->m_params.height, 300.0);
    EXPECT_EQ(main->m_posCurPattern, main->m_patternClips.GetHeadPosition());
}

TEST_F(LibraryCommandsTest, TheContextMenuCopiesAMotifCentredOnTheVisibleArea) {
    ClearClips();
    main->AddMotifClip(BoxMotif("box", 1000, 600));
    // Registering a name that is already known returns the same number, so the bytes can be asked
    // for under this format afterwards.
    g_cfDrawing = static_cast<WORD>(RegisterClipboardFormat("CF_KVD_DRAWING"));
    MenuAnsweringDriver menus;
    menus.choice = 3564;
    // This driver replaces the fixture's for the test. Scripts now go to menus, and the fixture's
    // driver must be put back before menus goes out of scope.
    stitchora::win::SetTestDriver(&menus);
    RECT visible{};
    view->GetClientRect(&visible);
    // Turns the client area from pixels into design units, the units of the copied rectangle, so
    // the two centres can be compared.
    view->Viewport().DeviceRectToDesign(visible);
    // Used in two runs that differ only in the active view, so the view alone decides whether the
    // menu appears.
    auto rightClickThenOk = [&](CWnd* w) {
        auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(CMotifDlg::kListId)));
        CRect r;
        ASSERT_TRUE(list->GetItemRect(0, &r, LVIR_BOUNDS));
        const QPoint p(r.CenterPoint().x, r.CenterPoint().y);
        testsupport::MouseAt(list, QEvent::MouseButtonPress, p, Qt::RightButton);
        testsupport::MouseAt(list, QEvent::MouseButtonRelease, p, Qt::RightButton);
        // The chosen command arrives as a posted message.
        QCoreApplication::sendPostedEvents();
        // Handles what is still waiting before OK is pressed; a command left in the queue would
        // find the dialog closed.
        QCoreApplication::processEvents();
        testsupport::Click(w->GetDlgItem(IDOK));
    };
    // Without an active drawing view there is no menu.
    SetActiveDrawingView(nullptr);
    menus.scripts.push_back(rightClickThenOk);
    view->SendMessage(WM_COMMAND, 32879, 0);
    EXPECT_EQ(menus.shown, 0);
    SetActiveDrawingView(view);
    menus.scripts.push_back(rightClickThenOk);
    view->SendMessage(WM_COMMAND, 32879, 0);
    SetActiveDrawingView(nullptr);
    stitchora::win::SetTestDriver(&driver);
    EXPECT_TRUE(menus.scripts.empty());
    EXPECT_EQ(menus.shown, 1);
    EXPECT_TRUE(menus.enabled);
    EXPECT_TRUE(main->m_clipObjects.IsEmpty()) << "the frame's object list is emptied again";
    std::vector<BYTE> bytes;
    ASSERT_TRUE(GetClipboardBytes(g_cfDrawing, bytes));
    CObList pasted;
    // Reads the clipboard bytes back as a list of objects, so the test sees what a paste would
    // get. The objects are newly made and belong to the test, which deletes them at the end.
    testsupport::LoadWith(bytes, [&](CArchive& ar) { SerializeObjectList(ar, pasted); });
    ASSERT_EQ(pasted.GetCount(), 1);
    RECT box{};
    GetObjectRect(pasted.GetHead(), box);
    // The centres are compared, not the edges: the motif was built with its corner at 0, 0, so the
    // copy must have been moved.
    EXPECT_EQ((box.left + box.right) / 2, (visible.left + visible.right) / 2);
    EXPECT_EQ((box.top + box.bottom) / 2, (visible.top + visible.bottom) / 2);
    DeleteAllObjects(pasted);
}

TEST_F(LibraryCommandsTest, ClipboardWindowsLookAsTheirTemplatesSay) {
    ClearClips();
    // Three motifs of different widths, 1000, 1500 and 2000, so that the list and the preview have
    // something to draw.
    for (int i = 0; i < 3; ++i) main->AddMotifClip(BoxMotif("花", 1000 + 500 * i, 600));
    auto* pattern = new CVectorPattern(new CRectangle(0, 0, 800, 800));
    pattern->m_params.name = "方";
    main->AddPatternClip(pattern);
    struct Window {
        UINT command, idd, preview;
        const char* name;
    };
    for (const Window& win : {Window{32879, CMotifDlg::IDD, CMotifDlg::kPreviewId, "dialog_180"},
                              Window{32878, CPatternDlg::IDD, CPatternDlg::kPreviewId, "dialog_131"}}) {
        stitchora::win::DialogTemplate t;
        // The expected sizes are read from the same template the dialog is built from, so the
        // check follows a change in the template.
        ASSERT_TRUE(stitchora::win::LoadDialogTemplate(win.idd, t));
        driver.scripts.push_back([&](CWnd* w) {
            auto* dlg = dynamic_cast<CDialog*>(w);
            ASSERT_NE(dlg, nullptr);
            testsupport::CheckDialogLook(*dlg, t.cx, t.cy, win.name);
            testsupport::CheckControlsAtTemplateRects(*dlg, t);
            // The tiled preview is drawn: not all of it is one colour.
            CWnd* preview = w->GetDlgItem(int(win.preview));
            const QImage picture = preview->Widget()->grab().toImage();
            // The centre pixel is the reference and any pixel that differs ends both loops. A
            // blank preview would equal it everywhere.
            const QRgb first = picture.pixel(picture.width() / 2, picture.height() / 2);
            bool varied = false;
            for (int y = 0; y < picture.height() && !varied; ++y)
                for (int x = 0; x < picture.width() && !varied; ++x) varied = picture.pixel(x, y) != first;
            EXPECT_TRUE(varied) << win.name;
            testsupport::Click(w->GetDlgItem(IDCANCEL));
        });
        view->SendMessage(WM_COMMAND, win.command, 0);
        EXPECT_TRUE(driver.scripts.empty()) << win.name;
    }
}

// ---------------------------------------------------------------- the current item the fills take

// However a clipboard dialog ends, the fills and tools see the frame's
// current item at once: OK with another choice, Cancel (which gives the
// list back as copies) and a deleted current item. Each is followed by the
// work that clones the current item: a motif fill converted from a
// rectangle, a satin punched with the vector-pattern texture. A stale item
// would be cloned after it was freed.
struct CurrentAfterDialog {
    const char* what;
    int opening;    // the current item's index at opening
    int deleteRow;  // -1: none deleted
    int chooseRow;  // -1: the selection left
    bool ok;
    const char* taken;  // the name of the item the fill takes
};
// The clipboard starts as a, b, c. Deleting the current b moves c to row 1, so OK takes c; Cancel
// brings b back and makes it current again, although the object is now a copy.
const CurrentAfterDialog kCurrentAfterDialog[] = {
    {"OK with another choice", 0, -1, 2, true, "c"},
    {"Cancel after another choice", 1, -1, 2, false, "b"},
    {"the current item deleted, then OK", 1, 1, -1, true, "c"},
    {"the current item deleted, then Cancel", 1, 1, -1, false, "b"},
};

class CurrentClipTest : public LibraryCommandsTest {
protected:
    void SetUp() override {
        LibraryCommandsTest::SetUp();
        // The whole parameter block is kept and later restored, as it is global and would carry
        // these settings into other tests.
        savedSys = g_embroiderySysParams;
        g_embroiderySysParams.bSatinVectorTexture = 0;
        g_embroiderySysParams.bSatinEntryPt = 0;
        g_embroiderySysParams.bRunAfterInputOther = 0;
        // With snapping off, the clicks below land on the points given and are not drawn to the
        // grid, a guide or an object.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
        view->ToolChoice().m_nCurveNodeKind = 0;
        view->ToolChoice().m_nTwoLineInput = 0;
    }
    void TearDown() override {
        // A tool may still hold the mouse when a test stops halfway, so the capture is let go
        // before its window is destroyed.
        ReleaseCapture();
        g_embroiderySysParams = savedSys;
        LibraryCommandsTest::TearDown();
    }
    // Opens the dialog of the kind, deletes and chooses as the case says
    // and ends it with its button.
    void RunDialog(int kind, const CurrentAfterDialog& c) {
        // Both ids are chosen outside the script, which then needs no knowledge of the kind of
        // dialog it is driving.
        const UINT listId = kind == CMainFrame::kClipMotif ? CMotifDlg::kListId : CPatternDlg::kListId;
        const UINT deleteId = kind == CMainFrame::kClipMotif ? CMotifDlg::kDeleteId : CPatternDlg::kDeleteId;
        driver.scripts.push_back([&](CWnd* w) {
            auto* list = static_cast<CListCtrl*>(w->GetDlgItem(int(listId)));
            ASSERT_NE(list, nullptr);
            if (c.deleteRow >= 0) {
                testsupport::ChooseItem(list, c.deleteRow);
                testsupport::Click(w->GetDlgItem(int(deleteId)));
            }
            if (c.chooseRow >= 0) testsupport::ChooseItem(list, c.chooseRow);
            testsupport::Click(w->GetDlgItem(c.ok ? IDOK : IDCANCEL));
        });
        view->SendMessage(WM_COMMAND, kind == CMainFrame::kClipMotif ? 32879 : 32878, 0);
        EXPECT_TRUE(driver.scripts.empty()) << "no dialog ran";
        driver.scripts.clear();
    }
    // Sends a full click to the view in client pixels, with the move first so that the tool knows
    // the position before the press. Inside this class the name hides testsupport::Click, which
    // the scripts therefore write in full.
    void Click(int x, int y) {
        view->SendMessage(WM_MOUSEMOVE, 0, MAKEPOINTLPARAM(x, y));
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(x, y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(x, y));
    }
    void Enter() {
        view->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        view->SendMessage(WM_KEYUP, VK_RETURN, 0);
    }
    // Gives null when there is no layer or the layer is empty. The callers' dynamic_cast accepts
    // null, so they need no check of their own.
    CObject* LastObject() const {
        CLayer* layer = doc.GetCurrentLayer();
        return layer && !layer->m_objects.IsEmpty() ? layer->m_objects.GetTail() : nullptr;
    }
    // The motif a motif fill converted from a new rectangle took.
    std::string MotifOfAConvertedFill() {
        CLayer* layer = doc.GetCurrentLayer();
        if (!layer) return "no layer";
        auto* box = new CRectangle(0, 0, 3000, 2000);
        layer->m_objects.AddTail(box);
        // The extent is brought up to date after the rectangle was put into the layer directly.
        // The old selection is then cleared, so that the command converts this box and no other
        // object.
        doc.RecalcExtent(nullptr, 1, 1);
        view->Selection().ClearSelection(0);
        const ObjectPos pos = doc.FindObjectPos(box);
        view->Selection().SelectObjectAtPosition(pos.layer, pos.object, 3);
        view->SendMessage(WM_COMMAND, 5025, 0);
        // The converted fill is expected at the tail, where the rectangle stood. If the conversion
        // failed, the cast gives null and the text returned says so in the comparison of the
        // calling test.
        auto* fill = dynamic_cast<CStitchFill*>(LastObject());
        const CMotif* motif = fill ? fill->GetMotifPattern() : nullptr;
        return motif ? motif->m_strName.c_str() : "no motif fill";
    }
    // The vector pattern a satin punched with the pattern texture took.
    std::string PatternOfAPunchedSatin() {
        view->Selection().ClearSelection(0);
        *GetObjectParamsIf(view).GetMainTextTypeSlot(202) = 2;
        // Satins from earlier rounds stay in the layer. Remembering the last object keeps one of
        // them from passing for the new satin when the input fails.
        const CObject* before = LastObject();
        view->m_nTool = 28;  // satin input
        // Two points and Enter give the first line at y 40, two more and Enter the second at y
        // 100. The last Enter ends the input, and the satin is looked for after it.
        Click(20, 40);
        Click(160, 40);
        Enter();
        Click(20, 100);
        Click(160, 100);
        Enter();
        Enter();
        auto* satin = dynamic_cast<CStitchFill*>(LastObject());
        if (!satin || satin == before) return "no satin";
        // The list can hold other kinds of pattern, so the first vector pattern in it is the one
        // reported.
        for (POSITION p = satin->m_patterns.GetHeadPosition(); p;)
            if (auto* pattern = dynamic_cast<CVectorPattern*>(satin->m_patterns.GetNext(p)))
                return pattern->m_params.name.c_str();
        return "no pattern";
    }

    EmbroiderySysParams savedSys;
};

TEST_F(CurrentClipTest, TheMotifFillTakesTheCurrentMotifHoweverTheDialogEnded) {
    for (const CurrentAfterDialog& c : kCurrentAfterDialog) {
        SCOPED_TRACE(c.what);
        ClearClips();
        // Built anew for each case, since the dialog of the case before may have deleted items or
        // replaced them with copies.
        for (const char* name : {"a", "b", "c"}) main->AddMotifClip(BoxMotif(name, 1000, 500));
        main->m_posCurMotif = main->m_motifClips.FindIndex(c.opening);
        ASSERT_NE(main->GetCurMotifClip(), nullptr);
        RunDialog(CMainFrame::kClipMotif, c);
        // Looked up from the position after the dialog has closed; a pointer taken earlier could
        // name an item that Cancel replaced.
        const CMotif* current = main->FindMotifClip(main->m_posCurMotif);
        ASSERT_NE(current, nullptr);
        EXPECT_STREQ(current->m_strName.c_str(), c.taken);
        // The global function and the frame must give the same object, not merely one of the same
        // name, because a copy restored by Cancel has its original's name.
        EXPECT_EQ(::GetCurMotifClip(), current) << "the fills see the frame's current motif";
        EXPECT_EQ(MotifOfAConvertedFill(), c.taken);
    }
}

TEST_F(CurrentClipTest, TheSatinTakesTheCurrentPatternHoweverTheDialogEnded) {
    for (const CurrentAfterDialog& c : kCurrentAfterDialog) {
        SCOPED_TRACE(c.what);
        ClearClips();
        for (const char* name : {"a", "b", "c"}) {
            // The pattern holds a real square, so the satin has a shape to take for its texture.
            auto* pattern = new CVectorPattern(new CRectangle(0, 0, 800, 800));
            pattern->m_params.name = name;
            main->AddPatternClip(pattern);
        }
        main->m_posCurPattern = main->m_patternClips.FindIndex(c.opening);
        ASSERT_NE(main->GetCurPatternClip(), nullptr);
        RunDialog(CMainFrame::kClipPattern, c);
        const CVectorPattern* current = main->FindPatternClip(main->m_posCurPattern);
        ASSERT_NE(current, nullptr);
        EXPECT_STREQ(current->m_params.name.c_str(), c.taken);
        EXPECT_EQ(::GetCurPatternClip(), current) << "the tools see the frame's current pattern";
        // The name is read from the pattern stored in the satin, so it shows which item was cloned
        // when the satin was made.
        EXPECT_EQ(PatternOfAPunchedSatin(), c.taken);
    }
}

}  // namespace test_file_view_librarycommands_test
