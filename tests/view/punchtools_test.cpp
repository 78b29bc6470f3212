// The stitch-punching tools: the column family punched with the mouse and
// the keys a person gives, offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "view/commands/commandgroups.h"
#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "objects/curves/curve.h"
#include "objects/curves/edcurve.h"
#include "document/objectparamset.h"
#include "objects/group.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/dispatch/objectstitches.h"
#include "objects/shapes/point.h"
#include "objects/curves/polyline.h"
#include "objects/stitchrun.h"
#include "objects/fillpatterns.h"
#include "objects/stitchfill.h"
#include "foundation/settings.h"
#include "shell/mainframeshared.h"
#include "stitch/needlepoint.h"
#include "stitch/needlestitch.h"
#include "stitch/stitchcontainer.h"
#include "stitchobjects/run.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "stitchobjects/dupfill.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/shapes/crossshape.h"
#include "tests/support/archivebytes.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "view/tools/punching/guideinputstate.h"
#include "view/tools/input/nodeinputtools.h"
#include "view/tools/input/inputmethods.h"
#include "tests/view/punchtest.h"
#include "view/tools/tool.h"

namespace test_file_view_punchtools_test {

using namespace punchtest;

TEST_F(PunchToolTest, SatinWholePathInsertsOneObjectAndReturnsToTheRunningStitch) {
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    ASSERT_NE(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    EXPECT_EQ(view->m_nToolState, 21) << "the second rail is asked for";

    // The second rail is drawn in the second outline colour while it is entered.
    Click(40, 120);
    ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr);
    EXPECT_EQ(view->Tools().NodeInput().Curve()->m_style.colour, m_SatinObjOutline2Col);
    EXPECT_EQ(view->Tools().NodeInput().Curve()->m_style.role, 0);
    Click(200, 120);
    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 36) << "the direction step";

    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 37);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 13);
    EXPECT_EQ(Objects(), 0);
    Click(45, 55);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 14);
    Click(195, 115);

    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_nNumber, 1000);
    CStitchRun* satin = Inserted();
    ASSERT_NE(dynamic_cast<CSatin*>(satin), nullptr);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 2);
    EXPECT_EQ(satin->CountGuidesOfRole(13), 1);
    EXPECT_EQ(satin->CountGuidesOfRole(14), 1);
    EXPECT_GT(satin->m_stitch.GetPointCount(), 0);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(view->m_nTool, kToolRun);

    // Stored and read back, the satin keeps its guides and stitches.
    const testsupport::Bytes bytes = testsupport::Store(*satin);
    CSatin read;
    testsupport::LoadWith(bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_EQ(read.CountGuidesOfRole(1), 2);
    EXPECT_EQ(read.CountGuidesOfRole(13), 1);
    EXPECT_EQ(read.CountGuidesOfRole(14), 1);
    EXPECT_EQ(read.m_stitch.GetPointCount(), satin->m_stitch.GetPointCount());
}

TEST_F(PunchToolTest, StepsSkippedByTypeAndOption) {
    struct Case {
        const char* name;
        int tool;
        int entryOption;
        int enters;      // Enter presses after the second rail until insertion
    };
    const Case cases[] = {
        {"satin without entry points", kToolSatin, 0, 1},
        {"raised satin: direction step only", kToolRaisedSatin, 1, 1},
        {"bird: ends with its outline", kToolBird, 1, 0},
    };
    for (const Case& c : cases) {
        g_embroiderySysParams.bSatinEntryPt = c.entryOption;
        g_embroiderySysParams.bRunAfterInputOther = 0;
        view->m_nTool = c.tool;
        Rail(40, 200, 50);
        Rail(40, 200, 120);
        for (int i = 0; i < c.enters; ++i) {
            EXPECT_EQ(Objects(), 0) << c.name;
            Key(VK_RETURN);
        }
        EXPECT_EQ(Objects(), 1) << c.name;
        EXPECT_EQ(view->m_nToolState, 0) << c.name;
        EXPECT_EQ(view->m_nTool, c.tool) << c.name << ": the option keeps the tool";
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
    }
}

