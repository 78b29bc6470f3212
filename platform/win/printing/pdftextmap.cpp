/*
 * Rewrites the ToUnicode tables inside a PDF held in memory and corrects the byte offsets this
 * shifts. MendPdfTextMaps checks the layout, then TableEdits finds the streams and hands each to
 * MendCMap, which parses it with ReadCMap, swaps characters and prints it with WriteCMap. Changes
 * travel as Edit records whose positions refer to the old bytes, so they can be gathered in any
 * order and applied in one pass at the end. Moved derives new offsets from the same records, so
 * the stream edits must be complete before a cross-reference entry is computed.
 */
#include "platform/win/printing/pdftextmap.h"

#include <QSaveFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

namespace stitchora::win {

namespace {

constexpr char16_t kFirstRadical = 0x2E80;  // CJK Radicals Supplement
constexpr char16_t kLastRadical = 0x2FDF;   // end of the Kangxi Radicals
constexpr size_t kCharsPerBlock = 100;       // the most a bfchar block may hold

// The unified ideograph a radical is a compatibility form of, or the unit
// itself.
char16_t IdeographOf(char16_t unit) {
    if (unit < kFirstRadical || unit > kLastRadical) return unit;
    // Compatibility normalization does the lookup: U+2F24 becomes U+5927. A radical without such a
    // mapping comes back as itself and is kept.
    const QString n = QString(QChar(unit)).normalized(QString::NormalizationForm_KC);
    if (n.size() != 1 || n.at(0).unicode() == unit) return unit;
    const char16_t ideograph = n.at(0).unicode();
    // A result below U+3400, where the unified ideographs begin, is refused and the radical stays.
    return ideograph >= 0x3400 ? ideograph : unit;
}

// ---------------------------------------------------------------- the table

struct CMapText {
    // Ends at the start of the line that holds the first block, so the old entry count is not part
    // of it.
    std::string head;  // up to the first character block
    std::string tail;  // after the last one
    std::map<uint32_t, std::u16string> chars;
    // Width of a written code; 4 stands when the table declares no code space range.
    int codeDigits = 4;
};

// Yields a value for every input, an empty vector for "<>", so ReadCMap dereferences it unchecked.
std::optional<std::vector<uint8_t>> HexBytes(const std::string& hex) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (std::isxdigit(static_cast<unsigned char>(c))) digits += c;
    // An odd last digit counts as followed by 0: <ABC> gives AB C0.
    if (digits.size() % 2) digits += '0';
    for (size_t i = 0; i + 1 < digits.size(); i += 2) out.push_back(static_cast<uint8_t>(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

// Big-endian: the bytes 01 41 give 0x0141.
uint32_t CodeOf(const std::vector<uint8_t>& bytes) {
    uint32_t v = 0;
    for (uint8_t b : bytes) v = (v << 8) | b;
    return v;
}

// Reads big-endian UTF-16. <2F24> gives one unit, <D840DC0B> two (a surrogate pair); an odd last
// byte is dropped.
std::u16string UnitsOf(const std::vector<uint8_t>& bytes) {
    std::u16string s;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) s += static_cast<char16_t>((bytes[i] << 8) | bytes[i + 1]);
    return s;
}

// The tokens of the character blocks: hex strings, brackets and words.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
        } else if (c == '<') {
            const size_t end = text.find('>', i);
            // An unclosed hex string discards all tokens. ReadCMap then returns a table without
            // characters, in which MendCMap finds nothing to change.
            if (end == std::string::npos) return {};
            tokens.push_back(text.substr(i, end - i + 1));
            i = end + 1;
        } else if (c == '[' || c == ']') {
            tokens.emplace_back(1, c);
            ++i;
        } else {
            size_t end = i;
            while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) && text[end] != '<' &&
                   text[end] != '[' && text[end] != ']')
                ++end;
            tokens.push_back(text.substr(i, end - i));
            i = end;
        }
    }
    return tokens;
}

bool IsHex(const std::string& t) { return t.size() >= 2 && t.front() == '<' && t.back() == '>'; }

