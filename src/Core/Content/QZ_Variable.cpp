// Document variables: their values, formatting, the variable table and the format lists of section "Formats".
#include "QZ_Variable.h"

#include <climits>
#include <cmath>
#include <cwchar>

#include "QZ_FormatEngine.h"
#include "QZ_SettingsKeys.h"
#include "QZ_StringList.h"

namespace {

// Keeps named numbers and texts and turns them into the strings a document shows. Format goes by
// the variable's kind: roman, alphabetic and other keywords are handled here, remaining patterns
// go to the format engine, and a refusal falls back to the plain value. The table owns its
// variables under lower-cased keys, so finding, storing and removing must all fold the name alike.
// The format lists start from the built-in rows, over which the stored settings are loaded.
constexpr const wchar_t* kDefaultFormat = L"default";
constexpr const wchar_t* kArabicFormat = L"arabic";
constexpr const wchar_t* kLowerRoman = L"lower-roman";
constexpr const wchar_t* kUpperRoman = L"upper-roman";
constexpr const wchar_t* kLowerAlpha = L"lower-alpha";
constexpr const wchar_t* kUpperAlpha = L"upper-alpha";
constexpr const wchar_t* kTimeVariable = L"time";
constexpr const wchar_t* kDateVariable = L"date";
constexpr const wchar_t* kTimeDefaultFormat = L"h.mm AM/PM";
constexpr const wchar_t* kDateDefaultFormat = L"mmmm d, yyyy";
constexpr wchar_t kListSeparator = L';';
constexpr int32_t kTableBuckets = 17;
constexpr int32_t kTableBlockSize = 10;

// The variables' own roman digits, by decimal place; only the last four digits count.
constexpr const wchar_t* kRomanUnits[] = {L"", L"i", L"ii", L"iii", L"iv", L"v", L"vi", L"vii", L"viii", L"ix"};
constexpr const wchar_t* kRomanTens[] = {L"", L"x", L"xx", L"xxx", L"xl", L"l", L"lx", L"lxx", L"lxxx", L"xc"};
constexpr const wchar_t* kRomanHundreds[] = {L"", L"c", L"cc", L"ccc", L"cd", L"d", L"dc", L"dcc", L"dccc", L"cm"};
constexpr const wchar_t* kRomanThousands[] = {L"", L"m", L"mm", L"mmm", L"mmmm", L"mmmmm", L"mmmmmm", L"mmmmmmm",
                                              L"mmmmmmmm", L"mmmmmmmmm"};

// Raise this with each row added. A count above the number of rows would leave rows with null
// keys, which Init would hand to the settings store.
constexpr int32_t kFormatRowCount = 10;
constexpr const wchar_t* kNumberingFormats = L"upper-roman;lower-roman;upper-alpha;lower-alpha;default";
constexpr const wchar_t* kTextFormats = L"upper-alpha;lower-alpha;default";
const SQZ_VariableFormatRow kFormatRows[kFormatRowCount] = {
    {L"page-number", kNumberingFormats},
    {L"page-count", kNumberingFormats},
    {L"time", L"h:mm AM/PM;h:mm:ss AM/PM;h:mm;h:mm:ss;m/d/yy h:mm;default"},
    {L"date", L"yy/m/d;yyyy\".\"m\".\"d;m/d/yy;d-mmm-yy;d-mmm-yyyy;d-mmm;mmm-yy;mmm-yyyy;mmmm d, yyyy;"
              L"d mmmm yyyy;d\".\" mmmm yyyy;m/d/yy h:mm;default"},
    {L"title", kTextFormats},
    {L"file", kTextFormats},
    {L"file-name", kTextFormats},
    {L"path", kTextFormats},
    {L"url", kTextFormats},
    {kQZ_BlockIndexVariable, kNumberingFormats},
};

bool IsFormat(const wchar_t* format, const wchar_t* keyword)
{
    return CQZ_String(format).EqualNoCase(keyword);
}

// Below 1 there is nothing to number.
CQZ_String RomanOf(double number, bool upper)
{
    CQZ_String result;
    if (number < 1)
        return result;
    // The remainder keeps the thousands digit inside its ten-entry table. 1994 becomes m, cm, xc,
    // iv; 12345 is written as 2345, mmcccxlv; 10000 leaves four zero digits and so an empty
    // string.
    const int64_t c = static_cast<int64_t>(number) % 10000;
    result += kRomanThousands[c / 1000];
    result += kRomanHundreds[c / 100 % 10];
    result += kRomanTens[c / 10 % 10];
    result += kRomanUnits[c % 10];
    if (upper)
        result.MakeUpper();
    return result;
}

CQZ_String AlphaOf(double number, bool upper)
{
    CQZ_String result;
    // The letters stand for 1 to 26 and there is no zero digit, hence the c - 1 in both places. 28
    // gives b, then (28 - 1) / 26 = 1 gives a in front: "ab". A number below 1 gives an empty
    // string.
    for (int64_t c = number >= 1 ? static_cast<int64_t>(number) : 0; c > 0; c = (c - 1) / 26)
        result = QZ_ConcatWideString(CQZ_String(static_cast<wchar_t>(L'a' + (c - 1) % 26), 1), result);
    if (upper)
        result.MakeUpper();
    return result;
}

// A whole number beyond 32 bits cannot go through "%d".
CQZ_String ArabicOf(double number)
{
    CQZ_String result;
    // Infinity equals its own floor, so it needs the separate test to stay out of the whole-number
    // branches; NaN already fails the comparison.
    if (number != std::floor(number) || !std::isfinite(number))
        result.Format(L"%f", number);
    else if (number >= INT_MIN && number <= INT_MAX)
        result.Format(L"%d", static_cast<int32_t>(number));
    else
        result.Format(L"%.0f", number);
    return result;
}

} // namespace

