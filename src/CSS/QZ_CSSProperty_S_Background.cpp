// The background properties: value kinds, validation, caches, the colour and table records, URLs and HTML.
#include "QZ_CSSProperty_S_Background.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSProperty_S_Color.h"
#include "QZ_CSSSingleValue.h"
#include "QZ_CSSTagAttributes.h"
#include "QZ_CSSValue.h"
#include "QZ_Color.h"
#include "QZ_ExportContext.h"
#include "QZ_ParserMessages.h"

namespace {

// Sorts each parsed background value into a kind, and validation, cache filling and URL handling
// work from that kind. A property decodes its value list into member caches in UpdateCache, which
// returns at once unless HaveValuesChanged reports a change. The getters and the methods that
// apply, export or collect resources go through UpdateCache first, so they see the current values.
// The shorthand replaces the whole background of a computed record, while a longhand writes just
// its own fields, so the order in which properties are applied decides the result.
enum PositionKeyword : int32_t
{
    kNoPosition = 0,
    kLeft = 1,
    kRight = 2,
    kCenter = 3,
    kTop = 4,
    kBottom = 5,
};

// Codes in these tables start at 1 because KeywordCode returns 0 for no match. They are stored
// unchanged in the computed records, so renumbering them also changes what readers of those
// records get.
const QZ_CSSKeyword kRepeatKeywords[] = {
    {L"repeat", 1}, {L"repeat-x", 2}, {L"repeat-y", 3}, {L"no-repeat", 4}, {L"stretch", 5},
};
constexpr int32_t kScroll = 1;
const QZ_CSSKeyword kAttachmentKeywords[] = {{L"scroll", kScroll}, {L"fixed", 2}};
const QZ_CSSKeyword kPositionKeywords[] = {
    {L"left", kLeft}, {L"right", kRight}, {L"center", kCenter}, {L"top", kTop}, {L"bottom", kBottom},
};
const QZ_CSSKeyword kAnchorKeywords[] = {
    {L"n", 1}, {L"nw", 2}, {L"w", 3}, {L"sw", 4}, {L"s", 5}, {L"se", 6}, {L"e", 7}, {L"ne", 8},
};

// The percentages of the position keywords, by code.
const float kPositionPercents[] = {0.0f, 0.0f, 100.0f, 50.0f, 0.0f, 100.0f};

// Indexes the seen array in CQZ_CSSProperty_S_Background::Validate. kShorthandGroupCount sizes
// that array and has to stay last.
enum ShorthandGroup : int32_t
{
    kColorGroup,
    kImageGroup,
    kRepeatGroup,
    kAttachmentGroup,
    kPositionGroup,
    kShorthandGroupCount
};

// These texts are formats with two string slots for the reporting helpers; a reworded text must
// keep both.
const wchar_t* const kBackgroundExpected = L"Invalid value for '%s': '%s'\nExpected: <background-color>\n";
const wchar_t* const kColorExpected = L"Invalid value for '%s': %s: Expected: <color> | transparent\n";
const wchar_t* const kImageExpected = L"Invalid value for '%s': %s: Expected: <url> | none\n";
const wchar_t* const kRepeatExpected =
    L"Invalid value for '%s': '%s':\nExpected: repeat | repeat-x | repeat-y | no-repeat ( | stretch )\n";
const wchar_t* const kAttachmentExpected = L"Invalid value for '%s': %s: Expected: scroll | fixed\n";
const wchar_t* const kPositionExpected = L"Invalid value for '%s': '%s':\nExpected: [<percentage> | <length>]{1,2} | "
                                         L"[top | center | bottom] || [left | center | right]\n";

// Searches the table in order, ignoring case, and returns 0 when nothing matches, so no table may
// use 0 as a real code. "No-Repeat" gives 4 from kRepeatKeywords.
int32_t KeywordCode(const QZ_CSSKeyword* table, size_t count, const CQZ_CSSValue& value)
{
    // A function form is no keyword, even when its name equals one: left(...) gives 0.
    if (value.HasArguments())
        return 0;
    for (size_t i = 0; i < count; ++i) {
        if (value.GetText().EqualNoCase(table[i].mKeyword))
            return table[i].mCode;
    }
    return 0;
}

// Takes the entry count from the array type, so a table can grow without a separate count to
// maintain.
template <size_t N>
int32_t KeywordCode(const QZ_CSSKeyword (&table)[N], const CQZ_CSSValue& value)
{
    return KeywordCode(table, N, value);
}

// The code of the last value the table knows, else the initial code.
template <size_t N>
int32_t LastKeywordCode(const CQZ_CSSProperty& property, const QZ_CSSKeyword (&table)[N], int32_t initial)
{
    int32_t code = initial;
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        int32_t found = KeywordCode(table, *property.GetValueAt(i));
        // An unknown value keeps the code found so far: "repeat-x foo" gives 2, and "repeat-x foo
        // no-repeat" gives 4.
        code = found ? found : code;
    }
    return code;
}

