// CQZ_CSSComputedStyle: the cascaded declarations of one element, rule or run, and its five computed records.
#pragma once

#include <cstdint>

#include "QZ_CSSPropertyList.h"
#include "QZ_CSSSharedDeclarations.h"
#include "QZ_Object.h"
#include "QZ_SmallBlockPool.h"

class CQZ_CSSComputedBox;
class CQZ_CSSComputedColor;
class CQZ_CSSComputedLayout;
class CQZ_CSSComputedTable;
class CQZ_CSSComputedText;
class CQZ_CSSProperty;
class CQZ_SaveContext;
class CQZ_SaveLocation;

// The declarations are borrowed from rules and element styles, so a block must not outlive them.
// The box, colour, table and layout records follow from the list alone: they sit beside the
// shared list (CQZ_CSSListRecords), computed by the first of its holders to read them, and a
// changed list is a list of its own without them. The text record starts from the parent's and
// is the style's own. Every record, once computed, is held in the process's TQZ_CSSSharedRecords
// and read as const.
class CQZ_CSSComputedStyle : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    enum Flag : uint8_t
    {
        kTextSeeded = 1u << 0, // mText is the parent's record, which ComputeText starts from
        kTextGroup = 1u << 1,
        kBoxGroup = 1u << 2,
        kColorGroup = 1u << 3,
        kTableGroup = 1u << 4,
        kLayoutGroup = 1u << 5,
        kGroupsStale = 1u << 6,
        kElementMark = 1u << 7,
    };

    CQZ_CSSComputedStyle();
    CQZ_CSSComputedStyle(const CQZ_CSSComputedStyle& other);
    CQZ_CSSComputedStyle& operator=(const CQZ_CSSComputedStyle&) = delete;
    ~CQZ_CSSComputedStyle() override;

    void Export(CQZ_ExportContext& context) override;
    CQZ_CSSComputedStyle* Clone() const override { return new CQZ_CSSComputedStyle(*this); }

    const CQZ_CSSPropertyList& GetProperties() const { return mProperties.Get(); }
    // Once the list is complete: holds the process's equal list in place of its own
    // (CQZ_CSSSharedDeclarations); a later change copies it first.
    void ShareDeclarations() { mProperties.Share(); }
    const CQZ_CSSSharedDeclarations& GetSharedDeclarations() const { return mProperties; }
    // For the benches' census: whether the list is one the process holds for every equal one.
    bool HasSharedDeclarations() const { return mProperties.IsInTable(); }
    bool HasElementMark() const { return (mFlags & kElementMark) != 0; }
    void SetElementMark(bool on);
    uint8_t GetRunMarks() const { return mRunMarks; }
    void SetRunMarks(uint8_t marks) { mRunMarks = marks & 3; }

    // Changing the list.
    void Invalidate();
    void Clear();
    // Reverses the declarations, so that what the cascade appended first is found first from the end.
    void Reverse();
    void AddProperty(CQZ_CSSProperty* property);
    void AddProperties(const CQZ_CSSPropertyList& list);
    void AddStyle(const CQZ_CSSComputedStyle& block) { AddProperties(block.GetProperties()); }
    void AddInheritedStyle(const CQZ_CSSComputedStyle& block) { AddInherited(block.GetProperties()); }
    void AddInherited(const CQZ_CSSPropertyList& list);
    void AddAll(const CQZ_CSSPropertyList& list);
    void MergeProperties(const CQZ_CSSPropertyList& list) { Merge(list); }
    void MergeStyle(const CQZ_CSSComputedStyle& block) { Merge(block.GetProperties()); }
    void Merge(const CQZ_CSSPropertyList& list);
    void MergeInheritedStyle(const CQZ_CSSComputedStyle& block) { MergeInherited(block.GetProperties()); }
    void MergeInherited(const CQZ_CSSPropertyList& list);
    void MergeCellInherited(const CQZ_CSSPropertyList& list);
    void MergeStyleIfInheritedFromColumn(const CQZ_CSSComputedStyle& block)
    {
        MergeIfInheritedFromColumn(block.GetProperties());
    }
    void MergeIfInheritedFromColumn(const CQZ_CSSPropertyList& list);
    void KeepInheritedOnly();
    void KeepInlineInheritedOnly();
    void CopyFramePropertiesTo(CQZ_CSSComputedStyle& block) const;
    bool Equals(const CQZ_CSSComputedStyle& block) const;

    // The groups.
    void UpdateGroupFlags();
    bool HasColorProperties();
    bool HasBoxProperties();
    bool HasTableProperties();
    bool HasLayoutProperties();
    const CQZ_CSSComputedColor& GetColor();
    const CQZ_CSSComputedBox& GetBox();
    const CQZ_CSSComputedTable& GetTable();
    const CQZ_CSSComputedText& GetText();
    const CQZ_CSSComputedLayout& GetLayout();
    // Answered without a layout record where no layout property is given: most styles (a
    // paragraph's runs) have none, and each record costs a block.
    bool IsAbsolutelyPositioned();
    bool IsRelativelyPositioned();
    void ComputeText();
    void FreeText();
    // Relative sizes of a run start from the paragraph's font: the block holds the parent's text
    // record till its own is computed from it.
    void InheritText(CQZ_CSSComputedStyle& parent);
    // The parent's record InheritText gave, till the style's own is computed from it.
    const CQZ_CSSComputedText* GetTextSeed() const { return (mFlags & kTextSeeded) ? mText : nullptr; }
    // Holds the other's text record, computed or seeded, in place of this style's own: a copy made
    // to hold or to change keeps the text its original has or will compute.
    void CopyTextOf(const CQZ_CSSComputedStyle& other);
    // A computed background image that the save moves follows it, so the saved document shows it.
    bool MovesBackground(const CQZ_SaveContext& context) const { return FindMovedBackground(context) != nullptr; }
    void ResolveBackgroundURL(const CQZ_SaveContext& context);

private:
    using Filter = bool (*)(const CQZ_CSSProperty& property);
    const CQZ_SaveLocation* FindMovedBackground(const CQZ_SaveContext& context) const;
    void MergeWhere(const CQZ_CSSPropertyList& list, Filter filter);
    void KeepWhere(Filter filter);
    bool HasGroup(uint8_t bit);
    CQZ_CSSComputedColor* MakeColor() const;
    CQZ_CSSComputedBox* MakeBox() const;
    CQZ_CSSComputedTable* MakeTable() const;
    CQZ_CSSComputedLayout* MakeLayout() const;
    template <typename Record>
    const Record& GetListRecord(Record* (CQZ_CSSComputedStyle::*make)() const);
    template <typename Record>
    void RunPass(Record& record, Filter member, void (CQZ_CSSProperty::*apply)(Record&)) const;

    CQZ_CSSSharedDeclarations mProperties;
    uint8_t mFlags = kGroupsStale;
    uint8_t mRunMarks = 0;
    const CQZ_CSSComputedText* mText = nullptr; // held in TQZ_CSSSharedRecords
};
