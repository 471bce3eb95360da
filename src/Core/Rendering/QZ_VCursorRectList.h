// CQZ_VCursorRect and CQZ_VCursorRectList: the cursor zones of a document view.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_Point.h"
#include "QZ_Rect.h"

// A rectangle in document points with the kind of cursor shown over it, its priority (a higher one
// wins over any lower) and whether the zones are rebuilt while the pointer stays in it.
class CQZ_VCursorRect : public CQZ_CloneableExportable
{
public:
    CQZ_VCursorRect(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority);
    CQZ_VCursorRect(const CQZ_VCursorRect& other) = default;
    CQZ_VCursorRect& operator=(const CQZ_VCursorRect& other) = default;
    ~CQZ_VCursorRect() override;

    CQZ_VCursorRect* Clone() const override { return new CQZ_VCursorRect(*this); }

    const CQZ_Rect& GetRect() const { return mRect; }
    int32_t GetKind() const { return mKind; }
    int32_t GetPriority() const { return mPriority; }
    bool GetReevaluate() const { return mReevaluate; }
    // Edges included; an empty zone holds nothing.
    bool Contains(const CQZ_Point& point) const { return mRect.ContainsPoint(point); }

private:
    CQZ_Rect mRect;
    int32_t mKind;
    int32_t mPriority;
    bool mReevaluate;
};

// The zones in the order they were added, whether they still describe the view (stale from the
// start), and the zone whose cursor is shown (not owned, never copied).
class CQZ_VCursorRectList : public CQZ_CloneableExportable
{
public:
    CQZ_VCursorRectList();
    CQZ_VCursorRectList(const CQZ_VCursorRectList& other);
    CQZ_VCursorRectList& operator=(const CQZ_VCursorRectList& other);
    ~CQZ_VCursorRectList() override;

    CQZ_VCursorRectList* Clone() const override { return new CQZ_VCursorRectList(*this); }

    void Add(const CQZ_Rect& rect, int32_t kind, bool reevaluate, int32_t priority);
    int32_t GetCount() const { return mZones.GetSize(); }
    const CQZ_VCursorRect& GetAt(int32_t index) const;
    // Deletes every zone and forgets the current one.
    void Clear();
    // The zone of the highest priority that holds the point; among equals the smallest, the first
    // of equal areas. A smaller zone also wins over a larger one of higher priority met before it,
    // and its priority becomes the one to beat. Null when no zone holds the point.
    const CQZ_VCursorRect* FindAt(const CQZ_Point& point) const;

    bool IsStale() const { return mStale; }
    void SetStale(bool stale) { mStale = stale; }
    const CQZ_VCursorRect* GetCurrent() const { return mCurrent; }
    void SetCurrent(const CQZ_VCursorRect* zone) { mCurrent = zone; }

private:
    void CopyZones(const CQZ_VCursorRectList& other);

    TQZ_ObjectArray<CQZ_VCursorRect> mZones;
    bool mStale = true;
    const CQZ_VCursorRect* mCurrent = nullptr;
};

struct HWND__;

// Cursor kinds of the zones.
enum : int32_t {
    kQZ_CursorArrow = 1,
    kQZ_CursorIBeam = 2,
    kQZ_CursorSizeWestEast = 3,
    kQZ_CursorSizeNorthSouth = 4,
    kQZ_CursorSizeAll = 5,
    kQZ_CursorEditLink = 6,
    kQZ_CursorSelectElement = 7,
    kQZ_CursorHand = 8,
    kQZ_CursorRudeHand = 9,
    kQZ_CursorSmilingHand = 10,
    kQZ_CursorNoEntryHand = 11,
    kQZ_CursorCrosshair = 12,
    kQZ_CursorSelectLine = 14,
};

// Sets the platform cursor of the zone's kind; kinds without a cursor change nothing. Each cursor is
// loaded once and kept for the process (QZ_VCursorRectList_CP_Win32.cpp).
void QZ_SetMouseCursor(const CQZ_VCursorRect& zone, HWND__* window);
