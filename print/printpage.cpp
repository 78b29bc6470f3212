// The printed design page: the item table above and below the picture, the
// title, page-head and page-foot lines, the page label, the text routines
// every template shares, and the picture's placement with its rulers.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <numeric>

#include "foundation/restext.h"
#include "foundation/units.h"
#include "foundation/viewhelpers.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdiobj.h"
#include "platform/win/printing/printview.h"
#include "platform/win/winapp.h"
#include "print/printengine.h"
#include "shell/mainframe.h"

namespace {

constexpr UINT kIdPrintTooFull = 3746;
// The ruler caption loads this id plus the unit number 0 to 3, so the four strings must keep
// consecutive ids in this order.
constexpr UINT kIdRulerUnitMM = 3813;  // then cm, m, inch
// This item is not printed as text: its place in the print order divides the items above the
// picture from those below it.
constexpr int kPictureItemNo = 0;
constexpr int kTopThreadItemNo = 16;
constexpr int kPageTemplateWholePage = 1;
constexpr int kPageTemplateProcess = 2;

// Converts a measure to whole dots, cutting toward zero (7.9 gives 7, -7.9 gives -7). Converting
// an out-of-range or non-finite double to int is undefined in C++, so such values are clamped to
// the int range or become 0.
int TruncDots(double v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<int>(std::clamp(std::trunc(v), double(INT_MIN), double(INT_MAX)));
}

// Byte offsets of the characters of a UTF-8 text, with the end as last entry.
std::vector<int> CharacterStarts(const CString& text) {
    std::vector<int> at;
    const char* s = text.c_str();
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) at.push_back(i);
    // The end entry lets character i be cut as at[i] to at[i + 1] without a special case, and
    // makes size - 1 the character count. An empty text gives {0}, that is zero characters.
    at.push_back(n);
    return at;
}

// Measures with the font selected in the DC at that moment, so callers must select the text's font
// and spacing first.
int TextWidth(CDC* dc, const CString& text) { return dc->GetTextExtent(text).cx; }

// The current local date in a line: "&Y", "&M", "&D" become its numbers.
CString ReplaceDateFields(CString text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CString y, m, d;
    y.Format("%d", local.tm_year + 1900);
    // std::tm counts months from 0 and years from 1900, while the day of the month already starts
    // at 1.
    m.Format("%d", local.tm_mon + 1);
    d.Format("%d", local.tm_mday);
    text.Replace("&Y", y);
    text.Replace("&M", m);
    text.Replace("&D", d);
    return text;
}

// Null while there is no main frame; DrawSpacedText then draws the text without a colour range.
const COLORREF* ScreenColourTable() {
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->m_pThreadColors : nullptr;
}

// One ruler label: whole numbers while the step is at least 1, else the
// decimals the step needs.
CString RulerLabel(double f, long long index, int n) {
    CString text;
    if (f >= 1.0) {
        text.Format("%lld", static_cast<long long>(std::trunc(f)) * index * n);
        return text;
    }
    // Counts the tenfold steps that bring f up to 1: 0.1 needs one decimal, 0.01 needs two. The
    // small tolerance keeps a product that lands just under 1 from adding another decimal.
    int decimals = 0;
    for (double g = f; g < 1.0 - 1e-9 && decimals < 12; g *= 10.0) ++decimals;
    char buf[64];
    // Ten significant digits remove the binary noise of the product, so 0.1 * 3 reads as 0.3 and
    // not 0.30000000000000004.
    std::snprintf(buf, sizeof buf, "%.10g", f * double(index) * n);
    const double clean = std::strtod(buf, nullptr);
    const double scale = std::pow(10.0, decimals);
    // Cuts instead of rounding, after a tiny push away from zero, so that a value stored just
    // below a whole step does not lose its last digit.
    const double cut = std::trunc(clean * scale + (clean >= 0 ? 1e-6 : -1e-6)) / scale;
    std::snprintf(buf, sizeof buf, "%.*f", decimals, cut);
    return CString(buf);
}

