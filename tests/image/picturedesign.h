// Pictures for the design-file and window tests: packed bitmaps made by the
// bitmap fixture, and a saved design whose picture block is swapped for the
// same bitmap in the compressed "ZipFile" form.
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "tests/image/bmpfixture.h"
#include "tests/image/lzariencoder.h"

namespace picturedesign {

using Bytes = std::vector<std::uint8_t>;

// The packed bitmap of a fixture file (its 14-byte file header dropped).
inline Bytes Packed(const bmpfixture::Spec& spec) {
    const Bytes file = bmpfixture::Make(spec);
    return Bytes(file.begin() + 14, file.end());
}

inline size_t Find(const Bytes& in, const Bytes& what) {
    const auto at = std::search(in.begin(), in.end(), what.begin(), what.end());
    return at == in.end() ? std::string::npos : static_cast<size_t>(at - in.begin());
}

// The saved design with the picture block holding dib (its byte count just
// before it) replaced by the compressed form; empty when dib is not there.
inline Bytes WithZipBlock(const Bytes& file, const Bytes& dib) {
    const size_t dibAt = Find(file, dib);
    if (dibAt == std::string::npos || dibAt < 4) return {};
    const Bytes zip = lzaritest::ZipBlock(dib);
    Bytes out(file.begin(), file.begin() + static_cast<long>(dibAt - 4));
    const auto n = static_cast<std::uint32_t>(zip.size());
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    out.insert(out.end(), zip.begin(), zip.end());
    out.insert(out.end(), file.begin() + static_cast<long>(dibAt + dib.size()), file.end());
    return out;
}

}  // namespace picturedesign
