// Tests of the character stream: 8-bit and UTF-16 reads and writes, lines, peeking and marks, entity
// and CSS decoding, collapsed and CSV reads, HTML paragraphs, content sniffing, files and sharing.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "QZ_Stream.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"
#include "TestSupport.h"

namespace {

// A stream over a copy of the bytes, read one byte per character.
struct ByteStream
{
    // A negative count measures the bytes up to their first zero, so text with zeros inside must
    // come with its count. Tests of UTF-16 input turn the 8-bit setting off again afterwards.
    explicit ByteStream(const char* bytes, int32_t count = -1)
    {
        if (count < 0)
            count = static_cast<int32_t>(std::strlen(bytes));
        mStream.OpenMemory();
        mStream.WriteBytes(bytes, count);
        mStream.Rewind();
        mStream.SetEightBitInput(true);
    }
    CQZ_Stream mStream;
};

// Reads from where the stream stands, not from its start, so it shows what an earlier call left
// unread. It leaves the stream at its end.
CQZ_String Remainder(CQZ_Stream& stream)
{
    CQZ_String rest;
    for (int32_t c; (c = stream.GetChar()) != CQZ_Stream::kEnd;)
        rest.AppendChar(static_cast<wchar_t>(c));
    return rest;
}

// ReadAll starts at the front wherever the stream stands, so callers need no Rewind before this.
// It stops at a zero character.
CQZ_String WrittenText(CQZ_Stream& stream)
{
    CQZ_String text;
    stream.ReadAll(text);
    return text;
}

// File paths go with true as the second argument, while the ftp and http addresses further down go
// with false.
CQZ_URL FixtureURL(const wchar_t* name)
{
    return CQZ_URL(QZ_TestDataPath(name).c_str(), true);
}

CQZ_URL FileURL(const std::wstring& path)
{
    return CQZ_URL(path.c_str(), true);
}

} // namespace

TEST(StreamReading, EightBitBytesWidenToUnitsAndLineFeedsCount)
{
    ByteStream bytes("a\xE9\n");
    CQZ_Stream& stream = bytes.mStream;
    EXPECT_EQ(0x61, stream.GetChar());
    // A byte above 0x7F must come back as 0xE9 and not as a negative number.
    EXPECT_EQ(0xE9, stream.GetChar());
    // Looking at the line feed must not count it: the line stays 0 until GetChar takes the
    // character.
    EXPECT_EQ(0x0A, stream.PeekChar());
    EXPECT_EQ(0, stream.GetLine());
    EXPECT_EQ(0x0A, stream.GetChar());
    EXPECT_EQ(1, stream.GetLine());
    EXPECT_EQ(CQZ_Stream::kEnd, stream.GetChar());
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(3, stream.GetLength());
}

TEST(StreamReading, UTF16UnitsAndTheEightBitOutputRule)
{
    CQZ_Stream wide;
    wide.OpenMemory();
    wide.WriteChar(0x20AC);
    wide.WriteText(L"\nx");
    // Three units of two bytes each: the byte length is 6 where the length in characters is 3.
    EXPECT_EQ(6, wide.GetByteLength());
    EXPECT_EQ(3, wide.GetLength());
    wide.Rewind();
    EXPECT_EQ(0x20AC, wide.GetChar());
    EXPECT_EQ(L'\n', wide.GetChar());
    EXPECT_EQ(1, wide.GetLine());

    CQZ_Stream narrow;
    narrow.OpenMemory();
    narrow.SetEightBitOutput(true);
    // 8-bit output keeps the low byte of each unit and drops the high one: 0x20AC is written as
    // 0xAC and 0x0416 as 0x16. WriteChar and WriteString follow the same rule.
    narrow.WriteChar(0x20AC);
    narrow.WriteString(CQZ_String(L"\u00E9\u0416"));
    ASSERT_EQ(3, narrow.GetByteLength());
    const uint8_t* bytes = narrow.GetMemoryBuffer();
    EXPECT_EQ(0xAC, bytes[0]);
    EXPECT_EQ(0xE9, bytes[1]);
    EXPECT_EQ(0x16, bytes[2]);
}

