// Tests of @-definitions and their sets: export, handles and positions, and the effective name maps.
#include <gtest/gtest.h>

#include <memory>

#include "CSSTestSupport.h"
#include "QZ_CSSDefinitionSet.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_StringList.h"
#include "QZ_UniqueID.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Builds a definition on the heap from a name and property/value pairs; each pair becomes one
// declaration with a single value. The caller owns the plain pointer until a set accepts it, so
// tests that use no set wrap it in a unique_ptr at once.
template <typename Kind>
Kind* MakeDefinition(const wchar_t* name, std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> declarations = {})
{
    auto* definition = new Kind;
    definition->SetName(name);
    // release() gives the declaration up to the definition, so nothing here frees it.
    for (const auto& d : declarations)
        definition->AddProperty(QZ_TestDeclaration(d.first, {d.second}).release());
    return definition;
}

// Exports with the lower-case flag on, so that the expected texts can spell property names in
// lower case.
CQZ_String ExportText(CQZ_Exportable& exportable)
{
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kLowerCaseCSSNames, true);
    exportable.Export(context);
    return context.GetText();
}

// Lists the handles of one kind by position, so that a single comparison checks both the order and
// the number of definitions.
std::vector<int32_t> HandlesOf(const CQZ_CSSDefinitionSet& set, int32_t kind)
{
    std::vector<int32_t> handles;
    for (int32_t i = 0; i < set.GetCount(kind); ++i)
        handles.push_back(set.GetAt(kind, i)->GetHandle());
    return handles;
}

} // namespace

TEST(Definition, ExportEndsTheBlockWithABraceAndASemicolon)
{
    // With an empty name the brace follows the keyword after a single blank, "@page {", with no
    // gap left where the name would stand.
    std::unique_ptr<CQZ_CSSDefinition> unnamed(MakeDefinition<CQZ_CSSDefinition_S_Page>(L""));
    EXPECT_EQ(CQZ_String(L"@page {\r\n};"), ExportText(*unnamed));
    // Two declarations show that they come out in the order added, each on a line of its own
    // behind a tab.
    std::unique_ptr<CQZ_CSSDefinition> frame(
        MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"body", {{L"margin-left", L"0.5in"}, {L"layout", L"column"}}));
    EXPECT_EQ(CQZ_String(L"@frame body {\r\n\tmargin-left: 0.5in;\r\n\tlayout: column;\r\n};"), ExportText(*frame));
}

TEST(Definition, KindsAnswerTheirCodesAndNames)
{
    // The codes are written as plain numbers, so renumbering the kinds fails here even if the
    // constants and the classes change together.
    CQZ_CSSDefinition_S_Page page;
    CQZ_CSSDefinition_S_Frame frame;
    CQZ_CSSDefinition_S_Template templateDefinition;
    EXPECT_EQ(1, page.GetKind());
    EXPECT_STREQ(L"page", page.GetKindName());
    EXPECT_EQ(2, frame.GetKind());
    EXPECT_STREQ(L"frame", frame.GetKindName());
    EXPECT_EQ(3, templateDefinition.GetKind());
    EXPECT_STREQ(L"template", templateDefinition.GetKindName());
}

TEST(Definition, ACopyHasAHandleOfItsOwnAndItsOwnDeclarations)
{
    std::unique_ptr<CQZ_CSSDefinition> page(
        MakeDefinition<CQZ_CSSDefinition_S_Page>(L"front", {{L"caption", L"Front Page"}}));
    // Set before cloning, so that the copy can show it takes the flags along.
    page->SetFlags(CQZ_CSSDefinition::kOwnedByUser);
    std::unique_ptr<CQZ_CSSDefinition> copy(page->Clone());
    EXPECT_NE(page->GetHandle(), copy->GetHandle());
    EXPECT_EQ(1, copy->GetKind());
    EXPECT_EQ(CQZ_CSSDefinition::kOwnedByUser, copy->GetFlags());
    ASSERT_EQ(1, copy->GetDeclarations().GetSize());
    // Different pointers show that the declaration itself was cloned; two owners of one
    // declaration would both free it.
    EXPECT_NE(page->GetDeclarations().GetProperty(0), copy->GetDeclarations().GetProperty(0));
    // The text comes from the copied caption declaration: falling back to the name would have
    // given "front".
    EXPECT_EQ(CQZ_String(L"Front Page"), copy->GetCaption());
}

