// CQZ_VLine and CQZ_VRun: construction and destruction, runs and metric pairs, run widths and coordinate conversions.
#include "QZ_VLine.h"

#include <algorithm>

#include "QZ_VFrameMessage.h"
#include "QZ_VFrame_S_Text.h"

namespace
{
struct RunKindRow
{
    int32_t mKind;
    const wchar_t* mName;
};

const RunKindRow kRunKinds[] = {
    {CQZ_VRun::kKindText, L"text"},
    {CQZ_VRun::kKindSpaces, L"spaces"},
    {CQZ_VRun::kKindNoBreakSpaces, L"nobreakspaces"},
    {CQZ_VRun::kKindTab, L"tab"},
    {CQZ_VRun::kKindBreak, L"break"},
    {CQZ_VRun::kKindNewline, L"newline"},
    {CQZ_VRun::kKindSoftHyphen, L"softhyphen"},
    {CQZ_VRun::kKindHyphenMark, L"hyphenmark"},
    {CQZ_VRun::kKindObject, L"object"},
};
} // namespace

const wchar_t* CQZ_VRun::GetKindName(int32_t kind)
{
    for (const RunKindRow& row : kRunKinds)
        if (row.mKind == kind)
            return row.mName;
    return L"unknown";
}

CQZ_VRunExtra& CQZ_VRun::GetExtra()
{
    if (!moExtra)
        moExtra = new CQZ_VRunExtra;
    return *moExtra;
}

CQZ_VLine::~CQZ_VLine() = default;

void CQZ_VLine::UnpackFrame() const
{
    moFrame->UnpackLines();
}

void CQZ_VLine::DeleteRunsFrom(int32_t index)
{
    UnpackIfPacked();
    mRuns.TruncateTo(index);
}

CQZ_VRun* CQZ_VLine::AppendRun()
{
    UnpackIfPacked();
    return &mRuns.Append();
}

int32_t CQZ_VLine::FindOrAddMetricPair(float boxHeight, float descent)
{
    UnpackIfPacked();
    for (int32_t i = 0; i < mMetrics.GetSize(); ++i) {
        const CQZ_VMetricPair& pair = GetMetricPair(i);
        if (pair.mBoxHeight == boxHeight && pair.mDescent == descent)
            return i;
    }
    CQZ_VMetricPair& pair = mMetrics.Append();
    pair.mBoxHeight = boxHeight;
    pair.mDescent = descent;
    return mMetrics.GetSize() - 1;
}

void CQZ_VLine::ToFrameCoordinates(CQZ_Point& point) const
{
    point = CQZ_Point(point.GetX() + mX, point.GetY() + mY);
}

void CQZ_VLine::FromFrameCoordinates(CQZ_Point& point) const
{
    point = CQZ_Point(point.GetX() - mX, point.GetY() - mY);
}

// The column query is the line's own; any other message goes to the runs until one handles it.
bool CQZ_VLine::HandleMessage(CQZ_VFrameMessage& message)
{
    if (message.GetCode() == CQZ_VFrameMessage::kAlignPrefixWidth) {
        message.SetValue(std::max(message.GetValue(), mAlignPrefixWidth));
        return false;
    }
    for (int32_t i = 0; i < GetRunCount() && !message.IsHandled(); ++i)
        GetRun(i)->HandleMessage(message);
    return message.IsHandled();
}
