// CQZ_VHighlight: the rectangles a view shows by inverting the pixels under them.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Rect.h"

// One rectangle of a highlight.
class CQZ_VHighlightRect : public CQZ_Exportable
{
public:
    explicit CQZ_VHighlightRect(const CQZ_Rect& rect) : mRect(rect) {}
    ~CQZ_VHighlightRect() override;

    const CQZ_Rect& GetRect() const { return mRect; }

private:
    CQZ_Rect mRect;
};

// The rectangles in the order they were added; empty rectangles are kept.
class CQZ_VHighlight : public CQZ_Exportable
{
public:
    CQZ_VHighlight();
    ~CQZ_VHighlight() override;
    CQZ_VHighlight(const CQZ_VHighlight&) = delete;
    CQZ_VHighlight& operator=(const CQZ_VHighlight&) = delete;

    void AddRect(const CQZ_Rect& rect);
    int32_t GetRectCount() const { return mRects.GetSize(); }
    const CQZ_Rect& GetRect(int32_t index) const;

private:
    TQZ_ObjectArray<CQZ_VHighlightRect> mRects;
};
