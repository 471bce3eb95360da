// Tests of the order in which an element's style is cascaded: own, sheet, inherited, document, default.
#include <gtest/gtest.h>

#include <cwchar>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "ElementTestSupport.h"
#include "QZ_CSSComputedStyle.h"
#include "QZ_CSSInheritedLists.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSValue.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLDocument.h"
#include "QZ_Parser.h"
#include "QZ_ParserMessages.h"
#include "QZ_UIDelegate.h"
#include "QZ_Attribute.h"
#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSDefinition.h"
#include "QZ_CSSListStyleTemplates.h"
#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_Content_S_Block_S_TableCell.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_OperationContext.h"
#include "QZ_URL.h"
#include "QZ_VApplication.h"
#include "QZ_VFrameContext.h"
#include "StyleTestSupport.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// A rule for one element name.
CQZ_CSSRule* ElementRule(const wchar_t* element, std::initializer_list<CQZ_CSSProperty*> declarations)
{
    // The rule comes back attached to nothing. Callers hand it to a sheet with AddRule and never
    // delete it themselves. The declaration pointers go in as they are given, so a test that keeps
    // one can later change its value in place.
    auto* rule = new CQZ_CSSRule;
    rule->AddSelector(CQZ_CSSSelector::ConstructFromElement(element));
    for (CQZ_CSSProperty* declaration : declarations)
        rule->GetDeclarations().AddProperty(declaration);
    return rule;
}

// A rule for a chain of steps, each an element name with an optional ".class".
CQZ_CSSRule* PathRule(std::initializer_list<const wchar_t*> steps, CQZ_CSSProperty* declaration)
{
    auto* selector = new CQZ_CSSSelector;
    for (const wchar_t* step : steps) {
        // A step is split at its first dot: "DIV.RIGHT" gives the element "DIV" and the class
        // "RIGHT", while "DIV" has no dot and gives an element selector alone. The temporary
        // wstring lives until the whole Append call ends, so its c_str() stays valid for the
        // constructor.
        const wchar_t* dot = std::wcschr(step, L'.');
        selector->Append(dot ? CQZ_CSSSimpleSelector::ConstructFromElementClass(std::wstring(step, dot).c_str(), dot + 1)
                             : CQZ_CSSSimpleSelector::ConstructFromElement(step));
    }
    auto* rule = new CQZ_CSSRule;
    rule->AddSelector(selector);
    rule->GetDeclarations().AddProperty(declaration);
    return rule;
}

// body > div > p, each with its tag applied; the document's sheet and the default sheet get rules
// for the test, which leaves the default sheet as it found it.
class ContentStyleTest : public ::testing::Test
{
protected:
    // The frame context takes the address of mContext. Members are built in the order they are
    // declared, so mContext has to stay declared before mFrameContext.
    ContentStyleTest() : mFrameContext(&mContext, false)
    {
        CQZ_ParserMessages messages;
        mBody = static_cast<CQZ_Content_S_Block*>(mDocument.AddChapter(nullptr, messages));
        mDiv = QZ_TestBlock(20);
        mParagraph = QZ_TestParagraph(L"text");
        mDiv->AppendChild(mParagraph);
        mBody->AppendChild(mDiv);
        // Tags are applied from the top down once the tree is linked, so each element already has
        // its ancestors above it when its own tag is applied.
        for (CQZ_Content* content : {static_cast<CQZ_Content*>(mBody), static_cast<CQZ_Content*>(mDiv), static_cast<CQZ_Content*>(mParagraph)})
            content->ApplyTag();
        // The document is set on the context only after the tree is built. The frame context was
        // given a pointer to this same context, so the tests need no second step to make it see
        // the document.
        mContext.SetDocument(&mDocument);
    }

    ~ContentStyleTest() override
    {
        CQZ_CSSStyleSheet* defaults = CQZ_CSSStyleSheet::GetDefault();
        // The default sheet comes from a static accessor and outlives the fixture, so a P or DIV
        // rule left in it would go on styling elements in later tests. The rules are removed by
        // the handles AddDefaultRule kept, and the sheet is invalidated once after the last of
        // them is gone.
        for (int32_t handle : mDefaultRules)
            defaults->DeleteRule(handle);
        defaults->Invalidate();
    }

    // A rule that makes B blue, and a bold run over the one character at each start.
    void AddBlueBoldRuns(std::initializer_list<int32_t> starts)
    {
        mDocument.GetStyleSheet()->AddRule(ElementRule(L"B", {QZ_TestDeclaration(L"color", L"blue")}));
        for (int32_t start : starts) {
            CQZ_Attribute* bold = QZ_CreateAttribute(CQZ_Attribute::kTypeBold);
            // The end bound is exclusive: a start of 1 gives the bounds 1 to 2 and covers
            // character 1 alone. SQZ_StyleRunRange differs, since its mLast is the last position
            // inside the run.
            bold->SetBounds(start, start + 1);
            bold->ApplyTag();
            mParagraph->AppendAttribute(bold);
        }
    }

    // The paragraph is given an explicit tag so that it can carry a class. The class is set before
    // ApplyTag, which is the step that lets a class rule such as P.A reach the element. The result
    // is detached until the caller appends it.
    static CQZ_Content_S_Paragraph* ClassParagraph(const wchar_t* className)
    {
        CQZ_Content_S_Paragraph* made = QZ_TestParagraph(L"text");
        made->SetTag(new CQZ_HTMLTag(L"p"));
        made->GetTag().SetAttributeText(L"class", className);
        made->ApplyTag();
        return made;
    }

    void AddDefaultRule(CQZ_CSSRule* rule)
    {
        // The handle is read before the rule goes to the sheet, and the destructor later deletes
        // by that number. A default rule added without going through this method would stay in the
        // sheet after the test.
        mDefaultRules.push_back(rule->GetHandle());
        CQZ_CSSStyleSheet::GetDefault()->AddRule(rule);
    }

    // The order of these three matters at both ends: the frame context points to the context and
    // the context to the document. Destruction runs in reverse, so neither is left pointing at
    // something already destroyed.
    CQZ_HTMLDocument mDocument;
    CQZ_DocumentContext mContext;
    CQZ_VFrameContext mFrameContext;
    // These point into the tree the document was given and are not deleted by the fixture. The
    // tests append further content to them and leave that to the tree as well.
    CQZ_Content_S_Block* mBody = nullptr;
    CQZ_Content_S_Block* mDiv = nullptr;
    CQZ_Content_S_Paragraph* mParagraph = nullptr;
    std::vector<int32_t> mDefaultRules;
};

TEST_F(ContentStyleTest, SelectorPathRunsFromTheTopDown)
{
    EXPECT_EQ(mParagraph->GetSelectorPath().GetText(), CQZ_String(L"BODY DIV P"));
    // The paragraph's path has already been read once above, so this checks more than spelling:
    // applying a new tag to the parent must also reach a child that is not touched itself. The
    // class "Note" comes out in capitals, which is why the rules in these tests name classes in
    // capitals.
    mDiv->SetTag(new CQZ_HTMLTag(L"div"));
    mDiv->GetTag().SetAttributeText(L"class", L"Note");
    mDiv->ApplyTag();
    EXPECT_EQ(mParagraph->GetSelectorPath().GetText(), CQZ_String(L"BODY DIV.NOTE P"));
}

TEST_F(ContentStyleTest, DeclarationsWinInCascadeOrder)
{
    // Each property is declared at two or more levels, or at a level that should not reach the
    // paragraph, so that its result singles out one step of the cascade. All declarations are in
    // place before the style is first asked for, because a computed style is kept.
    mParagraph->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    mParagraph->GetElementStyle().AddProperty(QZ_TestDeclaration(L"line-height", L"10pt"));
    mDiv->GetElementStyle().AddProperty(QZ_TestDeclaration(L"font-size", L"20pt"));
    mDiv->GetElementStyle().AddProperty(QZ_TestDeclaration(L"margin-left", L"5pt"));
    // The body declarations sit between two kinds of default rule. Their font-family loses to the
    // default sheet's rule for P itself, while their text-transform wins over the default sheet's
    // rule for DIV, which the paragraph could only inherit.
    mDocument.GetBodyDeclarations().AddProperty(QZ_TestDeclaration(L"font-family", L"Body"));
    mDocument.GetBodyDeclarations().AddProperty(QZ_TestDeclaration(L"text-transform", L"uppercase"));
    mDocument.GetHTMLDeclarations().AddProperty(QZ_TestDeclaration(L"word-spacing", L"1pt"));
    CQZ_CSSStyleSheet& sheet = *mDocument.GetStyleSheet();
    // The third argument marks a declaration important. The paragraph's own line-height of 10pt
    // therefore loses to 20pt here, although its own colour, green, wins over the plain red of the
    // same rule.
    sheet.AddRule(ElementRule(L"P", {QZ_TestDeclaration(L"color", L"red"), QZ_TestDeclaration(L"text-indent", L"3pt"),
                                     QZ_TestDeclaration(L"line-height", L"20pt", true)}));
    sheet.AddRule(ElementRule(L"DIV", {QZ_TestDeclaration(L"text-align", L"center"), QZ_TestDeclaration(L"margin-right", L"9pt")}));
    AddDefaultRule(ElementRule(L"P", {QZ_TestDeclaration(L"text-indent", L"1pt"), QZ_TestDeclaration(L"font-size", L"10pt"),
                                      QZ_TestDeclaration(L"margin-left", L"2pt"), QZ_TestDeclaration(L"font-family", L"Default"),
                                      QZ_TestDeclaration(L"word-spacing", L"2pt")}));
    AddDefaultRule(ElementRule(L"DIV", {QZ_TestDeclaration(L"letter-spacing", L"4pt"), QZ_TestDeclaration(L"margin-right", L"7pt"),
                                        QZ_TestDeclaration(L"text-transform", L"lowercase")}));

    // An empty value means the property must not be found in the paragraph's style. For
    // margin-right the document's sheet gives the DIV 9pt and the default sheet 7pt, and neither
    // may show up in the child.
    struct Case
    {
        const wchar_t* name;
        const wchar_t* value;
        const char* why;
    } cases[] = {
        {L"color", L"green", "own declarations come before the document's sheet"},
        {L"line-height", L"20pt", "an important sheet declaration beats an own one"},
        {L"text-indent", L"3pt", "the document's sheet comes before the default sheet"},
        {L"font-size", L"10pt", "the default sheet's rule for the element comes before what its parent passes on"},
        {L"margin-left", L"2pt", "the parent's own margin is not inherited"},
        {L"text-align", L"center", "the document's sheet gives the parent's path inherited declarations"},
        {L"margin-right", L"", "neither sheet passes the parent's margin on"},
        {L"font-family", L"Default", "and before the body declarations"},
        {L"word-spacing", L"2pt", "and before the html declarations"},
        {L"text-transform", L"uppercase", "the body declarations come before the default sheet's inherited ones"},
        {L"letter-spacing", L"4pt", "the default sheet gives the parent's path inherited declarations"},
    };
    const CQZ_CSSComputedStyle& style = mParagraph->GetComputedStyleFor(mFrameContext);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(QZ_TestValueOf(style, c.name), CQZ_String(c.value)) << QZ_TestNarrow(c.name);
    }
}

