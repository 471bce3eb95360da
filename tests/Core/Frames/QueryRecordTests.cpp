// Tests of what the readers of a style query's record read: the tag list's entries and the inline elements' ranges.
#include <gtest/gtest.h>

#include <string>

#include "QZ_Attribute.h"
#include "QZ_ContentSelection.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "TableLayoutSupport.h"
#include "TestSupport.h"

namespace {

using Query = CQZ_VFrameContext_S_StyleQuery;

// Paragraphs with inline elements and an object, a table, lists and a nested block.
const wchar_t kDocument[] =
    L"<h1>Title</h1>"
    L"<p>plain <b>bold</b> and <a href=\"x.html\">link</a> with <span class=\"c\" id=\"s\">span</span> end</p>"
    L"<table><tr><td>one <i>it</i></td><td>two</td></tr>"
    L"<tr><td colspan=2>three <img src=\"none.png\" width=10 height=10> four</td></tr></table>"
    L"<ul><li>first <var>v</var></li><li>second</li></ul>"
    L"<ol><li>third</li></ol>"
    L"<div><p>inner <em>e</em></p></div>"
    L"<p>last</p>";

// Joins the indexes with dots, so the path 0, 1, 6 becomes 0.1.6. An empty path gives an empty
// text.
std::string PathText(const CQZ_IntArray& path)
{
    std::string text;
    for (int32_t i = 0; i < path.GetSize(); ++i)
        text += (i ? "." : "") + std::to_string(path[i]);
    return text;
}

// A range whose two paths are empty prints as a lone hyphen, which is how the expected texts show
// a variable or link that was not found.
std::string RangeText(const CQZ_ContentRange& range)
{
    return PathText(range.GetStart()) + "-" + PathText(range.GetEnd());
}

// One line per entry: kind, label and display name, range, tag name, +run when the entry has an
// attribute, and the flags in decimal. The bold text reads "3 b|Bold 0.1.6-0.1.10 p+run 10". Every
// expected text below depends on this format, spaces included.
std::string EntryText(const CQZ_VTagListEntry& entry)
{
    return std::to_string(entry.mKind) + " " + QZ_TestNarrow(entry.mLabel.GetText()) + "|" +
           QZ_TestNarrow(entry.mDisplayName.GetText()) + " " + RangeText(entry.mRange) + " " +
           (entry.mElement ? QZ_TestNarrow(entry.mElement->GetTagName().GetText()) : std::string("-")) +
           (entry.mAttribute ? "+run" : "") + " " + std::to_string(entry.GetFlags()) + "\n";
}

// The tag list as its readers meet it: the current entry and the two ends are read first, as the view
// and the tag list window do, then every entry in order.
std::string TagListText(const CQZ_VTagList& list)
{
    // A negative mCurrent means there is no current entry and prints as a hyphen. The ends are
    // read only when the list has entries, since count - 1 would be -1 for an empty one.
    const int32_t count = list.GetCount();
    std::string text = "current " + std::to_string(list.mCurrent) + ": ";
    text += list.mCurrent >= 0 ? EntryText(*list.GetAt(list.mCurrent)) : "-\n";
    if (count > 0)
        text += "ends " + EntryText(*list.GetAt(0)) + "     " + EntryText(*list.GetAt(count - 1));
    for (int32_t i = 0; i < count; ++i)
        text += std::to_string(i) + " " + EntryText(*list.GetAt(i));
    return text;
}

// The view's order for the tag list window: sorted, the current entry kept.
void SortAsTheView(CQZ_VTagList& list)
{
    // The sort changes positions, so the current entry is remembered by its address and looked up
    // again afterwards. This relies on an entry keeping its address through Sort. With no current
    // entry the pointer is null and mCurrent is left as it was.
    const CQZ_VTagListEntry* current = list.mCurrent >= 0 ? list.GetAt(list.mCurrent) : nullptr;
    // In the expected texts the sorted entries come by kind, 2 before 3 before 4. The heading's
    // text at 0.0.0 is therefore listed after the last paragraph at 0.6, although it stands first
    // in the document.
    list.Sort();
    for (int32_t i = 0; i < list.GetCount(); ++i)
        if (list.GetAt(i) == current)
            list.mCurrent = i;
}

// Prints the inline elements' ranges in the order the record holds them, then the variable's and
// the link's. A record without any of them gives "inline; variable -; link -".
std::string InlineText(const CQZ_VSelectionProperties& record)
{
    std::string text = "inline";
    for (int32_t i = 0; i < record.GetInlineElementCount(); ++i) {
        CQZ_ContentRange range;
        record.GetInlineElement(i).mRange.MakeRange(range);
        text += " " + RangeText(range);
    }
    text += "; variable " + RangeText(record.mVariableRange) + "; link " + RangeText(record.mLinkRange) + "\n";
    return text;
}

// A range between two paths given as child indexes below the body, each ending in a character position.
CQZ_ContentRange Between(CQZ_Content& body, std::initializer_list<int32_t> from, std::initializer_list<int32_t> to)
{
    // Both paths start with the body's own path, which is 0 here, and the steps are added to it:
    // {1, 8} becomes 0.1.8, character 8 of the body's second child.
    CQZ_IntArray start;
    CQZ_IntArray end;
    body.GetPath(start);
    body.GetPath(end);
    for (int32_t step : from)
        start.Append(step);
    for (int32_t step : to)
        end.Append(step);
    return CQZ_ContentRange::ConstructFromPaths(start, end);
}

} // namespace

