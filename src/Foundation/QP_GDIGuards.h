// CQP_SelectObjectGuard, CQP_SavedDCGuard, CQP_ClipRegionGuard, TQP_GDIObject, CQP_WindowDCGuard: GDI pairs that put back what they changed or delete what they made.
//
// They sit in src/Foundation beside the API shim, so the Windows parts of core classes reach them. The object to
// put back belongs to the guard, never to the selected object: a font selected into two devices, or nested,
// restores each device's own. A pen, brush or region made for one call is held by a TQP_GDIObject declared before
// the guard that selects it, so it is deleted only after it was deselected.
#pragma once

#include "QP_Windows.h"

// Selects a pen, brush, font or bitmap into a device context and, at its end, selects back the
// object that was there before. The object to put back belongs to the guard, not to the selected
// object, so nested selections and one object in several device contexts each restore their own.
// Regions are not selected this way (see CQP_ClipRegionGuard).
class CQP_SelectObjectGuard
{
public:
    CQP_SelectObjectGuard(HDC dc, HGDIOBJ object) : mDC(dc) { Select(object); }
    ~CQP_SelectObjectGuard()
    {
        if (mPrevious)
            SelectObject(mDC, mPrevious);
    }
    CQP_SelectObjectGuard(const CQP_SelectObjectGuard&) = delete;
    CQP_SelectObjectGuard& operator=(const CQP_SelectObjectGuard&) = delete;

    // Selects another object; the end still puts back the object from before the first selection.
    void Select(HGDIOBJ object)
    {
        if (!mDC || !object)
            return;
        HGDIOBJ replaced = SelectObject(mDC, object);
        if (!mPrevious)
            mPrevious = replaced;
    }

private:
    HDC mDC;
    HGDIOBJ mPrevious = nullptr;
};

// Saves the whole state of a device context (selected objects, mapping mode, colours, clip region)
// and restores it at its end.
class CQP_SavedDCGuard
{
public:
    explicit CQP_SavedDCGuard(HDC dc) : mDC(dc), mSaved(dc ? SaveDC(dc) : 0) {}
    ~CQP_SavedDCGuard()
    {
        if (mSaved)
            RestoreDC(mDC, mSaved);
    }
    CQP_SavedDCGuard(const CQP_SavedDCGuard&) = delete;
    CQP_SavedDCGuard& operator=(const CQP_SavedDCGuard&) = delete;

private:
    HDC mDC;
    int mSaved;
};

// Narrows the clip region of a device context to a rectangle (in logical units) and puts the
// clip region from before back at its end, none if there was none.
class CQP_ClipRegionGuard
{
public:
    CQP_ClipRegionGuard(HDC dc, const RECT& rect) : mDC(dc)
    {
        if (!dc)
            return;
        mPrevious = CreateRectRgn(0, 0, 0, 0);
        if (mPrevious && GetClipRgn(dc, mPrevious) != 1) {
            DeleteObject(mPrevious);
            mPrevious = nullptr;
        }
        IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    }
    ~CQP_ClipRegionGuard()
    {
        if (!mDC)
            return;
        SelectClipRgn(mDC, mPrevious);
        if (mPrevious)
            DeleteObject(mPrevious);
    }
    CQP_ClipRegionGuard(const CQP_ClipRegionGuard&) = delete;
    CQP_ClipRegionGuard& operator=(const CQP_ClipRegionGuard&) = delete;

private:
    HDC mDC;
    HRGN mPrevious = nullptr;
};

// Owns a pen, brush, region or bitmap made for one piece of work and deletes it at its end. Declared
// before the selection guard that selects it, it outlives the selection (members and locals end in
// reverse order), so the object is never deleted while selected.
template <typename Handle>
class TQP_GDIObject
{
public:
    explicit TQP_GDIObject(Handle handle = nullptr) : mHandle(handle) {}
    ~TQP_GDIObject()
    {
        if (mHandle)
            DeleteObject(mHandle);
    }
    TQP_GDIObject(const TQP_GDIObject&) = delete;
    TQP_GDIObject& operator=(const TQP_GDIObject&) = delete;

    Handle Get() const { return mHandle; }

private:
    Handle mHandle;
};

// A window's device context (GetDC), released to its window at the end; null without a window.
class CQP_WindowDCGuard
{
public:
    explicit CQP_WindowDCGuard(HWND window) : mWindow(window), mDC(window ? GetDC(window) : nullptr) {}
    ~CQP_WindowDCGuard()
    {
        if (mDC)
            ReleaseDC(mWindow, mDC);
    }
    CQP_WindowDCGuard(const CQP_WindowDCGuard&) = delete;
    CQP_WindowDCGuard& operator=(const CQP_WindowDCGuard&) = delete;
    HDC Get() const { return mDC; }

private:
    HWND mWindow;
    HDC mDC;
};