TEST_F(ContentStyleTest, StyleIsKeptUntilInvalidated)
{
    mDocument.GetStyleSheet()->AddRule(ElementRule(L"P", {QZ_TestDeclaration(L"color", L"red")}));
    EXPECT_EQ(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"red"));
    // Going through EditDeclarations changes the list without marking the style stale, so the next
    // request still answers red. Code that edits this way has to invalidate the element itself
    // before the new value can be seen.
    mParagraph->GetElementStyle().EditDeclarations().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    EXPECT_EQ(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"red"))
        << "nothing recomputes a style that is not stale";
    mBody->InvalidateStyle();
    EXPECT_EQ(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"green"))
        << "a block passes the mark on to its descendants";
}

// Elements that cascade one list of declarations read one box record; a style attribute, another
// parent passing on another value, or a declaration whose value changed in place (its elements
// restyled after) gives lists and records of their own.
TEST_F(ContentStyleTest, ElementsCascadingOneListShareItsRecordsAndAnythingOfTheirOwnGivesOthers)
{
    // The pointer is kept because the test later changes this very declaration inside the sheet's
    // rule. That works only while the rule's list holds the same object and not a copy.
    CQZ_CSSProperty* plain = QZ_TestDeclaration(L"margin-left", L"4pt");
    mDocument.GetStyleSheet()->AddRule(PathRule({L"P.A"}, plain));
    mDocument.GetStyleSheet()->AddRule(PathRule({L"P.B"}, QZ_TestDeclaration(L"margin-left", L"5pt")));
    // Alignment is inherited and a margin is not. The paragraph under this DIV thus keeps the
    // margin of 4 from its class rule but cascades a different list from the others of its class.
    mDocument.GetStyleSheet()->AddRule(PathRule({L"DIV.RIGHT"}, QZ_TestDeclaration(L"text-align", L"right")));
    CQZ_Content_S_Paragraph* first = ClassParagraph(L"a");
    CQZ_Content_S_Paragraph* second = ClassParagraph(L"a");
    CQZ_Content_S_Paragraph* other = ClassParagraph(L"b");
    CQZ_Content_S_Paragraph* attributed = ClassParagraph(L"a");
    attributed->GetElementStyle().AddProperty(QZ_TestDeclaration(L"margin-left", L"9pt"));
    CQZ_Content_S_Paragraph* rightAligned = ClassParagraph(L"a");
    auto* right = static_cast<CQZ_Content_S_Block*>(QZ_TestBlock(20, {rightAligned}));
    right->SetTag(new CQZ_HTMLTag(L"div"));
    right->GetTag().SetAttributeText(L"class", L"right");
    right->ApplyTag();
    for (CQZ_Content* content : std::initializer_list<CQZ_Content*>{first, second, other, attributed})
        mDiv->AppendChild(content);
    mBody->AppendChild(right);
    // The lambda returns the record's address, so comparing two results asks whether two elements
    // read the same record, not whether their values happen to be equal.
    auto box = [this](CQZ_Content* content) { return &content->GetComputedStyleFor(mFrameContext).GetBox(); };

    struct Case
    {
        const char* why;
        CQZ_Content* content;
        float before, after; // the margin before and after the rule's value changes in place
    } cases[] = {
        {"the rule for its class", first, 4.0f, 6.0f},
        {"the same rule, read by another element", second, 4.0f, 6.0f},
        {"another class's rule", other, 5.0f, 5.0f},
        {"its style attribute over the rule", attributed, 9.0f, 9.0f},
        {"the rule, under a parent passing another alignment on", rightAligned, 4.0f, 6.0f},
    };
    // The member pointer picks the column to check, so the same table serves before and after the
    // edit. Each pass also asks again that the first two elements share one record, which must
    // hold for the new record as it did for the old.
    auto expectMargins = [&](float Case::*margin) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.why);
            EXPECT_EQ(c.*margin, box(c.content)->mMargins.mLeft.mNumber);
        }
        EXPECT_EQ(box(first), box(second)) << "one list, one record";
    };
    expectMargins(&Case::before);
    // Different alignments cannot both be held in one record, so this shows that the paragraph
    // under the right-aligned DIV has a box record of its own although its margin is the same.
    EXPECT_NE(box(first)->mTextAlign.mKind, box(rightAligned)->mTextAlign.mKind);

    // Changing the text of a value tells no element about it. The elements have to be invalidated
    // afterwards, or they would go on answering 4. The paragraphs with margins of 5 and 9 take
    // them from other declarations and must come through unchanged.
    plain->SetValueText(L"6pt");
    mBody->InvalidateStyle();
    right->InvalidateStyle();
    expectMargins(&Case::after);
}

// Elements styled alike hold one style. Restyling one of them, for declarations of its own, their
// undoing, or a rule's value changed in place, gives it another and leaves the one the others hold.
TEST_F(ContentStyleTest, ElementsStyledAlikeHoldOneStyleThatRestylingOneLeavesToTheOthers)
{
    CQZ_CSSProperty* rule = QZ_TestDeclaration(L"margin-left", L"4pt");
    mDocument.GetStyleSheet()->AddRule(PathRule({L"P.A"}, rule));
    CQZ_Content_S_Paragraph* first = ClassParagraph(L"a");
    CQZ_Content_S_Paragraph* second = ClassParagraph(L"a");
    mDiv->AppendChild(first);
    mDiv->AppendChild(second);
    auto style = [this](CQZ_Content* content) { return &content->GetComputedStyleFor(mFrameContext); };
    auto margin = [&](CQZ_Content* content) { return style(content)->GetBox().mMargins.mLeft.mNumber; };
    // The address of the second paragraph's style is the reference for the rest of the test. The
    // second paragraph is not invalidated until the very end, so its style has to stay at this
    // address with a margin of 4 throughout.
    CQZ_CSSComputedStyle* kept = style(second);
    EXPECT_EQ(kept, style(first));
    EXPECT_TRUE(first->GetElementStyle().IsComputedStyleHeld());
    // The copy is taken after the style was computed and before any edit, as an undo would hold
    // it. Assigning it back in the second step brings back the declarations of this moment, which
    // had no margin of their own.
    const CQZ_CSSElementStyle saved(first->GetElementStyle());

    // The steps build on one another and must run in this order. The first paragraph's margin goes
    // from 4 to 9, back to 4 when the saved style returns, and to 6 once the rule itself reads
    // 6pt.
    struct Step
    {
        const char* why;
        std::function<void()> change;
        float firstMargin;
    } steps[] = {
        {"a style attribute added",
         [&] {
             first->GetElementStyle().AddProperty(QZ_TestDeclaration(L"margin-left", L"9pt"));
             first->InvalidateStyle();
         },
         9.0f},
        {"the attribute undone",
         [&] {
             first->GetElementStyle() = saved;
             first->InvalidateStyle();
         },
         4.0f},
        {"the rule's value changed, the first restyled",
         [&] {
             rule->SetValueText(L"6pt");
             first->InvalidateStyle();
         },
         6.0f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.why);
        step.change();
        EXPECT_EQ(step.firstMargin, margin(first));
        // After the last step the shared rule already says 6pt, yet the second paragraph must
        // still answer 4 from the same address. Restyling the first may not write into a style
        // that others hold.
        EXPECT_EQ(kept, style(second)) << "the other keeps its style";
        EXPECT_EQ(4.0f, margin(second));
    }
    second->InvalidateStyle();
    EXPECT_EQ(6.0f, margin(second)) << "restyled, the other reads the rule's new value";
}