// The positions of one ruler's ticks on the current page: from start, every
// step, continuing the previous page's ticks when the design is shifted by
// offset, up to (not including) end. Calls tick(position, index).
template <class Tick>
void WalkRulerTicks(int start, double step, int offset, int end, Tick tick) {
    // The comparison is written negated so that NaN is refused too. A step of zero would keep the
    // loop below from ever reaching end.
    if (!(step >= 1.0) || !std::isfinite(step)) return;
    long long s = 0;
    int shift = 0;
    if (offset > start) {
        // Finds the first tick whose unshifted position reaches offset, starting one tick early to
        // absorb rounding. With start 40, step 100 and offset 730 it begins at 5 and stops at 7,
        // since 40 + 700 is the first position not below 730; shift becomes 700 - 730 = -30.
        s = std::max(0LL, static_cast<long long>(std::floor((offset - start) / step)) - 1);
        while (start + static_cast<long long>(std::trunc(s * step)) < offset) ++s;
        shift = static_cast<int>(static_cast<long long>(std::trunc(s * step)) - offset);
    }
    for (long long i = s;; ++i) {
        const long long at = start + shift + static_cast<long long>(std::trunc((i - s) * step));
        if (at >= end) break;
        // After a shift the first ticks can lie before the ruler's start and are skipped. In the
        // example above tick 7 falls at 10 and is dropped, and tick 8 is drawn at 110 with its own
        // index, so labels run on from the page before.
        if (at >= start) tick(static_cast<int>(at), i);
    }
}

}  // namespace

// The fraction is cut, so 3.9 gives 3 columns, and a non-finite setting gives the minimum. The
// upper limit keeps the result a valid index into a boundary array of kMaxColumns + 1 entries.
int PrintColumnCount(const CPrintParams& params) {
    const double c = params.tp0_fColumn;
    if (!std::isfinite(c)) return CPrintParams::kMinColumns;
    return static_cast<int>(std::clamp(std::trunc(c), double(CPrintParams::kMinColumns), double(CPrintParams::kMaxColumns)));
}

// Order numbers {0, 3, 1, 3} give the items 2, 1, 3: item 0 is left out and the tie between 1 and
// 3 keeps the item order.
std::vector<int> BuildPrintOrder(const CPrintParams& params) {
    std::vector<int> items;
    const int n = std::clamp(params.nItemCount, 0, CPrintParams::kItems);
    for (int i = 0; i < n; ++i)
        if (params.tp0_nOrder[i] >= 1) items.push_back(i);
    // The sort must be stable: the list was filled by ascending item number, and that is what
    // settles ties.
    std::stable_sort(items.begin(), items.end(),
                     [&](int a, int b) { return params.tp0_nOrder[a] < params.tp0_nOrder[b]; });
    return items;
}

// Counting bytes is enough, because in UTF-8 the byte of a blank never occurs inside a longer
// character. Tabs and other white space do not count.
int CountBlanks(const CString& text) {
    const char* s = text.c_str();
    return static_cast<int>(std::count(s, s + text.GetLength(), ' '));
}

