// CQZ_VCursorRect and CQZ_VCursorRectList: the cursor zones of a document view.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Rect.h"

// A rectangle in document points with the kind of cursor shown over it.
class CQZ_VCursorRect : public CQZ_Exportable
{
public:
    CQZ_VCursorRect(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority);
    ~CQZ_VCursorRect() override;

    const CQZ_Rect& GetRect() const { return mRect; }
    int32_t GetKind() const { return mKind; }
    int32_t GetPriority() const { return mPriority; }
    bool GetReevaluate() const { return mReevaluate; }

private:
    CQZ_Rect mRect;
    int32_t mKind;
    int32_t mPriority;
    bool mReevaluate;
};

// The zones in the order they were added.
class CQZ_VCursorRectList : public CQZ_Exportable
{
public:
    CQZ_VCursorRectList();
    ~CQZ_VCursorRectList() override;
    CQZ_VCursorRectList(const CQZ_VCursorRectList&) = delete;
    CQZ_VCursorRectList& operator=(const CQZ_VCursorRectList&) = delete;

    void Add(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority);
    int32_t GetCount() const { return mZones.GetSize(); }
    const CQZ_VCursorRect& GetAt(int32_t index) const;

private:
    TQZ_ObjectArray<CQZ_VCursorRect> mZones;
};
