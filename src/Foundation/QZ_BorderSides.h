// CQZ_BorderSides: the set of sides of a table selection that get a border.
#pragma once

#include <cstdint>

// Holds the sides as bits of one word, so that sets combine by plain masking. The Add methods can
// only set a bit and the Remove methods can only clear one; both kinds return whether the bit is
// set afterwards, whatever the flag was.
class CQZ_BorderSides
{
public:
    enum : uint32_t {
        kLeft = 0x01,
        kRight = 0x02,
        kTop = 0x04,
        kBottom = 0x08,
        kInnerHorizontal = 0x10,
        kInnerVertical = 0x20,
        // Wider than the six named bits: after SetAll(true), GetFlags gives 0xFFFF and not 0x3F,
        // so test single sides rather than comparing the whole word with a union of them.
        kAll = 0xFFFF
    };

    CQZ_BorderSides() : mFlags(0) {}
    CQZ_BorderSides(const CQZ_BorderSides& other) = default;
    CQZ_BorderSides& operator=(const CQZ_BorderSides& other) = default;
    void Assign(const CQZ_BorderSides& other) { mFlags = other.mFlags; }

    uint32_t GetFlags() const { return mFlags; }
    // The Has methods return the masked bit itself, not 1: HasTop gives 4 when the side is set.
    uint32_t HasLeft() const { return mFlags & kLeft; }
    uint32_t HasRight() const { return mFlags & kRight; }
    uint32_t HasTop() const { return mFlags & kTop; }
    uint32_t HasBottom() const { return mFlags & kBottom; }
    uint32_t HasInnerHorizontal() const { return mFlags & kInnerHorizontal; }
    uint32_t HasInnerVertical() const { return mFlags & kInnerVertical; }

    void SetAll(bool all) { mFlags = all ? static_cast<uint32_t>(kAll) : 0u; }
    // A side stays only when both sets have it; intersecting with a kAll set changes nothing.
    void Intersect(const CQZ_BorderSides& other) { mFlags &= other.mFlags; }

    bool AddLeft(bool flag) { return Add(kLeft, flag); }
    bool AddRight(bool flag) { return Add(kRight, flag); }
    bool AddTop(bool flag) { return Add(kTop, flag); }
    bool AddBottom(bool flag) { return Add(kBottom, flag); }
    bool AddInnerHorizontal(bool flag) { return Add(kInnerHorizontal, flag); }
    bool AddInnerVertical(bool flag) { return Add(kInnerVertical, flag); }

    // Clears the bit when the flag is false; a true flag leaves it as it is.
    bool RemoveInnerHorizontal(bool flag) { return Keep(kInnerHorizontal, flag); }
    bool RemoveInnerVertical(bool flag) { return Keep(kInnerVertical, flag); }

private:
    // A false flag does not clear the bit, so several calls for one side accumulate like an "or".
    bool Add(uint32_t bit, bool flag)
    {
        if (flag)
            mFlags |= bit;
        return (mFlags & bit) != 0;
    }
    bool Keep(uint32_t bit, bool flag)
    {
        if (!flag)
            mFlags &= ~bit;
        return (mFlags & bit) != 0;
    }

    uint32_t mFlags;
};
