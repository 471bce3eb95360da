// CQZ_VFrameContext_S_Highlight: the frame context that collects the rectangles showing a selection into a highlight.
#pragma once

#include <cstdint>

#include "QZ_VFrameContext.h"

class CQZ_ContentSelection;
class CQZ_VHighlight;

// The clip rectangle bounds every rectangle added; with no clip rectangle nothing is added. The
// selection's done flag, set by the walk, ends the walk over the pages.
class CQZ_VFrameContext_S_Highlight : public CQZ_VFrameContext
{
public:
    explicit CQZ_VFrameContext_S_Highlight(CQZ_DocumentContext* documentContext);
    ~CQZ_VFrameContext_S_Highlight() override;

    CQZ_VFrameContextKind GetKind() const override { return kFrameContextHighlight; }

    CQZ_ContentSelection* GetSelection() const { return mSelection; }
    void SetSelection(CQZ_ContentSelection* selection) { mSelection = selection; }
    CQZ_VHighlight* GetTarget() const { return mTarget; }
    void SetTarget(CQZ_VHighlight* target) { mTarget = target; }
    // A selected movable frame adds its grip handles.
    bool ShowsGrips() const { return mShowGrips; }
    void SetShowGrips(bool on) { mShowGrips = on; }
    // How deep the text lines have descended into objects inside a line.
    int32_t GetDepth() const { return mDepth; }
    void ChangeDepth(int32_t by) { mDepth += by; }

    // Rectangles in frame coordinates: the part inside the clip goes to the target's rectangles,
    // or into its accumulated bounds.
    void AddRect(const CQZ_Rect& rect);
    void AddToBounds(const CQZ_Rect& rect);

private:
    CQZ_ContentSelection* mSelection = nullptr;
    CQZ_VHighlight* mTarget = nullptr;
    bool mShowGrips = false;
    int32_t mDepth = 0;
};
