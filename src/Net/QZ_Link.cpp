// The link record: copying, emptying, titles and the internal style-sheet addresses.
#include "QZ_Link.h"

#include <utility>

namespace {

constexpr const wchar_t* kInternalScheme = L"brelloc";
constexpr const wchar_t* kStyleSheetType = L"text/css";

// One kind of built-in style sheet: the host recognises a link, the address and title make one.
// The title is null where it has to be composed for each sheet.
struct SInternalAddress {
    const wchar_t* host;
    const wchar_t* address;
    const wchar_t* title;
};

// These values index kInternalAddresses, so both must keep the same order.
enum { kDefaultRow, kDocumentRow, kCombinedRow };

const SInternalAddress kInternalAddresses[] = {
    {L"default-style-sheet", L"brelloc://default-style-sheet", L"Default Style Sheet"},
    {L"document-style-sheet", L"brelloc://document-style-sheet/%d", nullptr},
    {L"document-combined-style-sheet", L"brelloc://document-combined-style-sheet", L"Combined Style Sheets"},
};

} // namespace

CQZ_Link::CQZ_Link(const CQZ_URL& resolved, const CQZ_URL& written, const wchar_t* kind)
    : mURL(resolved), mWrittenURL(written), mType(kind)
{
}

CQZ_Link::CQZ_Link(CQZ_URL&& resolved, CQZ_URL&& written, const wchar_t* kind)
    : mURL(std::move(resolved)), mWrittenURL(std::move(written)), mType(kind)
{
}

CQZ_Link::CQZ_Link(CQZ_URL&& resolved, CQZ_URL&& written, const CQZ_String& kind)
    : mURL(std::move(resolved)), mWrittenURL(std::move(written)), mType(kind)
{
}

CQZ_Link& CQZ_Link::operator=(const CQZ_Link& other)
{
    if (this != &other)
        Assign(other);
    return *this;
}

// Copies field by field, so a field added to the class has to be added here and in Clear, or a
// reused link keeps its old value.
void CQZ_Link::Assign(const CQZ_Link& other)
{
    mURL.Assign(other.mURL);
    mWrittenURL.Assign(other.mWrittenURL);
    mTitle = other.mTitle;
    mType = other.mType;
    mRel = other.mRel;
    mRev = other.mRev;
    mDocumentTarget = other.mDocumentTarget;
    mTarget = other.mTarget;
    mFlag = other.mFlag;
}

void CQZ_Link::Clear()
{
    mURL.Clear();
    mWrittenURL.Clear();
    mDocumentTarget.Clear();
    mTitle.Empty();
    mType.Empty();
    mRel.Empty();
    mRev.Empty();
    mTarget.Empty();
    mFlag = false;
}

// Not const because an empty title is filled from the URL on first request and then kept; a title
// already set is returned untouched.
const CQZ_String& CQZ_Link::GetTitle()
{
    if (mTitle.IsEmpty())
        mURL.GetTitle(mTitle);
    return mTitle;
}

// Only for rows with a fixed address and title; the document row has a "%d" to fill in and goes
// through SetDocumentStyleSheet. Clearing first keeps the relation, target and written URL of an
// earlier use from surviving.
void CQZ_Link::SetInternal(int32_t row)
{
    Clear();
    mURL.SetText(kInternalAddresses[row].address);
    mTitle = kInternalAddresses[row].title;
    mType = kStyleSheetType;
}

void CQZ_Link::SetDefaultStyleSheet()
{
    SetInternal(kDefaultRow);
}

void CQZ_Link::SetCombinedStyleSheet()
{
    SetInternal(kCombinedRow);
}

void CQZ_Link::SetDocumentStyleSheet(const wchar_t* title, int32_t index, int32_t count)
{
    Clear();
    const int32_t number = count == 1 ? 0 : index;
    CQZ_String address;
    address.Format(kInternalAddresses[kDocumentRow].address, number);
    mURL.SetText(address.GetText());
    if (title && *title)
        mTitle.Format(L"Style Sheet '%s'", title);
    else if (count == 1)
        mTitle = L"Style Sheet";
    else
        mTitle.Format(L"Style Sheet 'Untitled%d'", number + 1);
    mType = kStyleSheetType;
}

bool CQZ_Link::IsInternal(int32_t row) const
{
    // Scheme and host decide alone, ignoring case; the path is not looked at, so a document sheet
    // matches with any number.
    return mURL.GetScheme().EqualNoCase(kInternalScheme) && mURL.GetHost().EqualNoCase(kInternalAddresses[row].host);
}

bool CQZ_Link::IsDefaultStyleSheet() const
{
    return IsInternal(kDefaultRow);
}

bool CQZ_Link::IsDocumentStyleSheet() const
{
    return IsInternal(kDocumentRow);
}

bool CQZ_Link::IsCombinedStyleSheet() const
{
    return IsInternal(kCombinedRow);
}

// Reads back the number that SetDocumentStyleSheet put into the address: a last segment "12" gives
// 12, "12a" gives -1, as does any link that is not a document style sheet.
int32_t CQZ_Link::GetDocumentStyleSheetIndex() const
{
    const CQZ_FileName* number = IsDocumentStyleSheet() ? mURL.GetLastSegment() : nullptr;
    if (!number)
        return -1;
    CQZ_String text;
    number->AppendTo(text);
    int32_t index = 0;
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        const wchar_t c = text[i];
        // The bound is tested before multiplying, so the largest result is 1000000009, which still
        // fits in 32 bits.
        if (c < L'0' || c > L'9' || index > 100000000)
            return -1;
        index = index * 10 + (c - L'0');
    }
    // Empty text skips the loop and would otherwise pass as 0, the number of the first sheet.
    return text.IsEmpty() ? -1 : index;
}

// Searches from the front, so among links with the same URL the lowest index is returned.
int32_t QZ_FindLink(const TQZ_ObjectArray<CQZ_Link>& links, const CQZ_URL& url)
{
    for (int32_t i = 0; i < links.GetSize(); ++i)
        if (links.GetAt(i)->HasURL(url))
            return i;
    return -1;
}

int32_t QZ_FindLinkOf(const TQZ_ObjectArray<CQZ_Link>& links, const CQZ_Link& link)
{
    // Only the URL is compared; links that differ in title, type or target still count as the
    // same.
    return QZ_FindLink(links, link.GetURL());
}
