#include "exchange/vectorreaders.h"

BOOL CDxfReader::Read(CObList&, RECT&) { return FALSE; }
BOOL CPltReader::Read(CObList&, RECT&) { return FALSE; }
BOOL CMetafileReader::Read(CObList&, RECT&) { return FALSE; }
