// Tests of text attribute runs: the kind table, shifting, merging, tags, links and their states.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "ContentTestTree.h"
#include "QZ_Attribute.h"
#include "QZ_AttributeList.h"
#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_CSSSimpleSelector.h"
#include "QZ_CSSValue.h"
#include "QZ_ParserMessages.h"
#include "QZ_Attribute_S_Link.h"
#include "QZ_Link.h"
#include "QZ_ContentNotification.h"
#include "QZ_DRowList.h"
#include "QZ_FailedURL.h"
#include "QZ_HTMLTag.h"
#include "QZ_ICFWriter.h"
#include "QZ_Stream.h"
#include "QZ_SettingsStore.h"
#include "QZ_SharedRunStyleTable.h"
#include "QZ_VApplication.h"
#include "QZ_VThreadLock.h"
#include "StyleTestSupport.h"
#include "TestExport.h"
#include "TestSupport.h"

namespace {

// Exercises attribute runs, which mark a stretch of text by a start and an exclusive end and may
// carry an HTML tag. Most tests make a run, apply one edit, merge, import or export to it, and
// compare its bounds as text or the markup it writes. List tests add what holds between runs:
// ownership, the stack of open runs and the end those runs share while text is appended. Link
// states draw on process-wide records of loads, failures and visits, so those tests use addresses
// of their own and undo what they can.
std::string Bounds(const CQZ_Attribute& run)
{
    return std::to_string(run.GetStart()) + "-" + std::to_string(run.GetEnd());
}

// The run comes without a tag object, which several tests rely on; asking it for GetTag creates
// one. Callers that add the run to a list release it, because the list takes ownership.
std::unique_ptr<CQZ_Attribute> MakeRun(int32_t type, int32_t start, int32_t end)
{
    std::unique_ptr<CQZ_Attribute> run(QZ_CreateAttribute(type));
    run->SetBounds(start, end);
    return run;
}

TEST(AttributeTest, KindTableAndFactory)
{
    // The count is fixed on purpose: adding a kind to the table fails here until this number is
    // changed as well.
    ASSERT_EQ(QZ_GetAttributeKindCount(), 12);
    for (int32_t i = 0; i < QZ_GetAttributeKindCount(); ++i) {
        const SQZ_AttributeKindRow& row = QZ_GetAttributeKindAt(i);
        SCOPED_TRACE("type " + std::to_string(row.type));
        std::unique_ptr<CQZ_Attribute> run(QZ_CreateAttribute(row.type));
        EXPECT_EQ(run->GetType(), row.type);
        EXPECT_EQ(CQZ_String(run->GetDefaultTagName()), CQZ_String(row.tagName));
        EXPECT_EQ(Bounds(*run), "0-0");
        // Checked after the default tag name was read, so it also shows that asking for the name
        // does not create a tag.
        EXPECT_FALSE(run->HasTag());
    }
    // A code without a row in the table still yields a run, a generic one that remembers the code
    // and has a general display name.
    std::unique_ptr<CQZ_Attribute> generic(QZ_CreateAttribute(7));
    EXPECT_EQ(generic->GetType(), 7);
    EXPECT_EQ(CQZ_String(generic->GetDisplayName()), CQZ_String(L"Attribute"));
    EXPECT_EQ(CQZ_String(QZ_CreateAttribute(5)->GetDisplayName()), CQZ_String(L"Bold"));
}

// A generic run answers its code, and so does its copy, for the tag table's codes and beyond them.
TEST(AttributeTest, GenericRunsAndTheirCopiesAnswerTheirCode)
{
    // Zero, values on both sides of 64 and very large ones are included, so a copy that squeezed
    // or clamped the code would show.
    for (const int32_t code : {0, 2, 9, 27, 31, 37, 63, 64, 200, 100000}) {
        SCOPED_TRACE("code " + std::to_string(code));
        std::unique_ptr<CQZ_Attribute> run = MakeRun(code, 1, 4);
        EXPECT_EQ(run->GetType(), code);
        EXPECT_EQ(CQZ_String(run->GetDefaultTagName()), CQZ_String(L"unknown"));
        // Once a tag is attached, its name replaces the fallback "unknown". The copy below must
        // bring the tag along to answer kbd.
        run->AttachTag(new CQZ_HTMLTag(L"kbd"));
        std::unique_ptr<CQZ_Attribute> copy(run->Clone());
        EXPECT_EQ(copy->GetType(), code);
        EXPECT_EQ(Bounds(*copy), "1-4");
        EXPECT_EQ(CQZ_String(copy->GetDefaultTagName()), CQZ_String(L"kbd"));
    }
}

TEST(AttributeTest, ShiftingOnInsert)
{
    // Position is where one character goes in. A plain run takes it from its start to its end
    // inclusive, except that a run starting exactly there moves instead, unless it is empty or
    // starts at 0. Thus 2-5 becomes 2-6 at position 5 but 3-6 at position 2. Fixed edges refuse
    // the character at either end unless extend is set, and still grow for one typed inside.
    struct Case
    {
        const char* what;
        int32_t start, end;
        bool fixed, extend;
        int32_t position;
        const char* after;
    } cases[] = {
        {"typing at the end of a run extends it", 2, 5, false, false, 5, "2-6"},
        {"typing at its start moves it", 2, 5, false, false, 2, "3-6"},
        {"typing at position 0 grows a run there", 0, 5, false, false, 0, "0-6"},
        {"typing inside grows", 2, 5, false, false, 3, "2-6"},
        {"a run wholly before stays", 2, 5, false, false, 7, "2-5"},
        {"an empty run at the position grows", 4, 4, false, false, 4, "4-5"},
        {"a variable does not extend at its end", 2, 5, true, false, 5, "2-5"},
        {"a variable at position 0 moves", 0, 5, true, false, 0, "1-6"},
        {"an empty variable stays empty", 4, 4, true, false, 4, "4-4"},
        {"extend makes a variable take the character", 2, 5, true, true, 5, "2-6"},
        {"a variable still grows inside", 2, 5, true, false, 3, "2-6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CQZ_Attribute> run = MakeRun(CQZ_Attribute::kTypeSpan, c.start, c.end);
        // The class on the tag is enough to fix the edges; the run need not import its attributes
        // first.
        if (c.fixed)
            run->GetTag().SetAttributeText(L"class", L"variable");
        run->ShiftForInsert(c.position, c.extend);
        EXPECT_EQ(Bounds(*run), c.after);
    }
}

TEST(AttributeTest, GrowingClearsTheIgnoredWordMark)
{
    // The mark says that a particular word is to be ignored, so it cannot stay once the run covers
    // different text.
    std::unique_ptr<CQZ_Attribute> run = MakeRun(CQZ_Attribute::kTypeSpan, 2, 5);
    run->SetIgnoredWord(true);
    // The mark lives on the tag as an attribute, so it must be gone from both the tag and the
    // run's own answer after the insert.
    EXPECT_TRUE(run->GetTag().GetAttributeFlag(L"ignored-word"));
    EXPECT_EQ(CQZ_String(run->GetDisplayName()), CQZ_String(L"Ignored Word"));
    // Position 4 lies inside 2-5, so the run grows to take the character.
    run->ShiftForInsert(4, false);
    EXPECT_FALSE(run->IsIgnoredWord());
    EXPECT_FALSE(run->GetTag().HasAttribute(L"ignored-word"));
}

TEST(AttributeTest, DeletingAndCutting)
{
    // A true result tells the caller to drop the run, and its bounds are then left as they were.
    // Losing its last character does not yet remove a run: 3-4 becomes 3-3 and returns false, and
    // the next delete at 3 returns true. Ends are exclusive, so 1-3 does not contain position 3
    // and stays.
    struct Case
    {
        const char* what;
        int32_t start, end, position;
        bool removed;
        const char* after;
    } deletes[] = {
        {"the only character of a one-character run", 3, 4, 3, false, "3-3"},
        {"then the empty run at that position", 3, 3, 3, true, "3-3"},
        {"an empty run just after the position", 4, 4, 3, true, "4-4"},
        {"a run after the position moves back", 5, 8, 3, false, "4-7"},
        {"a run ending at the position stays", 1, 3, 3, false, "1-3"},
        {"a run covering the position shrinks", 1, 6, 3, false, "1-5"},
    };
    for (const Case& c : deletes) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CQZ_Attribute> run = MakeRun(CQZ_Attribute::kTypeBold, c.start, c.end);
        EXPECT_EQ(run->ShiftForDelete(c.position), c.removed);
        EXPECT_EQ(Bounds(*run), c.after);
    }
    std::unique_ptr<CQZ_Attribute> covering = MakeRun(CQZ_Attribute::kTypeBold, 1, 6);
    // Cutting keeps what lies before the position, so 1-6 becomes 1-3 and the run survives.
    EXPECT_FALSE(covering->TruncateAt(3));
    EXPECT_EQ(Bounds(*covering), "1-3");
    // A run that starts past the cut has nothing left, and true asks for its removal, as with a
    // delete.
    EXPECT_TRUE(MakeRun(CQZ_Attribute::kTypeBold, 4, 6)->TruncateAt(3));
}

TEST(AttributeTest, ListRemovesRunsThatADeleteEmptiesAway)
{
    CQZ_AttributeList runs;
    // This run is empty at the deleted position and goes away, so index 0 below is the underline,
    // shrunk from 0-6 to 0-5.
    runs.AddRun(MakeRun(CQZ_Attribute::kTypeBold, 3, 3).release());
    runs.AddRun(MakeRun(CQZ_Attribute::kTypeUnderline, 0, 6).release());
    EXPECT_TRUE(runs.RemoveAtDelete(3));
    ASSERT_EQ(runs.GetSize(), 1);
    EXPECT_EQ(Bounds(*runs.GetRun(0)), "0-5");
    // Two lists holding the same pointers would both delete them, so the copy needs runs of its
    // own with equal bounds.
    CQZ_AttributeList copy(runs);
    EXPECT_NE(copy.GetRun(0), runs.GetRun(0)) << "an owning list's copy clones its runs";
    EXPECT_EQ(Bounds(*copy.GetRun(0)), "0-5");
}

// Forgetting the open runs drops the end the parser's appends moved; runs that followed it keep
// where it was, and a later append extends the runs still marked open as before.
TEST(AttributeTest, OpenRunsKeepTheirEndWhenTheListForgetsThem)
{
    CQZ_AttributeList runs;
    runs.AddOpenRun(MakeRun(CQZ_Attribute::kTypeBold, 0, 0).release());
    // Three characters appended at position 0 take the open run from 0-0 to 0-3.
    runs.ExtendOpenAtEnd(0, 3);
    // Afterwards the run must hold its end itself, while its own open mark remains set.
    runs.ForgetOpenRuns();
    EXPECT_EQ(Bounds(*runs.GetRun(0)), "0-3");
    EXPECT_EQ(runs.FindOpenRun(CQZ_Attribute::kTypeBold, 3), nullptr) << "the stack went too";
    runs.AddOpenRun(MakeRun(CQZ_Attribute::kTypeUnderline, 3, 3).release());
    // Two characters at position 3 bring both runs to 5: the underline because it was just opened,
    // the bold because its mark outlived the forgotten stack.
    runs.ExtendOpenAtEnd(3, 2);
    EXPECT_EQ(Bounds(*runs.GetRun(0)), "0-5");
    EXPECT_EQ(Bounds(*runs.GetRun(1)), "3-5");
    // Growing and being found are separate matters: the bold run still grew, but the search goes
    // by the stack, which no longer holds it.
    EXPECT_EQ(runs.FindOpenRun(CQZ_Attribute::kTypeBold, 5), nullptr);
    EXPECT_EQ(runs.FindOpenRun(CQZ_Attribute::kTypeUnderline, 5), runs.GetRun(1));
}

// Lists appended to at once follow ends of their own; an end given back and taken by another list
// leaves the runs that followed it, and one removed while following, where they were.
TEST(AttributeTest, ListsAppendedAtOnceKeepTheirOwnEnds)
{
    CQZ_AttributeList first;
    CQZ_AttributeList second;
    first.AddOpenRun(MakeRun(CQZ_Attribute::kTypeBold, 0, 0).release());
    first.AddOpenRun(MakeRun(CQZ_Attribute::kTypeUnderline, 0, 0).release());
    second.AddOpenRun(MakeRun(CQZ_Attribute::kTypeBold, 0, 0).release());
    first.ExtendOpenAtEnd(0, 3);
    second.ExtendOpenAtEnd(0, 5);
    // Without a count one character is appended, so the end moves from 3 to 4.
    first.ExtendOpenAtEnd(3);
    EXPECT_EQ(Bounds(*first.GetRun(0)), "0-4");
    EXPECT_EQ(Bounds(*second.GetRun(0)), "0-5");

    // Removing a run from the list does not delete it. The pointer is taken over here, so the run
    // can be looked at later and is freed at the end of the test.
    std::unique_ptr<CQZ_Attribute> removed(first.GetRun(1));
    first.RemoveAt(1);
    first.ForgetOpenRuns();
    {
        // This list may take the end that the first one gave up. If the first list's runs still
        // followed it, they would read 0-9 instead of 0-4.
        CQZ_AttributeList third;
        third.AddOpenRun(MakeRun(CQZ_Attribute::kTypeBold, 0, 0).release());
        third.ExtendOpenAtEnd(0, 9);
        // Appending here while the third list is in use shows that the two ends do not mix: 5 and
        // 2 give 7.
        second.ExtendOpenAtEnd(5, 2);
        EXPECT_EQ(Bounds(*third.GetRun(0)), "0-9");
    }
    // Read after the third list is destroyed, so these bounds cannot depend on anything it held.
    EXPECT_EQ(Bounds(*first.GetRun(0)), "0-4");
    EXPECT_EQ(Bounds(*removed), "0-4");
    EXPECT_EQ(Bounds(*second.GetRun(0)), "0-7");

    // A run still marked open after its list forgot the stack follows a later append's end alone.
    CQZ_AttributeList again;
    again.AddOpenRun(MakeRun(CQZ_Attribute::kTypeBold, 0, 0).release());
    // Forgotten before any append, the run has no shared end yet; the append below still reaches
    // it through its open mark.
    again.ForgetOpenRuns();
    again.ExtendOpenAtEnd(0, 2);
    std::unique_ptr<CQZ_Attribute> leaving(again.GetRun(0));
    // The run leaves while it follows the list's end, before that end is given up, so it has to
    // take the value 2 with it. The append of 6 in the next list must not reach it.
    again.RemoveAt(0);
    again.ForgetOpenRuns();
    CQZ_AttributeList next;
    next.AddOpenRun(MakeRun(CQZ_Attribute::kTypeBold, 0, 0).release());
    next.ExtendOpenAtEnd(0, 6);
    EXPECT_EQ(Bounds(*leaving), "0-2");
}

TEST(AttributeTest, ExtendingOpenRunsWhileParsing)
{
    std::unique_ptr<CQZ_Attribute> open = MakeRun(CQZ_Attribute::kTypeBold, 2, 4);
    // This append goes by the open mark, unlike typing, where a plain run ending at the position
    // grows without it.
    open->SetOpen(true);
    std::unique_ptr<CQZ_Attribute> closed = MakeRun(CQZ_Attribute::kTypeBold, 2, 4);
    open->ExtendOpenAtEnd(4);
    closed->ExtendOpenAtEnd(4);
    EXPECT_EQ(Bounds(*open), "2-5");
    EXPECT_EQ(Bounds(*closed), "2-4");
}

TEST(AttributeTest, Merging)
{
    // Setting the href gives the run a tag, which sets it apart from a bare MakeRun of the same
    // type.
    auto link = [](const wchar_t* href, int32_t start, int32_t end) {
        std::unique_ptr<CQZ_Attribute> run = MakeRun(CQZ_Attribute::kTypeLink, start, end);
        run->GetTag().SetAttributeText(L"href", href);
        return run;
    };
    auto variable = [](int32_t start, int32_t end) {
        std::unique_ptr<CQZ_Attribute> run = MakeRun(CQZ_Attribute::kTypeSpan, start, end);
        run->GetTag().SetAttributeText(L"class", L"variable");
        return run;
    };
    // Ends are exclusive, so 0-3 and 3-5 touch, while 4-5 leaves the character at 3 uncovered and
    // blocks the merge.
    std::unique_ptr<CQZ_Attribute> bold = MakeRun(CQZ_Attribute::kTypeBold, 0, 3);
    EXPECT_TRUE(bold->CanMergeWith(*MakeRun(CQZ_Attribute::kTypeBold, 3, 5))) << "adjacent bold runs";
    EXPECT_FALSE(bold->CanMergeWith(*MakeRun(CQZ_Attribute::kTypeBold, 4, 5))) << "a gap between";
    EXPECT_FALSE(bold->CanMergeWith(*bold)) << "the same run";
    EXPECT_FALSE(bold->CanMergeWith(*MakeRun(CQZ_Attribute::kTypeUnderline, 3, 5)));
    // Addresses are compared without regard to case, so these two neighbours count as the same
    // link.
    EXPECT_TRUE(link(L"a.html", 0, 3)->CanMergeWith(*link(L"A.HTML", 3, 4)));
    EXPECT_FALSE(link(L"a.html", 0, 3)->CanMergeWith(*link(L"b.html", 3, 4)));
    EXPECT_FALSE(link(L"a.html", 0, 3)->CanMergeWith(*MakeRun(CQZ_Attribute::kTypeLink, 3, 4))) << "only one has a tag";
    // Merging neighbours would turn two variables into one. The next check shows that the bar is
    // on touching ones, since one lying inside another may merge.
    EXPECT_FALSE(variable(0, 3)->CanMergeWith(*variable(3, 5))) << "two neighbouring variables stay two";
    EXPECT_TRUE(variable(0, 5)->CanMergeWith(*variable(1, 3)));
}

class AttributeExportTest : public ::testing::Test
{
protected:
    // Fixes what the expected texts depend on: lower-case tags, a base for relative addresses, and
    // the setting under which a changed address also writes its original one.
    AttributeExportTest()
    {
        mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, false);
        mContext.SetBaseURL(CQZ_URL(L"http://example.test/site/", false));
        QZ_GetSettingsStore().SetValue(L"SaveOriginalLinkAddresses", L"TRUE");
    }

