// CQZ_DWordArray: a growable array of unsigned 32-bit words.
#pragma once

#include "QZ_ScalarArray.h"

class CQZ_DWordArray : public TQZ_ScalarArray<uint32_t>
{
};
