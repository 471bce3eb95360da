// CQZ_CSSLengthRect: a rectangle of four CSS lengths (x, y, width, height), resolved against a reference size.
#pragma once

#include "QZ_CSSLength.h"
#include "QZ_Rect.h"

class CQZ_CSSLengthRect
{
public:
    // x and width resolve against the reference width, y and height against the reference height.
    void ToPoints(float referenceWidth, float referenceHeight, CQZ_Rect& out) const
    {
        out = CQZ_Rect(mX.ToPoints(referenceWidth), mY.ToPoints(referenceHeight), mWidth.ToPoints(referenceWidth),
                       mHeight.ToPoints(referenceHeight));
    }

    CQZ_CSSLength mX;
    CQZ_CSSLength mY;
    CQZ_CSSLength mWidth;
    CQZ_CSSLength mHeight;
};
