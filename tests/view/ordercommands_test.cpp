// The ordering commands (front/back through the front-as-list-head option,
// one undo step each, the target pick armed only in the pick and node-edit
// tools, reverse only for several objects or a group) and the state-flag
// commands (selection cleared for hiding, refused while printing, every
// object for the lift-all commands, no undo step).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/curves/polyline.h"
#include "objects/shapes/rectangle.h"
#include "platform/win/keystate.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"
#include "tests/view/viewframe.h"
#include "tests/support/workbuffer.h"

namespace test_file_view_ordercommands_test {


// Answers every question with a set button and keeps the texts asked.
class AnsweringDriver : public stitchora::win::TestDriver {
public:
    // The text is copied into a std::string, so a test can still read it after the request is
    // gone. The answer is returned whatever buttons the box offers, so a test must set one that
    // suits the question.
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& request) override {
        asked.emplace_back(static_cast<const char*>(request.text));
        return answer;
    }
    // No is the default, so a question no test expected ends a target pick instead of prolonging
    // it.
    int answer = IDNO;
    std::vector<std::string> asked;
};

class OrderCommandsTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    // The driver goes in before the frame opens and comes out after it closes, so a message box
    // raised by either is answered here and cannot block the run. The three rectangles share one
    // height range and leave gaps of 1000 between them, so a design point hits at most one.
    void SetUp() override {
        oldDriver = stitchora::win::SetTestDriver(&driver);
        OpenFrame();
        savedOption = m_bObjOrderFrontAsListHead;
        a = Add(new CRectangle(1000, 1000, 2000, 1500));
        b = Add(new CRectangle(3000, 1000, 4000, 1500));
        c = Add(new CRectangle(5000, 1000, 6000, 1500));
    }
    void TearDown() override {
        // The option is a global that the tests overwrite; without this the last value would leak
        // into later tests.
        m_bObjOrderFrontAsListHead = savedOption;
        CloseFrame();
        stitchora::win::SetTestDriver(oldDriver);
    }
    // Spells the layer's list from head to tail by pointer identity. An object that is not a, b or
    // c shows as '?', so reading "ABC" after an undo also proves that the same three objects are
    // back in the list.
    std::string Order() const {
        std::string out;
        for (POSITION p = layer->m_objects.GetHeadPosition(); p;) {
            // GetNext returns the current entry and advances p, which is why the loop header has
            // no step of its own.
            const CObject* obj = layer->m_objects.GetNext(p);
            out += obj == a ? 'A' : obj == b ? 'B' : obj == c ? 'C' : '?';
        }
        return out;
    }
    // A left click of the current tool at a design point.
    void ClickAt(int x, int y) {
        // DesignToDevice converts the point in place. SendMessage returns only after the view has
        // handled the message, so the results can be checked right after the call.
        POINT p = {x, y};
        view->Viewport().DesignToDevice(p);
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKEPOINTLPARAM(p.x, p.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKEPOINTLPARAM(p.x, p.y));
    }

    ScopedWorkBuffer workBuffer{size_t{1} << 20};
    AnsweringDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    CObject* a = nullptr;
    CObject* b = nullptr;
    CObject* c = nullptr;
    int savedOption = 0;
};

