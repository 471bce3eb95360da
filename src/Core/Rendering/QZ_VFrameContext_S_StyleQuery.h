// CQZ_VFrameContext_S_StyleQuery: the frame context of a query of the selection's style and of what the selection spans.
#pragma once

#include <cstdint>
#include <memory>

#include "QZ_VFrameContext.h"
#include "QZ_VSelectionProperties.h"

class CQZ_ColumnSpec;
class CQZ_Content;
class CQZ_ContentSelection;
class CQZ_CSSComputedStyle;
class CQZ_CSSPropertyList;
class CQZ_VFrame;
class CQZ_VQueryTexts;
class CQZ_VStyleMergeLog;
class CQZ_VStyleTextCache;
class CQZ_VTabStopList;

// Fills its target record: the frames add geometry, elements and their styles during a walk of the
// pages, which ends when done is set. Query, QueryElement and QueryWithList fill a record from one
// style or element without a walk and take the document lock themselves (in src/Core/Editor).
class CQZ_VFrameContext_S_StyleQuery : public CQZ_VFrameContext
{
public:
    enum Option : uint8_t
    {
        kGeometryOnly = 1u << 0,
        kDescendRecordParagraph = 1u << 1,
        kDescend = 1u << 2,
        kBlocks = 1u << 3,
        kTableCells = 1u << 4,
        kTablesOnly = 1u << 5,
        kMergeText = 1u << 6,
        kMergeBoxAndLayout = 1u << 7,
    };
    enum Switch : uint8_t
    {
        kMergeTable = 1u << 0,
        kMergeColor = 1u << 1,
        kCollectTags = 1u << 2,
        kStoreWord = 1u << 3,
        kAppendText = 1u << 4,
    };

