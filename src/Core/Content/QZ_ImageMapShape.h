// CQZ_ImageMapShape: the clickable shapes of a link or a graphical option, and their factory.
//
// Image-map shapes keep CSS lengths and resolve them against the image only when they paint; painting
// (QZ_ImageMapShape_C_Paint.cpp) sits in src/Core/Rendering beside CQZ_VFrameContext_S_Drawing, whose DrawLine and
// DrawArc are virtual so that tests record them instead of drawing. The shape parser reports to the UI delegate of
// the thread's owner; a link reads its "shape" once, so a bad shape is reported once.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

class CQZ_Color;
class CQZ_Point;
class CQZ_VFrameContext_S_Drawing;

// The fields are CSS lengths; painting resolves them against the image's size (the reference:
// width for x values, height for y values) and draws the outline in red.
class CQZ_ImageMapShape : public CQZ_CloneableExportable
{
public:
    enum Kind : int32_t
    {
        kNone = 0,
        kRect = 1,
        kCircle = 2,
        kPolygon = 3,
        kDefault = 5, // there is no kind 4
    };

    CQZ_ImageMapShape* Clone() const override { return new CQZ_ImageMapShape(*this); }
    virtual int32_t GetKind() const { return kNone; }
    virtual void Paint(const CQZ_Point& reference, CQZ_VFrameContext_S_Drawing& context) const;

protected:
    // "red", looked up once and kept for the process.
    static const CQZ_Color& GetOutlineColor();
};

class CQZ_ImageMapShape_S_Rect : public CQZ_ImageMapShape
{
public:
    CQZ_ImageMapShape_S_Rect* Clone() const override { return new CQZ_ImageMapShape_S_Rect(*this); }
    int32_t GetKind() const override { return kRect; }
    void Paint(const CQZ_Point& reference, CQZ_VFrameContext_S_Drawing& context) const override;

    CQZ_CSSLength mX;
    CQZ_CSSLength mY;
    CQZ_CSSLength mWidth;
    CQZ_CSSLength mHeight;
};

class CQZ_ImageMapShape_S_Circle : public CQZ_ImageMapShape
{
public:
    CQZ_ImageMapShape_S_Circle* Clone() const override { return new CQZ_ImageMapShape_S_Circle(*this); }
    int32_t GetKind() const override { return kCircle; }
    void Paint(const CQZ_Point& reference, CQZ_VFrameContext_S_Drawing& context) const override;

    CQZ_CSSLengthPoint mCenter;
    CQZ_CSSLength mRadius;
};

class CQZ_ImageMapShape_S_Polygon : public CQZ_ImageMapShape
{
public:
    CQZ_ImageMapShape_S_Polygon() : mPoints(true) {}
    CQZ_ImageMapShape_S_Polygon(const CQZ_ImageMapShape_S_Polygon& other);
    CQZ_ImageMapShape_S_Polygon& operator=(const CQZ_ImageMapShape_S_Polygon&) = delete;

    CQZ_ImageMapShape_S_Polygon* Clone() const override { return new CQZ_ImageMapShape_S_Polygon(*this); }
    int32_t GetKind() const override { return kPolygon; }
    void Paint(const CQZ_Point& reference, CQZ_VFrameContext_S_Drawing& context) const override;

    void AddPoint(const CQZ_CSSLength& x, const CQZ_CSSLength& y);
    int32_t GetPointCount() const { return mPoints.GetSize(); }
    const CQZ_CSSLengthPoint& GetPoint(int32_t index) const { return *mPoints.GetAt(index); }

private:
    TQZ_ObjectArray<CQZ_CSSLengthPoint> mPoints;
};

class CQZ_ImageMapShape_S_Default : public CQZ_ImageMapShape
{
public:
    CQZ_ImageMapShape_S_Default* Clone() const override { return new CQZ_ImageMapShape_S_Default(*this); }
    int32_t GetKind() const override { return kDefault; }
};

// A new empty shape of kind 1, 2, 3 or 5; null for any other kind.
CQZ_ImageMapShape* QZ_CreateImageMapShape(int32_t kind);
