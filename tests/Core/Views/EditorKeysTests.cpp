// Tests of the editor view's keys and typed characters through its input slots: edits, caret moves, beeps, undo steps and typing runs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "ContentTestTree.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_InputEvents.h"
#include "QZ_KeyCodes.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_VCommandRecord.h"
#include "QZ_Operation.h"
#include "QZ_SpellChecker.h"
#include "QZ_SpellingSession.h"
#include "QZ_UndoChain.h"
#include "QZ_DocumentContext.h"
#include "QZ_VThread.h"
#include "QZ_VThreadLock.h"
#include "QZ_VView_S_Editor.h"
#include "TestCallEvent.h"
#include "TestSupport.h"
#include "TestViewDocument.h"

namespace {

// The paragraphs' texts in document order, "|" between them; units outside ASCII as \uXXXX.
void CollectTexts(CQZ_Content& content, std::string& out)
{
    // A paragraph ends the descent: its whole text is taken in one piece and its own children are
    // not visited. Other content, such as tables, rows and cells, is passed through child by
    // child, which is what puts the texts in document order.
    if (content.IsParagraph()) {
        CQZ_String text;
        static_cast<CQZ_Content_S_Paragraph&>(content).GetText(text, 0, -1);
        // The bar depends on what has been collected so far, not on the paragraph's index. An
        // empty paragraph after "Hello" gives "Hello|", but an empty paragraph at the very start
        // leaves no trace, so its bar is missing from the expected text.
        if (!out.empty())
            out += "|";
        for (const wchar_t* c = text.GetText(); *c; ++c) {
            if (*c >= 32 && *c < 127) {
                out += static_cast<char>(*c);
                continue;
            }
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(*c));
            out += escaped;
        }
        return;
    }
    for (int32_t i = 0; i < content.GetChildCount(); ++i)
        CollectTexts(*content.GetChildAt(i), out);
}

// The walk starts at the document's first content, the same one that the leading 0 of the test
// paths names. In {0, 0, 2} the second number is then the block inside it and the last one the
// place in the text.
std::string Texts(CQZ_TestViewDocument& page)
{
    std::string out;
    CollectTexts(*page.mDocument.GetContentAt(0), out);
    return out;
}

// Formats a range for comparison with an expected string. Emptiness is tested first, so a view
// without a selection reads "none". An extended range is written from anchor to focus, not from
// start to end, so "[0,0,1]-[0,0,3]" also checks which end the caret is at.
std::string RangeText(const CQZ_ContentRange& range)
{
    if (range.IsEmpty())
        return "none";
    if (range.IsCollapsed())
        return QZ_TestPathText(range.GetStart());
    return QZ_TestPathText(range.GetAnchor()) + "-" + QZ_TestPathText(range.GetFocus());
}

// An input for the view: a key kind with modifiers, or a character.
struct SQZ_TestInput
{
    // Decides what the input is: with any value but kQZ_KeyNone, Send makes a key press and
    // ignores mCharacter. The modifiers in turn are not used for a character.
    int32_t mKey = kQZ_KeyNone;
    wchar_t mCharacter = 0;
    bool mShift = false;
    bool mControl = false;
};

SQZ_TestInput Key(int32_t key, bool shift = false, bool control = false)
{
    return {key, 0, shift, control};
}

SQZ_TestInput Char(wchar_t character)
{
    return {kQZ_KeyNone, character, false, false};
}

// Calls the Do_ slots directly on the test's own thread, so the input has been handled when Send
// returns and the caller can look at the document at once. The tests that need the wait for the
// document lock call Character and KeyDown instead.
void Send(CQZ_VView& view, const SQZ_TestInput& input)
{
    if (input.mKey != kQZ_KeyNone) {
        CQZ_VEvent_S_KeyDown event;
        event.SetKeyCode(input.mKey);
        event.SetFlag(CQZ_VEvent::kShift, input.mShift);
        event.SetFlag(CQZ_VEvent::kControl, input.mControl);
        event.SetTarget(&view);
        view.Do_KeyDown(event);
        return;
    }
    CQZ_VEvent_S_Character event;
    event.SetCharacter(input.mCharacter);
    event.SetTarget(&view);
    view.Do_Character(event);
}

