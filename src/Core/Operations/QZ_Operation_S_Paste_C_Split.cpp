// CQZ_Operation_S_Paste: splitting the target paragraph so that several pasted objects fit between its halves.
#include "QZ_Operation_S_Paste.h"

#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_OperationContext.h"

namespace {

constexpr const wchar_t* kNewParagraphTag = L"p";
constexpr const wchar_t* kPageBreakerAttribute = L"page-breaker";

CQZ_String ClassOf(CQZ_Content& content)
{
    const wchar_t* name = content.HasTag() ? content.GetTag().GetAttributeText(CQZ_HTMLTag::kClassAttribute) : nullptr;
    return CQZ_String(name ? name : L"");
}

// The class the paragraph's style names for the paragraph after it, when that differs from its own.
bool FindNextClass(CQZ_OperationContext& context, CQZ_Content& paragraph, CQZ_String& name)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    if (!document)
        return false;
    CQZ_String next;
    if (!paragraph.GetComputedStyleForScreen(*document).GetProperties().GetNextClass(next) || next.IsEmpty())
        return false;
    if (next.EqualNoCase(ClassOf(paragraph)))
        return false;
    name = next;
    return true;
}

// Tag, attributes and local style of the source, as the receiving paragraph takes them.
void TakeLook(CQZ_Content& receiver, CQZ_Content& source)
{
    if (source.HasTag())
        receiver.SetTag(new CQZ_HTMLTag(source.GetTag()));
    receiver.GetElementStyle() = source.GetElementStyle();
    receiver.ApplyTag();
    receiver.InvalidateStyle();
}

bool HasLook(CQZ_Content& content)
{
    return content.HasTag() || content.GetElementStyle().GetDeclarations().GetSize() > 0;
}

int32_t LengthOf(CQZ_Content& content)
{
    return content.IsParagraph() ? static_cast<CQZ_Content_S_Paragraph&>(content).GetCharacterCount() : 0;
}

} // namespace

void CQZ_Operation_S_Paste::SplitParagraph(CQZ_OperationContext& context, CQZ_Content_S_Paragraph& target, int32_t offset,
                                           CQZ_Content_S_Block& pasted)
{
    auto* parent = static_cast<CQZ_Content_S_Block*>(target.GetParent());
    if (!parent)
        return;
    const int32_t length = target.GetCharacterCount();
    if (offset > length)
        offset = length;
    // A first half that takes the look of the first pasted paragraph keeps its own in the inverse.
    const bool restyles = offset == 0 && length > 0 && pasted.GetChildAt(0)->IsParagraph();
    CQZ_ContentRange whole;
    target.GetRange(whole);
    const bool saved = restyles && SaveWholeForInverse(context, whole);
    CQZ_String nextClass;
    const bool atEnd = offset == length && offset != 0;
    const bool next = atEnd && FindNextClass(context, target, nextClass);
    CQZ_Content* made = atEnd ? CQZ_Content_S_Block::NewTagged(kTypeParagraph, kNewParagraphTag)
                              : CQZ_Content_S_Block::NewTagged(kTypeParagraph, target.GetTagName());
    auto& after = static_cast<CQZ_Content_S_Paragraph&>(*made);
    if (!next && after.GetTagName().EqualNoCase(target.GetTagName())) {
        after.GetElementStyle() = target.GetElementStyle();
        after.GetElementStyle().EditDeclarations().RemoveNotKeptOnSplit();
        const CQZ_String className = ClassOf(target);
        if (!className.IsEmpty())
            after.GetTag().SetAttributeText(CQZ_HTMLTag::kClassAttribute, className);
        after.ApplyTag();
    }
    parent->InsertChild(&after, target.GetIndex() + 1);
    target.SplitAt(after, offset);

    const int32_t count = pasted.GetChildCount();
    CQZ_Content* first = pasted.DetachChild(0);
    CQZ_Content* last = count > 1 ? pasted.DetachChild(pasted.GetChildCount() - 1) : nullptr;
    first->SetParent(nullptr);
    if (first->IsParagraph()) {
        if (restyles)
            TakeLook(target, *first);
        target.InsertParagraph(first, offset);
    } else {
        parent->InsertChildChecked(first, target.GetIndex() + 1);
    }
    // The middle children leave the pasted block at once: taking them one by one from its front
    // would cost the rest of the block each time.
    TQZ_ObjectArray<CQZ_Content> middle(false);
    for (int32_t i = 0; i < pasted.GetChildCount(); ++i)
        middle.Add(pasted.GetChildAt(i));
    pasted.ReleaseChildren();
    for (int32_t i = 0; i < middle.GetSize(); ++i) {
        CQZ_Content* child = middle.GetAt(i);
        child->SetParent(nullptr);
        parent->InsertChildChecked(child, after.GetIndex());
    }
    int32_t merged = 0;
    if (last && last->IsParagraph()) {
        const bool takes = (offset == 0 && after.GetCharacterCount() == 0)
                           || (after.GetCharacterCount() == 0 && LengthOf(*last) == 0);
        if (takes && HasLook(*last))
            TakeLook(after, *last);
        if (last->HasTag() && last->GetTag().GetAttributeFlag(kPageBreakerAttribute))
            after.GetElementStyle().MergeProperties(last->GetElementStyle().EditDeclarations());
        merged = LengthOf(*last);
        after.InsertParagraph(last, 0);
    } else if (last) {
        last->SetParent(nullptr);
        parent->InsertChildChecked(last, after.GetIndex());
    }
    if (next) {
        after.GetTag().SetAttributeText(CQZ_HTMLTag::kClassAttribute, nextClass);
        after.ApplyTag();
    }
    // Everything went in after the target: the children before it keep their numbers.
    parent->RenumberChildrenFrom(target.GetIndex());
    after.InvalidateStyle();

    if (saved) {
        CQZ_IntArray past;
        after.GetPath(past);
        past[past.GetSize() - 1] += 1;
        mCoveredRange.Set(whole.GetStart(), past);
        mInverseInsertionPoint.SetCollapsed(whole.GetStart());
    }
    CQZ_IntArray end;
    after.GetPath(end);
    end.Append(merged);
    mInsertedRange.Set(mInsertionPoint.GetStart(), end);
    mPlacedRange = mInsertedRange;
    if (SelectsPasted())
        mResultSelection = mInsertedRange;
    else
        mResultSelection.SetCollapsed(end);
}