    // The text is cleared first, so the result is this one tag; flags set on the context stay in
    // force between calls.
    CQZ_String StartTag(CQZ_Attribute& run)
    {
        mContext.ClearText();
        run.ExportStartTag(mContext);
        return mContext.GetText();
    }

    // As a member it exists before the constructor body writes the setting and lasts until the
    // test is over.
    CQZ_TestMainSettings mKeepSettings;
    CQZ_TestExportContext mContext;
};

TEST_F(AttributeExportTest, TagsOfRunsWithAndWithoutTagObjects)
{
    // There is no tag object here, so the name b comes from the run's kind.
    std::unique_ptr<CQZ_Attribute> bold = MakeRun(CQZ_Attribute::kTypeBold, 0, 2);
    EXPECT_EQ(StartTag(*bold), CQZ_String(L"<b>"));
    // A generic run has no name of its own to write, so both its start and end tag take the name
    // of the attached tag.
    std::unique_ptr<CQZ_Attribute> em = MakeRun(40, 0, 2);
    em->AttachTag(new CQZ_HTMLTag(L"em"));
    em->GetTag().SetAttributeText(L"class", L"x");
    EXPECT_EQ(StartTag(*em), CQZ_String(L"<em class=x>"));
    // The end tag is appended to the same context, which still holds the start tag from the line
    // above.
    mContext.ClearText();
    em->ExportEndTag(mContext);
    EXPECT_EQ(mContext.GetText(), CQZ_String(L"</em>"));
}

