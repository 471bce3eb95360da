// Tests of the property base: the id table, the factory, precedence, messages and export.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "CSSTestSupport.h"
#include "PropertyClassTestSupport.h"
#include "QZ_CSSPageFlowProperties.h"
#include "QZ_CSSPropertyTable.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_CSSProperty_S_Float.h"
#include "QZ_CSSProperty_S_ListStyle.h"
#include "QZ_CSSValue.h"
#include "QZ_CSSValueQuery.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

CQZ_String Upper(const wchar_t* text)
{
    CQZ_String upper(text);
    upper.MakeUpper();
    return upper;
}

// Letters at even positions are raised: "color" becomes "CoLoR" and "margin-left" becomes
// "MaRgIn-lEfT".
CQZ_String MixedCase(const wchar_t* text)
{
    CQZ_String mixed(text);
    for (int32_t i = 0; i < mixed.GetLength(); i += 2)
        mixed.SetAt(i, static_cast<wchar_t>(towupper(mixed[i])));
    return mixed;
}

// Names come out in lower case whatever spelling the declaration was made with. The single
// argument asks for single quotes around values that need quoting.
CQZ_String ExportOf(CQZ_CSSProperty& property, bool single = false)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    property.ExportDeclaration(context, single);
    return context.GetText();
}

} // namespace

TEST(CSSPropertyTable, HoldsOneRowPerClassAndTheParserNames)
{
    std::set<int32_t> ids;
    std::set<std::string> names;
    int32_t parserNames = 0;
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i) {
        const QZ_CSSPropertyRow& row = QZ_GetCSSPropertyRow(i);
        SCOPED_TRACE(row.mID);
        // insert reports false in second when the id is already in the set, so this fails on a
        // duplicate id.
        EXPECT_TRUE(ids.insert(row.mID).second);
        // Looking up the index by id must lead back to the row it came from.
        EXPECT_EQ(i, QZ_GetCSSPropertyRowIndex(row.mID));
        // Rows that the parser cannot name are left out of the name check, though their ids still
        // count above.
        if (!QZ_IsCSSParserRow(row))
            continue;
        ++parserNames;
        EXPECT_TRUE(names.insert(QZ_TestNarrow(row.mName)).second);
    }
    // 124 ids against 122 parser names means two rows have no name that the parser accepts. Both
    // numbers have to be changed when a row is added or removed.
    EXPECT_EQ(124, static_cast<int32_t>(ids.size()));
    EXPECT_EQ(122, parserNames);
    EXPECT_EQ(nullptr, QZ_FindCSSPropertyRowByName(L"<null>"));
    EXPECT_EQ(nullptr, QZ_FindCSSPropertyRowByName(nullptr));
    EXPECT_EQ(nullptr, QZ_FindCSSPropertyRowByID(7));
}

namespace {

// The plain answer: a scan of the rows, comparing as CQZ_String::EqualNoCase does.
const QZ_CSSPropertyRow* ScanForName(const wchar_t* name)
{
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i) {
        const QZ_CSSPropertyRow& row = QZ_GetCSSPropertyRow(i);
        // Rows without a parser name are skipped before comparing, so a text such as "<null>"
        // finds nothing here either.
        if (QZ_IsCSSParserRow(row) && CQZ_String(name).EqualNoCase(row.mName))
            return &row;
    }
    return nullptr;
}

