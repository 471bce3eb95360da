// The Windows part of CQZ_Rect: conversion to a RECT of whole pixels.
#include <cmath>

#include "QP_Windows.h"
#include "QZ_Rect.h"

void CQZ_Rect::ToRECT(tagRECT& rect) const
{
    rect.left = static_cast<LONG>(std::floor(mX + 0.5f));
    rect.top = static_cast<LONG>(std::floor(mY + 0.5f));
    rect.right = static_cast<LONG>(std::floor(GetRight() + 0.5f));
    rect.bottom = static_cast<LONG>(std::floor(GetBottom() + 0.5f));
}