// A child merges what its ancestors pass on from the lists its parent gathered once for all its
// children; they go with the parent's style or path, so each change below reaches the paragraph.
TEST_F(ContentStyleTest, AChildSeesWhatItsAncestorsPassOnAfterTheirStyleOrPathChanges)
{
    // No element is a BLOCKQUOTE at first, so this rule does nothing until the third change gives
    // the DIV that tag.
    mDocument.GetStyleSheet()->AddRule(ElementRule(L"BLOCKQUOTE", {QZ_TestDeclaration(L"letter-spacing", L"3pt")}));
    struct Change
    {
        const char* what;
        std::function<void()> make;
        const wchar_t* name;
        const wchar_t* value;
    } changes[] = {
        {"the parent's own declarations",
         [this] {
             mDiv->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"red"));
             mDiv->InvalidateStyle();
         },
         L"color", L"red"},
        {"the grandparent's own declarations",
         [this] {
             mBody->GetElementStyle().AddProperty(QZ_TestDeclaration(L"word-spacing", L"2pt"));
             mBody->InvalidateStyle();
         },
         L"word-spacing", L"2pt"},
        {"the parent's tag, which a sheet's rule names, with the child's style alone invalidated",
         [this] {
             // Here the DIV's own style is not invalidated, only the child's. The letter-spacing
             // can arrive only if applying the tag makes the lists gathered under the DIV's old
             // path go.
             mDiv->SetTag(new CQZ_HTMLTag(L"blockquote"));
             mDiv->ApplyTag();
             mParagraph->InvalidateStyle();
         },
         L"letter-spacing", L"3pt"},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // This check does two jobs. It shows the value was not there before, and by computing the
        // style it leaves a kept style and gathered lists behind that the change then has to get
        // past.
        EXPECT_NE(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), change.name), CQZ_String(change.value));
        change.make();
        EXPECT_EQ(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), change.name), CQZ_String(change.value));
    }
}

// What a parent gathers for its children, and what an element passes on read from them, is what
// walking up through every ancestor gives: nearer ancestors first, an important declaration of a
// farther one over a plain nearer one, and a cell's own part (what cells pass on) before its sheets'.
TEST_F(ContentStyleTest, GatheredInheritedListsHoldWhatTheWalkOverEveryAncestorGives)
{
    // The cell sits two blocks below the DIV's child and holds a paragraph, which gives the lists
    // a long chain of ancestors to cover. The TD rule below is the one that reaches the cell.
    CQZ_Content_S_Block* cell = QZ_TestBlock(26, {QZ_TestParagraph(L"x")});
    CQZ_Content_S_Block* table = QZ_TestBlock(24, {QZ_TestBlock(25, {cell})});
    mDiv->AppendChild(table);
    CQZ_Content* image = QZ_TestElement<CQZ_Content>(42, {{L"src", L"a.gif"}});
    mParagraph->InsertElement(2, image);
    // Parents stand before their children, so the loop below applies tags from the top down. The
    // same list later gives the elements whose gathered lists are checked one by one.
    std::vector<CQZ_Content*> contents = {mBody, mDiv, mParagraph, image, table, table->GetChildAt(0), cell,
                                          cell->GetChildAt(0)};
    for (CQZ_Content* content : contents)
        content->ApplyTag();
    CQZ_CSSStyleSheet& sheet = *mDocument.GetStyleSheet();
    sheet.AddRule(ElementRule(L"BODY", {QZ_TestDeclaration(L"color", L"blue", true), QZ_TestDeclaration(L"font-size", L"9pt"),
                                        QZ_TestDeclaration(L"text-align", L"right")}));
    sheet.AddRule(ElementRule(L"DIV", {QZ_TestDeclaration(L"color", L"red"), QZ_TestDeclaration(L"font-size", L"20pt")}));
    sheet.AddRule(ElementRule(L"TD", {QZ_TestDeclaration(L"text-align", L"center")}));
    mBody->GetElementStyle().AddProperty(QZ_TestDeclaration(L"word-spacing", L"3pt"));
    mDiv->GetElementStyle().AddProperty(QZ_TestDeclaration(L"word-spacing", L"1pt"));
    cell->GetElementStyle().AddProperty(QZ_TestDeclaration(L"vertical-align", L"top"));
    cell->GetElementStyle().AddProperty(QZ_TestDeclaration(L"text-indent", L"4pt"));
    AddDefaultRule(ElementRule(L"BODY", {QZ_TestDeclaration(L"letter-spacing", L"1pt", true), QZ_TestDeclaration(L"font-family", L"Body")}));
    AddDefaultRule(ElementRule(L"DIV", {QZ_TestDeclaration(L"letter-spacing", L"2pt"), QZ_TestDeclaration(L"font-family", L"Div")}));

    for (size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(i);
        CQZ_Content& content = *contents[i];
        // Both walks start at the element itself, not at its parent, because the lists being
        // checked are what the element passes on to its children, its own share included. Fresh
        // styles are used in each round so that nothing carries over from the element before.
        CQZ_CSSComputedStyle walked, walkedDefault;
        for (CQZ_Content* at = &content; at; at = at->GetParent()) {
            at->AddOwnInheritedStyle(mFrameContext, walked);
            // The image's parent is a paragraph, so for it the first round is also the last: its
            // own share is added and the walk stops. The default sheet's walk below has no such
            // stop and runs on to the body for each element.
            if (at->GetParent() && at->GetParent()->IsParagraph())
                break;
        }
        // Going from near to far makes the nearer declaration win, because it is already in the
        // list when a farther one comes. Importance overrides that: the DIV's letter-spacing of
        // 2pt is met first, but the body's important 1pt replaces it.
        for (CQZ_Content* at = &content; at; at = at->GetParent())
            CQZ_CSSStyleSheet::GetDefault()->ComputeInheritedStyle(walkedDefault, at->GetSelectorPath());
        const CQZ_CSSInheritedLists& gathered = content.GetInheritedLists(mFrameContext);
        EXPECT_TRUE(gathered.GetFromSheets().Equals(walked.GetProperties()));
        EXPECT_TRUE(gathered.GetFromDefault().Equals(walkedDefault.GetProperties()));
        // The same result is now asked for by the second route, the one an element uses when it
        // adds to a style being cascaded. Both routes have to agree with the walk, or a child
        // would inherit something different depending on how it was styled.
        CQZ_CSSComputedStyle added, addedDefault;
        content.AddInheritedStyle(mFrameContext, added);
        content.AddDefaultInheritedStyle(mFrameContext, addedDefault);
        EXPECT_TRUE(added.GetProperties().Equals(walked.GetProperties())) << "read from the parent's lists";
        EXPECT_TRUE(addedDefault.GetProperties().Equals(walkedDefault.GetProperties()));
    }
    // The paragraph in the cell shows the rules at work on real values. The body's important blue
    // beats the DIV's red, the DIV's 20pt beats the body's 9pt, the cell's centre beats the body's
    // right, and the DIV's word-spacing of 1pt beats the body's 3pt.
    const CQZ_CSSComputedStyle& inCell = cell->GetChildAt(0)->GetComputedStyleFor(mFrameContext);
    EXPECT_EQ(QZ_TestValueOf(inCell, L"color"), CQZ_String(L"blue")) << "the body's important colour";
    EXPECT_EQ(QZ_TestValueOf(inCell, L"font-size"), CQZ_String(L"20pt")) << "the nearer ancestor's size";
    EXPECT_EQ(QZ_TestValueOf(inCell, L"text-align"), CQZ_String(L"center"));
    EXPECT_EQ(QZ_TestValueOf(inCell, L"word-spacing"), CQZ_String(L"1pt"));
    EXPECT_EQ(QZ_TestValueOf(inCell, L"letter-spacing"), CQZ_String(L"1pt"));
    EXPECT_EQ(QZ_TestValueOf(inCell, L"font-family"), CQZ_String(L"Div"));
}

// Parents that pass on equal lists hold one pair of them; the last to let go deletes it.
TEST_F(ContentStyleTest, ParentsPassingOnEqualListsHoldOnePair)
{
    CQZ_Content_S_Paragraph* other = QZ_TestParagraph(L"more");
    mDiv->AppendChild(other);
    other->ApplyTag();
    // The count covers every pair alive, not just this test's, so it is noted before anything is
    // gathered and only compared with later counts.
    const int32_t before = CQZ_CSSInheritedLists::GetCount();
    const CQZ_CSSInheritedLists* first = &mParagraph->GetInheritedLists(mFrameContext);
    EXPECT_EQ(first, &other->GetInheritedLists(mFrameContext));
    EXPECT_LT(before, CQZ_CSSInheritedLists::GetCount());

    // No InvalidateStyle follows. Adding a property through the element style must by itself be
    // enough to make the paragraph gather a new pair, while the other paragraph goes on holding
    // the old one.
    mParagraph->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"red"));
    const CQZ_CSSInheritedLists* changed = &mParagraph->GetInheritedLists(mFrameContext);
    EXPECT_NE(first, changed);
    // The lists are merged into an empty style only so that a value can be looked up by name with
    // the same helper as elsewhere.
    CQZ_CSSComputedStyle passedOn;
    passedOn.MergeProperties(changed->GetFromSheets());
    EXPECT_EQ(QZ_TestValueOf(passedOn, L"color"), CQZ_String(L"red"));
    EXPECT_EQ(first, &other->GetInheritedLists(mFrameContext)) << "the other keeps its pair";

    // Invalidating from the body reaches the DIV and both paragraphs, so each holder lets its pair
    // go and the count falls back to where it began. The two list pointers taken above must not be
    // read after this.
    mBody->InvalidateStyle();
    EXPECT_EQ(before, CQZ_CSSInheritedLists::GetCount()) << "every pair let go";
}

