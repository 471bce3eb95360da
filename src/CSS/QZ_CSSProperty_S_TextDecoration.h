// The text decorations: "text-decoration" and the program's five single-decoration extensions.
#pragma once

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"

class CQZ_String;

// The standard list of decoration keywords; it keeps no cache.
class CQZ_CSSProperty_S_TextDecoration : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextDecoration, QZ_CSS_PROPERTY_TEXT_DECORATION>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum Keyword : int32_t
    {
        kNoKeyword = 0,
        kNone = 1,
        kUnderline = 2,
        kOverline = 3,
        kLineThrough = 4,
        kBox = 5,
        kBlink = 6,
        kByWord = 7,
    };

    void ApplyToText(CQZ_CSSComputedText& record) override;
    // "BUL" for underline and "BSO" for line-through, up to the first "none".
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;

    static int32_t ParseKeyword(const CQZ_String& text);

private:
    void ExportICFRecords(CQZ_ICFWriter& writer, bool begin);
};

// A line decoration (underline, overline, line-through): a style and a by-word flag, read from
// every value. The class gives its style reader, its codes of "off" and "by-word", where the text
// record keeps it and the keyword of its invented standard declaration.
template <typename Decoration>
class TQZ_CSSLineDecorationProperty : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;

    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ExportInventedCSS(CQZ_ExportContext& context, bool single) override;
    // The "type=" attribute form.
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    int32_t GetStyle();
    bool IsByWord();

private:
    int32_t mStyle = 0;
    bool mByWord = false;
};

class CQZ_CSSProperty_S_TextDecorationUnderline
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextDecorationUnderline, QZ_CSS_PROPERTY_TEXT_DECORATION_UNDERLINE, TQZ_CSSLineDecorationProperty<CQZ_CSSProperty_S_TextDecorationUnderline>>
{
public:
    static constexpr int32_t kOff = 5;
    static constexpr int32_t kByWord = 6;
    static constexpr const wchar_t* kInventedValue = L" underline;";

    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // "normal" 1, "dashed" 2, "dotted" 3, "double" 4, "off" 5, "by-word" 6, else 0.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code, bool byWord);
    static void Store(CQZ_CSSComputedText& record, int32_t style, bool byWord);
};

class CQZ_CSSProperty_S_TextDecorationOverline
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextDecorationOverline, QZ_CSS_PROPERTY_TEXT_DECORATION_OVERLINE, TQZ_CSSLineDecorationProperty<CQZ_CSSProperty_S_TextDecorationOverline>>
{
public:
    static constexpr int32_t kOff = 4;
    static constexpr int32_t kByWord = 5;
    static constexpr const wchar_t* kInventedValue = L" overline;";

    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // "normal" 1, "dashed" 2, "double" 3, "off" 4, "by-word" 5, else 0; line-through reads the same.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code, bool byWord);
    static void Store(CQZ_CSSComputedText& record, int32_t style, bool byWord);
};

class CQZ_CSSProperty_S_TextDecorationLineThrough
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextDecorationLineThrough, QZ_CSS_PROPERTY_TEXT_DECORATION_LINE_THROUGH, TQZ_CSSLineDecorationProperty<CQZ_CSSProperty_S_TextDecorationLineThrough>>
{
public:
    static constexpr int32_t kOff = CQZ_CSSProperty_S_TextDecorationOverline::kOff;
    static constexpr int32_t kByWord = CQZ_CSSProperty_S_TextDecorationOverline::kByWord;
    static constexpr const wchar_t* kInventedValue = L" line-through;";

    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    static int32_t ParseStyle(const CQZ_String& text)
    {
        return CQZ_CSSProperty_S_TextDecorationOverline::ParseStyle(text);
    }
    static void FormatStyle(CQZ_String& out, int32_t code, bool byWord);
    static void Store(CQZ_CSSComputedText& record, int32_t style, bool byWord);
};

// Box and blink: a style read from the first value only.
template <typename Decoration>
class TQZ_CSSFirstValueDecorationProperty : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;

    bool IsNoneValue() override { return GetStyle() == 0; }
    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    int32_t GetStyle();

private:
    int32_t mStyle = 0;
};

class CQZ_CSSProperty_S_TextDecorationBox
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextDecorationBox, QZ_CSS_PROPERTY_TEXT_DECORATION_BOX, TQZ_CSSFirstValueDecorationProperty<CQZ_CSSProperty_S_TextDecorationBox>>
{
public:
    static constexpr int32_t kOff = 4;

    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // "normal" 1, "dashed" 2, "double" 3, "off" 4, else 0.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code);
    static void Store(CQZ_CSSComputedText& record, int32_t style);
};

class CQZ_CSSProperty_S_TextDecorationBlink
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextDecorationBlink, QZ_CSS_PROPERTY_TEXT_DECORATION_BLINK, TQZ_CSSFirstValueDecorationProperty<CQZ_CSSProperty_S_TextDecorationBlink>>
{
public:
    static constexpr int32_t kOff = 2;

    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    // "normal" 1, "off" 2, else 0.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code);
    static void Store(CQZ_CSSComputedText& record, int32_t style);
};