int32_t QZ_GetVariableFormatRowCount()
{
    return kFormatRowCount;
}

// The index must lie between 0 and the row count less one.
const SQZ_VariableFormatRow& QZ_GetVariableFormatRowAt(int32_t index)
{
    return kFormatRows[index];
}

CQZ_Variable::CQZ_Variable(const wchar_t* text) : mText(text), mKind(kKindText) {}

CQZ_Variable::CQZ_Variable(double number) : mNumber(number), mKind(kKindNumber) {}

void CQZ_Variable::GetText(CQZ_String& out) const
{
    if (mKind == kKindNumber)
        out = ArabicOf(mNumber);
    else if (mKind == kKindText)
        out = mText;
    else
        out.Empty();
}

void CQZ_Variable::SetFromText(const wchar_t* text)
{
    // The kind stays as constructed and decides how the text is read. A number takes the leading
    // numeric part, so "12abc" gives 12 and "abc" gives 0; a variable of no kind ignores the call.
    if (mKind == kKindNumber)
        mNumber = std::wcstod(text ? text : L"", nullptr);
    else if (mKind == kKindText)
        mText = text;
}

void CQZ_Variable::Format(CQZ_String& out, const wchar_t* format, const wchar_t* name) const
{
    if (mKind == kKindNumber)
        FormatNumber(out, format, name);
    else if (mKind == kKindText)
        FormatText(out, format);
}

void CQZ_Variable::FormatNumber(CQZ_String& out, const wchar_t* format, const wchar_t* name) const
{
    // "default" is folded into the empty format, so both let the variable's name choose: time and
    // date get their own patterns, other names the plain number.
    CQZ_String f(IsFormat(format, kDefaultFormat) ? L"" : format);
    if (f.IsEmpty() && IsFormat(name, kTimeVariable))
        f = kTimeDefaultFormat;
    else if (f.IsEmpty() && IsFormat(name, kDateVariable))
        f = kDateDefaultFormat;

    // The keywords are tested before the format engine is asked, so it never sees them as
    // patterns.
    if (f.EqualNoCase(kLowerRoman) || f.EqualNoCase(kUpperRoman))
        out = RomanOf(mNumber, f.EqualNoCase(kUpperRoman));
    else if (f.EqualNoCase(kLowerAlpha) || f.EqualNoCase(kUpperAlpha))
        out = AlphaOf(mNumber, f.EqualNoCase(kUpperAlpha));
    else if (f.IsEmpty() || f.EqualNoCase(kArabicFormat))
        out = ArabicOf(mNumber);
    else if (QZ_FormatNumber(mNumber, f, out) != kQZ_FormatOK)
        out = ArabicOf(mNumber); // a refused format shows the plain number
}

