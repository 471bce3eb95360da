// CQZ_VFrame_S_Text: the lines and advances a text frame owns.
#include "QZ_VFrame_S_Text.h"

#include <cstdlib>

CQZ_VFrame_S_Text::~CQZ_VFrame_S_Text()
{
    mLines.RemoveAll();
    std::free(mAdvances);
}
