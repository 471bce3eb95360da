// CQZ_StringToPointerMap: a string-keyed hash map of pointers (values are not owned).
#pragma once

#include "QZ_StringMap.h"

class CQZ_StringToPointerMap : public TQZ_StringMap<void*>
{
public:
    explicit CQZ_StringToPointerMap(int32_t blockSize = 10) : TQZ_StringMap<void*>(blockSize) {}
};