// One row of the key table: a page, a selection, the inputs sent in order, and what must hold
// after the last of them. The paths are initializer lists, whose numbers live only as long as the
// array the row was written in, so a row must not be copied out to outlive that array.
struct SQZ_KeyCase
{
    const char* name;
    const wchar_t* page;
    std::initializer_list<int32_t> anchor; // empty: no selection
    std::initializer_list<int32_t> focus;
    std::vector<SQZ_TestInput> inputs;
    bool editable;
    const char* texts;
    const char* selection;
    int32_t beeps;
    int32_t undoSteps;
    int32_t runsStarted; // how far the view's typing-run number went up
};

// Runs one row on a page and view of its own. Beeps and undo steps can therefore be compared as
// plain totals, without anything carried over from the row before.
void RunKeyCase(const SQZ_KeyCase& c)
{
    SCOPED_TRACE(c.name);
    CQZ_TestViewDocument page(c.page);
    CQZ_VView_S_Editor view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    // This flag is how the tests switch editing on and off. The read-only row passes false and
    // then expects the text, the caret, the beeps and the undo count to stay as they were.
    page.mEditor.SetAskToSave(c.editable);
    if (c.anchor.size() > 0)
        view.SetSelection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(c.anchor), QZ_TestPath(c.focus)));
    else
        view.SetSelection(CQZ_ContentRange());
    // Taken after the selection is set and just before the first input, so the difference at the
    // end belongs to the inputs alone. In the table each key raises the number by one, even one
    // that beeps or does nothing, and a typed character leaves it: four keys and one character in
    // the read-only row give 4.
    const int32_t run = view.GetInputCount();
    for (const SQZ_TestInput& input : c.inputs)
        Send(view, input);
    EXPECT_EQ(c.texts, Texts(page));
    EXPECT_EQ(c.selection, RangeText(view.GetSelection()));
    EXPECT_EQ(c.beeps, page.mDelegate.mBeeps);
    EXPECT_EQ(c.undoSteps, page.mEditor.GetUndoChain()->GetUndoCount());
    EXPECT_EQ(c.runsStarted, view.GetInputCount() - run);
    // The view is declared after the page and so is destroyed before it; it has to leave the
    // layout while both still exist. The checks above are EXPECTs, which do not return early, so
    // this line is reached after a failed check too.
    page.Layout().RemoveView(&view);
}

constexpr const wchar_t* kHello = L"<p>Hello</p>";
// The place {0, 1} lies between the two paragraphs and {0, 2} after the last one, while {0, 1, 0}
// is inside the text, before the T. Rows that type between blocks depend on this difference.
constexpr const wchar_t* kTwo = L"<p>One</p><p>Two</p>";
// A place in a cell takes six numbers. {0, 0, 1, 1, 0, 1} goes to the table, its second row, that
// row's second cell, the cell's first paragraph and the place after its one letter, here after D.
constexpr const wchar_t* kCells = L"<table><tr><td>A</td><td>B</td></tr><tr><td>C</td><td>D</td></tr></table>";

} // namespace

