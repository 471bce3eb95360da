// CQZ_Operation_S_Paste: putting the typed characters or the parsed source in at the insertion point.
#include "QZ_Operation_S_Paste.h"

#include <cwctype>
#include <memory>

#include "QZ_CSSElementStyle.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Content.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_OperationContext.h"
#include "QZ_Parser.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_Variable.h"

namespace {

// A paste's own parse keeps open text attributes and CENTER to the pasted mark-up, and closes
// paragraphs without a tightened margin.
constexpr uint32_t kPasteClearedOptions =
    CQZ_Parser::kStackTextAttributes | CQZ_Parser::kCenterAsAttribute | CQZ_Parser::kTightImplicitParagraphs;
constexpr const wchar_t* kDefinitionTermTag = L"dt";
constexpr const wchar_t* kPositionedOffset = L"5px";
const wchar_t* const kPositionedSides[] = {L"left", L"top"};

bool IsEmptyParagraph(CQZ_Content& content)
{
    return content.IsParagraph() && static_cast<CQZ_Content_S_Paragraph&>(content).GetCharacterCount() == 0;
}

CQZ_IntArray PathPlus(const CQZ_IntArray& path, int32_t index)
{
    CQZ_IntArray result(path);
    result.Append(index);
    return result;
}

bool AllLettersOrDigits(const CQZ_ShortArray& characters)
{
    for (int32_t i = 0; i < characters.GetSize(); ++i)
        if (!std::iswalnum(static_cast<wint_t>(characters[i])))
            return false;
    return true;
}

} // namespace

// The target is the content at the insertion path without its last index, which is the offset; a
// path of one index names the top-level object itself.
bool CQZ_Operation_S_Paste::Insert(CQZ_OperationContext& context)
{
    const CQZ_IntArray at(mInsertionPoint.GetStart());
    CQZ_HTMLDocument* document = context.GetDocument();
    CQZ_IntArray targetPath(at);
    targetPath.Truncate(at.GetSize() - 1);
    CQZ_Content* target = nullptr;
    if (document && at.GetSize() == 1)
        target = at[0] >= 0 && at[0] < document->GetContentCount() ? document->GetContentAt(at[0]) : nullptr;
    else
        target = FindContent(context, targetPath);
    if (!target) {
        mInsertedRange.Set(PathPlus(CQZ_IntArray(), 0), PathPlus(CQZ_IntArray(), 1));
        return false;
    }
    int32_t offset = at.GetLast();
    if (mKind == kInsertCharacters) {
        if (target->IsParagraph())
            return InsertCharacters(context, static_cast<CQZ_Content_S_Paragraph&>(*target), offset);
        WriteCharactersAsSource();
    }
    if (moUndone && PutBackUndone(context))
        return true;
    if (!ParseSource(context))
        return false;
    CQZ_Content* block = moParsedDocument->GetContentCount() > 0 ? moParsedDocument->GetContentAt(0) : nullptr;
    if (!block || !block->IsBlock() || block->GetChildCount() == 0) {
        if (CQZ_UIDelegate* delegate = context.GetDocumentContext() ? context.GetDocumentContext()->GetUIDelegate() : nullptr)
            delegate->ShowMessage(kNoHTMLMessage);
        return false;
    }
    auto& pasted = static_cast<CQZ_Content_S_Block&>(*block);
    if (CQZ_VariableTable* variables = FreshVariables(context))
        FillVariables(context, *variables, pasted);
    if (mKind == kJoin)
        pasted.JoinChildren();
    if (mKind == kGroup && pasted.GetChildAt(0)->IsBlock())
        ReinsertChildren(static_cast<CQZ_Content_S_Block&>(*pasted.GetChildAt(0)));
    if (at.GetSize() == 1) {
        InsertAtTopLevel(context, *target, pasted);
        return true;
    }
    if (mKind == kSplit && target->GetParent()) {
        offset = target->GetIndex() + 1;
        target = target->GetParent();
    } else if (mKind == kPasteHTML) {
        target = Retarget(target, pasted, offset);
    }
    if (target->IsBlock()) {
        if (target->IsTableRow())
            SaveTableForInverse(context, *target);
        InsertChildren(context, static_cast<CQZ_Content_S_Block&>(*target), offset, pasted);
        return true;
    }
    if (!target->IsParagraph())
        return false;
    InsertIntoParagraph(context, static_cast<CQZ_Content_S_Paragraph&>(*target), offset, pasted);
    return true;
}

