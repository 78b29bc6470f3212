// Drops that hand the dragged outlines to a stitch object: driven through
// the pick tool's right-button drag and its drop menu where a person would,
// or with the drag record filled and the command sent. Each drop is one
// undo step that gives back both the dropped objects and the stitch object.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/settings.h"
#include "objects/shapes/circle.h"
#include "objects/fillpatterns.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/rectangle.h"
#include "objects/stitchfill.h"
#include "platform/win/keystate.h"
#include "platform/win/menu.h"
#include "platform/win/winapp.h"
#include "shell/childframe.h"
#include "shell/mainframe.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "tests/objects/guidetestsupport.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "tests/view/viewframe.h"

namespace test_file_view_dropguides_test {

namespace {

// Places outlines beside a stitch object, drops them on it, and compares the layer, the target's
// guides and patterns, and the undo steps before and after. The fixture opens a view in a frame
// and starts a drop in one of two ways: RightDrag sends mouse messages and lets MenuDriver answer
// the menu, while DragOnto writes the drag record that a following Command works from. The
// outlines must be selected before either way is used. The counts in the checks are absolute, so
// they depend on exactly which objects a test has put on the layer.
constexpr UINT kUndo = 57643;

// Chooses the drop-menu item with the wanted text and keeps what was offered.
class MenuDriver : public stitchora::win::TestDriver {
public:
    // Rebuilds the offered list on each call, so a test sees the last menu alone. The result stays
    // 0 when no text equals wanted, which means that nothing was chosen.
    UINT ChoosePopupItem(const CMenu& menu) override {
        offered.clear();
        UINT chosen = 0;
        for (int i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString text;
            menu.GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
            offered.emplace_back(static_cast<const char*>(text));
            // The first match wins, because later items are compared only while chosen is still 0.
            // The loop runs on after a match so that offered holds the whole menu.
            if (!chosen && offered.back() == wanted) chosen = menu.GetMenuItemID(i);
        }
        return chosen;
    }
    // Answers OK at once and keeps the text, so a warning raised during undo shows up as a
    // non-empty list instead of stopping the run.
    int AnswerMessageBox(const stitchora::win::MessageBoxRequest& request) override {
        boxes.emplace_back(static_cast<const char*>(request.text));
        return IDOK;
    }
    std::string wanted;
    std::vector<std::string> offered;
    std::vector<std::string> boxes;
};

// Owns the menu driver and the hit mode setting for the length of one test. Both are replaced
// before the frame opens and put back after it closes, so the window never outlives the driver it
// talks to.
class DropGuidesTest : public ::testing::Test, public viewtest::ViewInFrame {
protected:
    void SetUp() override {
        oldDriver = stitchora::win::SetTestDriver(&driver);
        savedHitMode = m_nHitObjectMode;
        m_nHitObjectMode = 0;  // objects are hit inside their rectangles
        OpenFrame();
        // With snapping on, the end of a drag could move to a grid line, guide or object, and the
        // exact offsets expected below, such as 2200 to the left, would no longer hold.
        view->m_bGridSnap = view->m_bGuideSnap = view->m_bObjectSnap = 0;
    }
    void TearDown() override {
        CloseFrame();
        m_nHitObjectMode = savedHitMode;
        stitchora::win::SetTestDriver(oldDriver);
    }