// The option decides which end of the list counts as the front: the tail when 0, the head when 1.
// Bringing B to the front therefore turns ABC into ACB with 0 and into BAC with 1.
TEST_F(OrderCommandsTest, ImmediateMovesFollowTheFrontOption) {
    struct Row {
        UINT command;
        int headInFront;
        char selected;
        const char* order;
        const char* name;
    };
    const Row rows[] = {
        {5002, 0, 'B', "ACB", "置前"},     {5002, 1, 'B', "BAC", "置前"},
        {5004, 0, 'A', "ABC", "置后"},     {5004, 1, 'A', "BCA", "置后"},
        {5006, 0, 'A', "BAC", "置前一个"}, {5006, 1, 'B', "BAC", "置前一个"},
        {5008, 0, 'B', "BAC", "置后一个"}, {5008, 1, 'A', "BAC", "置后一个"},
        {5006, 0, 'C', "ABC", "置前一个"},  // the last object stays where it is
    };
    for (const Row& r : rows) {
        // Back to A, B, C.
        layer->m_objects.RemoveAll();
        // Removing the entries only unlinks the objects, so the same three pointers can be added
        // again for each row.
        for (CObject* o : {a, b, c}) layer->m_objects.AddTail(o);
        m_bObjOrderFrontAsListHead = r.headInFront;
        Select({r.selected == 'A' ? a : r.selected == 'B' ? b : c});
        ASSERT_TRUE(Enabled(r.command)) << r.command;
        // The undo list grows from row to row, so each row compares with its own starting count.
        const INT_PTR steps = view->Editing().m_undoList.GetCount();
        Command(r.command);
        EXPECT_EQ(Order(), r.order) << r.command << " option " << r.headInFront;
        // Two rows end as ABC because the object already stands at the end it is sent towards. The
        // undo checks below apply only to rows that changed the order.
        if (Order() == "ABC") continue;
        ASSERT_EQ(view->Editing().m_undoList.GetCount(), steps + 1) << r.command;
        EXPECT_EQ(LastStep()->m_nNumber, 1100) << r.command;
        // The step number 1100 is shared by all these moves; the command id stored in the step
        // tells them apart.
        EXPECT_EQ(LastStep()->m_nCommand, static_cast<int>(r.command));
        EXPECT_EQ(std::string(LastStep()->m_strName), r.name) << r.command;
    }
}

TEST_F(OrderCommandsTest, MoveToBackWithHeadInFrontIsOneUndoableStep) {
    m_bObjOrderFrontAsListHead = 1;
    Select({a});
    Command(5004);
    EXPECT_EQ(Order(), "BCA");
    // A count of exactly 1 also shows that adding the three objects in SetUp recorded no step.
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    ASSERT_TRUE(view->Editing().UndoLastStep());
    EXPECT_EQ(Order(), "ABC");
    ASSERT_TRUE(view->Editing().RedoNextStep());
    EXPECT_EQ(Order(), "BCA");
}

TEST_F(OrderCommandsTest, TargetPickIsArmedOnlyInThePickAndNodeEditTools) {
    struct Row {
        UINT command;
        int headInFront;
        int state;
    };
    // The state depends on the resulting list position, not on the command alone: 10002 places the
    // selection after the target and 10003 before it. Flipping the option therefore swaps the
    // states of 5009 and 5010.
    const Row rows[] = {{5009, 0, 10002}, {5009, 1, 10003}, {5010, 0, 10003}, {5010, 1, 10002}};
    Select({b});
    for (int tool : {1, 6}) {
        for (const Row& r : rows) {
            view->m_nTool = tool;
            m_bObjOrderFrontAsListHead = r.headInFront;
            ASSERT_TRUE(Enabled(r.command)) << r.command << " tool " << tool;
            Command(r.command);
            EXPECT_EQ(view->m_nToolState, r.state) << r.command << " tool " << tool;
            EXPECT_EQ(CWnd::GetCapture(), view);
            EXPECT_EQ(GetCursor(), LoadCursorResource(179));
            // While the pick runs every ordering command is off.
            for (UINT id : {5002u, 5004u, 5006u, 5008u, 5009u, 5010u, 5011u}) EXPECT_FALSE(Enabled(id)) << id;
            // The pick is ended by hand, without a click. Left armed, it would keep the command
            // disabled and fail the Enabled check of the next row.
            view->m_nToolState = 0;
            ReleaseCapture();
        }
    }
    view->m_nTool = 38;
    for (UINT id : {5009u, 5010u}) {
        EXPECT_FALSE(Enabled(id)) << id;
        // The command is sent although it is disabled, to show that it arms nothing even when it
        // arrives that way.
        Command(id);
        EXPECT_EQ(view->m_nToolState, 0) << id;
        EXPECT_NE(CWnd::GetCapture(), view) << id;
    }
    // Nothing selected: nothing to place.
    view->m_nTool = 1;
    // The tool is back to 1, so the empty selection is the only reason left for the command to be
    // off.
    view->Selection().ClearSelection(1);
    EXPECT_FALSE(Enabled(5009));
    Command(5009);
    EXPECT_EQ(view->m_nToolState, 0);
}

