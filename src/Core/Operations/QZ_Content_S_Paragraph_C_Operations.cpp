// CQZ_Content_S_Paragraph: an operation's walk step, deleting a selection and numbered anchors.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_Attribute.h"
#include "QZ_ContentSelection.h"
#include "QZ_HTMLTag.h"
#include "QZ_Operation.h"
#include "QZ_OperationContext.h"
#include "QZ_TOCBuilder.h"
#include "QZ_UniqueID.h"

namespace {

constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kTOCTargetAttribute = L"toc-target";
constexpr const wchar_t* kTOCTargetPrefix = L"Toc";

} // namespace

// The selected part runs from the start offset to the end offset, cut at the paragraph's length. A
// part of one character that anchors an inline element stands for that element under
// kWalkAnchoredElements: the element is visited in the paragraph's place, unless the paragraph
// itself is what the selection starts at and the paragraph is visited as one.
void CQZ_Content_S_Paragraph::ApplyFormattingToSelection(CQZ_OperationContext& context)
{
    CQZ_Operation* operation = context.GetOperation();
    if (!operation)
        return;
    CQZ_ContentSelection& selection = context.GetSelection();
    selection.ComputeFor(*this);
    const int32_t length = mText.GetSize();
    const int32_t from = selection.GetStartOffset();
    const int32_t to = selection.GetEndOffset() > length ? length : selection.GetEndOffset();
    const bool whole = from == 0 && to == length;
    CQZ_Content* anchored = to - from == 1 && mText[from] == kElementCharacter ? GetElementAt(from) : nullptr;
    const bool anchors = context.HasWalkFlag(CQZ_OperationContext::kWalkAnchoredElements);
    const bool elements = context.HasWalkFlag(CQZ_OperationContext::kWalkElements);
    const bool paragraphs = context.HasWalkFlag(CQZ_OperationContext::kWalkParagraphs);
    if (elements && !(anchors && !whole && anchored))
        operation->VisitElement(*this, context);
    if (paragraphs)
        operation->VisitParagraph(*this, context, whole);
    if (context.HasWalkFlag(CQZ_OperationContext::kWalkText))
        operation->VisitText(*this, from, to, whole, context);
    const bool startsAtParagraph = selection.GetRange().GetStart().IsEqual(selection.GetElementPath());
    if (anchors && anchored && !((elements || paragraphs) && startsAtParagraph))
        operation->VisitElement(*anchored, context);
}

// A paragraph selected as a whole from outside asks to be removed. Otherwise the selected characters go,
// and the caret goes where they were.
bool CQZ_Content_S_Paragraph::DeleteSelected(CQZ_OperationContext& context)
{
    CQZ_ContentSelection& selection = context.GetSelection();
    selection.ComputeFor(*this);
    if (selection.IsWholeElement() && selection.EndsLieOutside())
        return false;
    const int32_t first = selection.GetStartOffset();
    const int32_t end = selection.GetEndOffset() > mText.GetSize() ? mText.GetSize() : selection.GetEndOffset();
    DeleteChars(first, end);
    if (first >= 0) {
        CQZ_IntArray& caret = context.GetCaretPath();
        GetPath(caret);
        caret.Append(first);
    }
    return true;
}

void CQZ_Content_S_Paragraph::AddTOCTarget(CQZ_TOCBuilder& builder)
{
    CQZ_UniqueID id;
    CQZ_String name;
    name.Format(L"%s%d", kTOCTargetPrefix, id.GetValue());
    CQZ_Attribute* link = QZ_CreateAttribute(CQZ_Attribute::kTypeLink);
    link->GetTag().SetAttributeText(kNameAttribute, name);
    link->GetTag().SetAttributeFlag(kTOCTargetAttribute, true);
    link->ApplyTag();
    AddRun(link, 0, mText.GetSize());
    builder.mChanged = true;
}
