// Schiffli and NC machine files read into a tape through the stitch-record
// form of their own readers.
#include <filesystem>
#include <memory>

#include "machine/machinestitchreaders.h"
#include "machine/ncfile.h"
#include "machine/schifflifiles.h"
#include "platform/base/file.h"
#include "stitch/schiffli_f1.h"
#include "stitch/stitchrecord.h"
#include "stitchobjects/tape.h"

namespace {

constexpr double kTenthMM = 0.1;
constexpr double kSixthMM = 1.0 / 6.0;
constexpr double kThousandthMM = 0.001;

// Reads with the reader of a schiffli format; the unit of its records in
// unitMM. 0 for formats without a reader here.
int ReadSchiffli(CFile& file, int format, OutputParams* params, CStitchRecordArray& records, double& unitMM) {
    SchiffliReadCounts counts;
    // takeParams: the reader starts from the machine's settings; giveBack: a
    // successful read writes its start borer and repeat back into them.
    auto readFamily = [&](SchiffliFileReader& reader, bool takeParams, bool giveBack = true) {
        if (takeParams) reader.SetOutputParams(params);
        const int ok = reader.Read(file, records);
        if (ok && giveBack) {
            reader.ExportCounts(counts);
            StoreSchiffliReadParams(counts, params);
        }
        unitMM = format == 2102 ? reader.GetUnitMM() : kTenthMM;
        if (format == 2112) unitMM = kSixthMM;
        return ok;
    };
    switch (format) {
    case 2100: { PatFile r; return readFamily(r, true); }
    // A SAS file carries no machine settings: the machine's stay as they are.
    case 2101: { SasFile r; return readFamily(r, false, false); }
    case 2102: { DpFile r; return readFamily(r, false); }
    case 2112: { PlsFile r; return readFamily(r, true); }
    case 2109: case 2110: {
        // Both formats read alike; they take and give no output parameters.
        CMicSchiffliReader r;
        unitMM = kSixthMM;
        return r.Read(file, records);
    }
    case 2103: {
        F1File r;
        const int ok = r.Read(file, records);
        if (ok) {
            r.ExportCounts(counts);
            StoreSchiffliReadParams(counts, params);
        }
        unitMM = r.GetUnitMM();
        return ok;
    }
    case 2104: {
        ThreeByteStitchReader r;
        const int ok = r.Read(file, records);
        if (ok) r.StoreStitchReaderParams(params);
        unitMM = r.GetUnitMM();
        return ok;
    }
    case 2108: {
        Header48StitchReader r;
        const int ok = r.Read(file, records);
        if (ok) r.StoreStitchReaderParams(params);
        unitMM = kTenthMM;
        return ok;
    }
    case 2105: case 2106: {
        EightByteStitchReader r;
        if (format == 2105) r.SetOutputParams(params);
        const int ok = format == 2105 ? r.ReadMst(file, records) : r.ReadDat(file, records);
        if (ok) r.StoreStitchReaderParams(params);
        unitMM = kTenthMM;
        return ok;
    }
    default: return 0;  // 2107 and 2111 are refused
    }
}

}  // namespace

int CTape::ImportSchiffliFile(const char* path, int format, int* x, int* y, int* colour, OutputParams* params) {
    if (!path || format < 2100 || format > 2112) return 0;
    CFile file;
    if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
    return ImportSchiffliFile(file, format, x, y, colour, params);
}

int CTape::ImportSchiffliFile(CFile& file, int format, int* x, int* y, int* colour, OutputParams* params) {
    if (format < 2100 || format > 2112) return 0;
    CStitchRecordArray records;
    double unitMM = kTenthMM;
    int ok = 0;
    try {
        ok = ReadSchiffli(file, format, params, records, unitMM);
    } catch (const CException&) {
        ok = 0;
    }
    if (!ok || records.GetSize() == 0) return 0;
    StitchRecordsToStitch(records, m_stitch, x, y, colour, unitMM);
    TrimLeadingCodes(*x, *y);
    TrimTrailingCodes();
    return m_stitch.Blocks().IsEmpty() ? 0 : 1;
}

int CTape::ImportPathFile(const char* path, int format, int* x, int* y, int* colour) {
    if (!path || format != 2000) return 0;
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
    }
    // The program and parameter files lie in the folder of the one named.
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    NcFile reader;
    CStitchRecordArray records;
    if (!reader.ReadDisk(folder.string().c_str(), records) || records.GetSize() == 0) return 0;
    StitchRecordsToStitch(records, m_stitch, x, y, colour, kThousandthMM);
    return m_stitch.Blocks().IsEmpty() ? 0 : 1;
}
