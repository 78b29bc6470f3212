// The system-wide sequin records: the six sequin kinds' geometry, colours
// and styles, the sequin codes of the devices A to D, and the sequin kinds'
// function codes. Lengths are design units in the globals; the sequin pages
// work on millimetre copies and the whole record is converted when it
// passes between them.
#pragma once
#include "platform/base/wintypes.h"

constexpr int kSequinKinds = 6;

// The function codes of sequin kinds 1 to 6.
constexpr int kSequinKindCodes[kSequinKinds] = {15, 51, 54, 55, 56, 57};

enum SequinStyle : BYTE {
    kSequinStandardRing = 0,
    kSequinEccentricRing = 1,
    kSequinEccentricDrop = 2,
    kSequinSquare = 3,  // known by its text, never offered
};

struct SequinKindSize {
    double outerDiameter;  // "外直径"
    double innerDiameter;  // "内直径"
};

struct EccentricRingParams {
    double dInnDm;  // hole diameter
    double dOutDm;  // outer diameter
    double dLNarw;  // shortest distance from the hole's edge to the outer edge
};

struct SequinDropParams {
    double dHeight;         // envelope height
    double dWidth;          // envelope width
    double dCenterX;        // where the display draws one; 0 in the settings
    double dCenterY;
    double dInnerDiameter;  // hole diameter
    double dLenthNarrow;    // hole edge to outline at the narrow end
    double dOutSEDiameter;  // small end: always inner + 2 × narrow
    double dOutBEDiameter;  // big end

    // The built-in drop in millimetres, its centre 0; returns the record.
    static SequinDropParams& SetDefaults(SequinDropParams& shape);
    // The five lengths times (toMillimetres non-zero) or divided by the
    // design unit, then the small end derived from the converted hole and
    // narrow end; the centre untouched. Returns the record.
    static SequinDropParams& ScaleUnits(SequinDropParams& shape, int toMillimetres);
};

struct SequinSettings {
    SequinKindSize standard[kSequinKinds];
    COLORREF colors[kSequinKinds];
    BYTE styles[kSequinKinds];
    EccentricRingParams eccentric[kSequinKinds];
    SequinDropParams drops[kSequinKinds];

    // The built-in geometry in millimetres; colours and styles untouched.
    static void SetDefaults(SequinSettings& s);
    // Every length times (toMillimetres) or divided by the design unit; the
    // drops' small ends are derived afterwards, the drop centres untouched.
    static void ConvertUnits(SequinSettings& s, bool toMillimetres);
    // A millimetre copy: each standard outer diameter in [1, 100] and its
    // inner diameter in [0.1, outer].
    static bool IsPlausible(const SequinSettings& s);
    // The radius from the needle to the edge nearest the hole, by the
    // kind's style (0-based kind); any unknown style counts as the ring.
    double HoleToEdgeRadius(int kind) const;
};

// The sequin code mode and the sequin codes of the devices A to D; each is
// its own key of "AUTO_SEQUIN_PARA".
struct SequinFunctionCodes {
    int mode;   // "MultiSqType", 81 to 95
    int codeA;  // "MultiSqTypeA", one of kSequinKindCodes
    int codeB;
    int codeC;
    int codeD;

    static constexpr int kFirstMode = 81;
    static constexpr int kLastMode = 95;
    static void SetDefaults(SequinFunctionCodes& c);  // 83, 15, 51, 51, 51
};

extern SequinSettings g_SequinSettings;
extern SequinFunctionCodes g_SequinFunctionCodes;

// The millimetre defaults of one eccentric ring.
EccentricRingParams DefaultEccentricRing();
// The global record's geometry in design units and the codes at their
// defaults; colours and styles untouched.
void SetDefaultSequinGeometry();
// The global record in design units with the built-in geometry, the codes
// at theirs and every colour blue.
void SetDefaultSequinSettings();
