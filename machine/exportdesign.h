// Writing a design as a machine file of a format.
#pragma once

class CDrawingDoc;

// Compiles and writes the design as the format's machine file through the
// format's registered writer; 1 on success, 0 (with the reason shown) when
// the format has no writer yet or the write fails. The document's output
// record is used unchanged.
int ExportDesign(CDrawingDoc* doc, const char* path, int code);
