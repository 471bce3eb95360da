// Tests of text packed on pages the layout has left behind or every view has let go: which frames pack, and a caret, a hit and a found word on a packed page answering as on a page never packed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_LayoutUpdate.h"
#include "QZ_NavigationContext.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_VEditor_S_Document.h"
#include "QZ_VFrameContext_S_Highlight.h"
#include "QZ_VFrameContext_S_Pick.h"
#include "QZ_VFrameContext_S_StyleQuery.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VHighlight.h"
#include "QZ_VLayout.h"
#include "QZ_VLine.h"
#include "QZ_VMarkerGlyph.h"
#include "QZ_VPageImage.h"
#include "QZ_VSelectionProperties.h"
#include "TableLayoutSupport.h"

namespace {

constexpr int32_t kPages = 10;

// Ten paragraphs, one to a page, all the same but where `odd` is given for one of them; each says
// its words `repeats` times and ends with `tail`. The layout packs the first pages as it goes on;
// the last four it never packs.
std::wstring OnePerPage(int32_t oddOne = -1, const wchar_t* odd = L"", int32_t repeats = 1, const wchar_t* tail = L"",
                        const wchar_t* tag = L"p")
{
    std::wstring html;
    for (int32_t p = 0; p < kPages; ++p) {
        html += std::wstring(L"<") + tag + L" style=\"page-break-after: always\">";
        for (int32_t r = 0; r < repeats; ++r)
            html += std::wstring(r > 0 ? L" " : L"") +
                    L"alpha beta&shy;gamma delta <span style=\"text-transform: "
                    L"uppercase\">epsilon</span> zeta&nbsp;eta theta iota kappa lambda mu nu xi omicron pi rho sigma "
                    L"<span style=\"font-size: 30pt\">tau upsilon</span> phi chi psi omega alpha beta gamma delta "
                    L"epsilon zeta eta theta";
        if (p == oddOne)
            html += odd;
        html += tail;
        html += std::wstring(L"</") + tag + L">";
    }
    return html;
}

// The same page drawn packed (page 1) and never packed (page 9): equal pixels, and not a blank page.
void ExpectPackedPageDrawsAsNeverPacked(CQZ_TestParsedLayout& layout)
{
    CQZ_VPageImage packed(96);
    ASSERT_TRUE(packed.Draw(layout.Layout(), 1, &layout.mDocumentContext));
    CQZ_VPageImage never(96);
    ASSERT_TRUE(never.Draw(layout.Layout(), 9, &layout.mDocumentContext));
    ASSERT_EQ(never.GetWidth() * never.GetHeight(), packed.GetWidth() * packed.GetHeight());
    const int32_t pixels = packed.GetWidth() * packed.GetHeight();
    EXPECT_TRUE(std::equal(never.GetPixels(), never.GetPixels() + pixels, packed.GetPixels()));
    EXPECT_NE(pixels, std::count(packed.GetPixels(), packed.GetPixels() + pixels, packed.GetPixels()[0]))
        << "the page shows its words";
}

class CQZ_PackedPages
{
public:
    explicit CQZ_PackedPages(const std::wstring& html) : mLayout(html.c_str(), CQZ_VEditor_S_Document::kPageLayout, 612.0f)
    {
        mLayout.mEditor.SetDocument(&mLayout.mDocument);
        mLayout.Run();
    }

