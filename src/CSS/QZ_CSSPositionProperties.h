// The position, overflow, visibility, z-index and next-class properties, and the property of an unknown name.
#pragma once

#include <cstdint>

#include "QZ_CSSKeywordCodeProperty.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_String.h"

class CQZ_CSSValue;

struct QZ_CSSPositionKeywords : TQZ_CSSLastKeywordCode<QZ_CSSPositionKeywords> { static const QZ_CSSKeywordCode kCodes[3]; };
struct QZ_CSSOverflowKeywords : TQZ_CSSLastKeywordCode<QZ_CSSOverflowKeywords> { static const QZ_CSSKeywordCode kCodes[4]; };
struct QZ_CSSVisibilityKeywords : TQZ_CSSLastKeywordCode<QZ_CSSVisibilityKeywords> { static const QZ_CSSKeywordCode kCodes[3]; };

// "static", "relative", "absolute" into the layout record's position; the reader answers
// absolute 2, relative 1, static 3.
class CQZ_CSSProperty_S_Position
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Position, QZ_CSS_PROPERTY_POSITION, TQZ_CSSKeywordCodeProperty<QZ_CSSPositionKeywords>>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

// "visible", "auto", "hidden", "scroll" into the layout record's overflow; the reader answers
// auto 1, visible 2, hidden 4, scroll 5.
class CQZ_CSSProperty_S_Overflow
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Overflow, QZ_CSS_PROPERTY_OVERFLOW, TQZ_CSSKeywordCodeProperty<QZ_CSSOverflowKeywords>>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

// "inherit", "visible", "hidden" into the layout record's visibility; inherited. The reader
// answers inherit 1, visible 2, hidden 3.
class CQZ_CSSProperty_S_Visibility
    : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Visibility, QZ_CSS_PROPERTY_VISIBILITY, TQZ_CSSKeywordCodeProperty<QZ_CSSVisibilityKeywords>>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;
};

// "auto" or one integer.
class CQZ_CSSProperty_S_ZIndex : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_ZIndex, QZ_CSS_PROPERTY_Z_INDEX>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum : uint32_t { kAuto = 1u << 0 };

    // auto 1, a number without unit 2, else 0.
    static int32_t ClassifyValue(const CQZ_CSSValue& value);

    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    void UpdateCache() override;
    void ApplyToLayout(CQZ_CSSComputedLayout& record) override;

    uint32_t GetFlags() const { return mZFlags; }
    int32_t GetInteger() const { return mInteger; }

private:
    uint32_t mZFlags = kAuto;
    int32_t mInteger = 0;
};

// The style class a new paragraph gets after this one; computes nothing.
class CQZ_CSSProperty_S_NextClass : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_NextClass, QZ_CSS_PROPERTY_NEXT_CLASS>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;
    CQZ_CSSProperty_S_NextClass(const CQZ_CSSProperty_S_NextClass& other) : TQZ_CSSPropertyKind(other) {}

    void UpdateCache() override;

    const CQZ_String& GetClassName() const { return mClassName; }

private:
    CQZ_String mClassName;
};

// A declaration whose name the parser does not know, kept so that it is written back.
class CQZ_CSSProperty_S_Unknown : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_Unknown, QZ_CSS_PROPERTY_UNKNOWN>
{
public:
    explicit CQZ_CSSProperty_S_Unknown(const CQZ_String& name) : mName(name) {}

    const wchar_t* GetName() const override { return mName; }

private:
    CQZ_String mName;
};
