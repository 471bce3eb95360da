// CQZ_VFrameContext_S_StyleQuery: merging computed styles into the selection's record, group by group.
#include "QZ_VFrameContext_S_StyleQuery.h"

#include <vector>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content.h"
#include "QZ_VQueryTexts.h"
#include "QZ_VStyleMergeLog.h"
#include "QZ_VStyleTextCache.h"

namespace {

// What the merge log tells a style's input to a group by, besides its declaration list. A box, table or
// layout record is made from the list alone, so that the list tells these inputs apart already; and
// a style that nothing has asked for one of them has not made it yet: a query of a whole document
// meets a hundred thousand such styles of some dozens of lists, and only the styles merged at the
// end make theirs. A text record starts from the parent's font, and a colour record may hold a
// saved image's new address: those records are read.
const void* NotedRecord(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style)
{
    if (group == kStyleGroupBox || group == kStyleGroupTable || group == kStyleGroupLayout)
        return nullptr;
    return QZ_GetStyleGroupRecord(group, style);
}

} // namespace

CQZ_VFrameContext_S_StyleQuery::CQZ_VFrameContext_S_StyleQuery(CQZ_DocumentContext* documentContext)
    : CQZ_VFrameContext(documentContext, true)
{
}

CQZ_VFrameContext_S_StyleQuery::~CQZ_VFrameContext_S_StyleQuery() = default;

void CQZ_VFrameContext_S_StyleQuery::SetTarget(CQZ_VSelectionProperties* target)
{
    if (target != moTarget)
        MergeNoted();
    moTarget = target;
    mTabSource = nullptr;
}

// The groups merged while one lives are one style's: the first that asks for a text opens its declarations.
class CQZ_VFrameContext_S_StyleQuery::COneStyle
{
public:
    explicit COneStyle(CQZ_VFrameContext_S_StyleQuery& query) : mQuery(query)
    {
        mQuery.mHoldOpen = true;
        mQuery.mListOpen = false;
    }
    ~COneStyle()
    {
        mQuery.mHoldOpen = false;
        mQuery.mListOpen = false;
    }
    COneStyle(const COneStyle&) = delete;
    COneStyle& operator=(const COneStyle&) = delete;

private:
    CQZ_VFrameContext_S_StyleQuery& mQuery;
};

void CQZ_VFrameContext_S_StyleQuery::MergeElementStyle(CQZ_CSSComputedStyle& style)
{
    COneStyle one(*this);
    MergeTextGroup(style);
    MergeColorGroup(style);
    MergeTableGroup(style);
    MergeLayoutGroup(style);
    MergeBoxGroup(style);
}

void CQZ_VFrameContext_S_StyleQuery::MergeFrameGroups(CQZ_CSSComputedStyle& style)
{
    COneStyle one(*this);
    MergeBoxGroup(style);
    MergeLayoutGroup(style);
    MergeTableGroup(style);
}

void CQZ_VFrameContext_S_StyleQuery::MergeTextGroups(CQZ_CSSComputedStyle& style)
{
    COneStyle one(*this);
    MergeTextGroup(style);
    MergeColorGroup(style);
}

void CQZ_VFrameContext_S_StyleQuery::MergeBoxGroup(CQZ_CSSComputedStyle& style)
{
    if (moTarget && HasOption(kMergeBoxAndLayout))
        MergeGroup(kStyleGroupBox, style, ++moTarget->mBoxCount);
}

void CQZ_VFrameContext_S_StyleQuery::MergeTextGroup(CQZ_CSSComputedStyle& style)
{
    if (moTarget && HasOption(kMergeText))
        MergeGroup(kStyleGroupText, style, ++moTarget->mTextCount);
}

void CQZ_VFrameContext_S_StyleQuery::MergeColorGroup(CQZ_CSSComputedStyle& style)
{
    if (moTarget && HasSwitch(kMergeColor))
        MergeGroup(kStyleGroupColor, style, ++moTarget->mColorCount);
}

void CQZ_VFrameContext_S_StyleQuery::MergeTableGroup(CQZ_CSSComputedStyle& style)
{
    if (moTarget && HasSwitch(kMergeTable))
        MergeGroup(kStyleGroupTable, style, ++moTarget->mTableCount);
}

// The layout group has no counter of its own: the elements recorded so far decide.
void CQZ_VFrameContext_S_StyleQuery::MergeLayoutGroup(CQZ_CSSComputedStyle& style)
{
    if (moTarget && HasOption(kMergeBoxAndLayout))
        MergeGroup(kStyleGroupLayout, style, moTarget->mElementCount);
}

