// The index builder's collection of entries.
#include "QZ_IndexBuilder.h"

CQZ_IndexBuilder::CQZ_IndexBuilder() : mEntries(true)
{
}

// An empty term would head its group with a NUL, so it never enters the index.
void CQZ_IndexBuilder::AddEntry(const CQZ_String& term, const CQZ_String& name)
{
    if (term.IsEmpty())
        return;
    auto* entry = new CQZ_IndexEntry;
    entry->mTerm = term;
    entry->mURL = mDocumentURL;
    entry->mURL.SetFragment(name);
    CQZ_VThreadLockHold hold(mLock);
    mEntries.Add(entry);
}
