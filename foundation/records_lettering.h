// The font and layout records of lettering, the page-layout state the view
// and the print engine start from, and the document's digitizer input
// mapping.
#pragma once
#include "platform/base/cstring.h"
#include "platform/base/rect.h"

class CArchive;

// The font record of a character cell and of the text templates, kept by
// CText and CWord.
struct TextFontSpec {
    CString face = "Courier New";  // in font-library mode also the library's name
    double size = 10.0;            // mm: the height of the capital letter H
    double width = 1.0;            // width factor
    int bold = 0;                  // 1: weight 700
    int italic = 0;
    int underline = 0;
    double extra[3] = {0.0, 0.0, 0.0};  // carried and copied; lettering does not read them

    static void Init(TextFontSpec& params);
};
using TextFontParams = TextFontSpec;

// Kept by CText.
struct TextLayoutParams {
    int reserved = 0;         // stored and copied only
    double charGap = 0.1;     // gap after a visible glyph, share of the nominal advance
    double widthFactor = 1.0; // stored and copied only
    double lineGap = 0.5;     // extra distance between lines, share of the character height
    int flag = 1;             // stored and copied only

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
    int areaOn = 0;                    // the input area below is in force
    RECT inputArea = {0, 0, 0, 0};     // tablet coordinates that count as design input

    static void Init(InputMapping& mapping);
};

void SerializeTextFontParams(CArchive& ar, TextFontSpec& params);
void SerializeTextLayoutParams(CArchive& ar, TextLayoutParams& params);
void SerializeInputMapping(CArchive& ar, InputMapping& mapping);