// With the texture option on, a satin asks for its texture lines after the
// rails; a raised satin never does, and without the option neither does.
TEST_F(PunchToolTest, TextureStepBySatinTypeAndOption) {
    struct Case {
        const char* name;
        int tool, type;
        int option;
        int state, role;  // the step asked for after the second rail
    };
    const Case cases[] = {
        {"satin with the option", kToolSatin, 202, 1, 21, 16},
        {"satin without it", kToolSatin, 202, 0, 36, 15},
        {"raised satin with the option", kToolRaisedSatin, 204, 1, 36, 15},
    };
    for (const Case& c : cases) {
        g_embroiderySysParams.bSatinVectorTexture = c.option;
        view->m_nTool = c.tool;
        Rail(40, 200, 50);
        Rail(40, 200, 120);
        EXPECT_EQ(view->m_nToolState, c.state) << c.name;
        EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, c.role) << c.name;
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
        EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(c.type), nullptr) << c.name;
        EXPECT_EQ(Objects(), 0) << c.name;
    }
}

TEST_F(PunchToolTest, EscapeOnTheFirstRailLeavesNothing) {
    view->m_nTool = kToolSatin;
    Click(40, 50);
    Click(200, 50);
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PunchToolTest, EscapeWithNoGuideOpenRemovesTheLastRail) {
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    auto* satin = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(satin, nullptr);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 2);
    Key(VK_ESCAPE);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 1);
    EXPECT_EQ(view->m_nToolState, 21) << "back to the outline step";
    Key(VK_ESCAPE);
    EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr);
    EXPECT_EQ(Objects(), 0);
}

TEST_F(PunchToolTest, ShiftBeforeTheFirstPressCyclesTheTwoLineMethod) {
    view->m_nTool = kToolSatin;
    const int expected[] = {1, 2, 0};
    for (int m : expected) {
        Key(VK_SHIFT);
        EXPECT_EQ(view->ToolChoice().m_nTwoLineInput, m);
    }
}

TEST_F(PunchToolTest, RightReleaseShowsTheMenuOnlyWithoutAnObject) {
    view->m_nTool = kToolSatin;
    // The tool answers 1 when it took the release: no context menu follows.
    EXPECT_EQ(view->Tools().GetCurrentTool()->OnRightRelease(0, {10, 10}), 0);
    Click(40, 50);
    EXPECT_EQ(view->Tools().GetCurrentTool()->OnRightRelease(0, {200, 50}), 1);
}

TEST_F(PunchToolTest, MiddleButtonByPunchInputMethod) {
    struct Case {
        int method;
        int message;
        int answer;
    };
    const Case cases[] = {{0, 519, 0}, {2, 519, 1}, {2, 520, 1}, {3, 519, 1}, {2, 521, 0}, {3, 521, 0}};
    for (const Case& c : cases) {
        g_embroiderySysParams.nPunchMode = c.method;
        EXPECT_EQ(view->Tools().PunchFrame().MiddleButtonToKey(c.message), c.answer) << c.method << " " << c.message;
    }
}

TEST_F(PunchToolTest, OneRailAndEnterBecomesAnOffsetOutlineOrEndsTheInput) {
    view->m_nTool = kToolSatin;
    auto* def = dynamic_cast<CStitchRun*>(GetObjectParamsIf(view).GetDefaultObject(202));
    ASSERT_NE(def, nullptr);
    const bool hasOffsetDefault = dynamic_cast<CEdCurve*>(def->GetGuideOfRole(1)) != nullptr;
    Rail(40, 200, 50);
    Key(VK_RETURN);
    if (hasOffsetDefault) {
        auto* satin = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
        ASSERT_NE(satin, nullptr);
        EXPECT_NE(dynamic_cast<CEdCurve*>(satin->GetGuideOfRole(1)), nullptr);
        EXPECT_EQ(view->ToolChoice().m_nTwoLineInput, 1);
        EXPECT_EQ(view->m_nToolState, 36);
    } else {
        // Without a default offset outline the single rail is the outline.
        EXPECT_EQ(view->Tools().PunchFrame().PunchSlot(202), nullptr);
        EXPECT_EQ(Objects(), 1);
        EXPECT_EQ(view->ToolChoice().m_nTwoLineInput, 0);
    }
}