TEST(StreamReading, ATruncatedUTF16StreamEndsCleanlyAtItsLoneByte)
{
    // Five bytes make two whole units, low byte first, and leave the C alone. The count is given
    // because strlen would stop at the first zero.
    ByteStream bytes("A\0B\0C", 5);
    CQZ_Stream& stream = bytes.mStream;
    stream.SetEightBitInput(false);
    EXPECT_EQ(2, stream.GetLength());
    EXPECT_EQ(L'A', stream.GetChar());
    EXPECT_EQ(L'B', stream.GetChar());
    EXPECT_EQ(CQZ_Stream::kEnd, stream.GetChar());
    // Asking again at the end must give the end again, without the lone byte turning up as a
    // character.
    EXPECT_EQ(CQZ_Stream::kEnd, stream.GetChar());
    EXPECT_TRUE(stream.AtEnd());
    // The zeros end the text after the units read, so the string made from the buffer below is
    // just those two.
    wchar_t units[8] = {};
    stream.Rewind();
    EXPECT_EQ(2, stream.Read(units, 8));
    EXPECT_EQ(CQZ_String(units), L"AB");
    EXPECT_EQ(WrittenText(stream), L"AB");
    CQZ_String collapsed;
    stream.ReadCollapsed(collapsed);
    EXPECT_EQ(collapsed, L"AB");
}

TEST(StreamReading, PeekMarkRewindAndRawBytes)
{
    ByteStream bytes("ab\ncd\nef");
    CQZ_Stream& stream = bytes.mStream;
    wchar_t units[4] = {};
    // The peek leaves the stream where it was, so the Read after it gets the same three
    // characters.
    EXPECT_EQ(3, stream.PeekChars(units, 3));
    EXPECT_EQ(CQZ_String(units, 3), L"ab\n");
    EXPECT_EQ(3, stream.Read(units, 3));
    // Read passed a line feed and the line is still 0: a block read does not count lines, where
    // GetChar and GetByte do.
    EXPECT_EQ(0, stream.GetLine());
    stream.SetMark();
    EXPECT_EQ(L'c', stream.GetByte());
    EXPECT_EQ(L'd', stream.PeekByte());
    // Steps over the d that was only peeked at, so the next byte is the line feed.
    stream.SeekRelative(1);
    EXPECT_EQ(L'\n', stream.GetByte());
    EXPECT_EQ(1, stream.GetLine());
    stream.ReturnToMark();
    EXPECT_EQ(L'c', stream.GetChar());
    uint8_t raw[8] = {};
    // After the c only four bytes are left, so asking for eight answers 4. The peek does not use
    // them up, and ReadBytes gets the same four.
    EXPECT_EQ(4, stream.PeekBytes(raw, 8));
    EXPECT_EQ(0, std::memcmp(raw, "d\nef", 4));
    EXPECT_EQ(4, stream.ReadBytes(raw, 8));
    EXPECT_EQ(CQZ_Stream::kEnd, stream.GetByte());
    EXPECT_EQ(CQZ_Stream::kEnd, stream.PeekByte());
    stream.Rewind();
    EXPECT_EQ(L'a', stream.GetChar());
}

namespace {

// What one fixed walk of reads, peeks, marks and seeks answers, with the line count after each step.
constexpr CQZ_Stream::CStops kLineFeedStops("\nz");

// Each step adds an entry such as "peek=97@0": the step, its answer and the line count. Two
// streams that differ in a character, a position or a line count give different strings, so one
// comparison is enough. The steps must not depend on the kind of backing, or the traces could not
// be compared.
CQZ_String WalkTrace(CQZ_Stream& stream)
{
    CQZ_String trace;
    // The answer is worked out before note is entered, so GetLine here gives the count after the
    // step.
    auto note = [&trace, &stream](const wchar_t* step, int32_t answer) {
        CQZ_String entry;
        entry.Format(L"%s=%d@%d ", step, answer, stream.GetLine());
        trace += entry;
    };
    // Peeking twice shows that a peek neither moves the stream nor changes the next answer.
    note(L"peek", stream.PeekChar());
    note(L"peek", stream.PeekChar());
    for (int32_t i = 0; i < 3; ++i) {
        note(L"peek", stream.PeekChar());
        note(L"get", stream.GetChar());
    }
    // The mark stands three characters in, or at the end of a shorter stream; every ReturnToMark
    // below comes back to it.
    stream.SetMark();
    wchar_t units[16] = {};
    note(L"peekChars", stream.PeekChars(units, 16));
    note(L"first", units[0]);
    // Text read one byte per character has zero bytes among its characters, so the loop ends at
    // kEnd and not at a zero. The end itself is noted too.
    for (int32_t c = 0; c != CQZ_Stream::kEnd;) {
        note(L"peek", stream.PeekChar());
        note(L"get", c = stream.GetChar());
    }
    // One read more than the loop made: the end must hold, and AtEnd and PeekByte must agree with
    // it.
    note(L"get", stream.GetChar());
    note(L"atEnd", stream.AtEnd());
    note(L"peekByte", stream.PeekByte());
    stream.ReturnToMark();
    static constexpr CQZ_Stream::CStops kStops("c\r");
    CQZ_String run;
    note(L"run", stream.ReadRun(&run, kStops));
    // With no string to fill, only the count is noted; the text of a run is not wanted here.
    note(L"skip", stream.ReadRun(nullptr, kStops));
    note(L"get", stream.GetChar());
    trace += run;
    // A run read in place, where the stream is 8-bit memory, reads as ReadRun does, line feeds
    // counted when the stops leave them in the run; any other stream reads nothing that way.
    for (const CQZ_Stream::CStops* stops : {&kStops, &kLineFeedStops}) {
        stream.ReturnToMark();
        for (int32_t i = 0; i < 2; ++i) {
            // This pointer hides the wchar_t buffer of the same name, which the Read near the end
            // of the walk fills again.
            const uint8_t* units = nullptr;
            int32_t count = stream.ReadRunInPlace(*stops, units);
            // Emptied for each run because AppendEightBit adds to what the string already holds.
            run.Truncate(0);
            // A negative count says that this stream cannot be read in place, so ReadRun does the
            // work instead. Zero is a valid answer, an empty run, and must not take that branch.
            // Both ways note the step under the same name, so the trace does not tell which was
            // used.
            if (count < 0)
                count = stream.ReadRun(&run, *stops);
            else
                run.AppendEightBit(units, count);
            note(L"run", count);
            trace += run;
            note(L"get", stream.GetChar());
        }
    }
    stream.ReturnToMark();
    stream.SkipWhite();
    note(L"white", stream.PeekChar());
    stream.ReturnToMark();
    note(L"byte", stream.GetByte());
    stream.SeekRelative(1);
    note(L"get", stream.GetChar());
    note(L"read", stream.Read(units, 16));
    note(L"byte", stream.GetByte());
    note(L"byte", stream.GetByte());
    // The line count noted with this last character also shows what Rewind does to the count.
    stream.Rewind();
    note(L"get", stream.GetChar());
    return trace;
}

} // namespace