// Every table name spelt right, in other cases, one letter short or long, one letter changed, and
// with a letter replaced by a non-ASCII one that some case foldings take for it.
std::vector<CQZ_String> NameSpellings(const wchar_t* name)
{
    static const wchar_t kLookalikes[] = {0x212A, 0x017F, 0x0130, 0x0131, 0xFF41, 0x00E9, 0x0000};
    CQZ_String text(name);
    // The first three spellings should be found; the other three are one letter too long or too
    // short. A name of n letters gives 6 + 7n spellings in all, so "color" gives 41.
    std::vector<CQZ_String> spellings = {text, Upper(name), MixedCase(name), QZ_ConcatStringWide(text, L"s"),
                                         text.Left(text.GetLength() - 1), QZ_ConcatWideString(L"-", text)};
    for (int32_t i = 0; i < text.GetLength(); ++i) {
        // Each change starts from a fresh copy, so a spelling differs from the real name in
        // exactly one position.
        CQZ_String changed(text);
        // A letter moves on to the next one, so "color" gives "dolor" first. z becomes a, since
        // the character after z is no letter.
        changed.SetAt(i, changed[i] == L'z' ? L'a' : static_cast<wchar_t>(changed[i] + 1));
        spellings.push_back(changed);
        // The zero at the end of the array stops this loop; a new character has to go in before
        // it.
        for (const wchar_t* lookalike = kLookalikes; *lookalike; ++lookalike) {
            CQZ_String foreign(text);
            foreign.SetAt(i, *lookalike);
            spellings.push_back(foreign);
        }
    }
    return spellings;
}

} // namespace

// The quick search is held against the plain scan for every spelling of every name, hits and
// misses alike. A changed spelling may happen to be another real name, so the scan decides what is
// right instead of a fixed expectation.
TEST(CSSPropertyTable, NameLookUpAnswersAsAScanOfTheRowsDoes)
{
    int32_t found = 0;
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i) {
        const QZ_CSSPropertyRow& row = QZ_GetCSSPropertyRow(i);
        if (!QZ_IsCSSParserRow(row))
            continue;
        for (const CQZ_String& spelling : NameSpellings(row.mName)) {
            SCOPED_TRACE(QZ_TestNarrow(spelling));
            const QZ_CSSPropertyRow* expected = ScanForName(spelling);
            EXPECT_EQ(expected, QZ_FindCSSPropertyRowByName(spelling));
            found += expected ? 1 : 0;
        }
    }
    // The agreement above would also hold if both searches found nothing, so the hits are counted.
    // Three letter cases give three hits a name, and the strict comparison asks for at least one
    // more from the altered spellings.
    EXPECT_LT(3 * kCSSPropertyParserNameCount, found) << "every name in three letter cases, and some near misses";
    // These names are expected to be missing without asking the scan, which covers the empty name
    // and a prefix that ends in a hyphen.
    for (const wchar_t* name : {L"", L"-", L"\u212Aerning", L"z-\u0130ndex", L"colour", L"font-"}) {
        SCOPED_TRACE(QZ_TestNarrow(name));
        EXPECT_EQ(nullptr, QZ_FindCSSPropertyRowByName(name));
    }
    // The search by name and the search by id must end at the same row object, not just at equal
    // rows.
    EXPECT_EQ(QZ_FindCSSPropertyRowByID(QZ_CSS_PROPERTY_Z_INDEX), QZ_FindCSSPropertyRowByName(L"Z-Index"));
}

TEST(CSSPropertyTable, ThePageBreakBaseIsRowZeroAndNeverMadeByName)
{
    const QZ_CSSPropertyRow* row = QZ_FindCSSPropertyRowByID(QZ_CSS_PROPERTY_NULL);
    ASSERT_NE(nullptr, row);
    // The factory cannot make this class by name, so it is constructed directly to compare its
    // traits with the row.
    CQZ_CSSProperty_S_PageBreak base;
    QZ_ExpectTraitsOfRow(base, *row);
    EXPECT_EQ(nullptr, QZ_CreateCSSProperty(L"<null>", CQZ_URL()));
}