int DrawSpacedText(CDC* pDC, int x, int y, const CString& text, int fontHeight, int spacing, int colorIndex,
                   const int* colorRange, int bMeasureOnly) {
    if (!pDC || text.IsEmpty()) return x;
    const std::vector<int> at = CharacterStarts(text);
    const int length = static_cast<int>(at.size()) - 1;
    const COLORREF* table = ScreenColourTable();
    // The range counts characters, not bytes, and both ends are inclusive. If it does not lie
    // wholly inside the text, or the colour index or table is unusable, the text is still drawn,
    // just without a range.
    const bool ranged = colorIndex >= 0 && colorIndex <= 99 && colorRange && colorRange[0] >= 0 &&
                        colorRange[0] < length && colorRange[1] < length && colorRange[1] >= colorRange[0] && table;
    // Draws the characters [first, last) with the part of the range inside them.
    auto piece = [&](int first, int last) {
        if (first >= last) return;
        const CString part(text.Mid(at[first], at[last] - at[first]));
        int markFrom = -1, markTo = -1;
        if (ranged) {
            // Clips the range to this word and counts it from the word's first character. A range
            // of 4 to 9 on a word holding characters 6 to 11 marks 0 to 3.
            const int a = std::max(colorRange[0], first), b = std::min(colorRange[1], last - 1);
            if (a <= b) {
                markFrom = a - first;
                markTo = b - first;
            }
        }
        // x and y go by address, so the helper can move x past the piece; the next word starts
        // from that x.
        DrawTextWithColorRange(pDC, &x, &y, part, 0, last - first - 1, ranged ? colorIndex : -1, markFrom, markTo,
                               table, bMeasureOnly);
    };
    if (CountBlanks(text) == 0) {
        piece(0, length);
        return x;
    }
    // The gap follows the spacing but ends between a quarter and half of the text height. At
    // height 40 a spacing of 0 gives 10 and one of 30 gives 20; at height 8 the limit of 4
    // overrides the minimum of 5.
    int gap = std::max(spacing, 5);
    if (gap < fontHeight / 4) gap = fontHeight / 4;
    else if (gap > fontHeight / 2) gap = fontHeight / 2;
    int wordStart = 0;
    // Runs one step past the last character so that the final word is drawn as well. Blanks in a
    // row give empty words, which draw nothing, and one gap each.
    for (int c = 0; c <= length; ++c) {
        const bool blank = c < length && text.c_str()[at[c]] == ' ';
        if (c < length && !blank) continue;
        piece(wordStart, c);
        if (blank) x += gap;
        wordStart = c + 1;
    }
    return x;
}

