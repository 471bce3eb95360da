// Helpers that find a laid-out frame by its element's id and tell where it is drawn.
#pragma once

#include <cwchar>

#include "QZ_Content.h"
#include "QZ_HTMLTag.h"
#include "QZ_Rect.h"
#include "QZ_VFrame.h"
#include "QZ_VFrame_S_Box.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLine.h"

// The frame of the element with the id under the frame, also an object placed in a line; null when none.
inline CQZ_VFrame* QZ_TestFindFrameById(CQZ_VFrame* frame, const wchar_t* id)
{
    CQZ_Content* element = frame->IsContentFrame() ? frame->GetContent() : nullptr;
    const wchar_t* own = element ? element->GetTag().GetAttributeText(L"id") : nullptr;
    if (own && std::wcscmp(own, id) == 0)
        return frame;
    if (frame->IsText()) {
        const TQZ_ObjectArray<CQZ_VLine>& lines = static_cast<CQZ_VFrame_S_Text*>(frame)->GetLines();
        for (int32_t i = 0; i < lines.GetSize(); ++i)
            for (int32_t r = 0; r < lines.GetAt(i)->GetRunCount(); ++r)
                if (CQZ_VFrame* object = lines.GetAt(i)->GetRun(r)->GetObject())
                    if (CQZ_VFrame* found = QZ_TestFindFrameById(object, id))
                        return found;
    }
    if (!frame->IsBox())
        return nullptr;
    auto* box = static_cast<CQZ_VFrame_S_Box*>(frame);
    for (int32_t i = 0; i < box->GetChildCount(); ++i)
        if (CQZ_VFrame* found = QZ_TestFindFrameById(box->GetChild(i), id))
            return found;
    return nullptr;
}

// The frame's rectangle in document coordinates, where a pick point lies; an object in a line stands in the line's
// coordinates.
inline CQZ_Rect QZ_TestWhereDrawn(const CQZ_VFrame& frame)
{
    CQZ_Rect rect = frame.GetRect();
    if (const CQZ_VLine* line = frame.GetLine())
        rect = CQZ_Rect(rect.GetX() + line->GetX(), rect.GetY() + line->GetY(), rect.GetWidth(), rect.GetHeight());
    if (const CQZ_VFrame* parent = frame.GetParent())
        parent->ContentToDocument(rect);
    return rect;
}
