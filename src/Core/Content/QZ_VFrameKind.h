// CQZ_VFrameKind: the kind codes of layout frames that content elements name.
#pragma once

#include <cstdint>

// The frame factory makes no frame for kFrameKindNone and kFrameKindNoFrame.
enum CQZ_VFrameKind : int32_t
{
    kFrameKindNone = 0,
    kFrameKindText = 1,
    kFrameKindPage = 2,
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
};
