// CQZ_VSelectionProperties: reset, block count and the link URL made from the selected text.
#include "QZ_VSelectionProperties.h"

#include <cwctype>

#include "QZ_Attribute.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_Content.h"

static_assert(sizeof(CQZ_Content) >= CQZ_AddressBits::kGranule && sizeof(CQZ_Attribute) >= CQZ_AddressBits::kGranule &&
                  sizeof(CQZ_CSSComputedStyle) >= CQZ_AddressBits::kGranule,
              "the record's sets keep one bit for each granule of these objects");

namespace {

// The schemes a selected text may name to become a link.
const wchar_t* const kLinkSchemes[] = {L"http", L"ftp", L"file", L"app", L"telnet", L"wais", L"gopher", L"mailto"};

bool StartsWithNoCase(const CQZ_String& text, const wchar_t* prefix)
{
    const CQZ_String start(prefix);
    return text.GetLength() >= start.GetLength() && text.Left(start.GetLength()).EqualNoCase(prefix);
}

bool IsLinkScheme(const CQZ_String& scheme)
{
    for (const wchar_t* known : kLinkSchemes)
        if (scheme.EqualNoCase(known))
            return true;
    return false;
}

// The text before the first ":" when it is a known scheme.
bool HasLinkScheme(const CQZ_String& text)
{
    const int32_t colon = text.Find(L':');
    return colon >= 0 && IsLinkScheme(text.Left(colon));
}

} // namespace

CQZ_VSelectionProperties::CQZ_VSelectionProperties()
{
    Reset();
}

CQZ_VSelectionProperties::~CQZ_VSelectionProperties() = default;

void CQZ_VSelectionProperties::Reset()
{
    mValidity |= kValid;
    mSelectedText.Empty();
    mSelectedRange.Clear();
    mMarkedText.Empty();
    mMarkedRange.Clear();
    mPlainText.Empty();
    mLinkURL.Clear();
    mLinkComputed = false;
    moGeometryElements.Clear();
    moCells.RemoveAll();
    moElements.Clear();
    moParagraphs.Clear();
    moStyles.Clear();
    mInlineElements.Clear();
    moMisspelling = nullptr;
    mMisspellingRange.Clear();
    mListedElements.Clear();
    mListedGeometry.Clear();
    mStyleSet.Clear();
    mInlineSet.Clear();
    mInlineTagName = CQZ_VInlineText();
    mInlineClass = CQZ_VInlineText();
    mInlineID = CQZ_VInlineText();
    moVariable = nullptr;
    mVariableRange.Clear();
    moLink = nullptr;
    mLinkRange.Clear();
    moFirstObject = nullptr;
    moLastObject = nullptr;
    moElementStyles.Clear();
    moInlineElement = nullptr;
    moBlock = nullptr;
    moTable = nullptr;
    moTableFrame = nullptr;
    moCell = nullptr;
    moForm = nullptr;
    moList = nullptr;
    moOrderedOrBulletList = nullptr;
    moDefinitionList = nullptr;
    mCellRowSpan = 0;
    mCellColSpan = 0;
    mElementCount = 0;
    mParagraphCount = 0;
    mCellCount = 0;
    mInlineCount = 0;
    mSpanCount = 0;
    mLinkCount = 0;
    mOtherInlineCount = 0;
    mTrailingSpaces = 0;
    mSelectionFacts = 0;
    mElementFacts = 0;
    mBoxCount = 0;
    mTextCount = 0;
    mTableCount = 0;
    mColorCount = 0;
    mTableSelection = 0;
    mTagList.RemoveAll();
    for (int32_t i = 0; i < QZ_GetStyleEntryCount(); ++i)
        QZ_GetStyleEntryRow(i).mReset(mEntries);
}

void CQZ_VSelectionProperties::SetElementSlots(CQZ_Content* element)
{
    // A paragraph is the block of its text.
    if (element->IsBlock() || element->IsParagraph())
        moBlock = element;
    else if (!moInlineElement)
        moInlineElement = element;
    if (element->IsTable())
        moTable = element;
    if (element->IsTableCell()) {
        moCell = element;
        mCellRowSpan = element->GetRowSpan();
        mCellColSpan = element->GetColSpan();
    }
    if (element->IsForm())
        moForm = element;
    if (element->IsList())
        moList = element;
    if (element->IsOrderedOrBulletList())
        moOrderedOrBulletList = element;
    if (element->GetType() == kTypeDefinitionList)
        moDefinitionList = element;
}

int32_t CQZ_VSelectionProperties::CountBlocks() const
{
    int32_t count = 0;
    for (int32_t i = 0; i < moElements.GetSize(); ++i)
        if (moElements.GetAt(i)->IsBlock())
            ++count;
    return count;
}

const CQZ_URL& CQZ_VSelectionProperties::GetLinkURL()
{
    if (!mLinkComputed) {
        ComputeLinkURL();
        mLinkComputed = true;
    }
    return mLinkURL;
}

void CQZ_VSelectionProperties::ComputeLinkURL()
{
    mLinkURL.Clear();
    if (mSelectedText.IsEmpty())
        return;
    CQZ_String text = mSelectedText;
    if (!std::iswalnum(static_cast<wint_t>(text.GetText()[text.GetLength() - 1])))
        text = text.Left(text.GetLength() - 1);
    CQZ_String candidate;
    if (StartsWithNoCase(text, L"www."))
        candidate.Format(L"http://%s", text.GetText());
    else if (StartsWithNoCase(text, L"ftp."))
        candidate.Format(L"ftp://%s", text.GetText());
    else
        candidate = text;
    // A text that names its scheme is no mail address even with an "@" in it ("ftp://me@host").
    if (!StartsWithNoCase(candidate, L"mailto:") && !HasLinkScheme(text) && candidate.Find(L'@') >= 0 &&
        candidate.Find(L'.') >= 0)
        candidate.Format(L"mailto:%s", text.GetText());
    if (HasLinkScheme(candidate))
        mLinkURL.SetText(candidate.GetText());
}

// ---- Adding to the lists ----

void CQZ_VSelectionProperties::AddElement(CQZ_Content* element)
{
    moElements.Append(element);
    mListedElements.Insert(element);
}

bool CQZ_VSelectionProperties::AddElementOnce(CQZ_Content* element)
{
    if (!mListedElements.Insert(element))
        return false;
    moElements.Append(element);
    return true;
}

bool CQZ_VSelectionProperties::AddGeometryElementOnce(CQZ_Content* element)
{
    if (!mListedGeometry.Insert(element))
        return false;
    moGeometryElements.Append(element);
    return true;
}

void CQZ_VSelectionProperties::AddStyle(CQZ_CSSComputedStyle* style)
{
    moStyles.Append(style);
    mStyleSet.Insert(style);
}

bool CQZ_VSelectionProperties::AddStyleOnce(CQZ_CSSComputedStyle* style)
{
    if (!mStyleSet.Insert(style))
        return false;
    moStyles.Append(style);
    return true;
}

const SQZ_VInlineElement* CQZ_VSelectionProperties::AddInlineElementOnce(CQZ_Attribute* attribute,
                                                                         CQZ_Content* paragraph)
{
    if (!mInlineSet.Insert(attribute))
        return nullptr;
    return &mInlineElements.Append({attribute, CQZ_VPathRange(paragraph, attribute->GetStart(), attribute->GetEnd())});
}
