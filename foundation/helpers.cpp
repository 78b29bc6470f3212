/*
 * Gathers independent helpers: timed waits, file recognition, path splitting, tones, a colour
 * search, a sort and the starting values of two requests. The delay functions turn their unit into
 * counter ticks and meet in one busy-wait loop; the slow display's pacing builds on them, taking
 * its state from the context's display switches and its window access from two hook pointers that
 * start as null. File recognition goes by the first bytes, not by the name. Apart from the hooks,
 * nothing is kept here between calls.
 */
#include "foundation/helpers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include "foundation/restext.h"
#include "foundation/units.h"
#include "platform/base/beep.h"
#include "platform/base/collections.h"
#include "platform/base/timing.h"
#include "view/drawcontext.h"

namespace {
// Busy-waits until the counter has advanced by ticks counts.
void SpinCounter(long long ticks) {
    LARGE_INTEGER start, now;
    if (!QueryPerformanceCounter(&start)) {
        Sleep(static_cast<DWORD>(std::max(ticks / 1000, 1LL)));
        return;
    }
    // Testing after the read means now is set before it is used. A tick count of 0, left when a
    // very short delay rounds down, ends after one read.
    do {
        QueryPerformanceCounter(&now);
    } while (now.QuadPart - start.QuadPart < ticks);
}

// Counts per second, positive in every case: a failed query or a zero frequency gives 1000000000.
long long CounterFrequency() {
    LARGE_INTEGER f;
    return QueryPerformanceFrequency(&f) && f.QuadPart > 0 ? f.QuadPart : 1000000000LL;
}
}  // namespace

void DelayMilliseconds(int ms) {
    if (ms <= 0) return;
    // The long long frequency makes the product 64 bits wide, and multiplying before dividing
    // keeps the precision: at 10000000 counts per second, 5 ms become 50000 ticks.
    SpinCounter(ms * CounterFrequency() / 1000);
}

void DelayMicroseconds(int us) {
    if (us <= 0) return;
    SpinCounter(us * CounterFrequency() / 1000000);
}

void DelayCounterTicks(long long ticks) {
    if (ticks <= 0) return;
    SpinCounter(ticks);
}

// The step grows with the delay, so a held key changes short and long delays at a similar relative
// pace: 3 moves by 1, 50 by 8, 160 by 20.
int SlowDisplayDelayStep(int d) {
    if (d <= 4) return 1;
    if (d <= 9) return 2;
    if (d < 20) return 3;
    if (d < 40) return 4;
    if (d < 70) return 8;
    if (d < 150) return 15;
    return 20;
}

KeyDownHook g_pfnKeyDown = nullptr;
ShowDrawnHook g_pfnShowDrawn = nullptr;

// Call once per drawn step. The order matters: the picture is shown first, then the keys are read,
// then the wait runs with the delay they have just changed. Esc sets slowAborted and skips the
// wait; later calls return at once until something outside this function clears the flag.
void PaceSlowDisplay(DrawContext& context) {
    DisplaySwitches* s = context.pSwitches;
    // Keys are only asked while the display still runs.
    if (!s || s->slowAborted) return;
    if (g_pfnShowDrawn) g_pfnShowDrawn();
    constexpr int kEscape = 0x1B;
    constexpr int kKeypadPlus = 0x6B;
    constexpr int kKeypadMinus = 0x6D;
    const auto down = [](int vk) { return g_pfnKeyDown && g_pfnKeyDown(vk); };
    if (down(kEscape)) {
        s->slowAborted = 1;
        return;
    }
    // A reference, so a changed delay stays in the switches for the next step.
    int& delayMs = s->slowDelay;
    // With both keys down, plus works on the result of minus: 4 goes up by 1 to 5, then down by 2
    // to 3. The limits hold the value at 200 and at 1.
    if (down(kKeypadMinus)) delayMs = std::min(delayMs + SlowDisplayDelayStep(delayMs), 200);
    if (down(kKeypadPlus)) delayMs = std::max(delayMs - SlowDisplayDelayStep(delayMs), 1);
    DelayMilliseconds(delayMs);
}

