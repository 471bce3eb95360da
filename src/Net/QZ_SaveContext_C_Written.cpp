// CQZ_SaveContext: the address written for a resource that a save moves.
#include "QZ_SaveContext.h"

#include "QZ_URLMap.h"

const CQZ_URL* CQZ_SaveContext::FindNewWrittenURL(const CQZ_URL& url) const
{
    const CQZ_SaveLocation* location = FindNewURL(url);
    if (!location)
        return nullptr;
    const CQZ_URL& written = location->GetNewRelativeURL().IsEmpty() ? location->GetNewURL() : location->GetNewRelativeURL();
    return written.GetText().IsEmpty() ? nullptr : &written;
}
