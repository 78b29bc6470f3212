// The document-wide operations (find, replace, convert, the multi-object
// modifications, bounds) answered by the stitch-object classes.
#pragma once

class CObject;
class CStitchRun;
struct DocOpRequest;

// Null when the operation does not apply or changes nothing; the object when
// it applies (or, testOnly, would apply); for code 201 the new object that is
// to take this one's place (the caller owns it).
CObject* ApplyStitchDocOp(CStitchRun* object, DocOpRequest* request, int testOnly);

// The parameter record and link-line block of source into dest when both
// are of the same stitch class; 0 otherwise.
int CopyStitchObjectParams(CStitchRun* dest, CObject* source, int regenerate);