TEST_F(AttributeExportTest, RunDeclarationsReplaceAStyleThatDidNotParse)
{
    std::unique_ptr<CQZ_Attribute> span = MakeRun(CQZ_Attribute::kTypeSpan, 0, 2);
    // The misspelt property yields no declaration, so the text of the attribute is all there is
    // and it is written back unchanged.
    span->GetTag().SetAttributeText(L"style", L"colr: red");
    EXPECT_EQ(StartTag(*span), CQZ_String(L"<span style=\"colr: red\">"));
    CQZ_CSSProperty* color = QZ_CreateCSSProperty(L"color", CQZ_URL());
    color->AddValueText(L"red");
    // Once the run has a declaration of its own, that alone forms the style and the old text is no
    // longer written.
    span->EditElementStyle().AddProperty(color);
    mContext.SetFlag(CQZ_ExportContext::kInventCSSExtensions, false);
    EXPECT_EQ(StartTag(*span), CQZ_String(L"<span style=\"color: red;\">"));
}

TEST_F(AttributeExportTest, TagsAtPositionsAndAtTheEdgesOfASelection)
{
    CQZ_AttributeList runs;
    runs.AddRun(MakeRun(CQZ_Attribute::kTypeBold, 1, 5).release());
    runs.AddRun(MakeRun(CQZ_Attribute::kTypeUnderline, 1, 3).release());
    runs.AddRun(MakeRun(CQZ_Attribute::kTypeBox, 2, 2).release());
    // Ends are written before starts, so a run that closes at a position is closed before another
    // one opens there.
    auto at = [&](int32_t position) {
        mContext.ClearText();
        runs.ExportEndTagsAt(position, mContext);
        runs.ExportStartTagsAt(position, mContext);
        return mContext.GetText();
    };
    // Runs starting together open in list order, bold before underline.
    EXPECT_EQ(at(1), CQZ_String(L"<b><u>"));
    EXPECT_EQ(at(2), CQZ_String(L"")) << "an empty run writes nothing";
    EXPECT_EQ(at(3), CQZ_String(L"</u>"));
    EXPECT_EQ(at(5), CQZ_String(L"</b>"));
    mContext.SetFlag(CQZ_ExportContext::kSelectionExport, true);
    // The selection 2 to 4 cuts through both runs. They began at 1 yet are opened at 2, and the
    // bold run, which reaches 5, is closed at 4, so the piece is balanced. The underline has
    // already ended at 3.
    mContext.SetSelectionOffsets(2, 4);
    EXPECT_EQ(at(2), CQZ_String(L"<b><u>"));
    EXPECT_EQ(at(4), CQZ_String(L"</b>"));
    mContext.SetFlag(CQZ_ExportContext::kSelectionExport, false);
}

