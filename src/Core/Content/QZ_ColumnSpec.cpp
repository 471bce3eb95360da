// CQZ_ColumnSpec and its kinds: the columns they cover, their style, expansion into single columns, and their export.
#include "QZ_ColumnSpec.h"

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_CSSValue.h"
#include "QZ_CSSSelector.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_TableLimits.h"
#include "QZ_URL.h"

namespace {

constexpr const wchar_t* kSpanAttribute = L"span";

} // namespace

CQZ_ColumnSpec::CQZ_ColumnSpec() = default;

CQZ_ColumnSpec::CQZ_ColumnSpec(const CQZ_ColumnSpec& other)
    : CQZ_CloneableExportable(other), mTag(other.mTag ? other.mTag->Clone() : nullptr), mStyle(other.mStyle),
      mFirstColumn(other.mFirstColumn), mColumnCount(other.mColumnCount)
{
}

CQZ_ColumnSpec::~CQZ_ColumnSpec()
{
    delete mTag;
}

CQZ_ColumnSpec* CQZ_ColumnSpec::Clone() const
{
    return new CQZ_ColumnSpec(*this);
}

const wchar_t* CQZ_ColumnSpec::GetTagName() const
{
    return L"col";
}

CQZ_HTMLTag& CQZ_ColumnSpec::GetTag()
{
    if (!mTag)
        mTag = new CQZ_HTMLTag(GetTagName());
    return *mTag;
}

void CQZ_ColumnSpec::SetTag(CQZ_HTMLTag* tag)
{
    if (tag == mTag)
        return;
    delete mTag;
    mTag = tag;
    InvalidateStyle();
}

CQZ_ColumnSpec* CQZ_ColumnSpec::FindForColumn(int32_t column)
{
    return column >= mFirstColumn && column <= GetLastColumn() ? this : nullptr;
}

void CQZ_ColumnSpec::AssignColumns(int32_t& next)
{
    SetColumns(next, GetColumnCount());
    next += mColumnCount;
}

bool CQZ_ColumnSpec::IsGroup() const
{
    return false;
}

bool CQZ_ColumnSpec::IsCol() const
{
    return false;
}

int32_t CQZ_ColumnSpec::GetColumnCount()
{
    return 1;
}

void CQZ_ColumnSpec::ExpandInto(TQZ_ObjectArray<CQZ_ColumnSpec>& list)
{
    list.Add(Clone());
}

void CQZ_ColumnSpec::BuildSelectorPath()
{
    CQZ_CSSSelector& path = mStyle.GetSelectorPath();
    path.RemoveAll();
    if (moGroup) {
        moGroup->BuildSelectorPath();
        path.AppendSharedFrom(moGroup->GetElementStyle().GetSelectorPath());
    }
    mStyle.SetSelectorFromElement(&GetTag());
    path.Append(mStyle.GetSimpleSelector().Clone());
    mStyle.SetPathStale(false);
}

void CQZ_ColumnSpec::InvalidateStyle()
{
    mStyle.SetComputedStale(true);
}

void CQZ_ColumnSpec::InvalidateSelectorPath()
{
    mStyle.SetPathStale(true);
}

CQZ_ColumnSpec* CQZ_ColumnSpec::FindDeclarationOwner(int32_t propertyId)
{
    if (mStyle.FindProperty(propertyId))
        return this;
    return moGroup ? moGroup->FindDeclarationOwner(propertyId) : nullptr;
}

int32_t CQZ_ColumnSpec::GetSpan() const
{
    const int32_t span = mTag && mTag->HasAttribute(kSpanAttribute) ? mTag->GetAttributeInteger(kSpanAttribute) : 1;
    return QZ_BoundTableSize(span, kQZ_MostTableColumns);
}

void CQZ_ColumnSpec::SetSpan(int32_t span)
{
    GetTag().SetAttributeInteger(kSpanAttribute, span);
}