// Cells pasted into a row take the places of cells already there, which nothing else would keep: when
// the deletion saved nothing, the inverse gets the whole table as it was.
void CQZ_Operation_S_Paste::SaveTableForInverse(CQZ_OperationContext& context, CQZ_Content& row)
{
    CQZ_Content* table = row.FindTable();
    CQZ_ContentRange range;
    if (table)
        table->GetRange(range);
    if (table && SaveWholeForInverse(context, range)) {
        mCoveredRange = range;
        mInverseInsertionPoint.SetCollapsed(range.GetStart());
    }
}

// Only a paste whose deletion saved nothing for its inverse saves the elements it will change.
bool CQZ_Operation_S_Paste::SaveWholeForInverse(CQZ_OperationContext& context, const CQZ_ContentRange& range)
{
    CQZ_Operation_S_Paste* inverse = GetPasteInverse();
    if (!BuildsInverseSource() || inverse->GetSource())
        return false;
    SaveForInverse(context, range);
    mWorkFlags |= kWholeSaved;
    return true;
}

bool CQZ_Operation_S_Paste::InsertCharacters(CQZ_OperationContext&, CQZ_Content_S_Paragraph& paragraph, int32_t offset)
{
    mEditFlags |= kTypedIntoParagraph;
    const int32_t count = mCharacters.GetSize();
    if (offset > paragraph.GetCharacterCount())
        offset = paragraph.GetCharacterCount();
    for (int32_t i = 0; i < count; ++i)
        paragraph.InsertChar(offset + i, static_cast<wchar_t>(mCharacters[i]), true);
    mUpdateCode = AllLettersOrDigits(mCharacters) ? CQZ_LayoutUpdate::kTypedLetters : CQZ_LayoutUpdate::kTypedCharacters;
    SetInsertedText(paragraph, offset, offset + count);
    return true;
}

// Typed characters outside a paragraph become HTML text, with its entities escaped.
void CQZ_Operation_S_Paste::WriteCharactersAsSource()
{
    CQZ_String text;
    for (int32_t i = 0; i < mCharacters.GetSize(); ++i)
        text.AppendChar(static_cast<wchar_t>(mCharacters[i]));
    auto* stream = new CQZ_Stream;
    stream->OpenMemory();
    stream->WriteStringAsHTML(text);
    stream->Rewind();
    SetSource(stream);
}

bool CQZ_Operation_S_Paste::ParseSource(CQZ_OperationContext& context)
{
    if (moParsedDocument)
        return true;
    if (!moSource)
        return false;
    moSource->Rewind();
    moParsedDocument = new CQZ_HTMLDocument;
    CQZ_Parser parser;
    if (CQZ_DocumentContext* document = context.GetDocumentContext())
        parser.SetBaseURL(document->GetBaseURL());
    parser.SetOption(static_cast<CQZ_Parser::Option>(kPasteClearedOptions), false);
    parser.Parse(*moSource, *moParsedDocument);
    return true;
}

CQZ_VariableTable* CQZ_Operation_S_Paste::FreshVariables(CQZ_OperationContext& context)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    CQZ_VEditor_S_Document* editor = document ? CQZ_VEditor_S_Document::FromContext(*document) : nullptr;
    if (!editor || !editor->GetVariables())
        return nullptr;
    editor->FillVariables(*editor->GetVariables());
    return editor->GetVariables();
}

// Every pasted variable shows the document's current value.
void CQZ_Operation_S_Paste::FillVariables(CQZ_OperationContext& context, CQZ_VariableTable& table, CQZ_Content& pasted)
{
    CQZ_ContentNotification notification(CQZ_ContentNotification::kUpdateVariables);
    notification.SetDocumentContext(context.GetDocumentContext());
    notification.SetVariableTable(&table);
    pasted.Notify(notification);
}

