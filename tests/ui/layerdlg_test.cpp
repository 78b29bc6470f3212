// The layers window, its list and the layer properties dialog, driven as a
// person would: clicks on the flag pictures and names, right clicks for the
// menus, drags, typing into the name editor.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "platform/base/stringtable.h"
#include "platform/win/menu.h"
#include "shell/layerwindow.h"
#include "tests/support/dialog_driver.h"
#include "ui/dialogs/layerdlg.h"
#include "ui/dialogs/layerpropertiesdlg.h"
#include "view/drawingview.h"
#include "view/inplaceedit.h"

#include <QCoreApplication>

namespace test_file_ui_layerdlg_test {

using namespace testsupport;

namespace {

// Answers popup menus: records the state of every item, then chooses one.
class MenuDriver : public DialogDriver {
public:
    // Answers at once in place of a person: the states of the previous menu are dropped first, so
    // Grey and Checked speak of the latest menu alone. The preset choice stays in force from one
    // menu to the next; 0 picks no command, which lets a test look at a menu without acting on it.
    UINT ChoosePopupItem(const CMenu& menu) override {
        states.clear();
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            const UINT id = menu.GetMenuItemID(i);
            // GetMenuItemID gives 0 for a separator and -1 for an item that opens a submenu;
            // neither has a command id to file a state under.
            if (id && id != static_cast<UINT>(-1)) states[id] = menu.GetMenuState(id, MF_BYCOMMAND);
        }
        ++shown;
        return choose;
    }
    // An id that the latest menu did not hold reads as not grey, and likewise as not checked
    // below. A true answer therefore also proves that the item was in the menu.
    bool Grey(UINT id) const { return states.count(id) && (states.at(id) & MF_GRAYED); }
    bool Checked(UINT id) const { return states.count(id) && (states.at(id) & MF_CHECKED); }
    std::map<UINT, UINT> states;
    UINT choose = 0;
    int shown = 0;
};

// Gives the layers window a document to show: the window is handed no document, it finds one
// through the active view. List, Cell, Text and the click helpers go through g_pLayerDlg, so a
// test calls Open before any of them.
class LayersWindow : public TemplateTest {
protected:
    void SetUp() override {
        TemplateTest::SetUp();
        doc.AddView(view);
        SetActiveDrawingView(view);
    }
    // The window goes first, while the view and document it shows still exist. A test may already
    // have closed it, hence the check. Qt leaves DeferredDelete events aside in a plain
    // processEvents call, so they are sent explicitly before the view is deleted.
    void TearDown() override {
        if (g_pLayerDlg) g_pLayerDlg->DestroyWindow();
        SetActiveDrawingView(nullptr);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete view;
        TemplateTest::TearDown();
    }
    // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and cannot
    // stand in a function that returns one. After a failure the result may be null, so a caller
    // that uses it checks it first.
    CLayerDlg* Open() {
        EXPECT_EQ(1, ShowLayerDialog(1, 1));
        return g_pLayerDlg;
    }
    CLayerListCtrl& List() { return g_pLayerDlg->GetList(); }
    // The centre of a cell of a row, in the list's client coordinates.
    QPoint Cell(int row, int column) {
        CRect r;
        List().GetItemRect(row, &r, LVIR_BOUNDS);
        // The flag columns share one width and are numbered below the name column: column 0 is hit
        // at x = 10, column 2 at two widths plus 10. The name column has its own left edge and is
        // hit 20 pixels into it. The row's rectangle supplies just the height.
        const int x = column < CLayerListCtrl::kColName ? column * CLayerListCtrl::kFlagColumnWidth + 10
                                                        : CLayerListCtrl::kNameColumnLeft + 20;
        return QPoint(x, r.CenterPoint().y);
    }
    void ClickCell(int row, int column) { Click(&List(), Cell(row, column)); }
    // Sends both halves of the click and then drains the event queue, so that the menu has been
    // answered and its command has run before the caller looks at the driver or the document.
    void RightClickCell(int row, int column) {
        MouseAt(&List(), QEvent::MouseButtonPress, Cell(row, column), Qt::RightButton);
        MouseAt(&List(), QEvent::MouseButtonRelease, Cell(row, column), Qt::RightButton);
        QCoreApplication::processEvents();
    }
    // The text is copied into the std::string before the temporary CString dies, so the result may
    // be kept.
    std::string Text(int id) { return g_pLayerDlg->GetDlgItem(id)->GetWindowText().c_str(); }

