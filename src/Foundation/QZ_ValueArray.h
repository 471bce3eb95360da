// CQZ_ValueArray: a growable array of 32-bit values (the export context keeps one for its writers).
#pragma once

#include "QZ_ScalarArray.h"

class CQZ_ValueArray : public TQZ_ScalarArray<int32_t>
{
};
