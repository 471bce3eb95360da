// CQZ_Content: the cascade of an element's style in its fixed order, computed on a frame context.
#include "QZ_Content.h"

#include <vector>

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSInheritedLists.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_ContentTypes.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_PoolAllocator.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_VFrameContext.h"

namespace {

CQZ_HTMLDocument* DocumentOf(CQZ_VFrameContext& context)
{
    CQZ_DocumentContext* documentContext = context.GetDocumentContext();
    return documentContext ? documentContext->GetDocument() : nullptr;
}

// The document's combined sheet, unless that is the built-in default sheet, which has its own step.
CQZ_CSSStyleSheet* EffectiveSheet(CQZ_VFrameContext& context)
{
    CQZ_HTMLDocument* document = DocumentOf(context);
    CQZ_CSSStyleSheet* sheet = document ? document->GetEffectiveStyleSheet() : nullptr;
    return sheet && !CQZ_CSSStyleSheet::IsDefault(sheet) ? sheet : nullptr;
}

// Within a header, footer or prefix block: content made from a template.
bool IsInGeneratedBlock(const CQZ_Content* element)
{
    for (; element; element = element->GetParent())
        if (element->GetType() == kTypePrefix || element->GetType() == kTypeFeader)
            return true;
    return false;
}

using Ancestors = std::vector<CQZ_Content*, TQZ_PoolAllocator<CQZ_Content*>>;

// The element and its ancestors whose paths are not built.
Ancestors AncestorsWithoutPaths(CQZ_Content* element)
{
    Ancestors unbuilt;
    for (; element; element = element->GetParent())
        if (element->GetElementStyle().IsPathStale())
            unbuilt.push_back(element);
    return unbuilt;
}

} // namespace

void CQZ_Content::RemoveRedundantDeclarations(CQZ_DocumentContext& context)
{
    CQZ_CSSPropertyList& own = mStyle.EditDeclarations();
    // Without declarations of its own there is nothing to compare, and no screen context is made.
    if (own.GetSize() == 0) {
        InvalidateStyle();
        return;
    }
    CQZ_CSSPropertyList taken(true);
    taken.Append(own);
    own.SetSize(0);
    InvalidateStyle();
    CQZ_CSSPropertyList computed(false);
    computed.Append(GetComputedStyleForScreen(context).GetProperties());
    taken.RemoveDuplicates(computed);
    taken.RemoveUnmatchedNone(computed);
    own.Append(taken);
    taken.SetSize(0);
    InvalidateStyle();
}

CQZ_CSSComputedStyle& CQZ_Content::GetComputedStyleFor(CQZ_VFrameContext& context)
{
    if (mStyle.IsComputedStale())
        ComputeStyle(context);
    return mStyle.GetComputedStyle();
}

CQZ_CSSComputedStyle& CQZ_Content::GetComputedStyleForScreen(CQZ_DocumentContext& context)
{
    CQZ_VFrameContext screen(&context, false);
    screen.CreateDisplayDC();
    CQZ_CSSComputedStyle& style = GetComputedStyleFor(screen);
    screen.DeleteDisplayDC();
    return style;
}

// What is appended first wins; the list is reversed at the end, because searches run from the end.
void CQZ_Content::ComputeStyle(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle& style = mStyle.RestartComputedStyle();
    CascadeStyle(context);
    mStyle.SetComputedStale(false);
    style.Reverse();
    style.ShareDeclarations();
    if (moParent)
        style.InheritText(moParent->GetComputedStyleFor(context));
    mStyle.HoldComputedStyle();
    GiveBackSelectorPaths();
}

// A path is read by the element's own cascade, by its children's, which build theirs from it, and
// by a paragraph's runs. Elements are styled in document order, so an element without children
// needs its path no more, and a parent's last child is the last to build from the parent's; kept,
// every block of a page would hold one through the whole layout. Whoever needs one again builds it.
void CQZ_Content::GiveBackSelectorPaths()
{
    if (IsParagraph() || GetChildCount() == 0)
        mStyle.DropSelectorPath();
    if (!moParent || moParent->IsParagraph())
        return;
    const int32_t siblings = moParent->GetChildCount();
    if (siblings > 0 && moParent->GetChildAt(siblings - 1) == this)
        moParent->mStyle.DropSelectorPath();
}

