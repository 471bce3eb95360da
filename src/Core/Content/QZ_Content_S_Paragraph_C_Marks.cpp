// CQZ_Content_S_Paragraph: format variables, table-of-contents entries, anchors and prefixes.
#include "QZ_Content_S_Paragraph.h"

#include "QZ_Attribute.h"
#include "QZ_HTMLTag.h"
#include "QZ_TOCBuilder.h"
#include "QZ_Variable.h"

namespace {

constexpr const wchar_t* kNameAttribute = L"name";
constexpr const wchar_t* kFormatAttribute = L"format";
constexpr const wchar_t* kValueAttribute = L"value";
constexpr const wchar_t* kConstantAttribute = L"constant";
constexpr const wchar_t* kTOCPrefixAttribute = L"toc-prefix";

// Positions inside the replaced stretch go to its new start or end.
int32_t MapPosition(int32_t position, int32_t first, int32_t end, int32_t length, bool isEnd)
{
    // A position at or before the stretch stays put and one at or after its end moves by the
    // change in length. With first 4, end 7 and length 5, position 9 becomes 11, while position 5
    // becomes 4 as a start and 9 as an end.
    if (position <= first)
        return position;
    if (position >= end)
        return position + length - (end - first);
    return isEnd ? first + length : first;
}

} // namespace

// A span whose variable the table does not hold keeps its text.
void CQZ_Content_S_Paragraph::UpdateVariables(CQZ_VariableTable& table, bool fresh)
{
    // Each replacement moves the bounds of the other runs, so a span's start and end are read only
    // when its turn comes and already include the shifts caused by earlier spans.
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (run->IsVariable() && run->HasTag())
            UpdateVariable(*run, table, fresh);
    }
}

// A constant span shows the value it was given, through a copy, so the table keeps the live value.
void CQZ_Content_S_Paragraph::UpdateVariable(CQZ_Attribute& span, CQZ_VariableTable& table, bool fresh)
{
    CQZ_HTMLTag& tag = span.GetTag();
    const CQZ_String name(tag.GetAttributeText(kNameAttribute));
    const CQZ_Variable* variable = table.Find(name);
    if (!variable)
        return;
    const wchar_t* format = tag.GetAttributeText(kFormatAttribute);
    CQZ_Variable value(*variable);
    const wchar_t* stored = tag.GetAttributeText(kValueAttribute);
    // With fresh set, even a constant span takes the table's value, and that value is then stored
    // in its tag for later passes to show.
    if (tag.GetAttributeFlag(kConstantAttribute) && stored && !fresh)
        value.SetFromText(stored);
    CQZ_String valueText;
    value.GetText(valueText);
    tag.SetAttributeText(kValueAttribute, valueText);
    CQZ_String shown;
    value.Format(shown, format ? format : L"", name);
    ReplaceRange(span.GetStart(), span.GetEnd(), shown);
}

// The stretch runs from first up to but not including end. Elements and runs are adjusted from
// these old positions, and the characters are exchanged afterwards.
void CQZ_Content_S_Paragraph::ReplaceRange(int32_t first, int32_t end, const CQZ_String& text)
{
    const int32_t length = text.GetLength();
    // Counting down keeps the remaining list indexes valid when an entry is removed.
    for (int32_t i = Elements().GetSize() - 1; i >= 0; --i) {
        CQZ_Content* element = Elements().GetAt(i);
        // The paragraph owns its elements, so one whose character is replaced is taken out of the
        // list and deleted.
        if (element->GetIndex() >= first && element->GetIndex() < end) {
            OwnElements().RemoveAt(i);
            delete element;
        } else if (element->GetIndex() >= end) {
            element->SetIndex(element->GetIndex() + length - (end - first));
        }
    }
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        // An exact match is handled apart for the sake of empty runs: MapPosition would leave a
        // run at 4 to 4 empty, but here three new characters make it 4 to 7, so the text lands
        // inside its span.
        if (run->GetStart() == first && run->GetEnd() == end)
            run->SetBounds(first, first + length);
        else
            run->SetBounds(MapPosition(run->GetStart(), first, end, length, false),
                           MapPosition(run->GetEnd(), first, end, length, true));
    }
    for (int32_t i = end - 1; i >= first; --i)
        mText.RemoveAt(i);
    // The element character must have an entry in the element list at its position, so one that
    // arrives as plain text is stored as the replacement character.
    for (int32_t i = 0; i < length; ++i)
        mText.InsertAt(first + i, text[i] == kElementCharacter ? kReplacementCharacter : static_cast<uint16_t>(text[i]));
    InvalidateRuns();
    InvalidateStyle();
}

