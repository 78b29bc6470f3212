// The view's tool prompts, status panes, property-bar routing and object
// display filter, offscreen, with a main frame that notes what it is given.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/objectparamset.h"
#include "foundation/devsettings.h"
#include "foundation/units.h"
#include "objects/group.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "platform/win/winapp.h"
#include "shell/mainframe.h"
#include "stitch/needlestitch.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "stitchobjects/shapes/specialshape.h"
#include "ui/bars/propertybar.h"
#include "view/drawingview.h"

namespace test_file_view_viewstatus_test {

namespace {

constexpr int kClientW = 400;
constexpr int kClientH = 300;
// Tool numbers as they go into the view's m_nTool. In the routing table below the polygon tool
// leads to the panel of kind 8 and the zoom tool to bar group 3.
constexpr int kPolygonTool = 10;
constexpr int kZoomTool = 38;

// A main frame that writes every call into one log.
class RecordingFrame : public CMainFrame {
public:
    // Counts the call first, then refuses it while refusals is above zero: it returns 0 and leaves
    // log and pane0 untouched. With refusals at 9, nine calls return 0 and the tenth stores its
    // text, so tries ends at 10 while the log holds a single pane0 entry.
    LRESULT SendMessageString(const char* text) override {
        ++tries;
        if (refusals > 0) {
            --refusals;
            return 0;
        }
        log.push_back(std::string("pane0:") + text);
        pane0 = text;
        return 1;
    }
    void SetStatusHighlight(int on) override { log.push_back("highlight:" + std::to_string(on)); }
    // The answer comes from the coordinates field and leaves no log entry, so the exact log
    // comparisons don't have to allow for how often it is asked.
    BOOL ShowsCoordinates() const override { return coordinates; }
    void SetCoordinateText(const char* text) override { log.push_back(std::string("coord:") + text); }
    void SetObjectTexts(const char* o, const char* d) override {
        log.push_back(std::string("object:") + o + "|" + d);
    }
    void SetStitchText(const char* text) override { log.push_back(std::string("stitch:") + text); }
    void SetDocumentText(const char* text) override { log.push_back(std::string("layer:") + text); }
    void SetStatusLockSwitches(int g, int gl, int o) override {
        log.push_back("locks:" + std::to_string(g) + "," + std::to_string(gl) + "," + std::to_string(o));
    }
    void RefreshKeyPanes() override { log.push_back("keys"); }
    // Logs the object's type number rather than its address, which lets the expected strings be
    // written out in advance. A satin in group 0 reads as prepare:0,202,1.
    int PreparePropertyBar(int group, CObject* obj, int allow) override {
        log.push_back("prepare:" + std::to_string(group) + "," + std::to_string(GetObjectType(obj)) + "," +
                      std::to_string(allow));
        return 1;
    }
    int PreparePropertyBarGroup(int group, int kind, int allow) override {
        log.push_back("group:" + std::to_string(group) + "," + std::to_string(kind) + "," + std::to_string(allow));
        return 1;
    }

