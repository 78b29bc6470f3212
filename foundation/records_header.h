// The records every drawing object stores first (header, style, group
// attributes), the stored form of a matrix, and the page-size record.
#pragma once
#include "platform/base/rect.h"
#include "platform/base/wintypes.h"

class CArchive;
struct AffineMatrix;

// Type, centre, bounds, reference point and the four state flags of every
// drawing object and layer. 56 bytes in the file behind version 0.
struct DrawObjectHeader {
    int type = -1;
    double centreX = 0.0;
    double centreY = 0.0;
    RECT bounds = {0, 0, 0, 0};
    int refX = 0;
    int refY = 0;
    BYTE visible = 1;
    BYTE printable = 1;
    BYTE editable = 1;
    BYTE locked = 0;

    // Flag masks of GetFlagMask and SetFlags.
    enum { kVisible = 1, kPrintable = 2, kEditable = 4, kLocked = 8 };
    // Mask bits of the layer dialog's change request (ApplyLayerFlags).
    enum { kLayerEditable = 2, kLayerPrintable = 4, kLayerVisible = 8 };

    static void Init(DrawObjectHeader* header);
    static void Offset(DrawObjectHeader* header, int dx, int dy);
    static void UpdateCentre(DrawObjectHeader* header, int setReference);
    // Bits of mask whose flag is in its positive state (reference non-null)
    // or in its negative state (reference null).
    static int GetFlagMask(const DrawObjectHeader* header, const void* reference, int mask);
    static DrawObjectHeader* SetFlags(DrawObjectHeader* header, int positive, int mask);
    // Copies the layer's visible, printable and editable flags (layers begin
    // with the same header) into an object of that layer.
    static void ApplyLayerFlags(DrawObjectHeader* header, const DrawObjectHeader* layer, int mask);
};

// Role, pattern link, pen and fill of vector shapes, lettering, pictures and
// embedded objects.
struct ObjectStyle {
    int role = 0;
    POSITION patternLink = nullptr;  // runtime only, rebuilt from patternIndex
    int patternIndex = -1;
    BYTE styleA = 0;
    double lineWidth = 1.0;
    COLORREF colour = 0xFFFFFF;
    int paletteIndex = -1;
    int styleB = 0;
    BYTE styleC = 1;
    BYTE styleD = 0;
    int filled = 0;
    COLORREF fillColour = 0;

    static void Init(ObjectStyle* style);
    // Takes the pen and fill of other; role, pattern and style A-D stay.
    static int CopyChanged(ObjectStyle* style, const ObjectStyle* other);
};

// What a group carries in place of an ObjectStyle.
struct GroupAttr {
    int words[2] = {0, 0};
    static void Init(GroupAttr* attr);
};

// Page size of the page dialog and the document; width and height in unit.
struct PageSize {
    BYTE preset = 0;
    double width = 0.0;
    double height = 0.0;
    signed char unit = 0;  // display-unit code, 0 = 0.1 mm ... 5 = design unit

    static constexpr int kPresetCount = 7;
    static void SetPreset(PageSize* page, int preset, int unit);
};

// 1 when both pages are the same size once converted into design units.
int SameUnitScale(const PageSize& a, const PageSize& b);

void SerializeDrawObjectHeader(CArchive& ar, DrawObjectHeader& header);
void SerializeObjectStyle(CArchive& ar, ObjectStyle& style);
void SerializeObjectStyleFields(CArchive& ar, ObjectStyle& style);
void SerializeObjectStylePen(CArchive& ar, ObjectStyle& style);
void SerializeGroupAttr(CArchive& ar, GroupAttr& attr);
void SerializeMatrix(CArchive& ar, AffineMatrix& matrix);
