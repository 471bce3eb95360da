// CQZ_VStyleTextCache: declaration texts kept for one style query.
#include "QZ_VStyleTextCache.h"

#include <functional>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_CSSValueQuery.h"

namespace {

// A declaration answers for its own id; only these border shorthands also answer for the ids of their parts.
bool AnswersForOthers(int32_t id)
{
    return id == QZ_CSS_PROPERTY_BORDER || id == QZ_CSS_PROPERTY_CELL_BORDER || id == QZ_CSS_PROPERTY_BORDER_WIDTH;
}

} // namespace

CQZ_VStyleTextCache::CQZ_VStyleTextCache() = default;
CQZ_VStyleTextCache::~CQZ_VStyleTextCache() = default;

size_t CQZ_VStyleTextCache::SKeyHash::operator()(const SKey& key) const
{
    return std::hash<const void*>()(key.mProperty) * 31u + static_cast<size_t>(key.mID);
}

void CQZ_VStyleTextCache::Open(const CQZ_CSSPropertyList& list)
{
    mList = &list;
    if (mStamps.empty()) {
        mStamps.assign(kIDLimit, 0);
        mLastOfID.assign(kIDLimit, -1);
    }
    ++mStamp;
    mShorthands.clear();
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        const int32_t id = list.GetProperty(i)->GetID();
        if (AnswersForOthers(id))
            mShorthands.push_back(i);
        if (id < 0 || id >= kIDLimit)
            continue;
        mStamps[static_cast<size_t>(id)] = mStamp;
        mLastOfID[static_cast<size_t>(id)] = i;
    }
}

// As the list's own search from the end: a shorthand after the id's own declaration may answer first.
const CQZ_String& CQZ_VStyleTextCache::Get(int32_t propertyID)
{
    const bool declared = propertyID >= 0 && propertyID < kIDLimit && mStamps[static_cast<size_t>(propertyID)] == mStamp;
    const int32_t own = declared ? mLastOfID[static_cast<size_t>(propertyID)] : -1;
    for (auto shorthand = mShorthands.rbegin(); shorthand != mShorthands.rend() && *shorthand > own; ++shorthand) {
        const SAnswer& answer = Answer(*mList->GetProperty(*shorthand), propertyID);
        if (answer.mAnswers)
            return answer.mText;
    }
    return own >= 0 ? Answer(*mList->GetProperty(own), propertyID).mText : mEmpty;
}

const CQZ_VStyleTextCache::SAnswer& CQZ_VStyleTextCache::Answer(CQZ_CSSProperty& property, int32_t propertyID)
{
    auto found = mAnswers.find(SKey{&property, propertyID});
    if (found != mAnswers.end())
        return found->second;
    CQZ_CSSValueQuery query(nullptr, propertyID);
    SAnswer& answer = mAnswers[SKey{&property, propertyID}];
    answer.mAnswers = property.ExportValueByID(query);
    answer.mText = query.mText;
    return answer;
}
