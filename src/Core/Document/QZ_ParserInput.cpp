// CQZ_ParserInput: taking the rest of a stream in place or reading it at once, and handing the position back.
#include "QZ_ParserInput.h"

#include <climits>
#include <cstdint>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "QZ_Stream.h"
#include "QZ_String.h"

namespace {

constexpr int32_t kPiece = 64 * 1024;
constexpr int32_t kStep = 16;

// Copies 8-bit units as UTF-16 ones, sixteen at a time while sixteen are left and there is room for
// them, up to the first that the text loop must look at: one below 32 or above 127 (where its stops
// lie), "&", "<", or with `collapse` a space after a space. Answers how many went, with `previous`
// set to the last of them; 0 where the machine has no 16-byte steps.
int32_t CopySteppedUnits(const uint8_t* from, int32_t available, wchar_t* out, int32_t room, bool collapse,
                         int32_t& previous)
{
#if defined(__SSE2__) && __SIZEOF_WCHAR_T__ == 2
    const __m128i zero = _mm_setzero_si128();
    int32_t copied = 0;
    while (copied + kStep <= available && copied + kStep <= room) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + copied));
        // Compared as signed bytes, the units above 127 are below 32 too.
        const __m128i looked = _mm_or_si128(_mm_cmplt_epi8(units, _mm_set1_epi8(' ')),
                                            _mm_or_si128(_mm_cmpeq_epi8(units, _mm_set1_epi8('&')),
                                                         _mm_cmpeq_epi8(units, _mm_set1_epi8('<'))));
        uint32_t mask = static_cast<uint32_t>(_mm_movemask_epi8(looked));
        if (collapse) {
            const uint32_t spaces = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(units, _mm_set1_epi8(' '))));
            mask |= spaces & ((spaces << 1) | (previous == L' ' ? 1u : 0u));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + copied), _mm_unpacklo_epi8(units, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + copied + kStep / 2), _mm_unpackhi_epi8(units, zero));
        const int32_t plain = mask ? __builtin_ctz(mask) : kStep;
        copied += plain;
        if (plain > 0)
            previous = from[copied - 1];
        if (mask)
            break;
    }
    return copied;
#else
    (void)from, (void)available, (void)out, (void)room, (void)collapse, (void)previous;
    return 0;
#endif
}

#if defined(__SSE2__)
// The units of a step that stop a run, as bits: a zero unit or one of the first kCount rows.
template <int32_t kCount>
uint32_t StepStops(__m128i units, const __m128i* rows)
{
    __m128i found = _mm_cmpeq_epi8(units, _mm_setzero_si128());
    for (int32_t i = 0; i < kCount; ++i)
        found = _mm_or_si128(found, _mm_cmpeq_epi8(units, rows[i]));
    return static_cast<uint32_t>(_mm_movemask_epi8(found));
}

// Adds the line feeds of a step before its first stop (`stops` as StepStops gives them).
void CountStepFeeds(__m128i units, uint32_t stops, int32_t& lineFeeds)
{
    uint32_t feeds = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(units, _mm_set1_epi8('\n'))));
    if (stops)
        feeds &= (1u << __builtin_ctz(stops)) - 1;
    // Line feeds are rare in values: most steps count none, and a count by bits makes no call (this
    // machine's baseline has no instruction for it), so the run's first step keeps no registers.
    for (; feeds; feeds &= feeds - 1)
        ++lineFeeds;
}

// The steps after the first, with the rows held in registers.
template <int32_t kCount, bool kCountsFeeds>
int32_t SteppedRunUnitsOf(const uint8_t* from, int32_t available, const CQZ_ParserInput::CRunStops& stops,
                          int32_t& lineFeeds)
{
    __m128i rows[kCount];
    for (int32_t i = 0; i < kCount; ++i)
        rows[i] = _mm_load_si128(reinterpret_cast<const __m128i*>(stops.GetRow(i)));
    int32_t passed = 0;
    for (; passed + kStep <= available; passed += kStep) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + passed));
        const uint32_t mask = StepStops<kCount>(units, rows);
        if (kCountsFeeds)
            CountStepFeeds(units, mask, lineFeeds);
        if (mask)
            return passed + __builtin_ctz(mask);
    }
    return passed;
}

