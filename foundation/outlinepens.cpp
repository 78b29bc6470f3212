#include "foundation/colors.h"
#include "foundation/records_header.h"
#include "foundation/sequin.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "view/drawcontext.h"

ThreadColorLookup g_pfnThreadColorLookup = nullptr;

COutlinePenSet g_LooseThreadColor;

CPen g_penGenHand, g_penShapeHand, g_penHandLine, g_penEntranceHand, g_penDirectionHand,
    g_penBaseHand, g_penStitchPt, g_penCodeStitchPt, g_penStitchPtSel, g_penStitchObjOutline,
    g_penStitchObjOutlineXor, g_penSatinOutline2Xor, g_penStitchLineSel, g_penStitchLinkLine,
    g_penUnEmbStitch, g_penSelStitch, g_penEmbStartStitchPt, g_penSchiffliBorerPt, g_penSequin1,
    g_penSequin2, g_penSequin3, g_penSequin4, g_penSequin5, g_penSequin6;
CBrush g_brushCurStitchPt, g_brushNode, g_brushNodeSel, g_brushYellow, g_brushGreen;
CPen g_penWhite1(PS_SOLID, 1, RGB(255, 255, 255));
CPen g_penWhite2(PS_SOLID, 1, RGB(255, 255, 255));

COutlinePenSet::COutlinePenSet() { FillDefaultColorTable(userlist, kColors); }

COutlinePenSet::~COutlinePenSet() { DeletePens(); }

void COutlinePenSet::DeletePens() {
    delete m_single;
    m_single = nullptr;
    for (int i = 0; i < kColors; ++i) {
        delete m_own[i];
        delete m_thread[i];
        m_own[i] = m_thread[i] = nullptr;
    }
}

void COutlinePenSet::Remake(CPen*& pen, COLORREF c) {
    delete pen;
    pen = new CPen(PS_SOLID, 1, c);
}

void COutlinePenSet::Reset() {
    mode = 0;
    uniqueCol = RGB(255, 0, 0);
    FillDefaultColorTable(userlist, kColors);
    dirty = 0;
    DeletePens();
}

void COutlinePenSet::CopyFrom(const COutlinePenSet& other) {
    if (&other == this) return;
    mode = other.mode;
    uniqueCol = other.uniqueCol;
    for (int i = 0; i < kColors; ++i) userlist[i] = other.userlist[i];
    dirty = 0;
    DeletePens();
}

static COLORREF ThreadColor(int threadNumber) {
    return g_pfnThreadColorLookup ? g_pfnThreadColorLookup(threadNumber) : RGB(0, 0, 0);
}

bool COutlinePenSet::CreatePens(const int* table, int index) {
    if (mode == 3) return false;
    if (index > kColors - 1) index = kColors - 1;
    if (index >= 0 && dirty) {
        if (mode == 1) {
            Remake(m_own[index], userlist[index]);
        } else if (mode == 2) {
            if (!table) return false;
            Remake(m_thread[index], ThreadColor(table[index]));
        }
        return true;
    }
    dirty = 0;
    if (mode == 0) {
        Remake(m_single, uniqueCol);
    } else if (mode == 1) {
        for (int i = 0; i < kColors; ++i) Remake(m_own[i], userlist[i]);
    } else if (mode == 2) {
        if (!table) return false;
        for (int i = 0; i < kColors; ++i) Remake(m_thread[i], ThreadColor(table[i]));
    }
    return true;
}

CPen* COutlinePenSet::SelectPen(CDC* dc, const int* table, int index) {
    if (mode == 3) return nullptr;
    if (index < 0) index = 0;
    if (index > kColors - 1) index = kColors - 1;
    if (dirty && !CreatePens(table, -1)) {
        mode = 0;
        CreatePens(table, -1);
    }
    CPen*& slot = mode == 1 ? m_own[index] : (mode == 2 ? m_thread[index] : m_single);
    // Pens are made on demand: a set that was never built has none yet.
    if (!slot) {
        if (mode == 2 && !table) {
            mode = 0;
            return SelectPen(dc, table, index);
        }
        CreatePens(table, -1);
    }
    CPen* pen = mode == 1 ? m_own[index] : (mode == 2 ? m_thread[index] : m_single);
    if (dc && pen) dc->SelectObject(pen);
    return pen;
}

CPen* COutlinePenSet::SelectPen(DrawContext& context, int index) {
    const int* table = context.pSwitches ? context.pSwitches->colourIndexTable : nullptr;
    return SelectPen(context.pDC, table, index);
}

