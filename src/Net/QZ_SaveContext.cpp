// The save context: collected links, the URL map and the addresses written per object.
#include "QZ_SaveContext.h"

#include "QZ_Link.h"
#include "QZ_URLMap.h"

CQZ_SaveContext::CQZ_SaveContext()
    : mMode(0), mFilter(0), mLinks(true), mSecondList(true), mFlags(0), moDocumentContext(nullptr), moURLMap(nullptr)
{
}

bool CQZ_SaveContext::IsLinkWanted(const CQZ_URL& written, const CQZ_URL& resolved) const
{
    if (mFilter == kFilterRelativeLinks && written.IsAbsolute())
        return false;
    if (mFilter == kFilterAbsoluteLinks && !written.IsAbsolute())
        return false;
    for (int32_t i = 0; i < mLinks.GetSize(); ++i)
        if (GetLinkAt(i)->GetURL().EqualsText(resolved))
            return false;
    return true;
}

void CQZ_SaveContext::AddLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind)
{
    if (!kind || !IsLinkWanted(written, resolved))
        return;
    mLinks.Add(new CQZ_Link(resolved, written, kind));
}

const CQZ_Link* CQZ_SaveContext::GetLinkAt(int32_t index) const
{
    return mLinks.GetAt(index);
}

void CQZ_SaveContext::AddNewURL(const CQZ_SaveLocation& location, const CQZ_URL& url)
{
    if (moURLMap)
        moURLMap->Add(location.Clone(), url);
}

const CQZ_SaveLocation* CQZ_SaveContext::FindNewURL(const CQZ_URL& url) const
{
    if (mMode == kModeAsWritten || !moURLMap)
        return nullptr;
    return moURLMap->Find(url);
}

bool CQZ_SaveContext::HasNewURLs() const
{
    return mMode != kModeAsWritten && moURLMap && moURLMap->GetCount() > 0;
}
