// Tests of the event base and its kinds: the kind table, what a new event and a copy hold, input data and status.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <typeinfo>

#include "QP_Windows.h"
#include "QZ_EventKind.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent.h"
#include "QZ_VEvent_S_ComputeStatistics.h"
#include "QZ_VEvent_S_DestroyThread.h"
#include "QZ_VEvent_S_ExportDocument.h"
#include "QZ_VEvent_S_FTPSession.h"
#include "QZ_VEvent_S_ForwardUserMessage.h"
#include "QZ_VEvent_S_HTTPSession.h"
#include "QZ_VEvent_S_VisitLink.h"

namespace {

// Checks the event base class and some of its kinds directly, with no editor or queue involved.
// The first group compares the program's table of kinds with a catalogue written out here, then
// makes one event of each of nine classes and compares its answers with the row found by its code.
// The second group sets values on plain events and looks at what a copy, the mouse modifiers and
// the input data transfer leave in them. The last test fills a status record with known values
// before each call, so that both changed and untouched fields show in the resulting text.
constexpr EQZ_EventStatusKind kNone = EQZ_EventStatusKind::kNone;
constexpr EQZ_EventStatusKind kBusy = EQZ_EventStatusKind::kBusy;
constexpr EQZ_EventStatusKind kNumbers = EQZ_EventStatusKind::kBusyWithNumbers;
constexpr EQZ_EventStatusKind kOwn = EQZ_EventStatusKind::kOwn;

// The catalogue of event classes as written down for the program: name, code, whether a canceller
// waits, whether queueing aborts the editor's work, and what the class reports for the status line.
const QZ_EventKindRow kCatalogue[] = {
    {0, L"generic", true, false, kNone},
    {44, L"activate-editor", true, false, kNone},
    {9, L"character", true, false, kNone},
    {502, L"collect-toc", true, false, kNone},
    {500, L"compute-statistics", true, false, kNone},
    {21, L"destroy-thread", true, false, kNone},
    {81, L"edit-style-sheet", true, false, kNone},
    {45, L"export-document", true, false, kBusy},
    {46, L"export-text-document", true, false, kBusy},
    {400, L"fetch-image-document", true, false, kBusy},
    {401, L"fetch-style-documents", true, false, kBusy},
    {510, L"forward-command", true, false, kNone},
    {303, L"forward-message", true, false, kNone},
    {71, L"ftp-session", true, false, kOwn},
    {70, L"http-session", false, false, kOwn},
    {7, L"key-down", true, false, kNone},
    {1, L"left-mouse-down", true, false, kNone},
    {5, L"left-mouse-move", true, false, kNone},
    {3, L"left-mouse-up", true, false, kNone},
    {40, L"new-editor", true, false, kNone},
    {41, L"new-html-document", true, false, kBusy},
    {42, L"open-html-document", true, false, kNumbers},
    {301, L"parse-html-stream", true, false, kNumbers},
    {75, L"perform-operation", false, true, kNone},
    {304, L"prepare-document-fetch", true, false, kBusy},
    {51, L"print", true, false, kBusy},
    {33, L"reload-document", true, false, kBusy},
    {32, L"replace-document", true, false, kNone},
    {50, L"save-coded-document", true, false, kBusy},
    {43, L"save-html-document", true, false, kBusy},
    {200, L"save-html-source", true, false, kBusy},
    {48, L"save-stream", true, false, kBusy},
    {49, L"save-style-sheet", true, false, kBusy},
    {80, L"set-style-sheet", true, false, kNone},
    {100, L"show-source", true, false, kNone},
    {560, L"threaded-function", true, false, kBusy},
    {62, L"update-frame-set-layouts", true, false, kNone},
    {63, L"update-frame-set-views", true, false, kBusy},
    {60, L"update-layouts", true, false, kNumbers},
    {61, L"update-layouts-in-background", true, false, kNone},
    {302, L"update-source", true, false, kNone},
    {305, L"update-style-sheet-views", true, false, kBusy},
    {300, L"update-views", true, false, kBusy},
    {47, L"visit-link", true, false, kNone},
};

// A kind whose class arrives later, made here on its waiting row to see the busy-with-numbers report.
class CQZ_TestParseEvent : public TQZ_EventKind<CQZ_TestParseEvent, kQZ_EventParseHTMLStream>
{
};

// A stream that tells when it is deleted.
class CQZ_TestCountedStream : public CQZ_Stream
{
public:
    // Keeps a reference to the caller's flag, so the flag must outlive the stream. It is set from
    // the destructor, which lets a test see the deletion without touching freed memory.
    explicit CQZ_TestCountedStream(bool& deleted) : mDeleted(deleted) {}
    ~CQZ_TestCountedStream() override { mDeleted = true; }

private:
    bool& mDeleted;
};

// Puts flags, total and position into one string, so that a case can state its whole expected
// record as a single text such as "7 200 50".
std::wstring StatusText(const CQZ_VEventStatus& status)
{
    // The two numbers are cast to int first, because std::to_wstring on a floating-point value
    // would write six decimals, "200.000000" instead of "200".
    return std::to_wstring(status.mFlags) + L" " + std::to_wstring(static_cast<int>(status.mTotal)) + L" " +
           std::to_wstring(static_cast<int>(status.mPosition));
}

} // namespace