void CQZ_Content_S_Paragraph::AddTOCEntry(CQZ_TOCBuilder& builder)
{
    const int32_t level = GetHeadingLevel();
    // Level 0 marks a paragraph that is no heading.
    if (level == 0 || level > builder.mDeepestLevel)
        return;
    CQZ_TOCEntry* entry = new CQZ_TOCEntry;
    entry->mLevel = level;
    entry->moContent = this;
    GetText(entry->mDisplayText, 0, -1);
    entry->mTitleText = entry->mDisplayText;
    const CQZ_Attribute* link = GetLinkAt(0);
    const wchar_t* name = link ? link->GetTagObject()->GetAttributeText(kNameAttribute) : nullptr;
    // Without a named link over the first character the entry is still added, but its URL gets no
    // target. Within the same document the fragment alone is enough.
    if (name && *name) {
        if (!builder.WritesIntoSameDocument())
            entry->mURL.Assign(builder.GetDocumentURL());
        entry->mURL.SetFragment(name);
    }
    builder.AddEntry(entry);
}

void CQZ_Content_S_Paragraph::RemoveTOCTarget(CQZ_TOCBuilder& builder)
{
    for (int32_t i = mAttributes.GetSize() - 1; i >= 0; --i) {
        const CQZ_Attribute* run = GetAttributeAt(i);
        // This is the place where AddTOCEntry looks for the name, so links further into the
        // heading are kept.
        if (run->GetType() == CQZ_Attribute::kTypeLink && run->GetStart() == 0) {
            DeleteRunAt(i);
            InvalidateRuns();
            InvalidateStyle();
            break;
        }
    }
    // Set even when no link was found.
    builder.mChanged = true;
}

CQZ_Attribute* CQZ_Content_S_Paragraph::FindTOCPrefix() const
{
    for (int32_t i = 0; i < mAttributes.GetSize(); ++i) {
        CQZ_Attribute* run = GetAttributeAt(i);
        if (run->GetType() == CQZ_Attribute::kTypeSpan && run->HasTag()
            && run->GetTagObject()->GetAttributeFlag(kTOCPrefixAttribute))
            return run;
    }
    return nullptr;
}

// An existing prefix is not looked for, so renumbering needs RemoveTOCPrefix first, or the numbers
// pile up.
void CQZ_Content_S_Paragraph::SetTOCPrefix(const wchar_t* numberText)
{
    const CQZ_String text(numberText);
    // Inserting from the last character at position 0 yields the right order: for "1." the dot
    // goes in first, then the 1 before it.
    for (int32_t i = text.GetLength() - 1; i >= 0; --i)
        InsertChar(0, text[i], false);
    CQZ_Attribute* span = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    // This flag is how FindTOCPrefix recognises the span later.
    span->GetTag().SetAttributeFlag(kTOCPrefixAttribute, true);
    span->ApplyTag();
    AddRun(span, 0, text.GetLength());
}

void CQZ_Content_S_Paragraph::RemoveTOCPrefix()
{
    CQZ_Attribute* span = FindTOCPrefix();
    if (!span)
        return;
    // The bounds are copied first because the span must not be used once its run is deleted.
    const int32_t first = span->GetStart();
    const int32_t end = span->GetEnd();
    DeleteRunAt(mAttributes.Find(span));
    DeleteChars(first, end);
}
