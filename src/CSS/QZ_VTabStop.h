// CQZ_VTabStop and CQZ_VTabStopList: one tab stop of a paragraph style, and the list a box style holds.
#pragma once

#include <cstdint>
#include <vector>

#include "QZ_CSSLength.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_String.h"

// A stop's length is its position as written; for a repeating stop, the interval. Its position
// in points is computed for a character width and a reference width (ComputePosition).
class CQZ_VTabStop : public CQZ_CloneableExportable, public CQZ_PoolAllocated
{
public:
    enum Kind : int32_t { kLeft = 0, kRight = 1, kCenter = 2, kDecimal = 3, kBar = 4 };
    enum Leader : int32_t { kNormal = 0, kDotted = 1, kDashed = 2, kUnderlined = 3 };

    CQZ_VTabStop() = default;
    // A stop of that kind at a position in points (the ruler's markers).
    CQZ_VTabStop(int32_t type, float points);

    CQZ_VTabStop* Clone() const override { return new CQZ_VTabStop(*this); }
    // Every field but the generated mark.
    bool Equals(const CQZ_VTabStop& other) const;
    // A repeating stop given as a plain number repeats every that many character widths; every
    // other stop lies at its length in points, percentages taken of the reference width.
    void ComputePosition(float characterWidth, float referenceWidth);
    // tab-stop(kind, leader[, repeat], length[, 'character' for a decimal stop]): the form
    // "text-tab-stops" reads back.
    void WriteText(CQZ_String& out) const;

    int32_t mType = kLeft;
    int32_t mLeader = kNormal;
    CQZ_CSSLength mLength;
    wchar_t mDecimalCharacter = L'.';
    bool mRepeat = false;
    float mPosition = 0.0f;
    bool mGenerated = false;
};

// Owns its stops, kept sorted by position once positions are computed; assignment takes clones
// of the other list's stops.
class CQZ_VTabStopList
{
public:
    // A repeating stop is spread out into at most this many stops.
    static constexpr int32_t kMaxExpandedStops = 1000;

    CQZ_VTabStopList() = default;
    CQZ_VTabStopList(const CQZ_VTabStopList& other);
    CQZ_VTabStopList& operator=(const CQZ_VTabStopList& other);

    int32_t GetSize() const { return mStops.GetSize(); }
    CQZ_VTabStop* GetAt(int32_t i) const { return mStops.GetAt(i); }
    void Add(CQZ_VTabStop* stop) { mStops.Add(stop); }
    void RemoveAll() { mStops.RemoveAll(); }
    bool HasBarStops() const { return mHasBarStops; }
    void SetHasBarStops(bool on) { mHasBarStops = on; }
    float GetReferenceWidth() const { return mReferenceWidth; }

    // Copies of the stops at their positions for a character width and a reference width, in
    // position order: what Rescale would make of this list, leaving the list as it is, so that
    // one list can serve frames of any width. At the list's own reference width, its stops.
    std::vector<CQZ_VTabStop> Place(float characterWidth, float referenceWidth) const;
    // The stop a tab at x goes to, placed for the widths and copied into `stop`; false when there
    // is none. Bar stops are never found, and the first repeating stop decides alone: its next
    // multiple beyond x.
    bool GetNextStop(CQZ_VTabStop& stop, float x, float characterWidth, float referenceWidth) const;
    // The same stops, field for field, in the same order.
    bool Equals(const CQZ_VTabStopList& other) const;
    // Computes every position again and sorts, when the reference width changed.
    void Rescale(float characterWidth, float referenceWidth);
    // Replaces the first repeating stop with generated stops at its multiples below `width`.
    void ExpandRepeat(float characterWidth, float width);
    // By position; stops at equal positions keep their order.
    void Sort();
    // The stops' text forms, separated by blanks.
    void WriteText(CQZ_String& out) const;

private:
    TQZ_ObjectArray<CQZ_VTabStop> mStops{true};
    float mReferenceWidth = 0.0f;
    bool mHasBarStops = false;
};