template <bool kCountsFeeds>
int32_t SteppedRunUnitsCounting(const uint8_t* from, int32_t available, const CQZ_ParserInput::CRunStops& stops,
                                int32_t& lineFeeds)
{
    // A row past the count holds zero units, which stop a run anyway: the loop for the most rows
    // serves every count the scanner has no loop of its own for.
    static_assert(CQZ_ParserInput::CRunStops::kMostUnits == 7, "the largest step loop compares every row");
    switch (stops.GetCount()) {
    case 2:
        return SteppedRunUnitsOf<2, kCountsFeeds>(from, available, stops, lineFeeds);
    case 3:
        return SteppedRunUnitsOf<3, kCountsFeeds>(from, available, stops, lineFeeds);
    case 5:
        return SteppedRunUnitsOf<5, kCountsFeeds>(from, available, stops, lineFeeds);
    case 6:
        return SteppedRunUnitsOf<6, kCountsFeeds>(from, available, stops, lineFeeds);
    default:
        return SteppedRunUnitsOf<7, kCountsFeeds>(from, available, stops, lineFeeds);
    }
}
#endif

// The 8-bit units before the first of the stops (or a zero unit), sixteen at a time while sixteen are
// left, with the line feeds among them added to `lineFeeds` in the same steps; the rest, up to fifteen,
// are left to the unit loop. Made for each count of stops, so that the compares are unrolled; runs that
// stop at line feeds hold none to count.
int32_t SteppedRunUnits(const uint8_t* from, int32_t available, const CQZ_ParserInput::CRunStops& stops,
                        int32_t& lineFeeds)
{
#if defined(__SSE2__)
    if (stops.GetFlags().HasLineFeed())
        return SteppedRunUnitsCounting<false>(from, available, stops, lineFeeds);
    return SteppedRunUnitsCounting<true>(from, available, stops, lineFeeds);
#else
    (void)from, (void)available, (void)stops, (void)lineFeeds;
    return 0;
#endif
}

// How far the first step of a run goes: to its first stop, or all sixteen units when it holds none, with
// its line feeds before that added to `lineFeeds`; -1 when fewer than sixteen are left. Most runs end
// here, so it compares with every row where they lie, whatever the count (the rows past it hold zero
// units, which stop anyway): no choice made by the count, and no register that Win64 keeps for the caller.
inline int32_t FirstStepRunUnits(const uint8_t* from, int32_t available, const CQZ_ParserInput::CRunStops& stops,
                                 int32_t& lineFeeds)
{
#if defined(__SSE2__)
    if (available < kStep)
        return -1;
    const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const uint32_t mask = StepStops<CQZ_ParserInput::CRunStops::kMostUnits>(
        units, reinterpret_cast<const __m128i*>(stops.GetRow(0)));
    if (!stops.GetFlags().HasLineFeed())
        CountStepFeeds(units, mask, lineFeeds);
    return mask ? __builtin_ctz(mask) : kStep;
#else
    (void)from, (void)available, (void)stops, (void)lineFeeds;
    return -1;
#endif
}

} // namespace

CQZ_ParserInput::CQZ_ParserInput(CQZ_Stream& stream)
    : mStream(stream), mWide(!stream.IsEightBitInput()), mInPlace(stream.IsMemory() && stream.GetMemoryBuffer()),
      mLine(stream.GetLine()), mNoCommentEndFrom(INT_MAX)
{
    const int32_t unit = mWide ? 2 : 1;
    if (mInPlace) {
        const int32_t start = stream.GetPosition();
        mBytes = stream.GetMemoryBuffer() + start;
        mLength = (stream.GetByteLength() - start) / unit;
        return;
    }
    std::vector<uint8_t> piece(kPiece);
    for (int32_t count; (count = stream.ReadBytes(piece.data(), kPiece)) > 0;)
        mRead.insert(mRead.end(), piece.begin(), piece.begin() + count);
    mBytes = mRead.data();
    mLength = static_cast<int32_t>(mRead.size()) / unit;
    // An odd last byte of a 16-bit stream is no character; the stream keeps it unread.
    if (static_cast<int32_t>(mRead.size()) % unit)
        stream.SeekRelative(-1);
}

CQZ_ParserInput::~CQZ_ParserInput()
{
    const int32_t unit = mWide ? 2 : 1;
    mStream.SeekRelative(mInPlace ? mPosition * unit : -(mLength - mPosition) * unit);
    mStream.SetLine(mLine);
}

// One loop for each unit size, that tests a flag per unit, after the sixteen-unit steps over 8-bit input.
template <bool kWide>
int32_t CQZ_ParserInput::RunEndFrom(int32_t end, const CRunStops& stops, int32_t& lineFeeds) const
{
    // Counted apart: the caller's counter may be this input's own, which the loop would read again.
    int32_t feeds = 0;
    if (!kWide)
        end += SteppedRunUnits(mBytes + end, mLength - end, stops, feeds);
    for (wchar_t unit; end < mLength && !stops.GetFlags().Has(unit = UnitAt<kWide>(end)); ++end)
        feeds += unit == L'\n';
    lineFeeds += feeds;
    return end;
}

