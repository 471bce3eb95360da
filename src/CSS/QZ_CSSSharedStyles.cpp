// CQZ_CSSSharedStyles: styles by a hash of their declarations' addresses, marks and text seed, each with its count of holds and generation.
#include "QZ_CSSSharedStyles.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <unordered_map>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSHoldCount.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_VThreadLock.h"

namespace {

// What an element's text record takes from its parent's (CQZ_CSSComputedStyle::ComputeText).
struct SSeed
{
    float mFontSize = 0.0f;
    float mLineHeight = 0.0f;
    int32_t mSizeIndex = 0;
    int32_t mWeight = 0;
    bool mSeeded = false;

    explicit SSeed(const CQZ_CSSComputedText* text)
    {
        if (!text)
            return;
        mFontSize = text->mFontSize;
        mLineHeight = text->mLineHeight;
        mSizeIndex = text->mSizeIndex;
        mWeight = text->mWeight;
        mSeeded = true;
    }

    bool operator==(const SSeed& other) const
    {
        return mSeeded == other.mSeeded && mFontSize == other.mFontSize && mLineHeight == other.mLineHeight &&
               mSizeIndex == other.mSizeIndex && mWeight == other.mWeight;
    }
};

// The table changes under its lock alone, and a search takes a hold only of a style that has one
// (QZ_TryTakeHold), so a style leaves the table and is deleted only when no thread can hand it out.
struct SShared : public CQZ_CSSComputedStyle
{
    SShared(const CQZ_CSSComputedStyle& style, const SSeed& seed) : CQZ_CSSComputedStyle(style), mSeed(seed)
    {
        CopyTextOf(style);
    }

    SSeed mSeed;
    std::atomic<int32_t> mHolds{1};
    uint32_t mGeneration = 0;
    bool mInTable = false;
    size_t mHash = 0;
};

struct Table
{
    CQZ_VThreadLock mLock;
    std::unordered_multimap<size_t, SShared*> mStyles;
};

// Made on first use and never destroyed, so that styles deleted by static destructors find it.
Table& TheTable()
{
    static Table* table = new Table;
    return *table;
}

std::atomic<uint32_t> gGeneration{0};
// Styles alive, in the table or held after it forgot them.
std::atomic<int32_t> gAlive{0};

size_t HashOf(const CQZ_CSSComputedStyle& style, const SSeed& seed)
{
    const CQZ_CSSPropertyList& list = style.GetProperties();
    uint32_t fontSize = 0;
    std::memcpy(&fontSize, &seed.mFontSize, sizeof(fontSize));
    return list.HashAddresses(static_cast<size_t>(list.GetSize()) * 4 + style.GetRunMarks() +
                              (style.HasElementMark() ? 1000 : 0) + static_cast<size_t>(fontSize) * 31 +
                              static_cast<size_t>(seed.mWeight));
}

// Every reader finds what it reads made: no reader writes.
void ComputeEverything(CQZ_CSSComputedStyle& style)
{
    style.UpdateGroupFlags();
    style.GetText();
    style.GetColor();
    style.GetBox();
    style.GetTable();
    style.GetLayout();
}

} // namespace

CQZ_CSSComputedStyle* CQZ_CSSSharedStyles::Hold(const CQZ_CSSComputedStyle& style)
{
    const SSeed seed(style.GetTextSeed());
    const size_t hash = HashOf(style, seed);
    const uint32_t generation = gGeneration.load(std::memory_order_acquire);
    Table& table = TheTable();
    CQZ_VThreadLockHold hold(table.mLock);
    const auto candidates = table.mStyles.equal_range(hash);
    for (auto it = candidates.first; it != candidates.second; ++it) {
        SShared* shared = it->second;
        if (!(shared->mSeed == seed) || !shared->Equals(style))
            continue;
        if (shared->mGeneration == generation) {
            if (QZ_TryTakeHold(shared->mHolds))
                return shared;
            continue; // its last hold went: its giver takes it out
        }
        // Made before the last change: its holders keep it, the table forgets it.
        shared->mInTable = false;
        table.mStyles.erase(it);
        break;
    }
    auto* made = new SShared(style, seed);
    made->ShareDeclarations(); // a list shared before the generation began is shared anew
    gAlive.fetch_add(1, std::memory_order_relaxed);
    made->mGeneration = generation;
    made->mHash = hash;
    made->mInTable = true;
    ComputeEverything(*made);
    table.mStyles.emplace(hash, made);
    return made;
}

void CQZ_CSSSharedStyles::Release(CQZ_CSSComputedStyle* style)
{
    if (!style)
        return;
    auto* shared = static_cast<SShared*>(style);
    if (!QZ_GiveBackHold(shared->mHolds))
        return;
    Table& table = TheTable();
    {
        CQZ_VThreadLockHold hold(table.mLock);
        if (shared->mInTable) {
            const auto candidates = table.mStyles.equal_range(shared->mHash);
            for (auto it = candidates.first; it != candidates.second; ++it) {
                if (it->second == shared) {
                    table.mStyles.erase(it);
                    break;
                }
            }
        }
    }
    gAlive.fetch_sub(1, std::memory_order_relaxed);
    delete shared;
}

// A run style's records other than its text are its list's: the lists renew with it.
void CQZ_CSSSharedStyles::Renew()
{
    gGeneration.fetch_add(1, std::memory_order_acq_rel);
    CQZ_CSSSharedDeclarations::Renew();
}

void CQZ_CSSSharedStyles::CountShared(int32_t& count, size_t& bytes)
{
    count = gAlive.load(std::memory_order_relaxed);
    bytes = static_cast<size_t>(count) * sizeof(SShared);
}
