// The text decorations: keyword and style tables, caches, the text record, invented CSS and icf codes.
#include "QZ_CSSProperty_S_TextDecoration.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_ICFWriter.h"

namespace {

// Turns decoration keywords into style codes for the text record, by two routes. The standard list
// writes plain styles straight from its values on each call. Each extension owns one decoration: a
// shared template parses, caches and applies its style, calling the class's static ParseStyle and
// Store. Line decorations read all their values and carry a by-word flag, while box and blink read
// the first value alone. The codes in the tables must agree with kOff and kByWord in the classes.
const QZ_CSSKeyword kDecorationKeywords[] = {
    {L"none", CQZ_CSSProperty_S_TextDecoration::kNone},
    {L"underline", CQZ_CSSProperty_S_TextDecoration::kUnderline},
    {L"overline", CQZ_CSSProperty_S_TextDecoration::kOverline},
    {L"line-through", CQZ_CSSProperty_S_TextDecoration::kLineThrough},
    {L"box", CQZ_CSSProperty_S_TextDecoration::kBox},
    {L"blink", CQZ_CSSProperty_S_TextDecoration::kBlink},
    {L"by-word", CQZ_CSSProperty_S_TextDecoration::kByWord},
};

// The parse tables number "off" (and "by-word") after the styles, so that 0 means no keyword.
const QZ_CSSKeyword kUnderlineStyles[] = {
    {L"normal", 1}, {L"dashed", 2}, {L"dotted", 3}, {L"double", 4}, {L"off", 5}, {L"by-word", 6},
};
// There is no "dotted" here, so "double" is 3, not 4 as for underline. A code has meaning only
// together with its own table.
const QZ_CSSKeyword kOverlineStyles[] = {
    {L"normal", 1}, {L"dashed", 2}, {L"double", 3}, {L"off", 4}, {L"by-word", 5},
};
const QZ_CSSKeyword kBoxStyles[] = {{L"normal", 1}, {L"dashed", 2}, {L"double", 3}, {L"off", 4}};
const QZ_CSSKeyword kBlinkStyles[] = {{L"normal", 1}, {L"off", 2}};

// "normal" is 1 in each style table, so this one constant serves all the decorations.
constexpr int32_t kNormalStyle = 1;

// A code that is neither 0 nor in the counted rows leaves the output text as it was.
void FormatFromTable(CQZ_String& out, const QZ_CSSKeyword* styles, int32_t count, int32_t code)
{
    if (code == 0) {
        out.Empty();
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        if (styles[i].mCode == code) {
            out = styles[i].mKeyword;
            return;
        }
    }
}

// The by-word code is never formatted: it is the flag.
template <size_t N>
void FormatLineStyle(CQZ_String& out, const QZ_CSSKeyword (&styles)[N], int32_t code, bool byWord)
{
    // Leaving out the last row works only while "by-word" stays last in the table. Underline has 6
    // rows, so codes 1 to 5 are searched; code 2 with the flag gives "dashed by-word".
    FormatFromTable(out, styles, static_cast<int32_t>(N) - 1, code);
    if (byWord)
        out += L" by-word";
}

// The attribute form shared by the five extensions: "type=" and the first value, unless it is "normal".
void ExportTypeAttribute(const CQZ_CSSProperty& property, CQZ_ExportContext& context)
{
    // In either case nothing is written, not even an empty attribute.
    if (property.GetValueCount() == 0 || property.GetValueAt(0)->IsKeyword(L"normal"))
        return;
    context.Write(L"type=");
    context.WriteQuoted(property.GetValueAt(0)->GetText());
}

} // namespace

int32_t CQZ_CSSProperty_S_TextDecoration::ParseKeyword(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kDecorationKeywords, text);
}

// Values act on the record in order, on top of what it already holds. "underline none overline"
// ends with the overline alone, and a decoration that is not mentioned keeps its earlier style
// unless "none" appears.
void CQZ_CSSProperty_S_TextDecoration::ApplyToText(CQZ_CSSComputedText& record)
{
    SetFlag(kClassMark, false);
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        switch (ParseKeyword(GetValueAt(i)->GetText())) {
        case kNone:
            // The by-word flags stay: "none" ends the lines, not how they would be drawn.
            record.mUnderlineStyle = record.mOverlineStyle = record.mLineThroughStyle = 0;
            record.mBoxStyle = record.mBlinkStyle = 0;
            break;
        case kUnderline:
            record.mUnderlineStyle = kNormalStyle;
            break;
        case kOverline:
            record.mOverlineStyle = kNormalStyle;
            break;
        case kLineThrough:
            record.mLineThroughStyle = kNormalStyle;
            break;
        case kBox:
            record.mBoxStyle = kNormalStyle;
            break;
        case kBlink:
            record.mBlinkStyle = kNormalStyle;
            break;
        case kByWord:
            // This sets the flags without starting a line, whereas "by-word" in a line extension
            // also implies the normal style.
            record.mUnderlineByWord = record.mOverlineByWord = record.mLineThroughByWord = true;
            break;
        default:
            break;
        }
    }
}

