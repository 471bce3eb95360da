// Converted style classes: class names, headings, tags and selectors.
#include "QZ_ConverterStyleClass.h"

namespace {

// Turns a foreign style's name into a CSS class name once, at construction, and derives the tag
// and selector from that stored result. IsHeading decides between a heading tag and a plain p, and
// both GetTag and GetSelector depend on it. The two prefixes are matched with exact case.
const wchar_t kHeadingPrefix[] = L"Heading";
const wchar_t kRubrikPrefix[] = L"Rubrik";

bool IsLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool IsDigitOrHyphen(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || c == L'-';
}

bool IsKeptAnywhere(wchar_t c)
{
    return IsLetter(c) || (c >= 161 && c <= 255);
}

// At least four hexadecimal digits, padded with zeros: a space becomes \0020, so "My Style" gives
// My\0020Style.
void AppendEscape(CQZ_String& text, wchar_t c)
{
    CQZ_String escape;
    escape.Format(L"\\%04x", static_cast<unsigned>(c));
    text += escape;
}

bool StartsWith(const CQZ_String& text, const wchar_t* prefix)
{
    int32_t i = 0;
    for (; prefix[i]; ++i) {
        // The length test comes first, so a text shorter than the prefix returns false without
        // being read past its end.
        if (i >= text.GetLength() || text[i] != prefix[i])
            return false;
    }
    return true;
}

} // namespace

CQZ_ConverterStyleClass::CQZ_ConverterStyleClass(int32_t number, const CQZ_String& name,
                                                 EQZ_ConverterStyleKind kind,
                                                 const CQZ_ConverterStyleSet& properties)
    : mProperties(properties), mClassName(MakeClassName(name)), mNumber(number), mKind(kind)
{
}

// A first digit or hyphen is written as its escape followed by the character itself.
CQZ_String CQZ_ConverterStyleClass::MakeClassName(const CQZ_String& styleName)
{
    CQZ_String className;
    for (int32_t i = 0; i < styleName.GetLength(); ++i) {
        const wchar_t c = styleName[i];
        if (IsKeptAnywhere(c) || (i > 0 && IsDigitOrHyphen(c))) {
            className += c;
            continue;
        }
        AppendEscape(className, c);
        if (i == 0 && IsDigitOrHyphen(c))
            className += c;
    }
    return className;
}

// The test runs on the escaped class name, not the style name. "Heading 1" is stored as
// Heading\00201 and still passes, because the prefix and the final digit are kept. An empty name
// must return early, as there is no last character to read.
bool CQZ_ConverterStyleClass::IsHeading() const
{
    if (mKind != kQZ_ParagraphStyle || mClassName.IsEmpty())
        return false;
    const wchar_t last = mClassName[mClassName.GetLength() - 1];
    return (StartsWith(mClassName, kRubrikPrefix) || StartsWith(mClassName, kHeadingPrefix)) &&
           last >= L'1' && last <= L'6';
}

CQZ_String CQZ_ConverterStyleClass::GetTag() const
{
    if (mKind == kQZ_CharacterStyle)
        return CQZ_String(L"span");
    if (!IsHeading())
        return CQZ_String(L"p");
    CQZ_String tag(L"h");
    // IsHeading has already limited this character to 1 through 6.
    tag += mClassName[mClassName.GetLength() - 1];
    return tag;
}

CQZ_String CQZ_ConverterStyleClass::GetSelector() const
{
    CQZ_String selector = GetTag();
    // A heading's rule applies to the bare tag, so "Heading 2" and "Rubrik 2" both give the
    // selector h2.
    if (!IsHeading()) {
        selector += L'.';
        selector += mClassName;
    }
    return selector;
}
