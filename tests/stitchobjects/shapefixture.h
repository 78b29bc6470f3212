// The work buffer and embroidery settings every shape generation test
// needs: no global pull compensation and even division of long stitches.
#pragma once
#include "foundation/linkline.h"
#include "tests/objects/curvetestsupport.h"

class ShapeGenerationTest : public WithWorkBuffer {
protected:
    void SetUp() override {
        WithWorkBuffer::SetUp();
        m_saved = g_embroiderySysParams;
        g_embroiderySysParams.compensation.bOn = 0;
        g_embroiderySysParams.nMaxStepDivMode = 0;
    }
    void TearDown() override {
        g_embroiderySysParams = m_saved;
        WithWorkBuffer::TearDown();
    }
    EmbroiderySysParams m_saved;
};
