// CQZ_VFrame::Create: the frame factory, a byte table from the kind to the class it builds.
#include "QZ_VFrame.h"

#include <cstdint>

#include "QZ_VFrame_S_Box_S_Block.h"
#include "QZ_VFrame_S_Box_S_Figure.h"
#include "QZ_VFrame_S_Box_S_Page.h"
#include "QZ_VFrame_S_Box_S_PageFrame.h"
#include "QZ_VFrame_S_Box_S_Table.h"
#include "QZ_VFrame_S_Box_S_TableCell.h"
#include "QZ_VFrame_S_Box_S_TablePart.h"
#include "QZ_VFrame_S_Box_S_TableRow.h"
#include "QZ_VFrame_S_Element_S_Applet.h"
#include "QZ_VFrame_S_Element_S_HorizontalRule.h"
#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Element_S_Label.h"
#include "QZ_VFrame_S_Element_S_Object.h"
#include "QZ_VFrame_S_Element_S_Select.h"
#include "QZ_VFrame_S_Element_S_TextField.h"
#include "QZ_VFrame_S_Placeholder.h"
#include "QZ_VFrame_S_Text.h"

namespace {

using Maker = CQZ_VFrame* (*)();

template <typename T>
CQZ_VFrame* Make()
{
    return new T;
}

// Row 0 makes nothing.
const Maker kMakers[] = {
    nullptr,
    Make<CQZ_VFrame_S_Text>,
    Make<CQZ_VFrame_S_Box_S_PageFrame>,
    Make<CQZ_VFrame_S_Box_S_Page>,
    Make<CQZ_VFrame_S_Box_S_Block>,
    Make<CQZ_VFrame_S_Box_S_Figure>,
    Make<CQZ_VFrame_S_Box_S_Table>,
    Make<CQZ_VFrame_S_Box_S_TableRow>,
    Make<CQZ_VFrame_S_Box_S_TableCell>,
    Make<CQZ_VFrame_S_Box_S_TablePart>,
    Make<CQZ_VFrame_S_Element>,
    Make<CQZ_VFrame_S_Element_S_HorizontalRule>,
    Make<CQZ_VFrame_S_Element_S_Applet>,
    Make<CQZ_VFrame_S_Element_S_Image>,
    Make<CQZ_VFrame_S_Element_S_Select>,
    Make<CQZ_VFrame_S_Element_S_TextField>,
    Make<CQZ_VFrame_S_Element_S_Label>,
    Make<CQZ_VFrame_S_Element_S_Icon>,
    Make<CQZ_VFrame_S_Element_S_Object>,
    Make<CQZ_VFrame_S_Placeholder>,
};

constexpr int32_t kLastTableKind = kFrameKindPlaceholder;

// The row of kMakers for each kind 0-40.
const uint8_t kMakerOfKind[kLastTableKind + 1] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9,         // 0-9: text, page frame, page, boxes and tables
    0, 0, 0,                              // 10-12: table sections have no class
    10, 11, 12, 13, 14, 15, 16, 17,       // 13-20: element frames
    0, 0, 18,                             // 21-23: 22 asks for no frame; 23 the object
    0, 0, 0, 0, 0, 0,                     // 24-29
    0, 0, 0, 0, 0, 0,                     // 30-35: views and scroll bars are made by their owners
    0, 0, 0, 0,                           // 36-39
    19,                                   // 40: placeholder
};

} // namespace

CQZ_VFrame* CQZ_VFrame::Create(int32_t kind)
{
    if (kind < 0 || kind > kLastTableKind)
        return nullptr;
    uint8_t row = kMakerOfKind[kind];
    return row ? kMakers[row]() : nullptr;
}
