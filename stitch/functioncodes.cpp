/*
 * Looks up machine function codes in fixed tables, either to fill a list of names and codes for a
 * machine kind or to convert a code to and from its legacy byte. No state is kept; row order alone
 * decides the order of the list and which legacy byte is given back.
 */
#include "stitch/functioncodes.h"

#include <iterator>

#include "foundation/restext.h"

namespace {

struct CodeEntry {
    UINT nameId;
    BYTE code;
};

constexpr CodeEntry kEmbroidery[] = {
    {3656, 4},  {3659, 10}, {3655, 3},  {3660, 11}, {3661, 12}, {3662, 13}, {3663, 14},
    {3664, 15}, {3665, 16}, {3666, 17}, {3657, 8},  {3658, 9},  {3653, 1},
};

constexpr CodeEntry kSchiffli[] = {
    {3653, 1},  {3656, 4},  {4303, 30}, {4304, 31}, {4266, 32}, {4267, 33}, {4270, 34}, {4271, 35},
    {4274, 36}, {4275, 37}, {4276, 38}, {4277, 39}, {4404, 52}, {4405, 53}, {4281, 45}, {4282, 46},
    {4359, 47}, {4360, 48}, {4361, 49}, {4362, 50}, {3664, 15}, {4403, 51}, {4305, 40},
};

}  // namespace

// names is added to, not cleared, so names[i] belongs to codes[i] just when it comes in empty.
// Kind -1 joins both tables, and codes found in both, such as 1, 4 and 15, appear twice if the
// buffer is large enough.
int BuildFunctionCodeList(std::vector<CString>& names, BYTE* codes, int size, int machineKind) {
    if (!codes || size <= 0) return 0;
    for (int i = 0; i < size; ++i) codes[i] = 255;
    int count = 0;
    auto append = [&](const CodeEntry* entries, int n) {
        for (int i = 0; i < n && count < size; ++i) {
            names.push_back(LoadResString(entries[i].nameId, 0));
            codes[count++] = entries[i].code;
        }
    };
    if (machineKind == 0 || machineKind == -1) append(kEmbroidery, static_cast<int>(std::size(kEmbroidery)));
    if (machineKind == 1 || machineKind == -1) append(kSchiffli, static_cast<int>(std::size(kSchiffli)));
    return count;
}

namespace {

struct LegacyFunctionCodeRow {
    BYTE legacy;
    BYTE code;
};

// In the order of the function codes; where two bytes share a code the
// first is the one written back.
constexpr LegacyFunctionCodeRow kLegacyFunctionCodes[] = {
    {253, 1},  {250, 2},  {254, 3},  {249, 4},  {245, 10}, {239, 11}, {240, 12}, {247, 13}, {246, 14},
    {188, 15}, {220, 15}, {243, 15}, {244, 17}, {234, 30}, {202, 31}, {231, 32}, {199, 33}, {235, 34},
    {203, 35}, {233, 36}, {201, 37}, {210, 38}, {178, 39}, {200, 40}, {232, 40}, {175, 41}, {174, 42},
    {173, 43}, {172, 44}, {171, 45}, {170, 46}, {169, 47}, {168, 48}, {167, 49}, {166, 50}, {165, 51},
    {52, 52},  {53, 53},
};

}  // namespace

// Bytes 188, 220 and 243 all give 15, while 15 gives back 188, the first row that matches.
int LegacyCodeToFunctionCode(int code, int direction) {
    const int byte = code & 0xFF;
    for (const auto& row : kLegacyFunctionCodes) {
        if (direction && row.legacy == byte) return row.code;
        if (!direction && row.code == byte) return row.legacy;
    }
    return 255;
}