// Reads the character blocks of a ToUnicode table; nothing when it is not
// one or holds something this reader does not know.
std::optional<CMapText> ReadCMap(const std::string& text) {
    if (text.find("begincmap") == std::string::npos) return std::nullopt;
    // npos is the largest size_t, so min picks whichever block word exists, or the earlier of the
    // two.
    const size_t first = std::min(text.find("beginbfchar"), text.find("beginbfrange"));
    if (first == std::string::npos) return std::nullopt;
    const size_t lastChar = text.rfind("endbfchar");
    const size_t lastRange = text.rfind("endbfrange");
    size_t end = 0;
    // 9 and 10 are the lengths of the two end words; the tail begins right behind the later one.
    if (lastChar != std::string::npos) end = std::max(end, lastChar + 9);
    if (lastRange != std::string::npos) end = std::max(end, lastRange + 10);
    // Back up to the start of the line so that the count in "3 beginbfchar" falls into the
    // replaced part. Left in the head, it would stand before the new counts WriteCMap prints.
    size_t start = text.rfind('\n', first);
    start = start == std::string::npos ? 0 : start + 1;
    if (end <= start) return std::nullopt;
    CMapText cmap;
    cmap.head = text.substr(0, start);
    cmap.tail = text.substr(end);
    const size_t space = cmap.head.find("begincodespacerange");
    if (space != std::string::npos) {
        const size_t lt = cmap.head.find('<', space), gt = cmap.head.find('>', space);
        // The digits between the first pair of brackets: <0000> gives 4. WriteCMap pads the codes
        // to this width to match the declared code space.
        if (lt != std::string::npos && gt != std::string::npos && gt > lt) cmap.codeDigits = static_cast<int>(gt - lt - 1);
    }
    const std::vector<std::string> t = Tokens(text.substr(start, end - start));
    enum class Block { None, Char, Range } block = Block::None;
    for (size_t i = 0; i < t.size();) {
        if (t[i] == "beginbfchar") block = Block::Char, ++i;
        else if (t[i] == "beginbfrange") block = Block::Range, ++i;
        else if (t[i] == "endbfchar" || t[i] == "endbfrange") block = Block::None, ++i;
        else if (block == Block::Char && i + 1 < t.size() && IsHex(t[i]) && IsHex(t[i + 1])) {
            cmap.chars[CodeOf(*HexBytes(t[i]))] = UnitsOf(*HexBytes(t[i + 1]));
            i += 2;
        } else if (block == Block::Range && i + 2 < t.size() && IsHex(t[i]) && IsHex(t[i + 1])) {
            const uint32_t lo = CodeOf(*HexBytes(t[i])), hi = CodeOf(*HexBytes(t[i + 1]));
            // Limits a range to 65536 codes, which bounds the entries one line of the table can
            // create.
            if (hi < lo || hi - lo > 0xFFFF) return std::nullopt;
            if (IsHex(t[i + 2])) {
                std::u16string units = UnitsOf(*HexBytes(t[i + 2]));
                if (units.empty()) return std::nullopt;
                // Only the last unit counts up: <0003> <0005> <2F24> maps 3 to U+2F24, 4 to U+2F25
                // and 5 to U+2F26.
                for (uint32_t code = lo; code <= hi; ++code) {
                    cmap.chars[code] = units;
                    ++units.back();
                }
                i += 3;
            } else if (t[i + 2] == "[") {
                i += 3;
                // The bracket form lists one string per code, counting up from lo until the
                // closing bracket.
                for (uint32_t code = lo; i < t.size() && t[i] != "]"; ++i, ++code) {
                    if (!IsHex(t[i])) return std::nullopt;
                    cmap.chars[code] = UnitsOf(*HexBytes(t[i]));
                }
                if (i >= t.size()) return std::nullopt;
                ++i;
            } else {
                return std::nullopt;
            }
        } else if (block == Block::None && std::all_of(t[i].begin(), t[i].end(), ::isdigit)) {
            ++i;  // the count before a block
        } else {
            // One unknown token gives up the whole table. Everything between head and tail is
            // printed anew from chars, so a skipped token would be lost from the file.
            return std::nullopt;
        }
    }
    return cmap;
}

std::string Hex(uint32_t v, int digits) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%0*X", digits, v);
    return buf;
}

// Ranges are not restored: each code gets its own bfchar line, in ascending order since the map is
// sorted. 250 characters make blocks of 100, 100 and 50.
std::string WriteCMap(const CMapText& cmap) {
    std::string out = cmap.head;
    std::vector<std::pair<uint32_t, std::u16string>> all(cmap.chars.begin(), cmap.chars.end());
    for (size_t at = 0; at < all.size(); at += kCharsPerBlock) {
        const size_t n = std::min(kCharsPerBlock, all.size() - at);
        out += std::to_string(n) + " beginbfchar\n";
        for (size_t k = at; k < at + n; ++k) {
            out += "<" + Hex(all[k].first, cmap.codeDigits) + "> <";
            for (char16_t u : all[k].second) out += Hex(u, 4);
            out += ">\n";
        }
        out += "endbfchar\n";
    }
    out += cmap.tail;
    return out;
}

