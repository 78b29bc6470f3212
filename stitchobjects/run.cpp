#include "stitchobjects/run.h"

CRun::~CRun() {
    for (POSITION pos = m_guides.GetHeadPosition(); pos;) delete m_guides.GetNext(pos);
    m_guides.RemoveAll();
}
