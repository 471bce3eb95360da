// The CSS value token: construction, reading, comparison and writing.
#include "QZ_CSSValue.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>

#include "QZ_CSSLength.h"
#include "QZ_DecimalReader.h"
#include "QZ_EntityTable.h"
#include "QZ_ExportContext.h"
#include "QZ_NarrowString.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"

namespace {

// An integer is read from the first 19 characters, as the C library reads a leading decimal.
constexpr int32_t kIntegerDigits = 19;

// SetRect chooses its number format by this.
bool IsWhole(float number)
{
    return number == std::floor(number);
}

// Skips commas and white space, then reads one number; 0 when none is there.
float ReadListNumber(const wchar_t*& cursor)
{
    // Ends at the terminator, which is neither a comma nor white space.
    while (*cursor == L',' || std::iswspace(*cursor))
        ++cursor;
    wchar_t* end = nullptr;
    double number = QZ_ReadDecimal(cursor, &end);
    // The cursor stays where it is, so the following calls return 0 as well: "10, 20, abc, 5"
    // reads as 10, 20, 0, 0. A unit behind a number stops the reading in the same way.
    if (end == cursor)
        return 0.0f;
    cursor = end;
    return static_cast<float>(number);
}

} // namespace

// No classification is pending here: the default type EMPTY already fits the empty text.
CQZ_CSSValue::CQZ_CSSValue() = default;

// The text is not looked at yet; the first GetType classifies it, so values whose type nobody asks
// for cost no parsing.
CQZ_CSSValue::CQZ_CSSValue(const CQZ_String& text) : mText(text), mFlags(kClassificationPending) {}

CQZ_CSSValue::CQZ_CSSValue(const wchar_t* text) : mText(text), mFlags(kClassificationPending) {}

// Needs no classification later, because SetLength takes the type from the unit.
CQZ_CSSValue::CQZ_CSSValue(const CQZ_CSSLength& length)
{
    SetLength(length);
}

CQZ_CSSValue::CQZ_CSSValue(float number, int32_t unit)
{
    SetLength(CQZ_CSSLength(number, unit));
}

// The flags travel with the type, so a copy of an unclassified value is itself still pending.
// mpArguments starts as null, which lets MakeArguments create a list of the copy's own.
CQZ_CSSValue::CQZ_CSSValue(const CQZ_CSSValue& other)
    : CQZ_CloneableExportable(), mText(other.mText), mFlags(other.mFlags), mType(other.mType)
{
    if (other.HasArguments())
        MakeArguments() = other.mpArguments->mList;
}

CQZ_CSSValue::~CQZ_CSSValue()
{
    delete mpArguments;
}

// The pointer must become null: HasArguments and MakeArguments judge by it, and the destructor
// deletes it again.
void CQZ_CSSValue::DeleteArguments()
{
    delete mpArguments;
    mpArguments = nullptr;
}

// The reference holds until DeleteArguments runs, which every setter that replaces the text
// through SetText, SetInteger, SetBool or SetLength does.
TQZ_ObjectArray<CQZ_CSSValue>& CQZ_CSSValue::MakeArguments()
{
    if (!mpArguments)
        mpArguments = new SArguments;
    return mpArguments->mList;
}

// Const because GetType stores its result through here; mType and mFlags are mutable for that.
// Even a reader of a const value may therefore write to it, which matters when threads share one.
void CQZ_CSSValue::SetClassified(QZ_CSSValueType type) const
{
    mType = type;
    mFlags &= static_cast<uint8_t>(~kClassificationPending);
}

void CQZ_CSSValue::SetText(const CQZ_String& text)
{
    // Copied before the arguments go: text may be a reference into one of them, as GetArgumentText
    // hands out.
    mText = text;
    mFlags |= kClassificationPending;
    DeleteArguments();
}

void CQZ_CSSValue::SetInteger(int32_t n)
{
    mText.Format(L"%d", n);
    SetClassified(QZ_CSS_VALUE_NUMBER);
    DeleteArguments();
}

// Writes words that IsTrue reads back: "yes" is true there and "no" is not.
void CQZ_CSSValue::SetBool(bool b)
{
    mText = b ? L"yes" : L"no";
    SetClassified(QZ_CSS_VALUE_IDENTIFIER);
    DeleteArguments();
}