TEST_F(PunchToolTest, EnterInTheDirectionStepAddsDefaultDirectionLinesByKeyAndOption) {
    struct Case {
        const char* name;
        UINT held;   // key held while Enter closes the direction step, 0 none
        int option;  // "生成缺省方向线"
        bool lines;
    };
    const Case cases[] = {
        {"Y held", 'Y', 0, true},
        {"N held wins over the option", 'N', 1, false},
        {"the option alone", 0, 1, true},
        {"neither", 0, 0, false},
    };
    g_embroiderySysParams.bSatinEntryPt = 0;
    g_embroiderySysParams.bRunAfterInputOther = 0;
    for (const Case& c : cases) {
        g_embroiderySysParams.bCreateDefaultDirection = c.option;
        view->m_nTool = kToolSatin;
        Rail(40, 200, 50);
        Rail(40, 200, 120);
        ASSERT_EQ(view->m_nToolState, 36) << c.name;
        if (c.held) stitchora::win::NoteKeyDown(c.held);
        view->SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        if (c.held) stitchora::win::NoteKeyUp(c.held);
        ASSERT_EQ(Objects(), 1) << c.name;
        EXPECT_EQ(Inserted()->CountGuidesOfRole(15) > 0, c.lines) << c.name;
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
    }
}

TEST_F(PunchToolTest, TabReopensTheClosedDirectionStep) {
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    Key(VK_RETURN);
    ASSERT_EQ(view->m_nToolState, 37);
    Key(VK_TAB);
    EXPECT_EQ(view->m_nToolState, 36);
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 15);
}

TEST_F(PunchToolTest, EnterInTheEntryAndExitStepsPutsTheDefaultPointsAtTheRailEnds) {
    g_embroiderySysParams.bSatinEntryPt = 1;
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    Key(VK_RETURN);
    ASSERT_EQ(view->m_nToolState, 37);
    ASSERT_EQ(view->Tools().GuideInput().m_nGuideRole, 13);
    auto* satin = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(satin, nullptr);

    Key(VK_RETURN);
    ASSERT_EQ(satin->CountGuidesOfRole(13), 1) << "the default entry point";
    EXPECT_EQ(view->Tools().GuideInput().m_nGuideRole, 14) << "the exit step follows";
    EXPECT_EQ(Objects(), 0);
    const POINT start = Design(40, 50), end = Design(200, 120);
    const auto* entry = static_cast<const CPOINT*>(satin->GetGuideOfRole(13));
    EXPECT_EQ(entry->m_x, start.x);
    EXPECT_EQ(entry->m_y, start.y);

    Key(VK_RETURN);
    ASSERT_EQ(Objects(), 1) << "the default exit point ends the input";
    CStitchRun* inserted = Inserted();
    ASSERT_EQ(inserted->CountGuidesOfRole(13), 1);
    ASSERT_EQ(inserted->CountGuidesOfRole(14), 1);
    const auto* exitPoint = static_cast<const CPOINT*>(inserted->GetGuideOfRole(14));
    EXPECT_EQ(exitPoint->m_x, end.x);
    EXPECT_EQ(exitPoint->m_y, end.y);
}

