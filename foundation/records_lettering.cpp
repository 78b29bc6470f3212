#include "foundation/records_lettering.h"

#include "foundation/recordio.h"

void TextFontParams::Init(TextFontParams& p) { p = TextFontParams(); }
void TextLayoutParams::Init(TextLayoutParams& p) { p = TextLayoutParams(); }
void PageLayoutState::Init(PageLayoutState& s) { s = PageLayoutState(); }
void InputMapping::Init(InputMapping& m) { m = InputMapping(); }

void SerializeTextFontParams(CArchive& ar, TextFontParams& params) {
    SerializeRecord(ar, params, "TextFontParams", [](RecordIO& io, TextFontParams& p) {
        io.Version0();
        io.String(p.faceName);
        io.Double(p.valueA);
        io.Double(p.valueB);
        io.Int(p.wordC);
        io.Int(p.wordD);
        io.Int(p.wordE);
        io.Double(p.valueF);
        io.Double(p.valueG);
        io.Double(p.valueH);
    });
}

void SerializeTextLayoutParams(CArchive& ar, TextLayoutParams& params) {
    SerializeRecord(ar, params, "TextLayoutParams", [](RecordIO& io, TextLayoutParams& p) {
        io.Version0();
        io.Int(p.wordA);
        io.Double(p.valueB);
        io.Double(p.valueC);
        io.Double(p.valueD);
        io.Int(p.wordE);
    });
}

void SerializeInputMapping(CArchive& ar, InputMapping& mapping) {
    SerializeRecord(ar, mapping, "InputMapping", [](RecordIO& io, InputMapping& m) {
        io.Version0();
        io.Int(m.registered);
        io.Double(m.scaleAlong);
        io.Double(m.scaleAcross);
        for (POINT& pt : m.refPoints)
            io.Raw(8, [&](RecordBlock& b) {
                b.Int(0, pt.x);
                b.Int(4, pt.y);
            });
        io.Int(m.useAngle);
        io.Double(m.angle);
        io.Int(m.wordA);
        io.Raw(8, [&](RecordBlock& b) { b.Double(0, m.valueB); });
        io.Raw(8, [&](RecordBlock& b) { b.Double(0, m.valueC); });
    });
}
