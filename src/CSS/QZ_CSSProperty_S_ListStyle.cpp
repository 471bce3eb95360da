// The list properties: keyword codes, caches, the box record's list style and the image URL operations.
#include "QZ_CSSProperty_S_ListStyle.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSValue.h"

namespace {

// Reads list values into a marker type, a position and an image URL, and writes them to the box
// record's list style. UpdateCache parses again only when the values have changed, and the getters
// and most URL operations call it first. The shorthand sorts each value with ClassifyValue, which
// borrows the keyword readers of the type and position longhands. Each longhand writes just its
// own part of the record, whereas the shorthand replaces the whole list style.
constexpr int32_t kNoPositionKeyword = 2;
constexpr int32_t kNoType = 0;

const QZ_CSSKeyword kTypeKeywords[] = {
    {L"disc", 1},        {L"circle", 2},      {L"square", 3},      {L"decimal", 4}, {L"lower-roman", 5},
    {L"upper-roman", 6}, {L"lower-alpha", 7}, {L"upper-alpha", 8}, {L"none", 9},
};

// "outside" already uses 0, so a failed lookup here must return 2 instead of the 0 that means no
// type.
const QZ_CSSKeyword kPositionKeywords[] = {{L"outside", 0}, {L"inside", 1}};

// Both image-bearing properties use this test. "none" is a type keyword (9), so in the image
// longhand it is not an image and leaves the URL cleared.
bool IsImageValue(const CQZ_CSSValue& value)
{
    return CQZ_CSSProperty_S_ListStyle::ClassifyValue(value) == CQZ_CSSProperty_S_ListStyle::kImageValue;
}

} // namespace

CQZ_CSSProperty_S_ListStyle::ValueClass CQZ_CSSProperty_S_ListStyle::ClassifyValue(const CQZ_CSSValue& value)
{
    if (value.GetText().IsEmpty())
        return kEmptyValue;
    if (CQZ_CSSProperty_S_ListStyleType::ParseKeyword(value) != kNoType)
        return kTypeValue;
    if (CQZ_CSSProperty_S_ListStylePosition::ParseKeyword(value) != kNoPositionKeyword)
        return kPositionValue;
    if (value.IsFunction(L"url"))
        return kImageValue;
    // This test and the next must precede the fallback, or the save values would be taken for
    // image URLs.
    if (value.IsFunction(L"save-method"))
        return kSaveMethodValue;
    if (value.GetText().EqualNoCase(L"save-file"))
        return kSaveFileValue;
    return kImageValue;
}

// For each part the last value wins: "disc url(a.gif) inside" first sets type 1, then the image
// marker with index 1, then position 1. In "url(a.gif) disc" the type ends as 1, but the URL and
// index 0 stay.
void CQZ_CSSProperty_S_ListStyle::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mImageIndex = -1;
    mURL.Clear();
    mListStyle.Reset();
    // An empty list keeps the state just reset: image index -1 and a cleared URL.
    if (GetValueCount() == 0)
        return;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        switch (ClassifyValue(value)) {
        case kTypeValue:
            mListStyle.mType = CQZ_CSSProperty_S_ListStyleType::ParseKeyword(value);
            break;
        case kImageValue:
            mListStyle.mType = CQZ_CSSListStyleValue::kImageMarker;
            mURL.SetFromValue(value);
            // SetFromValue has to run first, since the resolved URL is read back from mURL. The
            // clone gives the list style an object of its own.
            mListStyle.SetImageURL(mURL.GetResolvedURL()->Clone());
            mImageIndex = i;
            break;
        case kPositionValue:
            mListStyle.mPosition = CQZ_CSSProperty_S_ListStylePosition::ParseKeyword(value);
            break;
        default:
            break;
        }
    }
    // The loop skips save-method and save-file values, so the whole list is passed here once the
    // URL is set.
    mURL.SetSaveMarks(GetValues());
}

const CQZ_CSSListStyleValue& CQZ_CSSProperty_S_ListStyle::GetListStyle()
{
    UpdateCache();
    return mListStyle;
}

const CQZ_URL& CQZ_CSSProperty_S_ListStyle::GetWrittenURL()
{
    UpdateCache();
    return mURL.GetWrittenURL();
}

int32_t CQZ_CSSProperty_S_ListStyle::GetImageIndex()
{
    UpdateCache();
    return mImageIndex;
}

void CQZ_CSSProperty_S_ListStyle::ApplyToBox(CQZ_CSSComputedBox& record)
{
    // GetListStyle also refreshes mURL, so it must run before the written URL is read below.
    record.EditListStyle() = GetListStyle();
    if (!mURL.GetWrittenURL().IsEmpty())
        record.EditListStyle().SetWrittenImageURL(mURL.GetWrittenURL().Clone());
}