    std::vector<std::string> log;
    // The last text accepted for pane 0. It is kept apart from the log, so a test can check what
    // the pane holds without caring what else was written before or after.
    std::string pane0;
    BOOL coordinates = TRUE;
    int refusals = 0;
    int tries = 0;
};

// A property bar that writes what it is asked to show into the frame's log.
class RecordingBar : public CPropertyBar {
public:
    // Binds to the frame's log by reference, so entries of the bar and of the frame stand in one
    // sequence and their relative order can be checked. The vector must outlive the bar.
    explicit RecordingBar(std::vector<std::string>& log) : CPropertyBar(nullptr), m_log(log) {}
    void ShowGeneralPanel(CDrawingView*, const RECT&, int g, int u, int ua) override {
        m_log.push_back("general:" + std::to_string(g) + "," + std::to_string(u) + "," + std::to_string(ua));
    }
    void ShowPagePanel(CDrawingDoc*, CDrawingView*) override { m_log.push_back("page"); }
    void ShowZoomPanel(CDrawingView*) override { m_log.push_back("zoom"); }
    // The log gets only the kind and the enable value. The object pointer goes into shown, for
    // cases where two objects of the same kind have to be told apart; it is only borrowed.
    void ShowKindPanel(int kind, CDrawingView*, CObject* object, CMainFrame*, int enable) override {
        m_log.push_back("kind:" + std::to_string(kind) + "," + std::to_string(enable));
        shown = object;
    }
    CObject* shown = nullptr;

private:
    std::vector<std::string>& m_log;
};

CLine* MakeLine(int x0, int y0, int x1, int y1) { return new CLine(x0, y0, x1, y1); }

// A satin whose one block is sewn in the colour.
CSatin* MakeSatinInColour(int colour) {
    auto* satin = new CSatin;
    auto* block = new CNeedleStitch(colour);
    // Four points in a zigzag: x runs 1000, 1100, 1200, 1300 while y alternates 1000, 1100, 1000,
    // 1100. This gives the satin an area with both width and height.
    for (int i = 0; i < 4; ++i) {
        NeedlePoint p(kPointStitch, kCodeNone);
        p.x = 1000 + i * 100;
        p.y = 1000 + (i % 2) * 100;
        block->Points().AddTail(p);
    }
    satin->m_stitch.Blocks().AddTail(block);
    // The points were put straight into the block's list, so the bounds are worked out here, once
    // the block is in place.
    satin->RecalcBounds(1);
    return satin;
}

// Asks the object itself for its selection state. The view's m_nSelCount is a separate number that
// the tests set by hand, so it would not show whether one particular object was deselected.
int IsSelected(const CObject* obj) {
    ObjectInfo info;
    GetObjectInfo(obj, info);
    return info.selected;
}

class ViewStatusTest : public ::testing::Test {
protected:
    // The display unit is a global, so it is saved here and put back in TearDown. Millimetres are
    // fixed for all tests because the expected texts count on 100 units making 1.00. The main
    // frame and its bar are hooked up before the view's window is created.
    void SetUp() override {
        savedUnit = g_nDisplayUnit;
        g_nDisplayUnit = kUnitMM;
        app.m_pMainWnd = &main;
        main.m_pPropertyBar = &bar;
        // The view gets a real parent window of its own. The recording frame is never created as a
        // window; it is reached only through the application's m_pMainWnd.
        window = new CFrameWnd;
        ASSERT_TRUE(window->LoadFrame(0, WS_OVERLAPPEDWINDOW | WS_VISIBLE));
        view = new CDrawingView;
        doc.AddView(view);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, kClientW, kClientH), window, 1));
        layer = new CLayer(CString("objects"));
        // The layer stays reachable through the fixture's pointer and no test deletes it. Its
        // name, objects, turns up again in the expected pane texts.
        doc.m_layers.AddTail(layer);
    }
    void TearDown() override {
        // Destroying the parent takes the child view's window down with it while the document, the
        // frame and the bar still exist, since those members are destroyed only after TearDown.
        window->DestroyWindow();
        app.m_pMainWnd = nullptr;
        g_nDisplayUnit = savedUnit;
    }
    // Adds the object to the layer, selected when asked.
    CObject* Add(CObject* obj, int selected) {
        layer->AddObject(obj);
        // Selects the object only after it is in the layer. Nothing here sets the view's
        // m_nSelCount, so a test that depends on the count assigns it itself.
        if (selected) SelectDrawObject(obj, 1, nullptr);
        return obj;
    }
    ObjectPos PosOf(CObject* obj) { return doc.FindObjectPos(obj); }

    int savedUnit = 0;
    CWinApp app;
    RecordingFrame main;
    // Must stay declared after main: members are built in declaration order, and the bar takes a
    // reference to main's log. Destruction runs the other way, so the bar goes before the log it
    // refers to.
    RecordingBar bar{main.log};
    CDrawingDoc doc;
    CFrameWnd* window = nullptr;
    CDrawingView* view = nullptr;
    CLayer* layer = nullptr;
};

// ---------------------------------------------------------------- prompts

