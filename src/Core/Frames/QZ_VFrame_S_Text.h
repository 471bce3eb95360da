// CQZ_VFrame_S_Text: the frame of a paragraph (or a part of one), which lays out its text as lines.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_VFrame.h"
#include "QZ_VLine.h"

class CQZ_Attribute;
class CQZ_Content_S_Paragraph;

// Owns its lines and one advance per character from its first index to the paragraph's end
// (plus one), which line filling writes. Layout builds lines one below the other and stops when
// the paragraph is done, the frame is full or a break is asked for; an edit rebuilds the lines
// from the changed one (or the one before it) and keeps those above as they are.
// An advances block keeps its capacity in the int before the values, so that the frame needs no field for it.
inline int32_t QZ_AdvanceBlockCapacity(const float* advances)
{
    return advances ? reinterpret_cast<const int32_t*>(advances)[-1] : 0;
}

class CQZ_VFrame_S_Text : public TQZ_FrameKind<kFrameKindText, CQZ_VFrame>
{
public:
    CQZ_VFrame_S_Text() = default;
    ~CQZ_VFrame_S_Text() override;

    bool IsText() const override { return true; }
    // A paragraph's frame fills its container's width, so nearly every one's preferred width is its available
    // content width: a mark says so, and the base keeps any other width, and the rare preferred height.
    CQZ_Point GetPreferredContentSize() const override
    {
        const CQZ_Point kept = CQZ_VFrame::GetPreferredContentSize();
        return CQZ_Point(PreferredWidthFollows() ? GetAvailableContentSize().GetX() : kept.GetX(), kept.GetY());
    }
    void SetPreferredContentSize(const CQZ_Point& size) override
    {
        const bool follows = size.GetX() != 0.0f && size.GetX() == GetAvailableContentSize().GetX();
        mHold = follows ? (mHold | kPreferredWidthFollows) : (mHold & ~kPreferredWidthFollows);
        CQZ_VFrame::SetPreferredContentSize(CQZ_Point(follows ? 0.0f : size.GetX(), size.GetY()));
    }
    bool IsContentFrame() const override { return true; }
    bool HasContent() const override { return true; }
    // A whole text frame shows one run of its paragraph and takes that run's style.
    CQZ_CSSComputedStyle* GetStyle(CQZ_VFrameContext& context) override;
    bool Layout(CQZ_VLayoutPass& pass) override;
    bool TruncateLast(int32_t count, CQZ_VLayoutPass& pass) override;
    void BeginLayout(CQZ_VLayoutPass& pass) override;
    // The floats of the flow that sit in this paragraph's lines: narrowing or lowering a band,
    // clearing a rectangle, placing a float beside them, and their union.
    void FitBesideFloats(CQZ_VLayoutPass& pass, CQZ_Rect& band) override;
    void ApplyClear(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_Rect& band, const CQZ_CSSClearValue& clear) override;
    void PlaceFloat(CQZ_VLayoutPass& pass, CQZ_Rect& rect, const CQZ_CSSFloatValue& floatValue) override;
    void CollectFloatRects(CQZ_Rect& rect) override;
    void EndLayout(CQZ_VLayoutPass& pass) override;
    void FinishLayout(CQZ_VLayoutPass& pass) override;
    void ResetWidths(CQZ_VFrameContext_S_Layout& context) override;
    float GetBaseline() const override;
    float GetBaselineInParent() const override;
    void GetExtent(CQZ_VFrameContext& context, CQZ_Rect& extent) override;
    void DrawContent(CQZ_VFrameContext_S_Drawing& context) override;
    int32_t UpdateContent(CQZ_VFrameContext_S_Update& context) override;
    int32_t CollectContentHighlight(CQZ_VFrameContext_S_Highlight& context) override;
    bool HandleMessage(CQZ_VFrameMessage& message) override;
    int32_t HitTestContent(CQZ_VFrameContext_S_Pick& context) override;
    // The paragraph's part of a style query: the selected characters' facts, styles, inline
    // elements, objects and tag-list entries.
    void CollectContentExtent(CQZ_VFrameContext_S_StyleQuery& context) override;
    // The attribute run, once, in the record's inline elements when the text group is merged.
    void AddInlineElement(CQZ_VFrameContext_S_StyleQuery& context, CQZ_Attribute* element, int32_t start, int32_t end);
    // Tag-list entries of kind 3 for an attribute run or an object of the paragraph.
    void AddInlineElementEntry(CQZ_VFrameContext_S_StyleQuery& context, CQZ_Attribute* element, int32_t start,
                               int32_t end);
    void AddObjectEntry(CQZ_VFrameContext_S_StyleQuery& context, CQZ_Content* object, int32_t start, int32_t end);
    // Its lines answer for it, even in whole-frame mode; it has no margin zone.
    int32_t HitTestSelection(CQZ_VFrameContext_S_Pick&) override { return 0; }
    // Each line adds its whole rectangle, in this frame's content coordinates and clip.
    void CollectLinesHighlight(CQZ_VFrameContext_S_Highlight& context);
    // True without lines or when overflowing, else when the last line ends the paragraph.
    virtual bool ComputeIsLastFragment() const;