    // A tatami over the square 1000..3000 with its stitches.
    CCeed* AddTatami() {
        // The outline guide has to be in place before the stitches are generated from it, and the
        // bounds are recalculated after that, before the object joins the layer.
        auto* tatami = new CCeed;
        guidetest::WithGuides(*tatami, {{guidetest::Outline({{1000, 1000}, {3000, 1000}, {3000, 3000}, {1000, 3000}},
                                                            true),
                                         kRoleOutline}});
        GenerateObjectStitches(tatami, nullptr);
        tatami->RecalcBounds(1);
        Add(tatami);
        return tatami;
    }
    // A closed square outline of side 400 at (x, y).
    CObject* AddSquare(int x, int y) {
        // For example, x = 4000 and y = 1800 give a square from 4000 to 4400 and from 1800 to
        // 2200, with its centre at (4200, 2000).
        return Add(guidetest::Outline({{x, y}, {x + 400, y}, {x + 400, y + 400}, {x, y + 400}}, true, 0));
    }
    // The drag record as the pick tool leaves it for a drop onto target.
    void DragOnto(CObject* target, POINT vector) {
        // A null target keeps the default position, which stands for a drop on empty ground.
        const ObjectPos t = target ? doc.FindObjectPos(target) : ObjectPos();
        // With the start at the origin, the end point is also the distance moved, so callers pass
        // a plain vector.
        view->Drop().m_dropDrag.start = {0, 0};
        view->Drop().m_dropDrag.end = vector;
        view->Drop().m_dropDrag.targetLayerPos = t.layer;
        view->Drop().m_dropDrag.targetObjectPos = t.object;
        view->Drop().m_dropDrag.target = target;
    }
    void Mouse(UINT msg, POINT design, UINT flags) {
        // Converts the by-value copy in place, so the caller's point stays in design units and can
        // be used again for the next message.
        view->Viewport().DesignToDevice(design);
        view->SendMessage(msg, flags, MAKEPOINTLPARAM(design.x, design.y));
    }
    // A right-button drag in the pick tool, the menu answered with text.
    void RightDrag(POINT from, POINT to, const char* text) {
        // The text must be set before the button goes up, because the menu is answered while the
        // messages below are being handled.
        driver.wanted = text;
        Mouse(WM_RBUTTONDOWN, from, MK_RBUTTON);
        Mouse(WM_MOUSEMOVE, to, MK_RBUTTON);
        Mouse(WM_RBUTTONUP, to, 0);
    }
    CObject* At(int index) const {
        // FindIndex gives null for an index past the end, so a missing object comes back as null
        // and the caller can assert on it.
        const POSITION p = layer->m_objects.FindIndex(index);
        return p ? layer->m_objects.GetAt(p) : nullptr;
    }
    int Count() const { return static_cast<int>(layer->m_objects.GetCount()); }
    // The steps in force (undone ones wait for redo in the list).
    int Steps() const { return view->Editing().m_nUndoDone; }
    static RECT RectOf(const CObject* obj) {
        RECT r = {0, 0, 0, 0};
        GetObjectRect(obj, r);
        return r;
    }
    static int Points(CObject* obj) { return GetGroupOrStitchCount(obj); }
    // The last guide of the role, or null.
    static CObject* LastGuideOfRole(CObject* obj, int role) {
        // An object that is not a stitch run skips the loop and gives null, the same answer as a
        // run without a guide of this role.
        auto* run = dynamic_cast<CStitchRun*>(obj);
        CObject* found = nullptr;
        for (POSITION p = run ? run->m_guides.GetHeadPosition() : nullptr; p;) {
            CObject* g = run->m_guides.GetNext(p);
            const ObjectStyle* style = GetObjectRoleField(g);
            // Each match overwrites the one before, so the guide nearest the tail remains. A
            // freshly dropped guide is expected there, behind the target's own outline.
            if (style && style->role == role) found = g;
        }
        return found;
    }
    static int Patterns(CObject* obj) {
        // The static cast requires obj to be a CStitchRun already; only the step from run to fill
        // is checked. A run that is no fill gives -1, which keeps it apart from a fill with 0
        // patterns.
        auto* fill = dynamic_cast<CStitchFill*>(static_cast<CStitchRun*>(obj));
        return fill ? static_cast<int>(fill->m_patterns.GetCount()) : -1;
    }