// Compares the two tables by position, so the order of the rows counts as well as their contents.
// After the generic row they are sorted by name, and a new kind has to go into the same place in
// both.
TEST(EventKinds, TheTableHoldsTheCatalogueRowForRow)
{
    int32_t count = 0;
    const QZ_EventKindRow* rows = QZ_GetEventKindRows(&count);
    // These two checks are fatal because the loop below uses one index for both arrays, and a
    // difference in length would make it read past the end of the shorter one.
    ASSERT_EQ(44, count) << "the base and its 43 classes";
    ASSERT_EQ(static_cast<int32_t>(std::size(kCatalogue)), count);
    for (int32_t i = 0; i < count; ++i) {
        const QZ_EventKindRow& expected = kCatalogue[i];
        SCOPED_TRACE(expected.mName);
        EXPECT_EQ(expected.mCode, rows[i].mCode);
        EXPECT_STREQ(expected.mName, rows[i].mName);
        EXPECT_EQ(expected.mWaitWhenCancelled, rows[i].mWaitWhenCancelled);
        EXPECT_EQ(expected.mAbortsEditorWork, rows[i].mAbortsEditorWork);
        EXPECT_EQ(expected.mStatusKind, rows[i].mStatusKind);
        // The addresses are compared, not the contents: the lookup has to return the table's own
        // entry. This also catches a code used twice, since the lookup gives one row for a code
        // and the other row would fail here.
        EXPECT_EQ(&rows[i], &QZ_FindEventKindRow(expected.mCode)) << "found by its code";
    }
    // No row has the code 12345, and the lookup answers with the generic row. It returns a
    // reference, so there is no null for a caller to test.
    EXPECT_STREQ(L"generic", QZ_FindEventKindRow(12345).mName) << "a code without a row";
}