TEST_F(ViewStatusTest, PromptLockKeepsThePrompt) {
    ASSERT_EQ(view->Status().SetToolPrompt("old"), 1);
    // The lock is set after the first prompt has been accepted, because a locked prompt turns down
    // both setting and appending with 0.
    view->Status().m_nPromptLock = 1;
    EXPECT_EQ(view->Status().SetToolPromptAt("new", 10, 10), 0);
    EXPECT_EQ(view->Status().AppendToolPromptAt("more", 10, 10), 0);
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "old");
    // Moves leave a locked prompt and pane 0 alone.
    view->Status().ShowMoveStatus(POINT{0, 0});
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "old");
    // The whole log is compared, so the single coordinate entry also shows that pane 0 was not
    // written, not even with the old text again.
    EXPECT_EQ(main.log, (std::vector<std::string>{"coord:[0.00,0.00]"}));
}

TEST_F(ViewStatusTest, AnchoredPromptShowsForOneMoveOnly) {
    ASSERT_EQ(view->Status().SetToolPromptAt("text", 100, -50), 1);
    view->Status().ShowMoveStatus(POINT{200, 300});
    EXPECT_EQ(main.pane0, "text | [1.00,-0.50]");
    // The coordinate entry is the first in the log. Setting the prompt therefore wrote nothing by
    // itself, and the move fills the coordinate pane before pane 0. The pointer gives 200/100 and
    // 300/100, while the prompt keeps its own anchor of 100,-50.
    EXPECT_EQ(main.log.front(), "coord:[2.00,3.00]");
    // The same point is passed again on purpose: the prompt is used up by the first move, however
    // far the pointer has travelled.
    view->Status().ShowMoveStatus(POINT{200, 300});
    EXPECT_EQ(main.pane0, "");
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "");
    // Without a coordinate pane the anchor is not shown.
    main.coordinates = FALSE;
    view->Status().SetToolPromptAt("text", 100, -50);
    view->Status().ShowMoveStatus(POINT{0, 0});
    EXPECT_EQ(main.pane0, "text");
    // Shown at once, without waiting for a move.
    main.coordinates = TRUE;
    view->Status().ShowToolPromptWithCoordinates("second", 100, 0, 0);
    EXPECT_EQ(main.pane0, "second | [1.00,0.00]");
}

TEST_F(ViewStatusTest, AppendedPromptsJoinWithinOneMove) {
    view->Status().AppendToolPromptAt("a", 0, 0);
    // The later anchor replaces the earlier one. After the append at 100,0 the joined text is
    // shown with [1.00,0.00], not with the 0,0 of the first prompt.
    view->Status().AppendToolPromptAt("b", 100, 0);
    EXPECT_EQ(std::string(view->Status().GetToolPrompt()), "a | b");
    view->Status().ShowMoveStatus(POINT{0, 0});
    EXPECT_EQ(main.pane0, "a | b | [1.00,0.00]");
}

TEST_F(ViewStatusTest, PointLabelsByUnitAndWidth) {
    struct Row {
        const char* name;
        int unit;
        int fixedWidth;
        int x, y;
        const char* expected;
    };
    // Millimetres divide by 100 and show two decimals; centimetres divide by 1000 and show three,
    // so 2540 becomes 2.540. The padded form right-aligns each number in ten characters.
    // 2000000000 becomes 20000000.00, which is eleven characters long, so that field grows by one
    // while the second keeps its ten.
    const Row rows[] = {
        {"mm compact", kUnitMM, 0, 100, -50, "[1.00,-0.50]"},
        {"mm padded", kUnitMM, 1, 100, -50, "[      1.00,     -0.50]"},
        {"cm compact", kUnitCM, 0, 2540, 0, "[2.540,0.000]"},
        // Too long for the fixed width: widened, never cut.
        {"long value", kUnitMM, 1, 2000000000, 0, "[20000000.00,      0.00]"},
    };
    for (const Row& r : rows) {
        g_nDisplayUnit = r.unit;
        // Despite its name this field works as a switch here: 0 gives the compact label, 1 the
        // padded one.
        main.m_nCoordIndicatorID = r.fixedWidth;
        EXPECT_EQ(std::string(view->Status().FormatPointLabel(r.x, r.y)), r.expected) << r.name;
    }
    g_nDisplayUnit = kUnitMM;
    main.m_nCoordIndicatorID = 0;
    main.m_bShowUnitName = 1;
    EXPECT_EQ(std::string(view->Status().FormatPointLabel(100, -50)), "[1.00,-0.50]" + std::string(GetCurrentUnitName()));
}