    CDrawingDoc doc;
    // Deleted by hand in TearDown, because it has to go after the window and before doc, which is
    // destroyed with the fixture.
    CDrawingView* view = new CDrawingView;
    MenuDriver driver;
};

}  // namespace

// Row numbers equal layer indexes in the document. A new document has four layers: 0 is the grid,
// 1 and 2 are built in as well, and 3 is the ordinary layer that starts as the current one.
TEST_F(LayersWindow, ListsTheNewDocumentAndTogglesFlagsThroughIt) {
    CLayerDlg* dlg = Open();
    ASSERT_NE(nullptr, dlg);
    ASSERT_EQ(4, List().GetItemCount());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(doc.GetLayerAt(i)->GetDisplayName(), List().GetRowName(i)) << i;
    EXPECT_EQ("第1层", std::string(List().GetRowName(3).c_str()));
    EXPECT_EQ(3, List().GetCurrentRow());
    EXPECT_EQ("第1层", Text(1001));
    // The name cell packs three things into one text: the name, a '*' with the colour, and a digit
    // that is 1 for a selected row. Row 3 is current but not selected, so it ends in 0.
    EXPECT_EQ("第1层*RGB(255,255,255)0", std::string(List().GetItemText(3, CLayerListCtrl::kColName).c_str()));

    CLayer* grid = doc.GetLayerAt(0);
    ASSERT_TRUE(grid->IsGridLayer());
    // The value before the click is remembered instead of assumed. One click must change the flag
    // in the layer and in the cell, and a second must bring the old value back.
    const BYTE visible = grid->m_flags[CLayer::kVisible];
    ClickCell(0, CLayerListCtrl::kColVisible);
    EXPECT_NE(visible, grid->m_flags[CLayer::kVisible]);
    EXPECT_EQ(grid->m_flags[CLayer::kVisible], List().IsVisibleCell(0));
    ClickCell(0, CLayerListCtrl::kColVisible);
    EXPECT_EQ(visible, grid->m_flags[CLayer::kVisible]);
    // The grid refuses this flag: the click leaves both the layer and its cell as they were, so
    // the picture cannot drift from the document.
    const BYTE editable = grid->m_flags[CLayer::kEditable];
    ClickCell(0, CLayerListCtrl::kColEditable);
    EXPECT_EQ(editable, grid->m_flags[CLayer::kEditable]);
    EXPECT_EQ(editable, List().IsEditableCell(0));

    // The current-layer column makes a layer current.
    ClickCell(2, CLayerListCtrl::kColCurrent);
    EXPECT_EQ(2, doc.GetCurrentLayerIndex());
    EXPECT_EQ(2, List().GetCurrentRow());

    // Without an active view there is no document to list. Refresh then empties the rows and
    // disables the controls but keeps the window, so the same dlg can fill itself again once the
    // view is back.
    SetActiveDrawingView(nullptr);
    dlg->Refresh();
    EXPECT_EQ(0, List().GetItemCount());
    for (int id : {1000, 1001, 1002, 1003}) EXPECT_FALSE(dlg->GetDlgItem(id)->IsWindowEnabled()) << id;
    SetActiveDrawingView(view);
    dlg->Refresh();
    EXPECT_EQ(4, List().GetItemCount());
    EXPECT_TRUE(dlg->GetDlgItem(1000)->IsWindowEnabled());
}

