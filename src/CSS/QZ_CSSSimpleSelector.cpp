// One step of a selector: its text form, matching, heading level and export.
#include "QZ_CSSSimpleSelector.h"

#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"

namespace {

// Holds one step of a selector as four names (element, class, pseudo-class, id), and matches,
// weighs, prints and exports it. The same type describes a rule's step and an element:
// SetFromElement fills one from a tag, and Matches is called on the rule's step with the element's
// as argument. Pseudo-class and id live in a separately allocated part, made when first needed, so
// steps without them carry only a null pointer. Names keep their case as given, as comparisons
// ignore it and only WriteText changes it to upper case.
constexpr int32_t kIDWeight = 10000000;
constexpr int32_t kPseudoClassWeight = 1000000;
constexpr int32_t kClassWeight = 100000;
constexpr int32_t kElementWeight = 1;
constexpr int32_t kMaxHeadingLevel = 6;

bool IsWildcard(const CQZ_String& name)
{
    return name.GetLength() == 1 && name[0] == L'*';
}

// The element's "*" stands for any value of the rule's name.
bool NameMatches(const CQZ_String& ruleName, const CQZ_String& elementName)
{
    // The wildcard works on the second argument only, so swapping the arguments changes the
    // answer.
    return IsWildcard(elementName) || ruleName.EqualNoCase(elementName);
}

// 1 to 6 for the text prefix followed by one digit, 0 otherwise.
int32_t LevelAfterPrefix(const CQZ_String& text, const wchar_t* prefix)
{
    int32_t length = QZ_TextLength(prefix);
    // Exactly one character must follow the prefix: "Heading2" passes, while "Heading" and
    // "Heading10" give 0.
    if (text.GetLength() != length + 1 || !text.Left(length).EqualNoCase(prefix))
        return 0;
    // A character that is no digit gives a number outside 1 to 6 in most cases and falls to 0 with
    // the rest, as "h7" does.
    int32_t level = text[length] - L'0';
    return level >= 1 && level <= kMaxHeadingLevel ? level : 0;
}

// A name in upper case after its mark ("#", ".", ":"; none for the element name); nothing for an
// empty name.
wchar_t* WriteUpper(wchar_t* out, wchar_t mark, const CQZ_String& name)
{
    // No mark is written either, which agrees with GetTextLength, where a mark is counted only for
    // a name that is not empty.
    if (name.IsEmpty())
        return out;
    if (mark)
        *out++ = mark;
    const wchar_t* text = name.GetText();
    // Only a to z are changed, one character for one, so the text never outgrows the length
    // measured beforehand.
    for (int32_t i = 0; i < name.GetLength(); ++i)
        *out++ = text[i] >= L'a' && text[i] <= L'z' ? static_cast<wchar_t>(text[i] - (L'a' - L'A')) : text[i];
    return out;
}

// Read at every call: the settings load after the first selectors are made.
bool IsHeadingConversionOn()
{
    return QZ_GetBoolSetting(kQZ_KeyDoHeadingTagConversion);
}

} // namespace

// The rare part is owned by its step and deleted with it, so a copy gets a part of its own; a
// shared pointer would be deleted twice.
CQZ_CSSSimpleSelector::CQZ_CSSSimpleSelector(const CQZ_CSSSimpleSelector& other)
    : CQZ_Exportable(), mElement(other.mElement), mClass(other.mClass),
      mpRare(other.mpRare ? new SRare(*other.mpRare) : nullptr)
{
}

CQZ_CSSSimpleSelector& CQZ_CSSSimpleSelector::operator=(const CQZ_CSSSimpleSelector& other)
{
    mElement = other.mElement;
    mClass = other.mClass;
    // A part this step already has is reused. When the other step has none, it is reset to empty
    // names rather than deleted, which reads the same.
    if (other.mpRare)
        Rare() = *other.mpRare;
    else if (mpRare)
        *mpRare = SRare();
    return *this;
}

CQZ_CSSSimpleSelector::~CQZ_CSSSimpleSelector()
{
    delete mpRare;
}

CQZ_CSSSimpleSelector* CQZ_CSSSimpleSelector::ConstructFromElement(const wchar_t* element)
{
    return ConstructFromNames(element, nullptr, nullptr, nullptr);
}

CQZ_CSSSimpleSelector* CQZ_CSSSimpleSelector::ConstructFromElementClass(const wchar_t* element, const wchar_t* className)
{
    return ConstructFromNames(element, className, nullptr, nullptr);
}

CQZ_CSSSimpleSelector* CQZ_CSSSimpleSelector::ConstructFromThreeNames(const wchar_t* element, const wchar_t* className,
                                                                     const wchar_t* pseudoClass)
{
    return ConstructFromNames(element, className, pseudoClass, nullptr);
}