// Fills rows from left to right; each text takes as many columns as its width needs. Counting and
// drawing go through the same steps, so the row count from a y = -1 call matches the drawing as
// long as font, items and columns stay the same. The content font must be selected before either
// call.
int DrawItemTable(CDC* pDC, const int* order, int count, int bLower, int y, CPrintParams& params, const int* columnX,
                  int bMeasureOnly) {
    if (!pDC || !columnX) return 0;
    const double N = params.nContentSize, L = params.nLineSpace, S = params.nContentSpace;
    const int n = TruncDots(N), s = TruncDots(S);
    const int pitch = TruncDots(L + N);
    const int columns = PrintColumnCount(params);
    const int right = columnX[columns];
    const int lineStart = columnX[0] + n / 2;
    // Two levels: y = -1 skips the text routine altogether, while bMeasureOnly still calls it but
    // leaves out the table lines.
    const bool drawing = y != -1;
    const bool draw = drawing && !bMeasureOnly;

    // Without the picture item pictureAt stays at count: the upper table then takes all items, and
    // the lower one gets an empty range and returns 0 rows.
    int pictureAt = count;
    for (int k = 0; k < count; ++k)
        if (order[k] == kPictureItemNo) {
            pictureAt = k;
            break;
        }
    const int from = bLower ? pictureAt + 1 : 0;
    const int to = bLower ? count : pictureAt;

    int rows = 0;
    int x = lineStart;
    auto rowTop = [&](int r) { return y + pitch * r; };
    auto lineAcross = [&](int r) {
        if (!draw) return;
        pDC->MoveTo(columnX[0], rowTop(r));
        pDC->LineTo(right, rowTop(r));
    };
    // Centres the text in the line space, with an odd space rounded up: 5 dots of space put the
    // text 3 dots below the row's top.
    auto textY = [&] { return rowTop(rows) + TruncDots(L + 1) / 2; };
    auto drawText = [&](const CString& text, int colour, const int* range) {
        if (drawing) DrawSpacedText(pDC, x, textY(), text, n, s, colour, range, bMeasureOnly);
    };
    auto place = [&](const CString& text, int colour, const int* range) {
        // The right end of the text, without the character spacing after its last character and
        // with 3 dots of tolerance, so a barely oversized text still stays in its row.
        int e = TextWidth(pDC, text) + x - s - 3;
        // Moves to a new row only when this one already holds something. At lineStart the test on
        // x is false, so a text too wide for an empty row does not leave a blank row behind.
        if (e > right && x > columnX[0] + N / 2) {
            ++rows;
            lineAcross(rows);
            x = lineStart;
            e = TextWidth(pDC, text) + x - s - 3;
        }
        if (e <= right) {
            if (draw) {
                // x is inset by half the text height, so this vertical line falls on the column
                // boundary itself.
                pDC->MoveTo(x - n / 2, rowTop(rows));
                pDC->LineTo(x - n / 2, rowTop(rows) + TruncDots(L) + n);
            }
            drawText(text, colour, range);
            // The next text starts at the first boundary not left of this one's end. With
            // boundaries 0, 100, 200 and 300 an end of 130 leads to 200; an end of 250 reaches the
            // last boundary, so the row is finished and a new one begins.
            int next = columns;
            for (int k = 1; k <= columns; ++k)
                if (columnX[k] >= e) {
                    next = k;
                    break;
                }
            if (next < columns) {
                x = columnX[next] + n / 2;
            } else {
                ++rows;
                x = lineStart;
                lineAcross(rows);
            }
            return;
        }
        // Too wide even for an empty line: broken between characters.
        const std::vector<int> at = CharacterStarts(text);
        int first = 0;
        const int length = static_cast<int>(at.size()) - 1;
        while (first < length) {
            const CString rest = text.Mid(at[first], at[length] - at[first]);
            auto widthTo = [&](int last) { return TextWidth(pDC, text.Mid(at[first], at[last] - at[first])); };
            // The last piece is not cut here; it leaves the loop and is drawn below, where its row
            // is counted.
            if (x + TextWidth(pDC, rest) - s - 3 < right) break;
            // The longest piece that stays inside the row.
            int lo = first, hi = length;
            // Binary search in which lo always fits or is still first. Rounding mid up makes lo =
            // mid advance, so the search ends.
            while (lo < hi) {
                const int mid = (lo + hi + 1) / 2;
                if (x + widthTo(mid) - s - 3 < right) lo = mid;
                else hi = mid - 1;
            }
            // Not even one character fits. The rest is then drawn in one row past the edge, since
            // cutting empty pieces would never end.
            if (lo == first) break;
            drawText(text.Mid(at[first], at[lo] - at[first]), -1, nullptr);
            ++rows;
            first = lo;
        }
        drawText(text.Mid(at[first], at[length] - at[first]), -1, nullptr);
        ++rows;
        x = lineStart;
        lineAcross(rows);
    };

    for (int k = from; k < to; ++k) {
        const int item = order[k];
        // This item expands into one text per print colour. Each is placed like an item of its
        // own, with the colour index and character range that GetItemText fills in.
        if (item == kTopThreadItemNo) {
            for (int c = 0; c < params.nPrintColorCount; ++c) {
                int range[2] = {0, 0};
                int colour = -1;
                const CString text = params.GetItemText(item, c, range, &colour);
                if (!text.IsEmpty()) place(text, colour, range);
            }
            continue;
        }
        const CString text = params.GetItemText(item, 0, nullptr, nullptr);
        if (!text.IsEmpty()) place(text, -1, nullptr);
    }
    // Full rows were counted when they were closed; this adds the last row if something was placed
    // in it.
    if (x > columnX[0] + N / 2) ++rows;
    return rows;
}

