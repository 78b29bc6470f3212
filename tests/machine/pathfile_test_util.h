// Helpers of the path-file tests: records in runs, little-endian fields of
// written bytes, layer lists read back, files beside the tests.
#pragma once
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "document/layer.h"
#include "machine/outputparams.h"
#include "objects/curves/curve.h"
#include "platform/base/file.h"
#include "stitch/stitchrecord.h"

namespace pathfile_test {

using Bytes = std::vector<BYTE>;

// A stitch record in short form. In these tests kind 0 is a plain point, 1 a jump and 252 the
// middle point of an arc.
struct Rec {
    int kind;
    int x;
    int y;
    int flags = 0;
    int code = 255;
};

// One run: the first record opens it, the last closes it.
inline std::vector<StitchRecord> PathRun(std::initializer_list<Rec> rows) {
    std::vector<StitchRecord> v;
    for (const Rec& r : rows) {
        StitchRecord s;
        s.kind = static_cast<BYTE>(r.kind);
        s.code = static_cast<BYTE>(r.code);
        s.x = r.x, s.y = r.y;
        s.flags = static_cast<BYTE>(r.flags);
        v.push_back(s);
    }
    // The marks are added with OR, so flags given in a row are kept, and a run of one record gets
    // both. Empty input is left out because front and back are undefined on an empty vector.
    if (!v.empty()) v.front().flags |= StitchRecord::kSectionStart, v.back().flags |= StitchRecord::kSectionEnd;
    return v;
}

inline std::vector<StitchRecord> Join(std::vector<StitchRecord> a, const std::vector<StitchRecord>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The top byte is shifted as unsigned, since 128 or more shifted by 24 does not fit in an int. E8
// 03 00 00 reads as 1000. The caller must make sure that four bytes are there.
inline int I32(const Bytes& b, size_t at) { return static_cast<int>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | unsigned(b[at + 3]) << 24); }
// The cast to short brings back the sign, so FF FF reads as -1 and not as 65535.
inline int I16(const Bytes& b, size_t at) { return static_cast<short>(b[at] | b[at + 1] << 8); }

// Copies the bytes, so the result outlives the memory file.
inline Bytes Contents(CMemFile& f) { return Bytes(f.GetData(), f.GetData() + f.GetLength()); }

inline void SetRow(OutputQuiltingPart& q, int row, const char* letters) {
    // Fills the unused places with 0xFF. No terminator is stored, so RowLetters has to go by the
    // count, and letters must fit in the array.
    std::memset(q.NeedlePeriod[row].NeedlePeriodID, 0xFF, sizeof q.NeedlePeriod[row].NeedlePeriodID);
    q.NeedlePeriod[row].NeedlePeriodNum = static_cast<int>(std::strlen(letters));
    std::memcpy(q.NeedlePeriod[row].NeedlePeriodID, letters, std::strlen(letters));
}

inline std::string RowLetters(const OutputQuiltingPart& q, int row) {
    return std::string(q.NeedlePeriod[row].NeedlePeriodID, static_cast<size_t>(q.NeedlePeriod[row].NeedlePeriodNum));
}

// Owns the layers that a reader adds. The list holds bare pointers, so the destructor takes them
// out and deletes them.
struct LayerList {
    CObList list;
    ~LayerList() {
        while (!list.IsEmpty()) delete list.RemoveHead();
    }
    CLayer* First() const { return list.IsEmpty() ? nullptr : static_cast<CLayer*>(list.GetHead()); }
    // Node points of every outline of the first layer.
    std::vector<std::vector<POINT>> Outlines() const {
        std::vector<std::vector<POINT>> all;
        if (!First()) return all;
        for (POSITION pos = First()->m_objects.GetHeadPosition(); pos;) {
            // GetNext returns the current entry and moves pos on, to null after the last. The cast
            // requires that the layer holds curves and nothing else.
            auto* c = static_cast<CCurve*>(First()->m_objects.GetNext(pos));
            std::vector<POINT> pts;
            for (POSITION n = c->m_nodes.GetHeadPosition(); n;) {
                const CurveNode& node = c->m_nodes.GetNext(n);
                pts.push_back({node.x, node.y});
            }
            all.push_back(pts);
        }
        return all;
    }
};

inline std::string Str(const std::vector<POINT>& a) {
    std::string s;
    for (const POINT& p : a) s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
    return s;
}

// Points must agree in number and order, so the same shape started at another corner does not
// count as equal.
inline bool Same(const std::vector<POINT>& a, std::initializer_list<POINT> b) {
    if (a.size() != b.size()) return false;
    size_t i = 0;
    for (const POINT& p : b) {
        if (a[i].x != p.x || a[i].y != p.y) return false;
        ++i;
    }
    return true;
}

template <class Reader>
inline int ReadMem(Reader& reader, Bytes data, LayerList& out, RECT& extent) {
    // data is passed by value, which gives the file a writable buffer of its own that lives until
    // Read has returned.
    CMemFile f(data.empty() ? nullptr : data.data(), static_cast<UINT>(data.size()));
    return reader.Read(f, out.list, extent);
}

// A folder of this process's own, so that two runs of the suite at once do
// not write each other's files.
inline std::string TempPath(const char* name) {
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("pathfiles-" + std::to_string(::getpid()));
    // Succeeds when the folder exists already, so repeated calls do no harm.
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// A missing file gives an empty vector, the same as an empty file.
inline Bytes FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

inline void PutFile(const std::string& path, const Bytes& b) {
    // The stream closes when the function ends, so the bytes are in the file before a test reads
    // it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

}  // namespace pathfile_test
