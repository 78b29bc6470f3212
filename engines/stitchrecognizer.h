// The stitch recognition engine: turns the needle points of a tape, block by
// block, into editable stitch objects. Tapes reach it only through this
// entry; the engine that classifies the runs is provided behind it.
#pragma once
#include <memory>

#include "platform/base/collections.h"

class CTape;
class CWnd;

class CStitchRecognizer {
public:
    // Work buffers sized for blocks of up to pointCount points.
    CStitchRecognizer(CWnd* mainWindow, int pointCount);
    virtual ~CStitchRecognizer();
    CStitchRecognizer(const CStitchRecognizer&) = delete;
    CStitchRecognizer& operator=(const CStitchRecognizer&) = delete;

    // The input scale: count units of the tape make factor units of the
    // engine.
    void SetScale(int count, double factor);
    // Appends the objects recognised from every block of the tape to the
    // list (after position when given); the number appended.
    virtual int RecognizeTape(CTape& tape, CObList& results, POSITION position);

    int GetPointCount() const { return m_nPointCount; }
    int GetScaleCount() const { return m_nScaleCount; }
    double GetScaleFactor() const { return m_dScaleFactor; }

protected:
    CWnd* m_pMainWindow;
    int m_nPointCount;
    int m_nScaleCount = 1;
    double m_dScaleFactor = 1.0;
};

// Makes the recognizer that tapes use; a caller may install another maker
// (the previous one is answered; null restores the built-in one).
using StitchRecognizerMaker = std::unique_ptr<CStitchRecognizer> (*)(CWnd* mainWindow, int pointCount);
StitchRecognizerMaker SetStitchRecognizerMaker(StitchRecognizerMaker maker);
std::unique_ptr<CStitchRecognizer> MakeStitchRecognizer(CWnd* mainWindow, int pointCount);
