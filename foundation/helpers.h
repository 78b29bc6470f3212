// Small helpers that many subsystems share: busy-wait delays, the pacing of
// the slow display, design-file and font-library recognition, path
// splitting, the digitizer's tones, a nearest-colour search, a string sort,
// two request records and the letters "A" to "D" as indexes.
#pragma once
#include <algorithm>
#include <initializer_list>
#include <istream>
#include "platform/base/cstring.h"
#include "platform/base/wintypes.h"

class CStringArray;
struct DrawContext;

// Busy-waits on the high-resolution counter (nothing for 0 or less).
void DelayMilliseconds(int ms);
void DelayMicroseconds(int us);
void DelayCounterTicks(long long ticks);

// The slow display's pause before each step. The context's display switches
// hold the stop flag and the delay; Esc stops, numeric-keypad minus lengthens
// and plus shortens the delay (1 to 200 ms), asked through the key hook.
void PaceSlowDisplay(DrawContext& context);
// Whether a key (Windows virtual-key code) is down now. The window layer
// installs it; without it no key counts as down.
using KeyDownHook = bool (*)(int virtualKey);
extern KeyDownHook g_pfnKeyDown;
// Puts what the slow display has drawn so far on the screen, before its
// pause. The window layer installs it; without it nothing is shown until
// the display ends.
using ShowDrawnHook = void (*)();
extern ShowDrawnHook g_pfnShowDrawn;
// The step by which minus and plus change a delay of d milliseconds.
int SlowDisplayDelayStep(int d);

// 1 when the file at path is a design file (version 0, or 1 to 426 followed
// by "CORVANTIS_EMBROIDERY_DATA_FILE"); version receives the file's version,
// -1 when it is not one. A missing or unreadable file gives 0.
int IsDesignFile(const char* path, int& version);
// What the file's first bytes say it is, whatever its name: 0 (a design
// file, "CORVANTIS_EMBROIDERY_DATA_FILE" after the version, of any
// version), 2200 (a DST stitch file: "LA:" opening a header of 512 bytes),
// -1 when the bytes name neither or the file cannot be read.
int GetFileTypeFromSignature(const char* path);
// 1 when the stream holds at least 44 bytes beginning with "CORVANTIS_FONT";
// reads from the beginning.
int IsFontLibraryFile(std::istream& file);
// Splits a path; every output that is given (non-null) is filled.
void SplitFilePath(const char* fullPath, CString* title, CString* nameWithExtension, CString* folder,
                   CString* extension, CString* pathWithoutExtension, CString* driveAndFolder);

// Octave 'L', 'M' or 'H' (either case), note '0' to '7', length in units of
// 12.5 ms. 1 when a tone was played.
int PlayDigitizerTone(char octave, char note, int length);
// Index of the table entry nearest to colour (sum of squared RGB
// differences; the first of equal ones); -1 without a table.
int NearestColourIndex(COLORREF colour, const COLORREF* table, int count);
// Ascending, letters compared without case.
void SortStringsNoCase(CStringArray& strings);
// 0 to 3 for exactly "A" to "D", else 0.
int IndexOfLetterAToD(const char* text);

// What the property bar's edit fields ask of the view: move, scale or rotate
// the selection.
struct TransformRequest {
    int kind;
    double offsetX;
    double offsetY;
    double scaleX;
    double scaleY;
    double values[3];

    // kind 0, offsets 0, scales 1, values 0.
    static void Init(TransformRequest& request);
};

// The request of the tidy-stitches command.
struct TidyStitchRequest {
    int mode;
    int minDistanceSquared;  // design units²
    int flags[3];
    int reserved1[4];
    int rangeFirst;
    int rangeLast;
    int reserved2[2];

    // mode 0, (0.1 mm)² in design units (100), flags 1, words 0, no range (-1).
    static void Init(TidyStitchRequest& request);
};

// Whether the value is one of the listed codes.
inline bool IsOneOf(int value, std::initializer_list<int> codes) {
    return std::find(codes.begin(), codes.end(), value) != codes.end();
}
