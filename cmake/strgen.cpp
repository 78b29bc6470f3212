// Turns the string table (lines "<id>\t<text>", '#' comments) into a C++
// source. In the text, \n, \t and \\ are escapes; every other byte is kept.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: strgen <table.txt> <out.cpp>\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "strgen: cannot read " << argv[1] << "\n";
        return 1;
    }
    std::map<unsigned long, std::string> table;
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos || tab == 0 || line.find_first_not_of("0123456789") != tab) {
            std::cerr << argv[1] << ":" << lineNo << ": expected <id><TAB><text>\n";
            return 1;
        }
        unsigned long id = std::stoul(line.substr(0, tab));
        std::string raw = line.substr(tab + 1), text;
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] == '\\' && i + 1 < raw.size()) {
                char c = raw[i + 1];
                if (c == 'n') { text += '\n'; ++i; continue; }
                if (c == 't') { text += '\t'; ++i; continue; }
                if (c == '\\') { text += '\\'; ++i; continue; }
            }
            text += raw[i];
        }
        if (!table.emplace(id, text).second) {
            std::cerr << argv[1] << ":" << lineNo << ": duplicate id " << id << "\n";
            return 1;
        }
    }
    std::string out = "// Generated from the string table; do not edit.\n"
                      "#include \"platform/base/stringtable.h\"\n"
                      "namespace stitchora::detail {\n"
                      "extern const StringTableEntry kBuiltinStrings[];\n"
                      "const StringTableEntry kBuiltinStrings[] = {\n";
    char buf[8];
    for (auto& [id, text] : table) {
        out += "    {" + std::to_string(id) + "u, \"";
        for (unsigned char c : text) {
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out += buf;
        }
        out += "\"},\n";
    }
    out += "    {0u, nullptr}\n};\n}\n";
    std::ofstream o(std::string(argv[2]) + ".tmp", std::ios::binary);
    o << out;
    o.close();
    if (std::rename((std::string(argv[2]) + ".tmp").c_str(), argv[2]) != 0) {
        std::cerr << "strgen: cannot write " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
