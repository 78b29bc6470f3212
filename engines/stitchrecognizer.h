// The stitch recognition engine: turns the needle points of a tape, block by
// block, into editable stitch objects (runs, satins and tatamis) whose guides
// could regenerate them; what it cannot recognise stays a tape. It never
// changes, drops or reorders a needle point: it only decides how the points
// are divided into objects.
#pragma once
#include <cstddef>
#include <memory>

#include "foundation/memarena.h"
#include "platform/base/collections.h"

class CNeedleStitch;
class CTape;
class CWnd;
struct NeedlePoint;

class CStitchRecognizer {
public:
    // Work buffers for blocks of up to pointCount points (never fewer than
    // 16). The window only owns the progress display.
    CStitchRecognizer(CWnd* mainWindow, int pointCount);
    virtual ~CStitchRecognizer();
    CStitchRecognizer(const CStitchRecognizer&) = delete;
    CStitchRecognizer& operator=(const CStitchRecognizer&) = delete;

    // count input units make factor design units; tapes are in 0.1 mm with
    // 10 design units to each, (1, 10.0). A count <= 0 or a factor that is
    // not a finite positive number is ignored.
    void SetScale(int count, double factor);
    // Recognises every block of the tape into new objects, tidies them and
    // inserts them into result after position (null: at the end); the
    // number inserted. The tape is left as it is.
    virtual int RecognizeTape(const CTape* tape, CObList& result, POSITION after = nullptr);
    // Gives the work buffers back before the engine goes.
    void Free();

    int GetPointCount() const { return m_nPointCount; }
    int GetScaleCount() const { return m_nScaleCount; }
    double GetScaleFactor() const { return m_dScaleFactor; }

protected:
    CWnd* m_pMainWindow;
    int m_nPointCount;
    int m_nScaleCount = 1;
    double m_dScaleFactor = 10.0;

private:
    // Design units of a length given in millimetres.
    double Units(double mm) const;
    // The objects of one block appended to out; a block that does not fit
    // the work buffers comes back whole as a tape.
    void RecognizeBlock(const CNeedleStitch& block, CObList& out);
    // The pieces of the block's counting points pts[0..n).
    void DividePieces(const NeedlePoint* pts, int n, int attr, CObList& out);
    // One piece of stitches (single jumps between them included).
    CObject* BuildStitchPiece(const NeedlePoint* pts, int n, int attr);

    std::unique_ptr<char[]> m_buffer;
    std::size_t m_nBufferSize = 0;
    CMemArena m_arena;
};

// Makes the recognizer that tapes use; a caller may install another maker
// (the previous one is answered; null restores the built-in one).
using StitchRecognizerMaker = std::unique_ptr<CStitchRecognizer> (*)(CWnd* mainWindow, int pointCount);
StitchRecognizerMaker SetStitchRecognizerMaker(StitchRecognizerMaker maker);
std::unique_ptr<CStitchRecognizer> MakeStitchRecognizer(CWnd* mainWindow, int pointCount);
