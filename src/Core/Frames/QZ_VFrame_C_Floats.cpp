// CQZ_VFrame: the float, clear and prefix-frame steps layout calls, in the form they take while floats are not placed.
#include "QZ_VFrame.h"

// Until floats are placed by the flow root, no frame waits for it and every float stays in the flow.
bool CQZ_VFrame::NeedsFloatPlacement(CQZ_VFrameContext_S_Layout&)
{
    return false;
}

bool CQZ_VFrame::IsSimpleFloat(CQZ_VFrameContext_S_Layout&)
{
    return false;
}

void CQZ_VFrame::PlaceFloatOrClear(CQZ_VFrame*, CQZ_VLayoutPass&)
{
}

void CQZ_VFrame::ApplyClearTo(CQZ_VFrame*, CQZ_VLayoutPass&)
{
}

void CQZ_VFrame::BuildClearBand(CQZ_VLayoutPass&, CQZ_Rect&, CQZ_Rect&, const CQZ_CSSClearValue&)
{
}

void CQZ_VFrame::LayoutPrefixFrame(CQZ_VLayoutPass&)
{
}

void CQZ_VFrame::CheckPrefixFrame(CQZ_VLayoutPass&)
{
}
