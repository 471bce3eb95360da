// The tab-stop and vertical-align properties ("text-tab-stops", "vertical-align").
#pragma once

#include <cstdint>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyKind.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_VTabStop.h"

// Declares two properties that parse their words into a cached member and hand it to a computed
// record, tab stops to the box and vertical alignment to the text. Each getter refreshes its cache
// before returning a reference to it, so the referenced object can change after the values do. The
// Word enums name the codes shared by the keyword tables and the parsing code.
class CQZ_CSSProperty_S_TextTabStops : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_TextTabStops, QZ_CSS_PROPERTY_TEXT_TAB_STOPS>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum Word : int32_t
    {
        kInvalid = 0,
        kFirstKind = 1,  // 1 to 5: left, right, center, decimal, bar
        kFirstLeader = 6, // 6 to 9: normal, dotted, dashed, underlined
        // Codes 10, 11 and 13 have no keyword; ClassifyValue assigns them from the form of the
        // value.
        kCharacter = 10,
        kPosition = 11,
        kNone = 12,
        kTabStop = 13,
        kRepeat = 14,
    };

    CQZ_CSSProperty_S_TextTabStops(const CQZ_CSSProperty_S_TextTabStops& other) : TQZ_CSSPropertyKind(other), mStops(other.mStops) {}
    static int32_t ClassifyValue(const CQZ_CSSValue& value);

    bool Validate(CQZ_ParserMessages& messages) override;
    void UpdateCache() override;
    void ApplyToBox(CQZ_CSSComputedBox& record) override;

    const CQZ_VTabStopList& GetStops() { UpdateCache(); return mStops; }

private:
    // Also raises the list's bar flag when an argument is "bar", which is why it isn't static.
    CQZ_VTabStop* MakeStopFromFunction(const CQZ_CSSValue& function);

    CQZ_VTabStopList mStops;
};

class CQZ_CSSProperty_S_VerticalAlign : public TQZ_CSSPropertyKind<CQZ_CSSProperty_S_VerticalAlign, QZ_CSS_PROPERTY_VERTICAL_ALIGN>
{
public:
    using TQZ_CSSPropertyKind::TQZ_CSSPropertyKind;

    enum Word : int32_t
    {
        // Lies inside the 1 to 12 span of position words, so code that tests that span must rule
        // it out first.
        kQuantity = 10,
        kOf = 13,
        kFirstReference = 14, // 14 to 16: block, column, page
        kFirstExtent = 17,    // 17, 18: bounds, frame
        kInside = 19,
        kOutside = 20,
    };

    // Carries the parsed alignment over along with the base property.
    CQZ_CSSProperty_S_VerticalAlign(const CQZ_CSSProperty_S_VerticalAlign& other) : TQZ_CSSPropertyKind(other), mAlign(other.mAlign) {}
    static int32_t ParseKeyword(const CQZ_String& text);

    bool Validate(CQZ_ParserMessages& messages) override;
    bool IsNoneValue() override;
    // Two superscripts, or two subscripts, never replace each other: both apply and nest.
    bool Overrides(const CQZ_CSSProperty& other) const override;
    void UpdateCache() override;
    void ApplyToText(CQZ_CSSComputedText& record) override;
    void Export(int32_t ignored, CQZ_ExportContext& context) override;
    void SetHTMLAttributes(int32_t mode, CQZ_HTMLTag& tag) override;

    const CQZ_CSSVerticalAlignValue& GetAlign() { UpdateCache(); return mAlign; }

private:
    // Static and free of the cache, so that the const Overrides can parse both its own property
    // and the other one.
    static CQZ_CSSVerticalAlignValue ReadAlign(const CQZ_CSSProperty& property);

    // Written by UpdateCache; read it through GetAlign so that it matches the current values.
    CQZ_CSSVerticalAlignValue mAlign;
};
