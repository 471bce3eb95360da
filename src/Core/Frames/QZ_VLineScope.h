// CQZ_VLineScope: a line's hold on a frame context for one pass: the context's current line and origin, put back when it ends.
#pragma once

#include "QZ_Point.h"

class CQZ_VFrameContext;
class CQZ_VLine;

// Sets the line as current and moves the origin to it; the runs are then reached by MoveTo their
// x. Every exit of a line pass restores both through the destructor.
class CQZ_VLineScope
{
public:
    CQZ_VLineScope(CQZ_VLine& line, CQZ_VFrameContext& context);
    ~CQZ_VLineScope();
    CQZ_VLineScope(const CQZ_VLineScope&) = delete;
    CQZ_VLineScope& operator=(const CQZ_VLineScope&) = delete;

    // The origin at x in line coordinates.
    void MoveTo(float x);
    // The editor's work was cancelled; the pass notes that it saw it and stops.
    bool IsAborted() const;

private:
    CQZ_VFrameContext& mContext;
    CQZ_VLine* mSavedLine;
    CQZ_Point mSavedOrigin;
    CQZ_Point mLineOrigin;
};
