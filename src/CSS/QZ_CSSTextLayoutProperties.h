// The text layout properties: letter and word spacing, line height and spacing, alignment, indent, hiding, transform, white space.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"

// A line height from a page counts as at most 2000 points, about two and a half letter pages: a
// taller line gets a page of its own all the same, and the height stays far from what the layout's
// integer units hold (a page gave a number of 2^31 times the font size).
constexpr float kQZ_MostLineHeightPoints = 2000.0f;

// Line height from one value; it only ever raises the record's height, except a signed length,
// which adds to it.
void QZ_ApplyLineHeight(CQZ_CSSComputedText& record, const CQZ_CSSValue& value);

// Letter and word spacing: one length, computed in the last text pass against the final font size.
class CQZ_CSSSpacingProperty : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSSpacingProperty(const CQZ_CSSSpacingProperty& other) : CQZ_CSSProperty(other), mLength(other.mLength) {}

    bool IsNoneValue() override;
    void UpdateCache() override;

    // The spacing in points for a font of the size.
    float GetPoints(float fontSize);

protected:
    bool ValidateSpacing(CQZ_ParserMessages& messages, const wchar_t* expected);

private:
    CQZ_CSSLength mLength;
};

class CQZ_CSSProperty_S_LetterSpacing : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_LetterSpacing, QZ_CSS_PROPERTY_LETTER_SPACING, CQZ_CSSSpacingProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToTextLast(CQZ_CSSComputedText& record) override;
};

class CQZ_CSSProperty_S_WordSpacing : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_WordSpacing, QZ_CSS_PROPERTY_WORD_SPACING, CQZ_CSSSpacingProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToTextLast(CQZ_CSSComputedText& record) override;
};

class CQZ_CSSProperty_S_LineHeight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_LineHeight, QZ_CSS_PROPERTY_LINE_HEIGHT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_LineHeight(const CQZ_CSSProperty_S_LineHeight& other) : TQZ_CSSPropertyKind(other) {}
    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToTextLast(CQZ_CSSComputedText& record) override;
};

class CQZ_CSSProperty_S_LineSpacing : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_LineSpacing, QZ_CSS_PROPERTY_LINE_SPACING>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum : int32_t { kAuto = 1, kSingle = 2, kDouble = 3, kTriple = 4, kLength = 5 };

    CQZ_CSSProperty_S_LineSpacing(const CQZ_CSSProperty_S_LineSpacing& other) : TQZ_CSSPropertyKind(other), mSpacing(other.mSpacing) {}
    static int32_t ParseKeyword(const CQZ_String& text);

    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_CSSLineSpacingValue mSpacing;
};

class CQZ_CSSProperty_S_TextAlign : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextAlign, QZ_CSS_PROPERTY_TEXT_ALIGN>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum : int32_t { kKeyword = 1, kCharacter = 2, kCharFunction = 3 };

    CQZ_CSSProperty_S_TextAlign(const CQZ_CSSProperty_S_TextAlign& other) : TQZ_CSSPropertyKind(other), mAlign(other.mAlign) {}
    // "left" 1, "center" 2, "right" 3, "justify" 4, "decimal" and "char" 5, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);
    static int32_t ClassifyValue(const CQZ_CSSValue& value);

    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSTextAlignValue& GetAlign() { UpdateCache(); return mAlign; }

private:
    CQZ_CSSTextAlignValue mAlign;
};

class CQZ_CSSProperty_S_TextIndent : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextIndent, QZ_CSS_PROPERTY_TEXT_INDENT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_TextIndent(const CQZ_CSSProperty_S_TextIndent& other) : TQZ_CSSPropertyKind(other), mIndent(other.mIndent) {}
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_CSSLength mIndent;
};

// A property whose cache is the last recognised keyword's code, "none" kept as 0.
class CQZ_CSSTextCodeProperty : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSTextCodeProperty(const CQZ_CSSTextCodeProperty& other) : CQZ_CSSProperty(other), mCode(other.mCode) {}

    bool IsNoneValue() override { return GetCode() == 0; }
    void UpdateCache() override;

    int32_t GetCode() { UpdateCache(); return mCode; }

protected:
    // The code of the last keyword given.
    virtual int32_t ReadCode() const = 0;

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_TextHidden : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextHidden, QZ_CSS_PROPERTY_TEXT_HIDDEN, CQZ_CSSTextCodeProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    // "none" 3, "on-printer" 1, "on-screen" 2, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    void ApplyToText(CQZ_CSSComputedText& record) override;

private:
    int32_t ReadCode() const override;
};

class CQZ_CSSProperty_S_TextTransform : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextTransform, QZ_CSS_PROPERTY_TEXT_TRANSFORM, CQZ_CSSTextCodeProperty>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    // "none" 4, "capitalize" 1, "uppercase" 2, "lowercase" 3, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    void ApplyToText(CQZ_CSSComputedText& record) override;

private:
    int32_t ReadCode() const override;
};

// Held and written back as read; it computes nothing.
class CQZ_CSSProperty_S_WhiteSpace : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_WhiteSpace, QZ_CSS_PROPERTY_WHITE_SPACE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_WhiteSpace(const CQZ_CSSProperty_S_WhiteSpace& other) : TQZ_CSSPropertyKind(other) {}
};