TEST(Definition, CaptionFallsBackToTheNameAndCategoryIgnoresCase)
{
    // The caption is present but empty, which counts as having none, so GetCaption gives the name
    // "header".
    std::unique_ptr<CQZ_CSSDefinition> empty(
        MakeDefinition<CQZ_CSSDefinition_S_Template>(L"header", {{L"caption", L""}, {L"category", L"Header"}}));
    EXPECT_EQ(CQZ_String(L"header"), empty->GetCaption());
    EXPECT_TRUE(empty->HasCategory(L"HEADER"));
    // A null category matches nothing, even on a definition that has one.
    EXPECT_FALSE(empty->HasCategory(nullptr));
    std::unique_ptr<CQZ_CSSDefinition> plain(MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"body"));
    EXPECT_EQ(CQZ_String(L"body"), plain->GetCaption());
    EXPECT_EQ(nullptr, plain->GetCategory());
}

TEST(Definition, CaptionAndCategoryFollowTheLastValueAsItChanges)
{
    std::unique_ptr<CQZ_CSSDefinition> definition(MakeDefinition<CQZ_CSSDefinition_S_Template>(L"t"));
    // With two values the last one counts: "Second" is the caption, and "Footer" but not "Header"
    // is the category.
    definition->AddProperty(QZ_TestDeclaration(L"caption", {L"First", L"Second"}).release());
    definition->AddProperty(QZ_TestDeclaration(L"category", {L"Header", L"Footer"}).release());
    EXPECT_EQ(CQZ_String(L"Second"), definition->GetCaption());
    EXPECT_TRUE(definition->HasCategory(L"footer"));
    EXPECT_FALSE(definition->HasCategory(L"Header"));

    // These changes go through the declaration list and bypass the definition, after both values
    // have been read once. An answer kept from the first reading would still be "Second" and
    // "Footer".
    definition->GetDeclarations().FindByID(QZ_CSS_PROPERTY_CAPTION)->AddValueText(L"Third");
    definition->GetDeclarations().FindByID(QZ_CSS_PROPERTY_CATEGORY)->SetValueText(L"Body");
    EXPECT_EQ(CQZ_String(L"Third"), definition->GetCaption());
    EXPECT_STREQ(L"Body", definition->GetCategory());
}

TEST(DefinitionSet, ExportWritesPagesThenFramesThenTemplates)
{
    // The kinds are added in the reverse of the expected order, so the output can't merely follow
    // insertion. Within a kind the order of adding holds: p before q.
    CQZ_CSSDefinitionSet set;
    set.AddTemplate(MakeDefinition<CQZ_CSSDefinition_S_Template>(L"t"));
    set.AddFrame(MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"f"));
    set.AddPage(MakeDefinition<CQZ_CSSDefinition_S_Page>(L"p"));
    set.AddPage(MakeDefinition<CQZ_CSSDefinition_S_Page>(L"q"));
    // A definition is followed by two line ends and a group by one more, which is why three stand
    // after q but two after p.
    EXPECT_EQ(CQZ_String(L"@page p {\r\n};\r\n\r\n@page q {\r\n};\r\n\r\n\r\n"
                         L"@frame f {\r\n};\r\n\r\n\r\n"
                         L"@template t {\r\n};\r\n\r\n\r\n"),
              ExportText(set));
}