// Gives the table lookup the one-argument form that QZ_ValidateOneValue takes as its test.
bool IsRepeatValue(const CQZ_CSSValue& value)
{
    return KeywordCode(kRepeatKeywords, value) != 0;
}

bool IsAttachmentValue(const CQZ_CSSValue& value)
{
    return KeywordCode(kAttachmentKeywords, value) != 0;
}

bool IsColorOrTransparent(const CQZ_CSSValue& value)
{
    return value.IsKeyword(L"transparent") || QZ_GetColorKind(value) != QZ_CSS_COLOR_NONE;
}

// "center" is neither horizontal nor vertical, as it fits both axes; the pair checks rely on that.
bool IsHorizontalKeyword(int32_t code)
{
    return code == kLeft || code == kRight;
}

bool IsVerticalKeyword(int32_t code)
{
    return code == kTop || code == kBottom;
}

// The shorthand takes a pair beginning with "center" as it stands.
bool IsConflictingShorthandPair(const CQZ_CSSValue& first, const CQZ_CSSValue& second)
{
    // Keywords and quantities do not mix here unless "center" comes first: "left 20%" and "20%
    // top" conflict, "left top", "20% 30%" and "center 20%" pass. Two keywords of the same axis,
    // as in "left right", conflict too.
    int32_t a = KeywordCode(kPositionKeywords, first);
    int32_t b = KeywordCode(kPositionKeywords, second);
    if (IsHorizontalKeyword(a))
        return IsHorizontalKeyword(b) || second.IsQuantity();
    if (IsVerticalKeyword(a))
        return IsVerticalKeyword(b) || second.IsQuantity();
    return first.IsQuantity() && b != kNoPosition;
}

bool IsConflictingPositionPair(const CQZ_CSSValue& first, const CQZ_CSSValue& second)
{
    int32_t a = KeywordCode(kPositionKeywords, first);
    int32_t b = KeywordCode(kPositionKeywords, second);
    // Looser than the shorthand check: a keyword may be followed by a quantity, so "left 20%"
    // passes, and so does "20% top". "20% left" conflicts because the first value already took the
    // horizontal axis.
    bool horizontalFirst = IsHorizontalKeyword(a) || a == kCenter || first.IsQuantity();
    return (horizontalFirst && IsHorizontalKeyword(b)) || (IsVerticalKeyword(a) && IsVerticalKeyword(b));
}

bool IsValidPosition(const CQZ_CSSValue& value)
{
    return KeywordCode(kPositionKeywords, value) != kNoPosition || value.IsLength() || value.IsPercent();
}

// Counts bare text as a URL as well as url(...). It is also the test handed to mURL when URLs are
// resolved or replaced, so those steps and the caches agree on which values are URLs.
bool IsURLValue(const CQZ_CSSValue& value)
{
    QZ_CSSBackgroundValueKind kind = QZ_ClassifyBackgroundValue(value);
    return kind == QZ_CSS_BACKGROUND_VALUE_URL || kind == QZ_CSS_BACKGROUND_VALUE_BARE_URL;
}

