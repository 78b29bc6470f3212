/*
 * Looks up texts by number in two layers: an optional language table and, for ids it lacks, the
 * built-in one. The built-in table is filled on first use and then stays; loading a language file
 * swaps the other layer and a reset removes it. Returned pointers lead into these tables, so one
 * taken from the language layer is valid only until the next swap or reset.
 */
#include "platform/base/stringtable.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>

namespace stitchora::detail {
extern const StringTableEntry kBuiltinStrings[];
}

namespace {
using Table = std::unordered_map<UINT, std::string>;

const Table& builtin() {
    static const Table t = [] {
        Table m;
        // An entry with a null text ends the array. emplace keeps the first of two equal ids,
        // whereas in a language file the later line wins.
        for (const auto* e = stitchora::detail::kBuiltinStrings; e->text; ++e) m.emplace(e->id, e->text);
        return m;
    }();
    return t;
}

std::unique_ptr<Table>& language() {
    static std::unique_ptr<Table> t;
    return t;
}

bool parseLine(const std::string& line, UINT& id, std::string& text) {
    auto tab = line.find('\t');
    // Demands one to nine digits before the tab: the largest id, 999999999, fits a 32-bit UINT,
    // and stoul cannot fail.
    if (tab == std::string::npos || tab == 0 || tab > 9 || line.find_first_not_of("0123456789") != tab) return false;
    id = static_cast<UINT>(std::stoul(line.substr(0, tab)));
    text.clear();
    for (size_t i = tab + 1; i < line.size(); ++i) {
        // An unknown escape, or a backslash at the end of the line, is kept as it stands.
        if (line[i] == '\\' && i + 1 < line.size()) {
            char c = line[i + 1];
            if (c == 'n') { text += '\n'; ++i; continue; }
            if (c == 't') { text += '\t'; ++i; continue; }
            if (c == '\\') { text += '\\'; ++i; continue; }
        }
        text += line[i];
    }
    return true;
}
}  // namespace

const char* FindResourceString(UINT id) {
    if (const auto& lang = language()) {
        auto it = lang->find(id);
        if (it != lang->end()) return it->second.c_str();
    }
    return FindBuiltinResourceString(id);
}

const char* FindBuiltinResourceString(UINT id) {
    auto it = builtin().find(id);
    return it == builtin().end() ? nullptr : it->second.c_str();
}

bool LoadLanguageStringTable(const char* path) {
    std::ifstream in(path ? path : "", std::ios::binary);
    if (!in) return false;
    auto table = std::make_unique<Table>();
    std::string line, text;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        UINT id;
        // One bad line drops the whole new table; the active one is replaced only after the last
        // line has passed.
        if (!parseLine(line, id, text)) return false;
        (*table)[id] = text;
    }
    language() = std::move(table);
    return true;
}

void ResetLanguageStringTable() { language().reset(); }

int AfxLoadString(UINT id, char* buf, UINT size) {
    const char* t = FindResourceString(id);
    if (!buf || size == 0) return 0;
    if (!t) { buf[0] = 0; return 0; }
    // Leaves room for the terminator: size 4 and the text Hello store Hel and return 3.
    size_t n = std::min(std::strlen(t), static_cast<size_t>(size - 1));
    std::memcpy(buf, t, n);
    buf[n] = 0;
    return static_cast<int>(n);
}