TEST_F(PunchToolTest, BackspaceReopensTheLastRailAtItsLastNode) {
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    auto* satin = dynamic_cast<CStitchRun*>(view->Tools().PunchFrame().PunchSlot(202));
    ASSERT_NE(satin, nullptr);
    Key(VK_BACK);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 1);
    ASSERT_NE(view->Tools().NodeInput().Curve(), nullptr);
    EXPECT_EQ(view->Tools().NodeInput().Curve()->GetNodeCount(), 2);
    EXPECT_EQ(view->Tools().NodeInput().Curve()->m_style.colour, m_SatinObjOutline2Col);
    EXPECT_EQ(view->m_nToolState, 21);
    Key(VK_RETURN);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 2) << "finished again as a rail";
    EXPECT_EQ(view->m_nToolState, 36);
}

// ---- what follows the insertion: colour, stitch cursor, per-colour display, patterns ----

namespace {

// The document's own parameter set is in force, so that a test may change
// the satin default without touching the program's.
class InsertionTest : public PunchToolTest {
protected:
    void SetUp() override {
        PunchToolTest::SetUp();
        savedInit = g_initSettings;
        savedColour = g_nCurrentColorIndex;
        savedClip = g_pCurPatternClip;
        g_initSettings.bDocCfgObj = 1;
        g_embroiderySysParams.bRunAfterInputOther = 0;
    }
    void TearDown() override {
        g_initSettings = savedInit;
        g_nCurrentColorIndex = savedColour;
        g_pCurPatternClip = savedClip;
        PunchToolTest::TearDown();
    }
    CStitchFill* SatinDefault() { return dynamic_cast<CStitchFill*>(doc.m_defaultParams.GetDefaultObject(202)); }
    // A satin punched whole: two rails, Enter through the direction step and
    // the two entry/exit clicks.
    CStitchRun* PunchSatin() {
        const std::vector<CObject*> before = AllObjects();
        view->m_nTool = kToolSatin;
        Rail(40, 200, 50);
        Rail(40, 200, 120);
        Key(VK_RETURN);
        Click(45, 55);
        Click(195, 115);
        return NewObjectOfType(202, before);
    }
    static int CountPatterns(const CStitchFill& fill, int kind) {
        int n = 0;
        for (POSITION pos = fill.m_patterns.GetHeadPosition(); pos;)
            if (GetObjectType(fill.m_patterns.GetNext(pos)) == kind) ++n;
        return n;
    }
    InitSettings savedInit;
    int savedColour = -1;
    CVectorPattern* savedClip = nullptr;
};

// A running stitch of five stitches in colour attr, away from where the
// tests punch.
CRun* PlainRun(int attr) {
    auto* run = new CRun;
    auto* block = new CNeedleStitch(attr);
    for (int i = 0; i < 5; ++i) block->Points().AddTail(NeedlePoint(kPointStitch, kCodeNone, 100 * i, -5000));
    run->m_stitch.Blocks().AddTail(block);
    run->m_stitch.RecalcFlags();
    run->m_stitch.RecalcBounds();
    run->m_stitch.SetLeadingAttr(attr);
    return run;
}

}  // namespace

TEST_F(InsertionTest, NewObjectTakesTheColourAtTheStitchCursorWhereItIsSewnInside) {
    struct Case {
        const char* name;
        int stitch;  // the cursor's stitch number in the running stitch, 0 none
        int colour;
    };
    const Case cases[] = {
        {"no current point: the palette's", 0, 3},
        {"on the first point", 1, 7},
        {"between", 3, 7},
        {"on the last point: the palette's", 5, 3},
    };
    for (const Case& c : cases) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        layer->AddObject(PlainRun(7));
        g_nCurrentColorIndex = 3;
        view->m_cursor.Reset(0);
        if (c.stitch) ASSERT_TRUE(view->m_cursor.GoToStitch(c.stitch)) << c.name;
        else view->m_cursor.ClearCurrentPosition();
        CStitchRun* satin = PunchSatin();
        ASSERT_NE(satin, nullptr) << c.name;
        EXPECT_EQ(satin->m_stitch.GetLeadingAttr(), c.colour) << c.name;
        ASSERT_FALSE(satin->m_stitch.Blocks().IsEmpty()) << c.name;
        EXPECT_EQ(static_cast<CNeedleStitch*>(satin->m_stitch.Blocks().GetHead())->GetAttr(), c.colour)
            << c.name << ": the stitches are made in that colour";
    }
}