// The mended table, or nothing when it needs no mending.
std::optional<std::string> MendCMap(const std::string& text) {
    std::optional<CMapText> cmap = ReadCMap(text);
    if (!cmap) return std::nullopt;
    bool changed = false;
    for (auto& [code, units] : cmap->chars) {
        // A glyph that maps to several units, such as a ligature or a surrogate pair, keeps its
        // text.
        if (units.size() != 1) continue;
        const char16_t ideograph = IdeographOf(units[0]);
        if (ideograph == units[0]) continue;
        units[0] = ideograph;
        changed = true;
    }
    // Without this, an unaffected table would still be reprinted in another form and move the
    // objects behind it.
    if (!changed) return std::nullopt;
    return WriteCMap(*cmap);
}

// ---------------------------------------------------------------- the file

struct Edit {
    // Offset in the old file, even when earlier edits change the length of what precedes it.
    size_t at;
    size_t length;
    std::string text;
};

// The value of "/Length n" in a dictionary (a direct number only).
std::optional<std::pair<size_t, size_t>> LengthDigits(const std::string& pdf, size_t dictStart, size_t dictEnd) {
    // The result is the offset and the number of the digits, so the caller can both read the
    // number and replace it. For "/Length 512 >>" it is the offset of the 5, and 3.
    const size_t key = pdf.find("/Length", dictStart);
    if (key == std::string::npos || key >= dictEnd) return std::nullopt;
    size_t i = key + 7;
    while (i < dictEnd && std::isspace(static_cast<unsigned char>(pdf[i]))) ++i;
    size_t j = i;
    while (j < dictEnd && std::isdigit(static_cast<unsigned char>(pdf[j]))) ++j;
    if (j == i) return std::nullopt;
    size_t k = j;
    while (k < dictEnd && std::isspace(static_cast<unsigned char>(pdf[k]))) ++k;
    // A second number means the length is a reference such as "12 0 R"; the 12 is then an object
    // number, not a byte count.
    if (k < dictEnd && std::isdigit(static_cast<unsigned char>(pdf[k]))) return std::nullopt;  // "n 0 R"
    return std::make_pair(i, j - i);
}

// The edits that mend every plain ToUnicode stream of the file.
std::vector<Edit> TableEdits(const std::string& pdf) {
    std::vector<Edit> edits;
    size_t from = 0;
    for (;;) {
        const size_t kw = pdf.find("stream", from);
        if (kw == std::string::npos) break;
        from = kw + 6;
        // "endstream" contains the keyword too and opens no data.
        if (kw >= 3 && pdf.compare(kw - 3, 3, "end") == 0) continue;
        size_t data = kw + 6;
        if (data < pdf.size() && pdf[data] == '\r') ++data;
        // Data begins after CR LF or LF; the word followed by anything else is no stream start.
        if (data >= pdf.size() || pdf[data] != '\n') continue;
        ++data;
        const size_t dictEnd = pdf.rfind(">>", kw);
        const size_t obj = pdf.rfind(" obj", kw);
        // A ">>" that lies before the nearest " obj" belongs to an earlier object, so this one has
        // no dictionary to read.
        if (dictEnd == std::string::npos || obj == std::string::npos || dictEnd < obj) continue;
        // When "/Filter" is absent, find returns npos, which is not below dictEnd, so the stream
        // goes on to be examined.
        if (pdf.find("/Filter", obj) < dictEnd) continue;  // a compressed stream is left alone
        const auto digits = LengthDigits(pdf, obj, dictEnd);
        if (!digits) continue;
        const size_t length = std::stoul(pdf.substr(digits->first, digits->second));
        if (data + length > pdf.size()) continue;
        // Continue behind the data, so that the word "stream" within it is not taken for a
        // keyword.
        from = data + length;
        const std::optional<std::string> mended = MendCMap(pdf.substr(data, length));
        if (!mended) continue;
        // Two edits per table: the number in the dictionary and the data. Changing one without the
        // other would leave a length that does not fit the stream.
        edits.push_back({digits->first, digits->second, std::to_string(mended->size())});
        edits.push_back({data, length, *mended});
    }
    return edits;
}

