// The save context: collected links, the URL map and the addresses written per object.
#include "QZ_SaveContext.h"

#include <utility>

#include "QZ_Link.h"
#include "QZ_PoolAllocator.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_URLMap.h"

namespace {

// Gathers the links that a collecting walk meets and later answers, while the page is written,
// which address an object's link had and where a moved resource now lies. AddLink tests the walk,
// the mark and the filter for this context and its companion, hashes the resolved text, and
// appends one shared link to whichever of the two lacks it. Owners are tied to links by index, so
// a link's index must stay fixed once given. New addresses come from the URL map, which is
// optional and bypassed in mode 5.
constexpr size_t kFirstLinkSlots = 64;

// The hash of the text with A-Z taken as a-z, as CompareNoCase takes them: texts equal ignoring case hash alike.
uint32_t HashIgnoringCase(const CQZ_String& text)
{
    // Unsigned arithmetic wraps, so long texts need no limit. "Ab" and "aB" both give 97 * 33 + 98
    // = 3299.
    uint32_t hash = 0;
    for (const wchar_t* unit = text.GetText(); *unit; ++unit)
        hash = hash * 33u + static_cast<uint16_t>(*unit >= L'A' && *unit <= L'Z' ? *unit + (L'a' - L'A') : *unit);
    return hash;
}

} // namespace

CQZ_SaveContext::CQZ_SaveContext()
    : mMode(0), mFilter(0), mSecondList(true), mFlags(0), mVisit(kVisitBoth), mKeepsOriginal(-1), moCompanion(nullptr),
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
    // A context under kFilterForgetResources takes part only where bit 0x02 is set, the others
    // where 0x01 is: a visit narrowed to kVisitOwn gives 1 & 2 = 0 for it and is skipped.
    const uint32_t walk = mFilter == kFilterForgetResources ? kVisitForgetting : kVisitOwn;
    return (visit & walk) != 0 && (marked || mFilter != kFilterSaveFileOnly);
}

bool CQZ_SaveContext::WantsLinks(uint32_t visit, bool marked) const
{
    visit &= mVisit;
    return KeepsVisit(visit, marked) || (moCompanion && moCompanion->KeepsVisit(visit, marked));
}

// Two links are one when their texts are equal ignoring case. The text is hashed once for both contexts: a save
// collects every link of the document twice.
uint32_t CQZ_SaveContext::PlaceLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind,
                                    bool marked, const void* owner, uint32_t& hash)
{
    if (!kind)
        return 0;
    const bool here = KeepsVisit(mVisit, marked) && IsLinkWanted(written);
    // The companion is tested against this context's mVisit, because CVisitScope narrows only the
    // context it is given; the filter applied is the companion's own.
    const bool there = moCompanion && moCompanion->KeepsVisit(mVisit, marked) && moCompanion->IsLinkWanted(written);
    if (!here && !there)
        return 0;
    hash = HashIgnoringCase(resolved.GetText());
    uint32_t places = 0;
    if (here && IsNewLink(written, resolved, owner, hash))
        places |= kHere;
    if (there && moCompanion->IsNewLink(written, resolved, owner, hash))
        places |= kThere;
    return places;
}

void CQZ_SaveContext::AddLink(const CQZ_URL& written, const CQZ_URL& resolved, const wchar_t* kind, bool marked,
                              const void* owner)
{
    uint32_t hash = 0;
    if (const uint32_t places = PlaceLink(written, resolved, kind, marked, owner, hash))
        KeepLink(std::allocate_shared<const CQZ_Link>(TQZ_PoolAllocator<CQZ_Link>(), resolved, written, kind), places,
                 hash, owner);
}

void CQZ_SaveContext::AddLink(CQZ_URL&& written, CQZ_URL&& resolved, const wchar_t* kind, bool marked,
                              const void* owner)
{
    uint32_t hash = 0;
    // The test comes before the moves, so a link that is not recorded leaves the caller's URLs
    // untouched, and the hash is taken while the resolved text is still there.
    if (const uint32_t places = PlaceLink(written, resolved, kind, marked, owner, hash))
        KeepLink(std::allocate_shared<const CQZ_Link>(TQZ_PoolAllocator<CQZ_Link>(), std::move(resolved),
                                                      std::move(written), KindText(kind)),
                 places, hash, owner);
}