    // A packed frame whose lines went into its block unpacks for the reader.
    TQZ_ObjectArray<CQZ_VLine>& GetLines()
    {
        if (HoldsLinesPacked())
            UnpackLines();
        return Lines();
    }
    // The same for a reader that adds none: a frame without lines makes no array for it.
    const TQZ_ObjectArray<CQZ_VLine>& GetLines() const;
    int32_t GetLineIndex(const CQZ_VLine* line) const;
    CQZ_Content_S_Paragraph* GetParagraph() const;
    // The advance entry of a paragraph index at or after the frame's first index. Entries are made
    // as lines reach them: a fragment of a long paragraph holds its own characters', not those of
    // the rest of the paragraph, which each page's fragment would otherwise hold again.
    float& AdvanceAt(int32_t index)
    {
        if (IsPacked())
            UnpackLines();
        const int32_t offset = index - GetFirstIndex();
        // Lines reach the entries one character at a time: the next one, when there is room, is
        // made here.
        SLineStore* store = GetLineStore();
        const int32_t made = store ? store->mAdvanceCount : 0;
        if (store && offset == made && offset < QZ_AdvanceBlockCapacity(store->mStore.mAdvances)) {
            store->mStore.mAdvances[offset] = 0.0f;
            store->mAdvanceCount = offset + 1;
        } else if (offset >= made) {
            SizeAdvances(offset + 1);
            store = GetLineStore();
        }
        return store->mStore.mAdvances[offset];
    }
    // Room for the entries of `count` indexes from the index on, for a caller that writes them all
    // and then makes them (MadeAdvances): the entries are made as AdvanceAt makes them one by one,
    // without its tests for each.
    float* ReserveAdvances(int32_t index, int32_t count);
    void MadeAdvances(int32_t index, int32_t count)
    {
        const int32_t end = index - GetFirstIndex() + count;
        if (end > GetAdvanceCount())
            MakeLineStore().mAdvanceCount = end;
    }
    float GetAdvanceSum(int32_t first, int32_t count) const;

    void BuildLines(CQZ_VLayoutPass& pass);
    void PlaceLine(CQZ_VLine& line, CQZ_VLayoutPass& pass);
    void AdvanceAfterLine(CQZ_VLine& line, CQZ_VLayoutPass& pass);
    void MovePenBelowLine(CQZ_VLine& line, CQZ_VLayoutPass& pass);
    void FitToLine(CQZ_VLine& line, CQZ_VLayoutPass& pass);
    void RemeasureLines(CQZ_VLayoutPass& pass);
    int32_t DeleteLinesFrom(int32_t index, CQZ_VLayoutPass& pass);
    void ReplayLines(int32_t last, CQZ_VLayoutPass& pass);
    void ContinueLines(CQZ_VLayoutPass& pass);
    void DropAllLines(CQZ_VLayoutPass& pass);
    void UpdateFromEdit(CQZ_VLayoutPass& pass);