bool CQZ_CSSProperty_S_ListStyle::ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single)
{
    UpdateCache();
    return mURL.ExportValue(*this, value, IsImageValue(value), context, single);
}

void CQZ_CSSProperty_S_ListStyle::FlushCaches(CQZ_FlushContext& context)
{
    UpdateCache();
    mURL.FlushCaches(context);
}

void CQZ_CSSProperty_S_ListStyle::CollectResources(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.CollectResources(*this, context);
}

int32_t CQZ_CSSProperty_S_ListStyle::ResolveURLs(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.ResolveURLs(*this, context, &IsImageValue);
    return 0;
}

// Works on the values themselves and, unlike the other URL operations, does not refresh the cache
// first.
void CQZ_CSSProperty_S_ListStyle::ReplaceURLValue(const CQZ_URL& url)
{
    mURL.ReplaceURLValue(*this, url, &IsImageValue);
}

// The last image value wins; type and position keywords, empty texts and save values are passed
// over.
void CQZ_CSSProperty_S_ListStyleImage::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mURL.Clear();
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        if (IsImageValue(*GetValueAt(i)))
            mURL.SetFromValue(*GetValueAt(i));
    }
    mURL.SetSaveMarks(GetValues());
}

const CQZ_URL* CQZ_CSSProperty_S_ListStyleImage::GetResolvedURL()
{
    UpdateCache();
    return mURL.GetResolvedURL();
}

void CQZ_CSSProperty_S_ListStyleImage::ApplyToBox(CQZ_CSSComputedBox& record)
{
    const CQZ_URL* resolved = GetResolvedURL();
    CQZ_CSSListStyleValue& style = record.EditListStyle();
    // Without a resolved URL both pointers are set to null, which removes an image set earlier.
    // The marker type is left alone, unlike in the shorthand.
    style.SetImageURL(resolved ? resolved->Clone() : nullptr);
    style.SetWrittenImageURL(resolved ? mURL.GetWrittenURL().Clone() : nullptr);
}

bool CQZ_CSSProperty_S_ListStyleImage::ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single)
{
    UpdateCache();
    return mURL.ExportValue(*this, value, IsImageValue(value), context, single);
}

void CQZ_CSSProperty_S_ListStyleImage::FlushCaches(CQZ_FlushContext& context)
{
    UpdateCache();
    mURL.FlushCaches(context);
}

void CQZ_CSSProperty_S_ListStyleImage::CollectResources(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.CollectResources(*this, context);
}

int32_t CQZ_CSSProperty_S_ListStyleImage::ResolveURLs(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.ResolveURLs(*this, context, &IsImageValue);
    return 0;
}

void CQZ_CSSProperty_S_ListStyleImage::ReplaceURLValue(const CQZ_URL& url)
{
    mURL.ReplaceURLValue(*this, url, &IsImageValue);
}

int32_t CQZ_CSSProperty_S_ListStylePosition::ParseKeyword(const CQZ_CSSValue& value)
{
    // A value with arguments is not a keyword, even if its name is "inside".
    return value.HasArguments() ? kNoPositionKeyword
                                : QZ_LookupCSSKeyword(kPositionKeywords, value.GetText(), kNoPositionKeyword);
}

void CQZ_CSSProperty_S_ListStylePosition::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mPosition = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t code = ParseKeyword(*GetValueAt(i));
        // An unknown value keeps the code found so far: "inside foo" gives 1, and "foo" alone
        // gives the initial 0, outside.
        mPosition = code != kNoPositionKeyword ? code : mPosition;
    }
}

int32_t CQZ_CSSProperty_S_ListStylePosition::GetPosition()
{
    UpdateCache();
    return mPosition;
}

void CQZ_CSSProperty_S_ListStylePosition::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.EditListStyle().mPosition = GetPosition();
}

int32_t CQZ_CSSProperty_S_ListStyleType::ParseKeyword(const CQZ_CSSValue& value)
{
    return value.HasArguments() ? kNoType : QZ_LookupCSSKeyword(kTypeKeywords, value.GetText());
}

void CQZ_CSSProperty_S_ListStyleType::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mType = kNoType;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t code = ParseKeyword(*GetValueAt(i));
        // The last known keyword wins: "square none" gives 3, then 9, while "square foo" stays at
        // 3.
        mType = code != kNoType ? code : mType;
    }
}

int32_t CQZ_CSSProperty_S_ListStyleType::GetType()
{
    UpdateCache();
    return mType;
}

void CQZ_CSSProperty_S_ListStyleType::ApplyToBox(CQZ_CSSComputedBox& record)
{
    record.EditListStyle().mType = GetType();
}