// Styled in document order, a leaf keeps nothing beside its computed style and a parent only the
// lists it gathered. An edit of the parent's declarations, and its undoing (the old style copied
// back), restyle parent and child: the child and the parent's gathered lists see each.
TEST_F(ContentStyleTest, AParentEditedAndUndoneRestylesItsChildAndKeepsOnlyWhatItGathered)
{
    mDocument.GetStyleSheet()->AddRule(ElementRule(L"DIV", {QZ_TestDeclaration(L"color", L"green")}));
    // The copy is made before the DIV is styled or edited, so it carries no red. The last block
    // assigns it back and invalidates, as an undo does.
    const CQZ_CSSElementStyle saved(mDiv->GetElementStyle());
    // The three elements are styled in document order first, because the checks on what is kept
    // hold for that order. The ASSERT inside leaves only the lambda when it fails, and the test
    // itself goes on, so the lambda has to return void.
    auto expectColor = [this](const wchar_t* color) {
        for (CQZ_Content* content : {static_cast<CQZ_Content*>(mBody), static_cast<CQZ_Content*>(mDiv),
                                     static_cast<CQZ_Content*>(mParagraph)})
            content->GetComputedStyleFor(mFrameContext);
        EXPECT_EQ(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(color));
        // The parent's held lists are read here, and they must already be there because styling
        // the child gathered them. Their colour is checked too: lists left over from before the
        // edit would still say green when the child is already red.
        const CQZ_CSSInheritedLists* gathered = mDiv->GetElementStyle().GetInherited();
        ASSERT_NE(nullptr, gathered);
        CQZ_CSSComputedStyle passedOn;
        passedOn.MergeProperties(gathered->GetFromSheets());
        EXPECT_EQ(QZ_TestValueOf(passedOn, L"color"), CQZ_String(color));
        EXPECT_FALSE(mDiv->GetElementStyle().HasSelectorPath());
        EXPECT_FALSE(mParagraph->GetElementStyle().HasSideRecord()) << "a leaf keeps nothing beside its style";
    };
    {
        SCOPED_TRACE("styled");
        expectColor(L"green");
    }
    {
        SCOPED_TRACE("edited");
        mDiv->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"red"));
        mDiv->InvalidateStyle();
        expectColor(L"red");
    }
    {
        SCOPED_TRACE("undone");
        mDiv->GetElementStyle() = saved;
        mDiv->InvalidateStyle();
        expectColor(L"green");
    }
}

TEST_F(ContentStyleTest, ExportWritesDeclarationsAfterTheAttributesAndAStyleThatFailedOnce)
{
    mDiv->SetTag(new CQZ_HTMLTag(L"div"));
    mDiv->GetTag().SetAttributeText(L"class", L"note");
    // The name is misspelt on purpose and ApplyTag is not called, so the element has no
    // declarations at all. The first export must then write the attribute text exactly as the tag
    // holds it.
    mDiv->GetTag().SetAttributeText(L"style", L"colr: red");
    CQZ_TestExportContext context;
    context.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
    context.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, false);
    context.SetFlag(CQZ_ExportContext::kInventCSSExtensions, false);
    mDiv->WriteStartTag(context);
    EXPECT_EQ(context.GetText(), CQZ_String(L"<div class=note style=\"colr: red\">")) << "no declarations: the tag's own";
    // Once the element has declarations, the style attribute is written from them in the order
    // they were added and the tag's old text is dropped. The class attribute is still taken from
    // the tag and stays in front.
    mDiv->GetElementStyle().AddProperty(QZ_TestDeclaration(L"margin-left", L"5pt"));
    mDiv->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"red"));
    // The context collects what is written to it, so without clearing, the second tag would be
    // added after the first and the comparison would fail.
    context.ClearText();
    mDiv->WriteStartTag(context);
    EXPECT_EQ(context.GetText(), CQZ_String(L"<div class=note style=\"margin-left: 5pt; color: red;\">"));
}

// Counts the messages shown to the user.
class CQZ_CountingDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override
    {
        ++mCount;
        mLast = text;
    }

    int32_t mCount = 0;
    CQZ_String mLast;
};

TEST_F(ContentStyleTest, PrefixBlockHoldsItsTemplateAndReportsAMissingOne)
{
    // The fixture's own context was built without this delegate, so the test makes a second
    // context and frame context over the same document. The delegate is declared first and
    // therefore outlives both contexts that can report to it.
    CQZ_CountingDelegate delegate;
    CQZ_DocumentContext context(nullptr, &delegate);
    context.SetDocument(&mDocument);
    CQZ_VFrameContext frameContext(&context, false);

    auto* prefix = static_cast<CQZ_Content_S_Block_S_Prefix*>(mParagraph->GetPrefix(frameContext));
    ASSERT_NE(prefix, nullptr);
    EXPECT_EQ(prefix->GetType(), 31);
    EXPECT_EQ(prefix->GetParent(), mParagraph);
    EXPECT_EQ(prefix->GetElementStyle().GetSimpleSelector().GetElement(), CQZ_String(L"PREFIX"));
    ASSERT_NE(prefix->GetTemplate(), nullptr);
    EXPECT_EQ(delegate.mCount, 0) << "no prefix name, nothing to report";
    EXPECT_EQ(mParagraph->GetPrefix(frameContext), prefix) << "kept while current";

    // No template of this name is defined in the test. Invalidating is what makes the next
    // GetPrefix build the block again and look the name up, and the message comes from that build.
    mParagraph->GetElementStyle().AddProperty(QZ_TestDeclaration(L"prefix", L"Missing"));
    mParagraph->InvalidateStyle();
    mParagraph->GetPrefix(frameContext);
    EXPECT_EQ(delegate.mCount, 1);
    EXPECT_EQ(delegate.mLast, CQZ_String(L"CSS: Use of undefined prefix @template 'Missing'.\n"));
    // The block built by the call before is still current, so it is returned without another
    // lookup. If each request rebuilt it, the user would see the same message again and again.
    mParagraph->GetPrefix(frameContext);
    EXPECT_EQ(delegate.mCount, 1) << "once per rebuild";

    CQZ_IntArray path;
    mParagraph->GetPrefix(frameContext)->GetPath(path);
    // The four places are the body in the document, the DIV in the body, the paragraph in the DIV
    // and the prefix in the paragraph, and each is 0.
    EXPECT_EQ(QZ_TestPathText(path), "[0,0,0,0]") << "a prefix block counts as index 0";
}

