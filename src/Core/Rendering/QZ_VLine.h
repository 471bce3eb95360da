// CQZ_VLine: one line of a text frame, as far as the frames inside it reach their text frame through it.
#pragma once

#include "QZ_Object.h"
#include "QZ_Point.h"

class CQZ_VFrame_S_Text;

// The line lives in its text frame's line array; its origin is in the text frame's content
// coordinates, and the frames it holds are placed in the line's own coordinates.
class CQZ_VLine : public CQZ_Exportable
{
public:
    explicit CQZ_VLine(CQZ_VFrame_S_Text* frame) : moFrame(frame) {}

    CQZ_VFrame_S_Text* GetFrame() const { return moFrame; }
    float GetX() const { return mX; }
    float GetY() const { return mY; }
    void SetPosition(float x, float y)
    {
        mX = x;
        mY = y;
    }

    // From line to text-frame coordinates (adds the origin), and back.
    void ToFrameCoordinates(CQZ_Point& point) const;
    void FromFrameCoordinates(CQZ_Point& point) const;

private:
    CQZ_VFrame_S_Text* moFrame;
    float mX = 0.0f;
    float mY = 0.0f;
};
