// The five-byte record stream design: absolute point records in 1/60 mm
// and control records that set the parameters of the following objects and
// end them. Runs, satins (or turning satins with a twill texture) between
// two sides, and tatami fills with entry, exit and direction guides are
// appended to the document's last layer and generate their own stitches.
#include <algorithm>
#include <memory>
#include <vector>

#include "document/drawingdoc.h"
#include "document/layer.h"
#include "exchange/legacyimport.h"
#include "machine/outputparams.h"
#include "objects/curves/altercurve.h"
#include "objects/curves/curve.h"
#include "objects/fillpatterns.h"
#include "objects/shapes/line.h"
#include "objects/dispatch/objectdispatch.h"
#include "objects/shapes/point.h"
#include "platform/base/file.h"
#include "stitchobjects/fillobjects.h"
#include "stitchobjects/run.h"
#include "view/drawingview.h"

namespace {

constexpr int kStreamRecordBytes = 5;
constexpr BYTE kStreamControl = 0x87;
// Added to the magnitude of x or y when byte 0 marks that coordinate as extended; the sign is
// applied afterwards.
constexpr int kStreamExtension = 16368;
constexpr int kStreamTextureKind = 703;

enum : int {
    kStreamRoleOutline = 1,
    kStreamRoleEntry = 13,
    kStreamRoleExit = 14,
    kStreamRoleDirection = 15,
};

// Point kinds of the stream.
enum : int { kStreamSidePoint = 2, kStreamCurvePoint = 3 };

// One decoded point, already scaled to the drawing's units and with y turned over. The kind is the
// low half of byte 0 once the y extension has been taken out of it.
struct StreamPoint {
    int x = 0;
    int y = 0;
    int kind = 0;
};

void SetStreamTexture(CSlantTexture& texture) {
    SlantTextureParams& p = texture.m_params;
    p.step = 4.0;
    p.offsetA = 0.25;
    p.offsetB = 0.25;
    p.repeat = 1;
    p.refX = 0;
    p.refY = 0;
}

// Reads the stream and builds its objects; one instance per import.
class StreamDesignReader {
public:
    // The bytes are held by reference, so the caller's vector must outlive the reader.
    StreamDesignReader(CDrawingDoc& doc, CLayer& layer, const std::vector<BYTE>& bytes)
        : m_doc(doc), m_layer(layer), m_bytes(bytes) {
        m_run.m_params.step = 3.0;
        m_run.m_params.division = 1;
        m_run.m_params.keepVertices = 1;
    }

    void Read();

    bool startPointRead = false;

private:
    // What the coming points belong to. Run and Satin are left when their object is finished;
    // Tatami is left in TatamiPoint, on the point that ends the outline, and not by a control
    // record.
    enum class Mode { None, Run, Satin, Tatami };

    // A tail shorter than a whole record is dropped by the division: 12 bytes count as 2 records.
    int Count() const { return static_cast<int>(m_bytes.size() / kStreamRecordBytes); }
    const BYTE* Record(int i) const { return m_bytes.data() + static_cast<size_t>(i) * kStreamRecordBytes; }
    // The point of record i; false for any other record or past the end.
    bool PointAt(int i, StreamPoint& out) const;
    bool IsControl(int i) const {
        return i < Count() && m_bytes[static_cast<size_t>(i) * kStreamRecordBytes] == kStreamControl;
    }
    // Does no range check of its own, so IsControl(i) must have been true first.
    int ControlCode(int i) const { return m_bytes[static_cast<size_t>(i) * kStreamRecordBytes + 1]; }
    // The colour counter never goes back, but the attribute wraps: the hundredth colour change
    // gives 0 again.
    int Attribute() const { return m_colour % 100; }

    void AppendToRun(const StreamPoint& p);
    void FinishRun();
    void Control(int i);
    // What follows the satin point at i: a side or curve point (maybe
    // behind spacing and texture controls), a texture change, or the end.
    enum class SatinNext { Continues, TextureChange, Ends };
    SatinNext LookAfterSatinPoint(int i) const;
    void FinishSatin(bool keepLastPair);
    void TatamiPoint(const StreamPoint& p);
    void Append(CStitchRun* obj);