// ---------------------------------------------------------------- panes

TEST_F(ViewStatusTest, StatusMessageSetsTheHighlightFirstAndRetries) {
    // Nine refusals are the most a message can survive, since the tenth try is the last. The
    // highlight is logged once, so it is not sent again with each retry.
    main.refusals = 9;
    view->Status().ShowStatusMessage("busy", 1);
    EXPECT_EQ(main.log, (std::vector<std::string>{"highlight:1", "pane0:busy"}));
    // A frame that never takes the text is asked ten times, then left.
    main.log.clear();
    // The first message has already used ten tries, so the counter is cleared to count the second
    // message alone.
    main.tries = 0;
    main.refusals = 100;
    view->Status().ShowStatusMessage("lost", 0);
    EXPECT_EQ(main.tries, 10);
    EXPECT_EQ(main.log, (std::vector<std::string>{"highlight:0"}));
}

TEST_F(ViewStatusTest, StatusPanesPassSnapSwitchesInOrder) {
    // The pattern 1,0,1 leaves the middle switch as the odd one out, so a guide value passed in
    // the wrong position would change the locks entry.
    view->m_bGridSnap = 1;
    view->m_bGuideSnap = 0;
    view->m_bObjectSnap = 1;
    view->Status().m_bSuppressObjectPane = 1;
    // The counters are written directly, without any stitches in the document. The pane shows
    // current before total, hence 5/10.
    view->m_cursor.m_state.total = 10;
    view->m_cursor.m_state.current = 5;
    view->Status().UpdateStatusPanes();
    EXPECT_EQ(main.log, (std::vector<std::string>{"stitch:5/10", "locks:1,0,1", "keys"}));
}

TEST_F(ViewStatusTest, PaneSuppressionSwitches) {
    struct Row {
        const char* name;
        int suppressObject;
        int suppressLayer;
        size_t expectedCalls;
    };
    const Row rows[] = {{"both shown", 0, 0, 2}, {"object held", 1, 0, 1}, {"layer held", 0, 1, 1}, {"both held", 1, 1, 0}};
    for (const Row& r : rows) {
        main.log.clear();
        view->Status().m_bSuppressObjectPane = r.suppressObject;
        view->Status().m_bSuppressLayerPane = r.suppressLayer;
        view->Status().UpdateObjectInfoPane();
        view->Status().UpdateLayerInfoPane();
        EXPECT_EQ(main.log.size(), r.expectedCalls) << r.name;
    }
}

TEST_F(ViewStatusTest, ObjectPaneTexts) {
    view->m_nSelCount = 3;
    // Top is larger than bottom because y grows upwards in drawing coordinates. The size comes out
    // as 1000/100 by 500/100, with a positive height.
    view->m_rcSelection = RECT{0, 500, 1000, 0};
    view->Status().UpdateObjectInfoPane();
    ASSERT_EQ(main.log.size(), 1u);
    EXPECT_EQ(main.log.back(), "object:3个对象|10.00x5.00");
    // With nothing selected and no current object the pane is still written, with two empty texts,
    // which clears what stood there before.
    view->m_nSelCount = 0;
    view->Status().UpdateObjectInfoPane();
    EXPECT_EQ(main.log.back(), "object:|");
    // One current object: its own description.
    CObject* line = Add(MakeLine(0, 0, 1000, 0), 0);
    view->m_curObject = PosOf(line);
    view->Status().UpdateObjectInfoPane();
    CString name, detail;
    // The expected text is taken from DescribeObject with the frame's own switches, so the test
    // does not depend on the wording. The check for a non-empty name keeps a blank pane from
    // passing as a match.
    DescribeObject(line, name, detail, main.m_nObjIndicatorID, main.m_nObjDetIndicatorID);
    EXPECT_FALSE(name.IsEmpty());
    EXPECT_EQ(main.log.back(), "object:" + std::string(name) + "|" + std::string(detail));
}