TEST(DefinitionSet, PositionsAreHandlesFirstOrLast)
{
    CQZ_CSSDefinitionSet set;
    auto* a = MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"a");
    auto* b = MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"b");
    auto* c = MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"c");
    auto* d = MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"d");
    // The list grows as a; b, a; b, c, a; b, c, a, d. A handle as position means before the
    // definition that has it, so c lands in front of a.
    set.AddFrame(a);
    EXPECT_TRUE(set.InsertFrame(b, CQZ_CSSStyleSheet::kPositionFirst));
    EXPECT_TRUE(set.InsertFrame(c, a->GetHandle()));
    EXPECT_TRUE(set.InsertFrame(d, CQZ_CSSStyleSheet::kPositionLast));
    // A refused insert leaves the definition with the caller, so the unique_ptr must keep it and
    // only lends the pointer.
    std::unique_ptr<CQZ_CSSDefinition> refused(MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"e"));
    EXPECT_FALSE(set.InsertFrame(refused.get(), -1));
    EXPECT_EQ((std::vector<int32_t>{b->GetHandle(), c->GetHandle(), a->GetHandle(), d->GetHandle()}),
              HandlesOf(set, CQZ_CSSDefinition::kKindFrame));

    // The position after a frame is the handle of the next one, ready to be given to InsertFrame.
    // Behind the last frame there is no handle to name, so kPositionLast stands in; kPositionFirst
    // comes back as it is, and an unknown handle also gives kPositionLast.
    EXPECT_EQ(c->GetHandle(), set.GetPositionAfterFrame(b->GetHandle()));
    EXPECT_EQ(CQZ_CSSStyleSheet::kPositionLast, set.GetPositionAfterFrame(d->GetHandle()));
    EXPECT_EQ(CQZ_CSSStyleSheet::kPositionFirst, set.GetPositionAfterFrame(CQZ_CSSStyleSheet::kPositionFirst));
    EXPECT_EQ(CQZ_CSSStyleSheet::kPositionLast, set.GetPositionAfterFrame(-7));

    // An unknown handle is ignored: the final comparison still finds a and d.
    set.DeleteFrame(-7);
    // RemoveFrame takes the frame out of the set and hands it back, so the caller has to free it.
    // DeleteFrame gives nothing back, and b must not be used after it.
    std::unique_ptr<CQZ_CSSDefinition> removed(set.RemoveFrame(c->GetHandle()));
    EXPECT_EQ(c, removed.get());
    set.DeleteFrame(b->GetHandle());
    EXPECT_EQ((std::vector<int32_t>{a->GetHandle(), d->GetHandle()}), HandlesOf(set, CQZ_CSSDefinition::kKindFrame));
}

TEST(DefinitionSet, ReorderSkipsUnknownAndRepeatedHandlesAndKeepsTheRest)
{
    CQZ_CSSDefinitionSet set;
    std::vector<CQZ_CSSDefinition*> pages;
    for (const wchar_t* name : {L"a", L"b", L"c", L"d"}) {
        pages.push_back(MakeDefinition<CQZ_CSSDefinition_S_Page>(name));
        set.AddPage(pages.back());
    }
    // The order names c, an unknown handle, a, and c again. The result is c, a, b, d: the repeat
    // moves nothing, and the pages left out follow in their former order.
    CQZ_UniqueIDArray order;
    order.Add(pages[2]->GetHandle());
    order.Add(-99);
    order.Add(pages[0]->GetHandle());
    order.Add(pages[2]->GetHandle());
    set.ReorderPages(order);
    EXPECT_EQ((std::vector<int32_t>{pages[2]->GetHandle(), pages[0]->GetHandle(), pages[1]->GetHandle(),
                                    pages[3]->GetHandle()}),
              HandlesOf(set, CQZ_CSSDefinition::kKindPage));
}

TEST(DefinitionSet, MergeReplacesOwnDefinitionsOfTheSameNameIgnoringCase)
{
    CQZ_CSSDefinitionSet set;
    set.AddFrame(MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"body"));
    set.AddFrame(MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"text"));
    CQZ_CSSDefinitionSet other;
    // The pointer is kept to show that merging moves the object itself and doesn't clone it.
    auto* incoming = MakeDefinition<CQZ_CSSDefinition_S_Frame>(L"Body");
    other.AddFrame(incoming);
    set.MergeFrom(other);
    ASSERT_EQ(2, set.GetCount(CQZ_CSSDefinition::kKindFrame));
    // The set's own "body" is gone and "Body" stands at the end, so "text" has moved up from index
    // 1 to 0.
    EXPECT_EQ(CQZ_String(L"text"), set.GetFrameAt(0)->GetName());
    EXPECT_EQ(incoming, set.GetFrameAt(1));
    EXPECT_TRUE(other.IsEmpty());
    EXPECT_EQ(incoming, set.FindOwnFrame(L"BODY"));
}