TEST_F(LayersWindow, MenusGreyWhatTheLayerRefuses) {
    DriverScope scope(&driver);
    Open();
    // Row 0 is the grid, which refuses the main and editable flags, so both commands of those
    // columns' menus are grey; the visible and printable flags can be changed. A right click on a
    // flag column does not select the row, which is why 32785 stays grey throughout.
    struct Row {
        int column;
        bool greyed;
    } rows[] = {{CLayerListCtrl::kColMain, true},
                {CLayerListCtrl::kColEditable, true},
                {CLayerListCtrl::kColVisible, false},
                {CLayerListCtrl::kColPrintable, false}};
    for (const Row& r : rows) {
        RightClickCell(0, r.column);
        EXPECT_EQ(r.greyed, driver.Grey(32783)) << r.column;
        EXPECT_EQ(r.greyed, driver.Grey(32788)) << r.column;
        EXPECT_TRUE(driver.Grey(32785)) << r.column;  // nothing selected
    }
    // A right click on the name does select the row, as the last check shows. For the grid the
    // delete command 32774 is grey among others, while 32776, which opens the properties dialog,
    // stays available.
    RightClickCell(0, CLayerListCtrl::kColName);
    for (UINT id : {32774u, 32775u, 32778u, 32780u}) EXPECT_TRUE(driver.Grey(id)) << id;
    EXPECT_FALSE(driver.Grey(32776));
    EXPECT_EQ(0, List().GetSelectedRow());

    // Cross-layer editing: checked at first, then every second use.
    const bool expected[] = {true, false, true};
    // Each round opens the menu twice. The driver records the states before its choice takes
    // effect, so the first menu, with nothing chosen, reads the mark and the second one flips it:
    // read on, flip, read off, flip, read on.
    for (bool checked : expected) {
        driver.choose = 0;
        RightClickCell(3, CLayerListCtrl::kColName);
        EXPECT_EQ(checked, driver.Checked(32782));
        driver.choose = 32782;
        RightClickCell(3, CLayerListCtrl::kColName);
    }
}

TEST_F(LayersWindow, NewLayerAndDeleteKeepTheRowsInStep) {
    DriverScope scope(&driver);
    Open();
    // Command 32773 appends a layer and makes it both current and selected. The count is asserted
    // because the checks after it fetch layer 4, which exists just when the command worked.
    driver.choose = 32773;
    RightClickCell(3, CLayerListCtrl::kColName);
    ASSERT_EQ(5, List().GetItemCount());
    EXPECT_EQ(4, doc.GetCurrentLayerIndex());
    EXPECT_EQ(4, List().GetCurrentRow());
    EXPECT_EQ(4, List().GetSelectedRow());
    EXPECT_EQ(doc.GetLayerAt(4)->m_strName, List().GetRowName(4));
    EXPECT_EQ(std::string(doc.GetLayerAt(4)->m_strName.c_str()), Text(1001));
    // Deleting the current last layer makes the one before it current.
    driver.choose = 32774;
    // The list and the document are counted separately, since each holds its own rows or layers.
    // Index 4 no longer exists afterwards, so the current layer falls back to 3 and the name shown
    // in control 1001 follows.
    RightClickCell(4, CLayerListCtrl::kColName);
    EXPECT_EQ(4, List().GetItemCount());
    EXPECT_EQ(4, static_cast<int>(doc.m_layers.GetCount()));
    EXPECT_EQ(3, doc.GetCurrentLayerIndex());
    EXPECT_EQ(3, List().GetCurrentRow());
    EXPECT_EQ("第1层", Text(1001));
}