TEST_F(OrderCommandsTest, ReverseNeedsSeveralObjectsOrAGroup) {
    Select({a});
    EXPECT_FALSE(Enabled(5011));
    Select({a, c});
    ASSERT_TRUE(Enabled(5011));
    // A and C trade the first and third places while B stays in the middle, giving CBA.
    Command(5011);
    EXPECT_EQ(Order(), "CBA");
    ASSERT_NE(LastStep(), nullptr);
    EXPECT_EQ(LastStep()->m_nNumber, 1101);
    EXPECT_EQ(std::string(LastStep()->m_strName), "置反");

    auto* group = new CGroup;
    group->AddObject(new CRectangle(0, 0, 100, 100));
    group->AddObject(new CRectangle(200, 0, 300, 100));
    Add(group);
    // One selected object is enough here because it is a group; the single rectangle A above was
    // refused.
    Select({group});
    EXPECT_TRUE(Enabled(5011));
}

// ---------------------------------------------------------------- state flags

const DrawObjectHeader& Header(CObject* obj) { return *GetObjectHeader(obj); }

TEST_F(OrderCommandsTest, StateCommandsSetTheirFlagsWithoutAnUndoStep) {
    struct Row {
        UINT command;
        // The four flag values each selected object should have after the command, starting from
        // 1, 1, 1, 0.
        int visible, printable, editable, locked;
        int selectionCleared;
    };
    const Row rows[] = {
        {5054, 0, 1, 1, 0, 1}, {5055, 1, 0, 1, 0, 0}, {5056, 1, 1, 0, 0, 1},
        {5057, 1, 1, 1, 1, 0}, {5062, 1, 1, 0, 1, 1},
    };
    for (const Row& r : rows) {
        // Mask 15 is 1+2+4+8 and covers all four flags. Value 1 lifts every restriction: visible,
        // printable and editable become 1, while locked becomes 0.
        for (CObject* o : {a, b, c}) DrawObjectHeader::SetFlags(GetObjectHeader(o), 1, 15);
        Select({a, b});
        ASSERT_EQ(view->m_nSelCount, 2);
        const INT_PTR steps = view->Editing().m_undoList.GetCount();
        ASSERT_TRUE(Enabled(r.command)) << r.command;
        Command(r.command);
        for (CObject* o : {a, b}) {
            EXPECT_EQ(Header(o).visible, r.visible) << r.command;
            EXPECT_EQ(Header(o).printable, r.printable) << r.command;
            EXPECT_EQ(Header(o).editable, r.editable) << r.command;
            EXPECT_EQ(Header(o).locked, r.locked) << r.command;
        }
        // C is not selected and must keep its starting flags, 1+1+1+0 = 3.
        EXPECT_EQ(Header(c).visible + Header(c).printable + Header(c).editable + Header(c).locked, 3) << r.command;
        // The selection is dropped in the rows where visible or editable ends at 0. Making objects
        // unprintable or only locking them keeps it.
        EXPECT_EQ(view->m_nSelCount == 0, r.selectionCleared != 0) << r.command;
        EXPECT_EQ(view->Editing().m_undoList.GetCount(), steps) << r.command;
    }
}

