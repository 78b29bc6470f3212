/*
 * Builds a dialog with two list controls, drives them with synthetic clicks and keys, and checks
 * selection, hit testing, label editing, drawing and the notifications sent to the parent.
 * ListDialog attaches one control to RowList, which records its owner-drawn rows, fills the other
 * as a two-column report with check boxes, and logs what that report sends. The dialog must be
 * created before a test uses either list, since OnInitDialog attaches and fills them. The last two
 * tests add icon-view lists of their own and read pixels from a grabbed picture.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/gdi/gdiobj.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/controls/imagelist.h"
#include "platform/win/controls/listctrl.h"
#include "tests/support/dialog_driver.h"

namespace test_file_platform_win_listctrl_test {

using namespace testsupport;

namespace {

constexpr UINT kListDialog = 9002;
// Handed to the list by MeasureItem; the expected row tops 0, 36 and 72 follow from it.
constexpr int kRowHeight = 36;

class ListCtrlTest : public testsupport::TemplateTest {};

// One DrawItem call. The defaulted comparison lets a test compare whole vectors of rows.
struct DrawnRow {
    UINT item;
    int top;
    bool selected;
    bool operator==(const DrawnRow&) const = default;
};

// Rows 36 pixels high, drawn by the list itself.
class RowList : public CListCtrl {
public:
    std::vector<DrawnRow> drawn;
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = kRowHeight; }
    // Paints nothing and just notes which row was asked for, where, and whether it was selected.
    // The list of calls grows until a test clears it.
    void DrawItem(LPDRAWITEMSTRUCT dis) override {
        drawn.push_back({dis->itemID, dis->rcItem.top, (dis->itemState & ODS_SELECTED) != 0});
    }
};

// Logs the list notifications; answers label edits as told.
class ListDialog : public CDialog {
public:
    ListDialog() : CDialog(kListDialog) {}
    RowList rows;
    // Points at the control found in the dialog, and is null until OnInitDialog has run.
    CListCtrl* report = nullptr;
    std::vector<std::string> log;
    // The answers OnNotify gives to label edits. Zero lets an edit begin and nonzero refuses it;
    // TRUE at the end accepts the new text.
    LRESULT beginEditResult = 0;
    LRESULT endEditResult = TRUE;
    BOOL OnInitDialog() override {
        // Attaching comes first: before it, rows has no window to insert items into.
        rows.SubclassDlgItem(1200, this);
        for (int i = 0; i < 5; ++i) rows.InsertItem(i, "");
        report = static_cast<CListCtrl*>(GetDlgItem(1201));
        report->SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
        report->InsertColumn(0, "名称", LVCFMT_LEFT, 80);
        report->InsertColumn(1, "颜色", LVCFMT_CENTER, 100);
        for (int i = 0; i < 3; ++i) {
            report->InsertItem(i, ("行" + std::to_string(i)).c_str());
            report->SetItemText(i, 1, ("RGB(" + std::to_string(i) + ",0,0)").c_str());
            // A value of 100 plus the row number lets a test tell the row from its data: 101 is
            // row 1.
            report->SetItemData(i, static_cast<DWORD_PTR>(100 + i));
        }
        return CDialog::OnInitDialog();
    }
    // Notifications from controls other than the report go to the base class. For the report the
    // function returns TRUE, and the answer the list reads is in *r.
    BOOL OnNotify(WPARAM w, LPARAM l, LRESULT* r) override {
        const auto* hdr = reinterpret_cast<const NMHDR*>(l);
        if (hdr->idFrom != 1201) return CDialog::OnNotify(w, l, r);
        const int code = static_cast<int>(hdr->code);
        if (code == LVN_ITEMCHANGED) {
            const auto* nm = reinterpret_cast<const NMLISTVIEW*>(l);
            // Old state, then new state, as plain numbers: "4096>8192" is a check box going from
            // state image 1 to 2.
            log.push_back("changed " + std::to_string(nm->iItem) + " " + std::to_string(nm->uOldState) + ">" +
                          std::to_string(nm->uNewState));
        } else if (code == LVN_BEGINDRAG) {
            log.push_back("drag " + std::to_string(reinterpret_cast<const NMLISTVIEW*>(l)->iItem));
        } else if (code == LVN_BEGINLABELEDIT) {
            log.push_back("begin edit");
            *r = beginEditResult;
        } else if (code == LVN_ENDLABELEDIT) {
            const auto* d = reinterpret_cast<const NMLVDISPINFO*>(l);
            // A null text pointer is how the list reports a cancelled edit.
            log.push_back(std::string("end edit ") + (d->item.pszText ? d->item.pszText : "(cancelled)"));
            *r = endEditResult;
        }
        return TRUE;
    }
};

// COLORREF keeps red in the lowest byte and QRgb keeps it in the third, so the channels are moved
// one by one. RGB(64,128,128) becomes 0x408080. The mask drops the alpha, as the tests do with the
// pixels they read.
QRgb Rgb(COLORREF c) { return qRgb(GetRValue(c), GetGValue(c), GetBValue(c)) & 0xFFFFFF; }

QPoint CellCentre(CListCtrl* list, int item, int sub) {
    CRect r;
    list->GetSubItemRect(item, sub, LVIR_LABEL, r);
    return QPoint(r.CenterPoint().x, r.CenterPoint().y);
}

TEST_F(ListCtrlTest, OwnerDrawnRowsAreMeasuredOnceAndDrawnWhereVisible) {
    ListDialog dlg;
    ASSERT_TRUE(dlg.Create(kListDialog));
    dlg.rows.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
    CRect client;
    dlg.rows.GetClientRect(&client);
    // The expected rows depend on this height: more than two rows fit and at most three, so the
    // third is drawn.
    ASSERT_GT(client.Height(), 2 * kRowHeight);
    ASSERT_LE(client.Height(), 3 * kRowHeight);
    // Clears the calls made during setup, so that just the repaint forced by the next two lines is
    // counted.
    dlg.rows.drawn.clear();
    dlg.rows.Invalidate();
    dlg.rows.UpdateWindow();
    EXPECT_EQ(dlg.rows.drawn, (std::vector<DrawnRow>{{0, 0, false}, {1, 36, true}, {2, 72, false}}));
    // Counts whole rows, so the partly visible third one is left out. The hit test below still
    // finds it: 80 / 36 gives row 2.
    EXPECT_EQ(dlg.rows.GetCountPerPage(), 2);
    EXPECT_EQ(dlg.rows.HitTest(CPoint(5, 80)), 2);
}

TEST_F(ListCtrlTest, ClicksCheckSelectAndHitTheRightCell) {
    ListDialog dlg;
    ASSERT_TRUE(dlg.Create(kListDialog));
    CListCtrl* list = dlg.report;
    LVHITTESTINFO info;
    const QPoint cell = CellCentre(list, 1, 1);
    info.pt = CPoint(cell.x(), cell.y());
    EXPECT_EQ(list->SubItemHitTest(&info), 1);
    EXPECT_EQ(info.iSubItem, 1);
    EXPECT_EQ(info.flags, LVHT_ONITEMLABEL);
    CRect row;
    list->GetItemRect(2, &row, LVIR_BOUNDS);
    // Two pixels from the row's left edge lies the check box, which counts as the state icon and
    // not as the label.
    EXPECT_EQ(list->HitTest(CPoint(row.left + 2, row.top + 3), &info.flags), 2);
    EXPECT_EQ(info.flags, LVHT_ONITEMSTATEICON);
    EXPECT_EQ(list->HitTest(CPoint(row.left + 2, row.bottom + 40), &info.flags), -1);
    EXPECT_EQ(info.flags, LVHT_NOWHERE);

    dlg.log.clear();
    Click(list, QPoint(row.left + 5, row.top + 5));  // the check box of row 2
    EXPECT_TRUE(list->GetCheck(2));
    // The single line also shows that a click on the check box does not select the row.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"changed 2 4096>8192"}));

    dlg.log.clear();
    // The click lands in the second column and still selects the row, because the list has
    // full-row selection.
    Click(list, CellCentre(list, 0, 1));
    // Ctrl is pressed as a key of its own around the click, so the list has to learn of it from
    // the key state. The click then adds row 2 to the selection instead of replacing row 0.
    SendKey(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
    Click(list, CellCentre(list, 2, 0));
    SendKey(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_EQ(list->GetSelectedCount(), 2u);
    POSITION pos = list->GetFirstSelectedItemPosition();
    std::vector<int> selected;
    while (pos) selected.push_back(list->GetNextSelectedItem(pos));
    EXPECT_EQ(selected, (std::vector<int>{0, 2}));
    PressKey(Qt::Key_Up);  // from the focused row 2: only row 1 stays selected
    EXPECT_EQ(list->GetNextItem(-1, LVNI_SELECTED), 1);
    EXPECT_EQ(list->GetSelectedCount(), 1u);
    // The focus moved along with the selection: 101 is the data of row 1.
    EXPECT_EQ(list->GetItemData(list->GetNextItem(-1, LVNI_FOCUSED)), 101u);
}

TEST_F(ListCtrlTest, LabelsAreEditedByASecondClickAndDragsAreReported) {
    ListDialog dlg;
    ASSERT_TRUE(dlg.Create(kListDialog));
    CListCtrl* list = dlg.report;
    const QPoint label = CellCentre(list, 0, 0);
    Click(list, label);
    EXPECT_EQ(list->GetEditControl(), nullptr);  // the first click only selects
    // Drops the selection changes of the first click, so the later comparison sees edit
    // notifications alone.
    dlg.log.clear();
    Click(list, label);
    ASSERT_NE(list->GetEditControl(), nullptr);
    Type("新");
    PressKey(Qt::Key_Return);  // the dialog does not take it as OK
    EXPECT_EQ(list->GetEditControl(), nullptr);
    EXPECT_EQ(list->GetItemText(0, 0), CString("新"));
    EXPECT_EQ(CWnd::GetFocus(), list);

    // One click is enough now, since the row is still selected from before.
    Click(list, label);
    ASSERT_NE(list->GetEditControl(), nullptr);
    Type("x");
    PressKey(Qt::Key_Escape);
    EXPECT_EQ(list->GetItemText(0, 0), CString("新"));

    dlg.beginEditResult = TRUE;  // the parent refuses
    Click(list, label);
    EXPECT_EQ(list->GetEditControl(), nullptr);
    // Three attempts: accepted, cancelled and refused. The refused one has a beginning but no end.
    EXPECT_EQ(dlg.log, (std::vector<std::string>{"begin edit", "end edit 新", "begin edit", "end edit (cancelled)",
                                                 "begin edit"}));

    dlg.log.clear();
    const QPoint from = CellCentre(list, 1, 1);
    MouseAt(list, QEvent::MouseButtonPress, from);
    // A move this small must not start the drag; the next one, 12 and 8 pixels away, goes far
    // enough.
    MouseAt(list, QEvent::MouseMove, from + QPoint(2, 1));
    MouseAt(list, QEvent::MouseMove, from + QPoint(12, 8));
    MouseAt(list, QEvent::MouseButtonRelease, from + QPoint(12, 8));
    ASSERT_FALSE(dlg.log.empty());
    // Just the last line is checked, because the press may log selection changes first. It also
    // shows that the release adds nothing after the drag.
    EXPECT_EQ(dlg.log.back(), "drag 1");
    EXPECT_EQ(list->GetEditControl(), nullptr);
}

}  // namespace

TEST_F(ListCtrlTest, LabelsStandOnTheTextBackgroundAndIconsShowTheirStateImage) {
    constexpr COLORREF kLabelBack = RGB(64, 128, 128);
    constexpr COLORREF kMarker = RGB(0, 0, 255);
    ListDialog dlg;
    ASSERT_TRUE(dlg.Create(kListDialog));
    dlg.ShowWindow(SW_SHOW);
    CListCtrl* report = dlg.report;
    EXPECT_EQ(report->GetTextBkColor(), CLR_NONE);
    report->SetTextBkColor(kLabelBack);
    CRect cell, last;
    report->GetSubItemRect(0, 1, LVIR_LABEL, cell);
    report->GetItemRect(2, &last, LVIR_BOUNDS);
    QImage shot = report->Widget()->grab().toImage();
    // Samples near the right edge of the cell, clear of the centred text. The same column below
    // the last row must show the list's own background, so the label colour does not spill over.
    EXPECT_EQ(shot.pixel(cell.right - 2, cell.CenterPoint().y) & 0xFFFFFF, Rgb(kLabelBack));
    EXPECT_EQ(shot.pixel(cell.right - 2, last.bottom + 5) & 0xFFFFFF, Rgb(report->GetBkColor()));

    CListCtrl icons;
    ASSERT_TRUE(icons.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 200, 120), &dlg, 1300));
    QImage square(16, 16, QImage::Format_RGB32);
    square.fill(QColor(0, 0, 255));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(square));
    CImageList states;
    ASSERT_TRUE(states.Create(16, 16, ILC_COLOR24, 0, 1));
    ASSERT_GE(states.Add(&bitmap, CLR_NONE), 0);
    icons.SetImageList(&states, LVSIL_STATE);
    icons.InsertItem(0, "一");
    // State images count from 1, so mask 1 selects the first picture in the list.
    icons.SetItemState(0, INDEXTOSTATEIMAGEMASK(1), LVIS_STATEIMAGEMASK);
    CRect icon;
    icons.GetItemRect(0, &icon, LVIR_ICON);
    shot = icons.Widget()->grab().toImage();
    // The 16 by 16 state image stands to the left of the icon, level with its bottom edge, so the
    // point 8 pixels left and 8 up falls inside it.
    EXPECT_EQ(shot.pixel(icon.left - 8, icon.bottom - 8) & 0xFFFFFF, Rgb(kMarker));
}

// An icon view shows the thumbnails of its normal image list whole (the
// colour-block order shows its blocks as 80 x 60 pictures): each icon is the
// images' size, its label lies below it, the next item stands beside it, and
// a click on the lower part of a thumbnail finds its item.
TEST_F(ListCtrlTest, IconViewCellsFitTheirThumbnails) {
    ListDialog dlg;
    ASSERT_TRUE(dlg.Create(kListDialog));
    dlg.ShowWindow(SW_SHOW);
    CListCtrl icons;
    ASSERT_TRUE(icons.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(0, 0, 400, 300), &dlg, 1300));
    QImage thumb(80, 60, QImage::Format_RGB32);
    thumb.fill(QColor(200, 0, 0));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateFromImage(thumb));
    CImageList images;
    ASSERT_TRUE(images.Create(80, 60, ILC_COLOR24, 0, 1));
    ASSERT_GE(images.Add(&bitmap, CLR_NONE), 0);
    icons.SetImageList(&images, LVSIL_NORMAL);
    // Both items use picture 0, so their cells can differ in position but not in picture size.
    icons.InsertItem(0, "一", 0);
    icons.InsertItem(1, "二", 0);
    CRect icon0, label0, bounds0, icon1;
    ASSERT_TRUE(icons.GetItemRect(0, &icon0, LVIR_ICON));
    ASSERT_TRUE(icons.GetItemRect(0, &label0, LVIR_LABEL));
    ASSERT_TRUE(icons.GetItemRect(0, &bounds0, LVIR_BOUNDS));
    ASSERT_TRUE(icons.GetItemRect(1, &icon1, LVIR_ICON));
    EXPECT_EQ(icon0.Width(), 80);
    EXPECT_EQ(icon0.Height(), 60);
    EXPECT_GE(label0.top, icon0.bottom);
    EXPECT_GE(icon1.left, bounds0.right);
    EXPECT_EQ(icon1.top, icon0.top);
    const QImage shot = icons.Widget()->grab().toImage();
    // A point two pixels inside the bottom right corner is red only if the thumbnail is drawn out
    // to its full 80 by 60. The hit test below uses the same point.
    EXPECT_EQ(shot.pixel(icon0.right - 2, icon0.bottom - 2) & 0xFFFFFF, qRgb(200, 0, 0) & 0xFFFFFF);
    EXPECT_EQ(icons.HitTest(CPoint(icon0.right - 2, icon0.bottom - 2)), 0);
}

}  // namespace test_file_platform_win_listctrl_test