// A rule of any sheet for the element itself comes before what it inherits: a page's
// "body { font-family: serif }" does not take PRE's monospace away. Headers, footers and prefixes
// are styled by their templates' declarations, which their content inherits ahead of the default
// sheet's rules for it, so that a footer's paragraph keeps its template's tab stops.
void CQZ_Content::CascadeStyle(CQZ_VFrameContext& context)
{
    CQZ_CSSComputedStyle& style = mStyle.GetComputedStyle();
    AddStyleHook(context);
    AddOwnStyle(context);
    AddExtraStyle(context);
    AddSheetStyle(context);
    const bool generated = IsInGeneratedBlock(moParent);
    if (!generated)
        CQZ_CSSStyleSheet::GetDefault()->ComputeElementStyle(style, GetSelectorPath(), false);
    if (moParent && !generated) {
        const CQZ_CSSInheritedLists& inherited = moParent->GetInheritedLists(context);
        style.MergeProperties(inherited.GetFromSheets());
        AddDocumentInheritedStyle(context);
        style.MergeProperties(inherited.GetFromDefault());
        return;
    }
    const Ancestors unbuilt = AncestorsWithoutPaths(moParent);
    if (moParent) {
        moParent->AddInheritedStyle(context, style);
        AddDocumentInheritedStyle(context);
    }
    if (generated)
        CQZ_CSSStyleSheet::GetDefault()->ComputeElementStyle(style, GetSelectorPath(), false);
    if (moParent)
        moParent->AddDefaultInheritedStyle(context, style);
    // The paths built for the walk alone go back, or a page's list markers would keep theirs
    // through the layout.
    for (CQZ_Content* ancestor : unbuilt)
        ancestor->GetElementStyle().DropSelectorPath();
}

void CQZ_Content::AddDocumentInheritedStyle(CQZ_VFrameContext& context)
{
    CQZ_HTMLDocument* document = DocumentOf(context);
    if (!document)
        return;
    mStyle.GetComputedStyle().MergeInherited(document->GetBodyDeclarations());
    mStyle.GetComputedStyle().MergeInherited(document->GetHTMLDeclarations());
}

void CQZ_Content::AddExtraStyle(CQZ_VFrameContext&)
{
}

void CQZ_Content::AddSheetStyle(CQZ_VFrameContext& context)
{
    if (CQZ_CSSStyleSheet* sheet = EffectiveSheet(context))
        sheet->ComputeElementStyle(mStyle.GetComputedStyle(), GetSelectorPath(), false);
}

void CQZ_Content::AddOwnStyle(CQZ_VFrameContext&)
{
    mStyle.GetComputedStyle().MergeProperties(mStyle.GetDeclarations());
}

void CQZ_Content::AddStyleHook(CQZ_VFrameContext&)
{
}

// Up from a header, footer or prefix, the first ancestor outside them answers for itself and those
// above it with the list it gathered for its children: the walk reads no path above it.
void CQZ_Content::AddInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    AddOwnInheritedStyle(context, style);
    if (!moParent || moParent->IsParagraph())
        return;
    if (IsInGeneratedBlock(moParent))
        moParent->AddInheritedStyle(context, style);
    else
        style.MergeProperties(moParent->GetInheritedLists(context).GetFromSheets());
}

void CQZ_Content::AddOwnInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    style.MergeInherited(mStyle.GetDeclarations());
    if (CQZ_CSSStyleSheet* sheet = EffectiveSheet(context))
        sheet->ComputeInheritedStyle(style, GetSelectorPath());
}

// A merge keeps the first declaration of a property unless a later one is important and it is
// not, so merging the parent's gathered list gives what merging each ancestor's part in turn
// gives. Asked for outside headers, footers and prefixes alone, which add to the walk after their
// ancestors' parts.
const CQZ_CSSInheritedLists& CQZ_Content::GetInheritedLists(CQZ_VFrameContext& context)
{
    if (const CQZ_CSSInheritedLists* kept = mStyle.GetInherited())
        return *kept;
    CQZ_CSSComputedStyle fromSheets;
    AddOwnInheritedStyle(context, fromSheets);
    if (moParent && !moParent->IsParagraph())
        fromSheets.MergeProperties(moParent->GetInheritedLists(context).GetFromSheets());
    fromSheets.ShareDeclarations();
    CQZ_CSSComputedStyle fromDefault;
    CQZ_CSSStyleSheet::GetDefault()->ComputeInheritedStyle(fromDefault, GetSelectorPath());
    if (moParent)
        fromDefault.MergeProperties(moParent->GetInheritedLists(context).GetFromDefault());
    fromDefault.ShareDeclarations();
    return mStyle.KeepInherited(
        CQZ_CSSInheritedLists::Hold(fromSheets.GetSharedDeclarations(), fromDefault.GetSharedDeclarations()));
}

void CQZ_Content::AddCellInheritedStyle(CQZ_VFrameContext&, CQZ_CSSComputedStyle& style)
{
    style.MergeCellInherited(mStyle.GetDeclarations());
}

void CQZ_Content::AddDefaultInheritedStyle(CQZ_VFrameContext& context, CQZ_CSSComputedStyle& style)
{
    CQZ_CSSStyleSheet::GetDefault()->ComputeInheritedStyle(style, GetSelectorPath());
    if (!moParent)
        return;
    if (IsInGeneratedBlock(moParent))
        moParent->AddDefaultInheritedStyle(context, style);
    else
        style.MergeProperties(moParent->GetInheritedLists(context).GetFromDefault());
}