// Some rows need their numbers explained. A line break reads back as two units, 000D and 000A, but
// is one place, so the caret goes from 2 to 3. The pair D83D DE00 is typed as two characters in
// one undo step, and one Backspace takes both halves as the second step. Deleting "two" from "one
// two  three" also takes both blanks after it, and the blank before it is what still parts the
// words.
TEST(EditorKeys, EditingKeysChangeTheDocumentAsTheyShould)
{
    // After the page and the two ends of the selection come the inputs and whether editing is
    // allowed; the last five columns are the texts, the selection, the beeps, the undo steps and
    // the typing runs. For a, Left, Right, b the two arrows give two runs, and the break they make
    // gives two undo steps instead of one.
    const SQZ_KeyCase cases[] = {
        {"Return in the middle", kHello, {0, 0, 2}, {0, 0, 2}, {Key(kQZ_KeyEnter)}, true, "He|llo", "[0,1,0]", 0, 1, 1},
        {"Return at the end", kHello, {0, 0, 5}, {0, 0, 5}, {Key(kQZ_KeyEnter)}, true, "Hello|", "[0,1,0]", 0, 1, 1},
        {"Shift+Return breaks the line", kHello, {0, 0, 2}, {0, 0, 2}, {Key(kQZ_KeyEnter, true)}, true, "He\\u000D\\u000Allo",
         "[0,0,3]", 0, 1, 1},
        {"the keypad's Enter breaks the line", kHello, {0, 0, 2}, {0, 0, 2}, {Key(kQZ_KeyPadEnter)}, true,
         "He\\u000D\\u000Allo", "[0,0,3]", 0, 1, 1},
        {"Backspace inside text", kHello, {0, 0, 2}, {0, 0, 2}, {Key(kQZ_KeyBackspace)}, true, "Hllo", "[0,0,1]", 0, 1, 1},
        {"Backspace after a character above U+FFFF", kHello, {0, 0, 2}, {0, 0, 2},
         {Char(0xD83D), Char(0xDE00), Key(kQZ_KeyBackspace)}, true, "Hello", "[0,0,2]", 0, 2, 1},
        {"Backspace joins a paragraph to the one before", kTwo, {0, 1, 0}, {0, 1, 0}, {Key(kQZ_KeyBackspace)}, true,
         "OneTwo", "[0,0,3]", 0, 1, 1},
        {"Backspace after a table takes the table", L"<table><tr><td>A</td></tr></table><p>Two</p>", {0, 1, 0},
         {0, 1, 0}, {Key(kQZ_KeyBackspace)}, true, "Two", "[0,0,0]", 0, 1, 1},
        {"Backspace in an empty paragraph", L"<p>One</p><p></p>", {0, 1, 0}, {0, 1, 0}, {Key(kQZ_KeyBackspace)}, true,
         "One", "[0,0,3]", 0, 1, 1},
        {"Backspace at the very start beeps", kHello, {0, 0, 0}, {0, 0, 0}, {Key(kQZ_KeyBackspace)}, true, "Hello",
         "[0,0,0]", 1, 0, 1},
        {"a selected word takes the blanks after it", L"<p>one two  three</p>", {0, 0, 4}, {0, 0, 7},
         {Key(kQZ_KeyBackspace)}, true, "one three", "[0,0,4]", 0, 1, 1},
        {"Tab in the last cell goes to the first", kCells, {0, 0, 1, 1, 0, 1}, {0, 0, 1, 1, 0, 1}, {Key(kQZ_KeyTab)},
         true, "A|B|C|D", "[0,0,0,0,0,1]", 0, 0, 1},
        {"Shift+Tab in the first cell goes to the last", kCells, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0},
         {Key(kQZ_KeyTab, true)}, true, "A|B|C|D", "[0,0,1,1,0,1]", 0, 0, 1},
        {"Ctrl+Tab in a cell types a tab", kCells, {0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 1},
         {Key(kQZ_KeyTab, false, true)}, true, "A\\u0009|B|C|D", "[0,0,0,0,0,2]", 0, 1, 1},
        {"Tab outside a table types a tab", kHello, {0, 0, 5}, {0, 0, 5}, {Key(kQZ_KeyTab)}, true, "Hello\\u0009",
         "[0,0,6]", 0, 1, 1},
        {"typed characters are one undo step", kHello, {0, 0, 5}, {0, 0, 5}, {Char('a'), Char('b'), Char('c')}, true,
         "Helloabc", "[0,0,8]", 0, 1, 0},
        {"a key between characters starts a new step", kHello, {0, 0, 5}, {0, 0, 5},
         {Char('a'), Key(kQZ_KeyLeft), Key(kQZ_KeyRight), Char('b')}, true, "Helloab", "[0,0,7]", 0, 2, 2},
        {"a typed character replaces a selection", kHello, {0, 0, 1}, {0, 0, 4}, {Char('X')}, true, "HXo", "[0,0,2]", 0,
         1, 0},
        // The first character replaces the selection by a paste, the others are typed into its paragraph.
        {"typed characters replace everything selected", kHello, {0, 0}, {0, 1}, {Char('a'), Char('b'), Char('c')},
         true, "abc", "[0,0,3]", 0, 2, 0},
        {"Left collapses to the start", kHello, {0, 0, 1}, {0, 0, 3}, {Key(kQZ_KeyLeft)}, true, "Hello", "[0,0,1]", 0,
         0, 1},
        {"Right collapses to the end", kHello, {0, 0, 1}, {0, 0, 3}, {Key(kQZ_KeyRight)}, true, "Hello", "[0,0,3]", 0,
         0, 1},
        {"Left after Select All goes to the first place in text", kTwo, {0, 0}, {0, 2}, {Key(kQZ_KeyLeft), Char('a')},
         true, "aOne|Two", "[0,0,1]", 0, 1, 1},
        {"Right after Select All goes to the last place in text", kTwo, {0, 0}, {0, 2}, {Key(kQZ_KeyRight), Char('a')},
         true, "One|Twoa", "[0,1,4]", 0, 1, 1},
        {"Left before a table goes into its first cell", L"<table><tr><td>A</td></tr></table><p>B</p>", {0, 0}, {0, 2},
         {Key(kQZ_KeyLeft)}, true, "A|B", "[0,0,0,0,0,0]", 0, 0, 1},
        {"characters typed between blocks make a paragraph there", kTwo, {0, 1}, {0, 1}, {Char('a'), Char('b')},
         true, "One|ab|Two", "[0,1,2]", 0, 2, 0},
        {"and after the last block", kTwo, {0, 2}, {0, 2}, {Char('a'), Char('b')}, true, "One|Two|ab", "[0,2,2]", 0,
         2, 0},
        {"Shift+Right extends", kHello, {0, 0, 1}, {0, 0, 1}, {Key(kQZ_KeyRight, true), Key(kQZ_KeyRight, true)}, true,
         "Hello", "[0,0,1]-[0,0,3]", 0, 0, 2},
        {"Ctrl+Right goes to the next word", L"<p>one two</p>", {0, 0, 0}, {0, 0, 0}, {Key(kQZ_KeyRight, false, true)},
         true, "one two", "[0,0,3]", 0, 0, 1},
        {"Left at the start of the document beeps", kHello, {0, 0, 0}, {0, 0, 0}, {Key(kQZ_KeyLeft)}, true, "Hello",
         "[0,0,0]", 1, 0, 1},
        {"keys of a read-only editor do nothing", kHello, {0, 0, 2}, {0, 0, 2},
         {Key(kQZ_KeyEnter), Key(kQZ_KeyBackspace), Key(kQZ_KeyTab), Key(kQZ_KeyPadEnter), Char('x')}, false, "Hello",
         "[0,0,2]", 0, 0, 4},
        {"without a selection keys and characters beep", kHello, {}, {}, {Key(kQZ_KeyEnter), Key(kQZ_KeyBackspace), Char('x')},
         true, "Hello", "none", 3, 0, 2},
    };
    for (const SQZ_KeyCase& c : cases)
        RunKeyCase(c);
}

