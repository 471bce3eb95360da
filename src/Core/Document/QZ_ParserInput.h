// CQZ_ParserInput: the characters an HTML parse reads, with its position, line counter and token mark.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_Stream.h"

class CQZ_String;

// The rest of a stream seen as one run of 8-bit or UTF-16 units, so that the scanner steps
// through memory: a memory stream's own block, or a file's rest read at once. A parser and the
// parsers nested in it share one input. Made on the stack by the outermost parse; when it goes,
// the stream stands after what was read, with its line counter brought along.
class CQZ_ParserInput
{
public:
    static constexpr int32_t kEnd = -1;

    explicit CQZ_ParserInput(CQZ_Stream& stream);
    ~CQZ_ParserInput();
    CQZ_ParserInput(const CQZ_ParserInput&) = delete;
    CQZ_ParserInput& operator=(const CQZ_ParserInput&) = delete;

    CQZ_Stream& GetStream() const { return mStream; }
    bool AtEnd() const { return mPosition >= mLength; }
    int32_t Peek() const { return AtEnd() ? kEnd : At(mPosition); }
    int32_t PeekAt(int32_t ahead) const { return mPosition + ahead < mLength ? At(mPosition + ahead) : kEnd; }
    int32_t Get()
    {
        if (AtEnd())
            return kEnd;
        const wchar_t c = At(mPosition++);
        if (c == L'\n')
            ++mLine;
        return c;
    }
    void Skip(int32_t count);
    // Whether the next characters spell the lower-case ASCII text in any case; the second steps
    // over them when they do.
    bool Follows(const wchar_t* lower) const;
    bool SkipIfFollows(const wchar_t* lower);
    // Every character up to the end text (lower-case ASCII, met in any case), which is consumed.
    void ReadUpTo(const wchar_t* lowerEnd, CQZ_String& text);
    // The units that end a run (a zero unit always does), as flags and as at most kMostUnits rows of
    // sixteen copies, so that 8-bit input is compared sixteen units at a time with rows loaded as they
    // lie: a page's names and values are runs, most of them shorter than a step.
    class CRunStops
    {
    public:
        static constexpr int32_t kMostUnits = 7;
        static constexpr int32_t kRowUnits = 16;

        constexpr explicit CRunStops(const char* units) : mFlags(units)
        {
            for (; *units; ++units, ++mCount)
                for (int32_t i = 0; i < kRowUnits; ++i)
                    mRows[mCount][i] = *units;
        }
        const CQZ_Stream::CStops& GetFlags() const { return mFlags; }
        int32_t GetCount() const { return mCount; }
        const char* GetRow(int32_t index) const { return mRows[index]; }

    private:
        CQZ_Stream::CStops mFlags;
        alignas(16) char mRows[kMostUnits][kRowUnits] = {};
        int32_t mCount = 0;
    };
    // Appends the characters up to the first that `stops` has (a zero unit always stops) or the end,
    // stepping over them, line feeds among them counted: a name or value in one piece, not a call
    // per character.
    void ReadRun(CQZ_String& text, const CRunStops& stops);
    // ReadRun for 8-bit input without a text: `units` is set to where the run lies in the input, valid
    // as long as the input. Answers -1, having read nothing, for UTF-16 input.
    int32_t ReadRunInPlace(const CRunStops& stops, const uint8_t*& units);
    // Flags for the units 0-255 that end a plain text; a unit above 255 never does. Of the units 32 to
    // 127 only "&" and "<" may stop: 8-bit text is stepped over sixteen units at a time where none of
    // them is below 32, above 127, one of those two or a space to collapse.
    struct CTextStops
    {
        bool mStops[256];

