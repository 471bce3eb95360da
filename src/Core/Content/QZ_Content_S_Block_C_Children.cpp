// CQZ_Content_S_Block: containment rules, adapting and unwrapping children, the parser's building hooks.
#include "QZ_Content_S_Block.h"

#include <utility>

#include "QZ_CSSPropertyFactory.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"

namespace {

// The name is compared without regard to case. Content without a tag matches nothing, and HasTag
// is asked first so that GetTag is not called on it.
bool IsParagraphTagged(CQZ_Content& content, const wchar_t* name)
{
    return content.HasTag() && content.GetTag().GetName().EqualNoCase(name);
}

} // namespace

// The class goes on the tag before ApplyTag runs, so the content takes up a complete tag. A null
// class leaves the attribute off.
CQZ_Content* CQZ_Content_S_Block::NewTagged(int32_t type, const wchar_t* tagName, const wchar_t* className)
{
    CQZ_Content* content = QZ_CreateContent(type);
    CQZ_HTMLTag* tag = new CQZ_HTMLTag(tagName);
    if (className)
        tag->SetAttributeText(CQZ_HTMLTag::kClassAttribute, className);
    content->SetTag(tag);
    content->ApplyTag();
    return content;
}

CQZ_Content* CQZ_Content_S_Block::NewParagraph(const wchar_t* className)
{
    return NewTagged(kTypeParagraph, L"p", className);
}

// A "dt" or "lh" paragraph becomes a "p" of the given class in either mode. Other paragraphs
// change only when renameOnly is false, and then only if they have no class or the normal one: a
// class set on purpose is kept.
void CQZ_Content_S_Block::AdaptParagraphClass(CQZ_Content& paragraph, const wchar_t* className, bool renameOnly)
{
    bool changed = false;
    if (IsParagraphTagged(paragraph, L"dt") || IsParagraphTagged(paragraph, L"lh")) {
        paragraph.GetTag().SetName(L"p");
        paragraph.GetTag().SetAttributeText(CQZ_HTMLTag::kClassAttribute, className);
        changed = true;
    } else if (!renameOnly) {
        const wchar_t* current = paragraph.HasTag() ? paragraph.GetTag().GetAttributeText(CQZ_HTMLTag::kClassAttribute) : nullptr;
        if (!current || CQZ_String(current).EqualNoCase(kNormalClass)) {
            paragraph.GetTag().SetAttributeText(CQZ_HTMLTag::kClassAttribute, className);
            changed = true;
        }
    }
    // A paragraph that already fits is not invalidated, so it keeps what it has computed.
    if (changed) {
        paragraph.ApplyTag();
        paragraph.InvalidateAll();
    }
}

bool CQZ_Content_S_Block::IsGeneratedAs(const wchar_t* kind)
{
    const CQZ_HTMLTag* tag = HasTag() ? &GetTag() : nullptr;
    const wchar_t* value = tag ? tag->GetAttributeText(kGeneratedAttribute) : nullptr;
    return value && CQZ_String(value).EqualNoCase(kind);
}

// The old child comes out without a parent and is not deleted here. WrapIn relies on this, as it
// then puts that same child into the new block.
void CQZ_Content_S_Block::ReplaceChild(int32_t index, CQZ_Content* child)
{
    // The count of children whose indexes are valid is taken out for the swap and put back
    // unchanged: the new child gets the old one's index by hand and no neighbour moves.
    const int32_t numbered = TakeNumberedCount();
    ChildAt(index)->SetParent(nullptr);
    ChildAt(index)->SetIndex(index);
    mChildren.SetAt(index, child);
    child->SetParent(this);
    child->SetIndex(index);
    SetNumberedCount(numbered);
    child->InvalidateAll();
}