TEST(CSSPropertyFactory, MakesEveryTableNameInAnyLetterCase)
{
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i) {
        const QZ_CSSPropertyRow& row = QZ_GetCSSPropertyRow(i);
        if (!QZ_IsCSSParserRow(row))
            continue;
        // The factory must give the same class for all three spellings, which the comparison with
        // the row's traits checks.
        const CQZ_String spellings[] = {CQZ_String(row.mName), Upper(row.mName), MixedCase(row.mName)};
        for (const CQZ_String& spelling : spellings) {
            SCOPED_TRACE(QZ_TestNarrow(spelling));
            std::unique_ptr<CQZ_CSSProperty> property(QZ_CreateCSSProperty(spelling, CQZ_URL()));
            // ASSERT ends the test on a null pointer, since the next line dereferences it.
            ASSERT_NE(nullptr, property);
            QZ_ExpectTraitsOfRow(*property, row);
        }
    }
    EXPECT_EQ(nullptr, QZ_CreateCSSProperty(L"colour", CQZ_URL()));
    EXPECT_EQ(nullptr, QZ_CreateCSSProperty(nullptr, CQZ_URL()));
}

TEST(CSSPropertyFactory, TraitsOfChosenRows)
{
    struct Case
    {
        const wchar_t* mName;
        // The rows below are filled in by position, so a new flag has to be added to the struct,
        // to every row and to the checks in the same order.
        bool mInherited, mByInline, mFromColumn, mKeptOnSplit, mApplicable, mLayout, mRule, mCells;
        int32_t mPass;
    };
    // These answers are written out by hand and do not come from the table, so a wrong flag in the
    // table shows here. Of these rows only page-break-inside is not kept on a split, only based-on
    // is not applicable, only cell-padding-top goes to cells, and only margin-left belongs to pass
    // 2.
    const Case cases[] = {
        {L"color", true, true, true, true, true, false, false, false, 1},
        {L"margin-left", false, false, true, true, true, true, false, false, 2},
        {L"width", false, false, false, true, true, true, false, false, 1},
        {L"text-align", true, false, true, true, true, true, false, false, 1},
        {L"based-on", false, false, true, true, false, true, true, false, 1},
        {L"page-break-inside", false, false, true, false, true, true, false, false, 1},
        {L"cell-padding-top", true, true, true, true, true, true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        // The result is used without a null check, so every name in the rows must be one the
        // factory knows.
        std::unique_ptr<CQZ_CSSProperty> property(QZ_CreateCSSProperty(c.mName, CQZ_URL()));
        EXPECT_EQ(c.mInherited, property->IsInherited());
        EXPECT_EQ(c.mByInline, property->IsInheritedByInline());
        EXPECT_EQ(c.mFromColumn, property->IsInheritedFromColumn());
        EXPECT_EQ(c.mKeptOnSplit, property->IsKeptOnSplit());
        EXPECT_EQ(c.mApplicable, property->IsApplicable());
        EXPECT_EQ(c.mLayout, property->AffectsLayout());
        EXPECT_EQ(c.mRule, property->IsRuleAttribute());
        EXPECT_EQ(c.mCells, property->IsInheritedByCells());
        EXPECT_EQ(c.mPass, property->GetICFPass());
    }
}

TEST(CSSPropertyFactory, RegisteredMakerReplacesTheClassMaker)
{
    // The test class keeps the base's answer "inherited"; the table says "float" is not.
    class CQZ_TestFloat : public CQZ_CSSProperty
    {
    public:
        // Only the id and the name are overridden, so IsInherited gives the base answer, which
        // tells this class from the usual one.
        int32_t GetID() const override { return QZ_CSS_PROPERTY_FLOAT; }
        const wchar_t* GetName() const override { return L"float"; }
    };
    // The maker is registered by id and stays in force beyond this test until it is replaced.
    QZ_RegisterCSSPropertyMaker(QZ_CSS_PROPERTY_FLOAT, [](const CQZ_URL&) -> CQZ_CSSProperty* {
        return new CQZ_TestFloat;
    });
    std::unique_ptr<CQZ_CSSProperty> made(QZ_CreateCSSProperty(L"FLOAT", CQZ_URL()));
    // An EXPECT that fails lets the test run on, so the usual maker is still put back below.
    EXPECT_TRUE(made->IsInherited());
    // This puts the usual maker back; without it every "float" made later in the process would be
    // the test class.
    QZ_RegisterCSSPropertyMaker(QZ_CSS_PROPERTY_FLOAT, &QZ_MakeCSSProperty<CQZ_CSSProperty_S_Float>);
    std::unique_ptr<CQZ_CSSProperty> again(QZ_CreateCSSProperty(L"float", CQZ_URL()));
    EXPECT_FALSE(again->IsInherited());
    EXPECT_TRUE(again->IsFrameProperty());
}

// Only the classes that resolve url(...) values keep the parser's base URL, and every row that says so is one.
TEST(CSSPropertyFactory, URLValuedClassesAreMadeWithTheBaseURL)
{
    struct Case
    {
        const wchar_t* mName;
        // GetBaseURL is reached through the concrete class, so each row brings a function that
        // casts to it. The cast is not checked at run time, so the class must be the one the
        // factory makes for that name.
        const CQZ_URL& (*mBaseOf)(CQZ_CSSProperty& property);
    };
    const Case cases[] = {
        {L"background", [](CQZ_CSSProperty& p) -> const CQZ_URL& { return static_cast<CQZ_CSSProperty_S_Background&>(p).GetBaseURL(); }},
        {L"background-internal", [](CQZ_CSSProperty& p) -> const CQZ_URL& { return static_cast<CQZ_CSSProperty_S_Background&>(p).GetBaseURL(); }},
        {L"background-image", [](CQZ_CSSProperty& p) -> const CQZ_URL& { return static_cast<CQZ_CSSProperty_S_BackgroundImage&>(p).GetBaseURL(); }},
        {L"list-style", [](CQZ_CSSProperty& p) -> const CQZ_URL& { return static_cast<CQZ_CSSProperty_S_ListStyle&>(p).GetBaseURL(); }},
        {L"list-style-image", [](CQZ_CSSProperty& p) -> const CQZ_URL& { return static_cast<CQZ_CSSProperty_S_ListStyleImage&>(p).GetBaseURL(); }},
        {L"format", [](CQZ_CSSProperty& p) -> const CQZ_URL& { return static_cast<CQZ_CSSProperty_S_Format&>(p).GetBaseURL(); }},
    };
    // This set comes from the table's flags and the set "made" from the rows above. Comparing them
    // at the end fails both for a flagged row without a case and for a case whose row lacks the
    // flag.
    std::set<int32_t> urlRows;
    for (int32_t i = 0; i < kCSSPropertyRowCount; ++i)
        if (QZ_GetCSSPropertyRow(i).Has(kCSSTraitURLValued))
            urlRows.insert(QZ_GetCSSPropertyRow(i).mID);
    const CQZ_URL base(L"http://example.com/styles/", false);
    std::set<int32_t> made;
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.mName));
        std::unique_ptr<CQZ_CSSProperty> property(QZ_CreateCSSProperty(c.mName, base));
        ASSERT_NE(nullptr, property);
        made.insert(property->GetID());
        // The base URL is compared as text with the one given to the factory, which shows that it
        // reached the object.
        EXPECT_EQ(base.GetText(), c.mBaseOf(*property).GetText());
    }
    EXPECT_EQ(urlRows, made);
}

