// Tests of element local styles: presentational attributes as declarations, the "style" attribute in and out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "CSSParserTestSupport.h"
#include "CSSTestSupport.h"
#include "QZ_CSSElementStyle.h"
#include "QZ_CSSInheritedLists.h"
#include "QZ_CSSProperty_S_Background.h"
#include "QZ_HTMLTag.h"
#include "QZ_ICFWriter.h"
#include "QZ_ParserMessages.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Writes the declarations in list order as "{ name: value; }", so one comparison checks names,
// values and order.
CQZ_String Dump(const CQZ_CSSElementStyle& style)
{
    CQZ_String out;
    QZ_TestAppendDeclarations(out, style.GetDeclarations());
    return out;
}

// Returns exactly what the export writes, including the blank before the attribute. A null name
// writes the plain "style" attribute.
CQZ_String StyleAttribute(CQZ_CSSElementStyle& style, const wchar_t* name)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    style.ExportStyleAttribute(context, name);
    return context.GetText();
}

// A declaration of one interchange pass that writes a field when it begins and when it ends.
class CPassProperty : public CQZ_CSSProperty
{
public:
    explicit CPassProperty(int32_t pass) : mPass(pass) {}

    // The pass decides whether ExportICFBegin of the element style reaches this declaration at
    // all.
    int32_t GetICFPass() const override { return mPass; }
    void ExportICFBegin(CQZ_ICFWriter& writer) override { writer.WriteField(mPass == 1 ? L"B1" : L"B2"); }
    void ExportICFEnd(CQZ_ICFWriter& writer) override { writer.WriteField(mPass == 1 ? L"E1" : L"E2"); }

private:
    int32_t mPass;
};

} // namespace

TEST(ElementStyle, ThePresentationalAttributeTableHasNineRows)
{
    // Rows run from 0 to 8, so index 9 is the first one past the end and gives null.
    EXPECT_EQ(9, QZ_GetCSSPresentationalAttributeCount());
    const wchar_t* property = nullptr;
    EXPECT_EQ(CQZ_String(L"bgcolor"), CQZ_String(QZ_GetCSSPresentationalAttributeAt(1, &property)));
    EXPECT_EQ(CQZ_String(L"background-color"), CQZ_String(property));
    EXPECT_EQ(nullptr, QZ_GetCSSPresentationalAttributeAt(9, &property));
}