// Up then Down comes back to the same place: the desired x survives the vertical moves.
// A layout on another thread holds the document: the keys and characters that arrive meanwhile wait for it
// through the view's adapters, as the window sends them, and are all typed in their order.
TEST(EditorKeys, InputThatArrivesWhileAnotherThreadHoldsTheDocumentWaitsAndIsTyped)
{
    CQZ_TestViewDocument page(kHello);
    CQZ_VView_S_Editor view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    page.mEditor.SetAskToSave(true);
    view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 5})));
    // Both flags are written on the layout thread and read on this one, so they have to be atomic.
    // The thread captures them by reference, and they must outlive it.
    std::atomic<bool> held{false};
    std::atomic<bool> released{false};
    std::thread layout([&] {
        CQZ_VThreadLockHold hold(page.mEditor.GetDocumentLock());
        held = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // Set while the lock is still held, since the hold ends only with the lambda's scope.
        // Whoever gets the lock afterwards therefore finds the flag true, which is what makes the
        // check after the first character reliable.
        released = true;
    });
    // Without this wait the character could take the lock before the layout thread does, and the
    // test would not meet a held document at all.
    while (!held)
        std::this_thread::yield();
    CQZ_VEvent_S_Character a;
    a.SetCharacter('a');
    view.Character(a);
    EXPECT_TRUE(released) << "the character waited for the lock";
    CQZ_VEvent_S_KeyDown enter;
    enter.SetKeyCode(kQZ_KeyEnter);
    view.KeyDown(enter);
    CQZ_VEvent_S_Character b;
    b.SetCharacter('b');
    view.Character(b);
    // Joining comes before the checks, which could otherwise leave a running thread with
    // references to this function's locals. A std::thread that is destroyed while still joinable
    // ends the program.
    layout.join();
    // The order shows in the text: a goes after "Hello", Enter then splits at the end of the
    // paragraph, and b lands in the new one, which leaves the caret at its place 1. Any other
    // order would give a different string.
    EXPECT_EQ("Helloa|b", Texts(page));
    EXPECT_EQ("[0,1,1]", RangeText(view.GetSelection()));
    EXPECT_EQ(0, page.mDelegate.mBeeps);
    page.Layout().RemoveView(&view);
}

