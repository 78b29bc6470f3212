// The font and layout records of lettering, the page-layout state the view
// and the print engine start from, and the document's digitizer input
// mapping.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/rect.h"

class CArchive;

// Kept by CText and CWord.
struct TextFontParams {
    CString faceName = "Courier New";
    double valueA = 10.0;
    double valueB = 1.0;
    int wordC = 0;
    int wordD = 0;
    int wordE = 0;
    double valueF = 0.0;
    double valueG = 0.0;
    double valueH = 0.0;

    static void Init(TextFontParams& params);
};

// Kept by CText.
struct TextLayoutParams {
    int wordA = 0;
    double valueB = 0.1;
    double valueC = 1.0;
    double valueD = 0.5;
    int wordE = 1;

    static void Init(TextLayoutParams& params);
};

// Not stored.
struct PageLayoutState {
    int word1 = 0;
    int word2 = 0;
    RECT rect = {0, 0, 0, 0};
    double scale = 1.0;
    double value = 0.3;
    int word3 = 0;
    int word4 = 1;
    int word5 = 0;
    int word6 = 1;

    static void Init(PageLayoutState& state);
};

// How a drawing placed on the digitizer tablet maps into the design.
struct InputMapping {
    int registered = 0;
    double scaleAlong = 3.0;
    double scaleAcross = 3.0;
    POINT refPoints[4] = {{0, 0}, {10000, 0}, {0, 0}, {10000, 0}};
    int useAngle = 1;
    double angle = 0.0;
    int wordA = 0;
    double valueB = 0.0;
    double valueC = 0.0;

    static void Init(InputMapping& mapping);
};

void SerializeTextFontParams(CArchive& ar, TextFontParams& params);
void SerializeTextLayoutParams(CArchive& ar, TextLayoutParams& params);
void SerializeInputMapping(CArchive& ar, InputMapping& mapping);
