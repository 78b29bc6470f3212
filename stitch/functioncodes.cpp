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