TEST_F(LayersWindow, RowsReadNamesWithTheSeparatorWhole) {
    Open();
    // This row has no layer behind it; it tests the text of the name cell alone. The name contains
    // the separator itself, so the cell reads a*b*RGB(1,2,3)0 and must be split at its last '*'.
    // Splitting at the first would give the name "a".
    List().InsertLayerRow(4, 1, 0, 1, 0, "a*b", RGB(1, 2, 3));
    EXPECT_EQ("a*b", std::string(List().GetRowName(4).c_str()));
    EXPECT_EQ(RGB(1, 2, 3), List().GetRowColor(4));
    // Each setter rewrites its own part of the packed text and keeps the others: the colour
    // changes under the name, selecting turns the 0 into 1, and the new name "c" leaves both
    // colour and selection alone.
    List().SetRowColor(4, RGB(40, 50, 60));
    List().SelectRow(4);
    EXPECT_EQ("a*b*RGB(40,50,60)1", std::string(List().GetItemText(4, CLayerListCtrl::kColName).c_str()));
    List().SetRowName(4, "c");
    EXPECT_EQ("c*RGB(40,50,60)1", std::string(List().GetItemText(4, CLayerListCtrl::kColName).c_str()));
    EXPECT_EQ(4, List().GetSelectedRow());
    // A text with no separator has no colour to read; the row then answers red.
    List().SetItemText(4, CLayerListCtrl::kColName, "plain");
    EXPECT_EQ(RGB(255, 0, 0), List().GetRowColor(4));
}

TEST_F(LayersWindow, NameEditorRenamesOnEnterOnly) {
    Open();
    // The layer is added to the document directly, past the window, so the list is refreshed
    // before row 4 is used.
    doc.AddNewLayer();
    g_pLayerDlg->Refresh();
    const int row = 4;
    struct Step {
        const char* typed;
        int key;
        const char* name;
    } steps[] = {{"x*y", Qt::Key_Escape, "第2层"}, {"x*y", Qt::Key_Return, "xy"}};
    for (const Step& s : steps) {
        ClickCell(row, CLayerListCtrl::kColName);
        ClickCell(row, CLayerListCtrl::kColName);
        CInPlaceEdit* editor = List().GetNameEditor();
        ASSERT_NE(nullptr, editor) << s.typed;
        // Clears the old name, so that the editor holds nothing but the typed text.
        PressKey(Qt::Key_A, Qt::ControlModifier);
        PressKey(Qt::Key_Delete);
        Type(s.typed);
        // The '*' is dropped while typing, before a key ends the edit, because it separates the
        // parts of the name cell. The editor is gone after either key, so this is the last use of
        // the pointer.
        EXPECT_EQ("xy", std::string(editor->GetWindowText().c_str()));
        PressKey(s.key);
        EXPECT_EQ(nullptr, List().GetNameEditor());
        EXPECT_EQ(s.name, std::string(doc.GetLayerAt(row)->m_strName.c_str()));
        EXPECT_EQ(s.name, std::string(List().GetRowName(row).c_str()));
    }
    // Built-in layers open no editor.
    ClickCell(1, CLayerListCtrl::kColName);
    ClickCell(1, CLayerListCtrl::kColName);
    EXPECT_EQ(nullptr, List().GetNameEditor());
}

TEST_F(LayersWindow, DraggingANameReordersTheLayers) {
    Open();
    doc.AddNewLayer();
    g_pLayerDlg->Refresh();
    // The layers are followed by pointer: reordering moves the same objects to other indexes, and
    // a name alone would not show that.
    CLayer* first = doc.GetLayerAt(3);
    CLayer* second = doc.GetLayerAt(4);
    // A release over the source row changes nothing.
    MouseAt(&List(), QEvent::MouseButtonPress, Cell(3, CLayerListCtrl::kColName));
    MouseAt(&List(), QEvent::MouseButtonRelease, Cell(3, CLayerListCtrl::kColName));
    EXPECT_EQ(first, doc.GetLayerAt(3));

    MouseAt(&List(), QEvent::MouseButtonPress, Cell(3, CLayerListCtrl::kColName));
    MouseAt(&List(), QEvent::MouseMove, Cell(4, CLayerListCtrl::kColName));
    CRect hovered;
    List().GetItemRect(4, &hovered, LVIR_BOUNDS);
    EXPECT_EQ(1, List().DropLineShown());
    // The bottom of a rectangle lies one past its last pixel, so a row that ends at 100 has the
    // drop line at 99, on the lower edge of the hovered row. The dragged layer lands below that
    // row: layer 3 becomes 4 and layer 4 becomes 3, and the selection goes with the dragged one.
    EXPECT_EQ(hovered.bottom - 1, List().GetDropLineY());
    MouseAt(&List(), QEvent::MouseButtonRelease, Cell(4, CLayerListCtrl::kColName));
    EXPECT_EQ(0, List().DropLineShown());
    EXPECT_EQ(second, doc.GetLayerAt(3));
    EXPECT_EQ(first, doc.GetLayerAt(4));
    EXPECT_EQ(first->m_strName, List().GetRowName(4));
    EXPECT_EQ(4, List().GetSelectedRow());
}