namespace {
// The scratch pen, re-created in the colour asked for.
CPen* ScratchPen(COLORREF colour) {
    g_penWhite1.DeleteObject();
    g_penWhite1.CreatePen(PS_SOLID, 1, colour);
    return &g_penWhite1;
}

// The pen colour that XOR-draws `colour` over `background`: the colour
// itself on the background. An object in the background's own colour would
// leave no mark at all; it inverts what it crosses instead, so that a shape
// being drawn is always seen.
COLORREF XorFormColour(COLORREF colour, COLORREF background) {
    const COLORREF form = (colour ^ background) & 0xFFFFFF;
    return form != 0 ? form : 0xFFFFFF;
}

CPen* ChooseOutlinePen(const DrawContext& context, const ObjectStyle& style, bool xorDrawing) {
    if (context.pFixedPen && context.bFixedPen) return context.pFixedPen;
    const bool xorForm = xorDrawing && context.bXorDrawing;
    const DisplaySwitches* sw = context.pSwitches;
    if (sw && sw->notYetEmbroidered)
        return xorForm ? ScratchPen((m_UnEmbStitchColor ^ context.background) & 0xFFFFFF) : &g_penUnEmbStitch;
    if (style.role != 0 && style.role != 200) {
        // A guide inside a stitch object.
        if (xorForm) return sw && sw->secondOutlineOwnColour ? &g_penSatinOutline2Xor : &g_penStitchObjOutlineXor;
        return context.pFixedPen ? context.pFixedPen : &g_penStitchObjOutline;
    }
    if (xorForm) return ScratchPen(XorFormColour(style.colour, context.background));
    if (context.pFixedPen) return context.pFixedPen;
    const int i = style.paletteIndex;
    if (sw && sw->colourIndexTable && sw->colourPens && i >= 0 && i < DisplaySwitches::kColours) {
        CPen* pen = sw->colourPens[i];
        if (pen && pen->Color() == (style.colour & 0xFFFFFF)) return pen;
    }
    return ScratchPen(style.colour & 0xFFFFFF);
}
}  // namespace

CPen* SelectObjectOutlinePen(DrawContext& context, const ObjectStyle& style, bool xorDrawing) {
    CPen* pen = ChooseOutlinePen(context, style, xorDrawing);
    return context.pDC && pen ? context.pDC->SelectObject(pen) : nullptr;
}

void RecreateDisplayPens(COLORREF background) {
    struct PenColor {
        CPen* pen;
        COLORREF color;
        bool xorBackground;
        int width;
    };
    const PenColor pens[] = {
        {&g_penGenHand, m_GenHandColor, true, 1},
        {&g_penShapeHand, m_ShapeHandColor, true, 1},
        {&g_penHandLine, m_HandLineColor, true, 1},
        {&g_penEntranceHand, m_EntranceHandColor, true, 1},
        {&g_penDirectionHand, m_DirectionHandColor, true, 1},
        {&g_penBaseHand, m_BaseHandColor, true, 1},
        {&g_penStitchPt, m_StitchPtCol, false, 1},
        {&g_penCodeStitchPt, m_CodeStitchPtCol, false, 1},
        {&g_penStitchPtSel, m_StitchPtSelCol, false, 1},
        {&g_penStitchObjOutline, m_StitchObjOutlineCol, false, 1},
        {&g_penStitchObjOutlineXor, m_StitchObjOutlineCol, true, 1},
        {&g_penSatinOutline2Xor, m_SatinObjOutline2Col, true, 1},
        {&g_penStitchLineSel, m_StitchLineColSel, false, 1},
        {&g_penStitchLinkLine, m_StitchLinkLineCol, false, 1},
        {&g_penUnEmbStitch, m_UnEmbStitchColor, false, 1},
        {&g_penSelStitch, m_SelStitchColor, false, 1},
        {&g_penEmbStartStitchPt, m_EmbStartStitchPtColor, false, 2},
        {&g_penSchiffliBorerPt, g_SchiffliBorerPtColor, false, 1},
        {&g_penSequin1, g_SequinSettings.colors[0], false, 1},
        {&g_penSequin2, g_SequinSettings.colors[1], false, 1},
        {&g_penSequin3, g_SequinSettings.colors[2], false, 1},
        {&g_penSequin4, g_SequinSettings.colors[3], false, 1},
        {&g_penSequin5, g_SequinSettings.colors[4], false, 1},
        {&g_penSequin6, g_SequinSettings.colors[5], false, 1},
    };
    for (const PenColor& p : pens) {
        p.pen->DeleteObject();
        const COLORREF c = p.xorBackground ? ((p.color ^ background) & 0xFFFFFF) : p.color;
        p.pen->CreatePen(PS_SOLID, p.width, c);
    }
    g_brushCurStitchPt.DeleteObject();
    g_brushCurStitchPt.CreateSolidBrush(m_CurStitchPtColor);
    g_brushNode.DeleteObject();
    g_brushNode.CreateStockObject(HOLLOW_BRUSH);
    g_brushNodeSel.DeleteObject();
    g_brushNodeSel.CreateSolidBrush(RGB(255, 255, 255));
    g_brushYellow.DeleteObject();
    g_brushYellow.CreateSolidBrush(RGB(255, 255, 0));
    g_brushGreen.DeleteObject();
    g_brushGreen.CreateSolidBrush(RGB(0, 255, 0));
}