// The sorted cursor must write what asking every run at every position writes, also where runs
// cross the edges of a selection.
TEST_F(AttributeExportTest, TheTagCursorWritesWhatTheWalkOverEveryRunWrites)
{
    struct Case
    {
        int32_t runs;
        int32_t first; // -1: no selection
        int32_t end;
    };
    // The cases range from few runs to many at the same position, with selections that cover
    // nearly everything, a middle part or the single character at 12.
    const Case cases[] = {{8, -1, 0}, {40, -1, 0}, {40, 0, 31}, {40, 7, 19}, {40, 12, 13}, {300, 3, 28}, {300, -1, 0}};
    const int32_t kPositions = 30;
    const int32_t types[] = {CQZ_Attribute::kTypeBold, CQZ_Attribute::kTypeUnderline, CQZ_Attribute::kTypeSpan,
                             CQZ_Attribute::kTypeBox};
    // A fixed seed makes a failing case repeat. The sequence runs on through the table, so
    // reordering the cases gives them other runs.
    uint32_t seed = 12345;
    // The upper bits are used because the low bits of such a generator repeat in short cycles; the
    // result lies between 0 and below - 1.
    auto next = [&seed](uint32_t below) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int32_t>((seed >> 16) % below);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.runs << " runs, selection " << c.first << " to " << c.end);
        CQZ_AttributeList runs;
        for (int32_t i = 0; i < c.runs; ++i) {
            const int32_t start = next(kPositions);
            // Lengths run from 0 to 5, so empty runs, which write no tags, are among them.
            runs.AddRun(MakeRun(types[next(4)], start, start + next(6)).release());
        }
        const bool selection = c.first >= 0;
        mContext.SetFlag(CQZ_ExportContext::kSelectionExport, selection);
        if (selection)
            mContext.SetSelectionOffsets(c.first, c.end);
        const int32_t first = selection ? c.first : 0;
        // The end of a selection is exclusive: for 7 to 19 the characters are 7 to 18, and the
        // last call for end tags is made at 19.
        const int32_t last = selection ? c.end - 1 : kPositions;
        // Runs the loop an export makes: tags opening at a character, the character, then tags
        // closing behind it. Positions rise steadily, which a cursor over sorted runs depends on.
        auto write = [&](auto startTags, auto endTags) {
            mContext.ClearText();
            for (int32_t i = first; i <= last; ++i) {
                startTags(i);
                mContext.Write(L"x");
                endTags(i + 1);
            }
            return mContext.GetText();
        };
        const CQZ_String walked = write([&](int32_t i) { runs.ExportStartTagsAt(i, mContext); },
                                        [&](int32_t i) { runs.ExportEndTagsAt(i, mContext); });
        // Built after the list is filled, because it works from an order of the runs as they are
        // now.
        CQZ_AttributeList::CTagCursor cursor(runs);
        const CQZ_String sorted = write([&](int32_t i) { cursor.ExportStartTagsAt(i, mContext); },
                                        [&](int32_t i) { cursor.ExportEndTagsAt(i, mContext); });
        EXPECT_EQ(walked, sorted);
        // One x is written per character, so a longer text proves that the comparison was not
        // between two texts without tags.
        EXPECT_GT(walked.GetLength(), last - first + 1) << "some tags were written";
    }
    mContext.SetFlag(CQZ_ExportContext::kSelectionExport, false);
}

