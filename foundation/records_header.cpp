#include "foundation/records_header.h"

#include "foundation/recordio.h"
#include "foundation/units.h"
#include "geometry/matrix.h"

void DrawObjectHeader::Init(DrawObjectHeader* header) {
    if (header) *header = DrawObjectHeader();
}

void DrawObjectHeader::Offset(DrawObjectHeader* header, int dx, int dy) {
    if (!header) return;
    header->bounds.left += dx;
    header->bounds.right += dx;
    header->bounds.top += dy;
    header->bounds.bottom += dy;
    header->centreX += dx;
    header->centreY += dy;
    header->refX += dx;
    header->refY += dy;
}

void DrawObjectHeader::UpdateCentre(DrawObjectHeader* header, int setReference) {
    if (!header) return;
    const RECT& r = header->bounds;
    header->centreX = (static_cast<double>(r.left) + r.right) * 0.5;
    header->centreY = (static_cast<double>(r.top) + r.bottom) * 0.5;
    if (setReference) {
        // Integer halves truncate toward zero, as the reference point always has.
        header->refX = static_cast<int>((static_cast<long long>(r.left) + r.right) / 2);
        header->refY = static_cast<int>((static_cast<long long>(r.top) + r.bottom) / 2);
    }
}

int DrawObjectHeader::GetFlagMask(const DrawObjectHeader* header, const void* reference, int mask) {
    if (!header) return 0;
    const bool positive = reference != nullptr;
    int found = 0;
    if ((mask & kVisible) && (header->visible == 1) == positive) found |= kVisible;
    if ((mask & kPrintable) && (header->printable == 1) == positive) found |= kPrintable;
    if ((mask & kEditable) && (header->editable == 1) == positive) found |= kEditable;
    if ((mask & kLocked) && (header->locked == 0) == positive) found |= kLocked;
    return found;
}

DrawObjectHeader* DrawObjectHeader::SetFlags(DrawObjectHeader* header, int positive, int mask) {
    if (!header) return header;
    const BYTE on = positive ? 1 : 0;
    if (mask & kVisible) header->visible = on;
    if (mask & kPrintable) header->printable = on;
    if (mask & kEditable) header->editable = on;
    if (mask & kLocked) header->locked = positive ? 0 : 1;
    return header;
}

void DrawObjectHeader::ApplyLayerFlags(DrawObjectHeader* header, const DrawObjectHeader* layer, int mask) {
    if (!header || !layer) return;
    if (mask & kLayerVisible) header->visible = layer->visible;
    if (mask & kLayerPrintable) header->printable = layer->printable;
    if (mask & kLayerEditable) header->editable = layer->editable;
}

void ObjectStyle::Init(ObjectStyle* style) {
    if (style) *style = ObjectStyle();
}

int ObjectStyle::CopyChanged(ObjectStyle* style, const ObjectStyle* other) {
    if (style->lineWidth != other->lineWidth) style->lineWidth = other->lineWidth;
    style->colour = other->colour;
    style->paletteIndex = other->paletteIndex;
    style->filled = other->filled;
    style->fillColour = other->fillColour;
    return 1;
}

void GroupAttr::Init(GroupAttr* attr) {
    if (attr) *attr = GroupAttr();
}

namespace {

// Preset sizes in 0.1 mm.
constexpr double kPresetSizes[PageSize::kPresetCount][2] = {
    {15240.0, 11176.0}, {12192.0, 9144.0}, {9144.0, 6096.0}, {6096.0, 4572.0},
    {4572.0, 3048.0},   {3048.0, 3048.0},  {2540.0, 2540.0},
};

// Millimetres per unit of a page's display-unit code.
double PageUnitScale(int unit) {
    switch (unit) {
        case kUnitTenthMM: return 0.1;
        case kUnitCM: return 10.0;
        case kUnitM: return 1000.0;
        case kUnitInch: return 25.4;
        case kUnitDesign: return g_dDesignUnitMM;
        default: return 1.0;
    }
}

}  // namespace