// A null name leaves that name empty, which is how the shorter constructors above skip the ones
// they lack. The caller owns the new step.
CQZ_CSSSimpleSelector* CQZ_CSSSimpleSelector::ConstructFromNames(const wchar_t* element, const wchar_t* className,
                                                                const wchar_t* pseudoClass, const wchar_t* id)
{
    auto* selector = new CQZ_CSSSimpleSelector;
    selector->SetElement(element);
    selector->SetClass(className);
    selector->SetPseudoClass(pseudoClass);
    selector->SetID(id);
    return selector;
}

CQZ_CSSSimpleSelector* CQZ_CSSSimpleSelector::ConstructFromTexts(const CQZ_String& element, const CQZ_String& className,
                                                                const CQZ_String& pseudoClass, const CQZ_String& id)
{
    auto* selector = new CQZ_CSSSimpleSelector;
    selector->mElement = element;
    selector->mClass = className;
    // The rare part is made only when one of its two names has text.
    if (!pseudoClass.IsEmpty() || !id.IsEmpty()) {
        selector->Rare().mPseudoClass = pseudoClass;
        selector->Rare().mID = id;
    }
    return selector;
}

CQZ_CSSSimpleSelector::SRare& CQZ_CSSSimpleSelector::Rare()
{
    if (!mpRare)
        mpRare = new SRare;
    return *mpRare;
}

void CQZ_CSSSimpleSelector::SetPseudoClass(const wchar_t* pseudoClass)
{
    // Null leaves the pseudo-class as it is, while empty text clears it. Clearing needs a rare
    // part only if one exists already, so none is allocated just to hold an empty name.
    if (pseudoClass && (*pseudoClass || mpRare))
        SetName(Rare().mPseudoClass, pseudoClass);
}

void CQZ_CSSSimpleSelector::SetID(const wchar_t* id)
{
    if (id && (*id || mpRare))
        SetName(Rare().mID, id);
}

void CQZ_CSSSimpleSelector::SetName(CQZ_String& name, const wchar_t* text)
{
    if (!text)
        return;
    name = text;
}

void CQZ_CSSSimpleSelector::SetFromElement(const CQZ_HTMLTag& tag)
{
    // Empties what the previous element left, because class and id below are set only when the tag
    // has them.
    Clear();
    // Copies of the tag's texts share them: elements of one shared tag hold one class name.
    mElement = tag.GetName();
    const CQZ_String* className = nullptr;
    CQZ_String id;
    const bool hasID = tag.FindClassAndID(className, id);
    if (className)
        mClass = *className;
    if (hasID)
        Rare().mID = id;
}

// A rare part made once stays, emptied: a path's steps are refilled element after element.
void CQZ_CSSSimpleSelector::Clear()
{
    // The element name is left alone: SetFromElement overwrites it right after this call.
    mClass.Empty();
    if (mpRare) {
        mpRare->mPseudoClass.Empty();
        mpRare->mID.Empty();
    }
}

CQZ_String CQZ_CSSSimpleSelector::GetText() const
{
    const int32_t length = GetTextLength();
    CQZ_String text;
    if (length == 0)
        return text;
    // WriteText checks no bounds, so the buffer must be exactly as long as GetTextLength says,
    // with the same choice about the id in both calls.
    WriteText(text.GetBuffer(length));
    text.ReleaseBuffer(length);
    return text;
}

int32_t CQZ_CSSSimpleSelector::GetTextLength(bool withID) const
{
    // Must count just what WriteText writes. For element "div", id "top" and class "note" that is
    // 3 + 4 + 5 = 12 characters, or 8 without the id.
    int32_t length = mElement.GetLength();
    if (withID && !GetID().IsEmpty())
        length += 1 + GetID().GetLength();
    if (!mClass.IsEmpty())
        length += 1 + mClass.GetLength();
    if (!GetPseudoClass().IsEmpty())
        length += 1 + GetPseudoClass().GetLength();
    return length;
}

// Writes "DIV#TOP.NOTE" for that step and returns the place after the last character, so that a
// caller can go on writing there. No terminating zero is added.
wchar_t* CQZ_CSSSimpleSelector::WriteText(wchar_t* out, bool withID) const
{
    out = WriteUpper(out, 0, mElement);
    if (withID)
        out = WriteUpper(out, L'#', GetID());
    out = WriteUpper(out, L'.', mClass);
    return WriteUpper(out, L':', GetPseudoClass());
}