TEST_F(AttributeExportTest, HrefIsWrittenByTheSaveMethod)
{
    // The method decides the form of the address: below the base, site/docs/b.html shortens to
    // docs/b.html, and the reverse direction completes it. The address as it stood is kept in
    // original-href. A bare fragment needs no such record, and without a method nothing is added.
    // Quotes are escaped in both attributes.
    struct Case
    {
        const wchar_t* href;
        const wchar_t* method;
        const wchar_t* expected;
    } cases[] = {
        {L"http://example.test/site/docs/b.html#part", L"compute-relative",
         L"<a href=\"docs/b.html#part\" original-href=\"http://example.test/site/docs/b.html#part\" save-method=compute-relative>"},
        {L"#part", L"compute-relative", L"<a href=#part save-method=compute-relative>"},
        {L"docs/b.html", L"compute-absolute",
         L"<a href=\"http://example.test/site/docs/b.html\" original-href=\"docs/b.html\" save-method=compute-absolute>"},
        {L"docs/b.html", nullptr, L"<a href=\"docs/b.html\">"},
        {L"x\"y.html", L"compute-relative", L"<a href=\"x&quot;y.html\" original-href=\"x&quot;y.html\" save-method=compute-relative>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.href));
        std::unique_ptr<CQZ_Attribute> link = MakeRun(CQZ_Attribute::kTypeLink, 0, 2);
        link->GetTag().SetAttributeText(L"href", c.href);
        if (c.method)
            link->GetTag().SetAttributeText(L"save-method", c.method);
        EXPECT_EQ(StartTag(*link), CQZ_String(c.expected));
    }
}

TEST(AttributeLinkTest, DisplayNames)
{
    // An href wins over a name, and among named anchors the class Index is told apart from a plain
    // target. Null means that the attribute is not set on the tag.
    struct Case
    {
        const wchar_t* href;
        const wchar_t* name;
        const wchar_t* className;
        const wchar_t* display;
    } cases[] = {
        {L"a.html", L"n", nullptr, L"Link"},
        {nullptr, L"n", L"Index", L"Index Entry"},
        {nullptr, L"n", nullptr, L"Target"},
        {L"", nullptr, nullptr, L"Attribute"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.display));
        std::unique_ptr<CQZ_Attribute> link(QZ_CreateAttribute(CQZ_Attribute::kTypeLink));
        if (c.href)
            link->GetTag().SetAttributeText(L"href", c.href);
        if (c.name)
            link->GetTag().SetAttributeText(L"name", c.name);
        if (c.className)
            link->GetTag().SetAttributeText(L"class", c.className);
        EXPECT_EQ(CQZ_String(link->GetDisplayName()), CQZ_String(c.display));
    }
}

TEST(AttributeLinkTest, TheLinkRecordCarriesTheTagsTarget)
{
    struct Case
    {
        const wchar_t* target;
        const wchar_t* expected;
    } cases[] = {
        {L"contents", L"contents"},
        {nullptr, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.expected));
        CQZ_Attribute_S_Link link;
        link.GetTag().SetAttributeText(L"href", L"http://example.test/target/page.html#part");
        if (c.target)
            link.GetTag().SetAttributeText(L"target", c.target);
        CQZ_Link resolved;
        // The href is a full address, so it resolves without a context to supply a base; the
        // fragment stays part of the result.
        ASSERT_TRUE(link.ResolveLink(nullptr, resolved));
        EXPECT_EQ(resolved.GetTarget(), CQZ_String(c.expected));
        EXPECT_EQ(resolved.GetURL().GetText(), CQZ_String(L"http://example.test/target/page.html#part"));
    }
}

TEST(AttributeLinkTest, StatesFromLoadsFailuresAndVisits)
{
    // A new link is made for each question, so the answer comes from the process-wide records and
    // not from a state kept from before.
    auto stateOf = [](const wchar_t* href) {
        CQZ_Attribute_S_Link link;
        link.GetTag().SetAttributeText(L"href", href);
        link.UpdateLinkState(nullptr);
        return link.GetLinkState();
    };
    const wchar_t* loading = L"http://example.test/state/loading.html";
    const wchar_t* failed = L"http://example.test/state/failed.html";
    const wchar_t* visited = L"http://example.test/state/visited.html";

    std::atomic<bool> held{false};
    std::atomic<bool> release{false};
    // While a page loads, a lock named after its address is held; this thread stands in for such a
    // load and keeps the lock until told to let go.
    std::thread loader([&] {
        CQZ_VThreadNamedLock lock(loading);
        lock.Lock();
        held = true;
        while (!release)
            std::this_thread::yield();
    });
    // Asking before the lock is really held could find the plain state and fail by chance.
    while (!held)
        std::this_thread::yield();
    EXPECT_EQ(stateOf(loading), CQZ_Attribute_S_Link::kStateActive);
    release = true;
    // Waiting for the thread to end makes sure its lock is gone before the state is asked for
    // again.
    loader.join();
    EXPECT_EQ(stateOf(loading), CQZ_Attribute_S_Link::kStateLink);

    CQZ_URL failedURL(failed, false);
    {
        CQZ_VThreadLockGuard guard(QZ_GetFailedURLRegistryLock());
        // The registry is shared between threads, so its lock is held for the addition; the block
        // ends the guard before the link looks the address up.
        guard.Lock();
        QZ_AddFailedURL(new CQZ_FailedURL(failedURL, L"Not found"), failedURL);
    }
    EXPECT_EQ(stateOf(failed), CQZ_Attribute_S_Link::kStateFailed);
    // Takes the entry out again, so that it does not linger for tests that run later in the same
    // process.
    QZ_ForgetFailedURL(failedURL);

    CQZ_VApplication::GetApplication()->AddVisitedLink(CQZ_URL(visited, false));
    EXPECT_EQ(stateOf(visited), CQZ_Attribute_S_Link::kStateVisited);
}

