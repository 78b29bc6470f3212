#include "exchange/vectorreaders.h"

BOOL CMetafileReader::Read(CObList&, RECT&) { return FALSE; }
