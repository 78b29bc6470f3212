/*
 * Keeps two tables from format code to handler, one of writers and one of readers, and passes each
 * save or open request to the handler found under its code. Registration fills the tables and the
 * other calls only search them. A request for a code without an entry ends in a warning box and
 * the result 0.
 */
#include "document/filehandlers.h"

#include <map>

#include "foundation/restext.h"
#include "platform/win/winapp.h"

namespace {

constexpr UINT kIdNoReader = 4601;  // "%1: 尚不支持读入这种文件格式"
constexpr UINT kIdNoWriter = 4602;  // "%1: 尚不支持写出这种文件格式"

// Built on the first call, so a handler registered while globals are still being initialised finds
// a ready map.
std::map<int, DesignFileWriter>& Writers() {
    static std::map<int, DesignFileWriter> writers;
    return writers;
}

std::map<int, DesignFileReader>& Readers() {
    static std::map<int, DesignFileReader> readers;
    return readers;
}

template <class Map, class Fn>
void Register(Map& map, int code, Fn fn) {
    if (fn) map[code] = fn;
    else map.erase(code);
}

int NotSupported(const char* path, UINT id) {
    // The text goes in as the path and comes back as the finished message.
    CString text = path ? path : "";
    FormatResString1(text, id);
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

}  // namespace

void RegisterDesignFileWriter(int code, DesignFileWriter writer) { Register(Writers(), code, writer); }
void RegisterDesignFileReader(int code, DesignFileReader reader) { Register(Readers(), code, reader); }

int WriteDesignFileAs(CDrawingDoc& doc, const char* path, int code) {
    auto it = Writers().find(code);
    return it == Writers().end() ? NotSupported(path, kIdNoWriter) : it->second(doc, path, code);
}

DesignFileWriter FindDesignFileWriter(int code) {
    auto it = Writers().find(code);
    return it == Writers().end() ? nullptr : it->second;
}

int ReportNoDesignFileWriter(const char* path) { return NotSupported(path, kIdNoWriter); }

int ReadDesignFileAs(CDrawingView& view, const char* path, int code, int flag) {
    auto it = Readers().find(code);
    return it == Readers().end() ? NotSupported(path, kIdNoReader) : it->second(view, path, code, flag);
}