TEST(CSSProperty, OverridesByIdAndImportance)
{
    auto red = QZ_TestDeclaration(L"color", {L"red"});
    auto blue = QZ_TestDeclaration(L"color", {L"blue"});
    auto strong = QZ_TestDeclaration(L"color", {L"green"}, true);
    auto strong2 = QZ_TestDeclaration(L"color", {L"lime"}, true);
    auto background = QZ_TestDeclaration(L"background-color", {L"red"});
    struct Case
    {
        const char* mWhat;
        // The rows borrow their pointers; the declarations above own the objects and outlive the
        // table.
        const CQZ_CSSProperty* mThis;
        const CQZ_CSSProperty* mOther;
        bool mOverrides;
    };
    // Overriding needs the same id, and a normal declaration cannot override an important one. Two
    // of equal importance override each other in both directions, so the caller has to decide by
    // their order which is the incoming one. A property does not override itself.
    const Case cases[] = {
        {"normal over normal", red.get(), blue.get(), true},
        {"normal over normal, other way", blue.get(), red.get(), true},
        {"important over normal", strong.get(), red.get(), true},
        {"normal over important", red.get(), strong.get(), false},
        {"important over important", strong.get(), strong2.get(), true},
        {"other id", red.get(), background.get(), false},
        {"itself", red.get(), red.get(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        EXPECT_EQ(c.mOverrides, c.mThis->Overrides(*c.mOther));
    }
}

TEST(CSSProperty, CopiesKeepMarksAndOriginAndRebuildTheirCache)
{
    auto size = QZ_TestDeclaration(L"font-size", {L"12pt"}, true);
    size->SetFromHTMLAttribute(true);
    size->SetOrigin(QZ_CSS_ORIGIN_BODY);
    // The cache of the original is brought up to date first. The copy must still report changed
    // values, which shows that it does not take over the finished cache.
    size->UpdateCache();
    std::unique_ptr<CQZ_CSSProperty> copy(size->Clone());
    EXPECT_TRUE(copy->IsImportant());
    EXPECT_TRUE(copy->IsFromHTMLAttribute());
    EXPECT_EQ(QZ_CSS_ORIGIN_BODY, copy->GetOrigin());
    EXPECT_TRUE(copy->HaveValuesChanged());
    // The values are cloned as well, so changing the copy's text below leaves the original at
    // 12pt.
    EXPECT_NE(copy->GetValueAt(0), size->GetValueAt(0));

    // A null text changes nothing: the one value remains.
    copy->SetValueText(nullptr);
    EXPECT_EQ(1, copy->GetValueCount());
    // Setting a text replaces the value instead of adding a second one.
    copy->SetValueText(L"14pt");
    EXPECT_EQ(CQZ_String(L"14pt"), copy->GetValueAt(0)->GetText());
    EXPECT_FALSE(copy->Equals(*size));
    // 12PT equals 12pt because case is ignored, so the two are equal again until the important
    // mark is taken off.
    copy->SetValueText(L"12PT");
    EXPECT_TRUE(copy->Equals(*size));
    copy->SetImportant(false);
    EXPECT_FALSE(copy->Equals(*size));
}

TEST(CSSProperty, WritesDeclarationsImportantMarksAndDiscards)
{
    auto empty = QZ_TestDeclaration(L"color", {});
    // A declaration without values is still written, with nothing between the colon and the
    // semicolon.
    EXPECT_EQ(CQZ_String(L"color: ;"), ExportOf(*empty));
    auto margin = QZ_TestDeclaration(L"Margin", {L"1pt", L"2pt"});
    EXPECT_EQ(CQZ_String(L"margin: 1pt 2pt;"), ExportOf(*margin));
    auto family = QZ_TestDeclaration(L"font-family", {L"Times New"}, true);
    // The space in the family name calls for quotes, and the argument true makes them single. The
    // tab and the spaces around the important mark are part of the expected output.
    EXPECT_EQ(CQZ_String(L"font-family: 'Times New'\t ! important ;"), ExportOf(*family, true));

    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    // The discard list has an effect only while the flag is set, so the list is filled first and
    // the flag is then switched on and later off.
    context.GetDiscardList().Add(L"margin");
    context.SetFlag(CQZ_ExportContext::kDiscardCSSProperties, true);
    margin->ExportDeclaration(context, false);
    EXPECT_EQ(CQZ_String(L""), context.GetText());
    auto upper = QZ_TestDeclaration(L"MARGIN-top", {L"1pt"});
    // The letter case of an entry counts: MARGIN-TOP in the list does not hold back the property
    // written as margin-top.
    context.GetDiscardList().Add(L"MARGIN-TOP");
    upper->ExportDeclaration(context, false);
    EXPECT_EQ(CQZ_String(L"margin-top: 1pt;"), context.GetText());
    context.ClearText();
    context.SetFlag(CQZ_ExportContext::kDiscardCSSProperties, false);
    // The entry for margin is still in the list, but with the flag off the declaration is written
    // again.
    margin->ExportDeclaration(context, false);
    EXPECT_EQ(CQZ_String(L"margin: 1pt 2pt;"), context.GetText());

    context.ClearText();
    auto four = QZ_TestDeclaration(L"padding", {L"1pt", L"2pt", L"3pt", L"4pt"});
    // The two numbers are the first and last value to write, counted from 0 and both included: 1
    // to 2 of four values gives 2pt and 3pt.
    four->ExportValues(context, false, 1, 2);
    EXPECT_EQ(CQZ_String(L"2pt 3pt"), context.GetText());
}

TEST(CSSProperty, ValueTextAnswersItsOwnIdOnly)
{
    auto family = QZ_TestDeclaration(L"font-family", {L"Times New", L"serif"});
    CQZ_CSSValueQuery other(nullptr, QZ_CSS_PROPERTY_COLOR);
    EXPECT_FALSE(family->ExportValueByID(other));
    // A query for another id is left without an answer, so it can be passed on to the next
    // property.
    EXPECT_EQ(nullptr, other.mAnswer);
    CQZ_CSSValueQuery query(nullptr, QZ_CSS_PROPERTY_FONT_FAMILY);
    EXPECT_TRUE(family->ExportValueByID(query));
    EXPECT_EQ(family.get(), query.mAnswer);
    // The family name with a space gets double quotes, and families are joined by a comma, unlike
    // the margin values, which are separated by a space.
    EXPECT_EQ(CQZ_String(L"\"Times New\", serif"), query.mText);
    CQZ_String last;
    // A last index of -1 means up to the end, so starting at 1 leaves out Times New and writes
    // serif.
    family->ExportValuesToText(last, nullptr, false, 1, -1);
    EXPECT_EQ(CQZ_String(L"serif"), last);
}

TEST(CSSProperty, UniformMessagesWithAndWithoutNotes)
{
    auto property = QZ_TestDeclaration(L"margin", {L"10px", L"red"});
    // Both references point at values owned by the property, which must stay unchanged while the
    // rows are run.
    const CQZ_CSSValue& first = *property->GetValueAt(0);
    const CQZ_CSSValue& second = *property->GetValueAt(1);
    struct Case
    {
        const char* mWhat;
        // All report functions are called through one signature; those that need fewer values
        // leave the extra parameters unnamed.
        void (*mReport)(CQZ_CSSProperty&, CQZ_ParserMessages&, const CQZ_CSSValue&, const CQZ_CSSValue&);
        const wchar_t* mWithNotes;
        const wchar_t* mWithoutNotes;
    };
    // The two expected texts show which reports depend on notes: no values, too few values and
    // overriding are silent without them. The overriding report does so even though it starts with
    // "***" like the errors. The last two rows differ only in the full stop that the flag adds.
    const Case cases[] = {
        {"no values", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue&, const CQZ_CSSValue&) { p.ReportNoValues(m); },
         L"Note. At or near line 1:\nFound 'margin' property with no values.\n", L""},
        {"too few", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue&, const CQZ_CSSValue&) { p.ReportTooFewValues(m); },
         L"Note. At or near line 1:\nFound 'margin:' property with too few values.\n", L""},
        {"too many for count", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue&, const CQZ_CSSValue&) { p.ReportTooManyValuesForCount(m); },
         L"*** At or near line 1:\nFound 'margin:' property with too many values.\n",
         L"*** At or near line 1:\nFound 'margin:' property with too many values.\n"},
        {"too many", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue&, const CQZ_CSSValue&) { p.ReportTooManyValues(m); },
         L"*** At or near line 1:\nFound 'margin' property with too many values.\n",
         L"*** At or near line 1:\nFound 'margin' property with too many values.\n"},
        {"overriding", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue& a, const CQZ_CSSValue&) { p.ReportOverriding(m, a); },
         L"*** At or near line 1:\nFound 'margin' with value '10px' overriding previous value.\n", L""},
        {"conflict", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue& a, const CQZ_CSSValue& b) { p.ReportConflict(m, a, b); },
         L"*** At or near line 1:\nConflicting values for 'margin': '10px' and 'red'\n",
         L"*** At or near line 1:\nConflicting values for 'margin': '10px' and 'red'\n"},
        {"invalid with stop", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue&, const CQZ_CSSValue& b) { p.ReportInvalidValue(m, b, true); },
         L"*** At or near line 1:\nInvalid value for 'margin': 'red'.\n", L"*** At or near line 1:\nInvalid value for 'margin': 'red'.\n"},
        {"invalid", [](CQZ_CSSProperty& p, CQZ_ParserMessages& m, const CQZ_CSSValue&, const CQZ_CSSValue& b) { p.ReportInvalidValue(m, b, false); },
         L"*** At or near line 1:\nInvalid value for 'margin': 'red'\n", L"*** At or near line 1:\nInvalid value for 'margin': 'red'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        // Each report goes to two collectors, one with notes and one without, so a single row
        // checks both behaviours.
        CQZ_TestMessages withNotes(true), withoutNotes(false);
        c.mReport(*property, withNotes.Get(), first, second);
        c.mReport(*property, withoutNotes.Get(), first, second);
        EXPECT_EQ(CQZ_String(c.mWithNotes), withNotes.GetText());
        EXPECT_EQ(CQZ_String(c.mWithoutNotes), withoutNotes.GetText());
    }
}

