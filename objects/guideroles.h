// Roles of the objects in a stitch object's guide list, and the outlines
// they lend to an outline holder.
#pragma once

class CObject;
class CObList;
class CObjectHolder;
class CText;

enum : int {
    kRoleOutline = 1,
    kRoleEntryPoint = 13,
    kRoleExitPoint = 14,
    kRoleCrossLine = 15,
    kRoleHole = 16,
};

// The first two words of an object's role record: the role code and its flag.
struct ObjectRoleField {
    int role = 0;
    int flag = 0;
};

// False for objects without a role record.
bool GetObjectRoleField(const CObject* obj, ObjectRoleField& field);
// Appends copies of the object's outlines to the holder (a character cell
// or a text gives those of its glyphs); returns how many, 0 without any.
int AddObjectOutline(const CObject* obj, CObjectHolder& holder);
// The first lettering text of role 1 in the list, or null.
CText* FindFirstTextOfRole1(const CObList& list);
