// CQZ_ColumnSpec and its kinds col and colgroup: a table's column specifications.
#pragma once

#include <cstdint>

#include "QZ_CSSElementStyle.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

class CQZ_ColumnSpec_S_ColGroup;
class CQZ_CSSComputedStyle;
class CQZ_CSSSelector;
class CQZ_HTMLTag;
class CQZ_VFrameContext;

// A specification covers one or more grid columns (set by AssignColumns) and carries the CSS
// that the cells of its columns take their column properties from. Columns the table makes
// itself are plain specifications, written as "col".
class CQZ_ColumnSpec : public CQZ_CloneableExportable
{
public:
    CQZ_ColumnSpec();
    CQZ_ColumnSpec(const CQZ_ColumnSpec& other);
    CQZ_ColumnSpec& operator=(const CQZ_ColumnSpec&) = delete;

    // The virtual operations, in slot order.
    ~CQZ_ColumnSpec() override;
    void Export(CQZ_ExportContext& context) override;
    CQZ_ColumnSpec* Clone() const override;
    virtual CQZ_ColumnSpec* FindForColumn(int32_t column);
    virtual void AssignColumns(int32_t& next);
    virtual bool IsGroup() const;
    virtual bool IsCol() const;
    virtual int32_t GetColumnCount();
    virtual void ExpandInto(TQZ_ObjectArray<CQZ_ColumnSpec>& list);
    virtual void ComputeStyle(CQZ_CSSSelector* tableSelector, CQZ_VFrameContext& context);
    virtual void InvalidateStyle();
    virtual void InvalidateSelectorPath();
    virtual CQZ_ColumnSpec* FindDeclarationOwner(int32_t propertyId);
    virtual bool ExportIfSelected(CQZ_ExportContext& context, int32_t firstColumn, int32_t lastColumn);

    // The "span" attribute when above 0 (at most 1000), else 1.
    int32_t GetSpan() const;
    void SetSpan(int32_t span);
    // Answers true when the column specification is to be dropped: a col that overlaps the range, or
    // another whose span would not stay above 0.
    bool CutColumns(int32_t first, int32_t last);
    void SetTag(CQZ_HTMLTag* tag);
    CQZ_HTMLTag& GetTag();
    bool HasTag() const { return mTag != nullptr; }
    void ImportAttributes(const CQZ_ParserMessages& parser);
    CQZ_CSSElementStyle& GetElementStyle() { return mStyle; }
    int32_t GetFirstColumn() const { return mFirstColumn; }
    int32_t GetLastColumn() const { return mFirstColumn + mColumnCount - 1; }
    CQZ_ColumnSpec_S_ColGroup* GetGroup() const { return moGroup; }
    void SetGroup(CQZ_ColumnSpec_S_ColGroup* group) { moGroup = group; }
    bool Overlaps(int32_t first, int32_t last) const { return mFirstColumn <= last && GetLastColumn() >= first; }

protected:
    virtual const wchar_t* GetTagName() const;
    // In a selection export the "span" written is the number of covered columns that lie in the
    // selected columns.
    void ExportStartTag(CQZ_ExportContext& context, int32_t firstSelected = -1, int32_t lastSelected = -1);
    void SetColumns(int32_t first, int32_t count)
    {
        mFirstColumn = first;
        mColumnCount = count;
    }
    void BuildSelectorPath();

private:
    CQZ_HTMLTag* mTag = nullptr;
    CQZ_CSSElementStyle mStyle;
    int32_t mFirstColumn = 0;
    int32_t mColumnCount = 0;
    CQZ_ColumnSpec_S_ColGroup* moGroup = nullptr;
};

class CQZ_ColumnSpec_S_Col : public CQZ_ColumnSpec
{
public:
    CQZ_ColumnSpec_S_Col() = default;
    CQZ_ColumnSpec_S_Col(const CQZ_ColumnSpec_S_Col& other) = default;

    CQZ_ColumnSpec_S_Col* Clone() const override;
    bool IsCol() const override;
};

class CQZ_ColumnSpec_S_ColGroup : public CQZ_ColumnSpec
{
public:
    CQZ_ColumnSpec_S_ColGroup() = default;
    CQZ_ColumnSpec_S_ColGroup(const CQZ_ColumnSpec_S_ColGroup& other);

    ~CQZ_ColumnSpec_S_ColGroup() override;
    void Export(CQZ_ExportContext& context) override;
    CQZ_ColumnSpec_S_ColGroup* Clone() const override;
    CQZ_ColumnSpec* FindForColumn(int32_t column) override;
    void AssignColumns(int32_t& next) override;
    bool IsGroup() const override;
    int32_t GetColumnCount() override;
    void ExpandInto(TQZ_ObjectArray<CQZ_ColumnSpec>& list) override;
    void ComputeStyle(CQZ_CSSSelector* tableSelector, CQZ_VFrameContext& context) override;
    void InvalidateStyle() override;
    void InvalidateSelectorPath() override;
    bool ExportIfSelected(CQZ_ExportContext& context, int32_t firstColumn, int32_t lastColumn) override;

    void AppendCol(CQZ_ColumnSpec* col);
    int32_t GetChildCount() const { return mChildren.GetSize(); }
    CQZ_ColumnSpec* GetChildAt(int32_t index) const { return mChildren.GetAt(index); }

protected:
    const wchar_t* GetTagName() const override;

private:
    void ExportChildren(CQZ_ExportContext& context, int32_t firstColumn, int32_t lastColumn, bool selectedOnly);

    TQZ_ObjectArray<CQZ_ColumnSpec> mChildren{true};
};
