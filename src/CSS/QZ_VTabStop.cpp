// Tab stops and tab-stop lists: positions, the next-stop search, repeat expansion, sorting and the text form.
#include "QZ_VTabStop.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "QZ_CSSUnits.h"

namespace {

const wchar_t* const kKindNames[] = {L"left", L"right", L"center", L"decimal", L"bar"};
const wchar_t* const kLeaderNames[] = {L"normal", L"dotted", L"dashed", L"underlined"};

template <size_t N>
const wchar_t* NameOf(const wchar_t* const (&names)[N], int32_t code)
{
    return code >= 0 && static_cast<size_t>(code) < N ? names[code] : names[0];
}

bool IsPlainNumber(const CQZ_CSSLength& length)
{
    return length.mUnit == QZ_CSS_VALUE_EMPTY || length.mUnit == QZ_CSS_VALUE_NUMBER;
}

// The smallest multiple of a positive interval that lies beyond x; 0 for a negative x. Computed,
// not counted up to, so that no interval is too small to pass x.
float NextMultiple(float interval, float x)
{
    if (x < 0.0f)
        return 0.0f;
    double next = (std::floor(static_cast<double>(x) / interval) + 1.0) * interval;
    float result = static_cast<float>(next);
    return result > x ? result : std::nextafter(x, HUGE_VALF);
}

// A Shell sort with the gaps 1, 4, 13, 40, ...: the first gap is the member above the count,
// divided by 3. The order it leaves stops at equal positions in is part of the layout, so the
// list's own sort and the placed copies share it.
template <typename Item, typename Position>
void ShellSort(std::vector<Item>& items, Position position)
{
    const size_t count = items.size();
    size_t gap = 1;
    while (gap <= count)
        gap = 3 * gap + 1;
    for (gap /= 3; gap > 0; gap /= 3) {
        for (size_t i = gap; i < count; ++i) {
            Item moving = items[i];
            size_t j = i;
            for (; j >= gap && position(moving) < position(items[j - gap]); j -= gap)
                items[j] = items[j - gap];
            items[j] = moving;
        }
    }
}

} // namespace

CQZ_VTabStop::CQZ_VTabStop(int32_t type, float points)
    : mType(type), mLength(points, QZ_CSS_VALUE_PT), mPosition(points)
{
}

bool CQZ_VTabStop::Equals(const CQZ_VTabStop& other) const
{
    return mType == other.mType && mLeader == other.mLeader && mLength.Equals(other.mLength) &&
           mDecimalCharacter == other.mDecimalCharacter && mRepeat == other.mRepeat && mPosition == other.mPosition;
}

void CQZ_VTabStop::ComputePosition(float characterWidth, float referenceWidth)
{
    if (mRepeat && IsPlainNumber(mLength))
        mPosition = mLength.mNumber * characterWidth;
    else
        mPosition = mLength.ToPoints(referenceWidth);
}

void CQZ_VTabStop::WriteText(CQZ_String& out) const
{
    CQZ_String length;
    QZ_FormatCSSLength(mLength.mNumber, mLength.mUnit, length);
    out.Format(L"tab-stop(%s, %s", NameOf(kKindNames, mType), NameOf(kLeaderNames, mLeader));
    if (mRepeat)
        out += L", repeat";
    out += L", ";
    out += length;
    if (mType == kDecimal) {
        out += L", '";
        out += mDecimalCharacter;
        out += L"'";
    }
    out += L")";
}

CQZ_VTabStopList::CQZ_VTabStopList(const CQZ_VTabStopList& other)
    : mStops(other.mStops), mReferenceWidth(other.mReferenceWidth), mHasBarStops(other.mHasBarStops)
{
}

CQZ_VTabStopList& CQZ_VTabStopList::operator=(const CQZ_VTabStopList& other)
{
    if (this == &other)
        return *this;
    mStops = other.mStops;
    mReferenceWidth = other.mReferenceWidth;
    mHasBarStops = other.mHasBarStops;
    return *this;
}

