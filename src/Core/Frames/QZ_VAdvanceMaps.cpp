// CQZ_VAdvanceMaps: the process's maps from character to advance, learned from the text packed, and the spans they give.
#include "QZ_VAdvanceMaps.h"

#include <cstring>
#include <memory>
#include <vector>

#include "QZ_VThreadLock.h"

namespace
{
constexpr int32_t kMappedChars = 256;
// A document's fonts, sizes and spacings make a few dozen ways of measuring; each map takes about a
// kilobyte.
constexpr int32_t kMostMaps = 512;
// A span of another map than the span before's costs its number: a shorter one is taken only
// where the span before's map gives none.
constexpr int32_t kShortestOther = 4;
// The span before's map is kept when it gives this many.
constexpr int32_t kLongEnough = 16;
// A new map is made for a span at least this long where no map gives its first character and none
// gives a span from the next one either (a justified blank between words of the body's map stays
// a value).
constexpr int32_t kShortestNew = 8;

uint32_t BitsOf(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

bool IsMapped(uint16_t code)
{
    return code != 0 && code < kMappedChars;
}

struct SMap
{
    uint32_t mBits[kMappedChars] = {};
    uint32_t mKnown[kMappedChars / 32] = {};

    bool Knows(uint16_t code) const { return (mKnown[code / 32] >> (code % 32)) & 1u; }
    void Learn(uint16_t code, uint32_t bits)
    {
        mBits[code] = bits;
        mKnown[code / 32] |= 1u << (code % 32);
    }
};

class CMaps
{
public:
    CQZ_VAdvanceMaps::SSpan Take(const uint16_t* codes, const float* advances, int32_t count, int32_t last)
    {
        CQZ_VThreadLockHold hold(mLock);
        CQZ_VAdvanceMaps::SSpan span;
        if (count <= 0 || !IsMapped(codes[0]))
            return span;
        if (last >= 0) {
            span = {last, Match(mMaps[last].get(), codes, advances, count)};
            if (span.mLength >= kLongEnough || span.mLength == count)
                return Keep(span, codes, advances);
        }
        const CQZ_VAdvanceMaps::SSpan other = Longest(codes, advances, count, last);
        if (other.mLength > span.mLength && (other.mLength >= kShortestOther || span.mLength == 0))
            span = other;
        if (span.mLength > 0)
            return Keep(span, codes, advances);
        if (count < kShortestNew || static_cast<int32_t>(mMaps.size()) >= kMostMaps ||
            Longest(codes + 1, advances + 1, count - 1, -1).mLength >= kShortestOther)
            return {};
        const int32_t fresh = Match(nullptr, codes, advances, count);
        if (fresh < kShortestNew)
            return {};
        mMaps.push_back(std::make_unique<SMap>());
        return Keep({static_cast<int32_t>(mMaps.size()) - 1, fresh}, codes, advances);
    }

    void Give(int32_t map, const uint16_t* codes, int32_t count, float* advances)
    {
        CQZ_VThreadLockHold hold(mLock);
        const SMap* const from = map >= 0 && map < static_cast<int32_t>(mMaps.size()) ? mMaps[map].get() : nullptr;
        for (int32_t i = 0; i < count; ++i) {
            const uint16_t code = codes[i];
            const uint32_t bits = from && IsMapped(code) && from->Knows(code) ? from->mBits[code] : 0u;
            std::memcpy(advances + i, &bits, sizeof(float));
        }
    }

private:
    // How many advances from the start the map gives (null: a new, empty map), taking the values it
    // lacks as they come: the same character again must come with the same value.
    int32_t Match(const SMap* map, const uint16_t* codes, const float* advances, int32_t count)
    {
        ++mStamp;
        int32_t i = 0;
        for (; i < count; ++i) {
            const uint16_t code = codes[i];
            if (!IsMapped(code))
                break;
            const uint32_t bits = BitsOf(advances[i]);
            if (map && map->Knows(code)) {
                if (map->mBits[code] != bits)
                    break;
                continue;
            }
            if (mSeen[code] != mStamp) {
                mSeen[code] = mStamp;
                mSeenBits[code] = bits;
            } else if (mSeenBits[code] != bits) {
                break;
            }
        }
        return i;
    }

    // The map other than `skip` that gives the longest span.
    CQZ_VAdvanceMaps::SSpan Longest(const uint16_t* codes, const float* advances, int32_t count, int32_t skip)
    {
        CQZ_VAdvanceMaps::SSpan best;
        for (int32_t m = 0; m < static_cast<int32_t>(mMaps.size()) && best.mLength < count; ++m) {
            if (m == skip)
                continue;
            const int32_t length = Match(mMaps[m].get(), codes, advances, count);
            if (length > best.mLength)
                best = {m, length};
        }
        return best;
    }

    CQZ_VAdvanceMaps::SSpan Keep(CQZ_VAdvanceMaps::SSpan span, const uint16_t* codes, const float* advances)
    {
        SMap& map = *mMaps[span.mMap];
        for (int32_t i = 0; i < span.mLength; ++i)
            if (!map.Knows(codes[i]))
                map.Learn(codes[i], BitsOf(advances[i]));
        return span;
    }

    CQZ_VThreadLock mLock;
    std::vector<std::unique_ptr<SMap>> mMaps;
    // The values a match has taken so far, by character, for the match of this stamp.
    uint32_t mStamp = 0;
    uint32_t mSeen[kMappedChars] = {};
    uint32_t mSeenBits[kMappedChars] = {};
};

// Made on first use and never destroyed, so that frames deleted by static destructors find it.
CMaps& TheMaps()
{
    static CMaps* maps = new CMaps;
    return *maps;
}
} // namespace

CQZ_VAdvanceMaps::SSpan CQZ_VAdvanceMaps::Take(const uint16_t* codes, const float* advances, int32_t count, int32_t last)
{
    return TheMaps().Take(codes, advances, count, last);
}

void CQZ_VAdvanceMaps::Give(int32_t map, const uint16_t* codes, int32_t count, float* advances)
{
    TheMaps().Give(map, codes, count, advances);
}