TEST_F(InsertionTest, TieFromTheNeighboursLeavesTheCursorOnTheNewObjectsLastPoint) {
    SatinDefault()->m_link.LockMode = 2;
    CStitchRun* satin = PunchSatin();
    ASSERT_NE(satin, nullptr);
    ASSERT_GT(satin->m_stitch.GetPointCount(), 0);
    EXPECT_EQ(view->m_cursor.GetCurrentStitchObject(), satin);
    EXPECT_EQ(satin->m_stitch.ClassifyPath(view->m_cursor.m_state.path), 2);
}

TEST_F(InsertionTest, PerColourDisplayShowsTheNewObjectsColour) {
    g_nCurrentColorIndex = 4;
    view->m_display.monoDisplay = 1;
    view->m_display.colourStates[4] = DisplaySwitches::kColourHidden;
    ASSERT_NE(PunchSatin(), nullptr);
    EXPECT_EQ(view->m_display.colourStates[4], DisplaySwitches::kColourShown);

    // Outside the per-colour display the states are left alone.
    view->m_display.monoDisplay = 0;
    view->m_display.colourStates[4] = DisplaySwitches::kColourHidden;
    ASSERT_NE(PunchSatin(), nullptr);
    EXPECT_EQ(view->m_display.colourStates[4], DisplaySwitches::kColourHidden);
}

TEST_F(InsertionTest, TextureModeAddsTheTexturesSourceOnceAndOnlyWhenItExists) {
    CStitchFill* def = SatinDefault();
    ASSERT_NE(def, nullptr);
    ASSERT_EQ(CountPatterns(*def, kTypeSlantTexture) + CountPatterns(*def, kTypeVectorPattern), 0);
    CVectorPattern clip;
    enum Before { kNothing, kDefaultTakesPattern, kDefaultTakesTexture };
    // In order: each step's change of the default stays for the next ones.
    struct Step {
        const char* name;
        Before before;
        int mode;
        bool clipboard;  // a current pattern-clipboard item
        int slant;       // slant textures on the new satin
        int vector;      // vector patterns on the new satin
    };
    const Step steps[] = {
        {"mode 0 adds nothing", kNothing, 0, true, 0, 0},
        {"mode 2 without a clipboard item", kNothing, 2, false, 0, 0},
        {"mode 2: the clipboard pattern", kNothing, 2, true, 0, 1},
        {"mode 1, the type has no texture", kNothing, 1, true, 0, 0},
        {"mode 2, the default holds a pattern: not twice", kDefaultTakesPattern, 2, true, 0, 1},
        {"mode 1: the default's own texture, not twice", kDefaultTakesTexture, 1, true, 1, 1},
    };
    for (const Step& c : steps) {
        if (c.before == kDefaultTakesPattern) def->AddPattern(clip.Clone(), kTypeVectorPattern);
        if (c.before == kDefaultTakesTexture) {
            doc.m_defaultParams.EnsureDefaultTextures(CObjectParamSet::kEnsureMainTextures);
            ASSERT_NE(doc.m_defaultParams.GetTextureFor(202), nullptr) << c.name;
        }
        doc.m_defaultParams.m_nSatinMainTextType = c.mode;
        g_pCurPatternClip = c.clipboard ? &clip : nullptr;
        auto* satin = dynamic_cast<CStitchFill*>(PunchSatin());
        ASSERT_NE(satin, nullptr) << c.name;
        EXPECT_EQ(CountPatterns(*satin, kTypeSlantTexture), c.slant) << c.name;
        EXPECT_EQ(CountPatterns(*satin, kTypeVectorPattern), c.vector) << c.name;
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
    }
}