void CQZ_CSSValue::SetLength(const CQZ_CSSLength& length)
{
    QZ_FormatCSSLength(length.mNumber, length.mUnit, mText);
    // The unit codes are the value types, so the type is known without reading the new text.
    SetClassified(static_cast<QZ_CSSValueType>(length.mUnit));
    DeleteArguments();
}

// Takes the number from the text and writes the text anew, so the original spelling is lost, such
// as "1.50PT" with its zero and capitals.
void CQZ_CSSValue::RoundLength()
{
    CQZ_CSSLength length(GetNumber(), GetType());
    length.RoundToWhole();
    SetLength(length);
}

void CQZ_CSSValue::ConvertToUnit(int32_t unit, float reference)
{
    CQZ_CSSLength length(GetNumber(), GetType());
    length.ConvertToUnit(unit, reference);
    SetLength(length);
}

void CQZ_CSSValue::SetRect(const CQZ_Rect& rect)
{
    float x = rect.GetX(), y = rect.GetY(), width = rect.GetWidth(), height = rect.GetHeight();
    // One fraction puts all four numbers into the two-decimal form: 0, 0, 10.5, 20 becomes "0.00,
    // 0.00, 10.50, 20.00".
    bool whole = IsWhole(x) && IsWhole(y) && IsWhole(width) && IsWhole(height);
    mText.Format(whole ? L"%.0f, %.0f, %.0f, %.0f" : L"%.2f, %.2f, %.2f, %.2f", static_cast<double>(x),
                 static_cast<double>(y), static_cast<double>(width), static_cast<double>(height));
}

void CQZ_CSSValue::AddArgumentText(const wchar_t* text)
{
    if (text)
        MakeArguments().Add(new CQZ_CSSValue(text));
}

void CQZ_CSSValue::AddArgument(CQZ_CSSValue* argument)
{
    if (!argument)
        return;
    MakeArguments().Add(argument);
    // A first argument turns a keyword into a function, so a type found earlier no longer holds.
    mFlags |= kClassificationPending;
}

void CQZ_CSSValue::TakeArguments(TQZ_ObjectArray<CQZ_CSSValue>& list, int32_t first)
{
    const int32_t count = list.GetSize() - first;
    // Returns before MakeArguments, so a call that moves nothing leaves the value without a list.
    if (count <= 0)
        return;
    TQZ_ObjectArray<CQZ_CSSValue>& arguments = MakeArguments();
    arguments.SetCapacity(arguments.GetSize() + count);
    for (int32_t i = first; i < list.GetSize(); ++i)
        arguments.Add(list.GetAt(i));
    // The pointers now belong to this value; cutting them off keeps them from standing in both
    // lists. With five values and first at 3, two move over and three stay.
    list.SetSize(first);
    mFlags |= kClassificationPending;
}

void CQZ_CSSValue::SetArgumentText(const wchar_t* text)
{
    if (!text)
        return;
    // A null text has returned by now and so leaves the old arguments in place.
    DeleteArguments();
    AddArgumentText(text);
}

// Completes a bare number and leaves anything that already has a unit, or is no number, alone.
// "100" with null or "pixels" becomes "100px", with "en" it becomes "100en", and an unknown unit
// changes nothing.
void CQZ_CSSValue::AddHTMLUnit(const wchar_t* units)
{
    if (GetType() != QZ_CSS_VALUE_NUMBER)
        return;
    if (!units || CQZ_String(units).EqualNoCase(L"pixels"))
        mText.AppendWide(L"px");
    else if (CQZ_String(units).EqualNoCase(L"en"))
        mText.AppendWide(L"en");
    else
        return;
    // The cached type is still NUMBER; the next GetType has to see the unit just added.
    mFlags |= kClassificationPending;
}

QZ_CSSValueType CQZ_CSSValue::GetType() const
{
    // Arguments decide first: a function's text is its name and is not parsed as a number.
    if (mFlags & kClassificationPending)
        SetClassified(HasArguments() ? QZ_CSS_VALUE_FUNCTION : QZ_ClassifyCSSValueText(mText));
    return mType;
}

// The number as written, without regard to its unit: "12px" gives 12, where GetPoints converts.
float CQZ_CSSValue::GetNumber() const
{
    if (HasArguments() || mText.IsEmpty())
        return 0.0f;
    return static_cast<float>(QZ_ReadDecimal(mText.GetText()));
}