// Begin and end walk the values alike and stop at the same "none", so over unchanged values each
// begin record gets its end record. "underline none line-through" writes BUL at the start and EUL
// at the end. Overline, box, blink and by-word write nothing.
void CQZ_CSSProperty_S_TextDecoration::ExportICFRecords(CQZ_ICFWriter& writer, bool begin)
{
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t keyword = ParseKeyword(GetValueAt(i)->GetText());
        if (keyword == kNone)
            return;
        if (keyword == kUnderline) {
            writer.BeginRecord(begin ? L"BUL" : L"EUL");
        } else if (keyword == kLineThrough && begin) {
            // Only the begin record carries a field, "-"; the end record is written without one.
            writer.BeginField(L"BSO");
            writer.WriteField(L"-");
            writer.EndRecord();
        } else if (keyword == kLineThrough) {
            writer.BeginRecord(L"ESO");
        }
    }
}

void CQZ_CSSProperty_S_TextDecoration::ExportICFBegin(CQZ_ICFWriter& writer)
{
    ExportICFRecords(writer, true);
}

void CQZ_CSSProperty_S_TextDecoration::ExportICFEnd(CQZ_ICFWriter& writer)
{
    ExportICFRecords(writer, false);
}

// Folds the values from left to right into a style and a flag, ignoring unknown words. For
// underline, "double by-word" gives style 4 with the flag, and "by-word dashed" gives 1, then 2,
// with the flag still set.
template <typename Decoration>
void TQZ_CSSLineDecorationProperty<Decoration>::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    // Every value counts: "by-word" alone is a normal line by words, "by-word off" keeps the flag
    // with no line.
    mStyle = 0;
    mByWord = false;
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t code = Decoration::ParseStyle(GetValueAt(i)->GetText());
        if (code == Decoration::kOff) {
            mStyle = 0;
        } else if (code == Decoration::kByWord) {
            // A style set earlier is kept; only 0 becomes normal, so "off by-word" ends as a
            // normal line by words.
            mStyle = mStyle ? mStyle : kNormalStyle;
            mByWord = true;
        } else if (code != 0) {
            mStyle = code;
        }
    }
}

template <typename Decoration>
int32_t TQZ_CSSLineDecorationProperty<Decoration>::GetStyle()
{
    UpdateCache();
    return mStyle;
}

template <typename Decoration>
bool TQZ_CSSLineDecorationProperty<Decoration>::IsByWord()
{
    UpdateCache();
    return mByWord;
}

template <typename Decoration>
bool TQZ_CSSLineDecorationProperty<Decoration>::IsNoneValue()
{
    // Both parts must be absent: "by-word off" has style 0 but still carries the flag, so it does
    // not count as none.
    return GetStyle() == 0 && !IsByWord();
}

// Only this decoration's fields change, so an overline does not end an underline set elsewhere.
template <typename Decoration>
void TQZ_CSSLineDecorationProperty<Decoration>::ApplyToText(CQZ_CSSComputedText& record)
{
    // Each getter refreshes the cache itself, so the order in which the arguments are evaluated
    // does not matter.
    Decoration::Store(record, GetStyle(), IsByWord());
}

// The standard declaration after the extension's own, between the CSS markers, for other programs.
template <typename Decoration>
void TQZ_CSSLineDecorationProperty<Decoration>::ExportInventedCSS(CQZ_ExportContext& context, bool)
{
    context.WriteCSSBeginMarker();
    context.WritePropertyName(L"text-decoration");
    // Any style other than 0 gives the same standard keyword, so a dashed and a double underline
    // both become " underline;". The flag plays no part: style 0 writes " none;" even by words.
    context.Write(GetStyle() != 0 ? Decoration::kInventedValue : L" none;");
    context.WriteCSSEndMarker();
}

template <typename Decoration>
void TQZ_CSSLineDecorationProperty<Decoration>::Export(int32_t, CQZ_ExportContext& context)
{
    ExportTypeAttribute(*this, context);
}

