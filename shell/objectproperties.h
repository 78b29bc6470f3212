// The property sheets by type: the frame's property commands look the
// object's (or pattern's) type up in a table of rows, each of which runs one
// sheet modally. A type without a row opens nothing.
#pragma once
#include <functional>

class CObject;
class CWnd;
struct AffineMatrix;

// What a row's sheet is given.
struct PropertySheetCall {
    CObject* object = nullptr;   // the object or the pattern
    CWnd* parent = nullptr;
    int apply = 1;               // the sheet changes the object on OK
    int page = 0;                // the page the caller asks for
    AffineMatrix* matrix = nullptr;  // container sheets: the transform on OK
};
// Runs the sheet; its DoModal result.
using PropertySheetRow = std::function<int(const PropertySheetCall&)>;

// The answer for a type without a sheet.
constexpr int kNoPropertySheet = 2;

enum class PropertySheetTable { Object, Container, Pattern };
// Adds a row (a row of the same type is replaced); an empty row removes it.
// Answers the row the type had before (empty when none), so that a caller
// replacing a sheet for a while can put the old one back.
PropertySheetRow RegisterPropertySheet(PropertySheetTable table, int type, PropertySheetRow row);

// The sheet of the object's type; kNoPropertySheet without one.
int EditObjectProperties(CObject* object, CWnd* parent = nullptr, int editMode = 1, int page = 0);
// Pictures, embedded objects and groups: the transform the sheet made goes
// into matrix (identity first).
int EditContainerPropertiesSheet(CObject* object, CWnd* parent, AffineMatrix* matrix);
// The sheet of the pattern's type; kNoPropertySheet without a pattern or a
// sheet.
int EditPatternPropertiesSheet(CObject* pattern, CWnd* parent, int apply);