// The save markers may stand among the values of a background without being part of it, so
// validation passes over them.
bool IsMarker(QZ_CSSBackgroundValueKind kind)
{
    return kind == QZ_CSS_BACKGROUND_VALUE_SAVE_METHOD || kind == QZ_CSS_BACKGROUND_VALUE_SAVE_FILE;
}

void SetImageAttribute(CQZ_HTMLTag& tag, const CQZ_URL* url)
{
    // Without a URL the tag keeps whatever "background" attribute it has.
    if (url)
        QZ_SetTagAttribute(tag, L"background", url->GetText());
}

// The caller owns the copy; null stays null, which stands for no colour.
CQZ_Color* CloneColor(const CQZ_Color* color)
{
    return color ? color->Clone() : nullptr;
}

} // namespace

// The first matching test wins, so the order is part of the grammar. Bare URLs have no syntax of
// their own and must come last: "img.gif" ends there, and so does a misspelt keyword such as
// "repeet".
QZ_CSSBackgroundValueKind QZ_ClassifyBackgroundValue(const CQZ_CSSValue& value)
{
    if (value.IsFunction(L"save-method"))
        return QZ_CSS_BACKGROUND_VALUE_SAVE_METHOD;
    // Compares the name alone, so a form with arguments matches as well, unlike the keyword tests
    // through KeywordCode.
    if (value.GetText().EqualNoCase(L"save-file"))
        return QZ_CSS_BACKGROUND_VALUE_SAVE_FILE;
    if (value.IsFunction(L"url"))
        return QZ_CSS_BACKGROUND_VALUE_URL;
    if (value.IsKeyword(L"transparent"))
        return QZ_CSS_BACKGROUND_VALUE_TRANSPARENT;
    if (value.IsKeyword(L"none"))
        return QZ_CSS_BACKGROUND_VALUE_NONE;
    // Colours go before the keyword tables and quantities, so a value that QZ_GetColorKind accepts
    // is not looked at as a position.
    if (QZ_GetColorKind(value) != QZ_CSS_COLOR_NONE)
        return QZ_CSS_BACKGROUND_VALUE_COLOR;
    if (KeywordCode(kRepeatKeywords, value))
        return QZ_CSS_BACKGROUND_VALUE_REPEAT;
    if (KeywordCode(kAttachmentKeywords, value))
        return QZ_CSS_BACKGROUND_VALUE_ATTACHMENT;
    if (value.IsQuantity() || KeywordCode(kPositionKeywords, value))
        return QZ_CSS_BACKGROUND_VALUE_POSITION;
    if (KeywordCode(kAnchorKeywords, value))
        return QZ_CSS_BACKGROUND_VALUE_ANCHOR;
    return value.GetText().IsEmpty() ? QZ_CSS_BACKGROUND_VALUE_EMPTY : QZ_CSS_BACKGROUND_VALUE_BARE_URL;
}

void QZ_PositionToLength(const CQZ_CSSValue& value, CQZ_CSSLength& length)
{
    int32_t keyword = KeywordCode(kPositionKeywords, value);
    if (keyword != kNoPosition) {
        // The keyword code is the index: "right" has code 2 and gives 100 %, "center" has code 3
        // and gives 50 %. Entry 0 just fills the place of kNoPosition, and a new position keyword
        // needs an entry of its own.
        length = CQZ_CSSLength(kPositionPercents[keyword], QZ_CSS_VALUE_PERCENT);
        return;
    }
    if (value.IsQuantity()) {
        length = CQZ_CSSLength(static_cast<float>(value.GetInteger()), value.GetType());
        return;
    }
    // Leaves the unit alone, so the result depends on what the caller passed in.
    length.mNumber = 0.0f;
}

