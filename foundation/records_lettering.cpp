/*
 * Resets the lettering, page-layout and digitizer records to their declared defaults and stores
 * three of them. One lambda per record names its fields, and the same sequence serves reading and
 * writing. The order of the io calls is therefore the file layout, and moving or dropping one
 * shifts everything behind it.
 */
#include "foundation/records_lettering.h"

#include "foundation/recordio.h"

void TextFontSpec::Init(TextFontSpec& p) { p = TextFontSpec(); }
void TextLayoutParams::Init(TextLayoutParams& p) { p = TextLayoutParams(); }
void PageLayoutState::Init(PageLayoutState& s) { s = PageLayoutState(); }
void InputMapping::Init(InputMapping& m) { m = InputMapping(); }

void SerializeTextFontParams(CArchive& ar, TextFontSpec& params) {
    SerializeRecord(ar, params, "TextFontSpec", [](RecordIO& io, TextFontSpec& p) {
        io.Version0();
        io.String(p.face);
        io.Double(p.size);
        io.Double(p.width);
        io.Int(p.bold);
        io.Int(p.italic);
        io.Int(p.underline);
        for (double& v : p.extra) io.Double(v);
    });
}

void SerializeTextLayoutParams(CArchive& ar, TextLayoutParams& params) {
    SerializeRecord(ar, params, "TextLayoutParams", [](RecordIO& io, TextLayoutParams& p) {
        io.Version0();
        io.Int(p.reserved);
        io.Double(p.charGap);
        io.Double(p.widthFactor);
        io.Double(p.lineGap);
        io.Int(p.flag);
    });
}

void SerializeInputMapping(CArchive& ar, InputMapping& mapping) {
    SerializeRecord(ar, mapping, "InputMapping", [](RecordIO& io, InputMapping& m) {
        io.Version0();
        io.Int(m.registered);
        io.Double(m.scaleAlong);
        io.Double(m.scaleAcross);
        // Each point goes out as its own 8-byte unit in array order, x at offset 0 and y at 4.
        for (POINT& pt : m.refPoints)
            io.Raw(8, [&](RecordBlock& b) {
                b.Int(0, pt.x);
                b.Int(4, pt.y);
            });
        io.Int(m.useAngle);
        io.Double(m.angle);
        io.Int(m.areaOn);
        // The rectangle is split into two corners of 8 bytes each, left and top first.
        io.Raw(8, [&](RecordBlock& b) {
            b.Int(0, m.inputArea.left);
            b.Int(4, m.inputArea.top);
        });
        io.Raw(8, [&](RecordBlock& b) {
            b.Int(0, m.inputArea.right);
            b.Int(4, m.inputArea.bottom);
        });
    });
}