    // The text frames of a page, in tree order.
    std::vector<CQZ_VFrame_S_Text*> TextOf(int32_t page)
    {
        std::vector<CQZ_VFrame_S_Text*> texts;
        std::vector<CQZ_VFrame*> pending{mLayout.Layout().GetPage(page)};
        while (!pending.empty()) {
            CQZ_VFrame* frame = pending.back();
            pending.pop_back();
            if (frame->IsText())
                texts.push_back(static_cast<CQZ_VFrame_S_Text*>(frame));
            if (frame->IsBox())
                for (int32_t i = 0; i < static_cast<CQZ_VFrame_S_Box*>(frame)->GetChildCount(); ++i)
                    pending.push_back(static_cast<CQZ_VFrame_S_Box*>(frame)->GetChild(i));
        }
        return texts;
    }
    // The text frame of the page's paragraph (the body's paragraph of the same number; the header's
    // and footer's show content of their own).
    CQZ_VFrame_S_Text& Paragraph(int32_t page)
    {
        for (CQZ_VFrame_S_Text* text : TextOf(page))
            if (text->GetContent() == mLayout.mDocument.GetContentAt(0)->GetChildAt(page))
                return *text;
        ADD_FAILURE() << "no paragraph on page " << page;
        return *TextOf(page).front();
    }
    float PageTop(int32_t page) { return mLayout.Layout().GetPage(page)->GetRect().GetY(); }

