// The colour bar and its thread colour panel in a real main frame: the
// bar's sizes docked and floating, its edge dragged as a person would, the
// panel's cells, a click and a double click on a cell as undo steps, the
// panel switched off, the hover reset, the bar menu's switch and the look
// of the docked bar.
#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "foundation/colors.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/commandid.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/sysinfo.h"

namespace {
// Read before Qt's headers come in: "slots" is one of their keywords.
const ThreadRecord& ColourBarThread(const CDrawingDoc& doc, int k) { return doc.m_threads.slots[k]; }
}  // namespace

#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "tests/support/uicheck.h"
#include "ui/bars/colorbar.h"
#include "ui/threads/threadeditdlg.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>

#include <utility>

namespace test_file_shell_colorbar_test {

namespace {

using namespace mainframetest;
using testsupport::MouseAt;

constexpr UINT kUndo = CommandNumber(CommandId::EditUndo);

class ColourBarTest : public MainFrameTest {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        // The driver already installed is kept, so TearDown can put it back.
        previous = stitchora::win::SetTestDriver(&dialogs);
        // On screen at a size of its own, as a person sees it.
        frame->ShowWindow(SW_SHOWNORMAL);
        frame->MoveWindow(0, 0, 1000, 700);
        frame->RecalcLayout();
        QCoreApplication::processEvents();
    }
    void TearDown() override {
        // Restored before the fixture goes, since dialogs is a member and its address must not
        // stay installed after it is destroyed.
        stitchora::win::SetTestDriver(previous);
        MainFrameTest::TearDown();
    }
    CColorBar& Bar() { return frame->GetColorBar(); }
    CColorPanelDlg& Panel() { return frame->GetColorBar().GetPanel(); }
    // The centre of colour index's cell in the panel.
    QPoint CellCentre(int index) {
        int c = 0, r = 0;
        EXPECT_TRUE(colorgrid::SlotOfColour(Panel().CurrentGrid(), Panel().GetFirst(), index, c, r)) << index;
        const CPoint p = colorgrid::SlotRect(c, r).CenterPoint();
        return QPoint(p.x, p.y);
    }
    // A mouse event on the bar's own edges (window coordinates).
    void EdgeMouse(QEvent::Type type, QPoint at) {
        QWidget* w = Bar().Widget();
        // The left button is reported as held for the press alone. Moves carry no button, so the
        // drag they continue is the one the press began.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(w, &e);
    }
    // Drags the docked bar's resize edge by (dx, dy) pixels, as a person
    // would.
    void DragEdge(int dy, int dx = 0) {
        const CRect edge = Bar().GetEdgeRect();
        const QPoint from(edge.CenterPoint().x, edge.CenterPoint().y);
        EdgeMouse(QEvent::MouseButtonPress, from);
        EdgeMouse(QEvent::MouseMove, from + QPoint(dx / 2, dy / 2));
        EdgeMouse(QEvent::MouseMove, from + QPoint(dx, dy));
        EdgeMouse(QEvent::MouseButtonRelease, from + QPoint(dx, dy));
    }
    int BarHeight() {
        CRect r;
        Bar().GetWindowRect(&r);
        return r.Height();
    }
    // m_nUndoDone counts the steps that are done, so the latest stands at that count less one:
    // with 1 done it is index 0. Null means nothing has been done.
    const CUndoRecord* LastStep(CDrawingView* view) {
        if (view->Editing().m_nUndoDone < 1) return nullptr;
        return static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetAt(view->Editing().m_undoList.FindIndex(view->Editing().m_nUndoDone - 1)));
    }
    static COLORREF Pixel(const CBitmap* b, int x, int y) {
        // QRgb and COLORREF hold red and blue in opposite places, so the channels are taken apart
        // and packed again before any comparison.
        const QRgb p = b->Image()->pixel(x, y);
        return RGB(qRed(p), qGreen(p), qBlue(p));
    }
    // Whether the cell's picture holds pixels of its number, drawn in the
    // colour that reads on the cell's colour (white on a dark one).
    static bool HasNumber(const CBitmap* b) {
        // The pixel at (2, 2) lies inside the black border and gives the cell's own colour, from
        // which the expected ink follows.
        const COLORREF ink = ContrastingTextColor(Pixel(b, 2, 2));
        int drawn = 0;
        // Three pixels are left out on every side so that the border can't count as ink. The match
        // is exact, so blended pixels at the edges of a digit don't count, and more than four full
        // ones must be found.
        for (int y = 3; y < colorgrid::kCellH - 3; ++y)
            for (int x = 3; x < colorgrid::kCellW - 3; ++x) drawn += Pixel(b, x, y) == ink ? 1 : 0;
        return drawn > 4;
    }
    CLine* AddSelectedLine(CDrawingDoc* doc, int thread) {
        auto* line = new CLine(0, 0, 2000, 2000);
        CDrawingView* view = frame->GetActiveDrawingView();
        CObject* inserted = line;
        EXPECT_EQ(view->CreateHelpers().InsertNewObject(inserted, 0), 1);
        // Colour and thread index are set together, so that the line matches the document's table
        // entry for that thread.
        SetObjectColor(line, doc->m_threadColors[thread], thread);
        // Selects everything in the design, so the line is the sole selected object just when the
        // design held nothing before.
        view->CommandGroups().Edit().OnEditSelectAll();
        return line;
    }

