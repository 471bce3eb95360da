// CQZ_VTabStop and CQZ_VTabStopList: one tab stop of a paragraph style, and the list a box style holds.
#pragma once

#include <cstdint>

#include "QZ_CSSLength.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_VTabStop : public CQZ_CloneableExportable
{
public:
    enum Kind : int32_t { kLeft = 0, kRight = 1, kCenter = 2, kDecimal = 3, kBar = 4 };
    enum Leader : int32_t { kNormal = 0, kDotted = 1, kDashed = 2, kUnderlined = 3 };

    CQZ_VTabStop* Clone() const override { return new CQZ_VTabStop(*this); }
    bool Equals(const CQZ_VTabStop& other) const;
    // tab-stop(kind, leader[, repeat], position[, 'character' for a decimal stop]): the form
    // "text-tab-stops" reads back.
    void FormatCSS(CQZ_String& out) const;

    int32_t mType = kLeft;
    int32_t mLeader = kNormal;
    CQZ_CSSLength mLength;
    wchar_t mDecimalCharacter = L'.';
    bool mRepeat = false;
    float mPosition = 0.0f;
    bool mGenerated = false;
};

// Owns its stops; assignment takes clones of the other list's stops.
class CQZ_VTabStopList
{
public:
    CQZ_VTabStopList();
    CQZ_VTabStopList(const CQZ_VTabStopList& other);
    CQZ_VTabStopList& operator=(const CQZ_VTabStopList& other);

    int32_t GetSize() const { return mStops.GetSize(); }
    CQZ_VTabStop* GetAt(int32_t i) const { return mStops.GetAt(i); }
    void Add(CQZ_VTabStop* stop);
    void RemoveAll() { mStops.RemoveAll(); }
    bool HasBarStops() const { return mHasBarStops; }
    void SetHasBarStops(bool on) { mHasBarStops = on; }
    // The stops' tab-stop(...) values, separated by blanks.
    void FormatCSS(CQZ_String& out) const;

private:
    TQZ_ObjectArray<CQZ_VTabStop> mStops;
    float mReferenceWidth = 0.0f;
    bool mHasBarStops = false;
};