namespace {

// Holds the document as a background layout's slice does, until a cancel reaches it or a long while has passed.
class CQZ_HoldingBackgroundLayout : public CQZ_TestCallEvent
{
public:
    using CQZ_TestCallEvent::CQZ_TestCallEvent;
    // Makes the event report itself as the background layout's update, the kind of work this test
    // expects input to cancel. What it does while running is the callable given to the inherited
    // constructor.
    int32_t GetTypeCode() const override { return kQZ_EventUpdateLayoutsInBackground; }
};

} // namespace

// In the continuous view one slice of the background layout can be the whole rest of a long page: input that
// arrives meanwhile cancels it instead of waiting for it, and is typed.
TEST(EditorKeys, InputCancelsABackgroundLayoutThatHoldsTheDocument)
{
    CQZ_TestViewDocument page(kHello);
    CQZ_VView_S_Editor view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    page.mEditor.SetAskToSave(true);
    view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 5})));
    CQZ_VThread& thread = page.mEditor.GetThread();
    thread.RunHere();
    std::atomic<bool> held{false};
    std::atomic<bool> cancelled{false};
    // The event is created with new and not deleted here; once queued it is left to the thread.
    // Its callable refers to locals of this test, so the test must not end before the event has
    // finished.
    auto* layout = new CQZ_HoldingBackgroundLayout([&](CQZ_DocumentContext& context) {
        CQZ_VThreadLockHold hold(page.mEditor.GetDocumentLock());
        held = true;
        // The limit is for the failing case: if no cancel ever comes, the loop ends after 30
        // seconds and the test fails instead of hanging.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!context.IsCancelled() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Read once more after the loop, because the loop can also end by the time limit. It is
        // stored while the lock is still held, so a character that had to wait for the lock finds
        // the final value.
        cancelled = context.IsCancelled();
    });
    // The work has to run on a thread of its own, because this thread goes on to send the
    // character. Run here, it would sit out its whole time limit before any input could arrive to
    // cancel it.
    layout->SetFlag(CQZ_VEvent::kRunInOwnThread | CQZ_VEvent::kDetached, true);
    thread.QueueEvent(layout, true);
    while (!held)
        std::this_thread::yield();
    CQZ_VEvent_S_Character a;
    a.SetCharacter('a');
    view.Character(a);
    EXPECT_TRUE(cancelled) << "the character waited for the layout to end by itself";
    // The cancelled event may still be on its way out when the character returns. Waiting for it
    // keeps the flags and the page alive for as long as its callable can use them.
    thread.WaitForChildThreads();
    EXPECT_EQ("Helloa", Texts(page));
    page.Layout().RemoveView(&view);
}

// The middle paragraph is a single letter, so Up from column 9 has to stop far to the left of
// where it started. If Down then took its x from that caret, it would arrive near the start of the
// third paragraph instead of at place 9.
TEST(EditorKeys, UpThenDownComesBackToTheSameColumn)
{
    CQZ_TestViewDocument page(L"<p>First line of text</p><p>x</p><p>Third line of text</p>");
    CQZ_VView_S_Editor view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 2, 9})));
    // The caret was put there by code, not by an input, so the x to aim for is recorded here by
    // hand. It has to be done before Up, while the caret is still at place 9.
    view.RememberDesiredX();
    Send(view, Key(kQZ_KeyUp));
    Send(view, Key(kQZ_KeyDown));
    EXPECT_EQ("[0,2,9]", RangeText(view.GetSelection()));
    EXPECT_EQ(0, page.mDelegate.mBeeps);
    page.Layout().RemoveView(&view);
}

namespace {

// Records the size and position steps instead of carrying them out, with the current element's facts set.
class CQZ_RecordingSizeView : public CQZ_VView_S_Editor
{
public:
    bool IsSizedElementCurrent() override { return mSized; }
    bool IsCurrentElementPositioned() override { return mPositioned; }
    // Calls are appended without anything between them. A key that led to two steps would leave a
    // string such as "resize 1,0move 1,0", which matches no expected value, so the log also checks
    // that there was exactly one call.
    void ResizeElementBy(int32_t dw, int32_t dh) override { mLog += "resize " + std::to_string(dw) + "," + std::to_string(dh); }
    void MoveElementBy(int32_t dx, int32_t dy) override { mLog += "move " + std::to_string(dx) + "," + std::to_string(dy); }

    bool mSized = true;
    // Set for each case before the key is sent; mSized stays true throughout, so each case has a
    // current element that can be sized.
    bool mPositioned = false;
    std::string mLog;
};

} // namespace