    CDrawingDoc& m_doc;
    CLayer& m_layer;
    const std::vector<BYTE>& m_bytes;
    // This and the next three members are prototypes. Control records change their parameters and
    // each finished object is a copy, so a setting holds for later objects until another control
    // replaces it.
    CRun m_run;
    CSatin m_satin;
    CTurnCeed m_turn;
    CCeed m_tatami;
    CSlantTexture m_texture1;
    CSlantTexture m_texture2;
    int m_colour = 0;
    bool m_textured = false;
    Mode m_mode = Mode::None;
    CCurve m_runCurve;
    CCurve m_sides[2];
    // The side, 0 or 1, that takes the next satin point; FinishSatin puts it back to 0.
    int m_nextSide = 0;
    std::vector<StreamPoint> m_tatamiPoints;
};

bool StreamDesignReader::PointAt(int i, StreamPoint& out) const {
    if (i < 0 || i >= Count()) return false;
    // Decoded from a copy because DecodeStreamRecord rewrites byte 0. Records are looked at more
    // than once, as lookahead and then in turn, and a rewritten byte would have lost its extension
    // marks.
    BYTE copy[kStreamRecordBytes];
    std::copy(Record(i), Record(i) + kStreamRecordBytes, copy);
    int e = 0;
    if (!DecodeStreamRecord(copy, &out.x, &out.y, nullptr, nullptr, &e)) return false;
    out.kind = e;
    return true;
}

void StreamDesignReader::AppendToRun(const StreamPoint& p) {
    m_mode = Mode::Run;
    int kind = p.kind == kStreamCurvePoint ? kNodeArcMiddle : kNodeCorner;
    // Two arc middles must not follow each other inside the curve, so the second becomes a corner:
    // corner, curve, curve is stored as corner, arc middle, corner. With a single node present the
    // test is skipped, since that node is the curve's end.
    if (kind == kNodeArcMiddle && m_runCurve.GetNodeCount() >= 2 && m_runCurve.m_nodes.GetTail().code == kNodeArcMiddle)
        kind = kNodeCorner;
    m_runCurve.AppendNode(p.x, p.y, kind, 0);
}

// Hands a finished object to the layer. The attribute is set before the stitches are generated and
// the bounds are taken after, so both stages see a complete object.
void StreamDesignReader::Append(CStitchRun* obj) {
    obj->m_stitch.SetLeadingAttr(Attribute());
    obj->GenerateStitches();
    obj->RecalcBounds();
    m_layer.AddObject(obj);
}

// Harmless to call with no run open: an empty curve makes no object, and a Satin or Tatami mode is
// left as it is. Control relies on this and calls it freely.
void StreamDesignReader::FinishRun() {
    // A lone point is a run of its one needle point.
    if (m_runCurve.GetNodeCount() >= 1) {
        auto* guide = CCurve::CreateCopy(&m_runCurve);
        guide->ClearEndNodeKinds(nullptr);
        auto* run = new CRun(m_run);
        run->AddGuide(guide, kStreamRoleOutline);
        Append(run);
    }
    m_runCurve.m_nodes.RemoveAll();
    if (m_mode == Mode::Run) m_mode = Mode::None;
}

// Builds the satin from the two gathered sides, provided each has at least one node, and empties
// them. With keepLastPair the last node of each side starts the next satin, so the two meet
// without a gap and the mode stays Satin.
void StreamDesignReader::FinishSatin(bool keepLastPair) {
    if (m_sides[0].GetNodeCount() >= 1 && m_sides[1].GetNodeCount() >= 1) {
        auto* outline = new CAlterCurve;
        for (int s = 0; s < 2; ++s) {
            outline->m_side[s].CopyFrom(&m_sides[s]);
            outline->m_side[s].ClearEndNodeKinds(nullptr);
        }
        outline->RecalcBounds(TRUE);
        CStitchRun* obj = nullptr;
        // The flag still has to be the one that was in force while the points were gathered; Read
        // therefore calls this before it lets a code-26 control change it.
        if (m_textured) {
            auto* turn = new CTurnCeed(m_turn);
            if (!AddPatternToStitchObject(turn, m_texture2.Clone(), kStreamTextureKind, nullptr, nullptr, 0)) {
                // Only the texture could fail; the satin stands without it.
            }
            obj = turn;
        } else {
            obj = new CSatin(m_satin);
        }
        obj->AddGuide(outline, kStreamRoleOutline);
        Append(obj);
    }
    // The end nodes are copied out here because the sides are emptied before they are started
    // again.
    CurveNode last[2];
    bool pair = keepLastPair && m_sides[0].GetNodeCount() >= 1 && m_sides[1].GetNodeCount() >= 1;
    if (pair)
        for (int s = 0; s < 2; ++s) last[s] = m_sides[s].m_nodes.GetTail();
    for (CCurve& side : m_sides) side.m_nodes.RemoveAll();
    m_nextSide = 0;
    if (pair) {
        // The carried nodes become corners whatever they were before, as they now begin their
        // sides.
        for (int s = 0; s < 2; ++s) m_sides[s].AppendNode(last[s].x, last[s].y, kNodeCorner, 0);
        return;
    }
    m_mode = Mode::None;
}

void StreamDesignReader::TatamiPoint(const StreamPoint& p) {
    m_tatamiPoints.push_back(p);
    // A curve point ends the outline and is its last node. Among the first four points the kind
    // has no such meaning, so a curve point there does not end anything.
    if (m_tatamiPoints.size() <= 4 || p.kind != kStreamCurvePoint) return;
    // The first four points are the entry, the direction line's end, a
    // spare one and the exit; the rest is the outline.
    const std::vector<StreamPoint> pts = std::move(m_tatamiPoints);
    m_tatamiPoints.clear();
    m_mode = Mode::None;
    // Four leading points and at least three for the outline; with fewer there is no area to fill
    // and the points are dropped.
    if (pts.size() < 4 + 3) return;
    auto* outline = new CCurve;
    for (size_t i = 4; i < pts.size(); ++i) outline->AppendNode(pts[i].x, pts[i].y, kNodeCorner, 0);
    outline->Close(nullptr);
    outline->ClearEndNodeKinds(nullptr);
    auto* fill = new CCeed(m_tatami);
    fill->AddGuide(outline, kStreamRoleOutline);
    // The direction line starts at the entry point, pts[0], and runs to pts[1]; pts[2] is not
    // used.
    fill->AddGuide(new CLine(pts[0].x, pts[0].y, pts[1].x, pts[1].y), kStreamRoleDirection);
    fill->AddGuide(new CPOINT(pts[0].x, pts[0].y, kStreamRoleEntry), kStreamRoleEntry);
    fill->AddGuide(new CPOINT(pts[3].x, pts[3].y, kStreamRoleExit), kStreamRoleExit);
    AddPatternToStitchObject(fill, m_texture1.Clone(), kStreamTextureKind, nullptr, nullptr, 0);
    Append(fill);
}

void StreamDesignReader::Control(int i) {
    const BYTE* r = Record(i);
    // Bytes 3 and 4 are the high and low parts of a number in hundredths: 1 and 22 give (128 + 22)
    // × 0.01 = 1.5.
    const double p = (r[3] * 128 + r[4]) * 0.01;
    switch (r[1]) {
    case 29: FinishRun(); break;
    case 45:
    // Both codes move on to the next colour. The open run is finished first so that it keeps the
    // colour it was drawn with.
    case 9:
        FinishRun();
        ++m_colour;
        break;
    case 6:
        // Finishing the run first makes it the layer's last object, so the link modes below are
        // set on it and not on the object before it.
        FinishRun();
        if (!m_layer.m_objects.IsEmpty())
            if (auto* last = dynamic_cast<CStitchRun*>(m_layer.m_objects.GetTail())) {
                last->m_link.CutMode = 1;
                last->m_link.LinkMode = 1;
            }
        break;
    case 7:
        FinishRun();
        m_mode = Mode::Tatami;
        m_tatamiPoints.clear();
        if (r[2] == 4 || r[3] == 5) m_tatami.m_params.density = p;
        else if (r[2] == 20 || r[2] == 21) SetStreamTexture(m_texture1);
        break;
    case 19:
        // Inside a satin the spacing is passed over, so one satin keeps one density. The texture
        // flag picks the prototype that takes the value, hence a texture control has to come
        // before the spacing meant for it.
        if (r[2] == 0 && m_mode != Mode::Satin) {
            DensityParams& d = m_textured ? m_turn.m_params.density : m_satin.m_params.density;
            d.mode = 0;
            d.spacing = p;
        }
        break;
    case 26:
        if (r[2] != 0) break;
        // The pair 19, 1 turns the texture on. Any other pair turns it off and also sets the
        // underlay: 7, 1 gives type 3 with its sizes, the rest type 0.
        if (r[3] == 19 && r[4] == 1) {
            m_textured = true;
            SetStreamTexture(m_texture2);
        } else {
            m_textured = false;
            UnderlayParams& u = m_satin.m_params.underlay;
            if (r[3] == 7 && r[4] == 1) {
                u.type = 3;
                u.inset = 0.2;
                u.step = 2.0;
                u.density = 4.0;
            } else {
                u.type = 0;
            }
        }
        break;
    case 32:
        if (r[2] == 9) (m_textured ? m_turn.m_params.compensation : m_satin.m_params.compensation).bOn = 1;
        break;
    default: break;
    }
}

// The texture flag that a code-26 control at i would leave.
bool StreamTextureAfter(const BYTE* r, bool textured) {
    if (r[2] != 0) return textured;
    return r[3] == 19 && r[4] == 1;
}

StreamDesignReader::SatinNext StreamDesignReader::LookAfterSatinPoint(int i) const {
    int j = i + 1;
    // Steps over the controls that may stand inside a satin. IsControl is false past the last
    // record, which also ends the loop at the end of the stream.
    while (IsControl(j) && (ControlCode(j) == 19 || ControlCode(j) == 26)) {
        if (ControlCode(j) == 26 && StreamTextureAfter(Record(j), m_textured) != m_textured)
            return SatinNext::TextureChange;
        ++j;
    }
    StreamPoint next;
    if (PointAt(j, next) && (next.kind == kStreamSidePoint || next.kind == kStreamCurvePoint))
        return SatinNext::Continues;
    return SatinNext::Ends;
}

// Takes the records in order, each point going to the open object or starting a new one. A satin
// is recognised one record ahead, by the kind of the point that follows.
void StreamDesignReader::Read() {
    bool firstPoint = true;
    for (int i = 0; i < Count(); ++i) {
        if (IsControl(i)) {
            if (m_mode == Mode::Satin) {
                const BYTE* r = Record(i);
                const int code = ControlCode(i);
                // The satin is closed under the old flag, then the control switches it; the last
                // pair carries the outline over into the next satin.
                if (code == 26 && StreamTextureAfter(r, m_textured) != m_textured) {
                    FinishSatin(true);
                    Control(i);
                    continue;
                }
                if (code == 19 || code == 26) {
                    Control(i);
                    continue;
                }
                // Any other control ends the satin before it takes effect.
                FinishSatin(false);
            }
            Control(i);
            continue;
        }
        StreamPoint p;
        if (!PointAt(i, p)) continue;
        if (firstPoint) {
            firstPoint = false;
            StreamPoint next;
            // When the stream's first two points coincide they are the machine's start point and
            // not part of an object. Both records are used up: one by the increment here, one by
            // the loop.
            if (PointAt(i + 1, next) && next.x == p.x && next.y == p.y) {
                OutputMachinePart& m = m_doc.m_output.machine;
                m.bStartPoint = 1;
                m.nStartAlign = 0;
                m.ptStart = {p.x, p.y};
                startPointRead = true;
                ++i;
                continue;
            }
        }
        if (m_mode == Mode::Tatami) {
            TatamiPoint(p);
            continue;
        }
        if (m_mode == Mode::Satin) {
            if (p.kind == kStreamSidePoint || p.kind == kStreamCurvePoint) {
                CCurve& side = m_sides[m_nextSide];
                int kind = p.kind == kStreamCurvePoint ? kNodeArcMiddle : kNodeCorner;
                if (kind == kNodeArcMiddle && side.GetNodeCount() >= 2 && side.m_nodes.GetTail().code == kNodeArcMiddle)
                    kind = kNodeCorner;
                side.AppendNode(p.x, p.y, kind, 0);
                // Points alternate between the sides: 0, 1, 0, 1.
                m_nextSide = 1 - m_nextSide;
                // A texture change ends the satin at its control.
                if (LookAfterSatinPoint(i) == SatinNext::Ends) FinishSatin(false);
                continue;
            }
            FinishSatin(false);
        }
        StreamPoint next;
        // A point followed by a side point opens a satin. It becomes the first node of side 0 and
        // is not added to the run before it, which is finished here.
        if (PointAt(i + 1, next) && next.kind == kStreamSidePoint) {
            FinishRun();
            m_mode = Mode::Satin;
            m_sides[0].AppendNode(p.x, p.y, p.kind == kStreamCurvePoint ? kNodeArcMiddle : kNodeCorner, 0);
            m_nextSide = 1;
            continue;
        }
        AppendToRun(p);
    }
    // The stream may stop without a closing control, so whatever satin or run is still open is
    // built now.
    if (m_mode == Mode::Satin) FinishSatin(false);
    FinishRun();
}

}  // namespace

