// The object display window (dialog 288) over the active design window's
// display switches, driven as a person would.
#include <gtest/gtest.h>

#include "foundation/objectcriteria.h"
#include "platform/win/keystate.h"
#include "tests/shell/mainframefixture.h"
#include "tests/support/dialog_driver.h"
#include "ui/dialogs/objectdisplaydlg.h"
#include "view/tooltable.h"

namespace test_file_shell_objectdisplaydlg_test {

using namespace mainframetest;
using namespace testsupport;

namespace {

// A text tool in the middle of a text with characters.
class EditingTextTools : public CToolTable {
public:
    int IsTextEditingWithText(const CDrawingView&) const override { return 1; }
};

TEST(OwnerDrawList, ClickRulesKeepUnavailableRowsAndShiftKeepsTheCurrentRow) {
    std::vector<CString> names(5, CString("x"));
    struct Step {
        int row;
        bool ctrl, shift;
        std::vector<BYTE> after;
        int current;
    };
    std::vector<BYTE> marks{1, 2, 0, 1, 1};
    COwnerDrawListCtrl list;  // no window: the rules alone
    list.Attach(&names, &marks);
    const Step steps[] = {
        {3, false, false, {1, 1, 0, 2, 1}, 3},  // the only one marked
        {0, true, false, {2, 1, 0, 2, 1}, 0},   // Ctrl adds one
        {0, true, false, {1, 1, 0, 2, 1}, 0},   // and takes it away again
        {4, false, true, {2, 2, 0, 2, 2}, 0},   // Shift: the run from the current row, which stays
        {1, false, true, {2, 2, 0, 1, 1}, 0},
        {2, false, false, {1, 1, 0, 1, 1}, 2},  // a row without a box stays so
        {2, true, false, {1, 1, 0, 1, 1}, 2},
    };
    for (const Step& st : steps) {
        list.ClickRow(st.row, st.ctrl, st.shift);
        EXPECT_EQ(marks, st.after) << st.row << st.ctrl << st.shift;
        EXPECT_EQ(list.GetCurrentRow(), st.current) << st.row << st.ctrl << st.shift;
    }
}

TEST(OwnerDrawList, PageAndArrowKeysMoveTheCurrentRowWithinTheList) {
    struct Case {
        UINT vk;
        int current, top, expected;
    };
    // 30 rows, 10 shown from the top row.
    const Case cases[] = {
        {VK_PRIOR, 7, 5, 5},    // to the top visible row first
        {VK_PRIOR, 5, 5, 0},    // then a page less one up, kept in the list
        {VK_PRIOR, 15, 15, 6},
        {VK_NEXT, 7, 5, 14},    // to the last visible row first
        {VK_NEXT, 14, 5, 23},   // then a page less one down
        {VK_NEXT, 25, 20, 29},  // kept in the list
        {VK_UP, 0, 0, 0},
        {VK_UP, 4, 0, 3},
        {VK_DOWN, 29, 20, 29},
        {VK_DOWN, 4, 0, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(COwnerDrawListCtrl::RowAfterKey(c.vk, c.current, 30, c.top, 10), c.expected)
            << c.vk << " " << c.current;
}

constexpr UINT kAllControls[] = {1211, 1212, 1075, 1089, 1107, 1108, 1109, 1110, 1057, 1104, 1105, 1106, IDOK};

class ObjectDisplayDialog : public MainFrameTest {
protected:
    void TearDown() override {
        if (dlg) dlg->DestroyWindow();  // deletes itself
        MainFrameTest::TearDown();
    }
    void Open() {
        dlg = new CObjectDisplayDlg;
        ASSERT_TRUE(dlg->CreateModeless());
    }
    bool Enabled(UINT id) { return dlg->GetDlgItem(int(id))->IsWindowEnabled() != FALSE; }
    // Index of a type in a list.
    static size_t IndexOf(const std::vector<int>& types, int type) {
        return size_t(std::find(types.begin(), types.end(), type) - types.begin());
    }
    CObjectDisplayDlg* dlg = nullptr;
};

TEST_F(ObjectDisplayDialog, WithoutADesignWindowEverythingIsDisabled) {
    Open();
    EXPECT_EQ(dlg->m_pView, nullptr);
    for (UINT id : kAllControls) EXPECT_FALSE(Enabled(id)) << id;
    // "应用" does nothing then, Enter neither.
    dlg->ApplyToView();
    EXPECT_EQ(dlg->m_pView, nullptr);
}

TEST_F(ObjectDisplayDialog, InvertKeepsUnavailableEntriesAndShowAllDisablesTheLists) {
    ASSERT_NE(NewDesign(), nullptr);
    CDrawingView* view = frame->GetActiveDrawingView();
    ASSERT_NE(view, nullptr);
    view->SetToolTable(std::make_unique<EditingTextTools>());
    TypeSwitches& sw = view->m_typeSwitches;
    for (int& f : sw.flags) f = 0;
    sw.flags[TypeSwitches::PositionOfType(2)] = 1;   // points shown
    sw.flags[TypeSwitches::PositionOfType(17)] = 1;  // texts shown
    sw.flags[TypeSwitches::PositionOfType(201)] = 1;
    sw.flags[TypeSwitches::kShowGroups] = 1;
    Open();
    ASSERT_EQ(dlg->m_pView, view);
    const auto& vt = CObjectDisplayDlg::VectorTypes();
    const auto& st = CObjectDisplayDlg::StitchTypes();
    ASSERT_EQ(dlg->m_vectorStates.size(), vt.size());
    EXPECT_EQ(dlg->m_vectorStates[IndexOf(vt, 2)], 2);
    EXPECT_EQ(dlg->m_vectorStates[IndexOf(vt, 3)], 1);
    EXPECT_EQ(dlg->m_vectorStates[IndexOf(vt, 17)], 0) << "the text being edited is not available";
    EXPECT_TRUE(dlg->IsDlgButtonChecked(1106));
    for (UINT id : kAllControls) EXPECT_TRUE(Enabled(id)) << id;

    Click(dlg->GetDlgItem(1108));
    EXPECT_EQ(dlg->m_vectorStates[IndexOf(vt, 2)], 1);
    EXPECT_EQ(dlg->m_vectorStates[IndexOf(vt, 3)], 2);
    EXPECT_EQ(dlg->m_vectorStates[IndexOf(vt, 17)], 0);
    Click(dlg->GetDlgItem(1109));
    EXPECT_EQ(dlg->m_stitchStates[IndexOf(st, 201)], 1) << "全部隐藏";

    // A click makes one kind the only one shown; Ctrl+click adds another.
    auto* list = static_cast<CListCtrl*>(dlg->GetDlgItem(1212));
    ChooseItem(list, int(IndexOf(st, 202)));
    stitchora::win::NoteKeyDown(VK_CONTROL);
    ChooseItem(list, int(IndexOf(st, 600)));
    stitchora::win::NoteKeyUp(VK_CONTROL);
    for (size_t i = 0; i < st.size(); ++i)
        EXPECT_EQ(dlg->m_stitchStates[i], st[i] == 202 || st[i] == 600 ? 2 : 1) << st[i];

    // Shift+click marks the run from the current row and keeps it current;
    // the text row (the last), which has no box, never changes.
    auto* vectors = static_cast<COwnerDrawListCtrl*>(dlg->GetDlgItem(1211));
    const int text = int(IndexOf(vt, 17));
    ASSERT_EQ(text, int(vt.size()) - 1);
    ChooseItem(vectors, text - 2);
    EXPECT_EQ(vectors->GetCurrentRow(), text - 2);
    stitchora::win::NoteKeyDown(VK_SHIFT);
    ChooseItem(vectors, text);
    stitchora::win::NoteKeyUp(VK_SHIFT);
    EXPECT_EQ(vectors->GetCurrentRow(), text - 2);
    EXPECT_EQ(dlg->m_vectorStates[size_t(text - 2)], 2);
    EXPECT_EQ(dlg->m_vectorStates[size_t(text - 1)], 2);
    EXPECT_EQ(dlg->m_vectorStates[size_t(text)], 0);
    ChooseItem(vectors, text);
    EXPECT_EQ(dlg->m_vectorStates[size_t(text)], 0);
    EXPECT_EQ(dlg->m_vectorStates[size_t(text - 1)], 1) << "a plain click unmarks the others";
    // The up key moves the current row; other keys do nothing.
    vectors->SetFocus();
    PressKey(Qt::Key_Up);
    EXPECT_EQ(vectors->GetCurrentRow(), text - 1);
    PressKey(Qt::Key_Home);
    EXPECT_EQ(vectors->GetCurrentRow(), text - 1);
    // Lines back on (as the invert left them) for what follows.
    vectors->EnsureVisible(int(IndexOf(vt, 3)), FALSE);
    stitchora::win::NoteKeyDown(VK_CONTROL);
    ChooseItem(vectors, int(IndexOf(vt, 3)));
    stitchora::win::NoteKeyUp(VK_CONTROL);

    Click(dlg->GetDlgItem(1057));
    for (UINT id : {1211u, 1212u, 1075u, 1089u, 1107u, 1108u, 1109u, 1110u, 1104u, 1105u, 1106u})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(1057));
    EXPECT_TRUE(Enabled(IDOK));

    // "应用" still writes every switch, and the view filters anew (which
    // sets the picture lock from the graphics settings).
    sw.flags[TypeSwitches::kPicturesLocked] = 7;
    Click(dlg->GetDlgItem(IDOK));
    EXPECT_NE(sw.flags[TypeSwitches::kPicturesLocked], 7);
    EXPECT_EQ(sw.flags[TypeSwitches::kShowAll], 1);
    EXPECT_EQ(sw.flags[TypeSwitches::PositionOfType(2)], 0);
    EXPECT_EQ(sw.flags[TypeSwitches::PositionOfType(3)], 1);
    EXPECT_EQ(sw.flags[TypeSwitches::PositionOfType(17)], 1) << "an unavailable entry is not written";
    EXPECT_EQ(sw.flags[TypeSwitches::PositionOfType(201)], 0);
    EXPECT_EQ(sw.flags[TypeSwitches::PositionOfType(202)], 1);
    EXPECT_EQ(sw.flags[TypeSwitches::PositionOfType(600)], 1);
    EXPECT_EQ(sw.flags[TypeSwitches::kShowGroups], 1);
    EXPECT_EQ(sw.flags[TypeSwitches::kShowPictures], 0);
    EXPECT_TRUE(dlg->IsWindowVisible()) << "the window stays open";

    // The close box closes the window; it goes with its object.
    dlg->SendMessage(WM_COMMAND, IDCANCEL);
    dlg = nullptr;
    QCoreApplication::processEvents();
}

}  // namespace

}  // namespace test_file_shell_objectdisplaydlg_test