    // Declared ahead of the other members, so it is destroyed after them. The size is 4,194,304
    // bytes.
    ScopedWorkBuffer workBuffer{size_t{1} << 22};
    MenuDriver driver;
    stitchora::win::TestDriver* oldDriver = nullptr;
    int savedHitMode = 0;
};

}  // namespace

TEST_F(DropGuidesTest, RightDragOfAPolygonOntoATatamiMakesAHoleAsOneUndoStep) {
    CCeed* tatami = AddTatami();
    CObject* square = AddSquare(4000, 1800);
    // Taken before the drop, as the reference both for the changed stitches after it and for the
    // restored stitches after undo.
    const int pointsBefore = Points(tatami);
    ASSERT_GT(pointsBefore, 0);
    const RECT squareBefore = RectOf(square);
    view->m_cursor.Refresh(0);
    // Puts the stitch cursor somewhere other than its start, so the last check of the undo can
    // tell a restored position from a reset one.
    ASSERT_TRUE(view->m_cursor.GoToStitch(5));
    Select({square});
    // From the square's centre into the tatami's: the hole lands in its middle.
    RightDrag({4200, 2000}, {2000, 2000}, "作针法边界");
    // The bitmap pattern's entry is never offered.
    const std::vector<std::string> menu = {"拷贝于此", "移动于此", "作矢量纹理", "作主图案",
                                           "作挨针纹理", "作针法边界", "作斜纹边界", "作图案边界"};
    // Compares order as well as content, so a moved, added or missing entry fails here.
    EXPECT_EQ(driver.offered, menu);

    ASSERT_EQ(Count(), 1) << "the square went into the tatami";
    // One is the tatami's own outline and the other is the dropped square, now a hole.
    EXPECT_EQ(tatami->CountGuidesOfRole(kRoleOutline), 2);
    const RECT hole = RectOf(LastGuideOfRole(tatami, kRoleOutline));
    EXPECT_EQ(hole.left, squareBefore.left - 2200);
    EXPECT_EQ(hole.top, squareBefore.top);
    EXPECT_EQ(hole.right, squareBefore.right - 2200);
    EXPECT_NE(Points(tatami), pointsBefore) << "the stitches go round the hole";
    ASSERT_EQ(Steps(), 1);
    EXPECT_EQ(LastStep()->m_nNumber, 1401);
    EXPECT_EQ(LastStep()->m_nCommand, 5034);
    EXPECT_EQ(std::string(LastStep()->m_strName), "作针法边界");
    EXPECT_EQ(view->m_nSelCount, 1);
    EXPECT_EQ(doc.GetCurrentObject(), tatami);

    Command(kUndo);
    ASSERT_EQ(Count(), 2);
    // The tatami is looked up by its place in the layer, so the checks read whatever object undo
    // has left there and do not rely on the old pointer.
    auto* restored = dynamic_cast<CCeed*>(At(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->CountGuidesOfRole(kRoleOutline), 1);
    EXPECT_EQ(Points(restored), pointsBefore);
    const RECT back = RectOf(At(1));
    EXPECT_EQ(back.left, squareBefore.left);
    EXPECT_EQ(back.right, squareBefore.right);
    EXPECT_TRUE(driver.boxes.empty()) << "undo applied without a warning";
    EXPECT_EQ(view->m_cursor.GetCurrent(), 5) << "the stitch cursor stands where the drop found it";

    Command(57644);
    ASSERT_EQ(Count(), 1) << "redo takes the square again";
    EXPECT_EQ(dynamic_cast<CCeed*>(At(0))->CountGuidesOfRole(kRoleOutline), 2);
}

TEST_F(DropGuidesTest, EachCommandGivesTheTargetItsGuidesOrPatterns) {
    struct Row {
        UINT command;
        int squares;  // dropped at once
        int role;     // the role the dropped squares take
        // The rows with two squares tell the commands apart: 5036 is expected to add a pattern for
        // each square, while 5033 puts both into a single pattern.
        int patterns;  // patterns the target gains
        const char* step;
    };
    // Role 0 marks the main pattern rows, where the squares become pattern content and no guide is
    // counted.
    const Row rows[] = {
        {5030, 1, 16, 0, "作矢量纹理"},  {5031, 1, 17, 0, "作挨针纹理"},  {5034, 2, kRoleOutline, 0, "作针法边界"},
        {5035, 1, 703, 1, "作斜纹边界"}, {5036, 2, 700, 2, "作图案边界"}, {5032, 1, 0, 1, "作主图案"},
        {5033, 2, 0, 1, "作主图案"},
    };
    // The main pattern holds both dropped squares, moved to the origin.
    auto expectMainPattern = [&](CObject* tatami, int squares) {
        // A failed assertion in here leaves just the lambda, and the row goes on to its undo.
        auto* pattern = dynamic_cast<CVectorPattern*>(
            static_cast<CStitchFill*>(static_cast<CStitchRun*>(tatami))->m_patterns.GetTail());
        ASSERT_NE(pattern, nullptr);
        EXPECT_EQ(pattern->m_objects.GetCount(), squares);
        // The drop vector alone would put the left edge at 4000 - 2500 = 1500, so a 0 shows that
        // the pattern's content was moved to the origin.
        EXPECT_EQ(RectOf(pattern->m_objects.GetHead()).left, 0);
    };
    for (const Row& r : rows) {
        // Undo has put the last row's objects back, so they are removed first. Otherwise the
        // absolute counts below would be off.
        layer->m_objects.RemoveAndDeleteAll();
        CCeed* tatami = AddTatami();
        std::vector<CObject*> squares;
        // The squares start at 4000 and 4600. Moved by -2500 they cover 1500 to 1900 and 2100 to
        // 2500, so both lie inside the tatami without touching.
        for (int i = 0; i < r.squares; ++i) squares.push_back(AddSquare(4000 + 600 * i, 1500));
        Select({squares[0]});
        if (r.squares > 1) {
            const ObjectPos p = doc.FindObjectPos(squares[1]);
            // The second square has to join the first in the selection, which the count below
            // confirms before anything is dropped.
            view->Selection().SelectObjectAtPosition(p.layer, p.object, 3);
        }
        ASSERT_EQ(view->m_nSelCount, r.squares) << r.command;
        const int rolesBefore = r.role ? tatami->CountGuidesOfRole(r.role) : 0;
        const int patternsBefore = Patterns(tatami);
        const int steps = Steps();
        DragOnto(tatami, {-2500, 0});
        Command(r.command);

        EXPECT_EQ(Count(), 1) << r.command;
        if (r.role) {
            EXPECT_EQ(tatami->CountGuidesOfRole(r.role), rolesBefore + r.squares) << r.command;
        }
        EXPECT_EQ(Patterns(tatami), patternsBefore + r.patterns) << r.command;
        ASSERT_EQ(Steps(), steps + 1) << r.command;
        EXPECT_EQ(LastStep()->m_nCommand, static_cast<int>(r.command));
        EXPECT_EQ(std::string(LastStep()->m_strName), r.step) << r.command;
        EXPECT_EQ(doc.GetCurrentObject(), tatami) << r.command;
        if (r.patterns) {
            auto* fill = static_cast<CStitchFill*>(static_cast<CStitchRun*>(tatami));
            // The twill boundary is the one row that expects type 703. The main pattern rows have
            // role 0 and still expect 700.
            EXPECT_EQ(GetPatternType(fill->m_patterns.GetTail()), r.role == 703 ? 703 : 700) << r.command;
        }
        if (r.patterns == 2) {
            auto* fill = static_cast<CStitchFill*>(static_cast<CStitchRun*>(tatami));
            // The index patternsBefore is the first pattern gained and the tail is the second, so
            // equal pointers would mean that two boundaries share one texture.
            EXPECT_NE(fill->m_patterns.GetAt(fill->m_patterns.FindIndex(patternsBefore)),
                      fill->m_patterns.GetTail())
                << "every boundary has a texture of its own";
        }
        if (!r.role) expectMainPattern(tatami, r.squares);
        Command(kUndo);
        EXPECT_EQ(Count(), 1 + r.squares) << r.command;
        EXPECT_TRUE(driver.boxes.empty()) << r.command;
        // A failed expectation does not end the test, so the list is emptied to keep one row's
        // warning from failing the next.
        driver.boxes.clear();
    }
}

TEST_F(DropGuidesTest, PatternBoundaryWithAnEmptyPatternClipboardTakesASmallCircle) {
    // The fallback pattern is used only with nothing on the pattern clipboard, so the test stops
    // here if that does not hold.
    ASSERT_EQ(main->GetCurPatternClip(), nullptr);
    CCeed* tatami = AddTatami();
    CObject* square = AddSquare(4000, 1500);
    Select({square});
    DragOnto(tatami, {-2500, 0});
    const int before = Patterns(tatami);
    Command(5036);
    ASSERT_EQ(Patterns(tatami), before + 1);
    auto* pattern = dynamic_cast<CVectorPattern*>(static_cast<CStitchFill*>(static_cast<CStitchRun*>(tatami))
                                                      ->m_patterns.GetTail());
    ASSERT_NE(pattern, nullptr);
    ASSERT_EQ(pattern->m_objects.GetCount(), 1);
    auto* circle = dynamic_cast<CCircle*>(pattern->m_objects.GetHead());
    ASSERT_NE(circle, nullptr);
    // The circle is centred on the origin, not on the drop point, just as the main pattern's
    // content is.
    EXPECT_EQ(circle->m_cx, 0);
    EXPECT_EQ(circle->m_cy, 0);
    EXPECT_EQ(circle->m_radius, 12.0);
    EXPECT_EQ(tatami->CountGuidesOfRole(700), 1);
}

TEST_F(DropGuidesTest, ARefusedGuideIsDeletedAndUndoGivesItBack) {
    // A run takes no texture boundary, a rectangle no guide at all.
    struct Row {
        const char* name;
        UINT command;
        bool rectangleTarget;
    };
    const Row rows[] = {{"twill boundary on a run", 5035, false}, {"outline on a rectangle", 5034, true}};
    for (const Row& r : rows) {
        layer->m_objects.RemoveAndDeleteAll();
        CObject* target = nullptr;
        if (r.rectangleTarget) {
            target = Add(new CRectangle(1000, 1000, 3000, 3000));
        } else {
            auto* run = new CRun;
            guidetest::WithGuides(*run, {{guidetest::Outline({{1000, 1000}, {3000, 1000}}), kRoleOutline}});
            target = Add(run);
        }
        CObject* square = AddSquare(4000, 1500);
        // Copied before the command, because the drop deletes the square and its pointer must not
        // be read afterwards.
        const RECT before = RectOf(square);
        Select({square});
        DragOnto(target, {-2500, 0});
        const int steps = Steps();
        Command(r.command);
        // The count falls to 1 although the target took nothing: a refused square does not stay on
        // the layer, and the undo step is what keeps it recoverable.
        EXPECT_EQ(Count(), 1) << r.name;
        ASSERT_EQ(Steps(), steps + 1) << r.name;
        Command(kUndo);
        ASSERT_EQ(Count(), 2) << r.name;
        // Index 1 is the square's old place behind the target, so undo has to restore the order as
        // well as the position.
        const RECT back = RectOf(At(1));
        EXPECT_EQ(back.left, before.left) << r.name;
        EXPECT_EQ(back.top, before.top) << r.name;
        EXPECT_TRUE(driver.boxes.empty()) << r.name;
    }
}

TEST_F(DropGuidesTest, DropsThatCannotApplyChangeNothing) {
    CCeed* tatami = AddTatami();
    CObject* square = AddSquare(4000, 1500);
    // Lies exactly over the first tatami and serves as a dragged object that cannot become a
    // guide. It also brings the layer to the 3 objects expected below.
    CCeed* other = AddTatami();
    struct Row {
        const char* name;
        std::vector<CObject*> selected;
        CObject* target;
    };
    const Row rows[] = {
        {"no target", {square}, nullptr},
        {"the target is itself dropped", {square, tatami}, tatami},
        {"a stitch object is no guide", {other}, tatami},
        {"nothing selected", {}, tatami},
    };
    for (const Row& r : rows) {
        view->Selection().ClearSelection(1);
        for (CObject* obj : r.selected) {
            const ObjectPos p = doc.FindObjectPos(obj);
            // The first object starts the selection with mode 0 and later ones are added with mode
            // 3, as in the two-square rows above.
            view->Selection().SelectObjectAtPosition(p.layer, p.object, obj == r.selected.front() ? 0 : 3);
        }
        DragOnto(r.target, {-2500, 0});
        // The rows share one layer with no reset between them, so 3 objects and 0 steps hold to
        // the end only if none of the 28 commands changes anything.
        for (UINT command : {5030u, 5031u, 5032u, 5033u, 5034u, 5035u, 5036u}) {
            Command(command);
            EXPECT_EQ(Count(), 3) << r.name << " " << command;
            EXPECT_EQ(tatami->CountGuidesOfRole(kRoleOutline), 1) << r.name << " " << command;
            EXPECT_EQ(Steps(), 0) << r.name << " " << command;
        }
    }
}

}  // namespace test_file_view_dropguides_test
