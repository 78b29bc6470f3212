/*
 * Counts a design's colour changes and draws its pattern pictures by borrowing the view's own
 * stitch cursor, printing flag and colour marks. Both jobs change that live state, so they save it
 * first and put it back before returning. The whole-design picture needs none of it and returns
 * before anything is touched.
 */
#include "shell/designpicture.h"

#include <algorithm>
#include <iterator>

#include "document/drawingdoc.h"
#include "shell/mainframe.h"
#include "view/drawingview.h"

namespace {
constexpr int kDisplayColours = 100;
}  // namespace

void GetDesignColorCounts(CDrawingView* view, int& highestColor, int& stepCount) {
    // Set ahead of the guard, so a missing view or document still leaves defined results.
    highestColor = 1;
    stepCount = 0;
    if (!view || !view->GetDrawingDoc()) return;
    CStitchCursor& cursor = view->m_cursor;
    const int kept = cursor.m_state.current;
    cursor.WalkToStitch(0, 0);
    cursor.FindColorForward(0, 0);
    if (cursor.m_state.current > 0) {
        // Every further step counts, the one that finds no further colour
        // too.
        for (;;) {
            // If the searches stop at 40, 90 and 90 again, the first goes uncounted and stepCount
            // ends at 2. An unmoved cursor is the sole way out of the loop.
            const int before = cursor.m_state.current;
            cursor.FindColorForward(0, 0);
            ++stepCount;
            if (cursor.m_state.current == before) break;
        }
    }
    cursor.WalkToStitch(kept, 0);
    // Scanning from the top makes the first set mark the highest: index 4 gives 5, and no mark at
    // all leaves 1.
    for (int i = kDisplayColours - 1; i >= 0; --i) {
        if (view->m_display.colourStates[i]) {
            highestColor = i + 1;
            break;
        }
    }
}

void GetDesignColorCounts(int& highestColor, int& stepCount) {
    CMainFrame* frame = GetMainFrame();
    GetDesignColorCounts(frame ? frame->GetActiveDrawingView() : nullptr, highestColor, stepCount);
}

int RenderPatternPicture(CDrawingView* view, PatternMode mode, int number, const RECT& rect, CBitmap& bitmap,
                         CDC* dc, COLORREF background) {
    CDrawingDoc* doc = view ? view->GetDrawingDoc() : nullptr;
    if (!doc) return 0;
    const int width = rect.right - rect.left, height = rect.bottom - rect.top;
    const int mx = doc->m_header.m_nPreviewMarginX, my = doc->m_header.m_nPreviewMarginY;
    if (mode == PatternMode::Whole)
        return doc->RenderPreview(rect, bitmap, dc, width + 1, height + 1, mx, my, background);
    CStitchCursor& cursor = view->m_cursor;
    const int kept = cursor.m_state.current;
    const int printing = view->m_bPrinting;
    DisplaySwitches& shown = view->m_display;
    const int mono = shown.monoDisplay;
    BYTE marks[kDisplayColours];
    std::copy(std::begin(shown.colourStates), std::end(shown.colourStates), marks);
    if (mode == PatternMode::AtColourChange) {
        cursor.WalkToStitch(0, 0);
        // A number of zero or less leaves the cursor on the first stitch.
        for (int i = 0; i < number; ++i) cursor.FindColorForward(0, 0);
    } else if (number >= 1 && number < kDisplayColours) {
        shown.monoDisplay = 1;
        // Marks already at zero stay zero, so a colour that was switched off does not appear, even
        // when it is the chosen one.
        for (BYTE& s : shown.colourStates)
            if (s) s = DisplaySwitches::kColourHidden;
        // The chosen colour stands out.
        if (shown.colourStates[number - 1]) shown.colourStates[number - 1] = DisplaySwitches::kColourShown;
    }
    view->m_bPrinting = 0;
    const int made = doc->RenderPreviewWithView(rect, bitmap, dc, width + 1, height + 1, mx, my, background);
    view->m_bPrinting = printing;
    shown.monoDisplay = mono;
    // Restoring the marks is harmless where they were not changed; the cursor is walked back just
    // for the mode that moved it.
    std::copy(std::begin(marks), std::end(marks), shown.colourStates);
    if (mode == PatternMode::AtColourChange) cursor.WalkToStitch(kept, 0);
    return made;
}