// The state and the state selector are marks the link keeps beside its style: they outlive every
// change of the style, and a copy starts without them.
TEST(AttributeLinkTest, TheStateOutlivesChangesOfTheStyleAndACopyStartsPlain)
{
    const wchar_t* visited = L"http://example.test/state/kept.html";
    CQZ_VApplication::GetApplication()->AddVisitedLink(CQZ_URL(visited, false));
    CQZ_SharedRunStyleTable table;
    CQZ_Attribute_S_Link other;
    other.GetTag().SetAttributeText(L"href", L"#other");
    other.ApplyTag();
    // Puts this run's style into the table first, so that the link has one to take over in the
    // first change below.
    other.ShareStyle(table);
    CQZ_Attribute_S_Link link;
    link.GetTag().SetAttributeText(L"href", visited);
    link.ApplyTag();
    link.UpdateLinkState(nullptr);
    ASSERT_EQ(CQZ_Attribute_S_Link::kStateVisited, link.GetLinkState());
    // Kept to compare identity: the selector must remain the same object through the changes, not
    // merely an equal one.
    CQZ_CSSSimpleSelector* selector = &link.GetStateSelector();

    struct SChange
    {
        const char* mName;
        void (*mApply)(CQZ_Attribute_S_Link& link, CQZ_SharedRunStyleTable& table);
        // Whether the link holds the same style object as the other run once the change is made.
        bool mShared;
    };
    // The order matters, since the second change starts from the style shared by the first.
    // Editing has to give the link a style of its own, or the other run would turn red as well.
    const SChange changes[] = {
        {"the style another run holds taken", [](CQZ_Attribute_S_Link& l, CQZ_SharedRunStyleTable& t) { l.ShareStyle(t); }, true},
        {"the shared style changed", [](CQZ_Attribute_S_Link& l, CQZ_SharedRunStyleTable&) {
             l.EditElementStyle().AddProperty(QZ_TestDeclaration(L"color", L"red"));
         }, false},
        {"the tag applied again", [](CQZ_Attribute_S_Link& l, CQZ_SharedRunStyleTable&) { l.ApplyTag(); }, false},
    };
    ASSERT_FALSE(link.SharesStyleWith(other));
    for (const SChange& change : changes) {
        SCOPED_TRACE(change.mName);
        change.mApply(link, table);
        EXPECT_EQ(change.mShared, link.SharesStyleWith(other));
        EXPECT_EQ(CQZ_Attribute_S_Link::kStateVisited, link.GetLinkState());
        EXPECT_EQ(selector, &link.GetStateSelector()) << "the state selector was lost";
        EXPECT_EQ(CQZ_String(L"visited"), selector->GetPseudoClass());
        // The other run was never visited, so marks kept inside the shared style would show up
        // here.
        EXPECT_EQ(CQZ_Attribute_S_Link::kStateLink, other.GetLinkState()) << "the marks reached another run";
    }

    // The copy gets its own selector, back at "link", and making it leaves the visited state of
    // the original alone.
    CQZ_Attribute_S_Link copy(link);
    EXPECT_EQ(CQZ_Attribute_S_Link::kStateLink, copy.GetLinkState());
    EXPECT_NE(selector, &copy.GetStateSelector());
    EXPECT_EQ(CQZ_String(L"link"), copy.GetStateSelector().GetPseudoClass());
    EXPECT_EQ(CQZ_Attribute_S_Link::kStateVisited, link.GetLinkState());
}

TEST(AttributeLinkTest, TargetsAndLinksOfAParagraph)
{
    std::unique_ptr<CQZ_Content_S_Block> body(QZ_TestBody());
    // The two runs added below cover one character each, the target the first and the link the
    // second.
    auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(QZ_TestAt(*body, {1, 0}));
    CQZ_Attribute* target = QZ_CreateAttribute(CQZ_Attribute::kTypeLink);
    target->GetTag().SetAttributeText(L"name", L"Here");
    target->SetBounds(0, 1);
    paragraph->AppendAttribute(target);
    CQZ_Attribute* link = QZ_CreateAttribute(CQZ_Attribute::kTypeLink);
    link->GetTag().SetAttributeText(L"href", L"#here");
    link->SetBounds(1, 2);
    paragraph->AppendAttribute(link);

    CQZ_ContentNotification find(CQZ_ContentNotification::kFindTarget);
    find.SetWalkFlags(0x07);
    // Differs in case from the name Here on the tag, so a match shows that targets are found
    // regardless of case.
    find.GetName() = L"here";
    body->Notify(find);
    EXPECT_TRUE(find.IsDone());
    // The last number is the offset in the text, so the range from 0 to 1 is exactly what the
    // target run covers.
    EXPECT_EQ(QZ_TestPathText(find.GetRange().GetStart()), "[0,1,0,0]");
    EXPECT_EQ(QZ_TestPathText(find.GetRange().GetEnd()), "[0,1,0,1]");

    CQZ_DRowList rows;
    CQZ_ContentNotification links(CQZ_ContentNotification::kCollectLinks);
    links.SetWalkFlags(0x07);
    links.SetRowList(&rows);
    body->Notify(links);
    // The anchor that has a name but no href is not listed, which leaves one row for the two runs.
    ASSERT_EQ(rows.GetSize(), 1);
    auto* row = static_cast<CQZ_DRow_S_Target*>(rows.GetAt(0));
    EXPECT_EQ(row->mHref, CQZ_String(L"#here"));
    // The row's text is what the run covers, here the single character from offset 1 to 2.
    EXPECT_EQ(row->mText, CQZ_String(L"b"));
}

} // namespace