TEST_F(OrderCommandsTest, LiftingARestrictionReachesEveryObjectAndGroupMember) {
    auto* inner = new CRectangle(0, 0, 100, 100);
    auto* group = new CGroup;
    group->AddObject(inner);
    Add(group);
    struct Row {
        UINT command;
        int mask;
    };
    const Row rows[] = {{5058, 1}, {5059, 2}, {5060, 4}, {5061, 8}};
    for (const Row& r : rows) {
        // Each row first imposes the one restriction its command lifts. B is left unrestricted, so
        // the command also meets an object with nothing to lift. The casts give the braced list a
        // single element type.
        for (CObject* o : {a, c, static_cast<CObject*>(group)}) DrawObjectHeader::SetFlags(GetObjectHeader(o), 0, r.mask);
        // The member carries flags of its own, so the restriction is set on it separately from its
        // group.
        DrawObjectHeader::SetFlags(GetObjectHeader(inner), 0, r.mask);
        // With nothing selected, the command can reach the objects only by going through the
        // layer.
        view->Selection().ClearSelection(1);
        const INT_PTR steps = view->Editing().m_undoList.GetCount();
        Command(r.command);
        for (CObject* o : {a, b, c, static_cast<CObject*>(group), static_cast<CObject*>(inner)})
            EXPECT_EQ(DrawObjectHeader::GetFlagMask(GetObjectHeader(o), nullptr, r.mask), 0) << r.command;
        EXPECT_EQ(view->Editing().m_undoList.GetCount(), steps) << r.command;
    }
}

// The rectangle sits two groups down, so locking only the direct members of the selected group
// would leave it at 0.
TEST_F(OrderCommandsTest, LockingAGroupLocksEveryMemberAtAnyDepth) {
    auto* deep = new CRectangle(0, 0, 100, 100);
    auto* innerGroup = new CGroup;
    innerGroup->AddObject(deep);
    auto* group = new CGroup;
    group->AddObject(innerGroup);
    group->AddObject(new CRectangle(200, 0, 300, 100));
    Add(group);
    Select({group});
    Command(5057);
    EXPECT_EQ(Header(group).locked, 1);
    EXPECT_EQ(Header(innerGroup).locked, 1);
    EXPECT_EQ(Header(deep).locked, 1);
}

TEST_F(OrderCommandsTest, PrintFlagCommandsDoNothingWhilePrinting) {
    Select({a});
    view->m_bPrinting = 1;
    for (UINT id : {5055u, 5063u}) EXPECT_FALSE(Enabled(id)) << id;
    // Value 0 on bit 8 reads back as locked = 1, the reverse of the other three flags.
    DrawObjectHeader::SetFlags(GetObjectHeader(a), 0, 8);  // locked
    Command(5055);
    Command(5064);
    EXPECT_EQ(Header(a).printable, 1);
    EXPECT_EQ(Header(a).locked, 1);
    view->m_bPrinting = 0;
    EXPECT_TRUE(Enabled(5055));
    // The same command that was ignored during printing now unlocks A, which shows that the
    // printing flag alone held it back.
    Command(5064);
    EXPECT_EQ(Header(a).locked, 0);
}

TEST_F(OrderCommandsTest, StateCommandsNeedASelection) {
    view->Selection().ClearSelection(1);
    for (UINT id : {5054u, 5055u, 5056u, 5057u, 5062u, 5063u, 5064u}) EXPECT_FALSE(Enabled(id)) << id;
    // Sent with an empty selection, the command must not fall back to the layer's objects, unlike
    // the lifting commands 5058 to 5061.
    Command(5054);
    EXPECT_EQ(Header(a).visible, 1);
}

