// CQZ_Content_S_Paragraph: writing itself as HTML, whole or selected, and as plain text.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_Attribute.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_ContentSelection.h"
#include "QZ_EntityTable.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_TextWriter.h"

namespace {

constexpr const wchar_t* kTextAlign = L"text-align";
constexpr const wchar_t* kClear = L"clear";
constexpr const wchar_t* kClassAttribute = L"class";

void WriteTagWithLineEnd(CQZ_ExportContext& context, const wchar_t* name)
{
    context.Write(L"<");
    context.WriteTagName(name);
    context.Write(L">");
    context.NewLine();
}

} // namespace

// A line end stands for this blank only where reading gives the blank back: not in preformatted
// text or an address (their line ends are line ends), not at the paragraph's first or last place,
// and not beside a tag, an element or another blank, where a line end reads as nothing.
bool CQZ_Content_S_Paragraph::MayBreakAt(int32_t index, const CQZ_AttributeList::CTagCursor* tags) const
{
    if (index <= 0 || index + 1 >= mText.GetSize() || IsInPreformattedBlock())
        return false;
    const CQZ_Content* parent = GetParent();
    if (parent && parent->GetType() == kTypeAddress)
        return false;
    for (const uint16_t neighbour : {mText[index - 1], mText[index + 1]})
        if (neighbour == kSpace || neighbour == kElementCharacter || neighbour == kLineBreak || neighbour == kWordBreak
            || neighbour == kTab)
            return false;
    if (tags)
        return !tags->HasTagAt(index) && !tags->HasTagAt(index + 1);
    return !mAttributes.HasTagAt(index) && !mAttributes.HasTagAt(index + 1);
}

// Reading skips the white after a line break and after the fields, symbols and applets, so a blank
// that follows one at once (after a stray end tag, or from a reference) is written as a reference.
bool CQZ_Content_S_Paragraph::FollowsWhiteSkippingElement(int32_t index) const
{
    if (index <= 0 || index > mText.GetSize())
        return false;
    const uint16_t before = mText[index - 1];
    if (before == kLineBreak)
        return true;
    const CQZ_Content* element = before == kElementCharacter ? GetElementAt(index - 1) : nullptr;
    if (!element)
        return false;
    switch (element->GetType()) {
    case kTypeBreak:
    case kTypeInput:
    case kTypeSelect:
    case kTypeTextArea:
    case kTypeSymbol:
    case kTypeApplet: return true;
    default: return false;
    }
}

// In a preformatted block a P keeps the blanks that open its text, but reading skips the white
// after the start tag of a heading, a list heading or a term.
bool CQZ_Content_S_Paragraph::StartTagSkipsWhite()
{
    return IsInPreformattedBlock() && HasTag() && (!GetTagName().EqualNoCase(L"p") || GetHeadingLevel() > 0);
}

// White that reading skips at this place is written as a reference.
bool CQZ_Content_S_Paragraph::IsWhiteSkippedAt(int32_t index)
{
    return FollowsWhiteSkippingElement(index) || (index == 0 && StartTagSkipsWhite());
}

// Reading runs the text of two untagged paragraphs together unless an end tag closes the first.
// Preformatted lines end at their line ends.
bool CQZ_Content_S_Paragraph::IsFollowedByUntaggedParagraph() const
{
    CQZ_Content* parent = GetParent();
    if (!parent || IsInPreformattedBlock() || GetIndex() + 1 >= parent->GetChildCount())
        return false;
    const CQZ_Content* next = parent->GetChildAt(GetIndex() + 1);
    return next && next->IsParagraph() && !next->HasTag();
}

bool CQZ_Content_S_Paragraph::IsInPreformattedBlock() const
{
    const CQZ_Content* parent = GetParent();
    return parent && QZ_IsPreformattedType(parent->GetType());
}

// A float's attribute form is "align", which on a paragraph reads back as its text alignment: the
// float is left to the style attribute, so that a floating paragraph is read back as it was.
void CQZ_Content_S_Paragraph::AddExportAttributes(CQZ_ExportContext&, CQZ_HTMLTag& tag)
{
    const CQZ_CSSPropertyList& declarations = GetElementStyle().GetDeclarations();
    for (int32_t i = 0; i < declarations.GetSize(); ++i) {
        CQZ_CSSProperty* property = declarations.GetProperty(i);
        const CQZ_String& name = property->GetName();
        if (name.EqualNoCase(kTextAlign) || name.EqualNoCase(kClear))
            property->SetHTMLAttributes(0, tag);
    }
}

