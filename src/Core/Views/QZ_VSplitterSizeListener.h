// CQZ_VSplitterSizeListener: what a splitter tells after the user moved one of its bars; the frame-set window tree implements it.
#pragma once

#include <cstdint>

class CQZ_CSSLength;

class CQZ_VSplitterSizeListener
{
public:
    // One pixel length per pane, in pane order, and the splitter's client length along its panes.
    virtual void OnPaneSizesChanged(const CQZ_CSSLength* sizes, int32_t count, int32_t clientLength) = 0;

protected:
    ~CQZ_VSplitterSizeListener() = default;
};