TEST(QueryRecord, ReadersReadTheTagEntriesAndRangesTheWalkMet)
{
    CQZ_TestParsedLayout test(kDocument);
    test.Run();
    // The body has seven children, so the range from {0} to {GetChildCount()} is 0.0 to 0.7 and
    // covers the whole document.
    CQZ_Content& body = *test.mDocument.GetContentAt(0);
    struct Case
    {
        const char* mName;
        // Character positions count an object as one character, so the image after "three " is 6
        // to 7. A paragraph's text entry reaches one position past its last character: "last" has
        // four characters and its entry is 0.6.0 to 0.6.5.
        CQZ_ContentRange mRange;
        bool mPanels; // the panels' walk (blocks, descending, merging) or the tag list's
        // The text of TagListText followed directly by that of InlineText. In the caret cases a
        // run that does not hold the caret is still listed, but with flags 0: at 27 the bold text
        // and the link print 0, while the span from 25 to 29 prints 10.
        const char* mExpected;
    } cases[] = {
        {"the whole document, panels' walk", Between(body, {0}, {body.GetChildCount()}), true,
         "current 22: 4   text  | 0.6.0-0.6.5 p 1\n"
         "ends 2 H1|Heading 1 0.0-0.1 h1 4\n"
         "     4   text  | 0.6.0-0.6.5 p 1\n"
         "0 2 H1|Heading 1 0.0-0.1 h1 4\n"
         "1 4   text  | 0.0.0-0.0.6 h1 1\n"
         "2 2 P|Paragraph 0.1-0.2 p 4\n"
         "3 3 b|Bold 0.1.6-0.1.10 p+run 10\n"
         "4 3 a|Link 0.1.15-0.1.19 p+run 10\n"
         "5 3 span|Attribute 0.1.25-0.1.29 p+run 10\n"
         "6 4   text  | 0.1.0-0.1.34 p 1\n"
         "7 2 TABLE|Table 0.2-0.3 table 4\n"
         "8 3 i|Attribute 0.2.0.0.0.4-0.2.0.0.0.6 p+run 10\n"
         "9 4   text  | 0.2.0.0.0.0-0.2.0.0.0.7 p 1\n"
         "10 4   text  | 0.2.0.1.0.0-0.2.0.1.0.4 p 1\n"
         "11 4   text  | 0.2.1.0.0.0-0.2.1.0.0.13 p 1\n"
         "12 2 UL|Bullet List 0.3-0.4 ul 4\n"
         "13 3 var|Attribute 0.3.0.0.6-0.3.0.0.7 p+run 10\n"
         "14 4   text  | 0.3.0.0.0-0.3.0.0.8 p 1\n"
         "15 4   text  | 0.3.1.0.0-0.3.1.0.7 p 1\n"
         "16 2 OL|Numbered List 0.4-0.5 ol 4\n"
         "17 4   text  | 0.4.0.0.0-0.4.0.0.6 p 1\n"
         "18 2 DIV|Block 0.5-0.6 div 4\n"
         "19 3 em|Attribute 0.5.0.6-0.5.0.7 p+run 10\n"
         "20 4   text  | 0.5.0.0-0.5.0.8 p 1\n"
         "21 2 P|Paragraph 0.6-0.7 p 4\n"
         "22 4   text  | 0.6.0-0.6.5 p 1\n"
         "inline 0.1.6-0.1.10 0.1.15-0.1.19 0.1.25-0.1.29 "
         "0.2.0.0.0.4-0.2.0.0.0.6 0.3.0.0.6-0.3.0.0.7 0.5.0.6-0.5.0.7; variable "
         "-; link 0.1.15-0.1.19\n"},
        {"the whole document, tag list's walk", Between(body, {0}, {body.GetChildCount()}), false,
         "current 6: 2 P|Paragraph 0.6-0.7 p 4\n"
         "ends 2 H1|Heading 1 0.0-0.1 h1 4\n"
         "     4   text  | 0.0.0-0.0.6 h1 1\n"
         "0 2 H1|Heading 1 0.0-0.1 h1 4\n"
         "1 2 P|Paragraph 0.1-0.2 p 4\n"
         "2 2 TABLE|Table 0.2-0.3 table 4\n"
         "3 2 UL|Bullet List 0.3-0.4 ul 4\n"
         "4 2 OL|Numbered List 0.4-0.5 ol 4\n"
         "5 2 DIV|Block 0.5-0.6 div 4\n"
         "6 2 P|Paragraph 0.6-0.7 p 4\n"
         "7 4   text  | 0.0.0-0.0.6 h1 1\n"
         "inline; variable -; link -\n"},
        {"from the bold text into the table, panels' walk", Between(body, {1, 8}, {2, 0, 1, 0, 2}), true,
         "current 12: 4   text  | 0.2.0.1.0.0-0.2.0.1.0.2 p 1\n"
         "ends 2 P|Paragraph 0.1-0.2 p 4\n"
         "     4   text  | 0.2.0.1.0.0-0.2.0.1.0.2 p 1\n"
         "0 2 P|Paragraph 0.1-0.2 p 4\n"
         "1 3 b|Bold 0.1.6-0.1.10 p+run 10\n"
         "2 3 a|Link 0.1.15-0.1.19 p+run 10\n"
         "3 3 span|Attribute 0.1.25-0.1.29 p+run 10\n"
         "4 4   text  | 0.1.8-0.1.34 p 1\n"
         "5 2 TABLE|Table 0.2-0.3 table 4\n"
         "6 2 TR|Row 0.2.0-0.2.1 tr 4\n"
         "7 2 TD|Cell 0.2.0.0-0.2.0.1 td 4\n"
         "8 3 i|Attribute 0.2.0.0.0.4-0.2.0.0.0.6 p+run 10\n"
         "9 4   text  | 0.2.0.0.0.0-0.2.0.0.0.7 p 1\n"
         "10 2 TD|Cell 0.2.0.1-0.2.0.2 td 4\n"
         "11 2 P|Paragraph 0.2.0.1.0-0.2.0.1.1 p 4\n"
         "12 4   text  | 0.2.0.1.0.0-0.2.0.1.0.2 p 1\n"
         "inline 0.1.6-0.1.10 0.1.15-0.1.19 0.1.25-0.1.29 "
         "0.2.0.0.0.4-0.2.0.0.0.6; variable -; link 0.1.15-0.1.19\n"},
        {"from the bold text into the table, tag list's walk", Between(body, {1, 8}, {2, 0, 1, 0, 2}), false,
         "current 5: 2 P|Paragraph 0.2.0.1.0-0.2.0.1.1 p 4\n"
         "ends 2 P|Paragraph 0.1-0.2 p 4\n"
         "     4   text  | 0.1.8-0.1.34 p 1\n"
         "0 2 P|Paragraph 0.1-0.2 p 4\n"
         "1 2 TABLE|Table 0.2-0.3 table 4\n"
         "2 2 TR|Row 0.2.0-0.2.1 tr 4\n"
         "3 2 TD|Cell 0.2.0.0-0.2.0.1 td 4\n"
         "4 2 TD|Cell 0.2.0.1-0.2.0.2 td 4\n"
         "5 2 P|Paragraph 0.2.0.1.0-0.2.0.1.1 p 4\n"
         "6 3 b|Bold 0.1.6-0.1.10 p+run 10\n"
         "7 3 a|Link 0.1.15-0.1.19 p+run 10\n"
         "8 3 span|Attribute 0.1.25-0.1.29 p+run 10\n"
         "9 4   text  | 0.1.8-0.1.34 p 1\n"
         "inline; variable -; link -\n"},
        {"a caret in the list's variable", Between(body, {3, 0, 0, 7}, {3, 0, 0, 7}), false,
         "current 4: 4   |  | 0.3.0.0.7-0.3.0.0.7 p 1\n"
         "ends 2 UL|Bullet List 0.3-0.4 ul 4\n"
         "     4   |  | 0.3.0.0.7-0.3.0.0.7 p 1\n"
         "0 2 UL|Bullet List 0.3-0.4 ul 4\n"
         "1 2 LI|List Item 0.3.0-0.3.1 li 4\n"
         "2 2 P|Paragraph 0.3.0.0-0.3.0.1 p 4\n"
         "3 3 var|Attribute 0.3.0.0.6-0.3.0.0.7 p+run 0\n"
         "4 4   |  | 0.3.0.0.7-0.3.0.0.7 p 1\n"
         "inline; variable -; link -\n"},
        {"a caret in the span", Between(body, {1, 27}, {1, 27}), false,
         "current 4: 4   |  | 0.1.27-0.1.27 p 1\n"
         "ends 2 P|Paragraph 0.1-0.2 p 4\n"
         "     4   |  | 0.1.27-0.1.27 p 1\n"
         "0 2 P|Paragraph 0.1-0.2 p 4\n"
         "1 3 b|Bold 0.1.6-0.1.10 p+run 0\n"
         "2 3 a|Link 0.1.15-0.1.19 p+run 0\n"
         "3 3 span|Attribute 0.1.25-0.1.29 p+run 10\n"
         "4 4   |  | 0.1.27-0.1.27 p 1\n"
         "inline; variable -; link -\n"},
        {"the image in the spanning cell", Between(body, {2, 1, 0, 0, 6}, {2, 1, 0, 0, 7}), true,
         "current 5: 4   text  | 0.2.1.0.0.6-0.2.1.0.0.7 p 1\n"
         "ends 2 TABLE|Table 0.2-0.3 table 4\n"
         "     4   text  | 0.2.1.0.0.6-0.2.1.0.0.7 p 1\n"
         "0 2 TABLE|Table 0.2-0.3 table 4\n"
         "1 2 TR|Row 0.2.1-0.2.2 tr 4\n"
         "2 2 TD|Cell 0.2.1.0-0.2.1.1 td 4\n"
         "3 2 P|Paragraph 0.2.1.0.0-0.2.1.0.1 p 4\n"
         "4 3 img|Image 0.2.1.0.0.6-0.2.1.0.0.7 img 2\n"
         "5 4   text  | 0.2.1.0.0.6-0.2.1.0.0.7 p 1\n"
         "inline; variable -; link -\n"},
    };
    // The layout is shared by the cases, while selection, record and query are made anew for each,
    // so no entries or merged values carry over from one walk to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_ContentSelection selection(c.mRange);
        CQZ_VSelectionProperties record;
        Query query(&test.mDocumentContext);
        query.SetSelection(&selection);
        // The walk writes its results into this record, so the record has to outlive the query's
        // use and is read only after QueryProperties.
        query.SetTarget(&record);
        if (c.mPanels) {
            query.SetOption(Query::kBlocks, true);
            query.SetOption(Query::kDescend, true);
        } else {
            // Here the merging of text, box, table and colour values is turned off, and blocks and
            // descending keep the query's defaults. In the four cases that walk this way the
            // inline, variable and link ranges stay empty, even with the caret in the list's
            // variable.
            query.SetOption(Query::kDescendRecordParagraph, true);
            query.SetOption(Query::kMergeText, false);
            query.SetOption(Query::kMergeBoxAndLayout, false);
            query.SetSwitch(Query::kMergeTable, false);
            query.SetSwitch(Query::kMergeColor, false);
        }
        // Both walks need this switch, because every expected text begins with the collected tag
        // list. It has to be set before the query runs, like the options above.
        query.SetSwitch(Query::kCollectTags, true);
        test.Layout().QueryProperties(query);
        // The tag list's walk is read in the order the view gives the tag list window.
        if (!c.mPanels)
            SortAsTheView(record.mTagList);
        // The whole record is compared as one text, so a changed order, flag or range in any entry
        // fails the case, and the message shows both lists in full.
        EXPECT_EQ(std::string(c.mExpected), TagListText(record.mTagList) + InlineText(record));
    }
}
