// The text decorations: keyword and style tables, caches, the text record, invented CSS and icf codes.
#include "QZ_CSSProperty_S_TextDecoration.h"

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSKeywordTable.h"
#include "QZ_CSSValue.h"
#include "QZ_ExportContext.h"
#include "QZ_ICFWriter.h"

namespace {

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
const QZ_CSSKeyword kOverlineStyles[] = {
    {L"normal", 1}, {L"dashed", 2}, {L"double", 3}, {L"off", 4}, {L"by-word", 5},
};
const QZ_CSSKeyword kBoxStyles[] = {{L"normal", 1}, {L"dashed", 2}, {L"double", 3}, {L"off", 4}};
const QZ_CSSKeyword kBlinkStyles[] = {{L"normal", 1}, {L"off", 2}};

constexpr int32_t kUnderlineOff = 5;
constexpr int32_t kUnderlineByWord = 6;
constexpr int32_t kOverlineOff = 4;
constexpr int32_t kOverlineByWord = 5;
constexpr int32_t kBoxOff = 4;
constexpr int32_t kBlinkOff = 2;
constexpr int32_t kNormalStyle = 1;

struct LineStyleCodes
{
    int32_t (*mParse)(const CQZ_String& text);
    int32_t mOff;
    int32_t mByWord;
};

// Every value counts: "by-word" alone is a normal line by words, "by-word off" keeps the flag with no line.
void CacheLineStyle(const CQZ_CSSProperty& property, const LineStyleCodes& codes, int32_t& style, bool& byWord)
{
    style = 0;
    byWord = false;
    for (int32_t i = 0; i < property.GetValueCount(); ++i) {
        int32_t code = codes.mParse(property.GetValueAt(i)->GetText());
        if (code == 0)
            continue;
        if (code == codes.mOff) {
            style = 0;
        } else if (code == codes.mByWord) {
            style = style ? style : kNormalStyle;
            byWord = true;
        } else {
            style = code;
        }
    }
}

// Only the first value counts.
int32_t CacheFirstStyle(const CQZ_CSSProperty& property, int32_t (*parse)(const CQZ_String& text), int32_t off)
{
    if (property.GetValueCount() == 0)
        return 0;
    int32_t code = parse(property.GetValueAt(0)->GetText());
    return code == off ? 0 : code;
}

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
    FormatFromTable(out, styles, static_cast<int32_t>(N) - 1, code);
    if (byWord)
        out += L" by-word";
}

// The standard declaration after an extension's own, between the CSS markers, for other programs.
void WriteInventedDecoration(CQZ_ExportContext& context, int32_t style, const wchar_t* keyword)
{
    context.WriteCSSBeginMarker();
    context.WritePropertyName(L"text-decoration");
    context.Write(style != 0 ? keyword : L" none;");
    context.WriteCSSEndMarker();
}

// The attribute form shared by the five extensions: "type=" and the first value, unless it is "normal".
void ExportTypeAttribute(const CQZ_CSSProperty& property, CQZ_ExportContext& context)
{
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
            record.mUnderlineByWord = record.mOverlineByWord = record.mLineThroughByWord = true;
            break;
        default:
            break;
        }
    }
}

void CQZ_CSSProperty_S_TextDecoration::ExportICFRecords(CQZ_ICFWriter& writer, bool begin)
{
    for (int32_t i = 0; i < GetValueCount(); ++i) {
        int32_t keyword = ParseKeyword(GetValueAt(i)->GetText());
        if (keyword == kNone)
            return;
        if (keyword == kUnderline) {
            writer.BeginRecord(begin ? L"BUL" : L"EUL");
        } else if (keyword == kLineThrough && begin) {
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

int32_t CQZ_CSSProperty_S_TextDecorationUnderline::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kUnderlineStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationUnderline::FormatStyle(CQZ_String& out, int32_t code, bool byWord)
{
    FormatLineStyle(out, kUnderlineStyles, code, byWord);
}

void CQZ_CSSProperty_S_TextDecorationUnderline::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    CacheLineStyle(*this, {&ParseStyle, kUnderlineOff, kUnderlineByWord}, mStyle, mByWord);
}

int32_t CQZ_CSSProperty_S_TextDecorationUnderline::GetStyle()
{
    UpdateCache();
    return mStyle;
}

bool CQZ_CSSProperty_S_TextDecorationUnderline::IsByWord()
{
    UpdateCache();
    return mByWord;
}

bool CQZ_CSSProperty_S_TextDecorationUnderline::IsNoneValue()
{
    return GetStyle() == 0 && !IsByWord();
}

void CQZ_CSSProperty_S_TextDecorationUnderline::ApplyToText(CQZ_CSSComputedText& record)
{
    record.mUnderlineStyle = GetStyle();
    record.mUnderlineByWord = IsByWord();
}

void CQZ_CSSProperty_S_TextDecorationUnderline::ExportInventedCSS(CQZ_ExportContext& context, bool)
{
    WriteInventedDecoration(context, GetStyle(), L" underline;");
}

void CQZ_CSSProperty_S_TextDecorationUnderline::Export(int32_t, CQZ_ExportContext& context)
{
    ExportTypeAttribute(*this, context);
}

int32_t CQZ_CSSProperty_S_TextDecorationOverline::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kOverlineStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationOverline::FormatStyle(CQZ_String& out, int32_t code, bool byWord)
{
    FormatLineStyle(out, kOverlineStyles, code, byWord);
}

void CQZ_CSSProperty_S_TextDecorationOverline::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    CacheLineStyle(*this, {&ParseStyle, kOverlineOff, kOverlineByWord}, mStyle, mByWord);
}

int32_t CQZ_CSSProperty_S_TextDecorationOverline::GetStyle()
{
    UpdateCache();
    return mStyle;
}

bool CQZ_CSSProperty_S_TextDecorationOverline::IsByWord()
{
    UpdateCache();
    return mByWord;
}

bool CQZ_CSSProperty_S_TextDecorationOverline::IsNoneValue()
{
    return GetStyle() == 0 && !IsByWord();
}

void CQZ_CSSProperty_S_TextDecorationOverline::ApplyToText(CQZ_CSSComputedText& record)
{
    record.mOverlineStyle = GetStyle();
    record.mOverlineByWord = IsByWord();
}

void CQZ_CSSProperty_S_TextDecorationOverline::ExportInventedCSS(CQZ_ExportContext& context, bool)
{
    WriteInventedDecoration(context, GetStyle(), L" overline;");
}

void CQZ_CSSProperty_S_TextDecorationOverline::Export(int32_t, CQZ_ExportContext& context)
{
    ExportTypeAttribute(*this, context);
}

void CQZ_CSSProperty_S_TextDecorationLineThrough::FormatStyle(CQZ_String& out, int32_t code, bool byWord)
{
    FormatLineStyle(out, kOverlineStyles, code, byWord);
}

void CQZ_CSSProperty_S_TextDecorationLineThrough::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    CacheLineStyle(*this, {&CQZ_CSSProperty_S_TextDecorationOverline::ParseStyle, kOverlineOff, kOverlineByWord},
                   mStyle, mByWord);
}