void CQZ_Variable::FormatText(CQZ_String& out, const wchar_t* format) const
{
    // The copy is the result for an empty or default format, and the case keywords change it in
    // place. The engine may have written to it before refusing, so a refusal copies the text
    // again.
    out = mText;
    if (IsFormat(format, kUpperAlpha))
        out.MakeUpper();
    else if (IsFormat(format, kLowerAlpha))
        out.MakeLower();
    else if (format && *format && !IsFormat(format, kDefaultFormat) && QZ_FormatString(mText, format, out) != kQZ_FormatOK)
        out = mText;
}

CQZ_VariableTable::CQZ_VariableTable() : mVariables(kTableBlockSize)
{
    mVariables.InitHashTable(kTableBuckets, false);
}

CQZ_VariableTable::~CQZ_VariableTable()
{
    RemoveAll();
}

CQZ_Variable* CQZ_VariableTable::Find(const wchar_t* name) const
{
    if (!name || !*name)
        return nullptr;
    CQZ_String key(name);
    key.MakeLower();
    void* variable = nullptr;
    return mVariables.Lookup(key, variable) ? static_cast<CQZ_Variable*>(variable) : nullptr;
}

// Takes ownership of the variable. One already held under the name is deleted, so a pointer that
// Find returned for it earlier is no longer valid.
void CQZ_VariableTable::Store(const wchar_t* name, CQZ_Variable* variable)
{
    // The map holds bare pointers: overwriting the value alone would leak the old variable.
    Remove(name);
    CQZ_String key(name);
    key.MakeLower();
    mVariables.SetAt(key, variable);
}

void CQZ_VariableTable::Define(double number, const wchar_t* name)
{
    if (name)
        Store(name, new CQZ_Variable(number));
}

void CQZ_VariableTable::DefineText(const wchar_t* text, const wchar_t* name)
{
    if (text && name)
        Store(name, new CQZ_Variable(text));
}

void CQZ_VariableTable::Remove(const wchar_t* name)
{
    CQZ_Variable* variable = Find(name);
    if (!variable)
        return;
    CQZ_String key(name);
    key.MakeLower();
    // The key goes first, so the map never holds a pointer to a deleted variable.
    mVariables.RemoveKey(key);
    delete variable;
}

void CQZ_VariableTable::RemoveAll()
{
    // The map does not free its values, so they are deleted here; until it is emptied by the next
    // call its pointers must not be used.
    mVariables.ForEach([](const CQZ_String&, void* const& variable) { delete static_cast<CQZ_Variable*>(variable); });
    mVariables.RemoveAll();
}

void CQZ_VariableTable::Assign(const CQZ_VariableTable& other)
{
    // Storing removes the old key, which on the table itself would alter the map while it is being
    // walked.
    if (&other == this)
        return;
    other.mVariables.ForEach([this](const CQZ_String& name, void* const& variable) {
        Store(name, static_cast<CQZ_Variable*>(variable)->Clone());
    });
}

void CQZ_VariableFormatList::Init()
{
    mStore.SetKeyPath(kQZ_ProductName, kQZ_MakerName, kSection);
    // The built-in lists must go in before the load; set afterwards, they would overwrite what the
    // user's settings supplied.
    for (const SQZ_VariableFormatRow& row : kFormatRows)
        mStore.SetValue(row.key, row.formats);
    mStore.Load();
}

void CQZ_VariableFormatList::GetFormatList(const wchar_t* key, CQZ_StringList& list) const
{
    // Clearing first means that a key without a value yields an empty list rather than the
    // caller's old entries.
    list.RemoveAll();
    if (const wchar_t* value = mStore.Lookup(key))
        list.Split(value, L";", false);
}

// Joins with the separator that GetFormatList splits at. A format should not contain a semicolon
// itself, as the joined text does not tell it from a separator.
void CQZ_VariableFormatList::SetFormatList(const wchar_t* key, const CQZ_StringList& list)
{
    CQZ_String joined;
    list.Join(joined, kListSeparator);
    mStore.SetValue(key, joined);
}
