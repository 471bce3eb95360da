// CQZ_StringToStringMap: a string-keyed hash map of strings.
#pragma once

#include "QZ_StringMap.h"

class CQZ_StringToStringMap : public TQZ_StringMap<CQZ_String>
{
public:
    explicit CQZ_StringToStringMap(int32_t blockSize = 10) : TQZ_StringMap<CQZ_String>(blockSize) {}
};