TEST_F(InsertionTest, CursorColourAndPlaceOutsideTheActiveLayerOnlyWhereObjectsMayGoAnywhere) {
    struct Case {
        int onlyActiveLayer;  // "只在当前层上允许添加、插入针法对象"
        int sameColour;       // a new object takes the colour of the stitch position
        int colour;
        bool intoCursorLayer;  // sewn in at the cursor, else appended to the active layer
    };
    const Case cases[] = {{1, 1, 3, false}, {0, 1, 7, true}, {0, 0, 3, true}};
    ASSERT_NE(doc.AddNewLayer(), nullptr);
    ASSERT_TRUE(doc.SetCurrentLayer(doc.m_layers.GetTailPosition()));
    CLayer* active = doc.GetCurrentLayer();
    ASSERT_NE(active, layer);
    for (const Case& c : cases) {
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        while (!active->m_objects.IsEmpty()) delete active->m_objects.RemoveHead();
        layer->AddObject(PlainRun(7));
        g_embroiderySysParams.bAddSObjOnlyAtCurLayer = c.onlyActiveLayer;
        g_embroiderySysParams.bInsertObjWithSameColor = c.sameColour;
        g_nCurrentColorIndex = 3;
        view->m_cursor.Reset(0);
        ASSERT_TRUE(view->m_cursor.GoToStitch(2));
        CStitchRun* satin = PunchSatin();
        ASSERT_NE(satin, nullptr) << c.onlyActiveLayer;
        EXPECT_EQ(satin->m_stitch.GetLeadingAttr(), c.colour) << c.onlyActiveLayer << c.sameColour;
        CLayer* home = c.intoCursorLayer ? layer : active;
        EXPECT_NE(home->m_objects.Find(satin), nullptr) << c.onlyActiveLayer;
        // At the cursor the running stitch is cut at its second point and
        // the satin sewn between the two parts.
        EXPECT_EQ(layer->m_objects.GetCount(), c.intoCursorLayer ? 3 : 1) << c.onlyActiveLayer;
    }
}

TEST_F(InsertionTest, SatinSewnInAtTheCursorIsOneUndoStep) {
    layer->AddObject(PlainRun(7));
    view->m_cursor.Reset(0);
    ASSERT_TRUE(view->m_cursor.GoToStitch(3));
    const size_t steps = view->Editing().m_undoList.GetCount();
    CStitchRun* satin = PunchSatin();
    ASSERT_NE(satin, nullptr);
    ASSERT_EQ(Objects(), 3);
    EXPECT_EQ(layer->m_objects.GetAt(layer->m_objects.FindIndex(1)), satin);
    EXPECT_EQ(GetObjectStitch(layer->m_objects.GetHead())->GetPointCount(), 3);
    EXPECT_EQ(GetObjectStitch(layer->m_objects.GetTail())->GetPointCount(), 3);
    ASSERT_EQ(view->Editing().m_undoList.GetCount(), steps + 1);
    ASSERT_EQ(view->Editing().UndoLastStep(), 1);
    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(GetObjectStitch(layer->m_objects.GetHead())->GetPointCount(), 5) << "the running stitch is whole again";
}

// ---- the cross and the ties made from the neighbours ----

namespace {

// Needle points of the object (a group: of its members) carrying the code.
int CountCodeIn(CObject* obj, int code) {
    int n = 0;
    VisitGroupOrStitch(obj, [&](CStitch& stitch) {
        for (POSITION pos = stitch.Blocks().GetHeadPosition(); pos;) {
            auto* block = static_cast<CNeedleStitch*>(stitch.Blocks().GetNext(pos));
            for (POSITION p = block->Points().GetHeadPosition(); p;)
                if (block->Points().GetNext(p).code == code) ++n;
        }
        return false;  // on to the next container
    });
    return n;
}

class CrossFinishTest : public InsertionTest {
protected:
    void SetUp() override {
        InsertionTest::SetUp();
        savedSequin = g_autoSequinParams;
    }
    void TearDown() override {
        g_autoSequinParams = savedSequin;
        InsertionTest::TearDown();
    }
    AutoSequinParams savedSequin;
};

}  // namespace