// An owner whose link was recorded already under another spelling keeps no collected URL: its own resolves apart.
bool CQZ_SaveContext::IsNewLink(const CQZ_URL& written, const CQZ_URL& resolved, const void* owner, uint32_t hash)
{
    const int32_t index = FindLinkByText(resolved.GetText(), hash);
    if (index < 0)
        return true;
    const CQZ_Link& link = *mLinks[index];
    // The texts matched ignoring case; the owner is noted only when they match exactly. For the
    // link at index 3 it gets 3 when the written text agrees too, else -1 - 3 = -4. The extra -1
    // lets index 0 be marked as well.
    if (owner && link.GetURL().GetText() == resolved.GetText())
        mOwnerLinks.Insert(owner, link.GetWrittenURL().GetText() == written.GetText() ? index : -1 - index);
    return false;
}

void CQZ_SaveContext::KeepLink(const std::shared_ptr<const CQZ_Link>& made, uint32_t places, uint32_t hash,
                               const void* owner)
{
    if (places & kHere)
        AppendLink(made, hash, owner);
    if (places & kThere)
        moCompanion->AppendLink(made, hash, owner);
}

void CQZ_SaveContext::AppendLink(const std::shared_ptr<const CQZ_Link>& made, uint32_t hash, const void* owner)
{
    const int32_t index = GetLinkCount();
    mLinks.push_back(made);
    IndexLastLink(hash);
    if (owner)
        mOwnerLinks.Insert(owner, index);
}

const CQZ_String& CQZ_SaveContext::KindText(const wchar_t* kind)
{
    if (mKindText != kind)
        mKindText = kind;
    return mKindText;
}

int32_t CQZ_SaveContext::FindLinkByText(const CQZ_String& text, uint32_t hash) const
{
    // On an empty table the mask wraps to the largest size_t, but the loop tests for emptiness
    // before it reads a slot. Probing ends at a free slot, and there is one because the table is
    // at most half full.
    const size_t mask = mLinkSlots.size() - 1;
    for (size_t slot = hash & mask; !mLinkSlots.empty() && mLinkSlots[slot] >= 0; slot = (slot + 1) & mask) {
        const int32_t index = mLinkSlots[slot];
        if (mLinkHashes[index] == hash && mLinks[index]->GetURL().GetText().EqualNoCase(text))
            return index;
    }
    return -1;
}

void CQZ_SaveContext::IndexLastLink(uint32_t hash)
{
    mLinkHashes.push_back(hash);
    const auto place = [this](size_t index) {
        const size_t mask = mLinkSlots.size() - 1;
        size_t slot = mLinkHashes[index] & mask;
        while (mLinkSlots[slot] >= 0)
            slot = (slot + 1) & mask;
        mLinkSlots[slot] = static_cast<int32_t>(index);
    };
    if (mLinkHashes.size() * 2 <= mLinkSlots.size()) {
        place(mLinkHashes.size() - 1);
        return;
    }
    // 32 links fit 64 slots; the 33rd gives 66 > 64, so the table becomes 128 and all 33 are
    // placed again from their stored hashes. The first link finds no table and comes here too.
    // Sizes stay powers of two, which the mask needs.
    mLinkSlots.assign(mLinkSlots.empty() ? kFirstLinkSlots : mLinkSlots.size() * 2, -1);
    for (size_t index = 0; index < mLinkHashes.size(); ++index)
        place(index);
}

const CQZ_Link* CQZ_SaveContext::GetLinkAt(int32_t index) const
{
    return mLinks[index].get();
}

const CQZ_URL* CQZ_SaveContext::FindCollectedURL(const void* owner, const CQZ_URL** written) const
{
    const int32_t* index = mOwnerLinks.Find(owner);
    if (written)
        *written = index && *index >= 0 ? &mLinks[*index]->GetWrittenURL() : nullptr;
    // A marked index is turned back here: -4 gives -1 - -4 = 3.
    return index ? &mLinks[*index < 0 ? -1 - *index : *index]->GetURL() : nullptr;
}

const CQZ_URL* CQZ_SaveContext::FindCollectedWrittenURL(const void* owner) const
{
    const CQZ_URL* written = nullptr;
    FindCollectedURL(owner, &written);
    return written;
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

bool CQZ_SaveContext::KeepsOriginalAddresses() const
{
    // A change of the setting after the first ask does not reach this context.
    if (mKeepsOriginal < 0)
        mKeepsOriginal = QZ_GetBoolSetting(kQZ_KeySaveOriginalLinkAddresses) ? 1 : 0;
    return mKeepsOriginal != 0;
}

bool QZ_KeepsOriginalAddresses(const CQZ_SaveContext* save)
{
    return save ? save->KeepsOriginalAddresses() : QZ_GetBoolSetting(kQZ_KeySaveOriginalLinkAddresses);
}

bool CQZ_SaveContext::HasNewURLs() const
{
    return mMode != kModeAsWritten && moURLMap && moURLMap->GetCount() > 0;
}