TEST(DefinitionSet, OwnDefinitionsWinOverLinkedOnesAndMapsCompareCase)
{
    // Declared before the sheet that links to it, so that it is destroyed after that sheet.
    CQZ_CSSStyleSheet linked;
    linked.GetDefinitions().AddPage(MakeDefinition<CQZ_CSSDefinition_S_Page>(L"page"));
    auto* linkedOnly = MakeDefinition<CQZ_CSSDefinition_S_Page>(L"cover");
    linked.GetDefinitions().AddPage(linkedOnly);
    CQZ_CSSStyleSheet sheet;
    auto* own = MakeDefinition<CQZ_CSSDefinition_S_Page>(L"page");
    sheet.GetDefinitions().AddPage(own);
    auto* upper = MakeDefinition<CQZ_CSSDefinition_S_Page>(L"Page");
    sheet.GetDefinitions().AddPage(upper);
    // The linked sheet lives on the stack, so the array is made with false and must not delete it.
    TQZ_ObjectArray<CQZ_CSSStyleSheet> inherited(false);
    inherited.Add(&linked);
    sheet.SetInheritedSheets(inherited);
    sheet.Invalidate();

    // FindPage compares case, so "page" and "Page" are two entries and "PAGE" is none. FindOwnPage
    // ignores case and gives the first match in the set, which is own, added before upper.
    EXPECT_EQ(own, sheet.FindPage(L"page"));
    EXPECT_EQ(upper, sheet.FindPage(L"Page"));
    EXPECT_EQ(nullptr, sheet.FindPage(L"PAGE"));
    EXPECT_EQ(own, sheet.GetDefinitions().FindOwnPage(L"PAGE"));
    EXPECT_EQ(linkedOnly, sheet.FindPage(L"cover"));
    EXPECT_EQ(nullptr, sheet.FindPage(nullptr));
    // The default sheet is linked first; a name mapped again moves to the end.
    CQZ_StringList names;
    sheet.GetDefinitions().ListPageNames(names);
    CQZ_String joined;
    names.Join(joined, L',');
    // The linked sheet maps page, then cover. Mapping the sheet's own page takes that name from
    // before cover to behind it, and Page follows as a separate name.
    EXPECT_EQ(CQZ_String(L"page-with-header,front-page,left-page,right-page,cover,page,Page"), joined);
}

TEST(DefinitionSet, TemplatesAreListedByCategory)
{
    CQZ_CSSDefinitionSet set;
    set.AddTemplate(MakeDefinition<CQZ_CSSDefinition_S_Template>(L"header", {{L"category", L"header"}}));
    set.AddTemplate(MakeDefinition<CQZ_CSSDefinition_S_Template>(L"footer", {{L"category", L"footer"}}));
    set.AddTemplate(MakeDefinition<CQZ_CSSDefinition_S_Template>(L"plain"));
    CQZ_StringList names;
    // Both calls add to the same list, so its size of one checks them together: "Header" finds the
    // category "header" whatever the case, and a null category adds nothing, not even the template
    // without a category.
    set.ListTemplateNamesOfCategory(names, L"Header");
    set.ListTemplateNamesOfCategory(names, nullptr);
    ASSERT_EQ(1, names.GetSize());
    EXPECT_EQ(CQZ_String(L"header"), names.GetText(0));
}

TEST(DefinitionSet, AssignmentClonesAndLeavesTheOwnerUnset)
{
    CQZ_CSSStyleSheet sheet;
    sheet.GetDefinitions().AddTemplate(MakeDefinition<CQZ_CSSDefinition_S_Template>(L"t"));
    // The source set belongs to a sheet while this one stands alone, and assignment must not carry
    // that owner over.
    CQZ_CSSDefinitionSet copy;
    copy = sheet.GetDefinitions();
    EXPECT_EQ(nullptr, copy.GetOwner());
    ASSERT_EQ(1, copy.GetCount(CQZ_CSSDefinition::kKindTemplate));
    // The copy holds a template of its own, so the two sets can be destroyed independently; the
    // clone keeps its kind, 3.
    EXPECT_NE(sheet.GetDefinitions().GetTemplateAt(0), copy.GetTemplateAt(0));
    EXPECT_EQ(3, copy.GetTemplateAt(0)->GetKind());
}