void PageSize::SetPreset(PageSize* page, int preset, int unit) {
    if (preset < 0 || preset >= kPresetCount) preset = 3;
    page->preset = static_cast<BYTE>(preset);
    page->width = kPresetSizes[preset][0];
    page->height = kPresetSizes[preset][1];
    page->unit = 0;
    const double f = 0.1 / PageUnitScale(unit);
    if (f != 1.0) {
        page->unit = static_cast<signed char>(unit);
        page->width *= f;
        page->height *= f;
    }
}

int SameUnitScale(const PageSize& a, const PageSize& b) {
    const double fa = PageUnitScale(a.unit) / g_dDesignUnitMM;
    const double fb = PageUnitScale(b.unit) / g_dDesignUnitMM;
    return (a.width * fa == b.width * fb && a.height * fa == b.height * fb) ? 1 : 0;
}

// ---- stored forms ----

void SerializeDrawObjectHeader(CArchive& ar, DrawObjectHeader& header) {
    SerializeRecord(ar, header, "DrawObjectHeader", [](RecordIO& io, DrawObjectHeader& h) {
        io.Block(56, [&](RecordBlock& b) {
            b.Int(0, h.type);
            b.Double(8, h.centreX);
            b.Double(16, h.centreY);
            b.Int(24, h.bounds.left);
            b.Int(28, h.bounds.top);
            b.Int(32, h.bounds.right);
            b.Int(36, h.bounds.bottom);
            b.Int(40, h.refX);
            b.Int(44, h.refY);
            b.Byte(48, h.visible);
            b.Byte(49, h.printable);
            b.Byte(50, h.editable);
            b.Byte(51, h.locked);
        });
    });
}

namespace {

void StyleFields(RecordIO& io, ObjectStyle& s) {
    io.Version0();
    io.Int(s.role);
    io.Int(s.patternIndex);
    io.Byte(s.styleA);
    // The link belongs to the owner's pattern list; it is rebuilt from the index.
    if (io.IsLoading()) s.patternLink = nullptr;
}

void StylePen(RecordIO& io, ObjectStyle& s) {
    io.Version0();
    io.Double(s.lineWidth);
    io.Dword(s.colour);
    io.Int(s.paletteIndex);
    io.Int(s.styleB);
    io.Byte(s.styleC);
    io.Byte(s.styleD);
    // The pen part is 30 bytes: a reserved word follows the style bytes.
    io.Raw(4, [](RecordBlock&) {});
}

}  // namespace

void SerializeObjectStyleFields(CArchive& ar, ObjectStyle& style) {
    SerializeRecord(ar, style, "ObjectStyle", StyleFields);
}

void SerializeObjectStylePen(CArchive& ar, ObjectStyle& style) {
    SerializeRecord(ar, style, "ObjectStyle", StylePen);
}

void SerializeObjectStyle(CArchive& ar, ObjectStyle& style) {
    SerializeRecord(ar, style, "ObjectStyle", [](RecordIO& io, ObjectStyle& s) {
        if (io.Version(1, {0, 1}) == 0) {
            // The old raw block; filled and fill colour are not in it.
            io.Raw(40, [&](RecordBlock& b) {
                b.Int(0, s.role);
                b.Int(8, s.patternIndex);
                b.Byte(12, s.styleA);
                b.Double(16, s.lineWidth);
                b.Dword(24, s.colour);
                b.Int(28, s.paletteIndex);
                b.Int(32, s.styleB);
                b.Byte(36, s.styleC);
                b.Byte(37, s.styleD);
            });
            s.patternLink = nullptr;
            return;
        }
        StyleFields(io, s);
        StylePen(io, s);
        io.Version0();
        io.Int(s.filled);
        io.Dword(s.fillColour);
    });
}

void SerializeGroupAttr(CArchive& ar, GroupAttr& attr) {
    SerializeRecord(ar, attr, "GroupAttr", [](RecordIO& io, GroupAttr& a) {
        io.Version0();
        io.Int(a.words[0]);
        io.Int(a.words[1]);
    });
}

void SerializeMatrix(CArchive& ar, AffineMatrix& matrix) {
    SerializeRecord(ar, matrix, "AffineMatrix", [](RecordIO& io, AffineMatrix& m) {
        for (auto& row : m.m)
            for (double& v : row) io.Double(v);
    });
}
