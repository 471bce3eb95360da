// CQZ_UniqueID and CQZ_UniqueIDArray: process-wide handles and growable lists of them.
#pragma once

#include <cstdint>

#include "QZ_ScalarArray.h"

// Takes the next value of one process-wide counter (the first is 0). The counter is atomic:
// style sheets are parsed on worker threads, and two rules must never share the handle by
// which the style-sheet pane finds them.
class CQZ_UniqueID
{
public:
    CQZ_UniqueID();

    int32_t GetValue() const { return mValue; }

private:
    int32_t mValue;
};

// The handle lists of reorder operations and the selected options of a list.
class CQZ_UniqueIDArray : public TQZ_ScalarArray<int32_t>
{
};
