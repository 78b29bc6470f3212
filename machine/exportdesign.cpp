#include "machine/exportdesign.h"

#include "document/filehandlers.h"

int ExportDesign(CDrawingDoc* doc, const char* path, int code) {
    return doc ? WriteDesignFileAs(*doc, path, code) : 0;
}