int IsDesignFile(const char* path, int& version) {
    static constexpr char kSignature[] = "CORVANTIS_EMBROIDERY_DATA_FILE";
    constexpr int kSignatureLength = sizeof kSignature - 1;  // 30
    // Set before the first test, so that every return of 0 leaves -1 behind.
    version = -1;
    if (!path) return 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) return 0;
    unsigned char head[4 + kSignatureLength];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    std::streamsize n = in.gcount();
    if (n <= 3) return 0;
    // Assembled from the lowest byte up, whatever the machine's byte order: AA 01 00 00 gives 426.
    // A top byte of 0x80 or more makes the version negative, and it is refused below.
    auto v = static_cast<std::int32_t>(static_cast<std::uint32_t>(head[0]) | static_cast<std::uint32_t>(head[1]) << 8 |
                                       static_cast<std::uint32_t>(head[2]) << 16 |
                                       static_cast<std::uint32_t>(head[3]) << 24);
    if (v < 0 || v > 426) return 0;
    // Version 0 needs no signature, so four bytes are enough for it. For other versions the length
    // is tested first, which keeps memcmp off bytes that were not read.
    if (v != 0 && (n < 4 + kSignatureLength || std::memcmp(head + 4, kSignature, kSignatureLength) != 0)) return 0;
    version = v;
    return 1;
}

// The version itself is not examined: a file with the signature after version 500 is a design file
// here, while IsDesignFile refuses it.
int GetFileTypeFromSignature(const char* path) {
    static constexpr char kDesignSignature[] = "CORVANTIS_EMBROIDERY_DATA_FILE";
    constexpr int kDesignSignatureAt = 4;
    constexpr int kDesignSignatureLength = sizeof kDesignSignature - 1;
    constexpr int kDstHeaderBytes = 512;
    if (!path) return -1;
    std::ifstream in(path, std::ios::binary);
    if (!in) return -1;
    char head[kDstHeaderBytes];
    in.read(head, sizeof head);
    const std::streamsize n = in.gcount();
    if (n >= kDesignSignatureAt + kDesignSignatureLength &&
        std::memcmp(head + kDesignSignatureAt, kDesignSignature, kDesignSignatureLength) == 0)
        return kFileDesign;
    // The read stops at 512 bytes, so n equals 512 for longer files too; a shorter file is refused
    // even if it begins with "LA:".
    if (n == kDstHeaderBytes && std::memcmp(head, "LA:", 3) == 0) return kFileDST;
    return -1;
}

int IsFontLibraryFile(std::istream& file) {
    // An earlier read that reached the end leaves the stream in a failed state, in which the seek
    // would not work; clearing must come first. Afterwards the stream stands behind the 44 bytes,
    // or is failed again if it was shorter.
    file.clear();
    file.seekg(0);
    char head[44];
    file.read(head, sizeof head);
    return file.gcount() == 44 && std::memcmp(head, "CORVANTIS_FONT", 14) == 0 ? 1 : 0;
}

void SplitFilePath(const char* fullPath, CString* title, CString* nameWithExtension, CString* folder,
                   CString* extension, CString* pathWithoutExtension, CString* driveAndFolder) {
    // No drives here: the folder runs to the last '/', the extension from the
    // last '.' of the name.
    std::string path(fullPath ? fullPath : "");
    // "a/b.c.dst" gives the folder "a/", the title "b.c" and the extension "dst". Looking for the
    // dot in the file part alone keeps a dot in a folder name from being taken for the extension.
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    std::string file = path.substr(dir.size());
    size_t dot = file.rfind('.');
    std::string name = dot == std::string::npos ? file : file.substr(0, dot);
    std::string ext = dot == std::string::npos ? std::string() : file.substr(dot);
    if (title) *title = CString(name);
    if (nameWithExtension) *nameWithExtension = CString(name + ext);
    if (folder) *folder = CString(dir);
    // The extension is handed out without its dot. When there is none, or the name ends in a dot,
    // the search gives npos, and min turns it into the length so that substr yields an empty
    // string.
    if (extension) *extension = CString(ext.substr(std::min(ext.find_first_not_of('.'), ext.size())));
    if (pathWithoutExtension) *pathWithoutExtension = CString(dir + name);
    if (driveAndFolder) *driveAndFolder = CString(dir);
}