    CQZ_TestParsedLayout mLayout;
};

// A paragraph's path counted from the asking page's paragraph: "p-1,44" for index 44 of the one before.
std::string Relative(const CQZ_IntArray& path, int32_t page)
{
    if (path.GetSize() != 3)
        return QZ_TestPathText(path);
    const int32_t offset = path[1] - page;
    return "p" + (offset == 0 ? std::string() : std::to_string(offset)) + "," + std::to_string(path[2]);
}

// What a caret, a hit and a found word answer at one index of a page's paragraph, the page's top
// taken off every y.
struct Answers
{
    float mCaretX = 0.0f;
    std::string mLineUp;
    std::string mHit;
    std::vector<CQZ_Rect> mFound;
};

Answers AskAt(CQZ_PackedPages& pages, int32_t page, int32_t index)
{
    Answers answers;
    const float top = pages.PageTop(page);
    CQZ_NavigationContext caret(&pages.mLayout.mView, QZ_TestPath({0, page, index}));
    EXPECT_TRUE(caret.ComputeCaretX());
    answers.mCaretX = caret.GetCaretX();
    // Up from a first line reaches the paragraph before, on the page before.
    CQZ_NavigationContext up(&pages.mLayout.mView, QZ_TestPath({0, page, index}));
    up.SetGoalX(100.0f);
    answers.mLineUp = up.MoveLineUp(1) ? Relative(up.GetPath(), page) : "none";

    float origin = 0.0f;
    float y = 0.0f;
    CQZ_VLine* line = pages.mLayout.mView.FindLine(QZ_TestPath({0, page, index}), origin, y);
    EXPECT_NE(nullptr, line);
    CQZ_VFrameContext_S_Pick pick(&pages.mLayout.mDocumentContext);
    pick.mPickPoint = CQZ_Point(answers.mCaretX + 1.0f, y + 2.0f);
    pages.mLayout.Layout().HitTest(pick);
    answers.mHit = Relative(pick.mResultPath, page);

    // A find shows its hit as the selection of the word.
    CQZ_ContentSelection selection(
        CQZ_ContentRange::ConstructFromPaths(QZ_TestPath({0, page, index}), QZ_TestPath({0, page, index + 5})));
    CQZ_VHighlight highlight;
    CQZ_VFrameContext_S_Highlight walk(&pages.mLayout.mDocumentContext);
    walk.SetFlag(CQZ_VFrameContext::kPaged, true);
    walk.SetSelection(&selection);
    walk.SetTarget(&highlight);
    walk.SetClipRect(CQZ_Rect(-1e8f, -1e8f, 2e8f, 2e8f));
    walk.SetAreaRect(CQZ_Rect(-1e8f, -1e8f, 2e8f, 2e8f));
    pages.mLayout.Layout().CollectHighlight(walk);
    for (int32_t i = 0; i < highlight.GetRectCount(); ++i) {
        const CQZ_Rect& rect = highlight.GetRect(i);
        answers.mFound.emplace_back(rect.GetX(), rect.GetY() - top, rect.GetWidth(), rect.GetHeight());
    }
    return answers;
}

void CheckPackedPageAnswersAsNeverPacked(int32_t repeats, const wchar_t* tail)
{
    CQZ_PackedPages pages(OnePerPage(-1, L"", repeats, tail));
    ASSERT_EQ(kPages, pages.mLayout.Layout().GetPageCount()) << "one paragraph a page";
    ASSERT_TRUE(pages.Paragraph(1).IsPacked());
    ASSERT_FALSE(pages.Paragraph(9).IsPacked());
    ExpectPackedPageDrawsAsNeverPacked(pages.mLayout);

    // Inside the first word, after the soft hyphen, in the capitals, after the no-break space, on the second line.
    for (int32_t index : {2, 12, 25, 35, 100, 130}) {
        SCOPED_TRACE(index);
        const Answers packed = AskAt(pages, 1, index);
        const Answers never = AskAt(pages, 9, index);
        EXPECT_FLOAT_EQ(never.mCaretX, packed.mCaretX);
        EXPECT_EQ(never.mLineUp, packed.mLineUp);
        EXPECT_EQ(never.mHit, packed.mHit);
        ASSERT_EQ(never.mFound.size(), packed.mFound.size());
        ASSERT_FALSE(packed.mFound.empty());
        for (size_t i = 0; i < packed.mFound.size(); ++i) {
            EXPECT_FLOAT_EQ(never.mFound[i].GetX(), packed.mFound[i].GetX());
            EXPECT_FLOAT_EQ(never.mFound[i].GetY(), packed.mFound[i].GetY());
            EXPECT_FLOAT_EQ(never.mFound[i].GetWidth(), packed.mFound[i].GetWidth());
        }
    }
    EXPECT_FALSE(pages.Paragraph(1).IsPacked());
}

// Every field of a frame's lines, of their runs and of their metric pairs, as one text per line.
std::vector<std::string> LineFields(const CQZ_VFrame_S_Text& text)
{
    std::vector<std::string> fields;
    const TQZ_ObjectArray<CQZ_VLine>& lines = text.GetLines();
    for (int32_t i = 0; i < lines.GetSize(); ++i) {
        const CQZ_VLine& line = *lines.GetAt(i);
        std::string flags;
        for (int32_t bit = 0; bit < 8; ++bit)
            flags += line.HasFlag(static_cast<CQZ_VLine::Flag>(1u << bit)) ? '1' : '0';
        std::string runs;
        for (int32_t r = 0; r < line.GetRunCount(); ++r) {
            const CQZ_VRun& run = *line.GetRun(r);
            runs += " " + std::to_string(run.mStart) + "+" + std::to_string(run.mLength) + " kind " +
                    std::to_string(run.mKindBits) + " flags " + std::to_string(run.mFlags) + " pair " +
                    std::to_string(run.mMetricIndex);
        }
        for (int32_t m = 0; m < line.GetMetricPairCount(); ++m) {
            char pair[64];
            std::snprintf(pair, sizeof(pair), " box %a descent %a", line.GetMetricPair(m).mBoxHeight,
                          line.GetMetricPair(m).mDescent);
            runs += pair;
        }
        char numbers[256];
        std::snprintf(numbers, sizeof(numbers), "%d+%d at %a,%a widths %a %a %a %a box %a %a %a align %d flags ",
                      line.GetFirst(), line.GetLength(), line.GetX(), line.GetY(), line.GetAvailableWidth(),
                      line.GetNaturalWidth(), line.GetFullWidth(), line.GetAlignPrefixWidth(), line.GetHeight(),
                      line.GetAscent(), line.GetDescent(), line.HasAlignCharacter() ? 1 : 0);
        fields.push_back(numbers + flags + runs);
    }
    return fields;
}

// The frame's advances over its characters, bit for bit.
std::vector<std::string> Advances(CQZ_VFrame_S_Text& text)
{
    std::vector<std::string> advances;
    for (int32_t i = text.GetFirstIndex(); i <= text.GetLastIndex(); ++i) {
        char value[32];
        std::snprintf(value, sizeof(value), "%a", text.AdvanceAt(i));
        advances.push_back(value);
    }
    return advances;
}

} // namespace