int32_t CQZ_CSSProperty_S_TextDecorationLineThrough::GetStyle()
{
    UpdateCache();
    return mStyle;
}

bool CQZ_CSSProperty_S_TextDecorationLineThrough::IsByWord()
{
    UpdateCache();
    return mByWord;
}

bool CQZ_CSSProperty_S_TextDecorationLineThrough::IsNoneValue()
{
    return GetStyle() == 0 && !IsByWord();
}

void CQZ_CSSProperty_S_TextDecorationLineThrough::ApplyToText(CQZ_CSSComputedText& record)
{
    record.mLineThroughStyle = GetStyle();
    record.mLineThroughByWord = IsByWord();
}

void CQZ_CSSProperty_S_TextDecorationLineThrough::ExportInventedCSS(CQZ_ExportContext& context, bool)
{
    WriteInventedDecoration(context, GetStyle(), L" line-through;");
}

void CQZ_CSSProperty_S_TextDecorationLineThrough::Export(int32_t, CQZ_ExportContext& context)
{
    ExportTypeAttribute(*this, context);
}

int32_t CQZ_CSSProperty_S_TextDecorationBox::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kBoxStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationBox::FormatStyle(CQZ_String& out, int32_t code)
{
    FormatFromTable(out, kBoxStyles, static_cast<int32_t>(sizeof kBoxStyles / sizeof kBoxStyles[0]), code);
}

void CQZ_CSSProperty_S_TextDecorationBox::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mStyle = CacheFirstStyle(*this, &ParseStyle, kBoxOff);
}

int32_t CQZ_CSSProperty_S_TextDecorationBox::GetStyle()
{
    UpdateCache();
    return mStyle;
}

bool CQZ_CSSProperty_S_TextDecorationBox::IsNoneValue()
{
    return GetStyle() == 0;
}

void CQZ_CSSProperty_S_TextDecorationBox::ApplyToText(CQZ_CSSComputedText& record)
{
    record.mBoxStyle = GetStyle();
}

void CQZ_CSSProperty_S_TextDecorationBox::Export(int32_t, CQZ_ExportContext& context)
{
    ExportTypeAttribute(*this, context);
}

int32_t CQZ_CSSProperty_S_TextDecorationBlink::ParseStyle(const CQZ_String& text)
{
    return QZ_LookupCSSKeyword(kBlinkStyles, text);
}

void CQZ_CSSProperty_S_TextDecorationBlink::FormatStyle(CQZ_String& out, int32_t code)
{
    FormatFromTable(out, kBlinkStyles, static_cast<int32_t>(sizeof kBlinkStyles / sizeof kBlinkStyles[0]), code);
}

void CQZ_CSSProperty_S_TextDecorationBlink::UpdateCache()
{
    if (!HaveValuesChanged())
        return;
    ClearCacheMarks();
    mStyle = CacheFirstStyle(*this, &ParseStyle, kBlinkOff);
}

int32_t CQZ_CSSProperty_S_TextDecorationBlink::GetStyle()
{
    UpdateCache();
    return mStyle;
}

bool CQZ_CSSProperty_S_TextDecorationBlink::IsNoneValue()
{
    return GetStyle() == 0;
}

void CQZ_CSSProperty_S_TextDecorationBlink::ApplyToText(CQZ_CSSComputedText& record)
{
    record.mBlinkStyle = GetStyle();
}

void CQZ_CSSProperty_S_TextDecorationBlink::Export(int32_t, CQZ_ExportContext& context)
{
    ExportTypeAttribute(*this, context);
}