TEST_F(LayersWindow, ClosingForgetsTheWindow) {
    // The pointer is kept because the global one is null once button 1668 has closed the window;
    // TearDown then finds nothing to destroy.
    CLayerDlg* dlg = Open();
    Click(dlg->GetDlgItem(1668));
    EXPECT_EQ(nullptr, g_pLayerDlg);
    EXPECT_FALSE(dlg->IsWindowVisible());
}

// Has no view of its own: a properties dialog can be handed its layer directly. The tests that go
// through the layers window make a view, and close the window before deleting it.
class LayerProperties : public TemplateTest {
protected:
    CDrawingDoc doc;
    DialogDriver driver;
};

TEST_F(LayerProperties, DisablesWhatTheLayerRefuses) {
    struct Row {
        int index;
        bool nameAndEditable;
    } rows[] = {{0, false}, {3, true}};
    for (const Row& r : rows) {
        DriverScope scope(&driver);
        CLayerPropertiesDlg dlg;
        dlg.m_pLayer = doc.GetLayerAt(r.index);
        // Queued before DoModal, which does not return until the dialog closes. The captured
        // references hold because the script runs within this round of the loop. It cancels, so
        // the layer is left as it was.
        driver.scripts.push_back([&](CWnd* w) {
            EXPECT_EQ(r.nameAndEditable, w->GetDlgItem(1004)->IsWindowEnabled() != FALSE) << r.index;
            EXPECT_EQ(r.nameAndEditable, w->GetDlgItem(1008)->IsWindowEnabled() != FALSE) << r.index;
            for (int id : {1006, 1007, 1009, 1010, 1011}) EXPECT_TRUE(w->GetDlgItem(id)->IsWindowEnabled()) << id;
            Click(w->GetDlgItem(IDCANCEL));
        });
        dlg.DoModal();
    }
}

