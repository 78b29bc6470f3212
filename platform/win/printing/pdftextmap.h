// The text map of a PDF file (each embedded font's ToUnicode table, which
// turns the glyphs back into characters for searching and copying).
//
// A CJK font draws a Kangxi radical (U+2F24 ⼤) and the ideograph it stands
// for (U+5927 大) with one glyph. The PDF writer names each glyph by the
// lowest character the font maps to it, so every such ideograph of the
// printed texts came back as its radical look-alike and could not be found.
// Mending names those glyphs by the ideographs themselves.
#pragma once
#include <string>

namespace stitchora::win {

// The PDF with every ToUnicode table's radicals (U+2E80 to U+2FDF) that are
// compatibility forms of a unified ideograph mapped to that ideograph; the
// objects after a changed table move and the cross-reference table follows
// them. A file of another layout (no plain cross-reference table, a
// compressed table) comes back unchanged.
std::string MendPdfTextMaps(const std::string& pdf);

// Mends the PDF file in place (a complete new file replaces it); false when
// it cannot be read or written, which leaves the file as it was.
bool MendPdfTextMapsInFile(const std::string& path);

}  // namespace stitchora::win
