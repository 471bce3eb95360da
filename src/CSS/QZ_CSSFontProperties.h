// The font properties ("font", "font-family", "font-size", "font-style", "font-variant", "font-weight") and the font-size steps.
//
// Font-size steps ("bigger", "smaller", signed numbers) from a size between two table entries start at the
// neighbouring entry in the step's direction and never move the size the wrong way.
#pragma once

#include <cstdint>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_String.h"

class CQZ_CSSComputedText;

// The size-index table: index 1 to 7 and its size in points.
constexpr int32_t kCSSFontSizeIndexCount = 7;
extern const float kCSSFontSizePoints[kCSSFontSizeIndexCount];

// A size from a page, absolute or grown through relative sizes, counts as at most 2000 points, about
// two and a half letter pages: no larger glyph fits a page, and the rasterizer's memory grows with
// the square of the size (five letters at 32767 points took over a gigabyte).
constexpr float kQZ_MostFontPoints = 2000.0f;

// First-pass size; true when the value is relative and waits for the second pass.
bool QZ_ApplyFontSize(CQZ_CSSComputedText& record, const CQZ_CSSValue& value);
void QZ_ApplyRelativeFontSize(CQZ_CSSComputedText& record, const CQZ_CSSValue& value);
void QZ_StepFontSize(CQZ_CSSComputedText& record, int32_t steps);
void QZ_SetFontSizeStep(CQZ_CSSComputedText& record, int32_t index);
// The first installed face from `first` on becomes the family name; the first generic keyword the generic family.
void QZ_ApplyFontFamilies(CQZ_CSSComputedText& record, const TQZ_ObjectArray<CQZ_CSSValue>& values, int32_t first);

// The shorthand: size [ "/" line-height ] families.
class CQZ_CSSProperty_S_Font : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Font, QZ_CSS_PROPERTY_FONT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_Font(const CQZ_CSSProperty_S_Font& other) : TQZ_CSSPropertyKind(other) {}

    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ApplyToTextLast(CQZ_CSSComputedText& record) override;
    void ApplyToText2(CQZ_CSSComputedText& record) override;

    // The family values, borrowed into a non-owning list; false when the shorthand names no family.
    bool GetFamilyValues(TQZ_ObjectArray<CQZ_CSSValue>& values);

private:
    bool mSizeGiven = false;
    bool mSlashGiven = false;
    bool mFamiliesGiven = false;
    int32_t mFamilyStart = 1;
};

class CQZ_CSSProperty_S_FontFamily : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_FontFamily, QZ_CSS_PROPERTY_FONT_FAMILY>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum : int32_t { kFaceName = 6 };

    CQZ_CSSProperty_S_FontFamily(const CQZ_CSSProperty_S_FontFamily& other);
    // The generic families 1 to 5, a face name 6, empty text 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ExportValueSeparator(CQZ_ExportContext& context, int32_t index) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

    const CQZ_String& GetFamilyName() const { return mFamilyName; }
    int32_t GetGenericFamily() const { return mGenericFamily; }

private:
    CQZ_String mFamilyName;
    int32_t mGenericFamily = 0;
};

class CQZ_CSSProperty_S_FontSize : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_FontSize, QZ_CSS_PROPERTY_FONT_SIZE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum : int32_t { kRelative = 8 };

    CQZ_CSSProperty_S_FontSize(const CQZ_CSSProperty_S_FontSize& other)
        : TQZ_CSSPropertyKind(other), mAbsolutePoints(other.mAbsolutePoints), mAbsolute(other.mAbsolute)
    {
    }
    // A size index 1 to 7, 8 for a relative size, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);
    // "bigger" and "larger" +1, "smaller" -1, else 0.
    static int32_t ParseRelativeKeyword(const CQZ_String& text);

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ApplyToText2(CQZ_CSSComputedText& record) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

private:
    // An absolute length is read once into points, not again for every text record made from it.
    float mAbsolutePoints = 0.0f;
    bool mAbsolute = false;
};

class CQZ_CSSProperty_S_FontStyle : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_FontStyle, QZ_CSS_PROPERTY_FONT_STYLE>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_FontStyle(const CQZ_CSSProperty_S_FontStyle& other) : TQZ_CSSPropertyKind(other), mCode(other.mCode) {}
    // "normal" 1, "italic" 2, "oblique" 3, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);

    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;

    int32_t GetCode() { UpdateCache(); return mCode; }

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_FontVariant : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_FontVariant, QZ_CSS_PROPERTY_FONT_VARIANT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_FontVariant(const CQZ_CSSProperty_S_FontVariant& other) : TQZ_CSSPropertyKind(other), mCode(other.mCode) {}
    // "normal" 1, "small-caps" 2, else 0.
    static int32_t ParseKeyword(const CQZ_String& text);
    // 0 empty, 1 "normal", 2 "small-caps"; other codes leave the text.
    static void FormatStyle(CQZ_String& text, int32_t code);

    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;

    int32_t GetCode() { UpdateCache(); return mCode; }

private:
    int32_t mCode = 0;
};

class CQZ_CSSProperty_S_FontWeight : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_FontWeight, QZ_CSS_PROPERTY_FONT_WEIGHT>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum : int32_t { kSigned = 1, kNumeric = 2, kLighter = 3, kBolder = 4 };

    CQZ_CSSProperty_S_FontWeight(const CQZ_CSSProperty_S_FontWeight& other) : TQZ_CSSPropertyKind(other) {}
    // The kinds 1 to 4, or a weight from 100 to 900; 0 for anything else.
    static int32_t ParseKeyword(const CQZ_String& text);

    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void ApplyToText2(CQZ_CSSComputedText& record) override;
    void ExportICFBegin(CQZ_ICFWriter& writer) override;
    void ExportICFEnd(CQZ_ICFWriter& writer) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;

private:
    void WriteICFRecord(CQZ_ICFWriter& writer, const wchar_t* code);
};