    testsupport::DialogDriver dialogs;
    stitchora::win::TestDriver* previous = nullptr;
};

TEST_F(ColourBarTest, DockedAtTheTopItsEdgeDragsByWholeRowsUpToWhatTheColoursNeed) {
    frame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_TOP);
    CRect window, client;
    frame->GetWindowRect(&window);
    frame->GetClientRect(&client);
    // The frame's borders are added so that the client area, and with it the dock bar, is 600
    // wide. With borders of 16 in all, the frame would be made 616 wide.
    frame->MoveWindow(0, 0, 600 + window.Width() - client.Width(), 500);
    frame->RecalcLayout();
    CRect dock;
    frame->GetControlBar(AFX_IDW_DOCKBAR_TOP)->GetWindowRect(&dock);
    ASSERT_EQ(dock.Width(), 600);
    ASSERT_EQ(Bar().GetDockBarId(), AFX_IDW_DOCKBAR_TOP);
    EXPECT_EQ(BarHeight(), 31);
    EXPECT_EQ(Bar().GetGripperRect().Width(), 10);
    EXPECT_EQ(Bar().GetEdgeRect().Height(), 5);
    // 24 columns: 5 rows hold the colours and the no-colour slot.
    DragEdge(45);
    // A row is 20 pixels high, so a drag of 45 gives two whole rows: 31 + 40 = 71.
    EXPECT_EQ(BarHeight(), 71);
    DragEdge(200);
    // A drag of 200 asks for 271 but stops at five rows, 31 + 4 * 20 = 111. Four rows of 24 are 96
    // slots, too few for the colours; five are 120.
    EXPECT_EQ(BarHeight(), 111);
    DragEdge(-300);
    // However far the edge is pushed back, one row remains.
    EXPECT_EQ(BarHeight(), 31);
    // While the edge is dragged a halftone band shows where it goes, one
    // pixel inside the edge moved by whole rows.
    const CRect edge = Bar().GetEdgeRect();
    // No release follows, so the drag is still under way while the band is measured.
    EdgeMouse(QEvent::MouseButtonPress, QPoint(edge.CenterPoint().x, edge.CenterPoint().y));
    EdgeMouse(QEvent::MouseMove, QPoint(edge.CenterPoint().x, edge.CenterPoint().y + 60));
    const CHalftoneBand& band = Bar().GetTrackerBand();
    ASSERT_TRUE(band.GetSafeHwnd() && band.IsWindowVisible());
    CRect barRect, bandRect;
    Bar().GetWindowRect(&barRect);
    band.GetWindowRect(&bandRect);
    CRect expected = edge;
    // The edge is in the bar's window coordinates and the band in screen coordinates, so the bar's
    // own corner is added. The 60 pixels moved are exactly three rows, so rounding to whole rows
    // changes nothing.
    expected.OffsetRect(barRect.left, barRect.top + 60);
    expected.DeflateRect(1, 1);
    EXPECT_EQ(bandRect, expected);
    const QImage pattern = band.Widget()->grab().toImage();
    ASSERT_GE(pattern.width(), 2);
    ASSERT_GE(pattern.height(), 2);
    // In a checkerboard neighbours along a row differ and diagonal ones agree. The mask leaves the
    // alpha byte out of the comparison.
    for (int x = 0; x + 1 < pattern.width() && x < 8; ++x)
        EXPECT_NE(pattern.pixel(x, 0) & 0xFFFFFF, pattern.pixel(x + 1, 0) & 0xFFFFFF) << "a checkerboard, " << x;
    EXPECT_EQ(pattern.pixel(0, 0) & 0xFFFFFF, pattern.pixel(1, 1) & 0xFFFFFF);
    if (QScreen* screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(testsupport::UiCheckFolder() + "/colour-bar-edge-drag.png", "PNG");
    // A capture lost in the middle of a drag leaves the size alone.
    frame->SetCapture();
    ReleaseCapture();
    EXPECT_EQ(BarHeight(), 31);
    EXPECT_FALSE(band.IsWindowVisible());
}