    // A frame on a page the layout has left behind packs its lines, runs, metric pairs and
    // advances (QZ_VPackedLines.h); false, and nothing changes, when a line holds a float or an
    // out-of-flow object. An inline object's frame stays as it is, owned by its packed run, and
    // keeps its line. Any reader of a line, a run or an advance unpacks it first, exactly as it was.
    bool PackLines();
    void UnpackLines();
    bool IsPacked() const { return HoldsLinesPacked() || GetAdvanceCount() == kPackedKeepingLines; }
    // Packed with its lines in the block (a packed frame has at least one line).
    bool HoldsLinesPacked() const { return (GetHeld() & kPackedTag) != 0; }
    // Whether the frame has lines, and where its first one ends: both read without unpacking.
    bool HasLines() const { return IsPacked() || GetKeptLineCount() > 0; }
    int32_t GetFirstLineEnd() const;
    // Gives back the room the line array keeps beyond its lines, once the frame is laid out.
    void TrimLines();
    // The packed block's size, and its run records (CQZ_VPackedLines::VisitRunRecords), for the benches.
    size_t GetPackedBytes() const;
    void VisitPackedRunRecords(void (*visit)(const CQZ_VRunExtra& record, void* data), void* data) const;

private:
    void SizeAdvances(int32_t count);
    // Room for `count` entries, grown as SizeAdvances grows it; the entries made stay as they are.
    void ReserveRoom(int32_t count);
    void TrimAdvances();
    // A float run counts for the element being placed unless it is bound to its own element.
    bool BelongsToPlacing(const CQZ_VRun& run, const CQZ_VLayoutPass& pass) const;
    // From the second line on, the pen goes below floats that leave the line no room.
    void ClearPenBelowFloats(CQZ_VLine& line, CQZ_VLayoutPass& pass);
    // Checks the paragraph once, on the editor's checker, when the view shows spelling marks.
    void CheckSpellingIfShown(CQZ_VFrameContext& context);

    // The advance count of a frame packed with lines that stay (they place inline objects).
    static constexpr int32_t kPackedKeepingLines = -1;
    // Marks the word that holds a frame's block when every line went into it (pool blocks are 16-byte aligned).
    static constexpr uintptr_t kPackedTag = 1;
    // Marks the word of a frame whose preferred width is its available content width; not part of what it holds.
    static constexpr uintptr_t kPreferredWidthFollows = 2;
    bool PreferredWidthFollows() const { return (mHold & kPreferredWidthFollows) != 0; }
    // The word without the preferred width's mark: the packed block (tagged), the line store, or 0.
    uintptr_t GetHeld() const { return mHold & ~kPreferredWidthFollows; }
    void SetHeld(uintptr_t held) { mHold = held | (mHold & kPreferredWidthFollows); }

    // The lines kept outside a packed block and, while unpacked, the advances (the capacity of their block stands
    // in the int before them) and their number; while packed with lines kept, the block (QZ_VPackedLines.h).
    struct SLineStore : public CQZ_PoolAllocated
    {
        TQZ_ObjectArray<CQZ_VLine> mLines{true};
        union
        {
            float* mAdvances;
            uint8_t* moPacked;
        } mStore = {nullptr};
        int32_t mAdvanceCount = 0;
    };
    static_assert(alignof(SLineStore) > kPreferredWidthFollows, "a store's address must leave the word's marks free");
    // Null while packed with every line in the block, or while the frame has neither lines nor advances.
    SLineStore* GetLineStore() const { return HoldsLinesPacked() ? nullptr : reinterpret_cast<SLineStore*>(GetHeld()); }
    SLineStore& MakeLineStore();
    int32_t GetAdvanceCount() const
    {
        const SLineStore* store = GetLineStore();
        return store ? store->mAdvanceCount : 0;
    }
    float* GetAdvances() const
    {
        const SLineStore* store = GetLineStore();
        return store && !IsPacked() ? store->mStore.mAdvances : nullptr;
    }
    uint8_t* GetPackedBlock() const
    {
        return HoldsLinesPacked() ? reinterpret_cast<uint8_t*>(GetHeld() & ~kPackedTag)
                                  : GetLineStore()->mStore.moPacked;
    }
    // The line array, made when the first line is; the lines kept outside a packed block.
    TQZ_ObjectArray<CQZ_VLine>& Lines() { return MakeLineStore().mLines; }
    int32_t GetKeptLineCount() const
    {
        const SLineStore* store = GetLineStore();
        return store ? store->mLines.GetSize() : 0;
    }
    // Deletes the lines; the store goes with them when it holds no advances.
    void DropLines();

    // Text frames are laid out by the hundred thousand: their one field keeps them within a pool size of 96 bytes.
    // Nearly every frame has its lines packed: one word holds its block (tagged), and only an unpacked
    // frame, or one keeping lines, has a store.
    uintptr_t mHold = 0;
};