// Returns 1 for a point and 0 for a null, control or other record. Example: C2 00 3C 00 1E (hex)
// has sign half 12 and kind 2, so x is -60 and y is 30, which come out as -100 and -50. Byte 0 is
// rewritten without its extension marks, so a record must not be decoded in place twice.
int DecodeStreamRecord(BYTE* record, int* x, int* y, int* flags, int* d, int* e) {
    if (!record) return 0;
    const BYTE r0 = record[0];
    if (r0 == kStreamControl || !(r0 & 0x80)) {
        if (flags) *flags = r0;
        if (d) *d = r0 >> 4;
        if (e) *e = r0 & 15;
        return 0;
    }
    int high = r0 >> 4;
    // The lowest bit of the upper half marks an extended x; cleared, it leaves the even values
    // that carry the signs.
    const bool extendedX = (high & 1) != 0;
    high &= ~1;
    int low = r0 & 15;
    // Above 8 the lower half holds an extended y plus the kind: 10 means extended, kind 2. The
    // value 8 itself is a plain kind.
    const bool extendedY = low > 8;
    if (extendedY) low -= 8;
    int mx = record[2] + 128 * record[1] + (extendedX ? kStreamExtension : 0);
    int my = record[4] + 128 * record[3] + (extendedY ? kStreamExtension : 0);
    // 12 negates x, 10 negates y and 14 negates both; other values leave both positive.
    if (high == 12 || high == 14) mx = -mx;
    if (high == 10 || high == 14) my = -my;
    record[0] = static_cast<BYTE>((high << 4) | low);
    // 60 file units become 100. The multiplication comes first so the integer division loses less
    // than one unit.
    if (x) *x = mx * 10 / 6;
    if (y) *y = -(my * 10 / 6);
    if (flags) *flags = record[0];
    if (d) *d = high;
    if (e) *e = low;
    return 1;
}

