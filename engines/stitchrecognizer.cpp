#include "engines/stitchrecognizer.h"

namespace {

std::unique_ptr<CStitchRecognizer> MakeBuiltIn(CWnd* mainWindow, int pointCount) {
    return std::make_unique<CStitchRecognizer>(mainWindow, pointCount);
}

StitchRecognizerMaker g_maker = &MakeBuiltIn;

}  // namespace

CStitchRecognizer::CStitchRecognizer(CWnd* mainWindow, int pointCount)
    : m_pMainWindow(mainWindow), m_nPointCount(pointCount) {}

CStitchRecognizer::~CStitchRecognizer() = default;

void CStitchRecognizer::SetScale(int count, double factor) {
    m_nScaleCount = count;
    m_dScaleFactor = factor;
}

// The built-in recognizer knows no run classes: it recognises nothing, and
// the tape stays as it is.
int CStitchRecognizer::RecognizeTape(CTape&, CObList&, POSITION) { return 0; }

StitchRecognizerMaker SetStitchRecognizerMaker(StitchRecognizerMaker maker) {
    const StitchRecognizerMaker previous = g_maker;
    g_maker = maker ? maker : &MakeBuiltIn;
    return previous;
}

std::unique_ptr<CStitchRecognizer> MakeStitchRecognizer(CWnd* mainWindow, int pointCount) {
    return g_maker(mainWindow, pointCount);
}