TEST(PackedText, PagesTheLayoutLeftBehindPackTheirTextWithTheObjectsInIt)
{
    CQZ_PackedPages pages(OnePerPage(2, L" <input value=\"field\"> after"));
    ASSERT_EQ(kPages, pages.mLayout.Layout().GetPageCount()) << "one paragraph a page";
    for (int32_t page = 0; page < kPages; ++page) {
        SCOPED_TRACE(page);
        const bool far = page < pages.mLayout.Layout().GetPageCount() - 4;
        EXPECT_EQ(far, pages.Paragraph(page).IsPacked());
    }
    CQZ_VLine& line = *pages.Paragraph(0).GetLines().GetAt(0);
    EXPECT_GT(line.GetRunCount(), 20) << "reading a run unpacks the frame";
    EXPECT_FALSE(pages.Paragraph(0).IsPacked());
    // The input's frame is kept through the packing, in the line it stands in.
    CQZ_VFrame* input = nullptr;
    const TQZ_ObjectArray<CQZ_VLine>& lines = pages.Paragraph(2).GetLines();
    for (int32_t l = 0; l < lines.GetSize(); ++l)
        for (int32_t r = 0; r < lines.GetAt(l)->GetRunCount(); ++r)
            if (CQZ_VFrame* object = lines.GetAt(l)->GetRun(r)->GetObject())
                input = object;
    ASSERT_NE(nullptr, input);
    EXPECT_EQ(&pages.Paragraph(2), input->GetParent());

    // A picture of a page unpacks it to draw and packs it again: the same picture each time.
    CQZ_VPageImage first(96);
    ASSERT_TRUE(first.Draw(pages.mLayout.Layout(), 1, &pages.mLayout.mDocumentContext));
    EXPECT_TRUE(pages.Paragraph(1).IsPacked());
    CQZ_VPageImage again(96);
    ASSERT_TRUE(again.Draw(pages.mLayout.Layout(), 1, &pages.mLayout.mDocumentContext));
    ASSERT_EQ(first.GetWidth() * first.GetHeight(), again.GetWidth() * again.GetHeight());
    EXPECT_TRUE(std::equal(first.GetPixels(), first.GetPixels() + first.GetWidth() * first.GetHeight(), again.GetPixels()));
}

