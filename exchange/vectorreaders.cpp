#include "exchange/vectorreaders.h"

BOOL CPltReader::Read(CObList&, RECT&) { return FALSE; }
BOOL CMetafileReader::Read(CObList&, RECT&) { return FALSE; }