void CQZ_ParserInput::ReadRun(CQZ_String& text, const CRunStops& stops)
{
    const uint8_t* eightBit = nullptr;
    const int32_t count = ReadRunInPlace(stops, eightBit);
    if (count > 0)
        text.AppendEightBit(eightBit, count);
    if (count >= 0)
        return;
    const int32_t start = mPosition;
    mPosition = RunEndFrom<true>(start, stops, mLine);
    if (mPosition == start)
        return;
    // UTF-16 of this machine's order, on a unit boundary, is taken as it lies.
    if (reinterpret_cast<uintptr_t>(mBytes) % alignof(wchar_t) == 0) {
        text.AppendUnits(reinterpret_cast<const wchar_t*>(mBytes) + start, mPosition - start);
        return;
    }
    constexpr int32_t kPiece = 64;
    wchar_t piece[kPiece];
    for (int32_t at = start; at < mPosition;) {
        int32_t filled = 0;
        for (; filled < kPiece && at < mPosition; ++filled, ++at)
            piece[filled] = At(at);
        text.AppendUnits(piece, filled);
    }
}

// Most runs end within their first sixteen units: they are read here without a call, and with no
// register to keep for one.
int32_t CQZ_ParserInput::ReadRunInPlace(const CRunStops& stops, const uint8_t*& units)
{
    if (mWide)
        return -1;
    units = mBytes + mPosition;
    const int32_t stepped = FirstStepRunUnits(units, mLength - mPosition, stops, mLine);
    if (stepped < 0 || stepped == kStep)
        return SkipRunFrom(stepped < 0 ? mPosition : mPosition + kStep, stops);
    mPosition += stepped;
    return stepped;
}

int32_t CQZ_ParserInput::SkipRunFrom(int32_t end, const CRunStops& stops)
{
    const int32_t start = mPosition;
    mPosition = RunEndFrom<false>(end, stops, mLine);
    return mPosition - start;
}

int32_t CQZ_ParserInput::ReadText(wchar_t* out, int32_t capacity, const CTextStops& stops, bool collapse,
                                  int32_t& last)
{
    return mWide ? ReadTextOf<true>(out, capacity, stops, collapse, last)
                 : ReadTextOf<false>(out, capacity, stops, collapse, last);
}

template <bool kWide>
int32_t CQZ_ParserInput::ReadTextOf(wchar_t* out, int32_t capacity, const CTextStops& stops, bool collapse,
                                    int32_t& last)
{
    int32_t count = 0;
    int32_t position = mPosition;
    int32_t previous = last;
    // Steps are tried again after an ASCII unit only: in text of other scripts a step would seldom go far.
    bool step = !kWide;
    for (; count < capacity && position < mLength; ++position) {
        if (step) {
            const int32_t stepped = CopySteppedUnits(mBytes + position, mLength - position, out + count,
                                                     capacity - count, collapse, previous);
            count += stepped;
            position += stepped;
            if (count == capacity || position == mLength)
                break;
        }
        const wchar_t c = UnitAt<kWide>(position);
        if (c < 256 && stops.mStops[c])
            break;
        step = !kWide && c < 128;
        if (c == L' ' && previous == L' ' && collapse)
            continue;
        out[count++] = c;
        previous = c;
    }
    mPosition = position;
    last = previous;
    return count;
}

bool CQZ_ParserInput::Follows(const wchar_t* lower) const
{
    for (int32_t i = 0; lower[i]; ++i) {
        if (mPosition + i >= mLength)
            return false;
        wchar_t c = At(mPosition + i);
        if (c >= L'A' && c <= L'Z')
            c = static_cast<wchar_t>(c - L'A' + L'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

bool CQZ_ParserInput::SkipIfFollows(const wchar_t* lower)
{
    if (!Follows(lower))
        return false;
    for (; *lower; ++lower)
        Get();
    return true;
}

void CQZ_ParserInput::ReadUpTo(const wchar_t* lowerEnd, CQZ_String& text)
{
    while (!AtEnd()) {
        if (Peek() == lowerEnd[0] && SkipIfFollows(lowerEnd))
            return;
        text.AppendChar(static_cast<wchar_t>(Get()));
    }
}

void CQZ_ParserInput::Skip(int32_t count)
{
    for (int32_t i = 0; i < count && Get() != kEnd; ++i) {
    }
}

void CQZ_ParserInput::SkipWhiteRun()
{
    while (IsWhite(Peek()))
        Get();
}

void CQZ_ParserInput::SkipLineEnd()
{
    for (int32_t c; IsWhite(c = Peek());) {
        Get();
        if (c == L'\n')
            return;
        if (c == L'\r') {
            if (Peek() == L'\n')
                Get();
            return;
        }
    }
}
