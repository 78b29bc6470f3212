// The stitch-punching tools: the column family punched with the mouse and
// the keys a person gives, offscreen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "document/undorecord.h"
#include "foundation/colors.h"
#include "foundation/devsettings.h"
#include "foundation/linkline.h"
#include "objects/curve.h"
#include "objects/edcurve.h"
#include "document/objectparamset.h"
#include "objects/objectdispatch.h"
#include "objects/stitchrun.h"
#include "platform/win/docview.h"
#include "platform/win/keystate.h"
#include "stitchobjects/fillobjects.h"
#include "tests/support/archivebytes.h"
#include "tests/support/workbuffer.h"
#include "view/drawingview.h"
#include "view/tools/inputmethods.h"
#include "tests/view/punchtest.h"

using namespace punchtest;

TEST_F(PunchToolTest, SatinWholePathInsertsOneObjectAndReturnsToTheRunningStitch) {
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    ASSERT_NE(view->GetColumnInputObject(202), nullptr);
    EXPECT_EQ(view->m_nToolState, 21) << "the second rail is asked for";

    // The second rail is drawn in the second outline colour while it is entered.
    Click(40, 120);
    ASSERT_NE(view->m_nodeInput.curve, nullptr);
    EXPECT_EQ(view->m_nodeInput.curve->m_style.colour, m_SatinObjOutline2Col);
    EXPECT_EQ(view->m_nodeInput.curve->m_style.role, 0);
    Click(200, 120);
    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 36) << "the direction step";

    Key(VK_RETURN);
    EXPECT_EQ(view->m_nToolState, 37);
    EXPECT_EQ(view->m_nGuideRole, 13);
    EXPECT_EQ(Objects(), 0);
    Click(45, 55);
    EXPECT_EQ(view->m_nGuideRole, 14);
    Click(195, 115);

    ASSERT_EQ(Objects(), 1);
    EXPECT_EQ(Steps(), 1);
    EXPECT_EQ(static_cast<const CUndoRecord*>(view->m_undoList.GetTail())->m_nNumber, 1000);
    CStitchRun* satin = Inserted();
    ASSERT_NE(dynamic_cast<CSatin*>(satin), nullptr);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 2);
    EXPECT_EQ(satin->CountGuidesOfRole(13), 1);
    EXPECT_EQ(satin->CountGuidesOfRole(14), 1);
    EXPECT_GT(satin->m_stitch.GetPointCount(), 0);
    EXPECT_EQ(view->GetColumnInputObject(202), nullptr);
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

TEST_F(PunchToolTest, EscapeOnTheFirstRailLeavesNothing) {
    view->m_nTool = kToolSatin;
    Click(40, 50);
    Click(200, 50);
    Key(VK_ESCAPE);
    EXPECT_EQ(view->GetColumnInputObject(202), nullptr);
    EXPECT_EQ(view->m_nToolState, 0);
    EXPECT_EQ(Objects(), 0);
    EXPECT_EQ(Steps(), 0);
}

TEST_F(PunchToolTest, EscapeWithNoGuideOpenRemovesTheLastRail) {
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    auto* satin = dynamic_cast<CStitchRun*>(view->GetColumnInputObject(202));
    ASSERT_NE(satin, nullptr);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 2);
    Key(VK_ESCAPE);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 1);
    EXPECT_EQ(view->m_nToolState, 21) << "back to the outline step";
    Key(VK_ESCAPE);
    EXPECT_EQ(view->GetColumnInputObject(202), nullptr);
    EXPECT_EQ(Objects(), 0);
}

TEST_F(PunchToolTest, ShiftBeforeTheFirstPressCyclesTheTwoLineMethod) {
    view->m_nTool = kToolSatin;
    const int expected[] = {1, 2, 0};
    for (int m : expected) {
        Key(VK_SHIFT);
        EXPECT_EQ(view->m_nTwoLineInput, m);
    }
}

TEST_F(PunchToolTest, RightReleaseShowsTheMenuOnlyWithoutAnObject) {
    view->m_nTool = kToolSatin;
    EXPECT_EQ(view->ColumnRButtonUp(202, 0, 10, 10, 2), 1);
    Click(40, 50);
    EXPECT_EQ(view->ColumnRButtonUp(202, 0, 200, 50, 2), 0);
}

TEST_F(PunchToolTest, MiddleButtonByPunchInputMethod) {
    struct Case {
        int method;
        int message;
        int answer;
    };
    const Case cases[] = {{0, 519, 0}, {2, 519, 1}, {2, 520, 1}, {3, 519, 1}, {2, 521, 0}, {3, 521, 0}};
    for (const Case& c : cases) {
        g_nPunchInputMethod = c.method;
        EXPECT_EQ(view->MiddleButtonToKey(c.message), c.answer) << c.method << " " << c.message;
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
        auto* satin = dynamic_cast<CStitchRun*>(view->GetColumnInputObject(202));
        ASSERT_NE(satin, nullptr);
        EXPECT_NE(dynamic_cast<CEdCurve*>(satin->GetGuideOfRole(1)), nullptr);
        EXPECT_EQ(view->m_nTwoLineInput, 1);
        EXPECT_EQ(view->m_nToolState, 36);
    } else {
        // Without a default offset outline the single rail is the outline.
        EXPECT_EQ(view->GetColumnInputObject(202), nullptr);
        EXPECT_EQ(Objects(), 1);
        EXPECT_EQ(view->m_nTwoLineInput, 0);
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
    EXPECT_EQ(view->m_nGuideRole, 15);
}

TEST_F(PunchToolTest, BackspaceReopensTheLastRailAtItsLastNode) {
    view->m_nTool = kToolSatin;
    Rail(40, 200, 50);
    Rail(40, 200, 120);
    auto* satin = dynamic_cast<CStitchRun*>(view->GetColumnInputObject(202));
    ASSERT_NE(satin, nullptr);
    Key(VK_BACK);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 1);
    ASSERT_NE(view->m_nodeInput.curve, nullptr);
    EXPECT_EQ(view->m_nodeInput.curve->GetNodeCount(), 2);
    EXPECT_EQ(view->m_nodeInput.curve->m_style.colour, m_SatinObjOutline2Col);
    EXPECT_EQ(view->m_nToolState, 21);
    Key(VK_RETURN);
    EXPECT_EQ(satin->CountGuidesOfRole(1), 2) << "finished again as a rail";
    EXPECT_EQ(view->m_nToolState, 36);
}
