// Helpers of the schiffli reader tests: bytes in memory as an open file, and
// the live records of a read as rows {kind, code, value, x, y}.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace schiffli_test {

using Bytes = std::vector<BYTE>;
using Row = std::array<int, 5>;
using Rows = std::vector<Row>;

inline Rows LiveRows(const CStitchRecordArray& out) {
    Rows v;
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
        if (!StitchRecord::IsDeleted(out[i])) v.push_back({out[i].kind, out[i].code, out[i].value, out[i].x, out[i].y});
    return v;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Reads data through reader.Read from a memory file of exactly its size.
template <class Reader>
int ReadBytes(Reader& reader, const Bytes& data, CStitchRecordArray& out) {
    Bytes copy = data;
    CMemFile file(copy.data(), static_cast<UINT>(copy.size()));
    return reader.Read(file, out);
}

inline std::string DataPath(const char* name) { return std::string(STITCHORA_TEST_DATA) + "/schiffli/" + name; }

struct ReadCase {
    const char* name;
    Bytes data;
    Rows rows;
};

// Each case read by a fresh reader (set up by setup) answers 1 with its rows.
template <class Reader, class Setup>
void RunCases(const std::vector<ReadCase>& cases, Setup setup) {
    for (const ReadCase& c : cases) {
        Reader reader;
        setup(reader);
        CStitchRecordArray out;
        EXPECT_EQ(ReadBytes(reader, c.data, out), 1) << c.name;
        EXPECT_EQ(LiveRows(out), c.rows) << c.name;
    }
}
template <class Reader>
void RunCases(const std::vector<ReadCase>& cases) {
    RunCases<Reader>(cases, [](Reader&) {});
}

// Every prefix of data read by a fresh reader: no crash, no read outside the
// file, and an answer of 0 leaves the records empty.
template <class MakeReader>
void ReadEveryTruncation(const Bytes& data, MakeReader make) {
    for (size_t n = 0; n <= data.size(); ++n) {
        auto reader = make();
        CStitchRecordArray out;
        const Bytes prefix(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
        const int result = ReadBytes(*reader, prefix, out);
        EXPECT_TRUE(result == 1 || out.GetSize() == 0) << "prefix of " << n << " bytes";
    }
}

}  // namespace schiffli_test
