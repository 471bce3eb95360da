// CQZ_VFrameContext_S_Update: the frame context that finds what changed by itself since the last drawing.
#pragma once

#include <cstdint>

#include "QZ_IntArray.h"
#include "QZ_VFrameContext.h"

class CQZ_VHighlight;

// Blinking text (mode 1) and due animation steps (mode 2) report their rectangles into the target
// highlight; pictures whose size changed (mode 3, and the size check of mode 2) report the content
// position to lay out again and end the walk, other changed pictures their old rectangle into the
// union. With no clip rectangle nothing is collected.
class CQZ_VFrameContext_S_Update : public CQZ_VFrameContext
{
public:
    enum Mode : int32_t
    {
        kBlink = 1,
        kAnimation = 2,
        kResizedPictures = 3,
    };

    CQZ_VFrameContext_S_Update(CQZ_DocumentContext* documentContext, int32_t mode);
    ~CQZ_VFrameContext_S_Update() override;

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextUpdate; }

    int32_t GetMode() const { return mMode; }
    // Set when the walk over the pages must stop.
    bool IsDone() const { return mDone; }
    void SetDone(bool on) { mDone = on; }
    const CQZ_Rect& GetUnionRect() const { return mUnion; }
    // Mode 3: where the layout starts again.
    const CQZ_IntArray& GetPositionPath() const { return mPositionPath; }
    void SetPositionPath(const CQZ_IntArray& path) { mPositionPath = path; }
    CQZ_VHighlight* GetTarget() const { return mTarget; }
    void SetTarget(CQZ_VHighlight* target) { mTarget = target; }

    // Rectangles in frame coordinates: the part inside the clip goes to the target, or into the union.
    void AddRect(const CQZ_Rect& rect);
    void AddToUnion(const CQZ_Rect& rect);

private:
    int32_t mMode;
    bool mDone = false;
    CQZ_Rect mUnion;
    CQZ_IntArray mPositionPath;
    CQZ_VHighlight* mTarget = nullptr;
};
