// The text layout properties: letter and word spacing, line height and spacing, alignment, indent, hiding, transform, white space.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSValueRecords.h"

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
    bool IsInTextGroup() const override { return true; }

    // The spacing in points for a font of the size.
    float GetPoints(float fontSize);

protected:
    bool ValidateSpacing(CQZ_ParserMessages& messages, const wchar_t* expected);

private:
    CQZ_CSSLength mLength;
};

class CQZ_CSSProperty_S_LetterSpacing : public CQZ_CSSSpacingProperty
{
public:
    using CQZ_CSSSpacingProperty::CQZ_CSSSpacingProperty;
    CQZ_CSSProperty_S_LetterSpacing* Clone() const override { return new CQZ_CSSProperty_S_LetterSpacing(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LETTER_SPACING; }
    const wchar_t* GetName() const override { return L"letter-spacing"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToTextLast(CQZ_CSSComputedText& record) override;
};

class CQZ_CSSProperty_S_WordSpacing : public CQZ_CSSSpacingProperty
{
public:
    using CQZ_CSSSpacingProperty::CQZ_CSSSpacingProperty;
    CQZ_CSSProperty_S_WordSpacing* Clone() const override { return new CQZ_CSSProperty_S_WordSpacing(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_WORD_SPACING; }
    const wchar_t* GetName() const override { return L"word-spacing"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    void ApplyToTextLast(CQZ_CSSComputedText& record) override;
};

class CQZ_CSSProperty_S_LineHeight : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_LineHeight(const CQZ_CSSProperty_S_LineHeight& other) : CQZ_CSSProperty(other) {}
    CQZ_CSSProperty_S_LineHeight* Clone() const override { return new CQZ_CSSProperty_S_LineHeight(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LINE_HEIGHT; }
    const wchar_t* GetName() const override { return L"line-height"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsInTextGroup() const override { return true; }
    void ApplyToTextLast(CQZ_CSSComputedText& record) override;
};

class CQZ_CSSProperty_S_LineSpacing : public CQZ_CSSProperty
{
public:
    enum : int32_t { kAuto = 1, kSingle = 2, kDouble = 3, kTriple = 4, kLength = 5 };

    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_LineSpacing(const CQZ_CSSProperty_S_LineSpacing& other) : CQZ_CSSProperty(other), mSpacing(other.mSpacing) {}
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_LineSpacing* Clone() const override { return new CQZ_CSSProperty_S_LineSpacing(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_LINE_SPACING; }
    bool IsExtension() const override { return true; }
    const wchar_t* GetName() const override { return L"line-spacing"; }
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

private:
    CQZ_CSSLineSpacingValue mSpacing;
};

class CQZ_CSSProperty_S_TextAlign : public CQZ_CSSProperty
{
public:
    enum : int32_t { kKeyword = 1, kCharacter = 2, kCharFunction = 3 };

    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_TextAlign(const CQZ_CSSProperty_S_TextAlign& other) : CQZ_CSSProperty(other), mAlign(other.mAlign) {}
    // "left" 1, "center" 2, "right" 3, "justify" 4, "decimal" and "char" 5, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);
    static int32_t ClassifyValue(const CQZ_CSSValue& value);

    CQZ_CSSProperty_S_TextAlign* Clone() const override { return new CQZ_CSSProperty_S_TextAlign(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_ALIGN; }
    bool IsInheritedByInline() const override { return false; }
    const wchar_t* GetName() const override { return L"text-align"; }
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
    void ApplyToBox(CQZ_CSSComputedBox& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSTextAlignValue& GetAlign() { UpdateCache(); return mAlign; }

private:
    CQZ_CSSTextAlignValue mAlign;
};

class CQZ_CSSProperty_S_TextIndent : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_TextIndent(const CQZ_CSSProperty_S_TextIndent& other) : CQZ_CSSProperty(other), mIndent(other.mIndent) {}
    CQZ_CSSProperty_S_TextIndent* Clone() const override { return new CQZ_CSSProperty_S_TextIndent(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_INDENT; }
    bool IsInheritedByInline() const override { return false; }
    const wchar_t* GetName() const override { return L"text-indent"; }
    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    bool IsInBoxGroup() const override { return true; }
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
    bool IsInTextGroup() const override { return true; }

    int32_t GetCode() { UpdateCache(); return mCode; }

protected:
    // The code of the last keyword given.
    virtual int32_t ReadCode() const = 0;

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_TextHidden : public CQZ_CSSTextCodeProperty
{
public:
    using CQZ_CSSTextCodeProperty::CQZ_CSSTextCodeProperty;
    // "none" 3, "on-printer" 1, "on-screen" 2, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_TextHidden* Clone() const override { return new CQZ_CSSProperty_S_TextHidden(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_HIDDEN; }
    bool IsExtension() const override { return true; }
    bool IsInheritedByInline() const override { return false; }
    const wchar_t* GetName() const override { return L"text-hidden"; }
    void ApplyToText(CQZ_CSSComputedText& record) override;

private:
    int32_t ReadCode() const override;
};

class CQZ_CSSProperty_S_TextTransform : public CQZ_CSSTextCodeProperty
{
public:
    using CQZ_CSSTextCodeProperty::CQZ_CSSTextCodeProperty;
    // "none" 4, "capitalize" 1, "uppercase" 2, "lowercase" 3, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    CQZ_CSSProperty_S_TextTransform* Clone() const override { return new CQZ_CSSProperty_S_TextTransform(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_TEXT_TRANSFORM; }
    const wchar_t* GetName() const override { return L"text-transform"; }
    void ApplyToText(CQZ_CSSComputedText& record) override;

private:
    int32_t ReadCode() const override;
};

// Held and written back as read; it computes nothing.
class CQZ_CSSProperty_S_WhiteSpace : public CQZ_CSSProperty
{
public:
    using CQZ_CSSProperty::CQZ_CSSProperty;
    CQZ_CSSProperty_S_WhiteSpace(const CQZ_CSSProperty_S_WhiteSpace& other) : CQZ_CSSProperty(other) {}
    CQZ_CSSProperty_S_WhiteSpace* Clone() const override { return new CQZ_CSSProperty_S_WhiteSpace(*this); }
    int32_t GetID() const override { return QZ_CSS_PROPERTY_WHITE_SPACE; }
    const wchar_t* GetName() const override { return L"white-space"; }
    bool IsInBoxGroup() const override { return true; }
};

void QZ_RegisterCSSTextLayoutProperties();