int CDrawingDoc::ImportStreamDesign(const char* path) {
    GetLegacyImportState().Clear();
    if (!path || m_layers.IsEmpty()) return 0;
    std::vector<BYTE> bytes;
    {
        CFile file;
        if (!file.Open(path, CFile::modeRead | CFile::shareDenyNone)) return 0;
        const ULONGLONG length = file.GetLength();
        // At least one record, and few enough bytes that the length survives the casts to UINT and
        // to the int record count.
        if (length < kStreamRecordBytes || length > 0x7FFFFFF0ULL) return 0;
        bytes.resize(static_cast<size_t>(length));
        if (file.Read(bytes.data(), static_cast<UINT>(length)) != length) return 0;
    }
    auto* layer = static_cast<CLayer*>(m_layers.GetTail());
    // Kept because Read may set the start point before it turns out that there are no objects; the
    // settings are then put back.
    const OutputMachinePart before = m_output.machine;
    StreamDesignReader reader(*this, *layer, bytes);
    reader.Read();
    if (layer->m_objects.IsEmpty()) {
        m_output.machine = before;
        return 0;
    }
    RECT extent = {0, 0, 0, 0};
    RecalcExtent(&extent, 1, 0);
    if (extent.left < 0 || extent.top < 0) {
        // Only a start point read from the file moves with the design.
        const int keep = m_output.machine.bStartPoint;
        if (!reader.startPointRead) m_output.machine.bStartPoint = 0;
        // If either side is negative, both axes move so that the left-top corner lands on 1000,
        // 1000: a left edge at -500 moves by 1500.
        MoveDesign(1000 - extent.left, 1000 - extent.top);
        m_output.machine.bStartPoint = keep;
    }
    SetModifiedFlag(FALSE);
    SetCurrentLayer(m_layers.GetTailPosition());
    if (CDrawingView* view = GetFirstDrawingView()) view->m_cursor.Reset(0);
    return 1;
}