        constexpr bool StopsOnlyAtStepped() const
        {
            for (int32_t c = L' '; c < 128; ++c)
                if (mStops[c] && c != L'&' && c != L'<')
                    return false;
            return true;
        }
    };
    // Copies the units from the position up to the first that `stops` has, at most `capacity`, into
    // `out`, stepping over them; when `collapse`, a space after a space (`last` is the unit before the
    // first) is stepped over but not copied. The stops must include the line feed: no line is counted.
    // Answers how many units went into `out`.
    int32_t ReadText(wchar_t* out, int32_t capacity, const CTextStops& stops, bool collapse, int32_t& last);
    // A "<" that opens mark-up: one followed by a letter, "/", "!" or "?". Any other "<" is text, as
    // every reader takes it.
    bool AtMarkup() const
    {
        if (Peek() != L'<')
            return false;
        const int32_t next = PeekAt(1);
        return (next >= L'a' && next <= L'z') || (next >= L'A' && next <= L'Z') || next == L'/' || next == L'!' || next == L'?';
    }
    // Tab, LF, CR and space.
    static bool IsWhite(int32_t c) { return c == L'\t' || c == L'\n' || c == L'\r' || c == L' '; }
    // Most calls meet no white space: they return here, without a call.
    void SkipWhite()
    {
        if (IsWhite(Peek()))
            SkipWhiteRun();
    }
    // White space up to and including one line end (CR, LF or CR LF).
    void SkipLineEnd();

    // Lines are counted from 0 by the LFs read; a return to the mark takes the line back too.
    int32_t GetLine() const { return mLine; }
    int32_t GetPosition() const { return mPosition; }
    void SetMark()
    {
        mMark = mPosition;
        mMarkLine = mLine;
    }
    void ReturnToMark()
    {
        mPosition = mMark;
        mLine = mMarkLine;
    }
    // Back to a position read before, with the line counted there.
    void Seek(int32_t position, int32_t line)
    {
        mPosition = position;
        mLine = line;
    }

    // Where comments end: no "-->" follows this position, so an unterminated comment after it
    // need not look again.
    int32_t GetNoCommentEndFrom() const { return mNoCommentEndFrom; }
    void SetNoCommentEndFrom(int32_t position) { mNoCommentEndFrom = position; }

    // Set once the parse has said that it drops start tags nested too deep.
    bool HasReportedDepth() const { return mReportedDepth; }
    void SetReportedDepth() { mReportedDepth = true; }
    // Set once the parse has said that a chapter cannot open where it stands.
    bool HasReportedNestedChapter() const { return mReportedNestedChapter; }
    void SetReportedNestedChapter() { mReportedNestedChapter = true; }

private:
    wchar_t At(int32_t index) const { return mWide ? UnitAt<true>(index) : UnitAt<false>(index); }
    template <bool kWide>
    wchar_t UnitAt(int32_t index) const
    {
        return kWide ? static_cast<wchar_t>(mBytes[2 * index] | (mBytes[2 * index + 1] << 8)) : mBytes[index];
    }
    // Where the run that goes on at `end` ends, with the line feeds from `end` on added to `lineFeeds`.
    template <bool kWide>
    int32_t RunEndFrom(int32_t end, const CRunStops& stops, int32_t& lineFeeds) const;
    // ReadRunInPlace past what its first step found: steps to the end of the run that goes on at `end`,
    // answering its length from the position.
    __attribute__((noinline)) int32_t SkipRunFrom(int32_t end, const CRunStops& stops);
    void SkipWhiteRun();
    template <bool kWide>
    int32_t ReadTextOf(wchar_t* out, int32_t capacity, const CTextStops& stops, bool collapse, int32_t& last);

    CQZ_Stream& mStream;
    std::vector<uint8_t> mRead; // a file's rest; memory streams are read in place
    const uint8_t* mBytes = nullptr;
    bool mWide;
    bool mInPlace;
    int32_t mLength = 0;
    int32_t mPosition = 0;
    int32_t mLine;
    int32_t mMark = 0;
    int32_t mMarkLine = 0;
    int32_t mNoCommentEndFrom;
    bool mReportedDepth = false;
    bool mReportedNestedChapter = false;
};
