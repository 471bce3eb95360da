// Tests of the plain-text importer: the HTML it writes for line ends, blanks and controls, and a cancel.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "QZ_DocumentContext.h"
#include "QZ_Stream.h"
#include "QZ_TextImporter.h"
#include "QZ_VThread.h"
#include "TestSupport.h"

namespace {

const wchar_t kStyleLine[] = L"<style> P.Normal { margin-top: 0px; margin-bottom: 0px; } </STYLE>\n\n";

// Streams for one conversion: the bytes read as an 8-bit file is, and the HTML written as text.
struct QZ_ImportStreams
{
    explicit QZ_ImportStreams(const std::string& bytes)
    {
        input.OpenMemory();
        input.SetEightBitInput(true);
        input.WriteBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
        output.OpenMemory();
    }
    CQZ_String Convert(uint32_t options, CQZ_DocumentContext& context)
    {
        CQZ_TextImporter importer;
        importer.SetOptions(options);
        importer.Convert(context, input, output);
        CQZ_String html;
        output.ReadAll(html);
        return html;
    }

    CQZ_Stream input;
    CQZ_Stream output;
};

CQZ_String Import(const std::string& bytes, uint32_t options, CQZ_DocumentContext& context)
{
    return QZ_ImportStreams(bytes).Convert(options, context);
}

CQZ_String Import(const std::string& bytes, uint32_t options)
{
    CQZ_VThread thread;
    CQZ_DocumentContext context(&thread, nullptr);
    return Import(bytes, options, context);
}

CQZ_String AfterStyleLine(const wchar_t* body)
{
    return QZ_ConcatStringWide(CQZ_String(kStyleLine), body);
}

} // namespace

TEST(TextImporter, WritesOneParagraphPerLineWithBlanksAndMarkupEscaped)
{
    const uint32_t kJoin = CQZ_TextImporter::kEmptyLinesDelimitParagraphs;
    struct Case {
        const char* input;
        uint32_t options;
        const wchar_t* body;
    };
    const Case cases[] = {
        {"", 0, L""},
        {"a b\r\nc", 0, L"<p class=Normal>a&#32;b</p>\n<p class=Normal>c"},
        {"a\r\nb", kJoin, L"<p class=Normal>a\nb"},
        {"a\r\n\r\nb", kJoin, L"<p class=Normal>a\n</p>\n<p class=Normal>b"},
        {"a\n\n\r\n\nb\n", 0, L"<p class=Normal>a</p>\n<p class=Normal>b</p>\n"},
        {"\n\n\nx", kJoin, L"<p class=Normal>x"},
        {"   ", 0, L"<p class=Normal>&#32;&#32;&#32;"},
        {"\tx<y>&z", 0, L"<p class=Normal>&#9;x&lt;y&gt;&amp;z"},
        {"a\fb\x01\x1b" "c\r", 0, L"<p class=Normal>abc"},
        {"\f\n\x02", 0, L""},
        {"caf\xe9", 0, L"<p class=Normal>caf\xe9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("input \"") + c.input + "\" options " + std::to_string(c.options));
        EXPECT_EQ(Import(c.input, c.options), AfterStyleLine(c.body));
    }
}

TEST(TextImporter, ADroppedControlStillEndsARunOfLineEnds)
{
    // The line end after the control is a first one again: it continues the paragraph.
    EXPECT_EQ(Import("a\n\x01\nb", CQZ_TextImporter::kEmptyLinesDelimitParagraphs),
              AfterStyleLine(L"<p class=Normal>a\n\nb"));
}

TEST(TextImporter, ACancelledThreadGetsOnlyTheStyleLineAndNotesTheCancel)
{
    CQZ_VThread thread;
    thread.Disable(); // cancels whatever the thread runs
    CQZ_DocumentContext context(&thread, nullptr);
    EXPECT_EQ(Import("some text", 0, context), CQZ_String(kStyleLine));
    EXPECT_TRUE(thread.HasSeenCancel());
}

TEST(TextImporter, ACancelMidWayKeepsWhatWasWrittenAndStops)
{
    std::string text;
    for (int i = 0; i < 400000; ++i)
        text += "word w\r\n";
    const CQZ_String whole = Import(text, 0);

    // On a loaded machine the cancel can come before the first words: it is tried again a little later.
    CQZ_String part;
    for (int32_t delay = 5; delay < 2000; delay *= 4) {
        CQZ_VThread thread;
        CQZ_DocumentContext context(&thread, nullptr);
        QZ_ImportStreams streams(text);
        std::thread canceller([&thread, delay] {
            QZ_Sleep(static_cast<uint32_t>(delay));
            thread.Disable();
        });
        part = streams.Convert(0, context);
        canceller.join();
        EXPECT_TRUE(thread.HasSeenCancel());
        if (part.GetLength() > QZ_TextLength(kStyleLine))
            break;
    }
    ASSERT_LT(part.GetLength(), whole.GetLength());
    EXPECT_GT(part.GetLength(), QZ_TextLength(kStyleLine));
    EXPECT_EQ(part, whole.Left(part.GetLength()));
}
