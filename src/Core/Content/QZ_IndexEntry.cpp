// Index entries and their order on the index page.
#include "QZ_IndexEntry.h"

int QZ_CompareIndexTerms(const CQZ_IndexEntry& a, const CQZ_IndexEntry& b)
{
    return a.mTerm.CompareNoCase(b.mTerm);
}