// Read as 64 bits and clamped, so that a text beyond the 32-bit range cannot overflow.
int32_t CQZ_CSSValue::GetInteger() const
{
    if (HasArguments() || mText.IsEmpty())
        return 0;
    CQZ_NarrowString narrow(mText.Left(kIntegerDigits));
    // Stops at the first character that is no digit, so "12.7px" gives 12. Nineteen nines exceed
    // even 64 bits; strtoll then returns its largest value, which the clamp below turns into
    // INT32_MAX.
    long long number = std::strtoll(narrow.GetText(), nullptr, 10);
    if (number > INT32_MAX)
        return INT32_MAX;
    if (number < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(number);
}

float CQZ_CSSValue::GetPoints() const
{
    if (HasArguments())
        return 0.0f;
    return QZ_ConvertCSSTextToPoints(mText, GetType());
}

bool CQZ_CSSValue::IsTrue() const
{
    if (HasArguments())
        return false;
    // An empty text counts as true, so a value is false when it says something other than yes or
    // true.
    return mText.IsEmpty() || mText.EqualNoCase(L"YES") || mText.EqualNoCase(L"TRUE");
}

// Looks at the text alone, so a function matches by its name too; IsKeyword refuses functions and
// IsFunction refuses plain words.
bool CQZ_CSSValue::EqualsText(const wchar_t* text) const
{
    return text && mText.EqualNoCase(text);
}

bool CQZ_CSSValue::IsKeyword(const wchar_t* keyword) const
{
    return keyword && !HasArguments() && mText.EqualNoCase(keyword);
}

bool CQZ_CSSValue::IsFunction(const wchar_t* name) const
{
    return name && HasArguments() && mText.EqualNoCase(name);
}

// Needs HasArguments to be true, since the list pointer is not checked here, and i within the
// argument count.
CQZ_CSSValue* CQZ_CSSValue::GetArgument(int32_t i) const
{
    return mpArguments->mList.GetAt(i);
}

// A value without arguments counts as true; otherwise the first argument decides and further ones
// are ignored.
bool CQZ_CSSValue::IsArgumentTrue() const
{
    return HasArguments() ? GetArgument(0)->IsTrue() : true;
}

// The code of a single character, or -1. For char(...) the entity table is asked first; when it
// has no answer, the argument's own text is judged like a plain value, so "A" gives 65 and "ab"
// gives -1.
int32_t CQZ_CSSValue::GetCharacter() const
{
    const CQZ_String* text = &mText;
    if (IsFunction(L"char")) {
        text = &GetArgumentText(0);
        int32_t code = QZ_GetEntityTable()->LookupEntity(*text);
        if (code >= 0)
            return code;
    }
    return text->GetLength() == 1 ? (*text)[0] : -1;
}

// Anything but an empty text, an identifier or a function; "*" counts as a quantity as well.
bool CQZ_CSSValue::IsQuantity() const
{
    if (HasArguments())
        return false;
    QZ_CSSValueType type = GetType();
    return type != QZ_CSS_VALUE_EMPTY && type != QZ_CSS_VALUE_IDENTIFIER;
}

// Zero needs no unit, so "0" and "5pt" are lengths and "5" is not. A percentage is refused even
// when it is 0%.
bool CQZ_CSSValue::IsLength() const
{
    return IsQuantity() && GetType() != QZ_CSS_VALUE_PERCENT &&
           (GetNumber() == 0.0f || *QZ_GetCSSUnitSuffix(GetType()) != 0);
}

bool CQZ_CSSValue::IsPercent() const
{
    return IsQuantity() && GetType() == QZ_CSS_VALUE_PERCENT;
}

bool CQZ_CSSValue::IsNumber() const
{
    // EMPTY and IDENTIFIER have an empty suffix too, which is why IsQuantity must hold first. A
    // plain "0" is both a number and a length.
    return IsQuantity() && *QZ_GetCSSUnitSuffix(GetType()) == 0;
}

bool CQZ_CSSValue::HasSign() const
{
    return !HasArguments() && QZ_CSSTextHasSign(mText, GetType());
}

bool CQZ_CSSValue::HasDecimalPoint() const
{
    return !HasArguments() && QZ_CSSTextHasDecimalPoint(mText, GetType());
}

CQZ_Rect CQZ_CSSValue::GetRect() const
{
    const wchar_t* cursor = mText.GetText();
    // Four separate statements, because the calls advance one cursor and C++ does not fix the
    // order in which the arguments of a call are evaluated.
    float x = ReadListNumber(cursor);
    float y = ReadListNumber(cursor);
    float width = ReadListNumber(cursor);
    float height = ReadListNumber(cursor);
    return CQZ_Rect(x, y, width, height);
}

// The two numbers are parted by white space, not by a comma: "10 20" gives both, "10, 20" stops at
// the comma and leaves y at 0.
CQZ_Point CQZ_CSSValue::GetPoint() const
{
    float x = 0.0f, y = 0.0f;
    std::swscanf(mText.GetText(), L"%f %f", &x, &y);
    return CQZ_Point(x, y);
}

// Compares spelling without regard to case, not meaning: "1.0" and "1" differ although both read
// as 1. Arguments are compared in order, recursively.
bool CQZ_CSSValue::Equals(const CQZ_CSSValue& other) const
{
    // An early exit; the opposite case, where just the other value has arguments, falls to the
    // count comparison below.
    if (HasArguments() && !other.HasArguments())
        return false;
    if (!mText.EqualNoCase(other.mText) || GetArgumentCount() != other.GetArgumentCount())
        return false;
    for (int32_t i = 0; i < GetArgumentCount(); ++i)
        if (!GetArgument(i)->Equals(*other.GetArgument(i)))
            return false;
    return true;
}

void CQZ_CSSValue::ExportWith(CQZ_ExportContext& context, bool single)
{
    if (mText.IsEmpty())
        return;
    if (!HasArguments()) {
        context.WriteAttributeValue(mText, single, true);
        return;
    }
    // A function's name is never quoted: a quoted text reads back as a value of its own, and the
    // arguments after it as a function without a name.
    context.WriteCSSEscaped(mText, false);
    context.Write(L"(");
    for (int32_t i = 0; i < GetArgumentCount(); ++i) {
        if (i > 0)
            context.Write(L", ");
        // The choice of quotes is handed down, so nested functions follow the outermost call.
        if (single)
            GetArgument(i)->ExportSingleQuoted(context);
        else
            GetArgument(i)->Export(context);
    }
    context.Write(L")");
}

void CQZ_CSSValue::Export(CQZ_ExportContext& context)
{
    ExportWith(context, false);
}

void CQZ_CSSValue::ExportSingleQuoted(CQZ_ExportContext& context)
{
    ExportWith(context, true);
}

void CQZ_CSSValue::ExportQuoted(CQZ_ExportContext& context, bool single)
{
    if (single)
        ExportSingleQuoted(context);
    else
        Export(context);
}

void CQZ_CSSValue::ExportAsComment(CQZ_ExportContext& context, bool single)
{
    context.WriteCSSCommentOpen();
    ExportQuoted(context, single);
    context.WriteCSSCommentClose();
}

void QZ_AssignValueList(TQZ_ObjectArray<CQZ_CSSValue>& target, const TQZ_ObjectArray<CQZ_CSSValue>& source)
{
    if (&target == &source)
        return;
    target = source;
}

// The attribute is enclosed in double quotes, so the values are exported with single ones, which
// do not end it.
void QZ_ExportValueListAsAttribute(const TQZ_ObjectArray<CQZ_CSSValue>& list, CQZ_ExportContext& context)
{
    context.Write(L"\"");
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        if (i > 0)
            context.Write(L" ");
        list.GetAt(i)->ExportSingleQuoted(context);
    }
    context.Write(L"\"");
}

int32_t QZ_GetSaveMethod(const TQZ_ObjectArray<CQZ_CSSValue>& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        const CQZ_CSSValue* value = list.GetAt(i);
        // IsFunction also ensures that argument 0 exists; a bare save-method without arguments is
        // passed over.
        if (!value->IsFunction(L"save-method"))
            continue;
        if (value->GetArgument(0)->IsKeyword(L"compute-relative"))
            return 1;
        // The first save-method function settles the answer, even when its argument is unknown and
        // gives 0.
        return value->GetArgument(0)->IsKeyword(L"compute-absolute") ? 2 : 0;
    }
    return 0;
}

bool QZ_IsSaveFile(const TQZ_ObjectArray<CQZ_CSSValue>& list)
{
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        const CQZ_CSSValue* value = list.GetAt(i);
        // The first save-file function decides: save-file(no) followed by save-file(yes) gives
        // false.
        if (value->IsFunction(L"save-file"))
            return value->IsArgumentTrue();
    }
    return false;
}