// The block's own children are deleted first, then those of the other block are appended in their
// order.
void CQZ_Content_S_Block::TakeChildrenFrom(CQZ_Content_S_Block& other)
{
    TakeNumberedCount();
    mChildren.DeleteAll();
    for (int32_t i = 0; i < other.mChildren.GetSize(); ++i)
        AppendChild(other.ChildAt(i));
    // The other block must forget these pointers without deleting them, since they are children of
    // this block now. It ends up empty.
    other.ReleaseChildren();
    RenumberChildren();
}

// The pointers are dropped, not deleted, so the children need a new holder before this call, as in
// TakeChildrenFrom and InsertChildrenOf.
void CQZ_Content_S_Block::ReleaseChildren()
{
    TakeNumberedCount();
    mChildren.RemoveAt(0, mChildren.GetSize());
    mChildren.SetCapacity(0);
    RenumberChildren();
}

// The range test rests on the order of the type constants: a type numbered between the table row
// and the table head is refused as well.
bool CQZ_Content_S_Block::CanContain(int32_t type)
{
    return type != kTypeListItem && type != kTypeDefinition && (type < kTypeTableRow || type > kTypeTableHead);
}

// A child the block cannot hold is unwrapped: its children go in its place.
CQZ_Content* CQZ_Content_S_Block::InsertChildChecked(CQZ_Content* child, int32_t index)
{
    // AdaptChild may answer another element than it was given, such as a table around a bare row,
    // so the containment test and the insertion use its result.
    CQZ_Content* element = AdaptChild(child, index);
    if (CanContain(element->GetType())) {
        InsertChild(element, index);
        return element;
    }
    if (element->GetChildCount() == 0)
        element->AddDefaultChild();
    return InsertChildrenOf(element, index);
}

// Takes over the container and deletes it. The last element inserted is answered, so that the
// caller can go on at its index plus one: three plain paragraphs unwrapped at index 2 land at 2, 3
// and 4, and the one at 4 is returned.
CQZ_Content* CQZ_Content_S_Block::InsertChildrenOf(CQZ_Content* container, int32_t index)
{
    CQZ_Content* last = nullptr;
    if (container->IsBlock()) {
        CQZ_Content_S_Block& block = static_cast<CQZ_Content_S_Block&>(*container);
        for (int32_t i = 0; i < block.mChildren.GetSize(); ++i) {
            CQZ_Content* child = block.ChildAt(i);
            child->SetParent(nullptr);
            // Going through the checked insertion again unwraps containers nested in the container
            // too.
            last = InsertChildChecked(child, index);
            // One child may itself unwrap into several, so the next place is read from the last
            // element inserted and not counted up by one.
            index = last->GetIndex() + 1;
        }
        // The list is emptied before the container is deleted, or the children just moved would be
        // destroyed with it.
        block.ReleaseChildren();
    }
    delete container;
    // A container that is no block, or has no children, leaves one normal paragraph, so the result
    // is an element in either case.
    if (!last)
        last = InsertChildChecked(NewParagraph(kNormalClass), index);
    return last;
}

// A row outside a table gets a table of its own, as wide as the row.
CQZ_Content* CQZ_Content_S_Block::AdaptChild(CQZ_Content* child, int32_t)
{
    if (child->IsParagraph()) {
        AdaptParagraphClass(*child, kNormalClass, true);
        return child;
    }
    if (!child->IsTableRow())
        return child;
    auto* table = static_cast<CQZ_Content_S_Block_S_Table*>(NewTagged(kTypeTable, L"table"));
    child->SetParent(nullptr);
    const int32_t cells = child->GetChildCount();
    table->InsertChildChecked(child, 0);
    // A row of three cells gives three columns; a row without cells still gives one.
    table->SetColumnCount(cells > 0 ? cells : 1);
    table->InvalidateAll();
    return table;
}

