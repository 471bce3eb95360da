// CQZ_VStyleTextCache: the written value texts a style query asks of declaration lists, each declaration's written once.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "QZ_String.h"

class CQZ_CSSProperty;
class CQZ_CSSPropertyList;

// A query of a long selection merges the styles of thousands of elements, and each merge asks its
// declaration list for the text of some fifty properties: a scan of the list from the end and the value
// written out. The lists differ from element to element, but their declarations are the rules' own, so
// the same declaration is written again and again. This keeps what each declaration answered for each
// property, and reads a list once for where each id is declared last. The declarations do not change during a
// query, which is as long as this lives.
class CQZ_VStyleTextCache
{
public:
    CQZ_VStyleTextCache();
    ~CQZ_VStyleTextCache();
    CQZ_VStyleTextCache(const CQZ_VStyleTextCache&) = delete;
    CQZ_VStyleTextCache& operator=(const CQZ_VStyleTextCache&) = delete;

    // The list the next texts come from.
    void Open(const CQZ_CSSPropertyList& list);
    // What CQZ_CSSPropertyList::FindValueText answers for the id: the text of the last declaration that
    // answers for it, empty when none does.
    const CQZ_String& Get(int32_t propertyID);

private:
    struct SAnswer
    {
        bool mAnswers = false;
        CQZ_String mText;
    };
    struct SKey
    {
        const CQZ_CSSProperty* mProperty;
        int32_t mID;
        bool operator==(const SKey& other) const { return mProperty == other.mProperty && mID == other.mID; }
    };
    struct SKeyHash
    {
        size_t operator()(const SKey& key) const;
    };

    const SAnswer& Answer(CQZ_CSSProperty& property, int32_t propertyID);

    // Ids past this are not the query's; the ids of the rows are far below it.
    static constexpr int32_t kIDLimit = 4096;

    const CQZ_CSSPropertyList* mList = nullptr;
    // The open list's last declaration of each id, valid where its stamp is the current one, and the
    // border shorthands that may answer for other ids, first to last.
    std::vector<int32_t> mLastOfID;
    std::vector<uint32_t> mStamps;
    uint32_t mStamp = 0;
    std::vector<int32_t> mShorthands;
    std::unordered_map<SKey, SAnswer, SKeyHash> mAnswers;
    const CQZ_String mEmpty;
};