// The paragraph is the current element while it writes, so that its tag's attributes reach its hook.
void CQZ_Content_S_Paragraph::Export(CQZ_ExportContext& context)
{
    CQZ_Content* previous = context.GetCurrentElement();
    context.SetCurrentElement(this);
    ExportWhole(context);
    context.SetCurrentElement(previous);
}

// Every tag inside PLAINTEXT reads back as text, so its lines are written as their characters alone.
void CQZ_Content_S_Paragraph::ExportPlaintextLine(CQZ_ExportContext& context)
{
    uint16_t previous = 0;
    for (int32_t i = 0; i < mText.GetSize(); ++i) {
        ExportCharacterAt(i, context, previous);
        previous = GetCharAt(i);
    }
}

void CQZ_Content_S_Paragraph::ExportWhole(CQZ_ExportContext& context)
{
    if (GetParent() && GetParent()->GetType() == kTypePlain) {
        ExportPlaintextLine(context);
        return;
    }
    if (GetElementStyle().GetDeclarations().GetSize() > 0)
        GetTag();
    CQZ_String headingName;
    if (HasTag()) {
        const int32_t level = context.HasFlag(CQZ_ExportContext::kHeadingConversion) ? GetHeadingLevel() : 0;
        if (level > 0) {
            headingName.Format(L"H%d", level);
            context.Write(L"<");
            context.WriteTagName(headingName);
            CQZ_HTMLTag written(GetTag());
            if (GetElementStyle().GetDeclarations().GetSize() > 0)
                written.RemoveAttribute(CQZ_HTMLTag::kStyleAttribute);
            written.ExportAttributes(context);
        } else {
            GetElementStyle().ExportTagOpen(GetTag(), context);
        }
        GetElementStyle().ExportStyleAttribute(context, nullptr);
        if (context.HasFlag(CQZ_ExportContext::kInventHTMLAttributes)) {
            CQZ_HTMLTag scratch(GetTag().GetName());
            AddExportAttributes(context, scratch);
            scratch.ExportAttributes(context);
        }
        context.Write(L">");
    }
    if (mText.GetSize() > 0) {
        ExportPositions(0, mText.GetSize(), context);
    } else {
        mAttributes.ExportStartTagsAt(0, context); // the empty runs that are written (anchors)
        context.Write(L"&nbsp;");
    }
    if (!HasTag()) {
        if (IsFollowedByUntaggedParagraph()) {
            context.Write(L"</");
            context.WriteTagName(L"p");
            context.Write(L">");
            context.SetFlag(CQZ_ExportContext::kLineStarted, true);
        }
        return;
    }
    context.Write(L"</");
    context.WriteTagName(headingName.IsEmpty() ? GetTag().GetName().GetText() : headingName.GetText());
    context.Write(L">");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Paragraph::ExportPositions(int32_t first, int32_t last, CQZ_ExportContext& context)
{
    CQZ_AttributeList::CTagCursor tags(mAttributes);
    uint16_t previous = 0;
    for (int32_t i = first; i <= last; ++i) {
        tags.ExportStartTagsAt(i, context);
        ExportCharacterAt(i, context, previous, &tags);
        previous = GetCharAt(i);
        tags.ExportEndTagsAt(i + 1, context);
    }
}

void CQZ_Content_S_Paragraph::ExportPosition(int32_t index, CQZ_ExportContext& context, uint16_t& previous)
{
    mAttributes.ExportStartTagsAt(index, context);
    ExportCharacterAt(index, context, previous);
    mAttributes.ExportEndTagsAt(index + 1, context);
    previous = GetCharAt(index);
}

void CQZ_Content_S_Paragraph::ExportCharacterAt(int32_t index, CQZ_ExportContext& context, uint16_t previous,
                                                const CQZ_AttributeList::CTagCursor* tags)
{
    const uint16_t code = GetCharAt(index);
    if (context.HasFlag(CQZ_ExportContext::kPlaceholders)) {
        if (index < mText.GetSize())
            context.WriteTagName(L"x");
    } else {
        switch (code) {
        case kElementCharacter:
            if (CQZ_Content* element = GetElementAt(index))
                element->Export(context);
            break;
        case kWordBreak:
            WriteTagWithLineEnd(context, L"wbr");
            break;
        case kTab:
            if (IsInPreformattedBlock() && !IsWhiteSkippedAt(index))
                context.WriteIndent();
            else
                context.Write(L"&#9;");
            break;
        case kParagraphEnd:
            break;
        case kLineBreak:
            WriteTagWithLineEnd(context, L"br");
            break;
        case kSpace: {
            const bool selectionEndsAfter = context.HasFlag(CQZ_ExportContext::kSelectionExport)
                && context.GetSelectionEnd() == index + 1;
            if (previous == kSpace || selectionEndsAfter || IsWhiteSkippedAt(index))
                context.Write(L"&#32;");
            else if (context.IsPastLineWidth() && MayBreakAt(index, tags))
                context.NewLine();
            else
                context.Write(L" ");
            break;
        }
        default:
            QZ_GetEntityTable()->WriteChar(static_cast<wchar_t>(code), context,
                                           GetParent() && GetParent()->GetType() == kTypePlain);
            break;
        }
    }
}

void CQZ_Content_S_Paragraph::ExportSelected(CQZ_ExportContext& context)
{
    context.SetCurrentElement(this);
    CQZ_ContentSelection* selection = context.GetSelection();
    if (selection)
        selection->ComputeFor(*this);
    if (HasTag()) {
        GetElementStyle().ExportTagOpen(GetTag(), context);
        GetElementStyle().ExportStyleAttribute(context, nullptr);
        context.Write(L">");
    }
    ExportSelectedContents(context);
    if (HasTag()) {
        GetTag().ExportEndTag(context);
        context.SetFlag(CQZ_ExportContext::kLineStarted, true);
    }
    if (context.HasFlag(CQZ_ExportContext::kWholeParagraphCopy) && selection && selection->GetStartOffset() == 0
        && selection->GetEndOffset() == GetChildCount())
        ExportWholeParagraphCopy(context);
    context.SetCurrentElement(nullptr);
}

// Pasting a whole paragraph then ends with an empty paragraph of the same class.
void CQZ_Content_S_Paragraph::ExportWholeParagraphCopy(CQZ_ExportContext& context)
{
    const wchar_t* className = HasTag() ? GetTag().GetAttributeText(kClassAttribute) : nullptr;
    context.NewLine();
    context.Write(L"<p class=");
    context.WriteQuoted(className ? className : L"");
    context.Write(L"></p>");
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}

void CQZ_Content_S_Paragraph::ExportSelectedContents(CQZ_ExportContext& context)
{
    CQZ_ContentSelection* selection = context.GetSelection();
    const int32_t first = selection ? selection->GetStartOffset() : 0;
    const int32_t end = selection ? selection->GetEndOffset() : GetChildCount();
    context.SetSelectionOffsets(first, end);
    if (end == 0)
        return;
    const int32_t last = end - 1 > mText.GetSize() ? mText.GetSize() : end - 1;
    if (first > last) {
        mAttributes.ExportStartTagsAt(first, context);
        mAttributes.ExportEndTagsAt(first, context);
        return;
    }
    ExportPositions(first, last, context);
}

void CQZ_Content_S_Paragraph::ExportText(CQZ_TextWriter& writer)
{
    for (int32_t i = 0; i <= mText.GetSize(); ++i)
        writer.WriteSymbol(GetCharAt(i));
    writer.NewLine();
}

void CQZ_Content_S_Paragraph::ExportSelectedText(CQZ_TextWriter& writer)
{
    if (!writer.GetRange()) {
        ExportText(writer);
        return;
    }
    CQZ_ContentSelection selection(*writer.GetRange());
    selection.ComputeFor(*this);
    const int32_t first = selection.GetStartOffset();
    const int32_t end = selection.GetEndOffset();
    if (end == 0)
        return;
    const int32_t last = end - 1 > mText.GetSize() ? mText.GetSize() : end - 1;
    for (int32_t i = first; i <= last; ++i)
        writer.WriteSymbol(GetCharAt(i));
    if (end > mText.GetSize()) // the selection reaches past the paragraph end: an empty line with double spacing
        writer.NewLine();
}

void CQZ_Content_S_Paragraph::ExportDebugInfo(CQZ_ExportContext&)
{
}