// The caller selects the font and passes the same height and spacing, since the width is measured
// with whatever the DC holds.
void CPrintEngine::DrawTextLine(CDC* pDC, CPrintInfo*, int y, CString text, int fontHeight, int spacing, int align,
                                int bMeasureOnly) {
    if (!pDC) return;
    // The fields must be replaced before measuring, because the date's digits change the width
    // that alignment relies on.
    text = ReplaceDateFields(text);
    const int width = TextWidth(pDC, text);
    int x = m_rcPrint.left;
    switch (align) {
    case 0: x = m_rcPrint.left + (m_rcPrint.right - m_rcPrint.left - width) / 2; break;
    case 1: x = m_rcPrint.left; break;
    // The spacing is added back so that the last visible character, not the spacing after it,
    // meets the right margin.
    case 2: x = m_rcPrint.right + spacing - width; break;
    // From 3 upward the setting holds a position: 103 means x = 100, in page dots and not counted
    // from the margin.
    default: x = align - 3; break;
    }
    // A text wider than the margin area starts at the left margin and runs over on the right only.
    x = std::max<int>(x, m_rcPrint.left);
    DrawSpacedText(pDC, x, y, text, fontHeight, spacing, -1, nullptr, bMeasureOnly);
}

void CPrintEngine::DrawPageLabel(CDC* pDC, CPrintInfo* pInfo, int y, int fontHeight, int align, int bMeasureOnly) {
    if (!pDC) return;
    int row = 1, column = 1;
    GetPagePosition(pInfo, &row, &column);
    CString text;
    text.Format("Page %d,%d", row, column);
    const int width = TextWidth(pDC, text);
    // The label shares the line of the page foot and takes the left side when the foot text is
    // right-aligned, otherwise the right side.
    int x = align == 2 ? m_rcPrint.left : m_rcPrint.right - width;
    x = std::max<int>(x, m_rcPrint.left);
    DrawSpacedText(pDC, x, y, text, fontHeight, 0, -1, nullptr, bMeasureOnly);
}

// ---------------------------------------------------------------- placement and rulers

int DraftRulerBand(const CPrintParams& params, int logPixelsX) {
    // At 600 dpi a quarter centimetre is 59.02 dots, cut to 59, which makes a band of 118.
    // DrawRulers moves the design by the same doubled value, so the two must change together.
    return params.tp0_nRuler == 1 ? params.tp0_nImgEdge : 2 * TruncDots(logPixelsX * kPrintInchPerCM * 0.25);
}

// Writes scale and offsets back into params. Fitted and aligned values are worked out anew on each
// call and custom ones are kept, so repeating the call for every page gives the same result.
void ComputeDraftPlacement(CPrintParams& params, int logPixelsX, const RECT& picture, unsigned designWidth,
                           unsigned designHeight) {
    const int band = DraftRulerBand(params, logPixelsX);
    // The far image edge, the band and one dot are taken off: a picture 2000 wide with an edge of
    // 20 and a band of 118 leaves 1861. The minimum of 1 keeps the fitted scale positive when the
    // picture is smaller than its edges.
    const double aw = std::max(1.0, double(picture.right) - picture.left - params.tp0_nImgEdge - band - 1);
    const double ah = std::max(1.0, double(picture.bottom) - picture.top - params.tp0_nImgEdge - band - 1);
    switch (params.tp0_nScaleSelect) {
    case 0:
        // The smaller ratio makes both directions fit. A design without a size keeps the scale it
        // had, which avoids a division by zero.
        if (designWidth != 0 && designHeight != 0) params.tp0_fScale = std::min(aw / designWidth, ah / designHeight);
        break;
    case 1: params.tp0_fScale = 1.0; break;
    default: break;
    }
    const double scale = params.tp0_fScale;
    auto offset = [&](int select, double available, unsigned size, double custom) {
        double v = custom;
        switch (select) {
        case 0: v = 0; break;
        case 1: v = TruncDots((available - size * scale) * 0.5); break;
        case 2: v = TruncDots(available - size * scale); break;
        default: break;
        }
        // A design larger than the space would get a negative offset when centred or set to the
        // far side; it starts at the near corner instead, as does a NaN offset.
        return std::isfinite(v) && v > 0 ? v : 0.0;
    };
    params.tp0_fXPos = offset(params.tp0_nXPosSelect, aw, designWidth, params.tp0_fXPos);
    params.tp0_fYPos = offset(params.tp0_nYPosSelect, ah, designHeight, params.tp0_fYPos);
}

