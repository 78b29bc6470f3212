// The tie decision: whether a stitch object is tied in at its start and tied
// off at its end, from its link-line record and from where the neighbouring
// objects end and begin; and the rule that decides whether a transform keeps
// an object's needle points instead of regenerating them.
#pragma once

class CObject;
class CStitch;
struct AffineMatrix;
struct LinkLineParams;
struct NeedlePoint;

struct TieRequest {
    int tieOffType = 0;  // 0 none, else FixType + 1
    int tieInType = 0;   // 0 none, else LockType + 1
    double length = 1.0;
    int count = 1;
};

// Where the previous object ended and the next one begins (design units). The
// generators fill it object by object while they stitch a design in order.
struct TieContext {
    int previousValid = 0;
    const NeedlePoint* previousLast = nullptr;
    const NeedlePoint* previousLastNeedle = nullptr;
    int previousEndX = 0;
    int previousEndY = 0;
    int ownStartValid = 0;
    int ownEndValid = 0;
    int ownStartX = 0;
    int ownStartY = 0;
    int ownEndX = 0;
    int ownEndY = 0;
    int nextValid = 0;
    const NeedlePoint* nextFirst = nullptr;
    const NeedlePoint* nextFirstNeedle = nullptr;
    int nextStartX = 0;
    int nextStartY = 0;
};

// The saved next part of the context.
struct TieNext {
    int valid = 0;
    const NeedlePoint* first = nullptr;
    const NeedlePoint* firstNeedle = nullptr;
    int x = 0;
    int y = 0;
};

extern TieContext g_tieContext;

int DecideTies(const LinkLineParams& params, TieRequest& request);
void SetTiePrevious(const CStitch* stitch, int endX, int endY);
void SetTieNextPoint(int x, int y);
void RestoreTieNext(const TieNext& saved);
TieNext SaveTieNext();
void SetTieOwnEnds(int startX, int startY, int endX, int endY);
void EnableTieContext(int on);

// stitch is the object's container (null: no object).
void TransformKeepsStitches(const AffineMatrix& matrix, const CStitch* stitch, int& applyToRotation,
                            int& applyToMirror);