TEST_F(CrossFinishTest, CrossEntersTheDesignAsItsRows) {
    struct Case {
        const char* name;
        POINT end;        // the outline runs from (0, 0) to here
        int inserted;     // type of the object inserted, 0 none
        int rows;
    };
    // Four-unit crosses of 400 design units travelled along the outline.
    const Case cases[] = {
        {"several rows: a group", {2000, 0}, 10000, 2},
        {"one row: the row alone", {1600, 0}, CDupFill::kType, 1},
        {"no row: nothing", {0, 0}, 0, 0},
    };
    doc.m_output.machine.nDataFormat = 2200;
    view->CommandGroups().FuncCodes().m_nSequinDeviceMask = 0x10;
    g_autoSequinParams.bStatusPermitted = 1;
    g_autoSequinParams.iMode = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        const size_t steps = view->Editing().m_undoList.GetCount();
        auto* cross = new CCrossShape;
        const POINT line[] = {{0, 0}, c.end};
        cross->AddGuide(new CPolyLine(line, 2), 1);
        cross->m_params.type = 4;
        CObject*& slot = view->Tools().PunchFrame().PunchSlot(CCrossShape::kType);
        slot = cross;
        view->Tools().PunchFrame().FinishStitchInput(slot, 1);
        EXPECT_EQ(slot, nullptr);
        if (!c.inserted) {
            EXPECT_EQ(Objects(), 0);
            EXPECT_EQ(view->Editing().m_undoList.GetCount(), steps);
            continue;
        }
        ASSERT_EQ(Objects(), 1);
        CObject* result = layer->m_objects.GetHead();
        EXPECT_EQ(GetObjectType(result), c.inserted);
        if (auto* group = dynamic_cast<CGroup*>(result)) {
            EXPECT_EQ(group->m_members.GetCount(), c.rows);
            for (POSITION p = group->m_members.GetHeadPosition(); p;)
                EXPECT_EQ(GetObjectType(group->m_members.GetNext(p)), CDupFill::kType);
        }
        EXPECT_GT(CountCodeIn(result, 56), 0) << "the sequin device's code on the rows";
        ASSERT_EQ(view->Editing().m_undoList.GetCount(), steps + 1);
        EXPECT_EQ(static_cast<const CUndoRecord*>(view->Editing().m_undoList.GetTail())->m_nNumber, 1000);
    }
}

TEST_F(InsertionTest, TieFromTheNeighboursRegeneratesTheObjectInPlace) {
    struct Case {
        const char* name;
        int tieIn, tieOff;
        bool regenerated;
    };
    const Case cases[] = {
        {"plain ties: made before the insertion", 1, 1, false},
        {"tie-in from the neighbours", 2, 0, true},
        {"tie-off from the neighbours", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        while (!layer->m_objects.IsEmpty()) delete layer->m_objects.RemoveHead();
        layer->AddObject(PlainRun(7));
        SatinDefault()->m_link.LockMode = c.tieIn;
        SatinDefault()->m_link.FixMode = c.tieOff;
        const int phaseBefore = view->m_cursor.GetRegenPhase();
        CStitchRun* satin = PunchSatin();
        ASSERT_NE(satin, nullptr);
        EXPECT_EQ(layer->m_objects.GetTail(), satin);
        EXPECT_GT(satin->m_stitch.GetPointCount(), 0);
        // The regeneration in place keeps the stitch cursor across its two
        // phases; a plain generation does not touch them.
        if (c.regenerated) EXPECT_EQ(view->m_cursor.GetRegenPhase(), 1);
        else EXPECT_EQ(view->m_cursor.GetRegenPhase(), phaseBefore);
    }
}

}  // namespace test_file_view_punchtools_test