// Gives each value a group and fails on a kind without one or on a conflicting position pair. A
// group met twice is reported but still passes. In "red left top no-repeat" the colour, the pair
// "left top" and the repeat keyword fill three groups.
bool CQZ_CSSProperty_S_Background::Validate(CQZ_ParserMessages& messages)
{
    // An empty list is reported, yet counts as valid.
    if (GetValueCount() == 0) {
        ReportNoValues(messages);
        return true;
    }
    bool seen[kShorthandGroupCount] = {};
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        ShorthandGroup group;
        switch (QZ_ClassifyBackgroundValue(value)) {
        case QZ_CSS_BACKGROUND_VALUE_SAVE_METHOD:
        case QZ_CSS_BACKGROUND_VALUE_SAVE_FILE:
            // Continues the for loop, so a marker neither fills a group nor sets off the
            // overriding report.
            continue;
        case QZ_CSS_BACKGROUND_VALUE_TRANSPARENT:
        case QZ_CSS_BACKGROUND_VALUE_COLOR:
            group = kColorGroup;
            break;
        case QZ_CSS_BACKGROUND_VALUE_URL:
        case QZ_CSS_BACKGROUND_VALUE_NONE:
            group = kImageGroup;
            break;
        case QZ_CSS_BACKGROUND_VALUE_REPEAT:
            group = kRepeatGroup;
            break;
        case QZ_CSS_BACKGROUND_VALUE_ATTACHMENT:
            group = kAttachmentGroup;
            break;
        case QZ_CSS_BACKGROUND_VALUE_POSITION:
            group = kPositionGroup;
            // Looks one value ahead, because two neighbouring positions form one pair and must be
            // judged together.
            if (i + 1 < GetValueCount() &&
                QZ_ClassifyBackgroundValue(*GetValueAt(i + 1)) == QZ_CSS_BACKGROUND_VALUE_POSITION) {
                if (IsConflictingShorthandPair(value, *GetValueAt(i + 1))) {
                    ReportConflict(messages, value, *GetValueAt(i + 1));
                    return false;
                }
                // Steps over the second half of the pair; otherwise "left top" would be reported
                // as overriding itself.
                ++i;
            }
            break;
        // Bare text, anchors and empty values end here.
        default:
            ReportValueError(messages, kBackgroundExpected, value);
            return false;
        }
        if (seen[group])
            ReportOverriding(messages, value);
        seen[group] = true;
    }
    return true;
}

bool CQZ_CSSProperty_S_Background::IsNoneValue()
{
    // Looks at the raw values, so no cache refresh is needed. "transparent" counts as none when it
    // stands alone, since other values beside it may still set something.
    return GetValueCount() == 0 || (GetValueCount() == 1 && GetValueAt(0)->IsKeyword(L"transparent"));
}

// Stores one value in the caches. The caller keeps positions across the whole list, so it tells
// the first position value from later ones even when other kinds stand between them.
void CQZ_CSSProperty_S_Background::ReadValue(const CQZ_CSSValue& value, int32_t index, int32_t& positions)
{
    switch (QZ_ClassifyBackgroundValue(value)) {
    case QZ_CSS_BACKGROUND_VALUE_TRANSPARENT:
        mBackground.Clear();
        break;
    case QZ_CSS_BACKGROUND_VALUE_URL:
    case QZ_CSS_BACKGROUND_VALUE_BARE_URL:
        mURL.SetFromValue(value);
        // The record gets its own clone, separate from the URL that mURL holds. GetResolvedURL is
        // dereferenced unchecked, so SetFromValue must run first and leave a resolved URL.
        mBackground.SetImageURL(mURL.GetResolvedURL()->Clone());
        // With several URLs the last one wins, here as in the record.
        mURLIndex = index;
        break;
    case QZ_CSS_BACKGROUND_VALUE_COLOR:
        mBackground.SetColor(QZ_ParseColorValue(value));
        break;
    case QZ_CSS_BACKGROUND_VALUE_REPEAT:
        mBackground.mRepeat = KeywordCode(kRepeatKeywords, value);
        break;
    case QZ_CSS_BACKGROUND_VALUE_ATTACHMENT:
        mBackground.mAttachment = KeywordCode(kAttachmentKeywords, value);
        break;
    case QZ_CSS_BACKGROUND_VALUE_ANCHOR:
        mBackground.mAnchor = KeywordCode(kAnchorKeywords, value);
        break;
    case QZ_CSS_BACKGROUND_VALUE_POSITION:
        // The first position fills X and is copied to Y; later ones overwrite Y. "20%" gives 20 %
        // on both axes, "20% 30%" gives 20 % and 30 %.
        QZ_PositionToLength(value, positions == 0 ? mBackground.mPositionX : mBackground.mPositionY);
        if (positions == 0)
            mBackground.mPositionY = mBackground.mPositionX;
        ++positions;
        break;
    default:
        break;
    }
}

