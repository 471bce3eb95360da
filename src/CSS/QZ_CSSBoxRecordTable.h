// CQZ_CSSBoxRecordTable: the process's computed box records, one for each set of equal values, held by the styles that read them.
#pragma once

#include <cstddef>
#include <cstdint>

class CQZ_CSSComputedBox;

// A long page has a box record for each of its hundred thousand elements and runs, and a few
// dozen of them differ. A style hands the record it computed to the table and holds the equal one
// the table keeps instead; it gives its hold back when it lets the record go, and the last hold
// deletes the record. A record in the table never changes (styles hand it out as const), so any
// number of styles, of any documents, may read it. Styles compute on several threads: the table
// has a lock of its own.
class CQZ_CSSBoxRecordTable
{
public:
    // Takes `made`, a computed record no one else holds, and answers the record to hold in its place:
    // an equal one the table holds already (`made` is then deleted), or `made` itself.
    static const CQZ_CSSComputedBox* Share(CQZ_CSSComputedBox* made);
    // Gives back one hold of a record Share answered.
    static void Release(const CQZ_CSSComputedBox* record);
    // The records held and the bytes they take (their borders and extras included), for the benches.
    static void CountRecords(int32_t& count, size_t& bytes);
};
