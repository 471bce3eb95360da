// Tests of "text-tab-stops" and "vertical-align": the tab-stop list, its CSS form, alignment depth, precedence and messages.
#include <gtest/gtest.h>

#include "DecorationTestSupport.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSTabStopProperties.h"
#include "QZ_HTMLTag.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Joins the stops in list order with a space between them, so one string comparison covers type,
// leader, repeat, length and, for decimal stops, the decimal character.
CQZ_String CSSOf(const CQZ_VTabStopList& stops)
{
    CQZ_String text;
    stops.WriteText(text);
    return text;
}

} // namespace

// Type and leader run on from word to word and a length closes a stop with them: in the first case
// "right" and "dotted" hold for 2in and 4in alike. "none" drops what came before it, so of 1in and
// 2in just 2in is left. A word such as ":" after "decimal" becomes the decimal character.
TEST(TabStopPropertyTests, TabStopLists)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        const wchar_t* mStops;
        bool mHasBar;
    };
    const Case cases[] = {
        {{L"right", L"dotted", L"2in", L"4in"}, L"tab-stop(right, dotted, 2in) tab-stop(right, dotted, 4in)", false},
        {{L"bar", L"1in"}, L"tab-stop(bar, normal, 1in)", true},
        {{L"tab-stop(bar, 1in)"}, L"tab-stop(bar, normal, 1in)", true},
        {{L"1in", L"none", L"2in"}, L"tab-stop(left, normal, 2in)", false},
        {{L"repeat", L"underlined", L"1cm"}, L"tab-stop(left, underlined, repeat, 1cm)", false},
        {{L"decimal", L":", L"2in"}, L"tab-stop(decimal, normal, 2in, ':')", false},
    };
    for (const Case& c : cases) {
        // The first value names the case in a failure, so a case needs at least one value.
        SCOPED_TRACE(QZ_TestNarrow(*c.mValues.begin()));
        auto tabs = QZ_TestDecoration(L"text-tab-stops", c.mValues);
        CQZ_CSSComputedBox box;
        // Goes through the computed box, so the stops are checked as a style receives them, not as
        // the property holds them.
        tabs->ApplyToBox(box);
        EXPECT_EQ(CQZ_String(c.mStops), CSSOf(box.mTabStops));
        EXPECT_EQ(c.mHasBar, box.mTabStops.HasBarStops());
    }
}

// "right" is set before the function and must still hold after it: the function's own "decimal"
// shapes its stop alone, and the plain 1in that follows comes out as right.
TEST(TabStopPropertyTests, TabStopFunctionsTakeNoRunningSettings)
{
    auto tabs = QZ_TestDecoration<CQZ_CSSProperty_S_TextTabStops>(L"text-tab-stops", {L"right"});
    CQZ_CSSValue* stop = QZ_TestValue(L"tab-stop(decimal, char, 3in)");
    // Arguments count from 0, so this is "char" in the second place. Its own argument "amp" names
    // the decimal character, which the written form shows as '&'.
    stop->GetArgument(1)->AddArgumentText(L"amp");
    tabs->AddValue(stop);
    tabs->AddValue(QZ_TestValue(L"1in"));
    EXPECT_EQ(CQZ_String(L"tab-stop(decimal, normal, 3in, '&') tab-stop(right, normal, 1in)"), CSSOf(tabs->GetStops()));
}

// "repeat" runs on like type and leader. After the 3cm stop, "decimal" replaces just the type, so
// the 5cm stop is also dashed and repeating, and it is written with the default '.'.
TEST(TabStopPropertyTests, TabStopsWrittenBackReadTheSame)
{
    auto tabs = QZ_TestDecoration<CQZ_CSSProperty_S_TextTabStops>(L"text-tab-stops", {L"center", L"dashed", L"repeat", L"3cm", L"decimal", L"5cm"});
    CQZ_String written = CSSOf(tabs->GetStops());
    auto again = QZ_TestDecoration<CQZ_CSSProperty_S_TextTabStops>(L"text-tab-stops", {});
    for (const CQZ_String& part : {CQZ_String(L"tab-stop(center, dashed, repeat, 3cm)"), CQZ_String(L"tab-stop(decimal, dashed, repeat, 5cm, '.')")})
        again->AddValue(QZ_TestValue(part));
    EXPECT_EQ(written, CSSOf(again->GetStops()));
}

// Validation goes on after the first bad word: "red" and "blue" each get a message, in the order
// given, and the good 1in between them gets none. One bad word is enough for a false result.
TEST(TabStopPropertyTests, EveryBadWordIsReported)
{
    CQZ_TestMessages messages;
    // Without line headers the text holds the messages alone and can be compared whole.
    messages.Get().mWantLineHeaders = false;
    EXPECT_FALSE(QZ_TestDecoration(L"text-tab-stops", {L"red", L"1in", L"blue"})->Validate(messages.Get()));
    EXPECT_EQ(CQZ_String(L"Invalid value for 'text-tab-stops': 'red'.\nInvalid value for 'text-tab-stops': 'blue'.\n"),
              messages.GetText());
    // An empty value list is valid and silent.
    CQZ_TestMessages none;
    EXPECT_TRUE(QZ_TestDecoration(L"text-tab-stops", {})->Validate(none.Get()));
    EXPECT_EQ(CQZ_String(), none.GetText());
}