    explicit CQZ_VFrameContext_S_StyleQuery(CQZ_DocumentContext* documentContext);
    ~CQZ_VFrameContext_S_StyleQuery() override;

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextStyleQuery; }

    CQZ_ContentSelection* GetSelection() const { return mSelection; }
    void SetSelection(CQZ_ContentSelection* selection) { mSelection = selection; }
    CQZ_VSelectionProperties* GetTarget() const { return moTarget; }
    void SetTarget(CQZ_VSelectionProperties* target);
    bool IsDone() const { return mDone; }
    void SetDone(bool on) { mDone = on; }
    bool HasOption(Option option) const { return (mOptions & option) != 0; }
    void SetOption(Option option, bool on) { mOptions = static_cast<uint8_t>(on ? (mOptions | option) : (mOptions & ~option)); }
    bool HasSwitch(Switch bit) const { return (mSwitches & bit) != 0; }
    void SetSwitch(Switch bit, bool on) { mSwitches = static_cast<uint8_t>(on ? (mSwitches | bit) : (mSwitches & ~bit)); }

    // Under the document lock: the record holds this style's merge alone.
    void Query(CQZ_VSelectionProperties& record, CQZ_CSSComputedStyle& style);
    // Under the document lock: the element's slots, the element and its computed style.
    void QueryElement(CQZ_VSelectionProperties& record, CQZ_Content* element);
    // QueryElement, then the record holds the merge of the element's styles and the list alone.
    void QueryWithList(CQZ_VSelectionProperties& record, CQZ_Content* element, const CQZ_CSSPropertyList& list);
    void MergeListStyles(CQZ_VSelectionProperties& record, const TQZ_ObjectArray<CQZ_CSSComputedStyle>& styles,
                         const CQZ_CSSPropertyList& list);

    // The target's tab stops become these, as written and rescaled to the font and width (none without
    // a list). The elements of a long selection mostly share one box record: its stops are copied once.
    void SetTabStops(const CQZ_VTabStopList* stops, float emSize, float width);

    // Into the target, in the group order text, colour, table, layout, box; a group whose switch is
    // off is skipped and its counter stays. Each of the first three reads the style's declarations once
    // for all its groups: a query of a long document merges some hundred thousand styles.
    void MergeElementStyle(CQZ_CSSComputedStyle& style);
    // A frame's own style: the box, layout and table groups.
    void MergeFrameGroups(CQZ_CSSComputedStyle& style);
    // An element's or a run's computed style: the text and colour groups.
    void MergeTextGroups(CQZ_CSSComputedStyle& style);
    void MergeBoxGroup(CQZ_CSSComputedStyle& style);
    void MergeTextGroup(CQZ_CSSComputedStyle& style);
    void MergeColorGroup(CQZ_CSSComputedStyle& style);
    void MergeTableGroup(CQZ_CSSComputedStyle& style);
    void MergeLayoutGroup(CQZ_CSSComputedStyle& style);

    // While one lives, the merges into the target only count and note their styles; when it ends, each
    // group merges once each style that reads otherwise (another record of the group or another
    // declaration list), which leaves the record as merging them all would (CQZ_VStyleMergeLog). A walk
    // of a long selection meets a few dozen such styles again and again. The styles must not change
    // meanwhile, nor the target be reset; a new target first takes what was noted for the old one.
    class CMergeEachStyleOnce
    {
    public:
        explicit CMergeEachStyleOnce(CQZ_VFrameContext_S_StyleQuery& query);
        ~CMergeEachStyleOnce();
        CMergeEachStyleOnce(const CMergeEachStyleOnce&) = delete;
        CMergeEachStyleOnce& operator=(const CMergeEachStyleOnce&) = delete;

    private:
        CQZ_VFrameContext_S_StyleQuery& mQuery;
        bool mWasNoting;
    };

    // The record's geometry is the last element's: a walk of a long selection notes each element's frame
    // and its origin, and whoever ran the walk records the last one's (CQZ_VFrame::RecordGeometry).
    bool KeepsLastGeometryOnly() const { return mLastGeometryOnly; }
    void SetKeepLastGeometryOnly(bool on) { mLastGeometryOnly = on; }
    void NoteGeometry(CQZ_VFrame* frame)
    {
        moGeometryFrame = frame;
        mGeometryOrigin = GetOrigin();
    }
    // The frame noted last (null when none) and its origin; the note is cleared.
    CQZ_VFrame* TakeNotedGeometry(CQZ_Point& origin)
    {
        CQZ_VFrame* frame = moGeometryFrame;
        origin = mGeometryOrigin;
        moGeometryFrame = nullptr;
        return frame;
    }

    // The labels and names the walk writes into tag entries, each made into a string once.
    CQZ_VQueryTexts& GetTexts();

    // The column specifications of the selected columns of a table (not owned), and the width of the first.
    TQZ_ObjectArray<CQZ_ColumnSpec> moColumns{false};
    CQZ_CSSLength mColumnWidth;
    // The x of the origin where the walk last passed a frame that shows no element.
    float mVerticalReference = 0.0f;

private:
    class COneStyle;

    void MergeGroup(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, int32_t count);
    void MergeGroupRows(QZ_VStyleGroup group, CQZ_CSSComputedStyle& style, int32_t count);
    // Merges what the log noted into the target, and empties it.
    void MergeNoted();
    void FillFromElement(CQZ_VSelectionProperties& record, CQZ_Content* element);
    CQZ_VStyleTextCache& GetTextCache();

    CQZ_ContentSelection* mSelection = nullptr;
    CQZ_VSelectionProperties* moTarget = nullptr;
    uint8_t mOptions = kMergeText | kMergeBoxAndLayout;
    uint8_t mSwitches = kMergeTable | kMergeColor;
    bool mDone = false;
    std::unique_ptr<CQZ_VStyleTextCache> mTextCache;
    std::unique_ptr<CQZ_VStyleMergeLog> mMergeLog;
    std::unique_ptr<CQZ_VQueryTexts> mTexts;
    bool mNoting = false;
    bool mLastGeometryOnly = false;
    CQZ_VFrame* moGeometryFrame = nullptr;
    CQZ_Point mGeometryOrigin;
    // Within a COneStyle, whether the style's declarations are open in the text cache already.
    bool mHoldOpen = false;
    bool mListOpen = false;
    // What the target's tab stops were last made from.
    const CQZ_VTabStopList* mTabSource = nullptr;
    float mTabEmSize = 0.0f;
    float mTabWidth = 0.0f;
    int32_t mTabAdjustedCount = 0;
};
