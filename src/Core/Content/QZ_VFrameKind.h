// CQZ_VFrameKind: the kind codes of layout frames, which content elements name and the frame factory builds.
#pragma once

#include <cstdint>

// The factory builds kinds 1-9, 13-20, 23 and 40; it makes no frame for the others (0 and 22
// ask for none, 30-35 and 41 are made by their owners).
enum CQZ_VFrameKind : int32_t
{
    kFrameKindNone = 0, // also the kind of a generic box
    kFrameKindText = 1,
    kFrameKindPageFrame = 2,
    kFrameKindPage = 3,
    kFrameKindBlockBox = 4,
    kFrameKindFigure = 5,
    kFrameKindTable = 6,
    kFrameKindTableRow = 7,
    kFrameKindTableCell = 8,
    kFrameKindTablePart = 9,
    kFrameKindElement = 13,
    kFrameKindHorizontalRule = 14,
    kFrameKindApplet = 15,
    kFrameKindImage = 16,
    kFrameKindSelectionList = 17,
    kFrameKindTextField = 18,
    kFrameKindLabel = 19,
    kFrameKindIcon = 20,
    kFrameKindNoFrame = 22,
    kFrameKindObject = 23,
    kFrameKindScrollView = 30,
    kFrameKindClipView = 31,
    kFrameKindVerticalScrollBar = 32,
    kFrameKindHorizontalScrollBar = 33,
    kFrameKindScrollBarButton = 34,
    kFrameKindScrollBarHandle = 35,
    kFrameKindPlaceholder = 40,
    kFrameKindAnchorGlyph = 41,
};