namespace {

// The declarations of a run as "name: value" texts joined by "; ".
std::string DeclarationsOf(CQZ_Attribute& run)
{
    std::string text;
    const CQZ_CSSPropertyList& list = run.GetElementStyle().GetDeclarations();
    for (int32_t i = 0; i < list.GetSize(); ++i) {
        // Takes the first value of a property and no further ones. It also checks along the way
        // that the declaration is marked as coming from an HTML attribute, so callers test that
        // too.
        CQZ_CSSProperty* property = list.GetProperty(i);
        text += (i ? "; " : "") + QZ_TestNarrow(property->GetName()) + ": " + QZ_TestNarrow(property->GetValueAt(0)->GetText().GetText());
        EXPECT_TRUE(property->IsFromHTMLAttribute());
    }
    return text;
}

TEST(AttributeImportTest, PresentationalAttributesBecomeDeclarations)
{
    // Converted attributes leave the tag and others stay, as title does. The kind decides what is
    // understood: a font run adds the missing # to ff0000, while a font-size run leaves the colour
    // as it is and drops the face without a declaration. Its declarations also come in an order
    // other than that of the tag. Underline understands dotted, overline does not and keeps it.
    struct Case
    {
        int32_t type;
        std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> attributes;
        const char* declarations;
        // Attributes still on the tag after the import, which tells one that was ignored from one
        // that was used up or dropped.
        int32_t attributesLeft;
    } cases[] = {
        {CQZ_Attribute::kTypeFont, {{L"size", L"7"}, {L"color", L"ff0000"}, {L"face", L"Arial"}},
         "font-size: xx-large; color: #ff0000; font-family: Arial", 0},
        {CQZ_Attribute::kTypeFont, {{L"size", L"+1"}, {L"color", L"red"}}, "font-size: +1; color: red", 0},
        {CQZ_Attribute::kTypeFont, {{L"color", L"#00ff00"}, {L"title", L"t"}}, "color: #00ff00", 1},
        {CQZ_Attribute::kTypeFontSize, {{L"face", L"Arial"}, {L"size", L"1"}, {L"color", L"ff0000"}},
         "color: ff0000; font-size: xx-small", 0},
        {CQZ_Attribute::kTypeBold, {{L"type", L"bolder"}}, "font-weight: bolder", 0},
        {CQZ_Attribute::kTypeHidden, {{L"on-screen", L""}}, "text-hidden: on-screen", 0},
        {CQZ_Attribute::kTypeUnderline, {{L"dotted", L""}}, "text-decoration-underline: dotted", 0},
        {CQZ_Attribute::kTypeOverline, {{L"dotted", L""}}, "", 1},
        {CQZ_Attribute::kTypeBackground, {{L"yellow", L""}}, "background: yellow", 0},
        {CQZ_Attribute::kTypeBlink, {{L"rate", L"2"}}, "text-decoration-blink: 2", 0},
        {CQZ_Attribute::kTypeLink, {{L"href", L"a.html"}}, "", 1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CQZ_Attribute> run(QZ_CreateAttribute(c.type));
        for (const auto& attribute : c.attributes)
            run->GetTag().SetAttributeText(attribute.first, attribute.second);
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + QZ_TestNarrow(c.attributes.begin()->first));
        CQZ_ParserMessages messages;
        run->ImportAttributes(messages);
        EXPECT_EQ(DeclarationsOf(*run), c.declarations);
        EXPECT_EQ(run->GetTag().GetAttributeCount(), c.attributesLeft);
    }
}

TEST(AttributeImportTest, WithoutConversionTheAttributesAreDroppedAlone)
{
    std::unique_ptr<CQZ_Attribute> font(QZ_CreateAttribute(CQZ_Attribute::kTypeFont));
    font->GetTag().SetAttributeText(L"size", L"7");
    font->GetTag().SetAttributeText(L"class", L"x");
    CQZ_ParserMessages messages;
    // With conversion off the size is lost rather than kept: it leaves the tag and no declaration
    // takes its place. The class is not presentational and stays.
    messages.mConvertPresentationalAttributes = false;
    font->ImportAttributes(messages);
    EXPECT_EQ(font->GetElementStyle().GetDeclarations().GetSize(), 0);
    EXPECT_FALSE(font->GetTag().HasAttribute(L"size"));
    EXPECT_TRUE(font->GetTag().HasAttribute(L"class"));
}

TEST(AttributeImportTest, RenamingAClassReadsTheTagAgain)
{
    std::unique_ptr<CQZ_Attribute> span(QZ_CreateAttribute(CQZ_Attribute::kTypeSpan));
    span->GetTag().SetAttributeText(L"class", L"Field");
    CQZ_ContentNotification rename(CQZ_ContentNotification::kRenameClass);
    // The tag says Field, so the rename that succeeds below also shows that the old name is
    // matched without regard to case.
    rename.GetOldClassName() = L"field";
    rename.GetNewClassName() = L"variable";
    rename.GetElementName() = L"B";
    span->Notify(rename);
    EXPECT_EQ(CQZ_String(span->GetClassName()), CQZ_String(L"Field")) << "the element name does not match";
    // The same notification is sent again with the matching element name; nothing else changes, so
    // the name alone held the first rename back.
    rename.GetElementName() = L"SPAN";
    span->Notify(rename);
    EXPECT_EQ(CQZ_String(span->GetClassName()), CQZ_String(L"variable"));
    // Changing the text of the class would not be enough: the fixed edges and the selector's class
    // are drawn from the tag and have to follow it.
    EXPECT_TRUE(span->HasFixedEdges()) << "the span became a variable";
    EXPECT_EQ(span->GetElementStyle().GetSimpleSelector().GetClass(), CQZ_String(L"variable"));
}

TEST(AttributeImportTest, SpansTakeTheirMarksFromTheTag)
{
    std::unique_ptr<CQZ_Attribute> variable(QZ_CreateAttribute(CQZ_Attribute::kTypeSpan));
    // The capital letter shows that the class is recognised in any case.
    variable->GetTag().SetAttributeText(L"class", L"Variable");
    std::unique_ptr<CQZ_Attribute> ignored(QZ_CreateAttribute(CQZ_Attribute::kTypeSpan));
    ignored->GetTag().SetAttributeText(L"ignored-word", L"yes");
    CQZ_ParserMessages messages;
    variable->ImportAttributes(messages);
    ignored->ImportAttributes(messages);
    EXPECT_TRUE(variable->HasFixedEdges());
    EXPECT_EQ(CQZ_String(variable->GetDisplayName()), CQZ_String(L"Variable"));
    EXPECT_TRUE(ignored->IsIgnoredWord());
    // The two marks are independent: an ignored word keeps ordinary edges that grow when text is
    // typed at them.
    EXPECT_FALSE(ignored->HasFixedEdges());
}

// A run's style attribute becomes its own declarations, which the start tag then writes in place
// of the attribute; a paragraph opening a run for the parser reads it the same way.
TEST(AttributeImportTest, TheStyleAttributeBecomesTheRunsDeclarations)
{
    // The written form ends in a semicolon whether or not the attribute had one. The case without
    // conversion shows that the style is still read then, as it is not a presentational attribute.
    // The last two cases take the path through a paragraph.
    struct Case
    {
        int32_t type;
        const wchar_t* style;
        bool convert;
        bool openedByParagraph;
        const wchar_t* expected;
    } cases[] = {
        {CQZ_Attribute::kTypeSpan, L"color: red", true, false, L"<SPAN style=\"color: red;\">"},
        {CQZ_Attribute::kTypeSpan, L"color: red;", true, false, L"<SPAN style=\"color: red;\">"},
        {CQZ_Attribute::kTypeBold, L"color: red", true, false, L"<B style=\"color: red;\">"},
        {CQZ_Attribute::kTypeFont, L"color: red;", true, false, L"<FONT style=\"color: red;\">"},
        {CQZ_Attribute::kTypeSpan, L"color: red", false, false, L"<SPAN style=\"color: red;\">"},
        {CQZ_Attribute::kTypeSpan, L"color: red", true, true, L"<SPAN style=\"color: red;\">"},
        {CQZ_Attribute::kTypeBold, L"color: red;", true, true, L"<B style=\"color: red;\">"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " \"" + QZ_TestNarrow(c.style) + "\" convert "
                     + std::to_string(c.convert) + " by paragraph " + std::to_string(c.openedByParagraph));
        auto* tag = new CQZ_HTMLTag(QZ_FindAttributeKind(c.type)->tagName);
        tag->SetAttributeText(L"style", c.style);
        CQZ_ParserMessages messages;
        messages.mConvertPresentationalAttributes = c.convert;
        std::unique_ptr<CQZ_Content_S_Paragraph> paragraph(QZ_TestParagraph(L""));
        // Owns the run when it is made on its own; otherwise it stays empty and the paragraph owns
        // the run. The plain pointer below borrows from whichever it is.
        std::unique_ptr<CQZ_Attribute> alone;
        CQZ_Attribute* run = nullptr;
        if (c.openedByParagraph) {
            // The paragraph creates the run, attaches the tag and imports it in one call, where
            // the other branch takes these steps one by one.
            paragraph->OpenAttribute(c.type, CQZ_SharedTag(tag), messages);
            // The paragraph was made without runs, so the one just opened has index 0.
            run = paragraph->GetAttributeAt(0);
        } else {
            alone.reset(QZ_CreateAttribute(c.type));
            alone->AttachTag(tag);
            alone->ImportAttributes(messages);
            run = alone.get();
        }
        EXPECT_EQ(run->GetElementStyle().GetDeclarations().GetSize(), 1);
        // If the attribute stayed beside the declarations, the style would be kept in two places
        // and they could drift apart.
        EXPECT_FALSE(run->GetTag().HasAttribute(L"style"));
        CQZ_TestExportContext context;
        context.SetFlag(CQZ_ExportContext::kUpperCaseTags, true);
        run->ExportStartTag(context);
        EXPECT_EQ(context.GetText(), CQZ_String(c.expected));
    }
}

} // namespace