// Ctrl with an arrow moves a positioned element by one in the arrow's direction, with y growing
// downwards, so Down is 0,1. With Shift the arrow changes one dimension, positioned or not. An
// element in the flow cannot be moved, so without Shift its width and height change together:
// Right and Down give 1,1, Left and Up -1,-1.
TEST(EditorKeys, CtrlArrowsSizeOrMoveTheCurrentElement)
{
    struct Case
    {
        bool positioned;
        int32_t key;
        bool shift;
        const char* call;
    };
    const Case cases[] = {
        {true, kQZ_KeyRight, false, "move 1,0"},     {true, kQZ_KeyLeft, false, "move -1,0"},
        {true, kQZ_KeyDown, false, "move 0,1"},      {true, kQZ_KeyUp, false, "move 0,-1"},
        {true, kQZ_KeyRight, true, "resize 1,0"},    {true, kQZ_KeyLeft, true, "resize -1,0"},
        {true, kQZ_KeyDown, true, "resize 0,1"},     {true, kQZ_KeyUp, true, "resize 0,-1"},
        {false, kQZ_KeyRight, false, "resize 1,1"},  {false, kQZ_KeyDown, false, "resize 1,1"},
        {false, kQZ_KeyLeft, false, "resize -1,-1"}, {false, kQZ_KeyUp, false, "resize -1,-1"},
        {false, kQZ_KeyRight, true, "resize 1,0"},   {false, kQZ_KeyLeft, true, "resize -1,0"},
        {false, kQZ_KeyDown, true, "resize 0,1"},    {false, kQZ_KeyUp, true, "resize 0,-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.positioned ? "positioned " : "in flow ") + std::to_string(c.key) + (c.shift ? " shift" : ""));
        CQZ_TestViewDocument page(kHello);
        CQZ_RecordingSizeView view;
        page.Show(view, CQZ_Rect(0, 0, 600, 800));
        view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 2})));
        view.mPositioned = c.positioned;
        Send(view, Key(c.key, c.shift, true));
        EXPECT_EQ(c.call, view.mLog);
        EXPECT_EQ("[0,0,2]", RangeText(view.GetSelection())) << "no caret move follows";
        page.Layout().RemoveView(&view);
    }
}

TEST(EditorKeys, DeleteForwardTakesWhatFollowsTheCaret)
{
    struct Case
    {
        const char* name;
        const wchar_t* page;
        std::initializer_list<int32_t> anchor;
        std::initializer_list<int32_t> focus;
        bool editable;
        const char* texts;
        int32_t beeps;
        int32_t undoSteps;
    };
    // Delete at the end of a paragraph beeps and does not join the next one, unlike Backspace at a
    // paragraph's start, which joins it to the one before. The read-only row differs from the row
    // without a selection in its beeps: 0 against 1.
    const Case cases[] = {
        {"a letter", kHello, {0, 0, 1}, {0, 0, 1}, true, "Hllo", 0, 1},
        {"an image", L"<p>a<img src=x.png width=5 height=5>b</p>", {0, 0, 1}, {0, 0, 1}, true, "ab", 0, 1},
        {"the end of a paragraph before another", kTwo, {0, 0, 3}, {0, 0, 3}, true, "One|Two", 1, 0},
        {"the end of the document", kTwo, {0, 1, 3}, {0, 1, 3}, true, "One|Two", 1, 0},
        {"a selection is deleted as Backspace deletes it", kHello, {0, 0, 1}, {0, 0, 3}, true, "Hlo", 0, 1},
        {"no selection", kHello, {}, {}, true, "Hello", 1, 0},
        {"a read-only editor", kHello, {0, 0, 1}, {0, 0, 1}, false, "Hello", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestViewDocument page(c.page);
        CQZ_VView_S_Editor view;
        page.Show(view, CQZ_Rect(0, 0, 600, 800));
        page.mEditor.SetAskToSave(c.editable);
        // Rows with empty paths leave the view as it was created, and expect it to have no
        // selection: DeleteForward then beeps and changes nothing.
        if (c.anchor.size() > 0)
            view.SetSelection(CQZ_ContentRange::ConstructFromPaths(QZ_TestPath(c.anchor), QZ_TestPath(c.focus)));
        view.DeleteForward();
        EXPECT_EQ(c.texts, Texts(page));
        EXPECT_EQ(c.beeps, page.mDelegate.mBeeps);
        EXPECT_EQ(c.undoSteps, page.mEditor.GetUndoChain()->GetUndoCount());
        page.Layout().RemoveView(&view);
    }
}

// A character above U+FFFF goes whole: Delete never leaves half of it.
TEST(EditorKeys, DeleteForwardTakesBothHalvesOfACharacterAboveFFFF)
{
    CQZ_TestViewDocument page(kHello);
    CQZ_VView_S_Editor view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 1})));
    // The two halves come in separate calls, high half first, as typed characters do. The text is
    // then H, D83D, DE00 and "ello", with the caret behind the pair.
    view.InsertCharacter(0xD83D);
    view.InsertCharacter(0xDE00);
    // Typing moved the caret on, so it is put back between the H and the first half. Deleting just
    // one unit from there would leave DE00 in the text, and the result would not be "Hello".
    view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 1})));
    view.DeleteForward();
    EXPECT_EQ("Hello", Texts(page));
    page.Layout().RemoveView(&view);
}

