// CQZ_VTableMeasures: the column measures of the tables of one layout pass, so that a table split over pages is measured once.
//
// Tables stay linear in their cells: a table frame measures each column over the rows once per pass and keeps the
// records here by element and width, so the fragments of a table split over pages reuse them.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "QZ_TableColumnLayout.h"

class CQZ_Content;

// Kept by element and reference width: a fragment of the same table with the same width reuses
// the measured records instead of visiting every cell again. Content does not change during a
// pass, and each pass has a context of its own, so nothing goes stale. The background's slices
// share one, so that a slice going on inside a table does not measure it again: they change no
// content, and the layout drops the store at any other pass, which may follow an edit.
class CQZ_VTableMeasures
{
public:
    using Columns = std::vector<CQZ_TableColumnLayout>;

    // Null when this table was not measured at this width in this pass.
    const Columns* Find(const CQZ_Content* table, float width) const
    {
        auto found = mMeasures.find(Key(table, width));
        return found == mMeasures.end() ? nullptr : &found->second;
    }
    void Keep(const CQZ_Content* table, float width, Columns columns) { mMeasures[Key(table, width)] = std::move(columns); }

private:
    using KeyType = std::pair<const CQZ_Content*, float>;
    static KeyType Key(const CQZ_Content* table, float width) { return KeyType(table, width); }

    std::map<KeyType, Columns> mMeasures;
};