TEST(TabStopPropertyTests, VerticalAlignNestsSuperscripts)
{
    auto super = QZ_TestDecoration(L"vertical-align", {L"super"});
    auto super2 = QZ_TestDecoration(L"vertical-align", {L"super"});
    auto sub = QZ_TestDecoration(L"vertical-align", {L"sub"});
    // One record takes all three declarations in turn, as nested elements would apply them, so the
    // order of the calls matters.
    CQZ_CSSComputedText record;
    super->ApplyToText(record);
    super2->ApplyToText(record);
    EXPECT_EQ(CQZ_CSSVerticalAlignValue::kSuper, record.mVerticalAlign.mKind);
    // The second "super" on the same record raises the depth to 1; "sub" after it starts again at
    // 0, not at 2.
    EXPECT_EQ(1, record.mVerticalAlign.mDepth);
    sub->ApplyToText(record);
    EXPECT_EQ(CQZ_CSSVerticalAlignValue::kSub, record.mVerticalAlign.mKind);
    EXPECT_EQ(0, record.mVerticalAlign.mDepth);

    // An equal value overrides nothing, even from another object. A different value of the same
    // property does, unless the other one is important, and a different property is left alone.
    EXPECT_FALSE(super->Overrides(*super2));
    EXPECT_FALSE(sub->Overrides(*QZ_TestDecoration(L"vertical-align", {L"sub"})));
    EXPECT_TRUE(sub->Overrides(*super));
    auto important = QZ_TestDecoration(L"vertical-align", {L"top"});
    important->SetImportant(true);
    EXPECT_FALSE(sub->Overrides(*important));
    EXPECT_FALSE(sub->Overrides(*QZ_TestDecoration(L"color", {L"red"})));
}

// Validity and the parsed value are checked apart. "3pt" is refused but still leaves kind 1 and
// its offset, while "wobble" leaves kind 0. "top bottom" is valid with a message, and the later
// word wins: kind 8, not the 7 of "top".
TEST(TabStopPropertyTests, VerticalAlignCacheAndValidation)
{
    struct Case
    {
        std::initializer_list<const wchar_t*> mValues;
        bool mValid;
        const wchar_t* mMessage;
        int32_t mKind;
        const wchar_t* mOffset;
        int32_t mReference, mExtent;
    };
    const Case cases[] = {
        {{L"50%"}, true, L"", 1, L"50%", 0, 0},
        {{L"3pt"}, false, L"Invalid value for 'vertical-align': '3pt'\n", 1, L"3pt", 0, 0},
        {{L"top", L"of", L"page", L"frame"}, true, L"", 7, L"", 2, 1},
        {{L"top", L"bottom"}, true, L"Found 'vertical-align' with value 'bottom': overriding previous value.\n", 8, L"", 0, 0},
        {{L"wobble"}, false, L"Invalid value for 'vertical-align': 'wobble'\n", 0, L"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(*c.mValues.begin()));
        auto align = QZ_TestDecoration<CQZ_CSSProperty_S_VerticalAlign>(L"vertical-align", c.mValues);
        CQZ_TestMessages messages;
        messages.Get().mWantLineHeaders = false;
        EXPECT_EQ(c.mValid, align->Validate(messages.Get()));
        EXPECT_EQ(CQZ_String(c.mMessage), messages.GetText());
        EXPECT_EQ(c.mKind, align->GetAlign().mKind);
        EXPECT_EQ(CQZ_String(c.mOffset), align->GetAlign().mOffset.GetText());
        EXPECT_EQ(c.mReference, align->GetAlign().mReference);
        EXPECT_EQ(c.mExtent, align->GetAlign().mExtent);
    }
    // "baseline" counts as none just when it stands alone; a second word is enough to change that.
    EXPECT_TRUE(QZ_TestDecoration(L"vertical-align", {L"baseline"})->IsNoneValue());
    EXPECT_FALSE(QZ_TestDecoration(L"vertical-align", {L"baseline", L"outside"})->IsNoneValue());
}

// The HTML attribute has fewer words than the property: "text-bottom" becomes "bottom" and
// "center" becomes "middle". Values without a counterpart, such as "sub", must leave the tag with
// no attribute at all.
TEST(TabStopPropertyTests, VerticalAlignHTMLForms)
{
    struct Case
    {
        const wchar_t* mValue;
        const wchar_t* mAlign; // null: no attribute
    };
    const Case cases[] = {
        {L"text-bottom", L"bottom"}, {L"center", L"middle"}, {L"top", L"top"}, {L"sub", nullptr}, {L"absolute-bottom", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mValue));
        // A fresh tag for each case, since the attribute count must start at 0.
        CQZ_HTMLTag tag(L"img");
        QZ_TestDecoration(L"vertical-align", {c.mValue})->SetHTMLAttributes(0, tag);
        if (c.mAlign)
            EXPECT_STREQ(c.mAlign, tag.GetAttributeText(L"align"));
        else
            EXPECT_EQ(0, tag.GetAttributeCount());
    }
    // Both exports write to one context, so the final text also shows that a property without
    // values adds nothing. Export keeps "text-top" as it is.
    CQZ_TestExportContext context;
    QZ_TestDecoration(L"vertical-align", {L"text-top"})->Export(0, context);
    QZ_TestDecoration(L"vertical-align", {})->Export(0, context);
    EXPECT_EQ(CQZ_String(L"align=\"text-top\""), context.GetText());
}
