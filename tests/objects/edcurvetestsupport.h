// Offset curves for the tests: a straight source with its results.
#pragma once
#include "objects/curves/edcurve.h"
#include "tests/objects/curvetestsupport.h"

// The source (0, 0) -> (1000, 0) with its results computed.
inline void MakeStraight(CEdCurve& c, int mode = 3, double w1 = 200.0, double w2 = 200.0) {
    FillNodes(c, {{0, 0, 0}, {1000, 0, 0}});
    c.m_nSideMode = static_cast<BYTE>(mode);
    c.m_dWidth1 = w1;
    c.m_dWidth2 = w2;
    ASSERT_TRUE(c.Regenerate());
    c.RecalcBounds(TRUE);
}