// The new container's own insertion rule gives each child the form it requires.
void CQZ_Operation_S_Paste::ReinsertChildren(CQZ_Content_S_Block& container)
{
    TQZ_ObjectArray<CQZ_Content> children(false);
    container.SetChildrenAside(0, children);
    for (int32_t i = 0; i < children.GetSize(); ++i) {
        CQZ_Content* child = children.GetAt(i);
        child->SetParent(nullptr);
        container.InsertChildChecked(child, container.GetChildCount());
    }
    container.RenumberChildren();
}

// The top-level object gives up its children for the pasted ones.
void CQZ_Operation_S_Paste::InsertAtTopLevel(CQZ_OperationContext& context, CQZ_Content& target, CQZ_Content_S_Block& pasted)
{
    if (!target.IsBlock())
        return;
    auto& chapter = static_cast<CQZ_Content_S_Block&>(target);
    chapter.TakeChildrenFrom(pasted);
    chapter.GetRange(mInsertedRange);
    mPlacedRange = mInsertedRange;
    CQZ_IntArray caret;
    chapter.GetLastCaretPosition(caret, context.GetDocumentContext());
    if (SelectsPasted())
        mResultSelection = mInsertedRange;
    else if (!caret.IsEmpty())
        mResultSelection.SetCollapsed(caret);
}

// An item, row or cell pasted into its own kind goes beside it, not inside it.
CQZ_Content* CQZ_Operation_S_Paste::Retarget(CQZ_Content* target, CQZ_Content_S_Block& pasted, int32_t& offset)
{
    CQZ_Content* first = pasted.GetChildAt(0);
    CQZ_Content* holder = target->IsParagraph() && target->GetParent() ? target->GetParent() : target;
    const bool term = first->IsParagraph() && first->HasTag() && first->GetTagName().EqualNoCase(kDefinitionTermTag);
    if ((IsItem(*first) || term) && holder && IsItem(*holder) && holder->GetParent() && holder->GetParent()->IsList()) {
        offset = holder->GetIndex() + 1;
        return holder->GetParent();
    }
    if (first->IsTableRow() && holder->IsTableRow() && holder->GetParent()) {
        offset = holder->GetIndex() + 1;
        return holder->GetParent();
    }
    if (first->IsTableCell() && holder->IsTableCell() && holder->GetParent()) {
        offset = holder->GetIndex();
        return holder->GetParent();
    }
    return target;
}

void CQZ_Operation_S_Paste::InsertIntoParagraph(CQZ_OperationContext& context, CQZ_Content_S_Paragraph& target,
                                                int32_t offset, CQZ_Content_S_Block& pasted)
{
    CQZ_Content* first = pasted.GetChildAt(0);
    if (mKind <= kDeleteSelection) {
        if (pasted.GetChildCount() == 1 && first->IsParagraph()) {
            const int32_t length = static_cast<CQZ_Content_S_Paragraph*>(first)->GetCharacterCount();
            target.InsertParagraph(pasted.DetachChild(0), offset);
            SetInsertedText(target, offset, offset + length);
            return;
        }
        if (offset != 0 || first->IsParagraph()) {
            SplitParagraph(context, target, offset, pasted);
            return;
        }
    }
    auto* parent = static_cast<CQZ_Content_S_Block*>(target.GetParent());
    if (parent)
        InsertChildren(context, *parent, target.GetIndex() + (offset != 0 ? 1 : 0), pasted);
}