// Memory backings read in place; the disk file, read through the file's own buffer, is the reference.
TEST(StreamReading, EveryBackingAnswersAWalkAsADiskFileDoes)
{
    CQZ_TestTempFolder folder;
    struct Case
    {
        const char* name;
        bool eightBit;
        const wchar_t* text; // as UTF-16 units
        bool loneByte;       // one more byte after the text
    };
    // Longer than a run reads in one piece.
    std::wstring longLines(300, L'x');
    longLines += L"\n\u00E9";
    longLines += std::wstring(200, L'y');
    longLines += L"\rc";
    const Case cases[] = {
        {"8-bit", true, L"ab\r\ncd\n\nef", false},
        {"UTF-16, long runs", false, longLines.c_str(), false},
        {"8-bit, an odd count of bytes", true, L"\nx", true},
        {"UTF-16", false, L"a\u20AC\r\nb\n\nc\nd", false},
        {"UTF-16 with a lone byte", false, L"\n\u0416\nz", true},
        {"empty UTF-16 with a lone byte", false, L"", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        // Every case is stored as UTF-16, low byte first, even those read as 8-bit: there the a of
        // the first case reads as two characters, 0x61 and 0.
        for (const wchar_t* unit = c.text; *unit; ++unit) {
            bytes.push_back(static_cast<uint8_t>(*unit & 0xFF));
            bytes.push_back(static_cast<uint8_t>(*unit >> 8));
        }
        // A line feed shows how the lone byte is taken: read as 8-bit it is one more character,
        // while in UTF-16 it is half a unit and no character at all.
        if (c.loneByte)
            bytes.push_back('\n');
        auto size = static_cast<int32_t>(bytes.size());

        CQZ_URL url = FileURL(folder.PathOf(L"walk.bin"));
        CQZ_Stream writer;
        writer.OpenMemory();
        writer.WriteBytes(bytes.data(), size);
        ASSERT_TRUE(writer.SaveToFile(url));
        CQZ_Stream disk;
        ASSERT_TRUE(disk.OpenFile(url));
        // The disk stream is the reference; were it a memory stream too, the comparison would
        // prove nothing.
        ASSERT_FALSE(disk.IsMemory());
        // Set after opening, because OpenFile turns 8-bit input on by itself.
        disk.SetEightBitInput(c.eightBit);
        CQZ_String expected = WalkTrace(disk);

        CQZ_Stream text;
        text.OpenText(c.text);
        // OpenText takes whole units only, so the odd byte is added by hand. SeekRelative counts
        // bytes, hence two for each unit: after "\nx" it moves 4 and the fifth byte is written
        // there.
        if (c.loneByte) {
            text.SeekRelative(2 * QZ_TextLength(c.text));
            text.WriteByte('\n');
            text.Rewind();
        }
        CQZ_Stream buffer;
        // The stream reads the vector's own memory, so the vector must stay alive and unchanged
        // for as long as the stream is used.
        buffer.OpenBuffer(bytes.data(), size);
        CQZ_Stream copy;
        ASSERT_TRUE(copy.OpenFileCopy(url));
        for (CQZ_Stream* stream : {&text, &buffer, &copy}) {
            ASSERT_TRUE(stream->IsMemory());
            stream->SetEightBitInput(c.eightBit);
            const uint8_t* units = nullptr;
            // Reading in place works for 8-bit input alone and is refused for UTF-16 even in
            // memory. A successful call moves the stream, so it is rewound before the walk.
            EXPECT_EQ(c.eightBit, stream->ReadRunInPlace(kLineFeedStops, units) >= 0);
            stream->Rewind();
            EXPECT_EQ(expected, WalkTrace(*stream)) << (stream == &text ? "text" : stream == &buffer ? "buffer" : "file copy");
        }
    }
}

TEST(StreamReading, AStreamWithoutBackingReadsAsEmpty)
{
    // Never opened, so there is nothing to read or write. Reads must answer the end, the write is
    // dropped without failing, and sniffing still gives its word for an unknown type.
    CQZ_Stream stream;
    EXPECT_EQ(CQZ_Stream::kEnd, stream.GetChar());
    EXPECT_EQ(CQZ_Stream::kEnd, stream.GetCharDecoded());
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_EQ(0, stream.GetByteLength());
    EXPECT_EQ(nullptr, stream.GetMemoryBuffer());
    stream.WriteText(L"lost");
    CQZ_String out;
    EXPECT_EQ(0, stream.ReadCSVField(out));
    stream.SniffContentType(out);
    EXPECT_EQ(out, L"UNKNOWN");
}

TEST(StreamSkipping, WhiteLineEndsAndTags)
{
    ByteStream white(" \t\r\n x");
    white.mStream.SkipWhite();
    EXPECT_EQ(L'x', white.mStream.PeekChar());

    struct Case {
        const char* text;
        const wchar_t* rest;
    };
    // Blanks before a line end go with it, and just one line end is taken: "\r\n" counts as one,
    // "\r\r" as two. Blanks after it stay, as "  \r\n  x" shows. Where no line end follows, the
    // blanks are skipped all the same and the text is left.
    const Case lineEnds[] = {
        {"  \r\n  x", L"  x"}, {" \n\nx", L"\nx"}, {"\r\rx", L"\rx"}, {"  x\n", L"x\n"}, {"", L""},
    };
    for (const Case& c : lineEnds) {
        SCOPED_TRACE(c.text);
        ByteStream bytes(c.text);
        bytes.mStream.SkipLineEnd();
        EXPECT_EQ(Remainder(bytes.mStream), c.rest);
    }

    ByteStream tag("<a href=x>rest");
    // The answer tells the two outcomes apart: the '>' itself when one was found and passed, kEnd
    // when the stream ran out first.
    EXPECT_EQ(L'>', tag.mStream.SkipPastGreater());
    EXPECT_EQ(Remainder(tag.mStream), L"rest");
    ByteStream open("<a href");
    EXPECT_EQ(CQZ_Stream::kEnd, open.mStream.SkipPastGreater());
}

TEST(StreamDecoding, EntitiesGiveTheirCharacterOrAQuestionMark)
{
    // The first field is the answer of a single call, the last is what that call leaves unread.
    struct Case {
        const char* text;
        int32_t first;
        const wchar_t* rest;
    };
    // A semicolon that ends an entity is taken with it, but any other character that ends it
    // stays: "&copy more" leaves " more". Names are matched by case, so "&AMP;" is unknown. A
    // number gives its first five digits and the rest are passed over: 1234567 becomes 12345.
    // Zero, a sign, hex digits and values above 65535 give the question mark.
    const Case cases[] = {
        {"&amp;x", 38, L"x"},
        {"&lt;&gt;", 60, L"&gt;"},
        {"&eacute", 233, L""},
        {"&copy more", 169, L" more"},
        {"&lt<b>", 60, L"<b>"},
        {"&#65;B", 65, L"B"},
        {"&#160;", 160, L""},
        {"&#1234567;", 12345, L""},
        {"&bogus;x", L'?', L"x"},
        {"&AMP;", L'?', L""},
        {"& x", L'?', L" x"},
        {"&", L'?', L""},
        {"&;", L'?', L""},
        {"&{x}", L'?', L"{x}"},
        {"&#0;z", L'?', L"z"},
        {"&#;", L'?', L""},
        {"&#-65;", L'?', L""},
        {"&#65536;", L'?', L""},
        {"&#99999;", L'?', L""},
        {"&#x41;", L'?', L""},
        {"plain", L'p', L"lain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ByteStream bytes(c.text);
        EXPECT_EQ(c.first, bytes.mStream.GetCharDecoded());
        EXPECT_EQ(Remainder(bytes.mStream), c.rest);
    }
}

TEST(StreamDecoding, CSSEscapesTakeUpToFourHexDigits)
{
    struct Case {
        const char* text;
        int32_t first;
        const wchar_t* rest;
    };
    // The doubled backslashes are single ones in the text. The escape ends at the fourth hex digit
    // or at the first character that is none, which stays unread: "\\1234567" gives 0x1234 and
    // leaves "567". Before anything but a hex digit the backslash is dropped and the character
    // stands for itself. A backslash with nothing after it gives the end.
    const Case cases[] = {
        {"\\41 b", 0x41, L" b"},
        {"\\1234567", 0x1234, L"567"},
        {"\\aBcD", 0xABCD, L""},
        {"\\q", L'q', L""},
        {"\\\\x", L'\\', L"x"},
        {"x\\41", L'x', L"\\41"},
        {"\\", CQZ_Stream::kEnd, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ByteStream bytes(c.text);
        EXPECT_EQ(c.first, bytes.mStream.GetCharCSSEscaped());
        EXPECT_EQ(Remainder(bytes.mStream), c.rest);
    }
}

TEST(StreamWholeReads, ReadAllStopsAtZeroAndReadCollapsedFoldsWhiteSpace)
{
    ByteStream zero("ab\0cd", 5);
    // Moves the stream off its start, so the "ab" below shows that ReadAll begins at the front.
    zero.mStream.GetChar();
    EXPECT_EQ(WrittenText(zero.mStream), L"ab");

    struct Case {
        const char* text;
        const wchar_t* collapsed;
    };
    // A run of spaces folds into one, but each tab, carriage return and line feed becomes a space
    // of its own: two tabs give two spaces, "\r\n" gives two. White space at the front is dropped,
    // at the end it is kept.
    const Case cases[] = {
        {"a\t\tb", L"a  b"},
        {"a  b", L"a b"},
        {" \tlead", L"lead"},
        {"\tx", L"x"},
        {"line\r\nend ", L"line  end "},
        {"", L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ByteStream bytes(c.text);
        // The old content must be replaced and not added to, even when the stream is empty.
        CQZ_String out(L"old");
        bytes.mStream.GetChar();
        bytes.mStream.ReadCollapsed(out);
        EXPECT_EQ(out, c.collapsed);
    }
}

TEST(StreamWholeReads, ReadCSVFieldSplitsAtCommasAndLineEnds)
{
    struct Case {
        const char* text;
        std::vector<const wchar_t*> fields;
    };
    // The fields come out as if line feeds and commas ended them and carriage returns were
    // dropped. In "value\r\n\r\nnext" the second line feed ends an empty field, while in
    // "one\n\r\rtwo" the two carriage returns make none.
    const Case cases[] = {
        {"a,b", {L"a", L"b", L""}},
        {"name,value\r\n\r\nnext", {L"name", L"value", L"", L"next", L""}},
        {"x,,y", {L"x", L"", L"y", L""}},
        {"one\n\r\rtwo", {L"one", L"two", L""}},
        {"", {L""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ByteStream bytes(c.text);
        // The last field expected in each case is read at the end of the stream. It answers as an
        // empty field does, with no text and a count of 0, so the count alone cannot end a reading
        // loop.
        for (const wchar_t* expected : c.fields) {
            CQZ_String field;
            int32_t count = bytes.mStream.ReadCSVField(field);
            EXPECT_EQ(field, expected);
            EXPECT_EQ(field.GetLength(), count);
        }
    }
}

TEST(StreamWriting, TextAsHTMLParagraphs)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* html;
    };
    const Case cases[] = {
        {L"a<b\r\nc", L"<p class=Normal>a&lt;b<p class=Normal><p class=Normal>c</p>"},
        {L"x & y>\tz", L"<p class=Normal>x&#32;&amp;&#32;y&gt;&#9;z</p>"},
        {L"\u00E9\n", L"<p class=Normal>\u00E9<p class=Normal></p>"},
        {L"", L"<p class=Normal></p>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        CQZ_Stream stream;
        stream.OpenMemory();
        stream.WriteTextAsHTML(c.text);
        EXPECT_EQ(WrittenText(stream), c.html);
    }
    CQZ_Stream empty;
    empty.OpenMemory();
    // An empty string object writes nothing, whereas the empty text in the cases above still
    // writes an empty paragraph.
    empty.WriteStringAsHTML(CQZ_String());
    EXPECT_EQ(0, empty.GetByteLength());
    empty.WriteStringAsHTML(CQZ_String(L"q"));
    EXPECT_EQ(WrittenText(empty), L"<p class=Normal>q</p>");
}

TEST(StreamWriting, OpenTextAppendAndCopyFollowEachStreamsRules)
{
    CQZ_Stream text;
    text.OpenText(L"\u00E9\u20ACa");
    EXPECT_EQ(6, text.GetByteLength());
    // Moves the source off its start; the appends below must still copy it whole.
    EXPECT_EQ(0x00E9, text.GetChar());

    CQZ_Stream narrow;
    narrow.OpenMemory();
    narrow.SetEightBitOutput(true);
    narrow.SetEightBitInput(true);
    narrow.AppendStream(text);
    ASSERT_EQ(3, narrow.GetByteLength());
    // The literal is split because "\xACa" would be read as one hex escape, the a being a hex
    // digit.
    EXPECT_EQ(0, std::memcmp(narrow.GetMemoryBuffer(), "\xE9\xAC" "a", 3));

    CQZ_Stream wide;
    wide.OpenMemory();
    wide.AppendStream(text);
    // CopyFrom adds at the end as AppendStream does and replaces nothing, so the text stands there
    // twice.
    wide.CopyFrom(text);
    EXPECT_EQ(WrittenText(wide), L"\u00E9\u20ACa\u00E9\u20ACa");

    CQZ_Stream widened;
    widened.OpenMemory();
    // The high byte of 0x20AC was lost when the text went into the 8-bit stream, so widening it
    // again gives 0x00AC.
    widened.AppendStream(narrow);
    EXPECT_EQ(WrittenText(widened), L"\u00E9\u00ACa");

    std::vector<char> large(3000, 'z');
    ByteStream big(large.data(), static_cast<int32_t>(large.size()));
    CQZ_Stream raw;
    raw.OpenMemory();
    // This stream reads one byte per character as its source does, so the bytes go over unchanged:
    // 3000. The next one is left at UTF-16 and stores each byte as a unit of two: 6000.
    raw.SetEightBitInput(true);
    raw.AppendStream(big.mStream);
    EXPECT_EQ(3000, raw.GetByteLength());
    CQZ_Stream unitByUnit;
    unitByUnit.OpenMemory();
    unitByUnit.AppendStream(big.mStream);
    EXPECT_EQ(6000, unitByUnit.GetByteLength());
}

TEST(StreamBacking, BufferAndMemoryBlock)
{
    static const char block[] = "fixed";
    CQZ_Stream stream;
    EXPECT_TRUE(stream.OpenBuffer(block, 5));
    stream.SetEightBitInput(true);
    EXPECT_TRUE(stream.IsMemory());
    EXPECT_EQ(L'f', stream.GetChar());
    // The stream uses the caller's block itself and no copy, so the block has to outlive it.
    // Asking for the pointer does not move the stream: the next character is the second.
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(block), stream.GetMemoryBuffer());
    EXPECT_EQ(L'i', stream.GetChar());
    EXPECT_EQ(WrittenText(stream), L"fixed");
}

TEST(StreamFiles, RoundTripThroughAFileInBothForms)
{
    CQZ_TestTempFolder folder;
    const wchar_t* text = L"caf\u00E9 <b>\r\nline two\r\n";
    struct Case {
        const char* name;
        bool eightBit;
        const wchar_t* file;
    };
    const Case cases[] = {{"8-bit", true, L"narrow.txt"}, {"UTF-16", false, L"wide.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_URL url = FileURL(folder.PathOf(c.file));
        CQZ_Stream out;
        out.OpenMemory();
        out.SetEightBitOutput(c.eightBit);
        out.WriteText(text);
        ASSERT_TRUE(out.SaveToFile(url));

        CQZ_Stream direct;
        ASSERT_TRUE(direct.OpenFile(url));
        // A file opens as 8-bit whatever it holds, since nothing in it is taken to tell the form;
        // a reader of UTF-16 must switch the setting off.
        EXPECT_TRUE(direct.IsEightBitInput());
        EXPECT_FALSE(direct.IsMemory());
        direct.SetEightBitInput(c.eightBit);
        EXPECT_EQ(WrittenText(direct), text);
        int32_t lines = 0;
        // ReadAll has used up the stream, so it goes back to the start before lines are counted.
        direct.Rewind();
        // Keeps the line count as it was after the last character. The text has two line ends of
        // "\r\n" and the answer is 2, so the carriage returns do not count.
        while (direct.GetChar() != CQZ_Stream::kEnd)
            lines = direct.GetLine();
        EXPECT_EQ(2, lines);

        CQZ_Stream copy;
        ASSERT_TRUE(copy.OpenFileCopy(url));
        EXPECT_TRUE(copy.IsMemory());
        copy.SetEightBitInput(c.eightBit);
        EXPECT_EQ(WrittenText(copy), text);
    }
}

// The copy is read in one piece of the file's length: every byte arrives, past the file's own buffer too, and the
// copy still takes writes after its end.
TEST(StreamFiles, AFileCopyHoldsEveryByteOfTheFileWhateverItsSize)
{
    CQZ_TestTempFolder folder;
    for (size_t size : {size_t(0), size_t(1), size_t(1024), size_t(300001)}) {
        SCOPED_TRACE(size);
        std::string bytes(size, '\0');
        // The pattern repeats every 251 bytes, which does not divide 1024: byte 1024 is 140 where
        // byte 0 is 0. A block that was read twice or put in the wrong place would therefore show.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>(i * 7 % 251);
        const std::wstring path = folder.PathOf(L"copied.bin");
        QZ_WriteWholeFile(path, bytes);
        CQZ_Stream copy;
        ASSERT_TRUE(copy.OpenFileCopy(FileURL(path)));
        ASSERT_EQ(static_cast<int32_t>(size), copy.GetByteLength());
        std::string read(size, '\0');
        EXPECT_EQ(static_cast<int32_t>(size), copy.ReadBytes(read.data(), static_cast<int32_t>(size)));
        EXPECT_TRUE(read == bytes) << "the copy differs from the file";
        EXPECT_EQ(static_cast<int32_t>(size), copy.GetPosition());
        // The read has left the stream at its end, so this byte makes the copy one longer and
        // overwrites none.
        copy.WriteByte('!');
        EXPECT_EQ(static_cast<int32_t>(size) + 1, copy.GetByteLength());
    }
}

TEST(StreamFiles, FilesThatCannotBeOpenedOrMadeFailByResult)
{
    CQZ_TestTempFolder folder;
    CQZ_Stream missing;
    EXPECT_FALSE(missing.OpenFile(FileURL(folder.PathOf(L"absent.htm"))));
    EXPECT_EQ(CQZ_Stream::kEnd, missing.GetChar());
    CQZ_Stream missingCopy;
    // The stream has a backing already. A failed copy must drop it rather than leave the old text
    // to be taken for the file.
    missingCopy.OpenText(L"earlier backing");
    EXPECT_FALSE(missingCopy.OpenFileCopy(FileURL(folder.PathOf(L"absent.htm"))));
    EXPECT_EQ(0, missingCopy.GetByteLength());
    EXPECT_FALSE(missingCopy.IsMemory());
    CQZ_Stream remote;
    EXPECT_FALSE(remote.OpenFile(CQZ_URL(L"ftp://127.0.0.1/x.htm", false)));

    CQZ_Stream out;
    out.OpenText(L"text");
    // Saving does not make missing folders; the failure comes back as the result.
    EXPECT_FALSE(out.SaveToFile(FileURL(folder.PathOf(L"no-such-folder\\x.txt"))));
    EXPECT_FALSE(out.SaveToFile(CQZ_URL(L"http://127.0.0.1/x.txt", false)));

    // The first save writes "text" as UTF-16, 8 bytes; the second writes 2 over it. A length of 2
    // shows that nothing of the longer file is left behind.
    CQZ_URL target = FileURL(folder.PathOf(L"replaced.txt"));
    ASSERT_TRUE(out.SaveToFile(target));
    CQZ_Stream shorter;
    shorter.OpenMemory();
    shorter.WriteBytes("ab", 2);
    ASSERT_TRUE(shorter.SaveToFile(target));
    CQZ_Stream back;
    ASSERT_TRUE(back.OpenFile(target));
    EXPECT_EQ(2, back.GetByteLength());
}

TEST(StreamSniffing, TellsTheContentTypeFromTheFirstBytes)
{
    struct FixtureCase {
        const wchar_t* file;
        const wchar_t* type;
    };
    const FixtureCase fixtures[] = {
        {L"small.bmp", L"image/x-bmp"},
        {L"small.gif", L"image/gif"},
        {L"small.png", L"image/png"},
        {L"small.jpg", L"image/jpeg"},
        {L"small-grey.jpg", L"image/jpeg"},
    };
    for (const FixtureCase& c : fixtures) {
        SCOPED_TRACE(QZ_TestNarrow(c.file));
        CQZ_Stream stream;
        ASSERT_TRUE(stream.OpenFileCopy(FixtureURL(c.file)));
        // Moves the stream off its first byte: sniffing must look from the start, and the peek
        // below shows that it leaves the stream there.
        stream.GetChar();
        CQZ_String type;
        stream.SniffContentType(type);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(static_cast<int32_t>(*stream.GetMemoryBuffer()), stream.PeekByte());
    }

    // The comment takes 5 + 150 + 4 characters, so the tag starts at byte 159, beyond the 143
    // bytes that the case below names.
    std::string comment = "<!-- " + std::string(150, '-') + " --><html>";
    struct TextCase {
        const char* name;
        std::string bytes;
        const wchar_t* type;
    };
    // Tags are found in all small or all capital letters, not in mixed ones. The bytes are
    // compared one by one, so the zeros between UTF-16 letters hide the tag. A JPEG needs a header
    // behind its signature, while the two letters BM are enough for a bitmap.
    const TextCase texts[] = {
        {"css comment", "/* sheet */ p { color: red }", L"text/css"},
        {"doctype", "<!doctype html public \"-//W3O//DTD W3 HTML 3.0//EN\">", L"text/html"},
        {"upper doctype", "\r\n<!doctype HTML>", L"text/html"},
        {"html after text", "Some text <HTML>", L"text/html"},
        {"paragraph", "<P>Hello", L"text/html"},
        {"style", "<style>p{}</style>", L"text/html"},
        {"mixed case tag", "<Html>", L"UNKNOWN"},
        {"only a comment in 143 bytes", comment, L"UNKNOWN"},
        {"UTF-16 html", std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), L"UNKNOWN"},
        {"plain text", "just words", L"UNKNOWN"},
        {"empty", "", L"UNKNOWN"},
        {"JPEG signature without a header", "\xFF\xD8\xFF\xE0 not really a picture", L"UNKNOWN"},
        {"JPEG start alone", "\xFF\xD8", L"UNKNOWN"},
        {"BM", "BM", L"image/x-bmp"},
    };
    for (const TextCase& c : texts) {
        SCOPED_TRACE(c.name);
        // Passed with its size, because the UTF-16 case has zeros inside.
        ByteStream bytes(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        CQZ_String type;
        bytes.mStream.SniffContentType(type);
        EXPECT_EQ(type, c.type);
    }
}

TEST(StreamSniffing, ACutJPEGHeaderIsNoJPEG)
{
    CQZ_Stream whole;
    ASSERT_TRUE(whole.OpenFileCopy(FixtureURL(L"small.jpg")));
    // The header runs up to the start-of-scan segment at byte 275.
    struct Case {
        int32_t cut;
        const wchar_t* type;
    };
    // A cut of 275 keeps bytes 0 to 274 and so ends just before the start-of-scan segment, which
    // is still too short. With only the last byte gone the header is whole, and damage to the
    // picture data after it does not matter.
    const Case cases[] = {{3, L"UNKNOWN"}, {20, L"UNKNOWN"}, {100, L"UNKNOWN"}, {275, L"UNKNOWN"},
                          {whole.GetByteLength() - 1, L"image/jpeg"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cut);
        ByteStream bytes(reinterpret_cast<const char*>(whole.GetMemoryBuffer()), c.cut);
        CQZ_String type;
        bytes.mStream.SniffContentType(type);
        EXPECT_EQ(type, c.type);
    }
}

TEST(StreamSharing, TheCountChangesUnderTheStreamsLock)
{
    CQZ_Stream stream;
    auto work = [&stream] {
        for (int32_t i = 0; i < 1000; ++i) {
            CQZ_VThreadLockGuard guard(stream.GetLock());
            // A failed ASSERT leaves only this lambda, not the test; the thread then ends early
            // and the other one goes on.
            ASSERT_TRUE(guard.Lock());
            stream.AddRef();
            guard.Unlock();
            // The first guard has let go of the lock by now, so the other thread may come in
            // between the two calls. This guard is not unlocked by hand and gives the lock back
            // when the round ends.
            CQZ_VThreadLockGuard again(stream.GetLock());
            ASSERT_TRUE(again.Lock());
            stream.Release();
        }
    };
    std::thread first(work);
    std::thread second(work);
    first.join();
    second.join();
    // Both threads have been joined, so the count is read without the lock. Each added and
    // released 1000 times; an update lost between them would leave a count other than 0.
    EXPECT_EQ(0, stream.GetRefCount());

    auto* shared = new CQZ_Stream;
    shared->AddRef();
    shared->AddRef();
    // Release answers the count that is left and does not delete the stream, so whoever brings it
    // to 0 has to. That is also why the stream above can live on the stack.
    EXPECT_EQ(1, shared->Release());
    if (shared->Release() == 0)
        delete shared;
}