TEST_F(LayerProperties, RefusedMainFlagKeepsTheWholeLayer) {
    CDrawingView* view = new CDrawingView;
    doc.AddView(view);
    SetActiveDrawingView(view);
    DriverScope scope(&driver);
    ASSERT_EQ(1, ShowLayerDialog(1, 1));
    CLayer* desktop = doc.GetLayerAt(2);
    ASSERT_TRUE(desktop->IsDesktopLayer());
    const COLORREF colour = desktop->m_colour;
    const BYTE main = desktop->m_flags[CLayer::kMain];
    // Command 32776 works on the selected row, so the row has to be chosen before the command is
    // sent.
    g_pLayerDlg->GetList().SelectRow(2);
    COLORREF chosen = 0;
    driver.scripts.push_back([&](CWnd* w) {
        Click(w->GetDlgItem(1009));
        Click(w->GetDlgItem(1010));
        // Read before OK to prove that the picked colour reached the dialog. The layer's unchanged
        // colour afterwards then means that OK dropped the colour along with the refused main
        // flag, not that no colour was picked.
        chosen = static_cast<CLayerPropertiesDlg*>(w)->m_colour;
        Click(w->GetDlgItem(IDOK));
    });
    // Answers the colour dialog, which opens inside the click on 1010 above: the first script
    // waits there until this one has pressed OK.
    driver.scripts.push_back([&](CWnd* w) {
        TypeInto(w->GetDlgItem(706), "1");
        TypeInto(w->GetDlgItem(707), "2");
        TypeInto(w->GetDlgItem(708), "3");
        Click(w->GetDlgItem(IDOK));
    });
    // SendMessage returns after the command has run, dialogs included, so the results can be
    // checked straight away.
    g_pLayerDlg->SendMessage(WM_COMMAND, 32776, 0);
    EXPECT_EQ(RGB(1, 2, 3), chosen);
    EXPECT_EQ(colour, desktop->m_colour);
    EXPECT_EQ(main, desktop->m_flags[CLayer::kMain]);
    EXPECT_EQ(colour, g_pLayerDlg->GetList().GetRowColor(2));
    g_pLayerDlg->DestroyWindow();
    SetActiveDrawingView(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete view;
}

// Under a language that translates the built-in layers' names the rows show
// the translated names; the dialog must still change those layers, whose
// stored names stay as they are.
TEST_F(LayerProperties, TranslatedBuiltinLayersTakeTheirChanges) {
    // The process id keeps test runs side by side from writing into each other's directory.
    const auto dir = std::filesystem::temp_directory_path() / ("layerdlg_lang_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto path = dir / "en.txt";
    FILE* f = std::fopen(path.c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs("3576\tGrid\n3577\tGuides\n3578\tDesktop\n", f);
    std::fclose(f);
    // Loaded before the window opens, so that its rows are filled with the translated names.
    ASSERT_TRUE(LoadLanguageStringTable(path.c_str()));

    CDrawingView* view = new CDrawingView;
    doc.AddView(view);
    SetActiveDrawingView(view);
    DriverScope scope(&driver);
    ASSERT_EQ(1, ShowLayerDialog(1, 1));
    CLayerListCtrl& list = g_pLayerDlg->GetList();
    // The last number picks an entry of the cells array below: 0 the visible cell, 1 the printable
    // one. -1 stands for a flag that is compared in the layer alone.
    struct Row {
        int row;
        const char* shown;
        int control;
        int flag;
        int column;
    } rows[] = {
        {0, "Grid", 1006, CLayer::kVisible, 0},
        {1, "Guides", 1007, CLayer::kPrintable, 1},
        {2, "Desktop", 1011, CLayer::kMonochrome, -1},
    };
    for (const Row& r : rows) {
        CLayer* layer = doc.GetLayerAt(r.row);
        // A copy, since the layer's own string is compared with it after the change. The shown
        // name differs from the stored one, so finding the layer by its shown name would miss it.
        const CString stored = layer->m_strName;
        EXPECT_EQ(CString(r.shown), list.GetRowName(r.row)) << r.shown;
        const BYTE before = layer->m_flags[r.flag];
        list.SelectRow(r.row);
        driver.scripts.push_back([&](CWnd* w) {
            Click(w->GetDlgItem(r.control));
            Click(w->GetDlgItem(IDOK));
        });
        g_pLayerDlg->SendMessage(WM_COMMAND, 32776, 0);
        EXPECT_NE(before, layer->m_flags[r.flag]) << r.shown;
        EXPECT_EQ(stored, layer->m_strName) << r.shown;
        EXPECT_EQ(CString(r.shown), list.GetRowName(r.row)) << r.shown;
        const bool cells[] = {list.IsVisibleCell(r.row) != 0, list.IsPrintableCell(r.row) != 0};
        if (r.column >= 0) {
            EXPECT_EQ(layer->m_flags[r.flag] != 0, cells[r.column]) << r.shown;
        }
    }
    g_pLayerDlg->DestroyWindow();
    SetActiveDrawingView(nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete view;
    // The loaded table belongs to the whole program, not to this fixture; left in place, it would
    // give the tests that follow English names.
    ResetLanguageStringTable();
    std::filesystem::remove_all(dir);
}

}  // namespace test_file_ui_layerdlg_test