// Each kind keeps its prefix block in a place of its own (a block and an element in their style's side
// record, a paragraph in the record it makes for what few paragraphs have): the block is found there by
// the prefix's path, by the walk that drops selector paths and by the next rebuild, and a copy holds none.
TEST_F(ContentStyleTest, EveryKindHoldsItsPrefixBlockThroughPathsRebuildsAndCopies)
{
    CQZ_Content_S_Paragraph* second = QZ_TestParagraph(L"ab");
    mDiv->AppendChild(second);
    second->ApplyTag();
    auto* image = QZ_TestElement<CQZ_Content>(kTypeImage);
    second->InsertElement(1, image);
    const struct
    {
        const char* kind;
        CQZ_Content* owner;
        // The image's path shows the counting: body 0, DIV 0, the second paragraph at 1 in the
        // DIV, the image at character 1 in that paragraph, then 0 for the prefix.
        const char* prefixPath;
    } cases[] = {
        {"block", mDiv, "[0,0,0]"},
        {"paragraph without inline elements", mParagraph, "[0,0,0,0]"},
        {"inline element", image, "[0,0,1,1,0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        CQZ_Content* prefix = c.owner->GetPrefix(mFrameContext);
        ASSERT_NE(prefix, nullptr);
        EXPECT_EQ(c.owner->GetPrefixBlock(), prefix);
        EXPECT_EQ(prefix->GetParent(), c.owner);
        EXPECT_TRUE(c.owner->IsPrefixCurrent());
        EXPECT_EQ(c.owner->GetPrefix(mFrameContext), prefix) << "kept while current";

        // The index is set to a wrong number on purpose. The path must still end in 0, which shows
        // that it is worked out from how the owner holds the block and not from what the block has
        // stored.
        prefix->SetIndex(5); // its own index word is not its place
        CQZ_IntArray path;
        prefix->GetPath(path);
        EXPECT_EQ(QZ_TestPathText(path), c.prefixPath);

        // A path is asked for only so that there is one to drop. The ASSERT after it makes sure
        // the check on DropSelectorPaths cannot pass merely because nothing was there.
        prefix->GetSelectorPath();
        ASSERT_TRUE(prefix->GetElementStyle().HasSelectorPath());
        mBody->DropSelectorPaths();
        EXPECT_FALSE(prefix->GetElementStyle().HasSelectorPath()) << "dropped with its owner's";
        EXPECT_EQ(c.owner->GetPrefixBlock(), prefix) << "kept when its owner's path goes";

        std::unique_ptr<CQZ_Content> copy(c.owner->Clone());
        EXPECT_EQ(copy->GetPrefixBlock(), nullptr);
        EXPECT_EQ(c.owner->GetPrefixBlock(), prefix);

        // After this the old block counts as out of date, and the next GetPrefix may put another
        // in its place. The checks below therefore use only the pointer that call returns, not the
        // one from before.
        c.owner->InvalidateStyle();
        EXPECT_FALSE(c.owner->IsPrefixCurrent());
        CQZ_Content* rebuilt = c.owner->GetPrefix(mFrameContext);
        ASSERT_NE(rebuilt, nullptr);
        EXPECT_EQ(c.owner->GetPrefixBlock(), rebuilt);
        EXPECT_EQ(rebuilt->GetParent(), c.owner);
        EXPECT_TRUE(c.owner->IsPrefixCurrent());
    }
    EXPECT_EQ(second->GetNthElement(0), image) << "the paragraph's record keeps its elements beside the prefix";
}

TEST_F(ContentStyleTest, ListItemPrefixesOfOneListStyleHoldOneTemplateTillTheLastLetsGo)
{
    // The count covers all templates alive, so each check below is made against this starting
    // number instead of a fixed one.
    const int32_t before = CQZ_CSSListStyleTemplates::GetCount();
    std::vector<std::unique_ptr<CQZ_Content>> items;
    for (const wchar_t* type : {L"upper-roman", L"upper-roman", L"lower-alpha"}) {
        items.emplace_back(QZ_TestParagraph(L"item"));
        items.back()->GetElementStyle().AddProperty(QZ_TestDeclaration(L"list-style-type", type));
        items.back()->GetElementStyle().AddProperty(QZ_TestDeclaration(L"list-style-position", L"inside"));
    }
    // The lambda goes back to the item each time. While the prefix is current this gives the same
    // block, so the repeated calls below do not make further templates.
    auto prefixOf = [&](size_t item) {
        return static_cast<CQZ_Content_S_Block_S_Prefix*>(items[item]->GetPrefix(mFrameContext));
    };
    const CQZ_CSSDefinition* roman = prefixOf(0)->GetTemplate();
    ASSERT_NE(roman, nullptr);
    EXPECT_EQ(prefixOf(1)->GetTemplate(), roman) << "the same list style";
    EXPECT_NE(prefixOf(2)->GetTemplate(), roman) << "another list style";
    // Three items make two templates: one shared by both upper-roman items and one for
    // lower-alpha.
    EXPECT_EQ(CQZ_CSSListStyleTemplates::GetCount(), before + 2);
    EXPECT_FALSE(prefixOf(0)->OwnsTemplate());

    std::unique_ptr<CQZ_Content_S_Block_S_Prefix> copy(prefixOf(0)->Clone());
    EXPECT_EQ(copy->GetTemplate(), roman);
    // Destroying the items destroys their prefixes. The lower-alpha template loses its only holder
    // and goes, while the upper-roman one is still held by the copy, so the count falls from two
    // above the start to one.
    items.clear();
    EXPECT_EQ(CQZ_CSSListStyleTemplates::GetCount(), before + 1) << "the copy still holds its template";
    EXPECT_NE(copy->GetTemplate()->GetDeclarations().FindByName(L"format"), nullptr);
    copy.reset();
    EXPECT_EQ(CQZ_CSSListStyleTemplates::GetCount(), before) << "the last hold deletes it";
}

// The box record is set directly: the list and display properties have no classes of their own yet.
TEST_F(ContentStyleTest, PrefixContentsInheritTheTextStyleOfTheOwnersFirstCharacter)
{
    mDocument.GetStyleSheet()->AddRule(
        ElementRule(L"B", {QZ_TestDeclaration(L"color", L"blue"), QZ_TestDeclaration(L"margin-left", L"5pt")}));
    CQZ_Attribute* bold = QZ_CreateAttribute(CQZ_Attribute::kTypeBold);
    bold->SetBounds(0, 1);
    bold->ApplyTag();
    mParagraph->AppendAttribute(bold);
    // This block is never put into the document, so the unique_ptr has to delete it. Its first
    // child is a block and not a paragraph, which leaves the prefix no first character to take a
    // style from.
    std::unique_ptr<CQZ_Content_S_Block> table(QZ_TestBlock(20, {QZ_TestBlock(20)}));
    struct Case
    {
        CQZ_Content* owner;
        const wchar_t* color;
    } cases[] = {
        {mParagraph, L"blue"},
        {mDiv, L"blue"}, // through its first child
        {table.get(), L""}, // its first child is no paragraph
    };
    // All three prefixes stay alive past the loop because they are compared afterwards. They are
    // declared after the detached block, so they are destroyed before the owner that the third of
    // them points to.
    CQZ_Content_S_Block_S_Prefix prefixes[3];
    for (size_t i = 0; i < 3; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.color);
        CQZ_Content_S_Block_S_Prefix& prefix = prefixes[i];
        // Only the prefix learns of the owner here, and the owner is not told that it has a
        // prefix. This lets the test try the inheritance without GetPrefix building content of its
        // own.
        prefix.SetParent(c.owner);
        CQZ_Content_S_Paragraph* shown = QZ_TestParagraph(L"1.");
        prefix.AppendChild(shown);
        shown->ApplyTag();
        EXPECT_EQ(QZ_TestValueOf(shown->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(c.color));
        // The B rule also sets a margin of 5pt to show that the first character's style is
        // filtered: its colour is passed to the prefix, its margin is not.
        EXPECT_EQ(prefix.GetFirstCharacterStyle().FindByName(L"margin-left"), nullptr)
            << "only what inline content inherits";
    }
    EXPECT_TRUE(prefixes[0].SharesFirstCharacterStyleWith(prefixes[1])) << "items that start alike hold one copy";
    EXPECT_FALSE(prefixes[0].SharesFirstCharacterStyleWith(prefixes[2]));
}

// A prefix's content inherits from every ancestor of the prefix's owner, sheets' parts before the
// default sheet's and nearer before farther, read from the gathered lists above the prefix; the
// paths its cascade builds go back after it.
TEST_F(ContentStyleTest, PrefixContentsInheritWhatTheOwnersAncestorsPassOnAndKeepNoPaths)
{
    CQZ_CSSStyleSheet& sheet = *mDocument.GetStyleSheet();
    sheet.AddRule(ElementRule(L"BODY", {QZ_TestDeclaration(L"word-spacing", L"3pt"), QZ_TestDeclaration(L"font-size", L"9pt")}));
    sheet.AddRule(ElementRule(L"DIV", {QZ_TestDeclaration(L"font-size", L"20pt")}));
    AddDefaultRule(ElementRule(L"BODY", {QZ_TestDeclaration(L"letter-spacing", L"1pt"), QZ_TestDeclaration(L"font-family", L"Body")}));
    AddDefaultRule(ElementRule(L"DIV", {QZ_TestDeclaration(L"font-family", L"Div")}));
    mBody->GetElementStyle().AddProperty(QZ_TestDeclaration(L"text-indent", L"4pt"));
    // Styling the three elements in document order first means that the prefix's content meets a
    // tree that has already gathered its lists and given its paths back.
    for (CQZ_Content* content : {static_cast<CQZ_Content*>(mBody), static_cast<CQZ_Content*>(mDiv), static_cast<CQZ_Content*>(mParagraph)})
        content->GetComputedStyleFor(mFrameContext);
    CQZ_Content_S_Block_S_Prefix prefix;
    prefix.SetParent(mDiv);
    CQZ_Content_S_Paragraph* shown = QZ_TestParagraph(L"1.");
    prefix.AppendChild(shown);
    shown->ApplyTag();

    const CQZ_CSSComputedStyle& style = shown->GetComputedStyleFor(mFrameContext);
    const struct
    {
        const wchar_t* name;
        const wchar_t* value;
        const char* from;
    } expected[] = {
        {L"word-spacing", L"3pt", "a sheet's rule for the owner's parent"},
        {L"font-size", L"20pt", "the owner's rule over its parent's"},
        {L"text-indent", L"4pt", "the body's own declaration"},
        {L"letter-spacing", L"1pt", "the default sheet's rule for the body"},
        {L"font-family", L"Div", "the default sheet's rule for the owner over the body's"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(QZ_TestValueOf(style, e.name), CQZ_String(e.value)) << e.from;
    // Styling the shown paragraph needs the paths of everything above it. They have to be gone
    // again afterwards, on the prefix and its content as much as on the DIV and the body.
    for (CQZ_Content* content : {static_cast<CQZ_Content*>(mBody), static_cast<CQZ_Content*>(mDiv),
                                 static_cast<CQZ_Content*>(&prefix), static_cast<CQZ_Content*>(shown)})
        EXPECT_FALSE(content->GetElementStyle().HasSelectorPath()) << content->GetTagName().GetText();
}

TEST_F(ContentStyleTest, PrefixIsWantedForANamedTemplateOrAListItemWithAMarker)
{
    // A null prefix means that the property is not set at all. A named template is wanted whatever
    // the display and list type are; without one, both a list-item display and a marker other than
    // none are needed.
    struct Case
    {
        const wchar_t* prefix;
        const wchar_t* display;
        const wchar_t* listType;
        bool wanted;
    } cases[] = {
        {nullptr, L"list-item", L"disc", true},
        {nullptr, L"block", L"disc", false},
        {nullptr, L"list-item", L"none", false},
        {L"Chapter", L"block", L"none", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        CQZ_CSSElementStyle& style = mParagraph->GetElementStyle();
        // All cases use the same paragraph, so the three properties are taken off before each one.
        // Otherwise a case without a prefix could still see a name left by another case.
        for (int32_t id : {QZ_CSS_PROPERTY_PREFIX, QZ_CSS_PROPERTY_DISPLAY, QZ_CSS_PROPERTY_LIST_STYLE_TYPE})
            style.RemoveProperty(id);
        if (c.prefix)
            style.AddProperty(QZ_TestDeclaration(L"prefix", c.prefix));
        style.AddProperty(QZ_TestDeclaration(L"display", c.display));
        style.AddProperty(QZ_TestDeclaration(L"list-style-type", c.listType));
        mParagraph->InvalidateStyle();
        EXPECT_EQ(mParagraph->HasPrefix(mFrameContext), c.wanted);
    }
}

TEST_F(ContentStyleTest, RedundantDeclarationsAreDropped)
{
    mDocument.GetStyleSheet()->AddRule(ElementRule(L"P", {QZ_TestDeclaration(L"color", L"red")}));
    mParagraph->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"red"));
    mParagraph->GetElementStyle().AddProperty(QZ_TestDeclaration(L"text-indent", L"4pt"));
    // The paragraph's own red only repeats what the sheet's P rule gives, so removing it changes
    // nothing that is seen. The text-indent has no such rule behind it and has to stay.
    mParagraph->RemoveRedundantDeclarations(mContext);
    const CQZ_CSSPropertyList& own = mParagraph->GetElementStyle().GetDeclarations();
    ASSERT_EQ(own.GetSize(), 1);
    EXPECT_EQ(CQZ_String(own.GetProperty(0)->GetName()), CQZ_String(L"text-indent"));
}

TEST_F(ContentStyleTest, RunStyleFollowsTheParagraphPathAndMarksLinksAndVariables)
{
    auto* withinDivision = new CQZ_CSSSelector;
    for (const wchar_t* step : {L"DIV", L"B"})
        withinDivision->Append(CQZ_CSSSimpleSelector::ConstructFromElement(step));
    auto* rule = new CQZ_CSSRule;
    rule->AddSelector(withinDivision);
    rule->GetDeclarations().AddProperty(QZ_TestDeclaration(L"color", L"blue"));
    mDocument.GetStyleSheet()->AddRule(rule);
    std::unique_ptr<CQZ_Attribute> bold(QZ_CreateAttribute(CQZ_Attribute::kTypeBold));
    bold->ApplyTag();
    CQZ_CSSComputedStyle runStyle;
    // The run is not attached to the paragraph. It is told where it stands by the path passed in,
    // and its own step B is added to that, which is how DIV B can match below BODY DIV P.
    bold->ComputeRunStyle(runStyle, mParagraph->GetSelectorPath(), mFrameContext);
    EXPECT_EQ(QZ_TestValueOf(runStyle, L"color"), CQZ_String(L"blue")) << "DIV B matches a run in BODY DIV P";
    EXPECT_EQ(runStyle.GetRunMarks(), 0);
    EXPECT_FALSE(bold->GetElementStyle().HasComputedStyle()) << "a run keeps no path or cascade of its own";

    std::unique_ptr<CQZ_Attribute> variable(QZ_CreateAttribute(CQZ_Attribute::kTypeSpan));
    variable->GetTag().SetAttributeText(L"class", L"variable");
    // ApplyTag was not called on this run, so the mark has to come from the class in its tag and
    // not from anything a rule or a declaration gave it.
    variable->ComputeRunStyle(runStyle, mParagraph->GetSelectorPath(), mFrameContext);
    EXPECT_EQ(runStyle.GetRunMarks(), CQZ_Attribute::kRunMarkVariable);

    std::unique_ptr<CQZ_Attribute> link(QZ_CreateAttribute(CQZ_Attribute::kTypeLink));
    link->GetTag().SetAttributeText(L"href", L"http://example.test/style/never-visited.html");
    link->ApplyTag();
    mDocument.GetStyleSheet()->AddRule(ElementRule(L"A", {QZ_TestDeclaration(L"font-size", L"8pt")}));
    CQZ_CSSComputedStyle linkStyle;
    link->ComputeRunStyle(linkStyle, mParagraph->GetSelectorPath(), mFrameContext);
    EXPECT_EQ(linkStyle.GetRunMarks(), CQZ_Attribute::kRunMarkLink);
    EXPECT_EQ(QZ_TestValueOf(linkStyle, L"font-size"), CQZ_String(L"8pt"));
}

// Parsed links spelt alike but for their ids hold one style; the sheets still see each link's id, in
// its own cascade and in its state's, a long one held in 8 bits too.
TEST_F(ContentStyleTest, LinksSharingAStyleCascadeTheirOwnIDs)
{
    // The arguments name the pseudo-class and the id, and the class is left empty. One helper can
    // therefore write a rule for a plain id and a rule for an id that counts only in the link
    // state.
    auto idRule = [](const wchar_t* pseudoClass, const wchar_t* id, CQZ_CSSProperty* declaration) {
        auto* rule = new CQZ_CSSRule;
        rule->AddSelector(CQZ_CSSSelector::ConstructFromSimpleSelector(
            CQZ_CSSSimpleSelector::ConstructFromNames(L"A", L"", pseudoClass, id)));
        rule->GetDeclarations().AddProperty(declaration);
        return rule;
    };
    // The plain rule reaches the run's own cascade, which comes before its state's: only the id there beats it.
    mDocument.GetStyleSheet()->AddRule(ElementRule(L"A", {QZ_TestDeclaration(L"color", L"red")}));
    const wchar_t* longID = L"two-caf\x00e9-a-long-id-given-to-an-anchor";
    mDocument.GetStyleSheet()->AddRule(idRule(L"", longID, QZ_TestDeclaration(L"color", L"green")));
    mDocument.GetStyleSheet()->AddRule(idRule(L"link", L"one", QZ_TestDeclaration(L"font-size", L"8pt")));
    // This document supplies only the two parsed links. They are cascaded against the fixture's
    // sheet and the fixture paragraph's path, and the document has to outlive the references taken
    // to its attributes.
    CQZ_HTMLDocument parsed;
    CQZ_Parser parser;
    parser.ParseText(L"<p><a href=\"#1\" id=\"one\">x</a> <a href=\"#2\" id=\"two-caf\x00e9-a-long-id-given-to-an-anchor\">y</a></p>",
                     parsed);
    ASSERT_GT(parsed.GetContentCount(), 0);
    ASSERT_GT(parsed.GetContentAt(0)->GetChildCount(), 0);
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(parsed.GetContentAt(0)->GetChildAt(0));
    ASSERT_EQ(2, paragraph->GetAttributeCount());
    CQZ_Attribute& one = *paragraph->GetAttributeAt(0);
    CQZ_Attribute& two = *paragraph->GetAttributeAt(1);
    // The two tags differ in both address and id, yet the links hold one style. Anything the id
    // decides can therefore not be stored in that shared style and has to come from each link's
    // own tag.
    EXPECT_TRUE(one.SharesStyleWith(two));
    EXPECT_EQ(nullptr, two.GetTagObject()->GetAttributeUnitsAt(1).mWide) << "the long id is held in 8 bits";

    struct SCase
    {
        CQZ_Attribute* mLink;
        bool mGreen; // the id rule's colour
        const wchar_t* mSize;
    };
    // The first link stays red, since the green rule names the other id, and gets 8pt from the
    // rule for its own id in the link state. The second is green by its id, and no rule gives it a
    // size.
    for (const SCase& c : {SCase{&one, false, L"8pt"}, SCase{&two, true, L""}}) {
        CQZ_String id; // copied: the cascade is to read an 8-bit id as it lies
        c.mLink->GetTagObject()->CopyAttributeText(L"id", id);
        SCOPED_TRACE(QZ_TestNarrow(id.GetText()));
        CQZ_CSSComputedStyle runStyle;
        c.mLink->ComputeRunStyle(runStyle, mParagraph->GetSelectorPath(), mFrameContext);
        EXPECT_EQ(c.mGreen, QZ_TestValueOf(runStyle, L"color") == CQZ_String(L"green"));
        EXPECT_EQ(CQZ_String(c.mSize), QZ_TestValueOf(runStyle, L"font-size"));
    }
}

// A link keeps no style of its state: each build of the style runs cascades the state it has then.
TEST_F(ContentStyleTest, ALinksRunStyleTakesTheStateItHasAtEachBuild)
{
    for (const auto& state : {std::make_pair(L"link", L"blue"), std::make_pair(L"visited", L"purple")}) {
        auto* rule = new CQZ_CSSRule;
        rule->AddSelector(CQZ_CSSSelector::ConstructFromNames(L"A", L"", state.first));
        rule->GetDeclarations().AddProperty(QZ_TestDeclaration(L"color", state.second));
        mDocument.GetStyleSheet()->AddRule(rule);
    }
    // The address is used by this test alone. A visited link is recorded with the application and
    // is not taken back here, so another test using the same address for an unvisited link could
    // see it as visited.
    const wchar_t* address = L"http://example.test/style/visited-between-builds.html";
    std::unique_ptr<CQZ_Attribute> link(QZ_CreateAttribute(CQZ_Attribute::kTypeLink));
    link->GetTag().SetAttributeText(L"href", address);
    link->ApplyTag();
    CQZ_CSSComputedStyle before;
    link->ComputeRunStyle(before, mParagraph->GetSelectorPath(), mFrameContext);
    EXPECT_EQ(QZ_TestValueOf(before, L"color"), CQZ_String(L"blue"));

    CQZ_VApplication::GetApplication()->AddVisitedLink(CQZ_URL(address, false));
    // Nothing was invalidated between the two calls. The second call must therefore ask for the
    // link's state afresh, or the colour would still be blue.
    CQZ_CSSComputedStyle after;
    link->ComputeRunStyle(after, mParagraph->GetSelectorPath(), mFrameContext);
    EXPECT_EQ(QZ_TestValueOf(after, L"color"), CQZ_String(L"purple"));
}

TEST_F(ContentStyleTest, AnInlineElementsPathRunsThroughTheRunsOverIt)
{
    CQZ_Content* image = QZ_TestElement<CQZ_Content>(42, {{L"src", L"a.gif"}});
    image->ApplyTag();
    // Inserting the image makes the text five characters long with the image at index 2, which is
    // why the link and the plain span below run from 0 to 5.
    mParagraph->InsertElement(2, image);
    CQZ_Attribute* link = QZ_CreateAttribute(CQZ_Attribute::kTypeLink);
    link->GetTag().SetAttributeText(L"href", L"http://example.test/style/never-visited.html");
    link->ApplyTag();
    link->SetBounds(0, 5);
    mParagraph->AppendAttribute(link);
    // The first bold run covers 1 and 2 and so lies over the image. The second covers 3 and 4 and
    // must add nothing to its path, so B may appear there only once.
    for (int32_t start : {1, 3}) { // over the image, then after it
        CQZ_Attribute* bold = QZ_CreateAttribute(CQZ_Attribute::kTypeBold);
        bold->SetBounds(start, start + 2);
        bold->ApplyTag();
        mParagraph->AppendAttribute(bold);
    }
    // This span also covers the image, but it has no tag attributes and adds no step to the
    // expected path.
    CQZ_Attribute* plain = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    plain->SetBounds(0, 5);
    mParagraph->AppendAttribute(plain);
    // The runs were added after the image was put in place, so any path it may already hold is
    // dropped before the new one is read.
    image->InvalidateSelectorPath();

    EXPECT_EQ(image->GetSelectorPath().GetText(), CQZ_String(L"BODY DIV P A:LINK B IMG"));
    auto* contextual = new CQZ_CSSSelector;
    for (const wchar_t* step : {L"B", L"IMG"})
        contextual->Append(CQZ_CSSSimpleSelector::ConstructFromElement(step));
    auto* rule = new CQZ_CSSRule;
    rule->AddSelector(contextual);
    rule->GetDeclarations().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    mDocument.GetStyleSheet()->AddRule(rule);
    EXPECT_EQ(QZ_TestValueOf(image->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"green"));
}

TEST_F(ContentStyleTest, ParagraphStyleRunsSplitAtRunEdgesAndJoinEqualNeighbours)
{
    // The two bold runs touch, at 1 and at 2, and have the same style. They must come out as a
    // single run from 1 to 2, which leaves three runs in all: character 0, characters 1 to 2, and
    // character 3.
    AddBlueBoldRuns({1, 2});
    CQZ_CSSComputedStyle* plain = mParagraph->GetStyleRunAt(0, false, mFrameContext);
    SQZ_StyleRunRange range;
    CQZ_CSSComputedStyle* blue = mParagraph->GetStyleRunAt(1, false, mFrameContext, &range);
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(mParagraph->GetStyleRunAt(2, false, mFrameContext), blue);
    EXPECT_EQ(QZ_TestValueOf(*blue, L"color"), CQZ_String(L"blue"));
    EXPECT_EQ(range.mFirst, 1);
    EXPECT_EQ(range.mLast, 2);
    EXPECT_TRUE(QZ_TestValueOf(*mParagraph->GetStyleRunAt(3, false, mFrameContext), L"color").IsEmpty());
    // Index 4 is the position after the last character. It gets the paragraph's own style, and a
    // first index of -1 tells the caller that no run was found there.
    EXPECT_EQ(mParagraph->GetStyleRunAt(4, false, mFrameContext, &range), &mParagraph->GetComputedStyleFor(mFrameContext));
    EXPECT_EQ(range.mFirst, -1) << "the end is no run's";
    EXPECT_EQ(mParagraph->GetStyleRuns().GetSize(), 3);

    // Inserting in front moves the bold text from 1 to 2 up to 2 to 3. The runs are only marked
    // stale by this and are built again at the next request, so the style pointers taken above are
    // not used any more.
    mParagraph->InsertChar(0, L'x', false);
    EXPECT_TRUE(mParagraph->GetStyleRuns().IsStale());
    ASSERT_NE(mParagraph->GetStyleRunAt(2, false, mFrameContext, &range), nullptr);
    EXPECT_EQ(range.mFirst, 2);
    EXPECT_EQ(range.mLast, 3);
}

// A paragraph gives its path back after its cascade and again once its runs are styled, a parent
// once its last child is styled, and every element when a full layout is done (DropSelectorPaths);
// a later cascade builds them again, so a rule that reaches the paragraph through its ancestors,
// and what it inherits through the DIV's path, still apply.
TEST_F(ContentStyleTest, GivenBackPathsAreBuiltAgainByTheNextCascade)
{
    auto* rule = new CQZ_CSSRule;
    CQZ_CSSSelector* divP = CQZ_CSSSelector::ConstructFromElement(L"DIV");
    divP->Append(CQZ_CSSSimpleSelector::ConstructFromElement(L"P"));
    rule->AddSelector(divP);
    rule->GetDeclarations().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    mDocument.GetStyleSheet()->AddRule(rule);
    // This rule does not name the paragraph. Its italic reaches the paragraph only by inheritance,
    // and it matches only while the DIV's path starts at the body, so it shows that the ancestors'
    // paths are built again too.
    auto* italic = new CQZ_CSSRule;
    CQZ_CSSSelector* bodyDiv = CQZ_CSSSelector::ConstructFromElement(L"BODY");
    bodyDiv->Append(CQZ_CSSSimpleSelector::ConstructFromElement(L"DIV"));
    italic->AddSelector(bodyDiv);
    italic->GetDeclarations().AddProperty(QZ_TestDeclaration(L"font-style", L"italic"));
    mDocument.GetStyleSheet()->AddRule(italic);
    AddBlueBoldRuns({1});

    EXPECT_EQ(QZ_TestValueOf(*mParagraph->GetStyleRunAt(0, false, mFrameContext), L"color"), CQZ_String(L"green"));
    EXPECT_FALSE(mParagraph->GetElementStyle().HasSelectorPath()) << "given back after the runs";
    EXPECT_FALSE(mDiv->GetElementStyle().HasSelectorPath()) << "given back after its last child's cascade";

    mParagraph->InvalidateStyle();
    EXPECT_EQ(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), L"color"), CQZ_String(L"green"));
    EXPECT_EQ(QZ_TestValueOf(*mParagraph->GetStyleRunAt(1, false, mFrameContext), L"color"), CQZ_String(L"blue"));
    // Asking for the path directly builds it, so the drop that follows has something to remove
    // from the paragraph.
    EXPECT_EQ(mParagraph->GetSelectorPath().GetText(), CQZ_String(L"BODY DIV P"));

    mBody->DropSelectorPaths();
    EXPECT_FALSE(mDiv->GetElementStyle().HasSelectorPath());
    EXPECT_FALSE(mParagraph->GetElementStyle().HasSelectorPath());
    mParagraph->InvalidateStyle();
    const CQZ_CSSComputedStyle& again = mParagraph->GetComputedStyleFor(mFrameContext);
    EXPECT_EQ(QZ_TestValueOf(again, L"color"), CQZ_String(L"green"));
    EXPECT_EQ(QZ_TestValueOf(again, L"font-style"), CQZ_String(L"italic"));
}