// Where an offset of the old file lies in the new one.
size_t Moved(size_t offset, const std::vector<Edit>& edits) {
    // Adds up the growth of the edits before the offset. If the length goes from "98" to "102" and
    // the data from 98 to 102 bytes, later objects move by 1 + 4 = 5. The object that holds the
    // table stays, as both edits lie behind its start.
    long long shift = 0;
    for (const Edit& e : edits)
        if (e.at < offset) shift += static_cast<long long>(e.text.size()) - static_cast<long long>(e.length);
    return static_cast<size_t>(static_cast<long long>(offset) + shift);
}

}  // namespace

std::string MendPdfTextMaps(const std::string& pdf) {
    const size_t startxref = pdf.rfind("startxref");
    if (startxref == std::string::npos) return pdf;
    size_t xref = 0;
    {
        std::istringstream in(pdf.substr(startxref + 9, 32));
        // The offset must lead to the word "xref"; a file that keeps its cross-references in a
        // stream fails here and is returned as it is.
        if (!(in >> xref) || xref >= startxref || pdf.compare(xref, 4, "xref") != 0) return pdf;
    }
    const size_t trailer = pdf.find("trailer", xref);
    if (trailer == std::string::npos || trailer > startxref) return pdf;
    // An absent "/Prev" gives npos, which is not below startxref, so the file passes.
    if (pdf.find("/Prev", trailer) < startxref) return pdf;  // updated files are left alone
    std::vector<Edit> edits = TableEdits(pdf);
    if (edits.empty()) return pdf;
    // The cross-reference entries: "oooooooooo ggggg n" lines of 20 bytes.
    std::vector<Edit> offsets;
    size_t i = xref + 4;
    while (i < trailer) {
        while (i < trailer && std::isspace(static_cast<unsigned char>(pdf[i]))) ++i;
        if (i >= trailer) break;
        unsigned first = 0, count = 0;
        int used = 0;
        // A section header such as "0 6" gives the first object number and the count of entries;
        // only the count is needed to walk them.
        if (std::sscanf(pdf.c_str() + i, "%u %u%n", &first, &count, &used) != 2) return pdf;
        i += static_cast<size_t>(used);
        while (i < trailer && (pdf[i] == ' ' || pdf[i] == '\r' || pdf[i] == '\n')) ++i;
        for (unsigned k = 0; k < count; ++k, i += 20) {
            if (i + 18 > trailer) return pdf;
            // Free entries ("f") hold no file offset to correct.
            if (pdf[i + 17] != 'n') continue;
            const size_t old = std::stoul(pdf.substr(i, 10));
            char buf[16];
            // Ten digits replace ten digits, so the table keeps its size and these edits shift
            // nothing themselves.
            std::snprintf(buf, sizeof buf, "%010zu", Moved(old, edits));
            offsets.push_back({i, 10, buf});
        }
    }
    {
        size_t at = startxref + 9;
        while (at < pdf.size() && std::isspace(static_cast<unsigned char>(pdf[at]))) ++at;
        size_t end = at;
        while (end < pdf.size() && std::isdigit(static_cast<unsigned char>(pdf[end]))) ++end;
        // The closing offset must follow the table as well, or a reader would look for it at the
        // old place.
        offsets.push_back({at, end - at, std::to_string(Moved(xref, edits))});
    }
    edits.insert(edits.end(), offsets.begin(), offsets.end());
    // The copy loop runs forward through the old bytes once, so the edits must be in order of
    // position and must not overlap.
    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.at < b.at; });
    std::string out;
    out.reserve(pdf.size() + 1024);
    size_t at = 0;
    for (const Edit& e : edits) {
        out.append(pdf, at, e.at - at);
        out += e.text;
        at = e.at + e.length;
    }
    out.append(pdf, at, std::string::npos);
    return out;
}

bool MendPdfTextMapsInFile(const std::string& path) {
    std::string pdf;
    {
        // The block closes the input before the file is replaced below.
        std::ifstream in(path, std::ios::binary);
        if (!in) return false;
        std::ostringstream ss;
        ss << in.rdbuf();
        pdf = ss.str();
    }
    const std::string mended = MendPdfTextMaps(pdf);
    // Nothing to mend counts as success, and the file is not written at all.
    if (mended == pdf) return true;
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failed write
    // leaves the old file whole.
    QSaveFile out(QString::fromStdString(path));
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(mended.data(), static_cast<qint64>(mended.size())) != static_cast<qint64>(mended.size())) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

}  // namespace stitchora::win