// A negative count is ignored. Growing appends default children; shrinking deletes from the end,
// and the indexes are renumbered once when the size is right.
void CQZ_Content_S_Block::SetChildCount(int32_t count)
{
    if (count < 0 || count == mChildren.GetSize())
        return;
    while (mChildren.GetSize() < count) {
        const int32_t before = mChildren.GetSize();
        AddDefaultChild();
        // If AddDefaultChild added nothing, the loop would not end without this test.
        if (mChildren.GetSize() == before)
            break;
    }
    while (mChildren.GetSize() > count)
        delete DetachChildQuietly(mChildren.GetSize() - 1);
    RenumberChildren();
}

// The caller owns the child returned. Only the children before the gap keep valid indexes: with
// five numbered, taking out index 2 leaves two numbered, and the caller renumbers the rest.
CQZ_Content* CQZ_Content_S_Block::DetachChildQuietly(int32_t index)
{
    const int32_t numbered = TakeNumberedCount();
    CQZ_Content* child = RemoveChildAt(index);
    SetNumberedCount(index < numbered ? index : numbered);
    return child;
}

void CQZ_Content_S_Block::AddDefaultChild()
{
    AppendChild(NewParagraph(kNormalClass));
}

int32_t CQZ_Content_S_Block::EnsureChildren()
{
    if (mChildren.GetSize() == 0) {
        AddDefaultChild();
        RenumberChildren();
    }
    return mChildren.GetSize();
}

// Puts each child through the checked insertion again, so that children the block cannot hold are
// adapted or unwrapped.
void CQZ_Content_S_Block::Normalize()
{
    // The loop runs over a borrowed copy of the list, because insertion changes mChildren and may
    // delete an unwrapped child.
    TQZ_ObjectArray<CQZ_Content> children(false);
    for (int32_t i = 0; i < mChildren.GetSize(); ++i)
        children.Add(ChildAt(i));
    TakeNumberedCount();
    mChildren.RemoveAt(0, mChildren.GetSize());
    int32_t index = 0;
    for (int32_t i = 0; i < children.GetSize(); ++i) {
        CQZ_Content* child = children.GetAt(i);
        child->SetParent(nullptr);
        CQZ_Content* inserted = InsertChildChecked(child, index);
        inserted->Normalize();
        index = inserted->GetIndex() + 1;
    }
    RenumberChildren();
}

void CQZ_Content_S_Block::WrapIn(CQZ_Content* block)
{
    if (!block || !block->IsBlock())
        return;
    CQZ_Content* parent = GetParent();
    // The swap comes before the append: ReplaceChild needs this block's index in the old parent
    // and clears its parent, which would undo an append made earlier.
    if (parent && parent->IsBlock())
        static_cast<CQZ_Content_S_Block*>(parent)->ReplaceChild(GetIndex(), block);
    static_cast<CQZ_Content_S_Block*>(block)->AppendChild(this);
    block->RenumberChildren();
}

// The tag is set before its attributes are imported, and they are imported before ApplyTag. Null
// is answered when no content can be created for the type.
CQZ_Content* CQZ_Content_S_Block::AppendNewChild(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser)
{
    CQZ_Content* child = QZ_CreateContent(type);
    if (!child)
        return nullptr;
    child->SetOpen(true);
    if (tag)
        child->SetTag(std::move(tag));
    child->ImportAttributes(parser);
    child->ApplyTag();
    // Read before the child is appended, while the last child is still the paragraph whose open
    // attributes are to be continued.
    CQZ_Content* previous = GetLastChild();
    if (parser.mContinueAttributes && child->IsParagraph() && previous && previous->IsParagraph())
        static_cast<CQZ_Content_S_Paragraph*>(child)->ContinueOpenAttributes(*static_cast<CQZ_Content_S_Paragraph*>(previous));
    AppendChild(child);
    return child;
}