void CQZ_Operation_S_Paste::InsertChildren(CQZ_OperationContext& context, CQZ_Content_S_Block& target, int32_t index,
                                           CQZ_Content_S_Block& pasted)
{
    const int32_t before = target.GetChildCount();
    CQZ_Content* last = AdaptsByPosition(target) ? InsertEachAtIndex(context, target, index, pasted)
                                                 : InsertInOrder(context, target, index, pasted);
    pasted.RenumberChildren();
    // The children before the insertion keep their numbers; a row's cells may be placed from its end back.
    target.RenumberChildrenFrom(target.IsTableRow() ? 0 : index);
    SetPlacedChildren(context, target, index, index + target.GetChildCount() - before, last);
    if (!AdaptsByPosition(target) && KeepsUndoneChildren())
        mPlacedWhole = mPlacedRange;
}

// The inverse of a paste that deleted nothing and saved nothing whole removes its covered range, which is
// then the placed range; a built source is made anew at each Perform and is not worth keeping.
bool CQZ_Operation_S_Paste::KeepsUndoneChildren() const
{
    return IsUndoable() && GetInverse() && !IsBuiltKind(mKind) && !(mWorkFlags & (kDeleted | kWholeSaved));
}

// The redo after an undo that kept the children: the same objects go back where they were placed, with the
// variables' current values; false, changing nothing, when that place is gone.
bool CQZ_Operation_S_Paste::PutBackUndone(CQZ_OperationContext& context)
{
    std::unique_ptr<SQZ_RemovedChildren> undone(moUndone);
    moUndone = nullptr;
    const CQZ_IntArray start(mUndoneRange.GetStart());
    CQZ_IntArray parentPath(start);
    parentPath.Truncate(parentPath.GetSize() - 1);
    CQZ_Content* parent = FindContent(context, parentPath);
    const int32_t index = start.GetLast();
    if (!parent || !parent->IsBlock() || index < 0 || index > parent->GetChildCount())
        return false;
    auto& block = static_cast<CQZ_Content_S_Block&>(*parent);
    TQZ_ObjectArray<CQZ_Content>& children = undone->mChildren;
    const int32_t count = children.GetSize();
    CQZ_VariableTable* variables = FreshVariables(context);
    TQZ_ObjectArray<CQZ_Content> later(false);
    block.SetChildrenAside(index, later);
    // The removal kept them last first.
    for (int32_t i = count - 1; i >= 0; --i) {
        CQZ_Content* child = children.GetAt(i);
        block.InsertChild(child, block.GetChildCount());
        if (variables)
            FillVariables(context, *variables, *child);
    }
    children.RemoveAt(0, count);
    block.PutBackChildren(later);
    SetPlacedChildren(context, block, index, index + count, count > 0 ? block.GetChildAt(index + count - 1) : nullptr);
    mPlacedWhole = mUndoneRange;
    return true;
}

// Tables, their parts and rows, and definition lists shape a child by where it goes and by what they
// already hold, so their children go in one at a time in the order the paste has always used.
bool CQZ_Operation_S_Paste::AdaptsByPosition(const CQZ_Content& target)
{
    return target.IsTable() || target.IsTablePart() || target.IsTableRow() || target.GetType() == kTypeDefinitionList;
}

// From the last pasted child to the first, each at the same index, so that they end up in order.
CQZ_Content* CQZ_Operation_S_Paste::InsertEachAtIndex(CQZ_OperationContext& context, CQZ_Content_S_Block& target,
                                                      int32_t index, CQZ_Content_S_Block& pasted)
{
    const int32_t count = pasted.GetChildCount();
    CQZ_Content* last = nullptr;
    for (int32_t i = count - 1; i >= 0; --i) {
        CQZ_Content* child = pasted.DetachChild(i);
        child->SetParent(nullptr);
        if (IsDroppedFirstChild(*child, i, count)) {
            delete child;
            continue;
        }
        int32_t at = index;
        if (target.IsTableRow()) {
            const int32_t cells = target.GetChildCount();
            const int32_t reach = count - 1 + index < cells - 1 ? count - 1 + index : cells - 1;
            at = i + reach - count + 1;
            if (at < 0) {
                delete child;
                break;
            }
        }
        CQZ_Content* inserted = PlaceChild(context, target, child, at);
        if (!last)
            last = inserted;
    }
    return last;
}