namespace {

// A declaration that notes its records in a log: its label opening, the label in lower case closing.
class CQZ_RecordingDeclaration : public CQZ_CSSProperty
{
public:
    CQZ_RecordingDeclaration(std::string& log, char label, int32_t pass) : mLog(log), mLabel(label), mPass(pass) {}

    int32_t GetICFPass() const override { return mPass; }
    // Notes the call and writes nothing to the writer, so the log shows just when and in what
    // order the run makes its calls.
    void ExportICFBegin(CQZ_ICFWriter&) override { mLog += mLabel; }
    // Shifts the letter to lower case, B to b, and therefore needs a label between A and Z.
    void ExportICFEnd(CQZ_ICFWriter&) override { mLog += static_cast<char>(mLabel - 'A' + 'a'); }

private:
    // A reference to the test's string, which must outlive the declaration.
    std::string& mLog;
    char mLabel;
    int32_t mPass;
};

TEST(AttributeICFTest, RunsOpenTheRecordsOfTheirPassAtTheirEdges)
{
    // Declared before the run, so it is still there when the run and its declarations are
    // destroyed.
    std::string log;
    std::unique_ptr<CQZ_Attribute> run = MakeRun(CQZ_Attribute::kTypeBold, 2, 4);
    // The run takes over both declarations, which differ in label and in pass.
    run->EditElementStyle().AddProperty(new CQZ_RecordingDeclaration(log, 'A', 1));
    run->EditElementStyle().AddProperty(new CQZ_RecordingDeclaration(log, 'B', 2));
    CQZ_Stream stream;
    CQZ_ICFWriter writer(stream);
    // Goes past both edges of 2-4, so a record written at any other position would add letters to
    // the log.
    for (int32_t position = 0; position <= 5; ++position) {
        run->ExportICFBeginAt(position, writer);
        run->ExportICFEndAt(position, writer);
    }
    // At 2 the pass of A is in the mask and that of B is not: 253 has every one of its eight bits
    // set but the one worth 2. At 4 the mask is not asked, so both a and b follow.
    EXPECT_EQ(log, "Aab") << "pass 2 lies outside the mask 253; every declaration closes";
}

} // namespace

