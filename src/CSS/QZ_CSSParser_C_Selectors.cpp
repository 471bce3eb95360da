// CQZ_CSSParser, selectors: selector lists, simple selectors and the conversion of headings to paragraph classes.
#include "QZ_CSSParser.h"

#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_Stream.h"

namespace {

const wchar_t kIDStops[] = L".:{,";
const wchar_t kClassStops[] = L":{,";
const wchar_t kPseudoClassStops[] = L"{,";
// Every character that ends or divides a simple selector's names, and the escape character.
constexpr CQZ_Stream::CStops kNameRunStops("\t\n\r {,#.:\\");
const wchar_t kHeadingElement[] = L"P";
const wchar_t kHeadingClassPattern[] = L"Heading%d";
constexpr int32_t kHeadingLevels = 6;

bool IsStop(int32_t c, const wchar_t* stops)
{
    if (c == CQZ_Stream::kEnd || CQZ_Stream::IsWhite(c))
        return true;
    for (const wchar_t* stop = stops; *stop; ++stop)
        if (c == *stop)
            return true;
    return false;
}

// 1 to 6 for "H1" to "H6" in either case, else 0.
template <typename Unit>
int32_t HeadingLevel(const Unit* element, int32_t length)
{
    if (length != 2 || (element[0] != L'H' && element[0] != L'h'))
        return 0;
    int32_t level = element[1] - L'0';
    return level >= 1 && level <= kHeadingLevels ? level : 0;
}

} // namespace

void CQZ_CSSParser::ReadSelectorList()
{
    do {
        SkipComments(false);
        ReadSelector();
        if (mPendingSelector) {
            mListSelectors.Add(mPendingSelector);
            mPendingSelector = nullptr;
        }
        SkipComments(false);
    } while (Peek() != L'{' && !AtEnd());
    GetPendingRule().TakeSelectors(mListSelectors);
}

// Simple selectors up to "," (consumed), "{" or the end; each further one is the new subject.
void CQZ_CSSParser::ReadSelector()
{
    ReadSteps();
    if (!mPendingSelector)
        mPendingSelector = new CQZ_CSSSelector;
    mPendingSelector->TakeSteps(mListSteps);
}

void CQZ_CSSParser::ReadSteps()
{
    for (;;) {
        ReadSimpleSelector();
        SkipComments(false);
        int32_t c = Peek();
        if (c == L',') {
            Next();
            return;
        }
        if (c == L'{' || c == CQZ_Stream::kEnd)
            return;
    }
}

void CQZ_CSSParser::ReadNameUpTo(SToken& name, const wchar_t* stops)
{
    if (name.IsEmpty())
        ReadFirstRun(name, kNameRunStops);
    else
        ReadRunInto(name, kNameRunStops);
    while (!IsStop(Peek(), stops) && AppendEscaped(name))
        ReadRunInto(name, kNameRunStops);
}

void CQZ_CSSParser::ReadSimpleSelector()
{
    mClass.Reset();
    mPseudoClass.Reset();
    mID.Reset();
    SkipComments(false);
    ReadFirstRun(mElement, kNameRunStops);
    for (bool first = true;; first = false) {
        if (!first)
            ReadRunInto(mElement, kNameRunStops);
        int32_t c = Peek();
        if (IsStop(c, kPseudoClassStops))
            break;
        if (c == L'#') {
            Next();
            ReadNameUpTo(mID, kIDStops);
        } else if (c == L'.') {
            Next();
            ReadNameUpTo(mClass, kClassStops);
            if (Peek() != L':')
                break;
        } else if (c == L':') {
            Next();
            ReadNameUpTo(mPseudoClass, kPseudoClassStops);
            break;
        } else if (!AppendEscaped(mElement)) {
            break;
        }
    }
    ConvertHeading();
    mListSteps.Add(CQZ_CSSSimpleSelector::ConstructFromTexts(Share(mElement), Share(mClass), Share(mPseudoClass),
                                                             Share(mID)));
}

void CQZ_CSSParser::ConvertHeading()
{
    if (!HasOption(kHeadingConversion) || !mClass.IsEmpty() || !mPseudoClass.IsEmpty() || !mID.IsEmpty())
        return;
    const int32_t level = mElement.mUnits ? HeadingLevel(mElement.mUnits, mElement.mCount)
                                          : HeadingLevel(mElement.mText.GetText(), mElement.mText.GetLength());
    if (level == 0)
        return;
    mElement.Reset();
    mElement.mText = kHeadingElement;
    mClass.Reset();
    mClass.mText.Format(kHeadingClassPattern, level);
}
