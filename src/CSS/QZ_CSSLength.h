// CQZ_CSSLength: a number with its unit; the pairs, points and boxes made of lengths.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_CSSValue;

// A length with unit 0 and number 0 stands for a value that was not given.
class CQZ_CSSLength
{
public:
    CQZ_CSSLength() = default;
    CQZ_CSSLength(float number, int32_t unit) : mNumber(number), mUnit(unit) {}

    void CopyFrom(const CQZ_CSSLength& other) { *this = other; }
    void SetFromValue(const CQZ_CSSValue& value);
    void SetFromText(const wchar_t* text);
    void Clear() { *this = CQZ_CSSLength(); }

    // Percent and "*" are taken of the reference; every other unit ignores it.
    float ToPoints(float reference) const;
    float GetRelativeFactor() const;
    bool IsRelative() const;
    bool IsPercent() const;
    bool Equals(const CQZ_CSSLength& other) const { return mNumber == other.mNumber && mUnit == other.mUnit; }
    void AddValue(const CQZ_CSSLength& other) { mNumber += other.mNumber; }
    void ConvertToUnit(int32_t unit, float reference);
    void RoundToWhole();
    CQZ_String GetText() const;

    float mNumber = 0.0f;
    int32_t mUnit = 0;
};

class CQZ_CSSLengthPair
{
public:
    CQZ_CSSLengthPair ToPoints(float referenceX, float referenceY) const;
    bool Equals(const CQZ_CSSLengthPair& other) const
    {
        return mHorizontal.Equals(other.mHorizontal) && mVertical.Equals(other.mVertical);
    }

    CQZ_CSSLength mHorizontal;
    CQZ_CSSLength mVertical;
};

// A point of an image-map shape.
class CQZ_CSSLengthPoint : public CQZ_Exportable
{
public:
    void ToPoints(float referenceX, float referenceY, float& x, float& y) const;

    CQZ_CSSLength mX;
    CQZ_CSSLength mY;
};

class CQZ_CSSLengthBox
{
public:
    void Clear() { *this = CQZ_CSSLengthBox(); }
    // Adds each side's number of the other box; the units here stay.
    void AddValues(const CQZ_CSSLengthBox& other);
    bool Equals(const CQZ_CSSLengthBox& other) const;

    CQZ_CSSLength mLeft;
    CQZ_CSSLength mRight;
    CQZ_CSSLength mTop;
    CQZ_CSSLength mBottom;
};