bool CQZ_ColumnSpec::CutColumns(int32_t first, int32_t last)
{
    if (!Overlaps(first, last))
        return false;
    if (IsCol())
        return true;
    const int32_t span = GetSpan() - (last - first + 1);
    if (span <= 0)
        return true;
    SetSpan(span);
    return false;
}

// The simple selector from the tag, the width attribute as a width declaration, then the style attribute.
void CQZ_ColumnSpec::ImportAttributes(const CQZ_ParserMessages& parser)
{
    mStyle.SetSelectorFromElement(&GetTag());
    if (const wchar_t* width = GetTag().GetAttributeText(L"width")) {
        CQZ_CSSValue value(width);
        value.AddHTMLUnit(GetTag().GetAttributeText(L"units"));
        mStyle.EditDeclarations().RemoveByID(QZ_CSS_PROPERTY_WIDTH);
        if (CQZ_CSSProperty* property = QZ_CreateCSSProperty(L"width", CQZ_URL())) {
            property->SetValueText(value.GetText().GetText());
            property->SetFromHTMLAttribute(true);
            mStyle.AddProperty(property);
        }
        GetTag().RemoveAttribute(L"width");
    }
    mStyle.ImportStyleAttribute(GetTag(), parser, nullptr);
}

void CQZ_ColumnSpec::ExportStartTag(CQZ_ExportContext& context, int32_t firstSelected, int32_t lastSelected)
{
    CQZ_HTMLTag written(GetTag());
    if (firstSelected >= 0 && context.HasFlag(CQZ_ExportContext::kSelectionExport) && written.HasAttribute(kSpanAttribute)) {
        const int32_t last = GetLastColumn() < lastSelected ? GetLastColumn() : lastSelected;
        const int32_t first = mFirstColumn > firstSelected ? mFirstColumn : firstSelected;
        written.SetAttributeInteger(kSpanAttribute, last - first + 1);
    }
    mStyle.ExportTagOpen(written, context);
    mStyle.ExportStyleAttribute(context, nullptr);
    context.Write(L">");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_ColumnSpec::Export(CQZ_ExportContext& context)
{
    ExportStartTag(context);
}

bool CQZ_ColumnSpec::ExportIfSelected(CQZ_ExportContext& context, int32_t firstColumn, int32_t lastColumn)
{
    if (!Overlaps(firstColumn, lastColumn))
        return false;
    ExportStartTag(context, firstColumn, lastColumn);
    return true;
}

CQZ_ColumnSpec_S_Col* CQZ_ColumnSpec_S_Col::Clone() const
{
    return new CQZ_ColumnSpec_S_Col(*this);
}

bool CQZ_ColumnSpec_S_Col::IsCol() const
{
    return true;
}

CQZ_ColumnSpec_S_ColGroup::CQZ_ColumnSpec_S_ColGroup(const CQZ_ColumnSpec_S_ColGroup& other) : CQZ_ColumnSpec(other)
{
    for (int32_t i = 0; i < other.GetChildCount(); ++i)
        AppendCol(other.GetChildAt(i)->Clone());
}

CQZ_ColumnSpec_S_ColGroup::~CQZ_ColumnSpec_S_ColGroup() = default;

CQZ_ColumnSpec_S_ColGroup* CQZ_ColumnSpec_S_ColGroup::Clone() const
{
    return new CQZ_ColumnSpec_S_ColGroup(*this);
}

const wchar_t* CQZ_ColumnSpec_S_ColGroup::GetTagName() const
{
    return L"colgroup";
}

void CQZ_ColumnSpec_S_ColGroup::AppendCol(CQZ_ColumnSpec* col)
{
    mChildren.Add(col);
    col->SetGroup(this);
}

CQZ_ColumnSpec* CQZ_ColumnSpec_S_ColGroup::FindForColumn(int32_t column)
{
    for (int32_t i = 0; i < GetChildCount(); ++i)
        if (CQZ_ColumnSpec* found = GetChildAt(i)->FindForColumn(column))
            return found;
    return CQZ_ColumnSpec::FindForColumn(column);
}

void CQZ_ColumnSpec_S_ColGroup::AssignColumns(int32_t& next)
{
    int32_t inner = next;
    CQZ_ColumnSpec::AssignColumns(next);
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetChildAt(i)->AssignColumns(inner);
}

bool CQZ_ColumnSpec_S_ColGroup::IsGroup() const
{
    return true;
}

// A group's span counts only while it has no cols.
int32_t CQZ_ColumnSpec_S_ColGroup::GetColumnCount()
{
    if (GetChildCount() == 0)
        return GetSpan();
    int32_t count = 0;
    for (int32_t i = 0; i < GetChildCount(); ++i)
        count += GetChildAt(i)->GetColumnCount();
    return count;
}

// One col per covered column, each with the group's style and attributes but "span", and the
// declarations and attributes of the group's col of that place on top.
void CQZ_ColumnSpec_S_ColGroup::ExpandInto(TQZ_ObjectArray<CQZ_ColumnSpec>& list)
{
    const int32_t count = GetColumnCount();
    for (int32_t i = 0; i < count; ++i) {
        auto* col = new CQZ_ColumnSpec_S_Col;
        CQZ_HTMLTag* tag = new CQZ_HTMLTag(L"col");
        tag->MergeAttributes(GetTag());
        tag->RemoveAttribute(kSpanAttribute);
        col->GetElementStyle() = GetElementStyle();
        if (i < GetChildCount()) {
            CQZ_ColumnSpec* child = GetChildAt(i);
            col->GetElementStyle().EditDeclarations().MoveFrom(child->GetElementStyle().EditDeclarations());
            tag->MergeAttributes(child->GetTag());
        }
        col->SetTag(tag);
        list.Add(col);
    }
}

void CQZ_ColumnSpec_S_ColGroup::InvalidateStyle()
{
    CQZ_ColumnSpec::InvalidateStyle();
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetChildAt(i)->InvalidateStyle();
}

void CQZ_ColumnSpec_S_ColGroup::InvalidateSelectorPath()
{
    CQZ_ColumnSpec::InvalidateSelectorPath();
    for (int32_t i = 0; i < GetChildCount(); ++i)
        GetChildAt(i)->InvalidateSelectorPath();
}

void CQZ_ColumnSpec_S_ColGroup::Export(CQZ_ExportContext& context)
{
    ExportChildren(context, 0, 0, false);
}

bool CQZ_ColumnSpec_S_ColGroup::ExportIfSelected(CQZ_ExportContext& context, int32_t firstColumn, int32_t lastColumn)
{
    if (!Overlaps(firstColumn, lastColumn))
        return false;
    ExportChildren(context, firstColumn, lastColumn, true);
    return true;
}

// The start tag, the cols one step further in, the end tag.
void CQZ_ColumnSpec_S_ColGroup::ExportChildren(CQZ_ExportContext& context, int32_t firstColumn, int32_t lastColumn,
                                               bool selectedOnly)
{
    if (selectedOnly)
        ExportStartTag(context, firstColumn, lastColumn);
    else
        ExportStartTag(context);
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    if (GetChildCount() > 0) {
        context.WriteIndent();
        context.SetIndentLevel(context.GetIndentLevel() + 1);
        bool written = false;
        for (int32_t i = 0; i < GetChildCount(); ++i) {
            CQZ_ColumnSpec* child = GetChildAt(i);
            if (selectedOnly && !child->Overlaps(firstColumn, lastColumn))
                continue;
            if (written)
                context.NewLine();
            if (selectedOnly)
                child->ExportIfSelected(context, firstColumn, lastColumn);
            else
                child->Export(context);
            written = true;
        }
        context.SetIndentLevel(context.GetIndentLevel() - 1);
        context.NewLine();
    }
    context.Write(L"</");
    context.WriteTagName(L"colgroup");
    context.Write(L">");
    context.NewLine();
}