std::vector<CQZ_VTabStop> CQZ_VTabStopList::Place(float characterWidth, float referenceWidth) const
{
    std::vector<CQZ_VTabStop> placed;
    placed.reserve(static_cast<size_t>(GetSize()));
    for (int32_t i = 0; i < GetSize(); ++i)
        placed.push_back(*GetAt(i));
    if (referenceWidth == mReferenceWidth)
        return placed;
    for (CQZ_VTabStop& stop : placed)
        stop.ComputePosition(characterWidth, referenceWidth);
    ShellSort(placed, [](const CQZ_VTabStop& stop) { return stop.mPosition; });
    return placed;
}

// A repeating stop whose interval is not above 0 gives no stop.
bool CQZ_VTabStopList::GetNextStop(CQZ_VTabStop& stop, float x, float characterWidth, float referenceWidth) const
{
    for (const CQZ_VTabStop& candidate : Place(characterWidth, referenceWidth)) {
        if (candidate.mType == CQZ_VTabStop::kBar)
            continue;
        if (candidate.mRepeat) {
            if (!(candidate.mPosition > 0.0f))
                return false;
            stop = candidate;
            stop.mPosition = NextMultiple(candidate.mPosition, x);
            return true;
        }
        if (candidate.mPosition > x) {
            stop = candidate;
            return true;
        }
    }
    return false;
}

bool CQZ_VTabStopList::Equals(const CQZ_VTabStopList& other) const
{
    if (GetSize() != other.GetSize() || mReferenceWidth != other.mReferenceWidth || mHasBarStops != other.mHasBarStops)
        return false;
    for (int32_t i = 0; i < GetSize(); ++i)
        if (!GetAt(i)->Equals(*other.GetAt(i)) || GetAt(i)->mGenerated != other.GetAt(i)->mGenerated)
            return false;
    return true;
}

void CQZ_VTabStopList::Rescale(float characterWidth, float referenceWidth)
{
    if (referenceWidth == mReferenceWidth)
        return;
    mReferenceWidth = referenceWidth;
    mStops.ForEach([=](CQZ_VTabStop* stop) { stop->ComputePosition(characterWidth, referenceWidth); });
    Sort();
}

// A repeating stop whose interval is not above 0 expands to nothing.
void CQZ_VTabStopList::ExpandRepeat(float characterWidth, float width)
{
    mReferenceWidth = width;
    int32_t at = 0;
    while (at < GetSize() && !(GetAt(at)->mRepeat && !GetAt(at)->mGenerated))
        ++at;
    if (at == GetSize())
        return;
    CQZ_VTabStop* repeating = GetAt(at);
    repeating->ComputePosition(characterWidth, width);
    float interval = repeating->mPosition;
    mStops.RemoveAt(at);
    if (interval > 0.0f) {
        double fitting = std::floor(static_cast<double>(width) / interval);
        int32_t count = static_cast<int32_t>(std::clamp(fitting, 0.0, static_cast<double>(kMaxExpandedStops)));
        for (int32_t n = 0; n < count; ++n) {
            CQZ_VTabStop* generated = repeating->Clone();
            generated->mRepeat = false;
            generated->mGenerated = true;
            generated->mPosition = n * interval;
            generated->mLength = CQZ_CSSLength(generated->mPosition, QZ_CSS_VALUE_PT);
            mStops.Add(generated);
        }
    }
    delete repeating;
    Sort();
}

void CQZ_VTabStopList::Sort()
{
    std::vector<CQZ_VTabStop*> stops;
    stops.reserve(static_cast<size_t>(GetSize()));
    for (int32_t i = 0; i < GetSize(); ++i)
        stops.push_back(GetAt(i));
    ShellSort(stops, [](const CQZ_VTabStop* stop) { return stop->mPosition; });
    for (size_t i = 0; i < stops.size(); ++i)
        mStops.SetAtGrow(static_cast<int32_t>(i), stops[i]);
}

void CQZ_VTabStopList::WriteText(CQZ_String& out) const
{
    out.Empty();
    for (int32_t i = 0; i < GetSize(); ++i) {
        CQZ_String stop;
        GetAt(i)->WriteText(stop);
        if (i > 0)
            out += L" ";
        out += stop;
    }
}