// First to last, each after the one before, with the same result as from the last to the first at one
// index; the target's later children wait aside meanwhile, so that every insertion appends and a long
// paste stays linear.
CQZ_Content* CQZ_Operation_S_Paste::InsertInOrder(CQZ_OperationContext& context, CQZ_Content_S_Block& target,
                                                  int32_t index, CQZ_Content_S_Block& pasted)
{
    TQZ_ObjectArray<CQZ_Content> children(false);
    pasted.SetChildrenAside(0, children);
    TQZ_ObjectArray<CQZ_Content> later(false);
    target.SetChildrenAside(index, later);
    const int32_t count = children.GetSize();
    CQZ_Content* last = nullptr;
    for (int32_t i = 0; i < count; ++i) {
        CQZ_Content* child = children.GetAt(i);
        child->SetParent(nullptr);
        if (IsDroppedFirstChild(*child, i, count))
            delete child;
        else
            last = PlaceChild(context, target, child, target.GetChildCount());
    }
    target.PutBackChildren(later);
    return last;
}

// An empty paragraph leading other pasted children is not pasted.
bool CQZ_Operation_S_Paste::IsDroppedFirstChild(CQZ_Content& child, int32_t i, int32_t count)
{
    return i == 0 && count >= 2 && IsEmptyParagraph(child);
}

CQZ_Content* CQZ_Operation_S_Paste::PlaceChild(CQZ_OperationContext& context, CQZ_Content_S_Block& target,
                                               CQZ_Content* child, int32_t at)
{
    CQZ_Content* inserted = mKind == kUngroup && child->IsBlock() ? target.InsertChildrenOf(child, at)
                                                                   : target.InsertChildChecked(child, at);
    AdjustInserted(context, *inserted);
    return inserted;
}

void CQZ_Operation_S_Paste::AdjustInserted(CQZ_OperationContext& context, CQZ_Content& inserted)
{
    CQZ_DocumentContext* document = context.GetDocumentContext();
    if (!context.HasRunFlag(CQZ_OperationContext::kRunPerformsInverse) && document)
        inserted.RemoveRedundantDeclarations(*document);
    if (mKind != kTopLevelBlock)
        return;
    for (const wchar_t* side : kPositionedSides)
        if (CQZ_CSSProperty* property = inserted.GetElementStyle().EditDeclarations().FindByName(side))
            property->SetValueText(kPositionedOffset);
    inserted.InvalidateStyle();
}

void CQZ_Operation_S_Paste::SetPlacedChildren(CQZ_OperationContext& context, CQZ_Content_S_Block& target, int32_t index,
                                              int32_t end, CQZ_Content* last)
{
    CQZ_IntArray path;
    target.GetPath(path);
    mPlacedRange.Set(PathPlus(path, index), PathPlus(path, end));
    CQZ_Content* table = target.IsTableRow() || target.IsTablePart() || target.IsTable() ? target.FindTable() : nullptr;
    if (table)
        table->GetRange(mInsertedRange);
    else
        mInsertedRange.Set(PathPlus(path, index > 0 ? index - 1 : index), PathPlus(path, end));
    if (SelectsPasted()) {
        mResultSelection = mPlacedRange;
        return;
    }
    CQZ_IntArray caret;
    if (last)
        last->GetLastCaretPosition(caret, context.GetDocumentContext());
    if (caret.IsEmpty() && end < target.GetChildCount())
        target.GetChildAt(end)->GetFirstCaretPosition(caret, context.GetDocumentContext());
    if (caret.IsEmpty())
        caret = PathPlus(path, end);
    mResultSelection.SetCollapsed(caret);
}

void CQZ_Operation_S_Paste::SetInsertedText(CQZ_Content_S_Paragraph& paragraph, int32_t from, int32_t to)
{
    CQZ_IntArray path;
    paragraph.GetPath(path);
    mInsertedRange.Set(PathPlus(path, from), PathPlus(path, to));
    mPlacedRange = mInsertedRange;
    if (SelectsPasted())
        mResultSelection = mInsertedRange;
    else
        mResultSelection.SetCollapsed(PathPlus(path, to));
}