void CQZ_CSSProperty_S_Background::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    // The marks are cleared before the rebuild, so the next call returns early until the values
    // change again.
    ClearCacheMarks();
    // Everything goes back to its initial state first, since ReadValue sets just what the values
    // name; a removed value would otherwise live on in the cache.
    mURLIndex = -1;
    mURL.Clear();
    mBackground = CQZ_CSSBackgroundValue();
    int32_t positions = 0;
    for (int32_t i = 0; i < GetValueCount(); ++i)
        ReadValue(*GetValueAt(i), i, positions);
    mURL.SetSaveMarks(GetValues());
}

// The reference is to the cache itself, so a refresh after a value change rewrites what the caller
// sees.
const CQZ_CSSBackgroundValue& CQZ_CSSProperty_S_Background::GetBackground()
{
    UpdateCache();
    return mBackground;
}

int32_t CQZ_CSSProperty_S_Background::GetURLIndex()
{
    UpdateCache();
    return mURLIndex;
}

void CQZ_CSSProperty_S_Background::ApplyToColor(CQZ_CSSComputedColor& record)
{
    // Overwrites the whole background, so parts that the shorthand does not name return to the
    // defaults of a new CQZ_CSSBackgroundValue.
    record.mBackground = GetBackground();
}

bool CQZ_CSSProperty_S_Background::ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single)
{
    UpdateCache();
    // The kind of the passed value is worked out here because mURL does not know the background
    // grammar.
    return mURL.ExportValue(*this, value, IsURLValue(value), context, single);
}

void CQZ_CSSProperty_S_Background::Export(int32_t, CQZ_ExportContext& context)
{
    // Leaves before the "bg=" prefix, so an empty property writes nothing at all.
    if (GetValueCount() == 0)
        return;
    context.Write(L"bg=");
    QZ_ExportValueListAsAttribute(GetValues(), context);
}

// Colour and image are the two parts passed on to the tag; repeat, attachment, position and anchor
// are not.
void CQZ_CSSProperty_S_Background::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    UpdateCache();
    QZ_SetTagColorAttribute(tag, L"bgcolor", mBackground.mColor);
    SetImageAttribute(tag, mURL.GetResolvedURL());
}

void CQZ_CSSProperty_S_Background::FlushCaches(CQZ_FlushContext& context)
{
    // Brings mURL up to date first, so that the flush works on the URL of the current values.
    UpdateCache();
    mURL.FlushCaches(context);
}

void CQZ_CSSProperty_S_Background::CollectResources(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.CollectResources(*this, context);
}

int32_t CQZ_CSSProperty_S_Background::ResolveURLs(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.ResolveURLs(*this, context, &IsURLValue);
    return 0;
}

void CQZ_CSSProperty_S_Background::ReplaceURLValue(const CQZ_URL& url)
{
    mURL.ReplaceURLValue(*this, url, &IsURLValue);
}

void CQZ_CSSProperty_S_BackgroundInternal::ApplyToTable(CQZ_CSSComputedTable& record)
{
    // Parsing and caching come from the shorthand; what differs is the record that takes the
    // result.
    record.mBackground = GetBackground();
}

// Clones the colour because each object deletes its own; a shared pointer would be deleted twice.
CQZ_CSSProperty_S_BackgroundColor::CQZ_CSSProperty_S_BackgroundColor(const CQZ_CSSProperty_S_BackgroundColor& other)
    : TQZ_CSSPropertyKind(other), moColor(CloneColor(other.moColor))
{
}