// Runs the same checks over the base class and eight derived ones, with the table row as the
// expected answer. A value changed in the table therefore needs no change here, as the catalogue
// test is the one that pins the values.
TEST(EventKinds, EachClassAnswersFromItsRowAndClonesItsOwnClass)
{
    struct Case
    {
        int32_t code;
        // A function rather than a finished event, because the constructors take different
        // arguments. Each call makes a new object that the caller owns.
        std::function<CQZ_VEvent*()> make;
    };
    const Case cases[] = {
        {kQZ_EventNone, [] { return new CQZ_VEvent; }},
        {kQZ_EventDestroyThread, [] { return new CQZ_VEvent_S_DestroyThread(nullptr); }},
        {kQZ_EventForwardUserMessage, [] { return new CQZ_VEvent_S_ForwardUserMessage(L"text", 1, nullptr); }},
        {kQZ_EventFTPSession, [] { return new CQZ_VEvent_S_FTPSession; }},
        {kQZ_EventHTTPSession, [] { return new CQZ_VEvent_S_HTTPSession; }},
        {kQZ_EventExportDocument, [] { return new CQZ_VEvent_S_ExportDocument(CQZ_URL(), L"doc"); }},
        {kQZ_EventComputeStatistics, [] { return new CQZ_VEvent_S_ComputeStatistics; }},
        {kQZ_EventVisitLink, [] { return new CQZ_VEvent_S_VisitLink(CQZ_URL(), L"", 0, L""); }},
        {kQZ_EventParseHTMLStream, [] { return new CQZ_TestParseEvent; }},
    };
    for (const Case& c : cases) {
        const QZ_EventKindRow& row = QZ_FindEventKindRow(c.code);
        SCOPED_TRACE(row.mName);
        std::unique_ptr<CQZ_VEvent> event(c.make());
        EXPECT_STREQ(row.mName, event->GetName());
        EXPECT_EQ(c.code, event->GetTypeCode());
        EXPECT_EQ(row.mWaitWhenCancelled, event->WaitWhenCancelled());
        EXPECT_EQ(row.mAbortsEditorWork, event->AbortsEditorWork());
        std::unique_ptr<CQZ_VEvent> copy(event->Clone());
        // Applied to a dereferenced pointer of a polymorphic class, typeid gives the class of the
        // object itself. A derived class that merely inherited the base's Clone would produce a
        // plain CQZ_VEvent and fail here.
        EXPECT_EQ(typeid(*event), typeid(*copy));
    }
    // The class check in the loop would still pass if a clone lost its members, so one event with
    // data and a target of its own is cloned and read back.
    CQZ_VEvent_S_VisitLink link(CQZ_URL(L"http://example.com/a", false), L"q=1", CQZ_VEvent_S_VisitLink::kPost, L"top");
    std::unique_ptr<CQZ_VEvent> copy(link.Clone());
    // The cast relies on Clone returning the same class, which the loop above has checked for this
    // kind.
    auto* linkCopy = static_cast<CQZ_VEvent_S_VisitLink*>(copy.get());
    EXPECT_EQ(linkCopy->GetData(), L"q=1") << "a clone copies the class's own members";
    EXPECT_EQ(linkCopy->GetTarget(), L"top");
}

TEST(Event, ANewEventIsDeletedAfterUseAndDetachedAndHoldsNothingElse)
{
    CQZ_VEvent event;
    // The flags are compared as a whole, so a further bit set by the constructor would fail the
    // test too.
    EXPECT_EQ(CQZ_VEvent::kDeleteAfterUse | CQZ_VEvent::kDetached, event.GetFlags());
    EXPECT_TRUE(event.IsDeadlineReached());
    EXPECT_EQ(nullptr, event.GetTarget());
    EXPECT_EQ(nullptr, event.GetUIDelegate());
    EXPECT_EQ(nullptr, event.GetStream());
    EXPECT_EQ(0, event.GetCharacter());
    EXPECT_EQ(0, event.GetKeyCode());
    EXPECT_EQ(0, event.GetRepeatCount());
    EXPECT_EQ(0.0f, event.GetPosition().GetX());
    EXPECT_EQ(0.0f, event.GetProgressTotal());
    EXPECT_TRUE(event.GetMessage().IsEmpty());
    EXPECT_FALSE(event.GetResult());
}

