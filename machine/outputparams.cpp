#include "machine/outputparams.h"

#include <cstring>

int NeedlePatternEntry::IsNeedleActive(int d) const {
    if (d < 0 || d >= kMaxNeedles) return 0;
    return (mask[d / 8] >> (d % 8)) & 1;
}

int NeedlePatternEntry::FirstActiveNeedle() const {
    int n = nNeedleNum < kMaxNeedles ? nNeedleNum : kMaxNeedles;
    for (int d = 0; d < n; ++d)
        if (IsNeedleActive(d)) return d;
    return -1;
}

const NeedlePatternEntry* NeedlePatternList::GetEntry(int i) const {
    if (i < 0 || i >= GetCount()) return nullptr;
    return &entries[static_cast<size_t>(i)];
}

void DefaultNeedlePatternEntry(const NeedlePatternList&, NeedlePatternEntry& entry) {
    entry.name = "4/4";
    entry.nNeedleNum = 1;
    std::memset(entry.mask, 0xFF, sizeof entry.mask);
    entry.words[0] = -1;
    entry.words[1] = -1;
}

int RepeatHalfCount(int count) {
    if (count <= 2) count = 3;
    else if (count % 2 == 0) --count;
    return count / 2;
}