// A frame packed with its lines gives its line records and advances up to its block and makes them
// again, field for field and bit for bit, when read: lines stacked one below the other, centred, of
// different heights, aligned on a decimal point (the one field most lines leave at zero), starting
// left of the frame, and of lengths that are no whole quarter points; a word of one letter many times
// over (equal advances, more than one count takes). The advances that the text and the advance maps
// learned from the cases packed before would give otherwise come back as they were too: justified
// blanks, letter and word spacing, small capitals, another weight, tabs, a soft hyphen, characters
// the font lacks.
TEST(PackedText, PackedLinesLeaveTheFrameAndComeBackAsTheyWere)
{
    const std::wstring words = L"alpha 12.5 beta gamma <span style=\"font-size: 30pt\">tau</span> delta 3.25 epsilon zeta eta "
                               L"theta iota kappa lambda mu nu xi omicron pi rho sigma upsilon phi chi psi omega\n"
                               L"mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm\tcol&#9;umn beta&shy;gamma&shy;delta "
                               L"&#x4E2D;&#x6587; &#x2014; &#x0416;&#x0416; caf&#xE9;\n";
    struct Case
    {
        const char* mName;
        const wchar_t* mStyle;
        // Plain text's advances are a map's, a few bytes for all of them: the block, its lines and
        // runs with it, takes less than a byte a character (with each advance a byte, more).
        bool mSmall = false;
    } cases[] = {
        {"plain", L"", true},
        {"centred", L"text-align: center"},
        {"decimal", L"text-align: char '.'"},
        {"hanging", L"text-indent: -10pt; margin-left: 20pt"},
        {"odd lengths", L"text-indent: 0.3pt; font-size: 10.3pt"},
        {"justified", L"text-align: justify"},
        {"letter spacing", L"letter-spacing: 0.7pt"},
        {"word spacing", L"word-spacing: 3pt"},
        {"small capitals", L"font-variant: small-caps"},
        {"bold", L"font-weight: bold"},
        {"tabs kept", L"white-space: pre"},
        {"plain again", L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::wstring html;
        for (int32_t p = 0; p < kPages; ++p)
            html += std::wstring(L"<p style=\"page-break-after: always; ") + c.mStyle + L"\">" + words + words + words +
                    L"</p>";
        CQZ_PackedPages pages(html);
        // The newest page is never packed by the layout.
        CQZ_VFrame_S_Text& text = pages.Paragraph(kPages - 1);
        ASSERT_FALSE(text.IsPacked());
        const std::vector<std::string> before = LineFields(text);
        const std::vector<std::string> advances = Advances(text);
        ASSERT_GT(before.size(), 2u);
        ASSERT_TRUE(text.PackLines());
        EXPECT_TRUE(text.HoldsLinesPacked());
        if (c.mSmall) {
            EXPECT_LT(text.GetPackedBytes(), advances.size());
        }
        EXPECT_EQ(advances, Advances(text));
        EXPECT_FALSE(text.IsPacked());
        EXPECT_EQ(before, LineFields(text));
    }
}

// Most runs pack as the text gives them: a word, or blanks, up to the next blank or the line's end,
// and the paragraph's end.
// Runs cut elsewhere come back as they were beside them: a word in two styles of one size, words in
// another size (runs in the line's second metric pair), a word
// longer than a line, blanks beside no-break spaces, a soft hyphen and a tab; a line of more
// runs than one byte counts, one of more sizes than a list of metric pairs the packing keeps once
// for every line that has it, and a paragraph's only line (its end adds no width, its flags are the
// ones most first lines have).
TEST(PackedText, RunsTheTextGivesAndRunsItDoesNotComeBackAsTheyWere)
{
    std::wstring manyWords;
    for (int32_t i = 0; i < 300; ++i)
        manyWords += L"a ";
    std::wstring manySizes;
    for (int32_t size = 6; size < 30; size += 2)
        manySizes += L"<span style=\"font-size: " + std::to_wstring(size) + L"pt\">word " + std::to_wstring(size) + L"</span> ";
    struct Case
    {
        const char* mName;
        std::wstring mText;
        int32_t mMostRuns;
        int32_t mMostPairs;
    } cases[] = {
        {"a word in two styles, words in another size", L"alpha be<span style=\"color: red\">ta</span>gamma <span "
                                                        L"style=\"color: red\">del</span>ta epsilon zeta <span style=\"font-size: "
                                                        L"20pt\">eta theta iota</span> kappa lambda mu nu xi omicron pi rho",
         0, 2},
        {"a word longer than a line", L"alpha " + std::wstring(300, L'x') + L" beta", 0, 0},
        {"other spaces", L"alpha &nbsp; beta&shy;gamma \t delta&nbsp;&nbsp;epsilon  zeta eta theta iota kappa lambda mu "
                         L"nu xi omicron pi rho sigma tau upsilon phi chi psi omega", 0, 0},
        {"many runs on a line", L"<span style=\"font-size: 1pt\">" + manyWords + L"</span>", 300, 0},
        {"many sizes on a line", manySizes, 0, 10},
        {"a paragraph of one line", L"alpha beta", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        std::wstring html;
        for (int32_t p = 0; p < kPages; ++p)
            html += L"<p style=\"page-break-after: always\">" + c.mText + L" " + c.mText + L"</p>";
        CQZ_PackedPages pages(html);
        CQZ_VFrame_S_Text& text = pages.Paragraph(kPages - 1);
        ASSERT_FALSE(text.IsPacked());
        const TQZ_ObjectArray<CQZ_VLine>& lines = text.GetLines();
        int32_t mostRuns = 0;
        int32_t mostPairs = 0;
        for (int32_t i = 0; i < lines.GetSize(); ++i) {
            mostRuns = std::max(mostRuns, lines.GetAt(i)->GetRunCount());
            mostPairs = std::max(mostPairs, lines.GetAt(i)->GetMetricPairCount());
        }
        ASSERT_GE(mostRuns, c.mMostRuns);
        ASSERT_GE(mostPairs, c.mMostPairs);
        const std::vector<std::string> before = LineFields(text);
        ASSERT_TRUE(text.PackLines());
        EXPECT_EQ(before, LineFields(text));
    }
}

// Page 1 is packed when asked, page 9 never is: the same paragraph draws and answers the same on both,
// short or many times longer (a block too large to be packed on the stack), and with objects in its
// lines (a control and a picture).
TEST(PackedText, ACaretAHitAndAFoundWordOnAPackedPageAnswerAsOnAPageNeverPacked)
{
    struct Case
    {
        int32_t mRepeats;
        const wchar_t* mTail;
    } cases[] = {{1, L""}, {8, L""}, {1, L" <input value=\"field\"> and <img width=\"30\" height=\"20\" alt=\"x\"> after"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mRepeats << " " << c.mTail);
        CheckPackedPageAnswersAsNeverPacked(c.mRepeats, c.mTail);
    }
}

// A letter typed into the second line of a packed paragraph: its frame unpacks with the text
// changed already, the line before the change keeps its advances (its characters are as they were
// when packed) and the lines from the change on are made again. The page draws as the same
// paragraph typed into on a page never packed.
TEST(PackedText, ALetterTypedIntoAPackedParagraphLaysOutAsOnAPageNeverPacked)
{
    CQZ_PackedPages pages(OnePerPage(-1, L"", 2));
    ASSERT_TRUE(pages.Paragraph(1).IsPacked());
    ASSERT_FALSE(pages.Paragraph(9).IsPacked());
    for (const int32_t page : {1, 9}) {
        SCOPED_TRACE(page);
        CQZ_VFrame_S_Text& text = pages.Paragraph(page);
        auto* paragraph = static_cast<CQZ_Content_S_Paragraph*>(text.GetContent());
        const int32_t at = 140;
        paragraph->InsertChar(at, L'W', false);
        CQZ_IntArray path;
        paragraph->GetPath(path);
        path.Append(at);
        CQZ_LayoutUpdate update;
        update.SetCode(CQZ_LayoutUpdate::kTypedLetters);
        update.SetDocumentContext(&pages.mLayout.mDocumentContext);
        update.GetStartPosition().Reset(CQZ_ContentRange::ConstructCollapsed(path));
        pages.mLayout.Layout().Update(update);
        const TQZ_ObjectArray<CQZ_VLine>& lines = pages.Paragraph(page).GetLines();
        ASSERT_GT(lines.GetSize(), 2);
        EXPECT_LT(lines.GetAt(0)->GetFirst() + lines.GetAt(0)->GetLength(), at) << "the change is past the first line";
    }
    ExpectPackedPageDrawsAsNeverPacked(pages.mLayout);
}

// A list item's marker is a frame of its own beside the item; a bullet is an object in its line.
// On a page the layout left behind it packs with the item's text and draws as it did. Each number
// starts a list of its own, so that every page shows the same "1.". A bullet keeps no text frame,
// only what it draws.
TEST(PackedText, ListMarkersPackAndDrawAsNeverPacked)
{
    const std::wstring items = OnePerPage(-1, L"", 1, L"", L"li");
    struct Case
    {
        const char* mName;
        std::wstring mHTML;
        size_t mTextFrames;
    } cases[] = {
        {"bullets", L"<ul>" + items + L"</ul>", 0},
        {"numbers", std::regex_replace(items, std::wregex(L"<li[^>]*>(.*?)</li>"), L"<ol>$&</ol>"), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        CQZ_TestParsedLayout layout(c.mHTML.c_str(), CQZ_VEditor_S_Document::kPageLayout, 612.0f);
        layout.mEditor.SetDocument(&layout.mDocument);
        layout.Run();
        ASSERT_EQ(kPages, layout.Layout().GetPageCount());
        std::vector<CQZ_VFrame_S_Text*> markers;
        int32_t glyphs = 0;
        std::vector<CQZ_VFrame*> pending{layout.Layout().GetPage(1)};
        while (!pending.empty()) {
            CQZ_VFrame* frame = pending.back();
            pending.pop_back();
            if (CQZ_VFrame* prefix = frame->GetPrefixFrame())
                pending.push_back(prefix);
            glyphs += frame->GetMarkerGlyph() && frame->GetMarkerGlyph()->ShowsSymbol() ? 1 : 0;
            if (frame->IsText() && frame->GetParent() && frame->GetParent()->GetContent() &&
                frame->GetParent()->GetContent()->GetType() == kTypePrefix)
                markers.push_back(static_cast<CQZ_VFrame_S_Text*>(frame));
            if (frame->IsBox())
                for (int32_t i = 0; i < static_cast<CQZ_VFrame_S_Box*>(frame)->GetChildCount(); ++i)
                    pending.push_back(static_cast<CQZ_VFrame_S_Box*>(frame)->GetChild(i));
        }
        ASSERT_EQ(c.mTextFrames, markers.size()) << "one item on the page";
        EXPECT_EQ(1 - static_cast<int32_t>(c.mTextFrames), glyphs);
        if (!markers.empty()) {
            EXPECT_TRUE(markers[0]->IsPacked());
        }
        ExpectPackedPageDrawsAsNeverPacked(layout);
    }
}

// Each paint notes the pages a view shows. A page that leaves every view packs again; one another
// view still shows stays unpacked until that view lets it go; the newest pages stay as the layout
// leaves them.
TEST(PackedText, PagesThatLeaveEveryViewPackAgain)
{
    CQZ_PackedPages pages(OnePerPage());
    CQZ_VLayout& layout = pages.mLayout.Layout();
    CQZ_VView& view = pages.mLayout.mView;
    CQZ_VView other;
    layout.AddView(&other);
    // A view draws the runs of the pages it shows, which unpacks them.
    auto show = [&pages](CQZ_VView& shower, int32_t first, int32_t last) {
        for (int32_t page = first; page <= last; ++page)
            EXPECT_GT(pages.Paragraph(page).GetLines().GetAt(0)->GetRunCount(), 0);
        shower.NoteShownPages(first, last);
    };
    show(view, 1, 2);
    show(other, 2, 2);
    show(view, 4, 4);
    EXPECT_TRUE(pages.Paragraph(1).IsPacked()) << "left every view";
    EXPECT_FALSE(pages.Paragraph(2).IsPacked()) << "still in the other view";
    EXPECT_FALSE(pages.Paragraph(4).IsPacked());

    show(view, 7, 8);
    show(view, 0, 0);
    EXPECT_TRUE(pages.Paragraph(4).IsPacked());
    EXPECT_FALSE(pages.Paragraph(7).IsPacked()) << "among the newest four pages";
    EXPECT_FALSE(pages.Paragraph(8).IsPacked());

    layout.RemoveView(&other);
    EXPECT_TRUE(pages.Paragraph(2).IsPacked()) << "its last view went";
    EXPECT_FALSE(pages.Paragraph(0).IsPacked());
}

// A style query reads the styles of the selected characters as the lines show them: a first line
// of its own style, a run that ends the paragraph. On a packed page it answers as on a page never
// packed, and the page stays packed, also through a query of the whole document.
TEST(PackedText, AStyleQueryMergesWhatTheLinesShowAndLeavesAPackedPageAsItFoundIt)
{
    std::wstring html = L"<style>p:first-line { font-size: 20pt }</style>";
    for (int32_t p = 0; p < kPages; ++p)
        html += L"<p style=\"page-break-after: always\">"
                L"alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi rho sigma tau "
                L"upsilon phi chi psi alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi "
                L"omicron pi rho sigma tau upsilon phi chi psi <span style=\"font-size: 30pt\">omega</span></p>";
    CQZ_PackedPages pages(html);
    ASSERT_EQ(kPages, pages.mLayout.Layout().GetPageCount()) << "one paragraph a page";
    CQZ_VFrame_S_Text& never = pages.Paragraph(9);
    ASSERT_FALSE(never.IsPacked());
    ASSERT_GT(never.GetLines().GetSize(), 2);
    const int32_t lineEnd = never.GetLines().GetAt(0)->GetFirst() + never.GetLines().GetAt(0)->GetLength();
    const int32_t end = never.GetLastIndex() + 1;
    // The styles merged: the first line's (20pt), the rest's (12pt), the last word's (30pt).
    struct Case
    {
        const char* mName;
        int32_t mStart;
        int32_t mEnd;
        int32_t mStyles;
        bool mMixed;
        float mSize;
    } cases[] = {
        {"caret in the first line", 2, 2, 1, false, 20.0f},
        {"caret at the first line's end, the second line's start", lineEnd, lineEnd, 2, true, 20.0f},
        {"caret in the second line", lineEnd + 2, lineEnd + 2, 1, false, 12.0f},
        {"inside the second line", lineEnd + 1, lineEnd + 6, 1, false, 12.0f},
        {"across the first line's end", 2, lineEnd + 3, 2, true, 20.0f},
        {"inside the last word", end - 4, end - 2, 1, false, 30.0f},
        {"the whole paragraph, its end mark in the paragraph's own style", 0, end, 4, true, 20.0f},
    };
    for (const int32_t page : {1, 9}) {
        CQZ_VFrame_S_Text& text = pages.Paragraph(page);
        const bool packed = text.IsPacked();
        EXPECT_EQ(page == 1, packed);
        CQZ_IntArray path;
        text.GetContent()->GetPath(path);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "page " << page << ": " << c.mName);
            CQZ_IntArray from(path);
            CQZ_IntArray to(path);
            from.Append(c.mStart);
            to.Append(c.mEnd);
            CQZ_ContentSelection selection(CQZ_ContentRange::ConstructFromPaths(from, to));
            CQZ_VSelectionProperties record;
            CQZ_VFrameContext_S_StyleQuery query(&pages.mLayout.mDocumentContext);
            query.SetSelection(&selection);
            query.SetTarget(&record);
            text.CollectContentExtent(query);
            EXPECT_EQ(c.mStyles, record.mTextCount);
            EXPECT_EQ(c.mMixed, record.mEntries.mFontSize.IsMixed());
            EXPECT_EQ(c.mSize, record.mEntries.mFontSize.mValue);
            EXPECT_EQ(packed, text.IsPacked());
        }
    }

    CQZ_Content* body = pages.mLayout.mDocument.GetContentAt(0);
    CQZ_IntArray first;
    body->GetPath(first);
    CQZ_IntArray last(first);
    first.Append(0);
    last.Append(body->GetChildCount());
    CQZ_ContentSelection whole(CQZ_ContentRange::ConstructFromPaths(first, last));
    CQZ_VSelectionProperties record;
    CQZ_VFrameContext_S_StyleQuery query(&pages.mLayout.mDocumentContext);
    query.SetSelection(&whole);
    query.SetTarget(&record);
    query.SetOption(CQZ_VFrameContext_S_StyleQuery::kBlocks, true);
    query.SetOption(CQZ_VFrameContext_S_StyleQuery::kDescend, true);
    pages.mLayout.Layout().QueryProperties(query);
    EXPECT_EQ(kPages, record.mParagraphCount);
    EXPECT_TRUE(record.mEntries.mFontSize.IsMixed());
    for (int32_t page = 0; page < kPages; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(page < kPages - 4, pages.Paragraph(page).IsPacked());
    }
}