CQZ_CSSProperty_S_BackgroundColor::~CQZ_CSSProperty_S_BackgroundColor()
{
    delete moColor;
}

bool CQZ_CSSProperty_S_BackgroundColor::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(*this, messages, &IsColorOrTransparent, kColorExpected);
}

bool CQZ_CSSProperty_S_BackgroundColor::IsNoneValue()
{
    // A value that gives no colour and is not "transparent" does not count as none.
    return !GetColor() && (GetValueCount() == 0 || GetValueAt(0)->IsKeyword(L"transparent"));
}

void CQZ_CSSProperty_S_BackgroundColor::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // The old colour is owned here and must go before the pointer is overwritten. Just the first
    // value is read, and an empty list leaves null.
    delete moColor;
    moColor = GetValueCount() > 0 ? QZ_ParseColorValue(*GetValueAt(0)) : nullptr;
}

// The property keeps ownership; the pointer is good until the next rebuild or the end of the
// property, so callers that keep the colour clone it.
const CQZ_Color* CQZ_CSSProperty_S_BackgroundColor::GetColor()
{
    UpdateCache();
    return moColor;
}

void CQZ_CSSProperty_S_BackgroundColor::ApplyToColor(CQZ_CSSComputedColor& record)
{
    record.mBackground.SetColor(CloneColor(GetColor()));
}

void CQZ_CSSProperty_S_BackgroundColor::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    QZ_SetTagColorAttribute(tag, L"bgcolor", GetColor());
}

bool CQZ_CSSProperty_S_BackgroundImage::Validate(CQZ_ParserMessages& messages)
{
    if (GetValueCount() == 0) {
        ReportNoValues(messages);
        return true;
    }
    // There is no limit on the number of values, but each must be url(...), "none" or a save
    // marker. Bare text fails here, although UpdateCache reads it as a URL.
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        QZ_CSSBackgroundValueKind kind = QZ_ClassifyBackgroundValue(*GetValueAt(i));
        if (kind != QZ_CSS_BACKGROUND_VALUE_URL && kind != QZ_CSS_BACKGROUND_VALUE_NONE && !IsMarker(kind)) {
            ReportValueError(messages, kImageExpected, *GetValueAt(i));
            return false;
        }
    }
    return true;
}

void CQZ_CSSProperty_S_BackgroundImage::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mURL.Clear();
    // The last URL or "none" decides: "url(a.gif) none" leaves no image, "none url(a.gif)" leaves
    // a.gif.
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        const CQZ_CSSValue& value = *GetValueAt(i);
        if (IsURLValue(value))
            mURL.SetFromValue(value);
        else if (value.IsKeyword(L"none"))
            mURL.Clear();
    }
    // Comes after the loop so that no Clear for a "none" can follow it.
    mURL.SetSaveMarks(GetValues());
}

const CQZ_URL* CQZ_CSSProperty_S_BackgroundImage::GetResolvedURL()
{
    UpdateCache();
    return mURL.GetResolvedURL();
}

void CQZ_CSSProperty_S_BackgroundImage::ApplyToColor(CQZ_CSSComputedColor& record)
{
    // Refreshes the cache, which also makes the written URL read below current. Without an image
    // both URLs are set to null, so an image set earlier in the record does not stay.
    const CQZ_URL* resolved = GetResolvedURL();
    record.mBackground.SetImageURL(resolved ? resolved->Clone() : nullptr);
    record.mBackground.SetWrittenImageURL(resolved ? mURL.GetWrittenURL().Clone() : nullptr);
}

bool CQZ_CSSProperty_S_BackgroundImage::ExportValue(CQZ_CSSValue& value, CQZ_ExportContext& context, bool single)
{
    UpdateCache();
    return mURL.ExportValue(*this, value, IsURLValue(value), context, single);
}

