// A drawing context over a recording DC for the stitch drawing tests: design
// units map one to one onto device pixels, every display pen has its own
// colour, and the point-marker switches are on.
#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "foundation/colors.h"
#include "foundation/objectcriteria.h"
#include "foundation/sequin.h"
#include "machine/outputparams.h"
#include "platform/gdi/dc.h"
#include "view/drawcontext.h"

namespace stitchtest {

class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetColorDefaults(0);
        m_StitchPtCol = RGB(0, 0, 1);
        m_CodeStitchPtCol = RGB(0, 0, 2);
        m_StitchPtSelCol = RGB(0, 0, 3);
        m_UnEmbStitchColor = RGB(0, 0, 4);
        m_SelStitchColor = RGB(0, 0, 5);
        m_StitchLineColSel = RGB(0, 0, 6);
        m_StitchLinkLineCol = RGB(0, 0, 7);
        g_SchiffliBorerPtColor = RGB(0, 0, 8);
        g_SequinSettings.colors[0] = RGB(0, 0, 9);
        RecreateDisplayPens(RGB(255, 255, 255));
        for (int i = 0; i < 100; ++i) {
            colourPens[i].CreatePen(PS_SOLID, 1, RGB(100, 100, 100 + i));
            penTable[i] = &colourPens[i];
        }
        ObjectCriteria::InitAttrFlags(sw, nullptr, penTable);
        sw.showStitchPoints = 1;
        sw.showJumpPoints = 1;
        sw.showCodeSymbols = 1;
        sw.outputParams = &out;
        ctx.pDC = &dc;
        ctx.pSwitches = &sw;
        dc.ClearCalls();
    }

    // The drawing calls with the given names, as strings.
    std::vector<std::string> Named(std::initializer_list<const char*> names) const {
        std::vector<std::string> result;
        for (const GdiCall& c : dc.Calls())
            for (const char* n : names)
                if (c.name == n) result.push_back(c.ToString());
        return result;
    }

    CRecordingDC dc{400, 400};
    DisplaySwitches sw;
    DrawContext ctx;
    OutputParams out;
    CPen colourPens[100];
    CPen* penTable[100] = {};
};

}  // namespace stitchtest