TEST(CSSProperty, SharedLengthValidators)
{
    struct Case
    {
        const char* mWhat;
        // An initializer_list only refers to its elements. They live as long as the array of
        // cases, so the lists must be read from there.
        std::initializer_list<const wchar_t*> mValues;
        bool mOrAuto;
        bool mValid;
        const wchar_t* mMessage;
    };
    // Five values fail on the count, and the red among them brings no second message. An empty
    // declaration passes with just a note. A bare 12 is rejected but a bare 0 is accepted, and
    // auto passes in any letter case when the validator allows it.
    const Case cases[] = {
        {"five values", {L"1pt", L"red", L"3pt", L"4pt", L"5pt"}, false, false,
         L"*** At or near line 1:\nFound 'margin:' property with too many values.\n"},
        {"a colour", {L"10px", L"red"}, false, false,
         L"*** At or near line 1:\nInvalid value for 'margin': 'red'\nExpected: <length> | <percentage>\n"},
        {"auto without auto", {L"auto"}, false, false,
         L"*** At or near line 1:\nInvalid value for 'margin': 'auto'\nExpected: <length> | <percentage>\n"},
        {"auto", {L"AUTO", L"50%", L"0"}, true, true, L""},
        {"a bare number", {L"12"}, true, false,
         L"*** At or near line 1:\nInvalid value for 'margin': '12'\nExpected: <length> | <percentage> | auto\n"},
        {"none", {}, false, true, L"Note. At or near line 1:\nFound 'margin:' property with too few values.\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        auto margin = QZ_TestDeclaration(L"margin", c.mValues);
        // Collected with the default setting, the text includes notes, which the row without
        // values needs.
        CQZ_TestMessages messages;
        // Both validators get the limits 1 and 4 for the number of values; they differ in
        // accepting auto and in the line that lists what was expected.
        bool valid = c.mOrAuto ? margin->ValidateLengthOrAuto(messages.Get(), 1, 4)
                               : margin->ValidateLength(messages.Get(), 1, 4);
        EXPECT_EQ(c.mValid, valid);
        EXPECT_EQ(CQZ_String(c.mMessage), messages.GetText());
    }
}