// Besides drawing, this sets the page offsets, the draft position and rcDraft, and it does so when
// only measuring and when the rulers are off. It needs m_rcPicture and the placement to be set
// already.
void CPrintEngine::DrawRulers(CDC* pDC, CPrintInfo* pInfo, int x, int y, double scale, int bMeasureOnly) {
    CPrintParams& p = m_params;
    const RECT pic = m_rcPicture;
    m_nPageOffsetX = m_nPageOffsetY = 0;
    int row = 1, column = 1;
    if (m_nPageCount > 1 && pInfo && pInfo->m_nCurPage > 1) {
        GetPagePosition(pInfo, &row, &column);
        // Reads rcDraft as an earlier call left it, before the end of this method sets it again,
        // so a measuring pass or an earlier page must have run. With a draft 1800 dots wide,
        // column 3 is shifted by 3600.
        m_nPageOffsetX = (p.rcDraft.right - p.rcDraft.left) * (column - 1);
        m_nPageOffsetY = (p.rcDraft.bottom - p.rcDraft.top) * (row - 1);
    }
    if (p.tp0_nRuler == 1 || !pDC) {
        x += p.tp0_nImgEdge + pic.left;
        y += p.tp0_nImgEdge + pic.top;
    } else {
        const int h = TruncDots(m_nLogPixelsX * kPrintInchPerCM * 0.25);
        CFont font;
        font.CreateFont(h, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 2, 1, 0, 0, "System");
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        // The guards are declared after the font and the pen and so are destroyed first, which
        // takes both objects out of the DC before they are deleted.
        CSelectGuard<CFont> fontGuard(pDC, &font);
        CSelectGuard<CPen> penGuard(pDC, &pen);
        // The content font may have left a character spacing in the DC that would stretch the
        // labels; it is put back after both rulers are drawn.
        const int oldExtra = pDC->SetTextCharacterExtra(0);
        const int unit = p.tp0_nUnit >= 0 && p.tp0_nUnit <= 3 ? p.tp0_nUnit : 1;
        if (!bMeasureOnly) pDC->TextOut(pic.left + 5, pic.top + 5, LoadResString(kIdRulerUnitMM + unit, 0));
        // A scale that is not a positive number draws the rulers of 1.0.
        const double usable = std::isfinite(scale) && scale > 0.0 ? scale : 1.0;
        auto ruler = [&](bool horizontal) {
            const int dpi = horizontal ? m_nLogPixelsX : m_nLogPixelsY;
            double f = p.tp0_nUnit == 0 ? 10.0 : p.tp0_nUnit == 2 ? 0.01 : 1.0;
            const double base = p.tp0_nUnit == 3 ? double(dpi) : dpi * kPrintInchPerCM;
            double u = 1.0 / usable;
            if (p.tp0_nUnit == 3) u *= 0.5;
            // Brings u into the range above 1 up to 10 and moves the factor of ten into f, so
            // labels stay true. The guard bounds the loop for extreme scales.
            for (int guard = 0; u > 10.0 && guard < 400; ++guard) {
                u *= 0.1;
                f *= 10.0;
            }
            for (int guard = 0; u <= 1.0 && guard < 400; ++guard) {
                u *= 10.0;
                f *= 0.1;
            }
            // In centimetres at scale 0.4, u is 2.5 and n is 3. At 600 dpi major is 236.07 * 3 /
            // 2.5 = 283.3 dots, labelled in steps of 3, and minor is 94.4 dots, one design
            // centimetre. As u is above 1, major stays between one and two times base.
            const int n = static_cast<int>(std::ceil(u));
            const double major = base * n / u;
            const double minor = major / n;
            // Zero lies at the design's corner, the same point that x and y are moved to after the
            // rulers are drawn.
            const int start = (horizontal ? x + pic.left : y + pic.top) + 2 * h;
            const int offset = horizontal ? m_nPageOffsetX : m_nPageOffsetY;
            const int end = horizontal ? pic.right : pic.bottom;
            WalkRulerTicks(start, major, offset, end, [&](int at, long long i) {
                if (bMeasureOnly) return;
                const CString label = RulerLabel(f, i, n);
                if (horizontal) {
                    pDC->MoveTo(at, pic.top);
                    pDC->LineTo(at, pic.top + h);
                    // A label that would cross the picture's right edge is left out, but its tick
                    // stays.
                    if (at + pDC->GetTextExtent(label).cx < pic.right) pDC->TextOut(at, pic.top + h / 2, label);
                } else {
                    pDC->MoveTo(pic.left, at);
                    pDC->LineTo(pic.left + h, at);
                    if (at + h < pic.bottom) pDC->TextOut(pic.left + h / 2, at, label);
                }
            });
            WalkRulerTicks(start, minor, offset, end, [&](int at, long long) {
                if (bMeasureOnly) return;
                if (horizontal) {
                    pDC->MoveTo(at, pic.top);
                    pDC->LineTo(at, pic.top + h / 3);
                } else {
                    pDC->MoveTo(pic.left, at);
                    pDC->LineTo(pic.left + h / 3, at);
                }
            });
        };
        ruler(true);
        ruler(false);
        x += 2 * h + pic.left;
        y += 2 * h + pic.top;
        pDC->SetTextCharacterExtra(oldExtra);
    }
    p.tp0_fDraftXPos = x;
    p.tp0_fDraftYPos = y;
    // The area left for the design on one page; its width and height are also the step from one
    // tiled page to the next.
    p.rcDraft = {x, y, pic.right - p.tp0_nImgEdge, pic.bottom - p.tp0_nImgEdge};
}