// The object-information switches: the type's name, the layer's name after
// a blank, or the layer's name alone.
TEST_F(ViewStatusTest, ObjectPaneNamesTheLayerWhenAsked) {
    CObject* line = Add(MakeLine(0, 0, 1000, 0), 0);
    view->m_curObject = PosOf(line);
    CString type, detail;
    DescribeObject(line, type, detail, 1, 0);
    ASSERT_FALSE(type.IsEmpty());
    const int kept = main.m_nObjIndicatorID, keptDetail = main.m_nObjDetIndicatorID;
    main.m_nObjDetIndicatorID = 0;
    struct Row {
        int mask;
        std::string text;
    };
    // The mask is made of bits: 1 asks for the type's name, 2 for the layer's name, and 3 joins
    // both with a blank. The detail switches are 0 for every row, so nothing follows the bar
    // character.
    const Row rows[] = {{0, ""}, {1, std::string(type)}, {2, "objects"}, {3, std::string(type) + " objects"}};
    for (const Row& r : rows) {
        main.m_nObjIndicatorID = r.mask;
        view->Status().UpdateObjectInfoPane();
        EXPECT_EQ(main.log.back(), "object:" + r.text + "|") << r.mask;
    }
    main.m_nObjIndicatorID = kept;
    main.m_nObjDetIndicatorID = keptDetail;
}

TEST_F(ViewStatusTest, StitchPaneBySwitches) {
    auto* run = new CRun;
    auto* block = new CNeedleStitch(0);
    for (int i = 0; i < 10; ++i) block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, i * 100, 0));
    run->m_stitch.Blocks().AddTail(block);
    // Points and block were added straight to the lists, so flags and bounds are derived here
    // before the run joins the layer and the cursor walks it.
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    Add(run, 0);
    view->m_cursor.Reset(0);
    view->m_cursor.MarkCurrent(0);
    ASSERT_EQ(view->m_cursor.GoToStitch(5), 1);
    struct Row {
        int switches;
        const char* expected;
    };
    // Bit 2 shows the counters and bit 1 puts the caption before them, so 3 gives both. With 0 the
    // pane is still written, but with an empty text.
    const Row rows[] = {{2, "stitch:5/10"}, {3, "stitch:针迹: 5/10"}, {0, "stitch:"}};
    for (const Row& r : rows) {
        main.m_nStitchIndicatorID = r.switches;
        view->Status().UpdateStitchInfoPane();
        EXPECT_EQ(main.log.back(), r.expected) << r.switches;
    }
}

TEST_F(ViewStatusTest, WithoutMainFrameNothingHappens) {
    // Only the application's pointer is cleared. The recording frame is still alive and would log
    // a call, so an empty log shows that none of these methods reached it.
    app.m_pMainWnd = nullptr;
    view->Status().SetToolPromptAt("text", 0, 0);
    view->Status().ShowMoveStatus(POINT{0, 0});
    view->Status().ShowStatusMessage("x", 1);
    view->Status().UpdateStatusPanes();
    view->Status().UpdatePropertyBar();
    EXPECT_TRUE(main.log.empty());
}

// ---------------------------------------------------------------- property bar