TEST(EditorTyping, TextAndEntitiesArePastedAsTheyShould)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing; a
        // lambda that captures would not convert to it.
        void (*insert)(CQZ_VView_S_Editor& view);
        const char* texts;
    };
    // Each insertion is made between "He" and "llo". Pasted text keeps its angle brackets and
    // ampersand as characters and is not read as mark-up. The entity rows take the name without
    // its & and semicolon, and the last two names insert nothing.
    const Case cases[] = {
        {"plain text with mark-up characters", [](CQZ_VView_S_Editor& view) { view.PasteTextString(L"a<b>&c"); },
         "Hea<b>&cllo"},
        // The reader takes 128 to 159 as the characters of code page 1252.
        {"a decimal entity", [](CQZ_VView_S_Editor& view) { view.InsertEntity(L"#150"); }, "He\\u2013llo"},
        {"a hexadecimal entity", [](CQZ_VView_S_Editor& view) { view.InsertEntity(L"#x2013"); }, "He\\u2013llo"},
        {"a named entity", [](CQZ_VView_S_Editor& view) { view.InsertEntity(L"eacute"); }, "He\\u00E9llo"},
        {"a name that carries mark-up", [](CQZ_VView_S_Editor& view) { view.InsertEntity(L"<b>"); }, "Hello"},
        {"a name of nothing", [](CQZ_VView_S_Editor& view) { view.InsertEntity(L"#x"); }, "Hello"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_TestViewDocument page(kHello);
        CQZ_VView_S_Editor view;
        page.Show(view, CQZ_Rect(0, 0, 600, 800));
        view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 2})));
        c.insert(view);
        EXPECT_EQ(c.texts, Texts(page));
        page.Layout().RemoveView(&view);
    }
}

TEST(EditorTyping, PastingTextWithoutASelectionSaysSo)
{
    CQZ_TestViewDocument page(kHello);
    CQZ_VView_S_Editor view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    view.SetSelection(CQZ_ContentRange());
    // Empties the log of whatever showing the page and setting the selection wrote to it. The
    // comparison below is with the whole log, so the message must be the one entry that the paste
    // adds.
    page.mDelegate.TakeLog();
    view.PasteTextString(L"text");
    EXPECT_EQ(std::wstring(L"message:There is no selection!\n"), page.mDelegate.TakeLog().GetText());
    EXPECT_EQ("Hello", Texts(page));
    page.Layout().RemoveView(&view);
}

namespace {

// Offers "the" for "teh" with the given result code.
class CQZ_CorrectingEngine : public CQZ_SpellEngineAnswer
{
public:
    explicit CQZ_CorrectingEngine(int32_t code) : mCode(code) {}
    // Any word but "teh" gets 0 and its replacement is left untouched, so "I" and "saw" pass. For
    // "teh" the replacement is the same in each case, and the code alone tells the checker what to
    // do with it.
    int32_t CheckWord(const CQZ_String& word, CQZ_String& replacement) override
    {
        if (!(word == L"teh"))
            return 0;
        replacement = L"the";
        return mCode;
    }

private:
    int32_t mCode;
};

} // namespace

