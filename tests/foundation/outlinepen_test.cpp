/*
 * Checks which pen SelectObjectOutlinePen puts into a recording device context, comparing pens by
 * address so that equal colours cannot hide a wrong choice. The fixture rebuilds the display pens,
 * a table of 100 document pens and the drawing context before each test. One table of cases covers
 * the choice by style and state; the other tests take the display switches away or go through
 * COutlinePenSet with the same context.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/records_header.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

namespace test_file_foundation_outlinepen_test {

namespace {

class OutlinePenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetColorDefaults(0);
        m_UnEmbStitchColor = RGB(128, 128, 128);
        // These pens are globals that a selection can recolour, as g_penWhite1 is below, so each
        // test starts by rebuilding them for a white background.
        RecreateDisplayPens(RGB(255, 255, 255));
        for (int i = 0; i < 100; ++i) {
            // Red carries the index: pen 3 is RGB(3, 50, 60), and a style colour with red 4 no
            // longer matches it.
            docPens[i].CreatePen(PS_SOLID, 1, RGB(i, 50, 60));
            penTable[i] = &docPens[i];
            colourTable[i] = i;
        }
        sw.colourIndexTable = colourTable;
        sw.colourPens = penTable;
        ctx.pDC = &dc;
        ctx.pSwitches = &sw;
        ctx.background = RGB(255, 255, 255);
        dc.SelectObject(&start);
    }

    CRecordingDC dc{10, 10};
    CPen start{PS_SOLID, 1, RGB(1, 1, 1)};
    CPen fixed{PS_SOLID, 1, RGB(7, 7, 7)};
    CPen docPens[100];
    CPen* penTable[100] = {};
    int colourTable[100] = {};
    DisplaySwitches sw;
    DrawContext ctx;
};

struct PenCase {
    const char* what;
    int role;
    COLORREF colour;
    int palette;
    bool xorDrawing;
    // xorDrawing is the call's argument, contextXor the context's flag; an inverted pen is
    // expected only in cases where both are set.
    int contextXor;
    int fixedPen;  // 0 none, 1 given, 2 given and forced
    int notYetEmbroidered;
    int secondOutline;
    // Expected: a named pen, or (when null) a pen of this colour.
    CPen* pen;
    COLORREF penColour;
};

TEST_F(OutlinePenTest, ChoosesThePenOfTheCase) {
    const COLORREF white = RGB(255, 255, 255);
    // XOR colours are taken per channel against the white background: 10, 20, 30 become 245, 235,
    // 225 and the grey 128 becomes 127. The cases also fix the precedence: a forced pen beats the
    // not yet embroidered state, which beats the palette. With the plain own colour, a document
    // pen is taken when its colour equals the style's and the index is inside the table.
    const PenCase cases[] = {
        {"forced pen wins", 1, 0, -1, true, 1, 2, 1, 0, &fixed, 0},
        {"not embroidered", 0, RGB(9, 9, 9), 3, false, 0, 0, 1, 0, &g_penUnEmbStitch, 0},
        {"not embroidered, xor", 0, RGB(9, 9, 9), 3, true, 1, 0, 1, 0, nullptr, RGB(127, 127, 127)},
        {"xor asked, context not xor", 0, RGB(9, 9, 9), -1, true, 0, 0, 1, 0, &g_penUnEmbStitch, 0},
        {"guide", 1, RGB(9, 9, 9), 3, false, 0, 0, 0, 0, &g_penStitchObjOutline, 0},
        {"guide, given pen", 15, RGB(9, 9, 9), 3, false, 0, 1, 0, 0, &fixed, 0},
        {"guide, xor", 1, RGB(9, 9, 9), 3, true, 1, 0, 0, 0, &g_penStitchObjOutlineXor, 0},
        {"guide, xor, second outline", 1, RGB(9, 9, 9), 3, true, 1, 0, 0, 1, &g_penSatinOutline2Xor, 0},
        {"own colour, xor", 0, RGB(10, 20, 30), 3, true, 1, 0, 0, 0, nullptr, RGB(245, 235, 225)},
        {"own colour, given pen", 200, RGB(10, 20, 30), 3, false, 0, 1, 0, 0, &fixed, 0},
        {"own colour, document pen", 0, RGB(3, 50, 60), 3, false, 0, 0, 0, 0, &docPens[3], 0},
        {"role 200, document pen", 200, RGB(99, 50, 60), 99, false, 0, 0, 0, 0, &docPens[99], 0},
        {"own colour differs from palette", 0, RGB(4, 50, 60), 3, false, 0, 0, 0, 0, nullptr, RGB(4, 50, 60)},
        {"no palette index", 0, RGB(3, 50, 60), -1, false, 0, 0, 0, 0, nullptr, RGB(3, 50, 60)},
        {"palette index out of range", 0, RGB(3, 50, 60), 100, false, 0, 0, 0, 0, nullptr, RGB(3, 50, 60)},
        {"white own colour", 0, white, -1, false, 0, 0, 0, 0, nullptr, white},
        // The background's own colour would draw nothing: it inverts instead.
        {"background's colour, xor", 0, white, -1, true, 1, 0, 0, 0, nullptr, white},
    };
    for (const PenCase& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectStyle style;
        style.role = c.role;
        style.colour = c.colour;
        style.paletteIndex = c.palette;
        ctx.bXorDrawing = c.contextXor;
        ctx.pFixedPen = c.fixedPen ? &fixed : nullptr;
        ctx.bFixedPen = c.fixedPen == 2;
        sw.notYetEmbroidered = c.notYetEmbroidered;
        sw.secondOutlineOwnColour = c.secondOutline;
        // Reselected for each case, because the call returns the pen it displaced and the previous
        // case left another one selected.
        dc.SelectObject(&start);
        EXPECT_EQ(SelectObjectOutlinePen(ctx, style, c.xorDrawing), &start);
        CPen* now = dc.GetCurrentPen();
        if (c.pen) {
            EXPECT_EQ(now, c.pen);
        } else {
            EXPECT_EQ(now, &g_penWhite1);
            EXPECT_EQ(now->Color(), c.penColour);
            EXPECT_EQ(now->Width(), 1);
        }
    }
}

TEST_F(OutlinePenTest, WithoutDisplaySwitchesTheOwnColourIsUsed) {
    ctx.pSwitches = nullptr;
    ObjectStyle style;
    style.colour = RGB(3, 50, 60);
    style.paletteIndex = 3;
    SelectObjectOutlinePen(ctx, style, false);
    // docPens[3] has this very colour, but its table is reached through the switches, so the
    // recoloured shared pen is used instead.
    EXPECT_EQ(dc.GetCurrentPen(), &g_penWhite1);
    EXPECT_EQ(g_penWhite1.Color(), RGB(3, 50, 60));
}

COLORREF ThreadRed(int thread) { return RGB(thread, 0, 0); }

TEST_F(OutlinePenTest, PenSetSelectsIntoTheContextWithTheDocumentTable) {
    COutlinePenSet set;
    set.mode = 1;
    set.dirty = 1;
    // 250 lies past the table and gives the last pen, 99; a modulo would give 50.
    CPen* pen = set.SelectPen(ctx, 250);
    EXPECT_EQ(pen, set.OwnPen(99));
    EXPECT_EQ(dc.GetCurrentPen(), pen);

    ThreadColorLookup saved = g_pfnThreadColorLookup;
    g_pfnThreadColorLookup = ThreadRed;
    // With entry 5 mapped to 77, a red of 77 shows that the lookup received the mapped value and
    // not the index.
    colourTable[5] = 77;
    set.mode = 2;
    set.dirty = 1;
    pen = set.SelectPen(ctx, 5);
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->Color(), RGB(77, 0, 0));
    EXPECT_EQ(dc.GetCurrentPen(), pen);
    g_pfnThreadColorLookup = saved;

    set.mode = 3;
    // Mode 3 yields no pen and must leave the selected one in place.
    dc.SelectObject(&start);
    EXPECT_EQ(set.SelectPen(ctx, 5), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), &start);
}

}  // namespace

}  // namespace test_file_foundation_outlinepen_test
