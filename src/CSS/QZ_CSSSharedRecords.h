// TQZ_CSSSharedRecords: the process's computed records of each kind, one for each set of equal values, held by the styles that read them.
#pragma once

#include <cstddef>
#include <cstdint>

// A long page has a box record for each of its hundred thousand elements and runs, and a few
// dozen of them differ. A style hands the record it computed to the table of its kind and holds the
// equal one the table keeps instead; it gives its hold back when it lets the record go, and the
// last hold deletes the record. A record in a table never changes (styles hand it out as const),
// so any number of styles, of any documents, may read it. Styles compute on several threads: each
// table has a lock of its own. Record is one of the five computed records (colour, box, table, text,
// layout), which answer Equals, Hash and GetOwnBytes.
template <typename Record>
class TQZ_CSSSharedRecords
{
public:
    // Takes `made`, a computed record no one else holds, and answers the record to hold in its place:
    // an equal one the table holds already (`made` is then deleted), or `made` itself.
    static const Record* Share(Record* made);
    // Takes one more hold of a record Share answered, for a holder that reads it as it is.
    static void Hold(const Record* record);
    // Gives back one hold of a record Share answered.
    static void Release(const Record* record);
    // The records held and the bytes they take, for the benches.
    static void CountRecords(int32_t& count, size_t& bytes);
};

// Share for a record not yet made: the table's equal one, or a copy of `probe` made only when it holds
// none (most look-ups find one, and then nothing is made and deleted). For kinds whose records copy.
template <typename Record>
const Record* QZ_ShareRecordLike(const Record& probe);

class CQZ_CSSComputedBox;
class CQZ_CSSComputedColor;
class CQZ_CSSComputedLayout;
class CQZ_CSSComputedTable;
class CQZ_CSSComputedText;
extern template class TQZ_CSSSharedRecords<CQZ_CSSComputedBox>;
extern template class TQZ_CSSSharedRecords<CQZ_CSSComputedColor>;
extern template class TQZ_CSSSharedRecords<CQZ_CSSComputedLayout>;
extern template class TQZ_CSSSharedRecords<CQZ_CSSComputedTable>;
extern template class TQZ_CSSSharedRecords<CQZ_CSSComputedText>;
