// Tab stops and tab-stop lists: comparison and copying.
#include "QZ_VTabStop.h"

#include "QZ_CSSUnits.h"

namespace {

const wchar_t* const kKindNames[] = {L"left", L"right", L"center", L"decimal", L"bar"};
const wchar_t* const kLeaderNames[] = {L"normal", L"dotted", L"dashed", L"underlined"};

template <size_t N>
const wchar_t* NameOf(const wchar_t* const (&names)[N], int32_t code)
{
    return code >= 0 && static_cast<size_t>(code) < N ? names[code] : names[0];
}

} // namespace

bool CQZ_VTabStop::Equals(const CQZ_VTabStop& other) const
{
    return mType == other.mType && mLeader == other.mLeader && mLength.Equals(other.mLength) &&
           mDecimalCharacter == other.mDecimalCharacter && mRepeat == other.mRepeat && mPosition == other.mPosition;
}

void CQZ_VTabStop::FormatCSS(CQZ_String& out) const
{
    CQZ_String position;
    QZ_FormatCSSLength(mLength.mNumber, mLength.mUnit, position);
    out.Format(L"tab-stop(%s, %s", NameOf(kKindNames, mType), NameOf(kLeaderNames, mLeader));
    if (mRepeat)
        out += L", repeat";
    out += L", ";
    out += position;
    if (mType == kDecimal) {
        out += L", '";
        out += mDecimalCharacter;
        out += L"'";
    }
    out += L")";
}

CQZ_VTabStopList::CQZ_VTabStopList() : mStops(true) {}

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

void CQZ_VTabStopList::Add(CQZ_VTabStop* stop)
{
    mStops.Add(stop);
}

void CQZ_VTabStopList::FormatCSS(CQZ_String& out) const
{
    out.Empty();
    for (int32_t i = 0; i < GetSize(); ++i) {
        CQZ_String stop;
        GetAt(i)->FormatCSS(stop);
        if (i > 0)
            out += L" ";
        out += stop;
    }
}