// Styled in document order, no element keeps its path: each goes back once its last child is
// styled, a leaf's and a paragraph's at once. An edit's cascade then builds what it reads again
// through every ancestor, so rules that reach an element, or a run, through them still apply.
TEST_F(ContentStyleTest, PathsGoBackInDocumentOrderAndAnEditsCascadeBuildsThemThroughEveryAncestor)
{
    CQZ_Content_S_Paragraph* inner = QZ_TestParagraph(L"inner");
    CQZ_Content_S_Block* innerDiv = QZ_TestBlock(20, {inner});
    mDiv->AppendChild(innerDiv);
    CQZ_Attribute* bold = QZ_CreateAttribute(CQZ_Attribute::kTypeBold);
    bold->SetBounds(0, 2);
    inner->AppendAttribute(bold);
    for (CQZ_Content* content : {static_cast<CQZ_Content*>(innerDiv), static_cast<CQZ_Content*>(inner)})
        content->ApplyTag();
    bold->ApplyTag();
    CQZ_CSSStyleSheet& sheet = *mDocument.GetStyleSheet();
    // The rules need two DIVs in the path, so they can match only the inner paragraph and its run.
    // The DIV.NOTE rule matches nothing until the second edit gives the outer DIV that class.
    sheet.AddRule(PathRule({L"DIV", L"DIV", L"P"}, QZ_TestDeclaration(L"word-spacing", L"3pt")));
    sheet.AddRule(PathRule({L"DIV", L"DIV", L"B"}, QZ_TestDeclaration(L"color", L"blue")));
    sheet.AddRule(PathRule({L"DIV.NOTE", L"P"}, QZ_TestDeclaration(L"letter-spacing", L"2pt")));
    // This is document order, parents before children and siblings in sequence. Giving a path back
    // depends on it, since a parent's path goes when its last child is styled.
    const std::vector<CQZ_Content*> inOrder = {mBody, mDiv, mParagraph, innerDiv, inner};
    for (CQZ_Content* content : inOrder)
        content->GetComputedStyleFor(mFrameContext);
    for (CQZ_Content* content : inOrder)
        EXPECT_FALSE(content->GetElementStyle().HasSelectorPath()) << content->GetTagName().GetText();

    struct Edit
    {
        const char* what;
        std::function<void()> make;
        const wchar_t* name;
        const wchar_t* value;
    } edits[] = {
        {"the inner paragraph's own declarations",
         [&] {
             inner->GetElementStyle().AddProperty(QZ_TestDeclaration(L"text-indent", L"1pt"));
             inner->InvalidateStyle();
         },
         L"word-spacing", L"3pt"},
        {"the outer DIV's class, with the paths and styles under it invalidated",
         [&] {
             mDiv->SetTag(new CQZ_HTMLTag(L"div"));
             mDiv->GetTag().SetAttributeText(L"class", L"Note");
             mDiv->ApplyTag();
             mDiv->InvalidateStyle();
         },
         L"letter-spacing", L"2pt"},
    };
    // The second edit comes on top of the first. After each one the run must still be blue, which
    // needs both DIVs in the rebuilt path, and the inner DIV may not be left holding the path
    // built for it.
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        edit.make();
        const CQZ_CSSComputedStyle& style = inner->GetComputedStyleFor(mFrameContext);
        EXPECT_EQ(QZ_TestValueOf(style, edit.name), CQZ_String(edit.value));
        EXPECT_EQ(QZ_TestValueOf(*inner->GetStyleRunAt(0, false, mFrameContext), L"color"), CQZ_String(L"blue"));
        EXPECT_FALSE(innerDiv->GetElementStyle().HasSelectorPath()) << "built for the cascade, not kept";
    }
    // The first paragraph was not edited or invalidated by name. It gets the new spacing because
    // the outer DIV is its parent as well and passed the invalidation on to it.
    EXPECT_EQ(QZ_TestValueOf(mParagraph->GetComputedStyleFor(mFrameContext), L"letter-spacing"), CQZ_String(L"2pt"));
}

