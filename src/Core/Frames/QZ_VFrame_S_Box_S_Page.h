// CQZ_VFrame_S_Box_S_Page: one page of a paginated document, placed by the layout controller.
#pragma once

#include "QZ_VFrame_S_Box.h"

// A page shows no element of its own.
class CQZ_VFrame_S_Box_S_Page : public TQZ_FrameKind<kFrameKindPage, CQZ_VFrame_S_Box>
{
public:
    bool IsPage() const override { return true; }
    bool IsContentFrame() const override { return false; }
    bool HasContent() const override { return false; }

    // Which side of a spread the page stands on; neither until pages know their classes.
    bool IsLeftPage() const { return false; }
    bool IsRightPage() const { return false; }
};