TEST_F(OrderCommandsTest, ATargetClickMovesTheSelectionNextToItAsOneStep) {
    struct Row {
        int tool;
        int headInFront;
        UINT command;
        const char* order;
        const char* name;
    };
    // "置后于" with the head in front: behind means after in the list;
    // "置前于" puts A right before C in the list.
    const Row rows[] = {{1, 1, 5010, "BCA", "置后于"}, {6, 1, 5010, "BCA", "置后于"},
                        {1, 0, 5009, "BCA", "置前于"}, {1, 1, 5009, "BAC", "置前于"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.command);
        SCOPED_TRACE(r.tool);
        // Back to A, B, C with A selected.
        while (!layer->m_objects.IsEmpty()) layer->m_objects.RemoveHead();
        for (CObject* obj : {a, b, c}) layer->AddObject(obj);
        view->m_nTool = r.tool;
        m_bObjOrderFrontAsListHead = r.headInFront;
        Select({a});
        const int steps = view->Editing().m_nUndoDone;
        Command(r.command);
        // Stops the row if no pick is armed, since the click would then act as an ordinary click
        // of the tool.
        ASSERT_NE(view->m_nToolState, 0);
        ClickAt(5500, 1250);  // on C
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_NE(CWnd::GetCapture(), view);
        // A moves from the head to just after C for BCA, or to just before C for BAC.
        EXPECT_EQ(Order(), r.order);
        ASSERT_EQ(view->Editing().m_nUndoDone, steps + 1);
        EXPECT_EQ(LastStep()->m_nNumber, 1100);
        EXPECT_EQ(LastStep()->m_nCommand, static_cast<int>(r.command));
        EXPECT_EQ(std::string(LastStep()->m_strName), r.name);
        ASSERT_TRUE(view->Editing().UndoLastStep());
        EXPECT_EQ(Order(), "ABC");
    }
    // The clicks on C must not raise the question that a click on empty ground does.
    EXPECT_TRUE(driver.asked.empty());
}

TEST_F(OrderCommandsTest, AClickOnNothingAsksWhetherToGoOn) {
    view->m_nTool = 1;
    m_bObjOrderFrontAsListHead = 1;
    Select({a});
    Command(5010);
    driver.answer = IDYES;
    // The point lies beyond all three rectangles, which end at 6000 across and 1500 down.
    ClickAt(8000, 8000);
    // Asserted rather than expected, because the next line indexes the first entry.
    ASSERT_EQ(driver.asked.size(), 1u);
    EXPECT_EQ(driver.asked[0], "未选中对象,是否继续?");
    EXPECT_EQ(view->m_nToolState, 10002) << "Yes keeps the pick";
    driver.answer = IDNO;
    ClickAt(8000, 8000);
    EXPECT_EQ(driver.asked.size(), 2u);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_NE(CWnd::GetCapture(), view);
    // The cursor changes from 179, shown during the pick, to 151 once No ends it.
    EXPECT_EQ(GetCursor(), LoadCursorResource(151));
    EXPECT_EQ(Order(), "ABC");
    EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
}

TEST_F(OrderCommandsTest, CopyAttributesReachesAnotherObjectOnlyAsOneStep) {
    const POINT line1[] = {{1000, 3000}, {2000, 3500}};
    const POINT line2[] = {{4000, 3000}, {5000, 3500}};
    auto* source = new CPolyLine(line1, 2);
    auto* target = new CPolyLine(line2, 2);
    // The value 2 marks the source; it serves as a marker because a new polyline holds another
    // value, as the last check confirms.
    source->m_nVertexType = 2;
    Add(source);
    Add(target);
    for (int tool : {1, 6}) {
        SCOPED_TRACE(tool);
        view->m_nTool = tool;
        Select({source});
        Command(32792);
        ASSERT_EQ(view->m_nToolState, 10005);
        // Onto the source itself: nothing.
        ClickAt(1500, 3250);
        // Clicking the source uses up the pick but records no step. The point (1500, 3250) is the
        // exact middle of its line.
        EXPECT_EQ(view->m_nToolState, 0);
        EXPECT_TRUE(view->Editing().m_undoList.IsEmpty());
    }
    view->m_nTool = 1;
    Select({source});
    Command(32792);
    ClickAt(4500, 3250);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(target->m_nVertexType, 2);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 300);
    // The step stores 5037, not the 32792 that started the pick.
    EXPECT_EQ(LastStep()->m_nCommand, 5037);
    EXPECT_EQ(std::string(LastStep()->m_strName), "拷贝属性");
    ASSERT_TRUE(view->Editing().UndoLastStep());
    // The object is read from the list again instead of through target, so the check holds even if
    // undo puts a different object in its place. It is the tail because target was added last.
    auto* restored = static_cast<CPolyLine*>(layer->m_objects.GetTail());
    EXPECT_NE(restored->m_nVertexType, 2);
}

}  // namespace test_file_view_ordercommands_test