// A sheet with first-line or first-letter rules gives the paragraph styles for them; a sheet
// without leaves the paragraph none to keep.
TEST_F(ContentStyleTest, FirstLineAndFirstLetterRulesStyleTheirRunsOnlyWhereTheSheetHasThem)
{
    AddBlueBoldRuns({2});
    mParagraph->GetStyleRunAt(0, false, mFrameContext);
    EXPECT_EQ(mParagraph->GetFirstLineRuns(), nullptr) << "no rules for the first line or letter";

    // These rules join the sheet after the paragraph's runs were built without them, so the
    // paragraph has to be invalidated before it can make runs for its first line.
    for (const auto& pseudo : {std::make_pair(L"first-line", L"red"), std::make_pair(L"first-letter", L"green")}) {
        auto* rule = new CQZ_CSSRule;
        rule->AddSelector(CQZ_CSSSelector::ConstructFromNames(L"P", L"", pseudo.first));
        rule->GetDeclarations().AddProperty(QZ_TestDeclaration(L"color", pseudo.second));
        mDocument.GetStyleSheet()->AddRule(rule);
    }
    mParagraph->InvalidateStyle();
    struct Case
    {
        // Character 0 is also on the first line, so green there shows that the first-letter rule
        // beats the first-line one. Character 2 is on the first line too, but the bold run's own
        // blue wins over red.
        int32_t index;
        bool firstLine;
        const wchar_t* color;
    } cases[] = {
        {0, true, L"green"}, // the first letter
        {1, true, L"red"},   // the first line
        {1, false, L""},     // a later line
        {2, true, L"blue"},  // the bold run's own colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.firstLine ? " on the first line" : " below it"));
        CQZ_CSSComputedStyle* style = mParagraph->GetStyleRunAt(c.index, c.firstLine, mFrameContext);
        ASSERT_NE(style, nullptr);
        EXPECT_EQ(QZ_TestValueOf(*style, L"color"), CQZ_String(c.color));
    }
    ASSERT_NE(mParagraph->GetFirstLineRuns(), nullptr);
}