void CQZ_VFrameContext_S_StyleQuery::MergeGroup(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, int32_t count)
{
    if (!mNoting) {
        MergeGroupRows(group, style, count);
        return;
    }
    if (!mMergeLog)
        mMergeLog.reset(new CQZ_VStyleMergeLog);
    mMergeLog->Note(group, style, NotedRecord(group, style), count <= 1);
}

void CQZ_VFrameContext_S_StyleQuery::MergeNoted()
{
    if (!mMergeLog || mMergeLog->IsEmpty())
        return;
    if (moTarget) {
        // Each noted style opens its own list.
        const bool holdOpen = mHoldOpen;
        mHoldOpen = false;
        mListOpen = false;
        std::vector<CQZ_VStyleMergeLog::SMerge> merges;
        for (QZ_VStyleGroup group :
             {kStyleGroupText, kStyleGroupColor, kStyleGroupTable, kStyleGroupLayout, kStyleGroupBox}) {
            mMergeLog->GetMerges(group, merges);
            // Any count above one stands for "not the group's first".
            for (const CQZ_VStyleMergeLog::SMerge& merge : merges)
                MergeGroupRows(group, *merge.mStyle, merge.mFirst ? 1 : 2);
        }
        mHoldOpen = holdOpen;
    }
    mMergeLog->Clear();
}

CQZ_VFrameContext_S_StyleQuery::CMergeEachStyleOnce::CMergeEachStyleOnce(CQZ_VFrameContext_S_StyleQuery& query)
    : mQuery(query), mWasNoting(query.mNoting)
{
    mQuery.mNoting = true;
}

CQZ_VFrameContext_S_StyleQuery::CMergeEachStyleOnce::~CMergeEachStyleOnce()
{
    if (mWasNoting)
        return;
    mQuery.mNoting = false;
    mQuery.MergeNoted();
}

void CQZ_VFrameContext_S_StyleQuery::MergeGroupRows(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, int32_t count)
{
    bool opened = false;
    for (const SQZ_VStyleEntryRow* const* row = QZ_GetStyleGroupRows(group); *row; ++row) {
        const SQZ_VStyleEntryRow& entry = **row;
        if (!entry.mPropertyID) {
            entry.mMerge(moTarget->mEntries, style, count, nullptr);
            continue;
        }
        // Empty when the style does not write the property.
        if (!opened && !mListOpen)
            GetTextCache().Open(style.GetProperties());
        opened = true;
        mListOpen = mHoldOpen;
        entry.mMerge(moTarget->mEntries, style, count, &GetTextCache().Get(entry.mPropertyID));
    }
}

void CQZ_VFrameContext_S_StyleQuery::SetTabStops(const CQZ_VTabStopList* stops, float emSize, float width)
{
    if (!moTarget)
        return;
    // The same list, rescaled the same way, into a record that still holds what was made of it.
    if (stops && stops == mTabSource && emSize == mTabEmSize && width == mTabWidth &&
        moTarget->mTabStops.GetSize() == stops->GetSize() && moTarget->mAdjustedTabStops.GetSize() == mTabAdjustedCount)
        return;
    moTarget->mTabStops.RemoveAll();
    moTarget->mAdjustedTabStops.RemoveAll();
    mTabSource = stops;
    mTabEmSize = emSize;
    mTabWidth = width;
    if (!stops)
        return;
    moTarget->mTabStops = *stops;
    moTarget->mAdjustedTabStops = *stops;
    moTarget->mAdjustedTabStops.Rescale(emSize, width);
    mTabAdjustedCount = moTarget->mAdjustedTabStops.GetSize();
}

CQZ_VQueryTexts& CQZ_VFrameContext_S_StyleQuery::GetTexts()
{
    if (!mTexts)
        mTexts.reset(new CQZ_VQueryTexts);
    return *mTexts;
}

CQZ_VStyleTextCache& CQZ_VFrameContext_S_StyleQuery::GetTextCache()
{
    if (!mTextCache)
        mTextCache.reset(new CQZ_VStyleTextCache);
    return *mTextCache;
}

void CQZ_VFrameContext_S_StyleQuery::FillFromElement(CQZ_VSelectionProperties& record, CQZ_Content* element)
{
    record.Reset();
    moTarget = &record;
    record.SetElementSlots(element);
    record.AddElement(element);
    CreateDisplayDC();
    CQZ_CSSComputedStyle& style = element->GetComputedStyleFor(*this);
    MergeElementStyle(style);
    DeleteDisplayDC();
    record.AddStyle(&style);
}
