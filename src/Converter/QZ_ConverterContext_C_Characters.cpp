// Record handlers for single characters, tab characters, line breaks, paragraph ends and anchors.
#include "QZ_ConverterContext.h"

#include <cstring>

#include "QZ_ConverterCharacterSets.h"
#include "QZ_ConverterContextTables.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ICFReader.h"

namespace {

// UCS codes index the upper half of the OEM table.
constexpr uint32_t kOEMUpperHalf = 0x80;
// The kind field of a cross-reference record: 0 is a link to a name, 1 the named place itself.
// Other kinds write nothing.
constexpr uint32_t kLinkReference = 0;
constexpr uint32_t kNamedAnchor = 1;

// Room for "1", and enough more to tell a longer field from it.
constexpr int32_t kFlagFieldCapacity = 4;

// TAB and HNL carry an optional field that, when exactly "1", turns them off.
bool ReadsFlagOne(CQZ_ICFReader& reader)
{
    // A record without the field counts as switched on, so the end is tested before anything is
    // read.
    if (reader.Peek() == kQZ_ICFRecordEnd)
        return false;
    char field[kFlagFieldCapacity];
    reader.ReadBytes(field, kFlagFieldCapacity);
    return std::strcmp(field, "1") == 0;
}

} // namespace

// Peeks without consuming, so handlers can loop over fields or test for an optional one and leave
// the reader where it was.
bool CQZ_ConverterContext::RecordGoesOn() const
{
    return mReader->Peek() != kQZ_ICFRecordEnd;
}

void CQZ_ConverterContext::OnExtendedCharacter(CQZ_ConverterCallback*)
{
    const uint32_t characterSet = mReader->ReadUnsigned();
    const uint32_t code = mReader->ReadHex();
    uint32_t character = 0;
    // An unknown set leaves the fallback that follows to be written instead.
    if (!QZ_CharacterOfSet(characterSet, code, character))
        return;
    Writer().WriteCharacter(character);
    Writer().SkipNextCharacter();
}

void CQZ_ConverterContext::OnOEMCharacters(CQZ_ConverterCallback*)
{
    while (RecordGoesOn()) {
        const uint32_t code = mReader->ReadHex();
        // Codes with or without the high bit reach the same entry: 0x05 and 0x85 both give entry
        // 0x85. Larger codes than the table holds are dropped.
        if (code < static_cast<uint32_t>(kQZ_CharacterTableSize))
            Writer().WriteCharacter(kQZ_OEMCharacters[code | kOEMUpperHalf]);
    }
}

void CQZ_ConverterContext::OnHexCharacters(CQZ_ConverterCallback*)
{
    while (RecordGoesOn())
        Writer().WriteCharacter(mReader->ReadHex());
}

void CQZ_ConverterContext::OnTab(CQZ_ConverterCallback*)
{
    if (!ReadsFlagOne(*mReader))
        Writer().WriteCharacter(kQZ_TabCharacter);
}

void CQZ_ConverterContext::OnDecimalTab(CQZ_ConverterCallback*)
{
    Writer().WriteCharacter(kQZ_TabCharacter);
}

void CQZ_ConverterContext::OnLineBreak(CQZ_ConverterCallback*)
{
    Writer().OpenEmpty(L"br");
    // Makes the next paragraph end do nothing but clear this flag, so a break does not also close
    // the paragraph.
    mLineBreak = true;
}

void CQZ_ConverterContext::OnParagraphEnd(CQZ_ConverterCallback*)
{
    if (mLineBreak) {
        mLineBreak = false;
        return;
    }
    if (ReadsFlagOne(*mReader))
        return;
    // Elsewhere margins and hanging indent last for one paragraph, so they fall back to the base
    // indents here, before an empty paragraph might be opened.
    if (mDocumentIdentifier != kQZ_ParagraphMarginsDocument) {
        SetParagraphMargins(mBaseLeftIndent, mBaseRightIndent);
        mHangingIndent = 0;
    }
    // With no paragraph open, an empty one is made so that the blank line still has an element in
    // the HTML.
    if (!Writer().IsAnyOpen(kQZ_ParagraphGroup))
        Writer().OpenParagraph();
    Writer().CloseOpen(kQZ_ParagraphGroup);
}

void CQZ_ConverterContext::WriteLink(const CQZ_String& name, const CQZ_String& text)
{
    Writer().OpenInline(L"a");
    Writer().WriteLinkAttribute(L"href", QZ_ConcatWideString(L"#", name));
    Writer().WriteEscaped(text);
    Writer().CloseElement(L"a");
}

void CQZ_ConverterContext::OnCrossReference(CQZ_ConverterCallback*)
{
    const uint32_t kind = mReader->ReadHex();
    if (kind != kLinkReference && kind != kNamedAnchor)
        return;
    // Read only to move on to the name, which both kinds carry.
    mReader->ReadUnsigned();
    CQZ_String name;
    mReader->ReadText(name);
    if (kind == kLinkReference) {
        CQZ_String text;
        mReader->ReadText(text);
        WriteLink(name, text);
        return;
    }
    // HTML does not allow one anchor inside another, so an open one is ended first.
    Writer().CloseElement(L"a");
    Writer().OpenInline(L"a");
    Writer().WriteLinkAttribute(L"name", name);
    Writer().CloseElement(L"a");
}
