// The printed process sheet: the fixed form of a customer's sample
// embroidery with the design's data, the machine settings, the notes, the
// colour table, the fabric colours, quantities and colour changes. The
// design picture itself is drawn by the view into m_rcPicture.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <set>

#include "document/drawingdoc.h"
#include "foundation/units.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "print/printengine.h"
#include "shell/exchangeservices.h"
#include "view/drawingview.h"

namespace {

constexpr long long kMinPositionPictureBytes = 11;  // a shorter file holds no picture

int SheetRound(double v) { return RoundHalfAway(v); }

// Cuts toward zero, so 80.9 gives 80 and -3.7 gives -3. NaN and infinity give 0, and the clamp
// comes before the cast because casting a double outside the int range is undefined.
int SheetTrunc(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

// One decimal place; a value that is not finite prints as "0.0" instead of "nan" or "inf".
CString Decimal1(double v) {
    CString s;
    s.Format("%.1f", std::isfinite(v) ? v : 0.0);
    return s;
}

CString Whole(long long v) {
    CString s;
    s.Format("%lld", v);
    return s;
}

// The drawing state of one sheet: the device, the content font and its
// sizes, and whether anything is drawn.
struct SheetPen {
    CDC* dc;
    // False during a measuring pass: Text and Line then do nothing, while the widths and positions
    // are still computed.
    bool draw;
    int n;      // content font height
    int s;      // character spacing
    double N;   // content size
    double L;   // line space
    CFont* contentFont;
    CString face;

    // Measures with whatever font is selected in dc at that moment, so the result changes while a
    // CSelectGuard holds a scaled font. Positions must be measured under the same font that draws
    // the text.
    int Width(const CString& t) const { return t.IsEmpty() ? 0 : dc->GetTextExtent(t).cx; }
    int Height() const { return dc->GetTextExtent("A").cy; }
    void Text(int x, int y, const CString& t) const {
        if (draw) DrawSpacedText(dc, x, y, t, n, s, -1, nullptr, 0);
    }
    void Line(int x0, int y0, int x1, int y1) const {
        if (!draw) return;
        dc->MoveTo(x0, y0);
        dc->LineTo(x1, y1);
    }
    // The content font scaled by factor, for a text that would not fit.
    std::unique_ptr<CFont> Scaled(double factor) const {
        // The height is kept at 1 or more because CreateFont takes a height of 0 as a request for
        // its default size. The caller owns the font and must keep it alive for as long as it is
        // selected. With N = 80, a factor of 0.76 gives 60.8, cut to a height of 60.
        auto f = std::make_unique<CFont>();
        f->CreateFont(std::max(1, SheetTrunc(factor * N)), 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 2, 1, 0, 0,
                      face.c_str());
        return f;
    }
    // A label, a value centred in a box of boxWidth after it (at least as
    // wide as the value), an optional unit and the underline of the box.
    // Returns the end of the field.
    int Field(int x, int y, const CString& label, const CString& value, double boxWidth, const CString& unit,
              bool shown) const {
        // With x = 100, a label 50 wide, a value 30 wide and boxWidth 100, the box runs from 150
        // to 250, the value starts at 185 and the unit at 250. A value wider than the box pushes
        // the end out instead of running over the unit. The returned end is the same whether or
        // not the field is shown.
        const int after = x + Width(label);
        const int valueWidth = Width(value);
        const int e = std::max(SheetRound(after + boxWidth), after + valueWidth);
        if (shown) {
            Text(x, y, label);
            Text(after + (e - after - valueWidth) / 2, y, value);
            if (!unit.IsEmpty()) Text(e, y, unit);
            Line(after, y + SheetTrunc(N), e, y + SheetTrunc(N));
        }
        return e + Width(unit);
    }
    // A text that must end before limit: drawn in a smaller font when it
    // would reach it.
    void FittedText(int x, int y, const CString& t, int limit) const {
        // The factor is the free room over the text's width, less 5 percent because glyph widths
        // do not shrink exactly with the font height. With x = 40, limit = 440 and a width of 500
        // it is 0.8 * 0.95 = 0.76. The tests on w and x keep the division valid and the factor
        // positive; a text that already starts at or past the limit is drawn at full size.
        const int w = Width(t);
        if (x + w >= limit && w >= 1 && x < limit) {
            auto small = Scaled(double(limit - x) / w * 0.95);
            CSelectGuard<CFont> guard(dc, small.get());
            Text(x, y, t);
            return;
        }
        Text(x, y, t);
    }
};

}  // namespace

// Lays the sheet out from m_rcPrint by fixed fractions, so the fonts, m_rcPrint, m_nTitleY,
// m_nPageFootY and m_nLogPixelsX must be set up first. A measuring pass runs the same path with
// drawing switched off and still fills m_rcPicture. The result is 0 on both exits.
int CPrintEngine::PrintProcessSheet(CDC* pDC, CPrintInfo* pInfo, int bMeasureOnly) {
    CPrintParams& p = m_params;
    const ProcessSheetRecord& r = p.curSheet;
    int lineWidth = 1;
    // A setting up to 1 means one device pixel; the part above 1 counts as millimetres. At 600
    // pixels per inch, 1.5 gives 0.5 * 600 / 25.4 = 11.8, so 12 pixels.
    if (p.dLineWidth > 1) lineWidth = std::max(1, SheetRound((p.dLineWidth - 1) * m_nLogPixelsX / kPrintMmPerInch));
    const double N = p.nContentSize, L = p.nLineSpace;
    // The step from the title down to the order line: with sizes 120 and 80 it is 280.
    const int g = SheetTrunc(N * 2 + p.nTitleSize);
    // Without a document of its own the engine uses the one in the active view. Both may be
    // missing; info then keeps its initial values, and the later blocks test doc before they read
    // from it.
    CDrawingDoc* doc = Document();
    if (!doc)
        if (CDrawingView* active = GetActiveDrawingView()) doc = active->GetDrawingDoc();
    DesignInfo info;
    if (doc) doc->CollectDesignInfo(info);

    const int Lf = m_rcPrint.left, T = m_rcPrint.top, R = m_rcPrint.right, B = m_rcPrint.bottom;
    CPen pen(PS_SOLID, lineWidth, RGB(0, 0, 0));
    CSelectGuard<CPen> penGuard(pDC, &pen);
    // The hollow brush lets Rectangle draw the frame without filling over what is already inside
    // it.
    CSelectGuard<CBrush> brushGuard(pDC, static_cast<CBrush*>(GetStockObject(NULL_BRUSH)));
    SheetPen sp{pDC, !bMeasureOnly, SheetTrunc(N), SheetTrunc(p.nContentSpace), N, L, m_pContentFont.get(),
                p.strContentType};

    // The title.
    SelectTextFont(pDC, m_pTitleFont.get(), SheetTrunc(p.nTitleSpace));
    DrawTextLine(pDC, pInfo, m_nTitleY, "澜川样品绣花工艺单", SheetTrunc(p.nTitleSize), SheetTrunc(p.nTitleSpace),
                 p.nTitleAlign, bMeasureOnly);
    RestoreFont(pDC);

    // The content font stays selected until the RestoreFont after the colour changes, so the
    // measurements in between use it unless a guard swaps in a scaled font. The early return has
    // to restore it as well.
    SelectTextFont(pDC, m_pContentFont.get(), sp.s);
    // Order and model lines.
    const int headY = m_nTitleY + g;
    const CString orderLabel = "订单/样品单号:";
    DrawTextLine(pDC, pInfo, headY, orderLabel + r.tp2_sOrderSampleNum, sp.n, sp.s, 1, bMeasureOnly);
    const int orderStart = Lf + sp.Width(orderLabel);
    // The underline is a quarter of the sheet wide but stops at the middle, to leave room for the
    // model. For a sheet from 0 to 1000 and a label 300 wide it runs from 300 to 500, not to 550.
    sp.Line(orderStart, headY + sp.n, std::min((Lf + R) / 2, orderStart + SheetRound((R - Lf) * 0.25)), headY + sp.n);
    const CString modelLabel = "型号:";
    const int modelLabelWidth = sp.Width(modelLabel);
    const double u = (R - Lf) * 0.23850574712643682;
    double modelX = Lf + 11 * (R - Lf) * 0.0574712643678161;
    if (modelX + modelLabelWidth + u > R) modelX = R - modelLabelWidth - u;
    const int mx = SheetRound(modelX);
    // The parameter that takes an alignment code in the title call receives the x position plus 3
    // here, which keeps it apart from the codes 0 to 2. The underline below is computed from mx
    // without that offset.
    DrawTextLine(pDC, pInfo, headY, modelLabel + r.tp2_sMode, sp.n, sp.s, mx + 3, bMeasureOnly);
    sp.Line(mx + modelLabelWidth, headY + sp.n, SheetRound(mx + modelLabelWidth + u), headY + sp.n);
    if (sp.draw) pDC->Rectangle(Lf, T, R, B);

    // A frame without area ends the sheet here: the blocks and the operator line are skipped and
    // m_rcPicture keeps its old value.
    if (R - Lf < 1 || B - T < 1) {
        RestoreFont(pDC);
        return 0;
    }
    const double W = R - Lf, H = B - T;
    // x1 runs the full height; x2 and x3 divide just the part below y2. The band from y1 to y2
    // holds the notes. In a frame of 1000 by 1000 at the origin, x1, x2 and x3 are 431, 322 and
    // 523, and y1 and y2 are 450 and 493.
    const int x1 = SheetRound(Lf + W * 0.4310344827586207);
    const int x2 = SheetRound(Lf + W * 0.3218390804597701);
    const int x3 = SheetRound(Lf + W * 0.5229885057471265);
    const int y1 = SheetRound(T + H * 0.4502487562189055);
    const int y2 = SheetRound(T + H * 0.4925373134328358);
    sp.Line(Lf, y1, R, y1);
    sp.Line(Lf, y2, R, y2);
    sp.Line(x1, T, x1, B);
    sp.Line(x2, y2, x2, B);
    sp.Line(x3, y2, x3, B);
    // Eight lines make nine rows: one for the headings and eight for the entries. Multiplying
    // before dividing keeps the rounding error from adding up from row to row.
    for (int k = 1; k <= 8; ++k) {
        const int y = y2 + (B - y2) * k / 9;
        sp.Line(x2, y, R, y);
    }

    // Position block.
    {
        const int x = SheetRound(Lf + N / 2);
        double y = T + L;
        sp.Text(x, SheetRound(y), "位置:");
        y += 2 * L + N;
        // An empty first position leaves its line blank; y advances regardless, so the second
        // position keeps its place.
        if (r.tp2_iPos1 >= 1) sp.Text(x, SheetRound(y), "1) " + r.tp2_sPos1);
        y += 2 * L + N;
        sp.Text(x, SheetRound(y), "2) " + r.tp2_sPos2);
        y += 2 * L + 1.5 * N;
        const double d = (x + 2 * (p.nContentSpace + N)) - Lf;
        // The bottom leaves room for three lines of text above y1. With N = 80 and L = 8 that is
        // 368; the lines start 56, 152 and 248 below the picture, and the last ends 40 above y1.
        const RECT picture = {SheetRound(Lf + d), SheetRound(y), SheetRound(x1 - d), SheetRound(y1 - 4 * N - 6 * L)};
        if (sp.draw && picture.right > picture.left && picture.bottom > picture.top &&
            IsSafePictureFile(r.tp2_sPosImageFilePath, kMinPositionPictureBytes)) {
            pDC->FillSolidRect(&picture, RGB(255, 255, 255));
            DrawDesignFile(r.tp2_sPosImageFilePath, -1, picture, pDC, 0, RGB(255, 255, 255));
        }
        // Taken from the rectangle, not from what was drawn, so the distances stay in place when
        // there is no picture.
        y = picture.bottom + 2 * L + 0.5 * N;
        const double box = 2 * (x1 - Lf) * 0.13333333333333333;
        sp.Field(x, SheetRound(y), "离底边: ", Decimal1(r.tp2_dBottomDist), box, "cm", r.tp2_bBottomDist != 0);
        y += N + 2 * L;
        static const char* const kSides[ProcessSheetRecord::kPositions] = {"上", "下", "左", "右"};
        CString sides, values;
        // Builds two parallel lists: with top 2.0 and left 3.5 switched on, the label reads
        // "距上/左边: " and the value "2.0/3.5". With no side switched on, the field is left out.
        for (int k = 0; k < ProcessSheetRecord::kPositions; ++k) {
            if (!r.tp2_bPosDist[k]) continue;
            if (!sides.IsEmpty()) {
                sides += "/";
                values += "/";
            }
            sides += kSides[k];
            values += Decimal1(r.tp2_dPosDist[k]);
        }
        if (!sides.IsEmpty()) {
            const CString label = "距" + sides + "边: ";
            const int fx = x;
            const int fy = SheetRound(y);
            // A copy with drawing off runs Field once to learn where it would end, so the font can
            // be chosen before anything reaches the page.
            SheetPen measure = sp;
            measure.draw = false;
            const int end = measure.Field(fx, fy, label, values, box, "cm", true);
            const int width = end - fx;
            if (end >= x1 && width >= 1 && fx < x1) {
                auto small = sp.Scaled(double(x1 - fx) / width * 0.95);
                CSelectGuard<CFont> guard(pDC, small.get());
                sp.Field(fx, fy, label, values, box, "cm", true);
            } else {
                sp.Field(fx, fy, label, values, box, "cm", true);
            }
        }
        y += N + 2 * L;
        if (r.tp2_bPosDistNote) sp.FittedText(x, SheetRound(y), r.tp2_sPosDistNote, x1);
    }

    // Data block.
    {
        // Seven equal rows from T to y1. rowY gives the top of a text whose lower edge lies L
        // above the end of row k: with T = 0, rowHeight = 642, L = 8 and N = 80, row 1 starts at
        // 554.
        const int rowHeight = (y1 - T) / 7;
        auto rowY = [&](int k) { return SheetRound(T + k * rowHeight - L - N); };
        const int ax = SheetRound(x1 + N / 2);
        const int bx = SheetRound(x1 + (R - x1) * 0.5555555555555556);
        const double bw = R - x1;
        // The width of the requirements label, by which the fields of rows 3 to 6 in the left
        // column are indented so that they line up behind it.
        const int q = sp.Width("要求:  ");
        // Row 1: the design's name keeps its box and shrinks to fit it.
        {
            const int y = rowY(1);
            const CString label = "版带号: ";
            const CString value = GetDesignName(doc) + "/" + r.tp2_sNameExt;
            const int after = ax + sp.Width(label);
            const int boxWidth = SheetRound(bw * 0.20707070707070704);
            const int valueWidth = sp.Width(value);
            sp.Text(ax, y, label);
            // Unlike in Field, the box does not grow here, because the stitch count follows at bx.
            // The width is measured again under the smaller font, since centring with the old
            // width would shift the text left.
            if (valueWidth > boxWidth && boxWidth >= 1 && valueWidth >= 1) {
                auto small = sp.Scaled(double(boxWidth) / valueWidth * 0.95);
                CSelectGuard<CFont> guard(pDC, small.get());
                sp.Text(after + (boxWidth - sp.Width(value)) / 2, y, value);
            } else {
                sp.Text(after + (boxWidth - valueWidth) / 2, y, value);
            }
            sp.Line(after, y + sp.n, after + boxWidth, y + sp.n);
            sp.Field(bx, y, "针数: ", Whole(info.recordCount), bw * 0.17676767676767677, "st.",
                     true);
        }
        const RECT& sr = info.stitchRect;
        // precision is the millimetres per design unit: 1000 units at 0.1 print as "100.0". The
        // edges become double before the subtraction, so extreme coordinates cannot overflow an
        // int.
        sp.Field(ax, rowY(2), "宽  度: ", Decimal1((double(sr.right) - sr.left) * info.precision),
                 bw * 0.20707070707070704, "mm", true);
        sp.Field(bx, rowY(2), "高度: ", Decimal1((double(sr.bottom) - sr.top) * info.precision), bw * 0.17676767676767677,
                 "mm", true);
        sp.Text(ax, rowY(3), "要求:  ");
        sp.Field(ax + q, rowY(3), "针: ", Whole(r.tp2_iNeedle), bw * 0.1212121212121212, "", true);
        sp.Field(bx, rowY(3), "转速: ", Whole(r.tp2_iSpeed), bw * 0.15151515151515152, "", true);
        sp.Field(ax + q, rowY(4), "振幅: ", Whole(r.tp2_iSwing), bw * 0.1212121212121212, "", true);
        // A negative thickness index hides the field; the same test later decides whether the
        // colour changes use one or two lines per row.
        sp.Field(bx, rowY(4), "EVA厚度: ", Decimal1(r.tp2_dEVAThickness), bw * 0.15151515151515152, "mm",
                 r.tp2_iEVAThicknessIndex >= 0);
        // Printed as a whole number, so a height of 2.5 appears as 3.
        sp.Field(ax + q, rowY(5), "毛巾绣毛高: ", Whole(RoundHalfAway(r.tp2_dChenilleHeight)), bw * 0.1212121212121212,
                 "", r.tp2_iChenilleHeightIndex >= 0);
        const CString threadLabel = "绣线品名: ";
        sp.Text(ax + q, rowY(6), threadLabel);
        const int t = ax + q + sp.Width(threadLabel);
        const int cx = SheetRound(x1 + (R - x1) * 0.696969696969697);
        const double threadBox = bw * 0.17676767676767677;
        // The letter belongs to the field's label, so a thread that is not ticked leaves its place
        // blank, letter included. The fourth name is free text from the record.
        sp.Field(t, rowY(6), "A.", "龙胜线", threadBox, "", r.tp2_bThreadA != 0);
        sp.Field(cx, rowY(6), "B.", "日本线", threadBox, "", r.tp2_bThreadB != 0);
        sp.Field(t, rowY(7), "C.", "名翔线", threadBox, "", r.tp2_bThreadC != 0);
        sp.Field(cx, rowY(7), "D.", r.tp2_sThreadD, threadBox, "", r.tp2_bThreadD != 0);
    }

    // Notes bands.
    {
        const int y = SheetRound(y1 + (y2 - y1 - N) / 2);
        CString position;
        auto add = [](CString& to, const CString& text) {
            if (!to.IsEmpty()) to += ",";
            to += text;
        };
        if (r.tp2_bPosNoteA) add(position, "左右按起针点");
        if (r.tp2_bPosNoteB) add(position, "按框做");
        if (r.tp2_bPosNoteC) add(position, r.tp2_sPosNoteC);
        // The left note disappears with its label when nothing is ticked, whereas the label of the
        // right note is printed even with no text behind it.
        if (r.tp2_bPosNoteA || r.tp2_bPosNoteB || r.tp2_bPosNoteC)
            sp.FittedText(SheetRound(Lf + N / 2), y, "备注: " + position, x1);
        CString pattern;
        if (r.tp2_bPatternNoteA) add(pattern, "请勿混包");
        if (r.tp2_bPatternNoteB) add(pattern, "用脆纸");
        if (r.tp2_bPatternNoteC) add(pattern, "上垫塑料纸");
        // The free pattern note has no switch of its own here: any text in it is printed.
        if (!r.tp2_sPatternNoteD.IsEmpty()) add(pattern, r.tp2_sPatternNoteD);
        sp.FittedText(SheetRound(x1 + N / 2), y, "备注: " + pattern, R);
    }

    // Pattern block with the colour table.
    {
        sp.Text(SheetRound(Lf + N / 2), SheetRound(y2 + L), "图案: ");
        // The count includes the heading row, so 4 rows hold 9 colours at three per row. Ten
        // colours need 4 colour rows and give 5 rows in all; the cap of 16 rows leaves room for 45
        // colours.
        int rows = 4;
        if (doc) {
            const int colours = info.statWords[DesignInfo::kColoursUsed];
            const int e = (colours + 2) / 3;
            if (e >= 4) rows = std::min(e + 1, 16);
        }
        // Half the height of a row in the tables to the right, but never too low for a line of
        // content text. The table stands on the bottom edge and grows upwards, taking its room
        // from the picture.
        const int h = std::max((B - y2) / 18, SheetTrunc(N) + 2);
        const int tableTop = B - rows * h;
        const int tableLeft = Lf, tableRight = x2;
        const int tableH = B - tableTop, tableW = tableRight - tableLeft;
        // The space between the block's label and the colour table. It is set in a measuring pass
        // too, so the view can use it without the sheet being drawn.
        m_rcPicture = {SheetRound(Lf + N / 2), SheetRound(y2 + L + 3 * L + N), SheetRound(x2 - N / 2),
                       SheetRound(tableTop - 2 * L)};
        for (int k = 0; k < rows; ++k) sp.Line(tableLeft, tableTop + k * tableH / rows, tableRight, tableTop + k * tableH / rows);
        // The column lines start below the first row, which stays undivided for the total length
        // and the colour count.
        sp.Line(tableLeft + tableW / 3, tableTop + tableH / rows, tableLeft + tableW / 3, B);
        sp.Line(tableLeft + 2 * tableW / 3, tableTop + tableH / rows, tableLeft + 2 * tableW / 3, B);
        // Lengths are held in design units: 123456 units at a precision of 0.1 mm are 12.3456 m
        // and print as "12.3m".
        const double metresPerStitchUnit = info.precision / 1000.0;
        const int headerY = tableTop + (tableH / rows - sp.Height()) / 2;
        CString total = "总长:";
        if (doc) total += Decimal1(info.threadLength * metresPerStitchUnit) + "m";
        total += ",";
        const int totalX = SheetRound(Lf + N / 6);
        sp.Text(totalX, headerY, total);
        CString colourText = "颜色:";
        if (doc) colourText += Whole(info.statWords[DesignInfo::kColoursUsed]);
        int colourX = tableLeft + tableW / 3;
        // A count that would cross the table's right edge moves left to follow directly behind the
        // total.
        if (colourX + sp.Width(colourText) > tableRight) colourX = totalX + sp.Width(total);
        sp.Text(colourX, headerY, colourText);

        if (doc && !info.colourBlocks.empty() && sp.draw) {
            const int cellW = tableW / 3;
            const int cellH = tableH / rows;
            const int swatch = cellH / 2;
            // One font for every cell: small enough for the longest length.
            double factor = 1.0;
            // The first column stands for all three, as they are equally wide. If a length 100
            // wide has 70 free beside its swatch, the factor is 0.7, then 0.665 with the margin.
            // It is capped at 0.9, so the lengths stay smaller than the content text, and kept at
            // 0.01 or more because a swatch filling the cell would make it negative.
            const int textX0 = tableLeft + SheetRound(N / 6) + swatch + sp.s;
            const int cellRight0 = tableLeft + cellW;
            for (int c = 0; c < DesignInfo::kThreads; ++c) {
                const int w = sp.Width(Decimal1(info.colourLength[c] * metresPerStitchUnit) + "m");
                if (textX0 + w > cellRight0 && w > 0) factor = std::min(factor, double(cellRight0 - textX0) / w);
            }
            if (factor < 1.0) factor *= 0.95;
            factor = std::min(factor, 0.9);
            auto cellFont = sp.Scaled(std::max(factor, 0.01));
            CSelectGuard<CFont> guard(pDC, cellFont.get());
            std::set<int> shown;
            int cell = 0;
            const int capacity = (rows - 1) * 3;
            for (const ColorBlockRecord& block : info.colourBlocks) {
                if (cell >= capacity) break;
                // The colour indexes both colourLength and the document's thread colours, so a
                // value outside the table has to be dropped before either is read.
                if (block.stitches < 1 || block.colour < 0 || block.colour >= DesignInfo::kThreads) continue;
                // A colour gets one cell, at its first use: blocks of colours 3, 1, 3, 5 fill
                // three cells in the order 3, 1, 5. The length printed is that of the colour as a
                // whole, not of the block.
                if (!shown.insert(block.colour).second) continue;
                // Row 0 is the heading, hence the 1: cell 4 falls in the second column of row 2.
                const int c = cell % 3, k = cell / 3 + 1;
                const int left = tableLeft + c * tableW / 3, top = tableTop + k * tableH / rows;
                const int bottom = tableTop + (k + 1) * tableH / rows;
                const int sx = SheetRound(left + N / 6), sy = top + (bottom - top) / 4;
                pDC->FillSolidRect(sx, sy, swatch, swatch, doc->m_threadColors[block.colour]);
                const CString length = Decimal1(info.colourLength[block.colour] * metresPerStitchUnit) + "m";
                const int ty = top + (bottom - top - pDC->GetTextExtent(length).cy) / 2;
                // Passes the scaled font's own height, as sp.n still holds that of the content
                // font.
                DrawSpacedText(pDC, sx + swatch + sp.s, ty, length, cellFont->LogFont().lfHeight, sp.s, -1, nullptr, 0);
                ++cell;
            }
        }
    }

    // Fabric colours, quantities and colour changes.
    {
        const int rowH = (B - y2) / 9;
        auto centred = [&](int left, int right, int top, const CString& t) {
            if (t.IsEmpty()) return;
            sp.Text(left + (right - left - sp.Width(t)) / 2, top + (rowH - sp.Height()) / 2, t);
        };
        centred(x2, x1, y2, "面料色");
        centred(x1, x3, y2, "数量");
        centred(x3, R, y2, "转    色");
        for (int i = 1; i <= 8; ++i) {
            centred(x2, x1, y2 + i * rowH, r.tp2_sClothColor[i - 1]);
            if (!r.tp2_sClothNum[i - 1].IsEmpty()) centred(x1, x3, y2 + i * rowH, r.tp2_sClothNum[i - 1]);
        }
        const bool eva = r.tp2_iEVAThicknessIndex >= 0;
        // With an EVA thickness a fabric row shows two lines of colour changes, records 2i and 2i
        // + 1. Without one, the second record is not printed even if it holds text.
        const int subRows = eva ? 2 : 1;
        // All rows share one column count so that their entries line up: at least 3, and more if
        // an entry lies further right. An entry in the fifth column makes it 5.
        int M = 3;
        for (int i = 0; i < 8; ++i)
            for (int sub = 0; sub < subRows; ++sub)
                for (int c = 0; c < ProcessSheetRecord::kColourColumns; ++c)
                    if (!r.tp2_sChgColor[2 * i + sub][c].IsEmpty()) M = std::max(M, c + 1);
        const int blockW = R - x3;
        for (int i = 1; i <= 8; ++i) {
            const int top = y2 + i * rowH;
            const int middle = top + rowH / 2;
            for (int sub = 0; sub < subRows; ++sub) {
                const CString* entries = r.tp2_sChgColor[2 * (i - 1) + sub];
                int last = -1;
                for (int c = 0; c < M; ++c)
                    if (!entries[c].IsEmpty()) last = c;
                if (last < 0) continue;
                std::vector<CString> texts(static_cast<size_t>(M));
                const int cellW = blockW / M;
                for (int c = 0; c < M; ++c) {
                    texts[c] = entries[c];
                    // A comma follows a filled entry that has another after it, on the first line
                    // alone and where it still fits the cell. The entries "A", "", "B" become
                    // "A,", "", "B".
                    if (sub == 0 && c < last && !texts[c].IsEmpty() && sp.Width(texts[c] + ",") <= cellW)
                        texts[c] += ",";
                }
                // Declared before the guard so that it is destroyed after it: the old font must be
                // selected again before this one is deleted. Both live until the line has been
                // drawn.
                std::unique_ptr<CFont> small;
                std::unique_ptr<CSelectGuard<CFont>> guard;
                auto widths = [&] {
                    std::vector<int> w(static_cast<size_t>(M));
                    for (int c = 0; c < M; ++c) w[c] = sp.Width(texts[c]);
                    return w;
                };
                std::vector<int> w = widths();
                long long totalW = 0;
                bool oneTooWide = false;
                for (int c = 0; c < M; ++c) {
                    totalW += w[c];
                    oneTooWide = oneTooWide || w[c] > cellW;
                }
                std::vector<int> bounds(static_cast<size_t>(M + 1));
                for (int c = 0; c <= M; ++c) bounds[c] = x3 + c * blockW / M;
                // Equal cells are given up once a text does not fit its own. If the total is too
                // wide as well, the font shrinks until the texts fill about 95 percent of the
                // block; otherwise the font stays and the free space is shared out. Widths 250,
                // 100 and 100 in a block of 600 leave gaps of 75, and the cells start at 0, 288
                // and 463 from x3.
                if (totalW > blockW || oneTooWide) {
                    if (totalW > blockW && totalW > 0) {
                        small = sp.Scaled(blockW * 0.95 / double(totalW));
                        guard = std::make_unique<CSelectGuard<CFont>>(pDC, small.get());
                        // The old widths belong to the larger font; the gaps and the centring
                        // below need the new ones.
                        w = widths();
                        totalW = 0;
                        for (int c = 0; c < M; ++c) totalW += w[c];
                    }
                    const int gap = M > 1 ? std::max(0, static_cast<int>((blockW - totalW) / (M - 1))) : 0;
                    int at = x3;
                    for (int c = 0; c < M; ++c) {
                        bounds[c] = c == 0 ? x3 : at - gap / 2;
                        at += w[c] + gap;
                    }
                }
                const int textH = pDC->GetTextExtent("A").cy;
                // Two lines sit either side of the row's middle, L apart: with N = 80 and L = 8
                // they start 84 above and 4 below it. A single line is centred.
                int ty = eva ? (sub == 0 ? SheetRound(middle - N - L / 2) : SheetRound(middle + L / 2))
                             : SheetRound(middle - N / 2);
                // Keeps the text off the row's border lines. The inner max is needed when the text
                // is taller than the row, because std::clamp is undefined if its upper bound is
                // below the lower one.
                ty = std::clamp(ty, top + 1, std::max(top + 1, top + rowH - 1 - textH));
                for (int c = 0; c < M; ++c) {
                    if (texts[c].IsEmpty()) continue;
                    const int left = bounds[c], right = c + 1 < M ? bounds[c + 1] : R;
                    // A text wider than its cell starts just inside the left edge and runs out to
                    // the right.
                    const int tx = std::max(left + 1, left + (right - left - w[c]) / 2);
                    sp.Text(tx, ty, texts[c]);
                }
            }
        }
    }
    RestoreFont(pDC);

    // The operator and the date in the page-foot band.
    {
        SelectTextFont(pDC, m_pPageFootFont.get(), SheetTrunc(p.nPageFootSpace));
        // The stored index counts from 1: 1 to 4 choose a format for the current date. With 0 the
        // call gets -1 and returns an empty text, so the date typed into the sheet is printed.
        CString date = FormatDateByIndex(r.tp2_iDateIndex - 1);
        if (date.IsEmpty()) date = r.tp2_sDate;
        const CString foot = "制单:" + r.tp2_sOperatorName + "," + date;
        const int space = SheetTrunc(p.nPageFootSpace), size = SheetTrunc(p.nPageFootSize);
        DrawTextLine(pDC, pInfo, m_nPageFootY, foot, size, space, 2, bMeasureOnly);
        // Works out where the right-aligned line begins so that the underline can start behind its
        // label. With R = 1000, a spacing of 2 and a text 700 wide the line starts at 302 and the
        // underline ends at 1002; a longer text starts no further left than Lf.
        const int start = std::max<int>(Lf, R + space - pDC->GetTextExtent(foot).cx);
        const int underlineFrom = start + pDC->GetTextExtent("制单:").cx;
        // These calls go straight to the device and not through SheetPen, so the measuring pass
        // has to be tested here.
        if (!bMeasureOnly) {
            pDC->MoveTo(underlineFrom, m_nPageFootY + size);
            pDC->LineTo(R + space, m_nPageFootY + size);
        }
        RestoreFont(pDC);
    }
    return 0;
}