TEST_F(ContentStyleTest, RunsOfEqualStyleReadOneBlockAndKeepTheirOwnRanges)
{
    AddBlueBoldRuns({0, 2});
    // "text": bold, plain, bold, plain; the last run reaches the paragraph's end.
    CQZ_CSSComputedStyle* runs[4];
    for (int32_t i = 0; i < 4; ++i) {
        SQZ_StyleRunRange range;
        runs[i] = mParagraph->GetStyleRunAt(i, false, mFrameContext, &range);
        ASSERT_NE(runs[i], nullptr) << i;
        EXPECT_EQ(i, range.mFirst) << "each run keeps its own range";
        // The first three runs are one character long and end where they start. The last begins at
        // 3 but reaches 4, the position after the last character of the text.
        EXPECT_EQ(i < 3 ? i : 4, range.mLast) << i;
    }
    EXPECT_EQ(runs[0], runs[2]);
    EXPECT_EQ(runs[1], runs[3]);
    // Sharing a style does not merge runs that do not touch. There are two styles for four runs,
    // and each run keeps its own entry and range.
    EXPECT_EQ(mParagraph->GetStyleRuns().GetSize(), 4);
    EXPECT_NE(&runs[0]->GetColor(), &runs[1]->GetColor());
    EXPECT_EQ(QZ_TestValueOf(*runs[2], L"color"), CQZ_String(L"blue"));
    EXPECT_TRUE(QZ_TestValueOf(*runs[3], L"color").IsEmpty());
}

// Equal runs of different paragraphs read one style. A declaration may change its value in place:
// the runs a paragraph builds after it is invalidated show the new value, not the style the other
// paragraph still reads.
TEST_F(ContentStyleTest, EqualRunsOfParagraphsReadOneStyleAndRunsBuiltAfterAChangeSeeIt)
{
    // The declaration is kept so that its value can be changed later inside the sheet's rule,
    // where both paragraphs' bold runs read it.
    CQZ_CSSProperty* size = QZ_TestDeclaration(L"font-size", L"20pt");
    mDocument.GetStyleSheet()->AddRule(ElementRule(L"B", {size}));
    CQZ_Content_S_Paragraph* other = QZ_TestParagraph(L"more");
    mDiv->AppendChild(other);
    other->ApplyTag();
    for (CQZ_Content_S_Paragraph* paragraph : {mParagraph, other}) {
        CQZ_Attribute* bold = QZ_CreateAttribute(CQZ_Attribute::kTypeBold);
        bold->SetBounds(1, 2);
        bold->ApplyTag();
        paragraph->AppendAttribute(bold);
    }
    CQZ_CSSComputedStyle* bold = mParagraph->GetStyleRunAt(1, false, mFrameContext);
    ASSERT_NE(bold, nullptr);
    EXPECT_EQ(bold, other->GetStyleRunAt(1, false, mFrameContext));
    EXPECT_EQ(mParagraph->GetStyleRunAt(0, false, mFrameContext), other->GetStyleRunAt(0, false, mFrameContext));
    EXPECT_NE(bold, mParagraph->GetStyleRunAt(0, false, mFrameContext));
    EXPECT_FLOAT_EQ(20, bold->GetText().GetFontSize());

    size->SetValueText(L"30pt");
    // Only the first paragraph is invalidated. Its new runs must read 30 and may not pick up the
    // shared style of 20, which was built from the same declaration before the value changed.
    mParagraph->InvalidateStyle();
    CQZ_CSSComputedStyle* rebuilt = mParagraph->GetStyleRunAt(1, false, mFrameContext);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_FLOAT_EQ(30, rebuilt->GetText().GetFontSize());
    // Invalidating the runs alone is enough for the other paragraph, because the changed rule
    // names B and has no part in the paragraph's own style.
    other->InvalidateRuns();
    EXPECT_FLOAT_EQ(30, other->GetStyleRunAt(1, false, mFrameContext)->GetText().GetFontSize()) << "built again";
}

TEST_F(ContentStyleTest, RunDeclarationsTheParagraphAlreadyHasAreNotCollected)
{
    mParagraph->GetElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    mParagraph->InvalidateStyle();
    CQZ_Attribute* run = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    run->SetBounds(0, 2);
    run->EditElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"green"));
    // The run's green only repeats the paragraph's colour and is left out of the collected list.
    // The line-height is set nowhere else, so it is the one declaration expected.
    run->EditElementStyle().AddProperty(QZ_TestDeclaration(L"line-height", L"10pt"));
    mParagraph->AppendAttribute(run);
    CQZ_CSSPropertyList collected(true);
    mParagraph->CollectDeclarations(mContext, collected);
    ASSERT_EQ(collected.GetSize(), 1);
    EXPECT_EQ(CQZ_String(collected.GetProperty(0)->GetName()), CQZ_String(L"line-height"));
}

TEST_F(ContentStyleTest, ACellClearedForDeleteKeepsTheFormattingOfItsText)
{
    CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"ab");
    CQZ_Attribute* run = QZ_CreateAttribute(CQZ_Attribute::kTypeSpan);
    run->SetBounds(0, 2);
    run->EditElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"blue"));
    paragraph->AppendAttribute(run);
    auto* cell = static_cast<CQZ_Content_S_Block_S_TableCell*>(QZ_TestBlock(26, {paragraph}));
    mBody->AppendChild(cell);
    // The cell was appended to the body directly, so the body's children are numbered again before
    // the operation works on the cell.
    mBody->RenumberChildren();
    cell->ApplyTag();
    paragraph->ApplyTag();
    CQZ_OperationContext operation(&mContext);
    cell->ClearForDelete(operation);
    ASSERT_EQ(cell->GetChildCount(), 1);
    EXPECT_EQ(static_cast<CQZ_Content_S_Paragraph*>(cell->GetChildAt(0))->GetCharacterCount(), 0);
    // The child is fetched from the cell again, because clearing may leave a different paragraph
    // from the one built above. The colour belonged to a run over the deleted text, so it must now
    // stand among the paragraph's own declarations.
    CQZ_CSSProperty* color = cell->GetChildAt(0)->GetElementStyle().GetDeclarations().FindByName(L"color");
    ASSERT_NE(color, nullptr) << "the empty paragraph types in the deleted text's colour";
    EXPECT_EQ(color->GetValueAt(0)->GetText(), CQZ_String(L"blue"));
}

} // namespace
