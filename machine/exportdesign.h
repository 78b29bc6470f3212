// Writing a design as a machine file of a format.
#pragma once

class CDrawingDoc;

// Compiles the design in the work buffer and writes it: DST (2200) here,
// the path formats 2001 to 2004 through their writers; a writer registered
// for the format (document/filehandlers.h) takes precedence. The document's
// output parameters keep the format and what validation and compilation put
// there. 1 when the file was written; 0 with the reason shown otherwise, an
// existing file then left as it was.
int ExportDesign(CDrawingDoc* doc, const char* path, int format);