void CQZ_CSSProperty_S_BackgroundImage::SetHTMLAttributes(int32_t, CQZ_HTMLTag& tag)
{
    SetImageAttribute(tag, GetResolvedURL());
}

void CQZ_CSSProperty_S_BackgroundImage::FlushCaches(CQZ_FlushContext& context)
{
    UpdateCache();
    mURL.FlushCaches(context);
}

void CQZ_CSSProperty_S_BackgroundImage::CollectResources(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.CollectResources(*this, context);
}

int32_t CQZ_CSSProperty_S_BackgroundImage::ResolveURLs(CQZ_SaveContext& context)
{
    UpdateCache();
    mURL.ResolveURLs(*this, context, &IsURLValue);
    return 0;
}

void CQZ_CSSProperty_S_BackgroundImage::ReplaceURLValue(const CQZ_URL& url)
{
    mURL.ReplaceURLValue(*this, url, &IsURLValue);
}

bool CQZ_CSSProperty_S_BackgroundRepeat::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(*this, messages, &IsRepeatValue, kRepeatExpected);
}

void CQZ_CSSProperty_S_BackgroundRepeat::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // 0 means that no value named a repeat keyword, and ApplyToColor passes this 0 on as well.
    mRepeat = LastKeywordCode(*this, kRepeatKeywords, 0);
}

void CQZ_CSSProperty_S_BackgroundRepeat::ApplyToColor(CQZ_CSSComputedColor& record)
{
    UpdateCache();
    record.mBackground.mRepeat = mRepeat;
}

bool CQZ_CSSProperty_S_BackgroundAttachment::Validate(CQZ_ParserMessages& messages)
{
    return QZ_ValidateOneValue(*this, messages, &IsAttachmentValue, kAttachmentExpected);
}

void CQZ_CSSProperty_S_BackgroundAttachment::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // Falls back to scroll, so the record gets code 1 even from an empty list.
    mAttachment = LastKeywordCode(*this, kAttachmentKeywords, kScroll);
}

void CQZ_CSSProperty_S_BackgroundAttachment::ApplyToColor(CQZ_CSSComputedColor& record)
{
    UpdateCache();
    record.mBackground.mAttachment = mAttachment;
}

bool CQZ_CSSProperty_S_BackgroundPosition::Validate(CQZ_ParserMessages& messages)
{
    if (GetValueCount() == 0) {
        ReportNoValues(messages);
        return true;
    }
    // Stops a third value here, so the pair check below has at most two values to compare.
    if (GetValueCount() > 2) {
        ReportTooManyValues(messages);
        return false;
    }
    const CQZ_CSSValue& first = *GetValueAt(0);
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        if (!IsValidPosition(*GetValueAt(i))) {
            ReportValueError(messages, kPositionExpected, first);
            return false;
        }
    }
    if (GetValueCount() == 2 && IsConflictingPositionPair(first, *GetValueAt(1))) {
        ReportConflict(messages, first, *GetValueAt(1));
        return false;
    }
    return true;
}

void CQZ_CSSProperty_S_BackgroundPosition::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // Both axes are reset because PositionToLength may leave a unit untouched, and an old one
    // would show through.
    mX.Clear();
    mY.Clear();
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        // X is copied to Y before a second value is read: "10px" gives 10px twice, "left bottom"
        // gives 0 % and 100 %. With "10px foo" Y becomes 0 but keeps the px unit of the copy.
        QZ_PositionToLength(*GetValueAt(i), i == 0 ? mX : mY);
        if (i == 0)
            mY = mX;
    }
}

const CQZ_CSSLength& CQZ_CSSProperty_S_BackgroundPosition::GetX()
{
    UpdateCache();
    return mX;
}

const CQZ_CSSLength& CQZ_CSSProperty_S_BackgroundPosition::GetY()
{
    UpdateCache();
    return mY;
}

void CQZ_CSSProperty_S_BackgroundPosition::ApplyToColor(CQZ_CSSComputedColor& record)
{
    record.mBackground.mPositionX = GetX();
    record.mBackground.mPositionY = GetY();
}