TEST(ElementStyle, BgcolorGainsAHashOnlyForATextThatIsNoColourName)
{
    // FF0000 is no colour name and gains the hash, while red and 3DFace are names and stay as
    // written. A text that already has its hash gets no second one, and an empty text still makes
    // a declaration, with an empty value.
    const struct
    {
        const wchar_t* attribute;
        const wchar_t* declarations;
    } cases[] = {
        {L"FF0000", L"{ background-color: #FF0000; }"},
        {L"red", L"{ background-color: red; }"},
        {L"3DFace", L"{ background-color: 3DFace; }"}, // a system colour that reads as hexadecimal
        {L"#00FF00", L"{ background-color: #00FF00; }"},
        {L"", L"{ background-color: ; }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.attribute));
        CQZ_HTMLTag tag(L"TD");
        tag.SetAttributeText(L"bgcolor", c.attribute);
        CQZ_CSSElementStyle style;
        style.ImportHTMLAttributes(tag, CQZ_ParserMessages());
        EXPECT_EQ(CQZ_String(c.declarations), Dump(style));
        // The attribute leaves the tag once it has become a declaration, so the same colour isn't
        // held in two places.
        EXPECT_FALSE(tag.HasAttribute(L"bgcolor"));
        ASSERT_EQ(1, style.GetDeclarations().GetSize());
        CQZ_CSSProperty* property = style.GetDeclarations().GetProperty(0);
        // The declaration counts as the element's own but stays marked as coming from an
        // attribute, which tells it from one written in a "style" attribute.
        EXPECT_EQ(QZ_CSS_ORIGIN_ELEMENT, property->GetOrigin());
        EXPECT_TRUE(property->IsFromHTMLAttribute());
    }
}

TEST(ElementStyle, BackgroundBecomesAnImageWithTheContextsBaseURLRepeatAndScroll)
{
    CQZ_HTMLTag tag(L"BODY");
    tag.SetAttributeText(L"background", L"images/back.gif");
    // Set after background, yet its declaration comes first in the result: the order of the
    // declarations doesn't follow that of the attributes on the tag.
    tag.SetAttributeText(L"clear", L"all");
    CQZ_ParserMessages context;
    context.mBaseURL.SetText(L"http://example.test/site/");
    CQZ_CSSElementStyle style;
    style.ImportHTMLAttributes(tag, context);
    EXPECT_EQ(CQZ_String(L"{ clear: all; background-image: url(images/back.gif); background-repeat: repeat;"
                         L" background-attachment: scroll; }"),
              Dump(style));
    EXPECT_EQ(0, tag.GetAttributeCount());
    // Index 1 is the image because clear stands at 0. The address stays relative in the text, so
    // the declaration has to carry the context's base URL for it to be resolved later.
    auto* image = dynamic_cast<CQZ_CSSProperty_S_BackgroundImage*>(style.GetDeclarations().GetProperty(1));
    ASSERT_NE(nullptr, image);
    EXPECT_TRUE(image->GetBaseURL().EqualsText(context.mBaseURL));
}

TEST(ElementStyle, SizesTakeTheUnitOfTheUnitsAttribute)
{
    // With no units, or with "pixels", a bare number gets px; another text such as "en" is put
    // behind the number as it stands, so 50 becomes 50en. A width of 50% has its unit already and
    // keeps it, while the height beside it still becomes 20px.
    const struct
    {
        const wchar_t* units;
        const wchar_t* width;
        const wchar_t* declarations;
    } cases[] = {
        {nullptr, L"50", L"{ width: 50px; height: 20px; border-spacing: 2px; cell-padding: 3px; }"},
        {L"pixels", L"50", L"{ width: 50px; height: 20px; border-spacing: 2px; cell-padding: 3px; }"},
        {L"en", L"50", L"{ width: 50en; height: 20en; border-spacing: 2en; cell-padding: 3en; }"},
        {nullptr, L"50%", L"{ width: 50%; height: 20px; border-spacing: 2px; cell-padding: 3px; }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units ? QZ_TestNarrow(c.units) : std::string("no units"));
        CQZ_HTMLTag tag(L"TABLE");
        if (c.units)
            tag.SetAttributeText(L"units", c.units);
        tag.SetAttributeText(L"width", c.width);
        tag.SetAttributeText(L"height", L"20");
        tag.SetAttributeText(L"cellspacing", L"2");
        tag.SetAttributeText(L"cellpadding", L"3");
        CQZ_CSSElementStyle style;
        CQZ_ParserMessages context;
        // The calls follow the order of the expected text: each import adds its declaration at the
        // end of the list.
        style.ImportWidthAttribute(tag, context);
        style.ImportHeightAttribute(tag, context);
        style.ImportCellspacingAttribute(tag, context);
        style.ImportCellpaddingAttribute(tag, context);
        EXPECT_EQ(CQZ_String(c.declarations), Dump(style));
        // The four sizes leave the tag but units stays, since each of the four imports has to read
        // it.
        EXPECT_EQ(c.units ? 1 : 0, tag.GetAttributeCount());
    }
}

// Both attributes map to the same property and neither replaces the other: align is added first
// and halign behind it.
TEST(ElementStyle, AlignAndHalignGiveTwoTextAligns)
{
    CQZ_HTMLTag tag(L"P");
    tag.SetAttributeText(L"align", L"center");
    tag.SetAttributeText(L"halign", L"right");
    CQZ_CSSElementStyle style;
    style.ImportAlignAttributes(tag, CQZ_ParserMessages());
    EXPECT_EQ(CQZ_String(L"{ text-align: center; text-align: right; }"), Dump(style));
}

TEST(ElementStyle, WithConversionOffTheAttributesLeaveAndNothingIsAdded)
{
    CQZ_HTMLTag tag(L"TD");
    tag.SetAttributeText(L"bgcolor", L"red");
    tag.SetAttributeText(L"width", L"5");
    CQZ_ParserMessages context;
    // Turning conversion off doesn't keep the attributes: they are taken off the tag as usual and
    // their values are dropped. This holds for the general import and for the separate one for
    // width.
    context.mConvertPresentationalAttributes = false;
    CQZ_CSSElementStyle style;
    style.ImportHTMLAttributes(tag, context);
    style.ImportWidthAttribute(tag, context);
    EXPECT_EQ(0, style.GetDeclarations().GetSize());
    EXPECT_EQ(0, tag.GetAttributeCount());
}

TEST(ElementStyle, TheStyleAttributeLeavesTheTagOnlyWhenItParsedCleanly)
{
    // An unknown property name or a bad value still becomes a declaration, but the attribute then
    // stays on the tag, so its text as written isn't lost. The good declaration beside "colour" is
    // imported all the same.
    const struct
    {
        const wchar_t* style;
        const wchar_t* declarations;
        bool stays;
    } cases[] = {
        {L"color: red; margin-left: 1in", L"{ text-align: left; color: red; margin-left: 1in; }", false},
        {L"colour: red; margin-left: 1in", L"{ text-align: left; colour: red; margin-left: 1in; }", true},
        {L"z-index: high", L"{ text-align: left; z-index: high; }", true},
        {L"", L"{ }", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.style));
        CQZ_HTMLTag tag(L"P");
        tag.SetAttributeText(L"style", c.style);
        CQZ_ParserMessages context;
        context.mSilent = true;
        CQZ_CSSElementStyle style;
        // An earlier declaration shows what import does to the list: a style text adds behind it,
        // while an empty one clears the list, leaving "{ }".
        style.AddProperty(QZ_TestDeclaration(L"text-align", {L"left"}).release());
        style.ImportHTMLAttributes(tag, context);
        EXPECT_EQ(CQZ_String(c.declarations), Dump(style));
        EXPECT_EQ(c.stays, tag.HasAttribute(L"style"));
    }
}

TEST(ElementStyle, ANamedStyleAttributeIsReadAndWrittenUnderItsName)
{
    CQZ_HTMLTag tag(L"P");
    tag.SetAttributeText(L"hover-style", L"color: red");
    CQZ_CSSElementStyle style;
    // The third argument names the attribute to read, and it leaves the tag just as "style" would
    // after a text without errors.
    style.ImportStyleAttribute(tag, CQZ_ParserMessages(), L"hover-style");
    EXPECT_FALSE(tag.HasAttribute(L"hover-style"));
    style.AddProperty(QZ_TestDeclaration(L"margin-left", {L"1in"}).release());
    // The name used for reading isn't remembered; the one given at export decides. A named
    // attribute is written with a blank before the equals sign, the plain one without.
    EXPECT_EQ(CQZ_String(L" style=\"color: red; margin-left: 1in;\""), StyleAttribute(style, nullptr));
    EXPECT_EQ(CQZ_String(L" hover-style =\"color: red; margin-left: 1in;\""), StyleAttribute(style, L"hover-style"));

    // With no declarations nothing is written at all, not even an empty style="".
    CQZ_CSSElementStyle empty;
    EXPECT_EQ(CQZ_String(L""), StyleAttribute(empty, nullptr));
}

TEST(ElementStyle, CopiesTakeDeclarationsAndSelectorButNotThePath)
{
    CQZ_HTMLTag tag(L"P");
    tag.SetAttributeText(L"class", L"note");
    CQZ_CSSElementStyle style;
    style.SetSelectorFromElement(&tag);
    style.AddProperty(QZ_TestDeclaration(L"color", {L"red"}).release());
    // Gives the source a path of one step, so that the empty path of the copy means something.
    style.GetSelectorPath().Append(style.GetPathStep());

    CQZ_CSSElementStyle copy(style);
    // The two are equal although their paths differ, one step against none: Equals leaves the path
    // out.
    EXPECT_TRUE(copy.Equals(style));
    EXPECT_NE(style.GetDeclarations().GetProperty(0), copy.GetDeclarations().GetProperty(0));
    EXPECT_EQ(CQZ_String(L"note"), copy.GetSimpleSelector().GetClass());
    EXPECT_EQ(0, copy.GetSelectorPath().GetCount());

    std::unique_ptr<CQZ_CSSElementStyle> clone(style.Clone());
    EXPECT_TRUE(clone->Equals(style));
    CQZ_CSSElementStyle assigned;
    assigned = style;
    EXPECT_TRUE(assigned.Equals(style));

    // The copy keeps its color when the source loses it, so the two no longer compare equal.
    style.RemoveProperty(QZ_CSS_PROPERTY_COLOR);
    EXPECT_FALSE(copy.Equals(style));
    // A null element clears the selector, class included.
    style.SetSelectorFromElement(nullptr);
    EXPECT_TRUE(style.GetSimpleSelector().GetClass().IsEmpty());
}

// Beside its computed style an element may keep its own list (an edit's), its path and the lists it
// gathered for its children, gained in any order: each goes at its own end and leaves the others. The
// gathered lists left alone need no side record.
TEST(ElementStyle, OwnListPathAndGatheredListsEachGoAtTheirOwnEnd)
{
    // Stays owned by this pointer, as passedOn gets it without release(). It is declared first so
    // that it outlives passedOn.
    std::unique_ptr<CQZ_CSSProperty> blue = QZ_TestDeclaration(L"color", {L"blue"});
    CQZ_CSSComputedStyle passedOn;
    passedOn.AddProperty(blue.get());
    // Needed before GetSharedDeclarations below, which gives the list that the pairs hold on to.
    passedOn.ShareDeclarations();
    // The count covers the whole process, so the test compares with its value at the start and
    // doesn't assume zero.
    const int32_t pairs = CQZ_CSSInheritedLists::GetCount();
    CQZ_HTMLTag tag(L"DIV");
    // As a parent restyled after an edit: lists gathered, then its declarations edited in place,
    // then its path built again.
    auto keepAll = [&](CQZ_CSSElementStyle& style) {
        style.SetSelectorFromElement(&tag);
        style.GetComputedStyle();
        // Must come before KeepInherited: a stale computed style gives up the gathered lists, as
        // the second case shows.
        style.SetComputedStale(false);
        style.KeepInherited(
            CQZ_CSSInheritedLists::Hold(passedOn.GetSharedDeclarations(), passedOn.GetSharedDeclarations()));
        style.EditDeclarations().AddProperty(QZ_TestDeclaration(L"margin-left", {L"1in"}).release());
        style.GetSelectorPath().Append(style.GetPathStep());
    };
    // The flags say what is left after the action. The record stays exactly while an own list or a
    // path is left; gathered lists alone don't keep it.
    struct Case
    {
        const char* end;
        std::function<void(CQZ_CSSElementStyle&)> make;
        bool own, path, gathered, record; // what stays
    } cases[] = {
        {"the path given back", [](CQZ_CSSElementStyle& style) { style.DropSelectorPath(); }, true, false, true, true},
        {"the computed style gone stale", [](CQZ_CSSElementStyle& style) { style.SetComputedStale(true); }, true, true,
         false, true},
        {"the own list given up for the process's", [](CQZ_CSSElementStyle& style) { style.ShareDeclarations(); },
         false, true, false, true},
        {"the path given back and the computed style gone stale",
         [](CQZ_CSSElementStyle& style) {
             style.DropSelectorPath();
             style.SetComputedStale(true);
         },
         true, false, false, true},
        {"the own list given up, then the path given back",
         [](CQZ_CSSElementStyle& style) {
             // Giving up the own list also lets the gathered lists go, as the third case shows, so
             // dropping the path as well leaves nothing to record.
             style.ShareDeclarations();
             style.DropSelectorPath();
         },
         false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end);
        CQZ_CSSElementStyle style;
        keepAll(style);
        c.make(style);
        // The declarations outlast each of these endings: giving up the own list for a shared one
        // changes where they are held, not what they say.
        EXPECT_EQ(CQZ_String(L"{ margin-left: 1in; }"), Dump(style));
        EXPECT_EQ(c.own, !style.HasSharedDeclarations());
        EXPECT_EQ(c.path, style.HasSelectorPath());
        EXPECT_EQ(c.gathered, style.GetInherited() != nullptr);
        EXPECT_EQ(c.record, style.HasSideRecord());
        if (c.gathered) {
            CQZ_String passed;
            QZ_TestAppendDeclarations(passed, style.GetInherited()->GetFromSheets());
            EXPECT_EQ(CQZ_String(L"{ color: blue; }"), passed);
        }
        // GetSelectorPath is also how keepAll starts a path, so it is called only where one is
        // expected to exist.
        if (c.path) {
            EXPECT_EQ(1, style.GetSelectorPath().GetCount());
        }
        // Ends whatever the case left. Some of these calls repeat what the case has done already,
        // which must do no harm.
        style.DropSelectorPath();
        style.SetComputedStale(true);
        style.ShareDeclarations();
        EXPECT_FALSE(style.HasSideRecord()) << "nothing left beside the computed style";
        EXPECT_EQ(pairs, CQZ_CSSInheritedLists::GetCount());
    }
    {
        // The style still keeps its path, own list and gathered lists when this block ends, so its
        // destructor alone has to let the pair go.
        CQZ_CSSElementStyle style;
        keepAll(style);
        EXPECT_EQ(pairs + 1, CQZ_CSSInheritedLists::GetCount());
    }
    EXPECT_EQ(pairs, CQZ_CSSInheritedLists::GetCount()) << "let go with the element";
}

// A laid-out parent keeps only the lists it gathered, and those without a side record: a path built
// meanwhile takes them into a record and leaves them when it goes.
TEST(ElementStyle, GatheredListsKeptAloneNeedNoSideRecord)
{
    // Two colours tell the pair kept first from the one that replaces it.
    std::unique_ptr<CQZ_CSSProperty> blueColor = QZ_TestDeclaration(L"color", {L"blue"});
    std::unique_ptr<CQZ_CSSProperty> redColor = QZ_TestDeclaration(L"color", {L"red"});
    CQZ_CSSComputedStyle blue, red;
    blue.AddProperty(blueColor.get());
    blue.ShareDeclarations();
    red.AddProperty(redColor.get());
    red.ShareDeclarations();
    // Both places of the pair get the same list, as the test looks at just one of them.
    auto hold = [](const CQZ_CSSComputedStyle& style) {
        return CQZ_CSSInheritedLists::Hold(style.GetSharedDeclarations(), style.GetSharedDeclarations());
    };
    // Gives an empty text when nothing is kept, so a lost pair shows up as a failed comparison and
    // not as a null access.
    auto passed = [](const CQZ_CSSElementStyle& style) {
        CQZ_String text;
        if (style.GetInherited())
            QZ_TestAppendDeclarations(text, style.GetInherited()->GetFromSheets());
        return text;
    };
    const int32_t pairs = CQZ_CSSInheritedLists::GetCount();
    CQZ_HTMLTag tag(L"DIV");
    {
        CQZ_CSSElementStyle style;
        style.SetSelectorFromElement(&tag);
        // Lists are kept only beside a computed style that isn't stale, so it is made and marked
        // fresh first.
        style.GetComputedStyle();
        style.SetComputedStale(false);
        style.KeepInherited(hold(blue));
        EXPECT_FALSE(style.HasSideRecord());
        EXPECT_EQ(CQZ_String(L"{ color: blue; }"), passed(style));

        // Asking for the path and adding a step brings the side record into being; the pair must
        // move into it without being lost or held twice.
        style.GetSelectorPath().Append(style.GetPathStep());
        EXPECT_TRUE(style.HasSideRecord());
        EXPECT_EQ(CQZ_String(L"{ color: blue; }"), passed(style)) << "taken into the record with the path";
        style.DropSelectorPath();
        EXPECT_FALSE(style.HasSideRecord());
        EXPECT_EQ(CQZ_String(L"{ color: blue; }"), passed(style)) << "left when the path goes";

        // Replaces the pair already kept. The count stays at one above the start, where a leak of
        // the blue pair would make it two.
        style.KeepInherited(hold(red));
        EXPECT_EQ(CQZ_String(L"{ color: red; }"), passed(style));
        EXPECT_EQ(pairs + 1, CQZ_CSSInheritedLists::GetCount()) << "the first pair let go";
        // Going stale lets the pair go here too, where no record holds it.
        style.SetComputedStale(true);
        EXPECT_EQ(CQZ_String(L""), passed(style));
        EXPECT_FALSE(style.HasSideRecord());
        EXPECT_EQ(pairs, CQZ_CSSInheritedLists::GetCount());

        // Keeps a pair again with no path and no own list, so that the end of the block tests the
        // destructor without a side record.
        style.SetComputedStale(false);
        style.KeepInherited(hold(blue));
    }
    EXPECT_EQ(pairs, CQZ_CSSInheritedLists::GetCount()) << "let go with the element";
}

TEST(ElementStyle, TakePropertiesReplacesTheDeclarations)
{
    CQZ_CSSElementStyle style;
    style.AddProperty(QZ_TestDeclaration(L"color", {L"red"}).release());
    // Made with true, as the list owns the released declaration until the style takes it.
    CQZ_CSSPropertyList list(true);
    list.AddProperty(QZ_TestDeclaration(L"margin-left", {L"1in"}).release());
    style.TakeProperties(list);
    // The declarations are moved and not copied: the list ends up empty, so nothing has two
    // owners. The color the style had before is gone.
    EXPECT_EQ(0, list.GetSize());
    EXPECT_EQ(CQZ_String(L"{ margin-left: 1in; }"), Dump(style));
    EXPECT_NE(nullptr, style.FindProperty(QZ_CSS_PROPERTY_MARGIN_LEFT));
    EXPECT_EQ(nullptr, style.FindProperty(QZ_CSS_PROPERTY_COLOR));
}

TEST(ElementStyle, InterchangeBeginsTheDeclarationsOfThePassMaskAndEndsEveryOne)
{
    CQZ_CSSElementStyle style;
    // The style takes ownership of both plain pointers.
    style.AddProperty(new CPassProperty(1));
    style.AddProperty(new CPassProperty(2));
    CQZ_Stream stream;
    // The stream is opened first and then set to eight bits both ways, so that what the writer
    // puts in reads back as the same characters.
    stream.OpenMemory();
    stream.SetEightBitOutput(true);
    stream.SetEightBitInput(true);
    CQZ_ICFWriter writer(stream);
    // The argument 2 lets only the second declaration begin. ExportICFEnd takes no mask, so both
    // of them end, in list order, including the one that never began.
    style.ExportICFBegin(writer, 2);
    style.ExportICFEnd(writer);
    CQZ_String text;
    stream.ReadAll(text);
    // A field ends with the character 1f. The literals are split after it because a hexadecimal
    // escape takes in as many digits as follow: unsplit, the E and 1 of "E1" would become part of
    // the character.
    EXPECT_EQ(CQZ_String(L"B2\x1f" L"E1\x1f" L"E2\x1f"), text);
}