TEST_F(ViewStatusTest, PropertyBarRouting) {
    CObject* group = Add(new CGroup, 1);
    CObject* line = Add(MakeLine(0, 0, 100, 0), 0);
    CObject* satin = Add(MakeSatinInColour(1), 0);
    static_cast<CGroup*>(group)->AddObject(MakeLine(0, 0, 10, 10));
    struct Row {
        const char* name;
        int selCount;
        CObject* docCurrent;
        CObject* viewCurrent;
        int tool;
        int toolState;
        std::vector<std::string> expected;
    };
    // The rows follow the order of precedence. A count above one shows the general panel, a count
    // of one uses the document's current object, and a count of zero uses the view's. Without an
    // object the tool decides. A negative count ends like zero. An empty list means the bar is not
    // touched at all, as with the pan tool or tool state 16.
    const std::vector<Row> rows = {
        {"two selected", 2, nullptr, nullptr, 1, 0, {"group:2,-1,1", "general:1,1,1"}},
        // The satin has no panel on the bar yet: the page bar shows.
        {"one selected", 1, satin, nullptr, 1, 0, {"prepare:0,202,1", "group:1,-1,1", "page"}},
        {"view's current", 0, nullptr, satin, 1, 0, {"prepare:0,202,1", "group:1,-1,1", "page"}},
        {"kind without panel", 1, line, nullptr, 1, 0, {"prepare:0,3,1", "group:1,-1,1", "page"}},
        {"polygon default", 0, nullptr, nullptr, kPolygonTool, 0, {"prepare:0,8,1", "kind:8,0"}},
        {"zoom tool", 0, nullptr, nullptr, kZoomTool, 0, {"group:3,-1,1", "zoom"}},
        {"pan tool", 0, nullptr, nullptr, 4, 0, {}},
        {"tool busy", 0, nullptr, nullptr, kPolygonTool, 16, {}},
        {"pick tool", 0, nullptr, nullptr, 1, 0, {"group:1,-1,1", "page"}},
        {"negative count", -1, nullptr, nullptr, 1, 0, {"group:1,-1,1", "page"}},
    };
    for (const Row& r : rows) {
        main.log.clear();
        view->m_nSelCount = r.selCount;
        // Cleared for every row, otherwise the document's current object from an earlier row would
        // still be set in rows that expect none.
        doc.ClearCurrentPos();
        if (r.docCurrent) {
            const ObjectPos pos = PosOf(r.docCurrent);
            doc.SetCurrentPos(pos.layer, pos.object);
        }
        view->m_curObject = r.viewCurrent ? PosOf(r.viewCurrent) : ObjectPos();
        view->m_nTool = r.tool;
        view->m_nToolState = r.toolState;
        view->Status().UpdatePropertyBar();
        EXPECT_EQ(main.log, r.expected) << r.name;
    }
}

TEST_F(ViewStatusTest, SpecialShapeToolsShowTheDefaultOfTheirMode) {
    struct Row {
        int tool;
        int mode;
    };
    for (const Row& r : {Row{54, CSpecialShape::kVectorMode}, Row{55, CSpecialShape::kStitchMode}}) {
        main.log.clear();
        // Reset for each tool so that the second row cannot pass on the pointer left by the first.
        // Both tools log the same kind, 222, and only the object shown tells the two modes apart.
        bar.shown = nullptr;
        view->m_nSelCount = 0;
        view->m_curObject = ObjectPos();
        view->m_nTool = r.tool;
        view->m_nToolState = 0;
        view->Status().UpdatePropertyBar();
        const CSpecialShape* def = GetObjectParamsIf(view).GetSpecialShapeDefault(r.mode);
        ASSERT_NE(def, nullptr);
        EXPECT_EQ(bar.shown, def) << "tool " << r.tool;
        ASSERT_FALSE(main.log.empty());
        EXPECT_EQ(main.log.back(), "kind:222,0") << "tool " << r.tool;
    }
}

TEST_F(ViewStatusTest, ShowObjectOfAGroupShowsTheGeneralBar) {
    CGroup group;
    // Calls the bar directly, so no prepare or group entry comes first. The group is empty,
    // belongs to no document, and lives on the stack.
    EXPECT_EQ(bar.ShowObject(view, &group, &main, 1), 1);
    EXPECT_EQ(main.log, (std::vector<std::string>{"general:0,1,1"}));
}

// ---------------------------------------------------------------- filter