int32_t CQZ_CSSSimpleSelector::GetHeadingLevel() const
{
    // With the setting on, a P is judged by its class alone: "Heading2" gives 2, another class 0.
    // The names h1 to h6 give their level whatever the setting.
    if (mElement.EqualNoCase(L"P") && IsHeadingConversionOn())
        return LevelAfterPrefix(mClass, L"Heading");
    return LevelAfterPrefix(mElement, L"h");
}

// A step without names comes from a "." or "#" that white space or the end followed; it is written as
// a "." alone, which reads back as that empty step (written as nothing it would vanish, and the
// selector would read back shorter).
void CQZ_CSSSimpleSelector::Export(CQZ_ExportContext& context)
{
    if (IsEmpty()) {
        context.Write(L".");
        return;
    }
    bool classInTag = false;
    if (!mElement.IsEmpty()) {
        // The context's flag decides first; a P also needs the setting that GetHeadingLevel reads.
        // Both "h2" and P with class "Heading2" are then written as H2.
        int32_t level = context.HasFlag(CQZ_ExportContext::kHeadingConversion) ? GetHeadingLevel() : 0;
        if (level > 0) {
            CQZ_String tag;
            tag.Format(L"H%d", level);
            context.WriteString(tag);
            // The class of such a P is now expressed by the tag and is not written again. An h2
            // that has a class "Heading2" keeps it, since its level came from the element name.
            classInTag = mElement.EqualNoCase(L"P") && LevelAfterPrefix(mClass, L"Heading") > 0;
        } else {
            context.WriteCSSIdentifier(mElement);
        }
    }
    if (!GetID().IsEmpty()) {
        context.Write(L"#");
        context.WriteCSSIdentifier(GetID());
    }
    if (!mClass.IsEmpty() && !classInTag) {
        context.Write(L".");
        context.WriteCSSIdentifier(mClass);
    }
    if (!GetPseudoClass().IsEmpty()) {
        context.Write(L":");
        context.WriteCSSIdentifier(GetPseudoClass());
    }
}

bool CQZ_CSSSimpleSelector::HasPseudoClass(const wchar_t* text) const
{
    return text && GetPseudoClass().EqualNoCase(text);
}

bool CQZ_CSSSimpleSelector::IsEmpty() const
{
    return mElement.IsEmpty() && mClass.IsEmpty() && GetPseudoClass().IsEmpty() && GetID().IsEmpty();
}

bool CQZ_CSSSimpleSelector::Matches(const CQZ_CSSSimpleSelector& element) const
{
    if (!mElement.IsEmpty()) {
        // Compared directly, so an element name of "*" gets no wildcard treatment here, unlike the
        // other three names.
        if (!mElement.EqualNoCase(element.mElement))
            return false;
        // After an element name, a rule without a class accepts every class: "p" matches a P of
        // class "note", and "p.intro" does not.
        if (!mClass.IsEmpty() && !NameMatches(mClass, element.mClass))
            return false;
    } else if (!NameMatches(mClass, element.mClass)) {
        // Without an element name the class must agree even when the rule has none: a bare
        // id or pseudo-class rule applies only to elements without a class.
        return false;
    }
    return MatchesNamesOfElement(element);
}

bool CQZ_CSSSimpleSelector::MatchesNamesOfElement(const CQZ_CSSSimpleSelector& element) const
{
    // A pseudo-class or id the rule leaves empty sets no condition; one it names must agree with
    // the element's.
    if (!GetPseudoClass().IsEmpty() && !NameMatches(GetPseudoClass(), element.GetPseudoClass()))
        return false;
    return GetID().IsEmpty() || NameMatches(GetID(), element.GetID());
}

bool CQZ_CSSSimpleSelector::Equals(const CQZ_CSSSimpleSelector& other) const
{
    // Stricter than Matches, as an empty name agrees only with an empty one or with "*" in the
    // other step. Because of that "*" the order counts: "P" equals "*", but "*" does not equal
    // "P".
    return NameMatches(mElement, other.mElement) && NameMatches(mClass, other.mClass) &&
           NameMatches(GetPseudoClass(), other.GetPseudoClass()) && NameMatches(GetID(), other.GetID());
}

int32_t CQZ_CSSSimpleSelector::GetSpecificity() const
{
    // Each kind of name counts once and outweighs all the lesser kinds together: an id alone gives
    // 10000000, while pseudo-class, class and element add up to 1100001. "div#top.note" gives
    // 10100001.
    int32_t specificity = 0;
    if (!GetID().IsEmpty())
        specificity += kIDWeight;
    if (!GetPseudoClass().IsEmpty())
        specificity += kPseudoClassWeight;
    if (!mClass.IsEmpty())
        specificity += kClassWeight;
    if (!mElement.IsEmpty())
        specificity += kElementWeight;
    return specificity;
}