// Every field gets a value other than its default first, so that a field carried over can be told
// from one reset. The position 3, 4 has to arrive in the copy, while the screen position 30, 40
// and the repeat count 5 have to come out as 0.
TEST(Event, ACopyStartsOutOfProgressWithoutScreenPositionOrRepeatsAndSharesACountedStream)
{
    // Declared before the events, and so destroyed after them: the stream's destructor writes to
    // this flag when the last event lets go of the stream.
    bool deleted = false;
    auto* stream = new CQZ_TestCountedStream(deleted);
    CQZ_UIDelegate delegate;
    auto original = std::make_unique<CQZ_VEvent>();
    original->SetStream(stream, true);
    original->SetFlag(CQZ_VEvent::kInProgress | CQZ_VEvent::kShift | CQZ_VEvent::kRunInOwnThread, true);
    original->SetPosition(CQZ_Point(3, 4));
    original->SetScreenPosition(CQZ_Point(30, 40));
    original->SetTarget(&delegate);
    original->SetUIDelegate(&delegate);
    original->SetCharacter(L'x');
    original->SetKeyCode(7);
    original->SetRepeatCount(5);
    original->SetProgress(100, 25);
    original->GetMessage() = L"working";

    auto copy = std::unique_ptr<CQZ_VEvent>(original->Clone());
    // The in-progress bit is the one difference allowed. The shift bit, the own-thread bit and the
    // two bits that a new event starts with have to be the same in both.
    EXPECT_EQ(original->GetFlags() & ~CQZ_VEvent::kInProgress, copy->GetFlags());
    EXPECT_EQ(3.0f, copy->GetPosition().GetX());
    EXPECT_EQ(4.0f, copy->GetPosition().GetY());
    EXPECT_EQ(0.0f, copy->GetScreenPosition().GetX());
    EXPECT_EQ(0.0f, copy->GetScreenPosition().GetY());
    EXPECT_EQ(0, copy->GetRepeatCount());
    EXPECT_EQ(&delegate, copy->GetTarget());
    EXPECT_EQ(&delegate, copy->GetUIDelegate());
    EXPECT_EQ(L'x', copy->GetCharacter());
    EXPECT_EQ(7, copy->GetKeyCode());
    EXPECT_EQ(100.0f, copy->GetProgressTotal());
    EXPECT_EQ(25.0f, copy->GetProgressPosition());
    EXPECT_EQ(copy->GetMessage(), L"working");

    // Both events point to the same stream object; it is counted, not duplicated. The test keeps
    // no reference of its own, so the count goes from 2 to 1 when the original is reset, and the
    // stream is deleted when the copy goes.
    EXPECT_EQ(stream, copy->GetStream());
    EXPECT_EQ(2, stream->GetRefCount()) << "the copy holds a reference of its own";
    original.reset();
    EXPECT_FALSE(deleted) << "the copy still holds it";
    EXPECT_EQ(1, stream->GetRefCount());
    copy.reset();
    EXPECT_TRUE(deleted) << "gone with the last holder";
}

TEST(Event, MouseModifiersSetShiftControlAndBothOnlyWhenBothAreDown)
{
    struct Case
    {
        const char* name;
        uint32_t keyState;
        // The modifier bits expected for the key state. Shift with control gives three bits, the
        // two single ones and the combined one, while a mouse button in the key state adds none of
        // them.
        uint8_t modifiers;
    };
    const Case cases[] = {
        {"none", 0, 0},
        {"shift", MK_SHIFT, CQZ_VEvent::kShift},
        {"control", MK_CONTROL, CQZ_VEvent::kControl},
        {"both", MK_SHIFT | MK_CONTROL, CQZ_VEvent::kShift | CQZ_VEvent::kControl | CQZ_VEvent::kShiftAndControl},
        {"shift with a button", MK_SHIFT | MK_LBUTTON, CQZ_VEvent::kShift},
    };
    constexpr uint8_t kModifiers = CQZ_VEvent::kShift | CQZ_VEvent::kControl | CQZ_VEvent::kShiftAndControl;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VEvent event;
        // All the modifiers are set beforehand, so a case passes only if the call also clears the
        // bits whose keys are up. Without this, the "none" case would pass even if the call did
        // nothing.
        event.SetFlag(kModifiers, true);
        event.SetMouseModifiers(c.keyState);
        // Masked to the modifiers, because a new event has other bits set from the start.
        EXPECT_EQ(c.modifiers, event.GetFlags() & kModifiers);
        EXPECT_TRUE(event.HasFlag(CQZ_VEvent::kDeleteAfterUse)) << "other bits stay";
    }
}