// At a word separator a word the engine corrects by itself is corrected first, then the separator typed;
// the correction and the separator are two undo steps.
TEST(EditorTyping, AWordSeparatorCorrectsTheWordBeforeIt)
{
    struct Case
    {
        wchar_t separator;
        int32_t code;
        bool autoCorrects; // the checker's "AutoCorrectWords" option
        const char* texts;
        int32_t undoSteps;
    };
    // With x the word goes on and becomes "tehx", so nothing is corrected and there is one undo
    // step. The last three rows use a real separator, but with the option off or with a code that
    // does not mean an automatic change; they too type just the separator.
    const Case cases[] = {
        {L' ', CQZ_SpellChecker::kEngineAutoChange, true, "I saw the ", 2},
        {L'!', CQZ_SpellChecker::kEngineAutoChange, true, "I saw the!", 2},
        {L'"', CQZ_SpellChecker::kEngineAutoChange, true, "I saw the\"", 2},
        {L',', CQZ_SpellChecker::kEngineAutoChange, true, "I saw the,", 2},
        {L'-', CQZ_SpellChecker::kEngineAutoChange, true, "I saw the-", 2},
        {L'.', CQZ_SpellChecker::kEngineAutoChange, true, "I saw the.", 2},
        {L'x', CQZ_SpellChecker::kEngineAutoChange, true, "I saw tehx", 1},
        {L'.', CQZ_SpellChecker::kEngineAutoChange, false, "I saw teh.", 1},
        {L'.', CQZ_SpellChecker::kEngineConditionalChange, true, "I saw teh.", 1},
        {L'.', CQZ_SpellChecker::kEngineMisspelled, true, "I saw teh.", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, static_cast<char>(c.separator)) + " code " + std::to_string(c.code));
        CQZ_TestViewDocument page(L"<p>I saw teh</p>");
        CQZ_VView_S_Editor view;
        page.Show(view, CQZ_Rect(0, 0, 600, 800));
        page.mEditor.SetSpellingFlag(true);
        CQZ_CorrectingEngine engine(c.code);
        CQZ_SpellChecker* checker = page.mEditor.GetSpellChecker();
        checker->SetEngineAnswer(&engine);
        CQZ_SpellOptions& options = checker->GetOptions();
        options.SetByte(0, static_cast<uint8_t>(options.GetByte(0) | CQZ_SpellOptions::kSpellCheck));
        // Sets or clears one bit and leaves the other options of the byte alone. The bitwise
        // operators bind more tightly than the ?: around them, so each branch is a complete new
        // value for the byte.
        options.SetByte(2, static_cast<uint8_t>(c.autoCorrects ? options.GetByte(2) | 0x02 : options.GetByte(2) & ~0x02));
        CQZ_SpellingSession session(checker, &page.mContext);
        static_cast<CQZ_Content_S_Paragraph*>(page.mDocument.GetContentAt(0)->GetChildAt(0))->CheckSpelling(session);
        view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 9})));
        Send(view, Char(c.separator));
        EXPECT_EQ(c.texts, Texts(page));
        EXPECT_EQ(c.undoSteps, page.mEditor.GetUndoChain()->GetUndoCount());
        // The engine is a local declared after the page and is destroyed first, while the checker
        // comes from the page's editor. Clearing the pointer keeps the checker from holding on to
        // an engine that is gone.
        checker->SetEngineAnswer(nullptr);
        page.Layout().RemoveView(&view);
    }
}

// The Delete command deletes forward, and is offered only with a selection in an editor that allows editing.
TEST(EditorTyping, TheDeleteCommandDeletesForward)
{
    CQZ_TestViewDocument page(kHello);
    CQZ_VView_S_Editor view;
    page.Show(view, CQZ_Rect(0, 0, 600, 800));
    CQZ_VCommandRecord update(CQZ_VCommandRecord::kShortcutTyped);
    update.mCommandID = QZ_MENU_EDIT_DELETE;
    view.SetSelection(CQZ_ContentRange());
    EXPECT_EQ(1, view.UpdateCommand(update));
    EXPECT_FALSE(update.IsEnabled());
    view.SetSelection(CQZ_ContentRange::ConstructCollapsed(QZ_TestPath({0, 0, 1})));
    // The same record is used again, still disabled from the first pass. That it comes back
    // enabled shows that the view sets the state both ways and does not merely clear it.
    EXPECT_EQ(1, view.UpdateCommand(update));
    EXPECT_TRUE(update.IsEnabled());
    CQZ_VCommandRecord run(CQZ_VCommandRecord::kShortcutTyped);
    run.mCommandID = QZ_MENU_EDIT_DELETE;
    EXPECT_EQ(1, view.DoCommand(run));
    EXPECT_EQ("Hllo", Texts(page));
    page.Layout().RemoveView(&view);
}