// Later values have no effect: for box, "dashed off" gives 2.
template <typename Decoration>
void TQZ_CSSFirstValueDecorationProperty<Decoration>::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    int32_t code = GetValueCount() > 0 ? Decoration::ParseStyle(GetValueAt(0)->GetText()) : 0;
    // "off" becomes 0 like an empty list or an unknown word, so IsNoneValue treats the three alike
    // and the record does not receive the code of "off".
    mStyle = code == Decoration::kOff ? 0 : code;
}

template <typename Decoration>
int32_t TQZ_CSSFirstValueDecorationProperty<Decoration>::GetStyle()
{
    UpdateCache();
    return mStyle;
}

template <typename Decoration>
void TQZ_CSSFirstValueDecorationProperty<Decoration>::ApplyToText(CQZ_CSSComputedText& record)
{
    Decoration::Store(record, GetStyle());
}

template <typename Decoration>
void TQZ_CSSFirstValueDecorationProperty<Decoration>::Export(int32_t, CQZ_ExportContext& context)
{
    ExportTypeAttribute(*this, context);
}

// The template bodies are defined in this source file, so other files can link only to the
// instantiations listed here. A further decoration class needs its own line.
template class TQZ_CSSLineDecorationProperty<CQZ_CSSProperty_S_TextDecorationUnderline>;
template class TQZ_CSSLineDecorationProperty<CQZ_CSSProperty_S_TextDecorationOverline>;
template class TQZ_CSSLineDecorationProperty<CQZ_CSSProperty_S_TextDecorationLineThrough>;
template class TQZ_CSSFirstValueDecorationProperty<CQZ_CSSProperty_S_TextDecorationBox>;
template class TQZ_CSSFirstValueDecorationProperty<CQZ_CSSProperty_S_TextDecorationBlink>;

int32_t CQZ_CSSProperty_S_TextDecorationUnderline::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kUnderlineStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationUnderline::FormatStyle(CQZ_String& out, int32_t code, bool byWord)
{
    FormatLineStyle(out, kUnderlineStyles, code, byWord);
}

// Both fields are overwritten, so a false flag also clears a by-word setting that the standard
// list left in the record.
void CQZ_CSSProperty_S_TextDecorationUnderline::Store(CQZ_CSSComputedText& record, int32_t style, bool byWord)
{
    record.mUnderlineStyle = style;
    record.mUnderlineByWord = byWord;
}

int32_t CQZ_CSSProperty_S_TextDecorationOverline::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kOverlineStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationOverline::FormatStyle(CQZ_String& out, int32_t code, bool byWord)
{
    FormatLineStyle(out, kOverlineStyles, code, byWord);
}

void CQZ_CSSProperty_S_TextDecorationOverline::Store(CQZ_CSSComputedText& record, int32_t style, bool byWord)
{
    record.mOverlineStyle = style;
    record.mOverlineByWord = byWord;
}

// The overline table is right here because ParseStyle, kOff and kByWord of line-through also come
// from overline. A change to that table changes both decorations.
void CQZ_CSSProperty_S_TextDecorationLineThrough::FormatStyle(CQZ_String& out, int32_t code, bool byWord)
{
    FormatLineStyle(out, kOverlineStyles, code, byWord);
}

void CQZ_CSSProperty_S_TextDecorationLineThrough::Store(CQZ_CSSComputedText& record, int32_t style, bool byWord)
{
    record.mLineThroughStyle = style;
    record.mLineThroughByWord = byWord;
}

int32_t CQZ_CSSProperty_S_TextDecorationBox::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kBoxStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationBox::FormatStyle(CQZ_String& out, int32_t code)
{
    // The full row count is passed, as this table does not end in "by-word"; code 4 therefore
    // formats as "off".
    FormatFromTable(out, kBoxStyles, static_cast<int32_t>(sizeof kBoxStyles / sizeof kBoxStyles[0]), code);
}

void CQZ_CSSProperty_S_TextDecorationBox::Store(CQZ_CSSComputedText& record, int32_t style)
{
    record.mBoxStyle = style;
}

int32_t CQZ_CSSProperty_S_TextDecorationBlink::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kBlinkStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationBlink::FormatStyle(CQZ_String& out, int32_t code)
{
    // Both rows are searched, so code 1 gives "normal" and code 2 gives "off".
    FormatFromTable(out, kBlinkStyles, static_cast<int32_t>(sizeof kBlinkStyles / sizeof kBlinkStyles[0]), code);
}

void CQZ_CSSProperty_S_TextDecorationBlink::Store(CQZ_CSSComputedText& record, int32_t style)
{
    record.mBlinkStyle = style;
}
