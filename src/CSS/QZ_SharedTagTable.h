// CQZ_SharedTagTable: the tags that one parse hands out alike, each kept once, and the texts of its tags.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "QZ_HTMLTag.h"
#include "QZ_SharedTag.h"
#include "QZ_SharedTexts.h"
#include "QZ_String.h"

// The tags that many elements and runs of one page spell alike, each kept once for the parse: an
// implicit paragraph's "p" of its class, a code span's bare tag. Holders that offer an equal tag
// let theirs go and hold the kept one; the table lets go of its holds when it goes.
class CQZ_SharedTagTable
{
public:
    // A tag with no attribute but its class: the kind that repeats.
    static bool IsCommon(const CQZ_HTMLTag& tag);
    // Exchanges a common tag for the equal one kept (the same name, attribute names and texts, as
    // written); the first of its spelling is kept. A tag held in common already is left as it is.
    // True when the tag held now was kept before it was offered.
    bool Share(CQZ_SharedTag& tag);
    // The same for a run's tag of any attributes, kept by its whole spelling as written: a page's links to
    // one target are spelt alike. A tag with a shape keeps its own, since the shape's messages give its line,
    // and so does one with an id, which no other spells.
    bool ShareRunTag(CQZ_SharedTag& tag);
    // The kept tag of the name with no attribute, or with the one attribute and its text as written
    // (both null for none); empty when none is kept. The parser asks before it builds a tag, so
    // that a tag spelt like a kept one is never made.
    CQZ_SharedTag Find(const CQZ_String& name, const CQZ_String* attribute, const CQZ_String* value) const;
    int32_t GetCount() const { return static_cast<int32_t>(mKeptTags.size()); }
    // Lets go of the kept tags and 8-bit values, the texts staying: when the parse ends its elements
    // and runs hold them, and each then goes with its holders, in the page's order.
    void LetGoOfTags();
    // The names and attribute texts of the parse's tags, each kept once: a page spells its few
    // tag names, attribute names and classes tens of thousands of times.
    CQZ_SharedTexts& GetTexts() { return mTexts; }
    // The long values its tags hold in 8 bits, each held once (CQZ_HTMLTag::FitAttributes).
    CQZ_HTMLTag::CPackedTexts& GetPackedTexts() { return mPackedTexts; }

private:
    // A kept tag is its own key (the table holds it, so it never changes), a common one as a run's.
    // A page's tags are mostly spelt once, and a heap node for each costs more than the rest of the
    // tag's making: open-addressed slots point into the kept tags instead, which go in the order they
    // came, so that blocks the last holder frees go back to the pool in the page's order, not a hash's.
    struct SSlot
    {
        uint32_t mHash = 0;
        int32_t mIndex = -1; // into mKeptTags; -1: a free slot
    };
    static bool IsWorthKeeping(const CQZ_HTMLTag& tag);
    static uint32_t HashSpelling(const CQZ_HTMLTag& tag);
    static bool IsSpeltAlike(const CQZ_HTMLTag& a, const CQZ_HTMLTag& b);
    static bool IsSpelt(const CQZ_HTMLTag& tag, const CQZ_String& name, const CQZ_String* attribute,
                        const CQZ_String* value);
    size_t FirstSlot(uint32_t hash) const;
    template <class Sought>
    size_t FindSlot(uint32_t hash, Sought isSought) const;
    // Exchanges the tag for the kept one spelt alike, or keeps it; true when it was kept before.
    bool Keep(CQZ_SharedTag& tag);
    // Twice the slots when half are taken, so that a probe meets a free slot soon.
    void GrowSlots();

    std::vector<SSlot> mSlots;
    std::vector<CQZ_SharedTag> mKeptTags;
    CQZ_SharedTexts mTexts;
    CQZ_HTMLTag::CPackedTexts mPackedTexts;
};