TEST_F(ColourBarTest, FloatingResizedByItsLeftOrTopEdgeKeepsTheOppositeSide) {
    NewDesign();
    struct Row {
        const char* name;
        // True for the row that drags the left edge, false for the top edge; it picks the grab
        // point and the sides compared afterwards.
        bool left;
        QPoint step;
    } rows[] = {{"left edge", true, {-50, 0}}, {"top edge", false, {0, -45}}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        frame->FloatControlBar(&Bar(), CPoint(300, 200), CBRS_ALIGN_TOP);
        ASSERT_TRUE(Bar().IsFloating());
        CFrameWnd* mini = Bar().GetParentFrame();
        CRect before;
        mini->GetWindowRect(&before);
        const QPoint centre((before.left + before.right) / 2, (before.top + before.bottom) / 2);
        // One pixel inside the outer edge lands on the resize border, and the middle of the other
        // axis keeps clear of the corners, which would size both ways.
        const QPoint from = r.left ? QPoint(before.left + 1, centre.y()) : QPoint(centre.x(), before.top + 1);
        for (auto [type, at] : {std::pair{QEvent::MouseButtonPress, from}, std::pair{QEvent::MouseMove, from + r.step},
                                std::pair{QEvent::MouseButtonRelease, from + r.step}}) {
            // The points are screen positions. The window is looked up and the point mapped again
            // for every event, since the window may have moved or changed size after the one
            // before.
            QWidget* w = Bar().GetParentFrame()->Widget();
            const QPoint local = w->mapFromGlobal(at);
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent e(type, QPointF(local), QPointF(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
            QApplication::sendEvent(w, &e);
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(Bar().IsFloating());
        CRect after;
        // The parent frame is asked for again instead of using the earlier pointer, so the check
        // is on the window that holds the bar now.
        Bar().GetParentFrame()->GetWindowRect(&after);
        // Dragging the left or top edge must move that edge alone. A resize that kept the top left
        // corner and changed just the size would shift the right or bottom side and fail here.
        EXPECT_EQ(after.right, before.right);
        EXPECT_EQ(after.bottom, before.bottom);
        if (r.left) {
            // The exact width isn't asked for, just that the bar grew.
            EXPECT_GT(after.Width(), before.Width());
            EXPECT_EQ(after.top, before.top);
        } else {
            EXPECT_GT(after.Height(), before.Height());
            EXPECT_EQ(after.left, before.left);
        }
        // Docking ends the floating state, so the next row floats the bar anew at the same point.
        frame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_RIGHT);
    }
}

TEST_F(ColourBarTest, FloatingAndDockedLeftThePanelLaysOutItsGrid) {
    NewDesign();
    frame->FloatControlBar(&Bar(), CPoint(50, 50), CBRS_ALIGN_TOP);
    ASSERT_TRUE(Bar().IsFloating());
    CRect client;
    Panel().GetClientRect(&client);
    EXPECT_EQ(client.Size(), CSize(150, 126));
    colorgrid::Grid g = Panel().CurrentGrid();
    EXPECT_EQ(g.rows, 6);
    EXPECT_EQ(g.cols, 6);
    EXPECT_EQ(g.layout, colorgrid::Layout::ScrollColumns);
    EXPECT_EQ(g.perUnit, 5);
    EXPECT_FALSE(Panel().m_horzScroll.Widget()->isHidden());
    EXPECT_TRUE(Panel().m_vertScroll.Widget()->isHidden());
    // A step right on the scroll bar shows the next column of 5.
    Panel().SendMessage(WM_HSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(Panel().m_horzScroll.GetSafeHwnd()));
    // The step counts in perUnit colours: from first colour 0, one column of 5 makes it 5.
    EXPECT_EQ(Panel().GetFirst(), 5);

    frame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_LEFT);
    ASSERT_FALSE(Bar().IsFloating());
    // One cell wide it is a column with arrows; its edge dragged 60 pixels
    // right makes it two whole columns wider.
    EXPECT_EQ(Panel().CurrentGrid().layout, colorgrid::Layout::Column);
    EXPECT_FALSE(Panel().m_btnUp.Widget()->isHidden());
    EXPECT_FALSE(Panel().m_btnDown.Widget()->isHidden());
    DragEdge(0, 60);
    CRect bar;
    Bar().GetWindowRect(&bar);
    EXPECT_EQ(bar.Width(), 83);
    Panel().GetClientRect(&client);
    // Client sizes are compared with the bar's window size, so both are read after the drag: a bar
    // 83 wide leaves 83 - 6 = 77 for the panel.
    Bar().GetWindowRect(&bar);
    EXPECT_EQ(client.Width(), bar.Width() - 6) << "the 1-pixel border and the 5-pixel edge";
    EXPECT_EQ(client.Height(), bar.Height() - 11) << "the gripper and the border";
    g = Panel().CurrentGrid();
    ASSERT_EQ(g.layout, colorgrid::Layout::ScrollColumns);
    // The expected page and range are worked out from the grid and first colour the panel has now,
    // then compared with what the real scroll bar was given.
    const colorgrid::ScrollState s = colorgrid::ScrollFor(g, Panel().GetFirst());
    auto* scroll = qobject_cast<QScrollBar*>(Panel().m_horzScroll.Widget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_FALSE(Panel().m_horzScroll.Widget()->isHidden());
    EXPECT_EQ(scroll->pageStep(), s.page);
    int lo = -1, hi = -1;
    Panel().m_horzScroll.GetScrollRange(&lo, &hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, s.max);
}

TEST_F(ColourBarTest, CellsShowTheTableAndSwitchedOffAreGreyAndDead) {
    CDrawingDoc* doc = NewDesign();
    CColorPanelDlg& panel = Panel();
    ASSERT_TRUE(panel.IsEnabled());
    // The first cell and the two with the highest indices, so that a table read one place off
    // shows at either end.
    for (int i : {0, 98, 99}) {
        const CBitmap* cell = panel.CellBitmap(i);
        ASSERT_NE(cell, nullptr);
        // (2, 2) is the fill and (0, 0) the border, which stays black whatever the thread's
        // colour.
        EXPECT_EQ(Pixel(cell, 2, 2), doc->m_threadColors[i]) << i;
        EXPECT_EQ(Pixel(cell, 0, 0), RGB(0, 0, 0)) << i;
        EXPECT_TRUE(HasNumber(cell)) << i;
    }
    CDrawingView* view = frame->GetActiveDrawingView();
    const int steps = view->Editing().m_nUndoDone;
    panel.SetEnabled(FALSE);
    for (int i = 0; i < Bar().GetColorCount(); ++i) EXPECT_EQ(Pixel(panel.CellBitmap(i), 2, 2), GetSysColor(COLOR_BTNFACE)) << i;
    // -2 is the current colour while the panel is off, distinct from -1, which the no-colour
    // button gives.
    EXPECT_EQ(panel.GetCurrent(), -2);
    // The panel is switched on just to find where cell 3 is; the same point is then clicked with
    // the panel off.
    panel.SetEnabled(TRUE);
    const QPoint cell = CellCentre(3);
    panel.SetEnabled(FALSE);
    MouseAt(&panel, QEvent::MouseButtonPress, cell);
    MouseAt(&panel, QEvent::MouseButtonRelease, cell);
    EXPECT_EQ(panel.GetCurrent(), -2);
    EXPECT_EQ(panel.CellFromPoint(cell.x(), cell.y()), colorgrid::kNoCell);
    // The count from before the panel was switched off still holds, so the dead click left no
    // step.
    EXPECT_EQ(view->Editing().m_nUndoDone, steps);
    // The frame switches it on again while a design window is active.
    CTestCmdUI ui;
    // One update call has to enable both the command and the panel itself.
    frame->OnUpdateColourPanel(&ui);
    EXPECT_TRUE(ui.m_bEnabled);
    EXPECT_TRUE(panel.IsEnabled());
}

// Switching the panel on again draws the cells from the table as it is
// now: a colour the table changed since its cell was drawn shows, with its
// number; the cells left alone keep their colour.
TEST_F(ColourBarTest, SwitchedOnAgainTheCellsShowTheTableAsItIsNow) {
    CDrawingDoc* doc = NewDesign();
    CColorPanelDlg& panel = Panel();
    ASSERT_TRUE(panel.IsEnabled());
    // This pointer leads to the bar's own table, so writing through it changes a colour without
    // telling the panel.
    COLORREF* table = Bar().GetColorTable();
    ASSERT_NE(table, nullptr);
    const COLORREF kept = table[5];
    // A dark blue, on which HasNumber looks for the light ink.
    table[5] = RGB(0, 0, 0x40);
    // The panel is already on. The call must redraw all the same and not return early because the
    // state is unchanged.
    panel.SetEnabled(TRUE);
    EXPECT_EQ(Pixel(panel.CellBitmap(5), 2, 2), RGB(0, 0, 0x40));
    EXPECT_TRUE(HasNumber(panel.CellBitmap(5)));
    // Cell 6 was never touched, so it shows that the redraw puts each colour in its own cell.
    EXPECT_EQ(Pixel(panel.CellBitmap(6), 2, 2), doc->m_threadColors[6]);
    // Off and on again with the table back as it was.
    table[5] = kept;
    panel.SetEnabled(FALSE);
    EXPECT_EQ(Pixel(panel.CellBitmap(5), 2, 2), GetSysColor(COLOR_BTNFACE));
    panel.SetEnabled(TRUE);
    EXPECT_EQ(Pixel(panel.CellBitmap(5), 2, 2), kept);
    EXPECT_EQ(Pixel(panel.CellBitmap(6), 2, 2), doc->m_threadColors[6]);
}

TEST_F(ColourBarTest, ClickAndDoubleClickOnACellAreUndoSteps) {
    CDrawingDoc* doc = NewDesign();
    CDrawingView* view = frame->GetActiveDrawingView();
    CLine* line = AddSelectedLine(doc, 0);
    ASSERT_EQ(view->m_nSelCount, 1);
    const COLORREF first = GetObjectRoleField(line)->colour;
    const COLORREF six = doc->m_threadColors[5];
    // If the line already had the colour of cell 5, the click would have nothing to change and the
    // checks below would prove nothing.
    ASSERT_NE(first, six);
    CColorPanelDlg& panel = Panel();

    // A click on cell "06".
    const QPoint cell = CellCentre(5);
    MouseAt(&panel, QEvent::MouseButtonPress, cell);
    MouseAt(&panel, QEvent::MouseButtonRelease, cell);
    const CUndoRecord* step = LastStep(view);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->m_nNumber, 5);
    EXPECT_EQ(std::string(step->m_strName), "改变颜色号");
    EXPECT_EQ(frame->m_nCurColor, 5);
    EXPECT_EQ(panel.GetCurrent(), 5);
    EXPECT_EQ(GetObjectRoleField(line)->colour, six);
    const int afterClick = view->Editing().m_nUndoDone;

    // A double click, answered in the thread edit dialog with more red.
    const COLORREF wanted = RGB(15, GetGValue(six), GetBValue(six));
    ASSERT_NE(wanted, six);
    bool edited = false;
    // The script runs from inside the double click event further down, while the dialog is open.
    // It captures by reference, so edited has to live until then, and it sets the flag by looking
    // for a control of the thread edit dialog.
    dialogs.scripts.push_back([&](CWnd* w) {
        edited = w->GetDlgItem(CThreadEditDlg::kIdCode) != nullptr;
        testsupport::TypeInto(w->GetDlgItem(CThreadEditDlg::kIdEdit1), "15");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    // A double click reaches a widget as press, release, double click, release. The first pair
    // picks colour 5 again, which the line already has, so the whole sequence may add a single
    // step.
    MouseAt(&panel, QEvent::MouseButtonPress, cell);
    MouseAt(&panel, QEvent::MouseButtonRelease, cell);
    MouseAt(&panel, QEvent::MouseButtonDblClick, cell);
    MouseAt(&panel, QEvent::MouseButtonRelease, cell);
    ASSERT_TRUE(edited);
    EXPECT_EQ(view->Editing().m_nUndoDone, afterClick + 1) << "the first click of the double click changes nothing";
    step = LastStep(view);
    ASSERT_NE(step, nullptr);
    // Both actions hit cell index 5, yet this step carries 6 where the click's carried 5, so the
    // number is not the cell's index.
    EXPECT_EQ(step->m_nNumber, 6);
    EXPECT_EQ(std::string(step->m_strName), "改变颜色");
    // The new colour has to reach every copy: the document's table and thread slot, the frame's
    // table and pen, the drawn cell and the line that uses the thread.
    EXPECT_EQ(doc->m_threadColors[5], wanted);
    EXPECT_EQ(ColourBarThread(*doc, 5).color, wanted);
    EXPECT_EQ(frame->m_crThreadColors[5], wanted);
    EXPECT_EQ(frame->GetThreadPen(5)->Color(), wanted);
    EXPECT_EQ(Pixel(panel.CellBitmap(5), 2, 2), wanted);
    EXPECT_EQ(GetObjectRoleField(line)->colour, wanted);

    // Undo brings all back: the thread's colour, then the line's.
    frame->SendMessage(WM_COMMAND, kUndo);
    // One undo must restore all the copies the edit changed. The line falls back to the old colour
    // of thread 5, not yet to its own first colour; that takes the second undo, which takes back
    // the click.
    EXPECT_EQ(doc->m_threadColors[5], six);
    EXPECT_EQ(ColourBarThread(*doc, 5).color, six);
    EXPECT_EQ(frame->m_crThreadColors[5], six);
    EXPECT_EQ(frame->GetThreadPen(5)->Color(), six);
    EXPECT_EQ(Pixel(panel.CellBitmap(5), 2, 2), six);
    EXPECT_EQ(GetObjectRoleField(line)->colour, six);
    frame->SendMessage(WM_COMMAND, kUndo);
    EXPECT_EQ(GetObjectRoleField(line)->colour, first);
}

TEST_F(ColourBarTest, DoubleClickKeepingTheColourWritesTheTextsWithoutAStep) {
    CDrawingDoc* doc = NewDesign();
    CDrawingView* view = frame->GetActiveDrawingView();
    CColorPanelDlg& panel = Panel();
    const QPoint cell = CellCentre(2);
    MouseAt(&panel, QEvent::MouseButtonPress, cell);
    MouseAt(&panel, QEvent::MouseButtonRelease, cell);
    // Counted after the first click, so whatever that click added is left out and the double click
    // alone is measured.
    const int steps = view->Editing().m_nUndoDone;
    const COLORREF three = doc->m_threadColors[2];
    dialogs.scripts.push_back([&](CWnd* w) {
        // The code text is the one field altered; the colour is confirmed as it stands.
        testsupport::TypeInto(w->GetDlgItem(CThreadEditDlg::kIdCode), "A12");
        testsupport::Click(w->GetDlgItem(IDOK));
    });
    MouseAt(&panel, QEvent::MouseButtonDblClick, cell);
    MouseAt(&panel, QEvent::MouseButtonRelease, cell);
    // An empty list shows that the dialog did open and used its script; without this the unchanged
    // colour and step count could pass with no dialog at all.
    EXPECT_TRUE(dialogs.scripts.empty());
    EXPECT_EQ(std::string(ColourBarThread(*doc, 2).code), "A12");
    EXPECT_EQ(doc->m_threadColors[2], three);
    EXPECT_EQ(view->Editing().m_nUndoDone, steps);
}

TEST_F(ColourBarTest, NumberMessageSelectsAndHoverResetsWhenThePointerLeaves) {
    CDrawingDoc* doc = NewDesign();
    CColorPanelDlg& panel = Panel();
    // The message carries the number counted from 1, as printed on the cells, so 12 selects index
    // 11.
    panel.SendMessage(CColorPanelDlg::WM_SELECT_COLOUR, 12);
    EXPECT_EQ(panel.GetCurrent(), 11);
    EXPECT_EQ(doc->m_threads.current, 11);
    // 0 and 101 lie just outside the range at either end and must leave index 11 selected.
    panel.SendMessage(CColorPanelDlg::WM_SELECT_COLOUR, 0);
    panel.SendMessage(CColorPanelDlg::WM_SELECT_COLOUR, 101);
    EXPECT_EQ(panel.GetCurrent(), 11);
    // The no-colour button marks itself and tells no one.
    testsupport::Click(&panel.m_btnNoColour);
    EXPECT_EQ(panel.GetCurrent(), -1);
    // The panel now says -1 while the frame still draws with colour 11, so the two can differ
    // after this button.
    EXPECT_EQ(frame->m_nCurColor, 11);

    // No button is held, so this is plain hovering and picks nothing.
    MouseAt(&panel, QEvent::MouseMove, CellCentre(4), Qt::NoButton);
    EXPECT_EQ(panel.GetHovered(), 4);
    CPoint inside(CellCentre(4).x(), CellCentre(4).y());
    // The frame's reset takes a screen point, while CellCentre gives panel coordinates.
    panel.ClientToScreen(&inside);
    // FALSE means the pointer is still over the hovered cell and nothing was reset; TRUE below
    // means that the hover and its tip were taken away.
    EXPECT_FALSE(frame->ResetColorBarHover(inside));
    EXPECT_EQ(panel.GetHovered(), 4);
    EXPECT_TRUE(frame->ResetColorBarHover(POINT{-500, -500}));
    EXPECT_EQ(panel.GetHovered(), colorgrid::kNoCell);
    EXPECT_FALSE(panel.GetTip().IsWindowVisible());
}

TEST_F(ColourBarTest, BarMenuItemShowsAndHidesTheBar) {
    // The command is a toggle, so the two sends below prove something just when the bar starts out
    // visible.
    ASSERT_TRUE(Bar().IsWindowVisible());
    frame->SendMessage(WM_COMMAND, CMainFrame::kColorBarId);
    EXPECT_FALSE(Bar().IsWindowVisible());
    frame->SendMessage(WM_COMMAND, CMainFrame::kColorBarId);
    EXPECT_TRUE(Bar().IsWindowVisible());
}

TEST_F(ColourBarTest, LooksAsItsTemplateSays) {
    CDrawingDoc* doc = NewDesign();
    frame->DockControlBar(&Bar(), AFX_IDW_DOCKBAR_RIGHT);
    frame->RecalcLayout();
    // Two columns wider than one cell: a grid of three columns.
    DragEdge(0, -60);
    CColorPanelDlg& panel = Panel();
    // The resize edge of a bar docked at the right is on its left, so the 60 pixels to the left
    // widen it from one column to three.
    ASSERT_EQ(panel.CurrentGrid().cols, 3);
    QWidget* window = panel.Widget();
    ASSERT_NE(window, nullptr);
    QDir().mkpath(testsupport::UiCheckFolder());
    Bar().Widget()->grab().toImage().save(testsupport::UiCheckFolder() + "/colorbar_docked.png", "PNG");
    frame->Widget()->grab().toImage().save(testsupport::UiCheckFolder() + "/colorbar_frame.png", "PNG");
    testsupport::CheckControlsApartAndWhole(window, "panel_301");
    // One picture of the panel as shown serves for every cell below, so this tests what is painted
    // on the window and not the separate cell bitmaps.
    const QImage shown = window->grab().toImage();
    const colorgrid::Grid g = panel.CurrentGrid();
    ASSERT_NE(g.layout, colorgrid::Layout::None);
    const int count = colorgrid::VisibleColours(g, panel.GetFirst());
    ASSERT_GT(count, 0);
    // When all colours fit there is no scrolling and the run starts at 0; otherwise it starts at
    // the first colour in view.
    const int from = g.layout == colorgrid::Layout::AllFit ? 0 : panel.GetFirst();
    for (int i = from; i < from + count; ++i) {
        int c = 0, r = 0;
        ASSERT_TRUE(colorgrid::SlotOfColour(g, panel.GetFirst(), i, c, r));
        const CRect cell = colorgrid::SlotRect(c, r);
        // Two pixels in from the corner misses the border and meets the fill, as in the cell
        // bitmaps.
        const QRgb p = shown.pixel(cell.left + 2, cell.top + 2);
        EXPECT_EQ(RGB(qRed(p), qGreen(p), qBlue(p)), doc->m_threadColors[i]) << "colour " << i + 1;
        EXPECT_TRUE(window->rect().contains(QRect(cell.left, cell.top, cell.Width(), cell.Height()))) << i;
    }
    // The no-colour button stands in the first slot with its crossed box.
    CRect button;
    panel.m_btnNoColour.GetWindowRect(&button);
    // GetWindowRect answers in screen coordinates and SlotRect in the panel's, so the button is
    // converted before the two are compared.
    panel.ScreenToClient(&button);
    const CRect first = colorgrid::SlotRect(0, 0);
    EXPECT_TRUE(button == first) << button.left << "," << button.top << " " << button.Width() << "x" << button.Height();
    // Direct children only, because geometry() is relative to a widget's parent and can be held
    // against this window's rectangle for them alone. Hidden ones, such as scroll bars not in use,
    // are skipped.
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible()) { EXPECT_TRUE(window->rect().contains(w->geometry())) << w->metaObject()->className(); }
}

}  // namespace

}  // namespace test_file_shell_colorbar_test
