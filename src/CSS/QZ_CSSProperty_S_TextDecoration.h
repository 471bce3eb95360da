// The text decorations: "text-decoration" and the program's five single-decoration extensions.
#pragma once

#include "QZ_CSSProperty.h"

class CQZ_String;

// The standard list of decoration keywords; it keeps no cache.
class CQZ_CSSProperty_S_TextDecoration : public CQZ_CSSProperty
{
public:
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

    CQZ_CSSProperty_S_TextDecoration() = default;
    explicit CQZ_CSSProperty_S_TextDecoration(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_TextDecoration(const CQZ_CSSProperty_S_TextDecoration& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_TextDecoration(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_DECORATION; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"text-decoration"; }
    bool IsInTextGroup() const override { return true; }
    void ApplyToText(CQZ_CSSComputedText& record) override;
    // "BUL" for underline and "BSO" for line-through, up to the first "none".
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;

    static int32_t ParseKeyword(const CQZ_String& text);

private:
    void ExportICFRecords(CQZ_ICFWriter& writer, bool begin);
};

// One line decoration with its style and by-word flag; the base of nothing, each class is its own.
class CQZ_CSSProperty_S_TextDecorationUnderline : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_TextDecorationUnderline() = default;
    explicit CQZ_CSSProperty_S_TextDecorationUnderline(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_TextDecorationUnderline(const CQZ_CSSProperty_S_TextDecorationUnderline& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_TextDecorationUnderline(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_DECORATION_UNDERLINE; }
    bool IsExtension() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"text-decoration-underline"; }
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInTextGroup() const override { return true; }
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ExportInventedCSS(CQZ_ExportContext& context, bool single) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    // "normal" 1, "dashed" 2, "dotted" 3, "double" 4, "off" 5, "by-word" 6, else 0.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code, bool byWord);

    int32_t GetStyle();
    bool IsByWord();

private:
    int32_t mStyle = 0;
    bool mByWord = false;
};

class CQZ_CSSProperty_S_TextDecorationOverline : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_TextDecorationOverline() = default;
    explicit CQZ_CSSProperty_S_TextDecorationOverline(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_TextDecorationOverline(const CQZ_CSSProperty_S_TextDecorationOverline& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_TextDecorationOverline(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_DECORATION_OVERLINE; }
    bool IsExtension() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"text-decoration-overline"; }
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInTextGroup() const override { return true; }
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ExportInventedCSS(CQZ_ExportContext& context, bool single) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    // "normal" 1, "dashed" 2, "double" 3, "off" 4, "by-word" 5, else 0; line-through reads the same.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code, bool byWord);

    int32_t GetStyle();
    bool IsByWord();

private:
    int32_t mStyle = 0;
    bool mByWord = false;
};

class CQZ_CSSProperty_S_TextDecorationLineThrough : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_TextDecorationLineThrough() = default;
    explicit CQZ_CSSProperty_S_TextDecorationLineThrough(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_TextDecorationLineThrough(const CQZ_CSSProperty_S_TextDecorationLineThrough& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_TextDecorationLineThrough(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_DECORATION_LINE_THROUGH; }
    bool IsExtension() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"text-decoration-line-through"; }
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInTextGroup() const override { return true; }
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ExportInventedCSS(CQZ_ExportContext& context, bool single) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    static void FormatStyle(CQZ_String& out, int32_t code, bool byWord);

    int32_t GetStyle();
    bool IsByWord();

private:
    int32_t mStyle = 0;
    bool mByWord = false;
};

// Box and blink read their first value only.
class CQZ_CSSProperty_S_TextDecorationBox : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_TextDecorationBox() = default;
    explicit CQZ_CSSProperty_S_TextDecorationBox(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_TextDecorationBox(const CQZ_CSSProperty_S_TextDecorationBox& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_TextDecorationBox(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_DECORATION_BOX; }
    bool IsExtension() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"text-decoration-box"; }
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInTextGroup() const override { return true; }
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    // "normal" 1, "dashed" 2, "double" 3, "off" 4, else 0.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code);

    int32_t GetStyle();

private:
    int32_t mStyle = 0;
};

class CQZ_CSSProperty_S_TextDecorationBlink : public CQZ_CSSProperty
{
public:
    CQZ_CSSProperty_S_TextDecorationBlink() = default;
    explicit CQZ_CSSProperty_S_TextDecorationBlink(const wchar_t* text) : CQZ_CSSProperty(text) {}
    CQZ_CSSProperty_S_TextDecorationBlink(const CQZ_CSSProperty_S_TextDecorationBlink& other) = default;

    CQZ_CSSProperty* Clone() const override { return new CQZ_CSSProperty_S_TextDecorationBlink(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_DECORATION_BLINK; }
    bool IsExtension() const override { return true; }
    bool AffectsLayout() const override { return false; }
    const wchar_t* GetName() const override { return L"text-decoration-blink"; }
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInTextGroup() const override { return true; }
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    // "normal" 1, "off" 2, else 0.
    static int32_t ParseStyle(const CQZ_String& text);
    static void FormatStyle(CQZ_String& out, int32_t code);

    int32_t GetStyle();

private:
    int32_t mStyle = 0;
};
