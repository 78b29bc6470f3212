// Reads arbitrary bytes as the archive forms of the design, clipboard and
// library files. The first byte picks the reader: 0 a list of class-tagged
// objects of any registered class (stitch containers and blocks among them)
// followed by a text array, any other value one of the stored records. Every
// failure must be an archive or file exception: no crash, no leak, no read
// past the data.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "foundation/records_header.h"
#include "foundation/records_lettering.h"
#include "foundation/records_stitch.h"
#include "geometry/matrix.h"
#include "platform/base/archive.h"
#include "platform/base/collections.h"
#include "platform/base/file.h"

namespace {

template <class Record, void (*Read)(CArchive&, Record&)>
void ReadRecord(CArchive& ar) {
    Record r{};
    Read(ar, r);
}

void ReadObjects(CArchive& ar) {
    CObList objects;
    CStringArray names;
    try {
        objects.Serialize(ar, RUNTIME_CLASS(CObject));
        names.Serialize(ar);
    } catch (...) {
        objects.RemoveAndDeleteAll();
        throw;
    }
    objects.RemoveAndDeleteAll();
}

using Reader = void (*)(CArchive&);
const Reader kReaders[] = {
    ReadObjects,
    ReadRecord<DrawObjectHeader, SerializeDrawObjectHeader>,
    ReadRecord<ObjectStyle, SerializeObjectStyle>,
    ReadRecord<ObjectStyle, SerializeObjectStyleFields>,
    ReadRecord<ObjectStyle, SerializeObjectStylePen>,
    ReadRecord<GroupAttr, SerializeGroupAttr>,
    ReadRecord<AffineMatrix, SerializeMatrix>,
    ReadRecord<TextFontSpec, SerializeTextFontParams>,
    ReadRecord<TextLayoutParams, SerializeTextLayoutParams>,
    ReadRecord<InputMapping, SerializeInputMapping>,
    ReadRecord<DensityParams, SerializeDensityParams>,
    ReadRecord<SatinSplitParams, SerializeSatinSplitParams>,
    ReadRecord<SatinInsertParams, SerializeSatinInsertParams>,
    ReadRecord<UnderlayParams, SerializeUnderlayParams>,
    ReadRecord<ManualParams, SerializeManualParams>,
    ReadRecord<RunParams, SerializeRunParams>,
    ReadRecord<SatinParams, SerializeSatinParams>,
    ReadRecord<SatinParams, SerializeTASatinParams>,
    ReadRecord<JumpSatinParams, SerializeJumpSatinParams>,
    ReadRecord<SatinTatamiParams, SerializeSatinTatamiParams>,
    ReadRecord<StereoParams, SerializeStereoParams>,
    ReadRecord<EStitchParams, SerializeEStitchParams>,
    ReadRecord<CurveTatamiParams, SerializeCurveTatamiParams>,
    ReadRecord<TatamiParams, SerializeTatamiParams>,
    ReadRecord<DupFillParams, SerializeDupFillParams>,
    ReadRecord<MotifFillParams, SerializeMotifFillParams>,
    ReadRecord<HelicalParams, SerializeHelicalParams>,
    ReadRecord<BYTE, SerializeTapeFlag>,
    ReadRecord<MaltShapeParams, SerializeMaltShapeParams>,
    ReadRecord<WaveShapeParams, SerializeWaveShapeParams>,
    ReadRecord<BirdShapeParams, SerializeWaveShapeParams>,
    ReadRecord<SpecialShapeParams, SerializeSpecialShapeParams>,
    ReadRecord<LinksShapeParams, SerializeLinksShapeParams>,
    ReadRecord<AstroidShapeParams, SerializeAstroidShapeParams>,
    ReadRecord<CrossShapeParams, SerializeCrossShapeParams>,
    ReadRecord<SlantTextureParams, SerializeSlantTextureParams>,
    ReadRecord<PatternHeader, SerializePatternHeader>,
    ReadRecord<PatternTileParams, SerializePatternTileParams>,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Reader read = kReaders[data[0] % std::size(kReaders)];
    CMemFile file(const_cast<BYTE*>(data + 1), static_cast<UINT>(size - 1));
    try {
        CArchive ar(&file, CArchive::load);
        read(ar);
    } catch (const CArchiveException&) {
    } catch (const CFileException&) {
    }
    return 0;
}