// The two events are given different flags and repeat counts, so that each value in the result
// shows where it came from.
TEST(Event, CopyingInputDataTakesModifiersCharacterKeyAndPositionsAndRestartsTheRepeatCount)
{
    CQZ_VEvent source;
    source.SetMouseModifiers(MK_SHIFT | MK_CONTROL);
    source.SetCharacter(L'a');
    source.SetKeyCode(9);
    source.SetPosition(CQZ_Point(1, 2));
    source.SetScreenPosition(CQZ_Point(10, 20));
    source.SetRepeatCount(3);
    // A bit that is not a modifier, set in the source alone; it must not turn up in the receiving
    // event.
    source.SetFlag(CQZ_VEvent::kRunInOwnThread, true);

    CQZ_VEvent kept;
    // The source still has this bit from its construction. Copying the whole flag byte would bring
    // it back, and the comparison below would fail.
    kept.SetFlag(CQZ_VEvent::kDetached, false);
    // The result must be 0, which is neither this 8 nor the source's 3: the count is restarted,
    // not kept or copied.
    kept.SetRepeatCount(8);
    kept.CopyInputData(source);
    EXPECT_EQ(CQZ_VEvent::kShift | CQZ_VEvent::kControl | CQZ_VEvent::kShiftAndControl | CQZ_VEvent::kDeleteAfterUse,
              kept.GetFlags())
        << "only the modifier bits come over";
    EXPECT_EQ(L'a', kept.GetCharacter());
    EXPECT_EQ(9, kept.GetKeyCode());
    EXPECT_EQ(2.0f, kept.GetPosition().GetY());
    EXPECT_EQ(20.0f, kept.GetScreenPosition().GetY());
    EXPECT_EQ(0, kept.GetRepeatCount());
}

TEST(Event, StatusIsSilentBusyOrBusyWithTheEventsOwnNumbers)
{
    CQZ_VEvent_S_VisitLink silent(CQZ_URL(), L"", 0, L"");
    CQZ_VEvent_S_ExportDocument busy(CQZ_URL(), L"doc");
    // Its row for code 301 has the busy-with-numbers kind, so its own progress is expected in the
    // status.
    CQZ_TestParseEvent counting;
    counting.SetProgress(200, 50);
    CQZ_TestParseEvent notYetCounting;
    notYetCounting.SetProgress(200, 0);
    // The busy event has numbers as well, to show that its kind does not report them: the expected
    // text has a total of 0 and the record's own position 7, not 200 and 50.
    busy.SetProgress(200, 50);
    struct Case
    {
        const char* name;
        CQZ_VEvent* event;
        std::wstring status;
    };
    const Case cases[] = {
        {"silent: untouched", &silent, L"4 9 7"},
        {"busy: shown and busy without a total", &busy, L"7 0 7"},
        {"own numbers", &counting, L"7 200 50"},
        {"own numbers, no position yet: the record's stays", &notYetCounting, L"7 200 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_VEventStatus status;
        // The record starts as "4 9 7", values that differ from the events' numbers. In the silent
        // case all three stay. In the others the flags become 7, which is the 4 kept with two more
        // bits added, so GetStatus adds to the flags and does not replace them.
        status.mFlags = CQZ_VEventStatus::kCountingDown;
        status.mTotal = 9;
        status.mPosition = 7;
        c.event->GetStatus(status);
        EXPECT_EQ(c.status, StatusText(status));
    }
}
