// CQZ_VLine: the conversions between a line's coordinates and its text frame's.
#include "QZ_VLine.h"

void CQZ_VLine::ToFrameCoordinates(CQZ_Point& point) const
{
    point = CQZ_Point(point.GetX() + mX, point.GetY() + mY);
}

void CQZ_VLine::FromFrameCoordinates(CQZ_Point& point) const
{
    point = CQZ_Point(point.GetX() - mX, point.GetY() - mY);
}