// ---------------------------------------------------------------- pages

int CPrintEngine::PrintPage(CDC* pDC, CPrintInfo* pInfo, int bMeasureOnly) {
    // The shift is cleared first because a template that does not call DrawRulers would otherwise
    // keep the one from the page before.
    m_nPageOffsetX = m_nPageOffsetY = 0;
    if (!pDC) return 0;
    switch (m_params.nTemplate) {
    case kPageTemplateWholePage: return 0;
    case kPageTemplateProcess: return PrintProcessSheet(pDC, pInfo, bMeasureOnly);
    default: return PrintDesignPage(pDC, pInfo, bMeasureOnly);
    }
}

// The order matters: both table parts are counted, the picture takes the height between them, then
// the design is placed in it and the rulers are drawn. Title, head and foot come after that and
// are printed even when the margin area is empty.
int CPrintEngine::PrintDesignPage(CDC* pDC, CPrintInfo* pInfo, int bMeasureOnly) {
    CPrintParams& p = m_params;
    const RECT area = m_rcPrint;
    if (area.right - area.left >= 1 && area.bottom - area.top >= 1) {
        SelectTextFont(pDC, m_pContentFont.get(), TruncDots(p.nContentSpace));
        const std::vector<int> order = BuildPrintOrder(p);
        const int count = static_cast<int>(order.size());
        const int r1 = DrawItemTable(pDC, order.data(), count, 0, -1, p, m_nColumnX, bMeasureOnly);
        const int r2 = DrawItemTable(pDC, order.data(), count, 1, -1, p, m_nColumnX, bMeasureOnly);
        const int H = TruncDots(p.nLineSpace + p.nContentSize);
        // Rows that fill the whole height leave no room for the picture. With a row height of 50
        // and an area of 3000, 59 rows pass and 60 do not.
        if ((r1 + r2) * (p.nLineSpace + p.nContentSize) >= area.bottom - area.top) {
            if (!bMeasureOnly) AfxMessageBox(LoadResString(kIdPrintTooFull, 0), MB_OK | MB_ICONWARNING);
            // m_pOldFont holds a single font, so each SelectTextFont needs its RestoreFont before
            // the next one, on this early return as well.
            RestoreFont(pDC);
            return 0;
        }
        if (!bMeasureOnly && r1 + r2 >= 1) {
            pDC->MoveTo(area.left, area.bottom - H * r2);
            pDC->LineTo(area.right, area.bottom - H * r2);
            pDC->MoveTo(area.left, area.top + H * r1);
            pDC->LineTo(area.right, area.top + H * r1);
        }
        DrawItemTable(pDC, order.data(), count, 0, area.top, p, m_nColumnX, bMeasureOnly);
        DrawItemTable(pDC, order.data(), count, 1, area.bottom - H * r2, p, m_nColumnX, bMeasureOnly);
        // With two rows above, one below, H = 50 and an area from 0 to 3000, the picture runs from
        // 100 to 2950.
        m_rcPicture = {area.left, area.top + H * r1, area.right, area.bottom - H * r2};
        // A negative size would turn into a huge unsigned number, so it is passed as 0, which
        // leaves a fitted scale unchanged.
        ComputeDraftPlacement(p, m_nLogPixelsX, m_rcPicture, static_cast<unsigned>(std::max(0, m_nDesignWidth)),
                              static_cast<unsigned>(std::max(0, m_nDesignHeight)));
        DrawRulers(pDC, pInfo, TruncDots(p.tp0_fXPos), TruncDots(p.tp0_fYPos), p.tp0_fScale, bMeasureOnly);
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        CSelectGuard<CPen> penGuard(pDC, &pen);
        if (!bMeasureOnly && (r1 + r2 >= 1 || p.tp0_nRuler == 0)) {
            // Rectangle fills its inside with the current brush; the null brush keeps the frame
            // from covering the table and rulers just drawn.
            CSelectGuard<CBrush> brushGuard(pDC, static_cast<CBrush*>(GetStockObject(NULL_BRUSH)));
            pDC->Rectangle(&area);
        }
        RestoreFont(pDC);
    }
    if (p.tp0_bSelect[1]) {
        SelectTextFont(pDC, m_pTitleFont.get(), TruncDots(p.nTitleSpace));
        DrawTextLine(pDC, pInfo, m_nTitleY, p.GetItemText(1, 0, nullptr, nullptr), TruncDots(p.nTitleSize),
                     TruncDots(p.nTitleSpace), p.nTitleAlign, bMeasureOnly);
        RestoreFont(pDC);
    }
    // With a page-head image set, the text line is left out.
    if (p.tp0_bSelect[2] && !p.bPageHeadImageFile) {
        SelectTextFont(pDC, m_pPageHeadFont.get(), TruncDots(p.nPageHeadSpace));
        DrawTextLine(pDC, pInfo, m_nPageHeadY, p.GetItemText(2, 0, nullptr, nullptr), TruncDots(p.nPageHeadSize),
                     TruncDots(p.nPageHeadSpace), p.nPageHeadAlign, bMeasureOnly);
        RestoreFont(pDC);
    }
    if (p.tp0_bSelect[3]) {
        SelectTextFont(pDC, m_pPageFootFont.get(), TruncDots(p.nPageFootSpace));
        DrawTextLine(pDC, pInfo, m_nPageFootY, p.GetItemText(3, 0, nullptr, nullptr), TruncDots(p.nPageFootSize),
                     TruncDots(p.nPageFootSpace), p.nPageFootAlign, bMeasureOnly);
        RestoreFont(pDC);
    }
    if (m_nPageCount >= 2) {
        SelectTextFont(pDC, m_pPageFootFont.get(), 0);
        // The -1 stands for no foot text, which puts the label on the right.
        DrawPageLabel(pDC, pInfo, m_nPageFootY, TruncDots(p.nPageFootSize), p.tp0_bSelect[3] ? p.nPageFootAlign : -1,
                      bMeasureOnly);
        RestoreFont(pDC);
    }
    if (!bMeasureOnly && m_nPageCount >= 2 && pInfo && !pInfo->m_bPreview) ShowPageProgress(pInfo);
    return 1;
}
