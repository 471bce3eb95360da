// The save context: collected links, the URL map and the addresses written per object.
#include "QZ_SaveContext.h"

#include "QZ_Link.h"
#include "QZ_URLMap.h"

namespace {

// Two links are one when their texts are equal ignoring case.
CQZ_String FoldedText(const CQZ_URL& url)
{
    CQZ_String text = url.GetText();
    text.MakeLower();
    return text;
}

} // namespace

CQZ_SaveContext::CQZ_SaveContext()
    : mMode(0), mFilter(0), mLinks(true), mSecondList(true), mFlags(0), mVisit(kVisitBoth), moCompanion(nullptr),
      moDocumentContext(nullptr), moURLMap(nullptr)
{
}

bool CQZ_SaveContext::IsLinkWanted(const CQZ_URL& written) const
{
    if (mFilter == kFilterRelativeLinks && written.IsAbsolute())
        return false;
    return mFilter != kFilterAbsoluteLinks || written.IsAbsolute();
}

bool CQZ_SaveContext::KeepsVisit(uint32_t visit, bool marked) const
{
    const uint32_t walk = mFilter == kFilterForgetResources ? kVisitForgetting : kVisitOwn;
    return (visit & walk) != 0 && (marked || mFilter != kFilterSaveFileOnly);
}

bool CQZ_SaveContext::WantsLinks(uint32_t visit, bool marked) const
{
    visit &= mVisit;
    return KeepsVisit(visit, marked) || (moCompanion && moCompanion->KeepsVisit(visit, marked));
}

// The folded text is made and hashed once for both contexts: a save collects every link of the document twice.
void CQZ_SaveContext::AddLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind, bool marked)
{
    if (!kind)
        return;
    const bool here = KeepsVisit(mVisit, marked) && IsLinkWanted(written);
    const bool there = moCompanion && moCompanion->KeepsVisit(mVisit, marked) && moCompanion->IsLinkWanted(written);
    if (!here && !there)
        return;
    const CQZ_String folded = FoldedText(resolved);
    const uint32_t hash = QZ_HashText(folded);
    if (here)
        RecordLink(written, resolved, kind, folded, hash);
    if (there)
        moCompanion->RecordLink(written, resolved, kind, folded, hash);
}

void CQZ_SaveContext::RecordLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind,
                                 const CQZ_String& folded, uint32_t hash)
{
    bool recorded = false;
    if (mLinkTexts.Lookup(folded, hash, recorded))
        return;
    mLinks.Add(new CQZ_Link(resolved, written, kind));
    mLinkTexts.GetValueSlot(folded, hash) = true;
    mLinkTexts.GrowIfCrowded();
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
