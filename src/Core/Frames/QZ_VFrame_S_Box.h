// CQZ_VFrame_S_Box: the frame that holds child frames, the base of pages, page frames, blocks, figures and tables.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"
#include "QZ_VFrame.h"

// The box owns its children, in layout order, and deletes them with itself.
class CQZ_VFrame_S_Box : public CQZ_VFrame
{
public:
    CQZ_VFrame_S_Box() = default;

    bool IsBox() const override { return true; }
    bool HasContent() const override { return GetChildCount() > 0; }
    int32_t GetChildCount() const override { return moChildArray.GetSize(); }
    int32_t GetChildIndex(const CQZ_VFrame* child) const override;
    bool AcceptsChildElement(CQZ_Content* element) override;

    // Margin tests of the box model: whether this box's margins meet its children's and neighbours'.
    // Collapsing follows the context's option; a table row keeps its own margins apart.
    bool UsesContextMargins(CQZ_VFrameContext& context) const;
    bool CanAbsorbChildMargin(CQZ_VFrameContext& context);
    bool KeepsOwnBottomMargin(CQZ_VFrameContext& context);
    bool HasBottomEdge(CQZ_VFrameContext& context);
    // From the end, the first child that is neither absolute nor placed as a float.
    CQZ_VFrame* GetLastInFlowChild(CQZ_VFrameContext_S_Layout& context) const;

    CQZ_VFrame* GetChild(int32_t index) const { return moChildArray.GetAt(index); }
    // The box becomes the child's parent and owns it.
    void AppendChild(CQZ_VFrame* child);

private:
    TQZ_ObjectArray<CQZ_VFrame> moChildArray{true};
};
