// The main frame's property command: opens the property sheet that matches
// an object's type.
#pragma once

class CObject;
class CWnd;

// Runs the object's sheet modally; the dialog's result, or -1 when the
// object has no sheet here.
int EditObjectProperties(CObject* object, CWnd* parent = nullptr, int editMode = 1);