// A paragraph of one no-break space was written for an empty one and is empty again; one the
// parser closed implicitly sits tight on the next when the parse asks for it. A closed child's
// declarations are complete: it holds the list that children spelt alike share.
void CQZ_Content_S_Block::CloseLastChild(CQZ_ParserMessages& parser)
{
    CQZ_Content* last = GetLastChild();
    if (!last)
        return;
    if (last->IsParagraph()) {
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(last);
        if (paragraph->GetCharacterCount() == 1 && paragraph->GetCharAt(0) == CQZ_Content_S_Paragraph::kNoBreakSpace)
            paragraph->EmptyKeepingRuns();
        // Both flags must be set. The margin is added before ShareDeclarations below, so that it
        // belongs to the list that is shared.
        if (parser.mImplicitClose && parser.mTightImplicitClose) {
            paragraph->GetElementStyle().AddProperty(QZ_CreateCSSDeclaration(L"margin-bottom", L"0px", parser.mBaseURL));
            paragraph->InvalidateStyle();
        }
    }
    last->GetElementStyle().ShareDeclarations();
    // A default child has to be there before EndParse trims the list to its size.
    last->EnsureChildren();
    // A child the parser built has computed nothing yet: its styles and paths are stale from the
    // start, and invalidating its subtree at every level of the parse would walk it again and again.
    if (!last->IsOpen())
        last->InvalidateAll();
    last->EndParse();
}

// A read block keeps its children as read, without the room they grew into: a page holds blocks by the
// ten thousand, most with a few children; an edit grows the list again.
void CQZ_Content_S_Block::EndParse()
{
    mChildren.SetCapacity(mChildren.GetSize());
    CQZ_Content::EndParse();
}

CQZ_Content* CQZ_Content_S_Block::AppendParagraph(CQZ_SharedTag tag, CQZ_ParserMessages& parser)
{
    return AppendNewChild(kTypeParagraph, std::move(tag), parser);
}

// Closes whatever child is last; its type is not checked.
void CQZ_Content_S_Block::CloseParagraph(CQZ_ParserMessages& parser)
{
    CloseLastChild(parser);
}

void CQZ_Content_S_Block::TakeParserStyles(CQZ_ParserMessages& parser)
{
    if (CQZ_Content* last = GetLastChild())
        last->TakeParserStyles(parser);
}

// The block takes over the element: it travels down through the last children, and a block without
// children deletes it. The other building hooks pass down the same way and do nothing when there
// is no child.
void CQZ_Content_S_Block::AppendElement(CQZ_Content* element)
{
    if (CQZ_Content* last = GetLastChild())
        last->AppendElement(element);
    else
        delete element;
}

void CQZ_Content_S_Block::AppendCharacter(wchar_t character)
{
    if (CQZ_Content* last = GetLastChild())
        last->AppendCharacter(character);
}

void CQZ_Content_S_Block::OpenAttribute(int32_t type, CQZ_SharedTag tag, CQZ_ParserMessages& parser)
{
    if (CQZ_Content* last = GetLastChild())
        last->OpenAttribute(type, std::move(tag), parser);
}

void CQZ_Content_S_Block::CloseAttribute(int32_t type, CQZ_HTMLTag* tag)
{
    if (CQZ_Content* last = GetLastChild())
        last->CloseAttribute(type, tag);
}

bool CQZ_Content_S_Block::IsAttributeOpen(int32_t type)
{
    CQZ_Content* last = GetLastChild();
    return last && last->IsAttributeOpen(type);
}

// Index and table-of-contents blocks answer the requests that look for them.
void CQZ_Content_S_Block::NotifySelf(CQZ_ContentNotification& notification)
{
    // The base class answers first, and a request it has finished is left alone so that its result
    // is not overwritten.
    CQZ_Content::NotifySelf(notification);
    if (notification.IsDone())
        return;
    const int32_t kind = notification.GetKind();
    if ((kind == kFindIndexBlock && IsIndexBlock()) || (kind == kFindTOCBlock && IsTOCBlock())) {
        notification.SetResultElement(this);
        notification.SetDone();
    }
}