TEST_F(ViewStatusTest, ResetObjectFilter) {
    const int savedImage = g_graphSettings.bBackgroundImage;
    g_graphSettings.bBackgroundImage = 1;
    // Values other than the defaults, so that each field checked below has to be written by the
    // reset.
    view->Filter().m_filter.mode = 3;
    view->Filter().m_filter.kind = 5;
    view->Filter().m_filter.type = 7;
    view->m_bShowBackground = 0;
    view->Filter().ResetObjectFilter();
    EXPECT_EQ(view->Filter().m_filter.mode, 0);
    EXPECT_EQ(view->Filter().m_filter.reference, nullptr);
    EXPECT_EQ(view->Filter().m_filter.kind, -1);
    EXPECT_EQ(view->Filter().m_filter.type, -1);
    // The filter points at the view's own switch sets instead of holding copies, so it sees later
    // changes to them, and the view must outlive its use.
    EXPECT_EQ(view->Filter().m_filter.pDisplay, &view->m_display);
    EXPECT_EQ(view->Filter().m_filter.pTypes, &view->m_typeSwitches);
    EXPECT_EQ(view->m_typeSwitches.flags[TypeSwitches::kIgnoreLocks], 0);
    EXPECT_EQ(view->m_typeSwitches.flags[TypeSwitches::kPicturesLocked], 1);
    // The background switch off holds pictures back, on lets them pass.
    EXPECT_EQ(IsTypeInFilter(kTypeImage, &view->m_typeSwitches), 0);
    view->m_bShowBackground = 1;
    // The reset is what carries the background switch into the type switches, so it runs again
    // after the change.
    view->Filter().ResetObjectFilter();
    EXPECT_EQ(IsTypeInFilter(kTypeImage, &view->m_typeSwitches), 1);
    g_graphSettings.bBackgroundImage = savedImage;
}

TEST_F(ViewStatusTest, HiddenGroupsLeaveTheSelection) {
    auto* group = new CGroup;
    group->AddObject(MakeLine(0, 0, 10, 10));
    Add(group, 1);
    CObject* line = Add(MakeLine(0, 0, 100, 0), 1);
    view->m_nSelCount = 2;
    // Paints whatever is still pending. Only with an empty update region at this point does the
    // non-empty one at the end show that applying the switches caused a repaint.
    window->UpdateWindow();
    view->UpdateWindow();
    CRect pending;
    ASSERT_FALSE(view->GetUpdateRect(&pending));

    // Show-all goes off together with the group switch. The other type switches stay as they were,
    // which is why the line keeps its selection while the group loses it.
    view->m_typeSwitches.flags[TypeSwitches::kShowAll] = 0;
    view->m_typeSwitches.flags[TypeSwitches::kShowGroups] = 0;
    view->Filter().ApplyDisplaySwitches();
    EXPECT_EQ(IsSelected(group), 0);
    EXPECT_EQ(IsSelected(line), 1);
    EXPECT_TRUE(view->GetUpdateRect(&pending));
}

TEST_F(ViewStatusTest, PerColourStatesDeselectOtherColours) {
    CObject* shown = Add(MakeSatinInColour(5), 1);
    CObject* hidden = Add(MakeSatinInColour(3), 1);
    // Not selected, only current: colour 7 is hidden as well, so this covers dropping the current
    // object apart from deselecting.
    CObject* current = Add(MakeSatinInColour(7), 0);
    view->m_curObject = PosOf(current);
    view->m_display.monoDisplay = 1;
    // Every colour is hidden first and then 5 alone is shown again, which leaves 3 and 7 hidden.
    for (BYTE& s : view->m_display.colourStates) s = DisplaySwitches::kColourHidden;
    view->m_display.colourStates[5] = DisplaySwitches::kColourShown;
    view->Filter().ReapplyObjectFilter(false);
    EXPECT_EQ(IsSelected(shown), 1);
    EXPECT_EQ(IsSelected(hidden), 0);
    EXPECT_EQ(view->HasCurrentObject(), 0);
    // Without the per-colour display every colour passes.
    view->m_display.monoDisplay = 0;
    // The earlier pass took this selection away, so it is set again. Colour 3 is still marked
    // hidden; the object stays selected only because monoDisplay is now 0.
    SelectDrawObject(hidden, 1, nullptr);
    view->Filter().ReapplyObjectFilter(false);
    EXPECT_EQ(IsSelected(hidden), 1);
}

}  // namespace

}  // namespace test_file_view_viewstatus_test