int PlayDigitizerTone(char octave, char note, int length) {
    static constexpr int kNotes[21] = {131, 147, 165, 175, 196, 220, 247, 262, 294, 330, 349,
                                       392, 440, 494, 523, 588, 660, 698, 784, 880, 988};
    int base;
    switch (octave) {
    case 'L': case 'l': base = 0; break;
    case 'M': case 'm': base = 7; break;
    case 'H': case 'h': base = 14; break;
    default: return 0;
    }
    if (note < '0' || note > '7') return 0;
    // Each octave starts seven entries after the last, so 'M' with '0' is entry 6, the top of 'L'.
    // 'L' with '0' would be -1 and plays nothing; 'H' with '7' is 20, the last entry.
    int index = base + (note - '1');  // '0' is the note just below '1'
    if (index < 0) return 0;
    int f = kNotes[index];
    // Two integer divisions give the pitch the timer can reach, about twice the table's value: 262
    // gives the divisor 2277 and a frequency of 524.
    int divisor = 1193180 / (2 * f);  // the speaker timer's divisor
    DWORD frequency = static_cast<DWORD>(1193180 / divisor);
    // length × 12.5 ms; a negative length sounds for no time.
    DWORD duration = length > 0 ? static_cast<DWORD>(static_cast<long long>(length) * 25 / 2) : 0;
    Beep(frequency, duration);
    return 1;
}

int NearestColourIndex(COLORREF colour, const COLORREF* table, int count) {
    if (!table || count <= 0) return -1;
    int best = -1, bestDistance = 0;
    for (int i = 0; i < count; ++i) {
        int dr = GetRValue(colour) - GetRValue(table[i]);
        int dg = GetGValue(colour) - GetGValue(table[i]);
        int db = GetBValue(colour) - GetBValue(table[i]);
        int d = dr * dr + dg * dg + db * db;
        // The strict comparison keeps the first of equal entries. The largest distance, 3 × 255²,
        // is 195075 and fits an int.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

// Selection sort, in place. Strings that differ only in case may change their order: "b", "B", "a"
// becomes "a", "B", "b".
void SortStringsNoCase(CStringArray& strings) {
    INT_PTR n = strings.GetSize();
    for (INT_PTR i = 0; i + 1 < n; ++i) {
        INT_PTR smallest = i;
        for (INT_PTR j = i + 1; j < n; ++j)
            if (strings[j].CompareNoCase(strings[smallest]) < 0) smallest = j;
        if (smallest != i) {
            CString t = strings[i];
            strings[i] = strings[smallest];
            strings[smallest] = t;
        }
    }
}

int IndexOfLetterAToD(const char* text) {
    // The first character is tested before the second is read, so an empty string is not read past
    // its end.
    if (!text || !text[0] || text[1]) return 0;
    return text[0] >= 'A' && text[0] <= 'D' ? text[0] - 'A' : 0;
}

void TransformRequest::Init(TransformRequest& r) {
    r.kind = 0;
    r.offsetX = r.offsetY = 0.0;
    r.scaleX = r.scaleY = 1.0;
    r.values[0] = r.values[1] = r.values[2] = 0.0;
}

void TidyStitchRequest::Init(TidyStitchRequest& r) {
    r.mode = 0;
    // Rounded to whole design units before squaring: with a unit of 0.01 mm, d is 10 and the
    // square 100.
    int d = RoundToNearest(0.1 / g_dDesignUnitMM);
    r.minDistanceSquared = d * d;
    r.flags[0] = r.flags[1] = r.flags[2] = 1;
    for (int& w : r.reserved1) w = 0;
    r.rangeFirst = r.rangeLast = -1;
    r.reserved2[0] = r.reserved2[1] = 0;
}
