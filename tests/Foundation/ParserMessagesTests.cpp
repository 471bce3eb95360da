// Tests of the parse-message sink: line headers, switches and where messages go.
#include <gtest/gtest.h>

#include "QZ_DocumentContext.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_UIDelegate.h"
#include "TestSupport.h"

namespace {

// Keeps every message it is shown, in order.
class CollectingDelegate : public CQZ_UIDelegate
{
public:
    // Appends rather than replaces, so a header and the message after it can be compared as one
    // text.
    void ShowMessage(const wchar_t* text) override { mMessages.AppendWide(text); }

    CQZ_String mMessages;
};

// Gives each test a sink that already writes to an open memory stream; tests of a sink without a
// stream make their own.
class ParserMessagesTest : public ::testing::Test
{
protected:
    ParserMessagesTest()
    {
        mStream.OpenMemory();
        mSink.mMessageStream = &mStream;
    }

    CQZ_String Text()
    {
        CQZ_String text;
        mStream.ReadAll(text);
        return text;
    }

    // Declared before the sink that points to it, so the stream is destroyed after the sink.
    CQZ_Stream mStream;
    CQZ_ParserMessages mSink;
};

} // namespace

TEST_F(ParserMessagesTest, StartsWithNotesHeadersAndConversionOnAndNotSilent)
{
    // A fresh sink is needed here, since the fixture's constructor has already given mSink a
    // stream.
    CQZ_ParserMessages sink;
    EXPECT_EQ(nullptr, sink.mContext);
    EXPECT_EQ(nullptr, sink.mMessageStream);
    EXPECT_EQ(0, sink.mLine);
    EXPECT_EQ(0, sink.mFirstCounter);
    EXPECT_EQ(0, sink.mSecondCounter);
    EXPECT_TRUE(sink.mWantNotes);
    EXPECT_TRUE(sink.mWantLineHeaders);
    EXPECT_TRUE(sink.mConvertPresentationalAttributes);
    EXPECT_FALSE(sink.mSilent);
}

TEST_F(ParserMessagesTest, ErrorsAndNotesBeginWithTheLineCountedFromOne)
{
    mSink.mLine = 41;
    mSink.BeginError();
    mSink.WriteFormat(L"Found '%s:' property with too many values.\n", L"margin");
    mSink.mLine = 0;
    mSink.BeginNote();
    mSink.WriteFormat(L"Found '%s:' property with too few values.\n", L"border");
    EXPECT_EQ(Text(), L"*** At or near line 42:\n"
                      L"Found 'margin:' property with too many values.\n"
                      L"Note. At or near line 1:\n"
                      L"Found 'border:' property with too few values.\n");
}

TEST_F(ParserMessagesTest, WithoutLineHeadersOnlyTheMessagesAreWritten)
{
    mSink.mWantLineHeaders = false;
    mSink.BeginError();
    mSink.BeginNote();
    mSink.WriteText(L"Skipping tag.\n");
    EXPECT_EQ(Text(), L"Skipping tag.\n");
}

TEST_F(ParserMessagesTest, AFormatWithoutItsArgumentWritesNothingButTheHeaderStays)
{
    mSink.mLine = 6;
    mSink.BeginError();
    // BeginError has written its header before the format is looked at, so the dropped message
    // leaves the header standing alone.
    mSink.WriteFormat(L"Invalid value for '%s'\n", nullptr);
    mSink.WriteFormat(nullptr, L"x");
    mSink.WriteText(nullptr);
    EXPECT_EQ(Text(), L"*** At or near line 7:\n");
}

TEST_F(ParserMessagesTest, ASilentSinkWritesNothingAtAll)
{
    mSink.mSilent = true;
    mSink.BeginError();
    mSink.BeginNote();
    mSink.WriteText(L"text");
    mSink.WriteFormat(L"%s", L"x");
    EXPECT_TRUE(Text().IsEmpty());
}

TEST_F(ParserMessagesTest, WithoutAStreamTheContextsDelegateShowsTheMessages)
{
    CollectingDelegate delegate;
    CQZ_DocumentContext context(nullptr, &delegate);
    // This sink has no stream of its own, so its messages go through the context to the delegate.
    CQZ_ParserMessages sink;
    sink.mContext = &context;
    sink.mLine = 2;
    sink.BeginNote();
    sink.WriteFormat(L"Found '%s:' property with too few values.\n", L"margin");
    EXPECT_EQ(delegate.mMessages, L"Note. At or near line 3:\nFound 'margin:' property with too few values.\n");

    delegate.mMessages.Empty();
    // The fixture's sink now has both a stream and a delegate within reach: the stream takes the
    // messages and the delegate gets none.
    mSink.mContext = &context;
    mSink.BeginError();
    mSink.WriteText(L"Skipping tag.\n");
    EXPECT_TRUE(delegate.mMessages.IsEmpty());
    EXPECT_EQ(Text(), L"*** At or near line 1:\nSkipping tag.\n");
}

TEST_F(ParserMessagesTest, ASinkWithoutAStreamOrADelegateSwallowsMessages)
{
    // Two ways to have nowhere to write: first no context at all, then a context whose delegate is
    // null. Both must return without following a null pointer.
    CQZ_DocumentContext noDelegate;
    CQZ_ParserMessages sink;
    sink.BeginError();
    sink.WriteText(L"lost");
    sink.mContext = &noDelegate;
    sink.BeginNote();
    sink.WriteFormat(L"%s", L"lost");
    EXPECT_EQ(nullptr, noDelegate.GetUIDelegate());
}
