// CQZ_SharedTagTable: the tags that one parse hands out alike, each kept once, and the texts of its tags.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "QZ_SharedTag.h"
#include "QZ_SharedTexts.h"
#include "QZ_String.h"

class CQZ_HTMLTag;

// The tags that many elements and runs of one page spell alike, each kept once for the parse: an
// implicit paragraph's "p" of its class, a code span's bare tag. Holders that offer an equal tag
// let theirs go and hold the kept one; the table lets go of its holds when it goes.
class CQZ_SharedTagTable
{
public:
    // A tag with no attribute but its class: the kind that repeats.
    static bool IsCommon(const CQZ_HTMLTag& tag);
    // Exchanges a common tag for the equal one kept (the same name, attribute names and texts, as
    // written); the first of its spelling is kept.
    // A tag held in common already is left as it is.
    void Share(CQZ_SharedTag& tag);
    // The kept tag of the name with no attribute, or with the one attribute and its text as written
    // (both null for none); empty when none is kept. The parser asks before it builds a tag, so
    // that a tag spelt like a kept one is never made.
    CQZ_SharedTag Find(const CQZ_String& name, const CQZ_String* attribute, const CQZ_String* value) const;
    int32_t GetCount() const { return static_cast<int32_t>(mKept.size()); }
    // The names and attribute texts of the parse's tags, each kept once: a page spells its few
    // tag names, attribute names and classes tens of thousands of times.
    CQZ_SharedTexts& GetTexts() { return mTexts; }

private:
    // A common tag's texts as written: its name, and the name and text of its class attribute (empty
    // without one). The key points at the tag's own texts, so a look-up copies neither characters nor
    // strings: a kept tag is never changed, since the table holds it and a holder's change copies it.
    struct SKey
    {
        const CQZ_String* mName;
        const CQZ_String* mAttribute;
        const CQZ_String* mValue;
        bool operator==(const SKey& other) const
        {
            return *mName == *other.mName && *mAttribute == *other.mAttribute && *mValue == *other.mValue;
        }
    };
    struct SKeyHash
    {
        size_t operator()(const SKey& key) const;
    };

    SKey MakeKey(const CQZ_HTMLTag& tag) const;

    std::unordered_map<SKey, CQZ_SharedTag, SKeyHash> mKept;
    const CQZ_String mNone;
    CQZ_SharedTexts mTexts;
};
