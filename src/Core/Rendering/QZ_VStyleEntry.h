// TQZ_VStyleEntry: one property of a selection's style, with the equality of each value kind and the mixed rule written once.
#pragma once

#include <cstdint>

#include "QZ_CSSComputedGroups.h"
#include "QZ_CSSLength.h"
#include "QZ_CSSNameItem.h"
#include "QZ_CSSValueRecords.h"
#include "QZ_Color.h"
#include "QZ_String.h"

// A computed colour held by value; no colour is not black.
class CQZ_VStyleColor
{
public:
    CQZ_VStyleColor() = default;
    explicit CQZ_VStyleColor(const CQZ_Color* color) : mSet(color != nullptr)
    {
        if (color)
            mColor = *color;
    }

    const CQZ_Color* Get() const { return mSet ? &mColor : nullptr; }

private:
    bool mSet = false;
    CQZ_Color mColor;
};

// A line decoration: its style code, by-word flag and whether it is on.
struct CQZ_VStyleDecoration
{
    int32_t mStyle = 0;
    bool mByWord = false;
    bool mOn = false;
};

struct CQZ_VStyleZIndex
{
    bool mAuto = true;
    int32_t mNumber = 0;
};

// Border spacing, border-collapse and empty-cells share one entry; its value and mixed bits are these.
struct CQZ_VStyleTableFlags
{
    enum : uint8_t
    {
        kSpacingMixed = 1u << 0,
        kEmptyCellsShown = 1u << 1,
        kEmptyCellsMixed = 1u << 2,
        kCollapse = 1u << 3,
        kCollapseMixed = 1u << 4,
    };

    CQZ_CSSLengthPair mSpacing;
    uint8_t mFlags = 0;
};

// The equality of each value kind: exact, lengths by number and unit, colours with QZ_ColorsEqual.
inline bool QZ_StyleValuesEqual(int32_t a, int32_t b) { return a == b; }
inline bool QZ_StyleValuesEqual(float a, float b) { return a == b; }
inline bool QZ_StyleValuesEqual(bool a, bool b) { return a == b; }
inline bool QZ_StyleValuesEqual(const CQZ_String& a, const CQZ_String& b) { return a == b; }
inline bool QZ_StyleValuesEqual(const CQZ_CSSLength& a, const CQZ_CSSLength& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSLengthPair& a, const CQZ_CSSLengthPair& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_VStyleColor& a, const CQZ_VStyleColor& b)
{
    return QZ_ColorsEqual(a.Get(), b.Get());
}
inline bool QZ_StyleValuesEqual(const CQZ_CSSBorderSide& a, const CQZ_CSSBorderSide& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSBackgroundValue& a, const CQZ_CSSBackgroundValue& b)
{
    return a.Equals(b);
}
inline bool QZ_StyleValuesEqual(const CQZ_CSSTextAlignValue& a, const CQZ_CSSTextAlignValue& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSFloatValue& a, const CQZ_CSSFloatValue& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSClearValue& a, const CQZ_CSSClearValue& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSListStyleValue& a, const CQZ_CSSListStyleValue& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSClipValue& a, const CQZ_CSSClipValue& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSColumnsValue& a, const CQZ_CSSColumnsValue& b) { return a.Equals(b); }
inline bool QZ_StyleValuesEqual(const CQZ_CSSVerticalAlignValue& a, const CQZ_CSSVerticalAlignValue& b)
{
    return a.Equals(b);
}
inline bool QZ_StyleValuesEqual(const CQZ_VStyleDecoration& a, const CQZ_VStyleDecoration& b)
{
    return a.mStyle == b.mStyle && a.mByWord == b.mByWord && a.mOn == b.mOn;
}
inline bool QZ_StyleValuesEqual(const CQZ_VStyleZIndex& a, const CQZ_VStyleZIndex& b)
{
    return a.mAuto == b.mAuto && a.mNumber == b.mNumber;
}
bool QZ_StyleValuesEqual(const CQZ_CSSNameItemArray& a, const CQZ_CSSNameItemArray& b);

template <typename T>
void QZ_AssignStyleValue(T& to, const T& from)
{
    to = from;
}
inline void QZ_AssignStyleValue(CQZ_CSSNameItemArray& to, const CQZ_CSSNameItemArray& from) { to.CopyFrom(from); }

template <typename T>
void QZ_ResetStyleValue(T& value)
{
    value = T();
}
inline void QZ_ResetStyleValue(CQZ_CSSNameItemArray& value) { value.RemoveAll(); }

// The value stays the first one merged; the text is the one that came with the last equal value.
template <typename T>
class TQZ_VStyleEntry
{
public:
    static constexpr uint8_t kMixed = 1u << 0;

    bool IsMixed(uint8_t bits = 0xFF) const { return (mMixed & bits) != 0; }
    void Reset()
    {
        QZ_ResetStyleValue(mValue);
        mText.Empty();
        mMixed = 0;
    }

    T mValue{};
    CQZ_String mText;
    uint8_t mMixed = 0;
};

// The mixed rule. `count` is the group's counter after this style was counted; the text is kept
// only when one is given.
template <typename T, typename Equal>
void QZ_MergeStyleEntry(TQZ_VStyleEntry<T>& entry, const T& value, int32_t count, const CQZ_String* text,
                        uint8_t mixedBit, Equal equal)
{
    if (count <= 1 || equal(entry.mValue, value)) {
        QZ_AssignStyleValue(entry.mValue, value);
        if (text)
            entry.mText = *text;
        return;
    }
    entry.mMixed |= mixedBit;
}

template <typename T>
void QZ_MergeStyleEntry(TQZ_VStyleEntry<T>& entry, const T& value, int32_t count, const CQZ_String* text)
{
    QZ_MergeStyleEntry(entry, value, count, text, TQZ_VStyleEntry<T>::kMixed,
                       [](const T& a, const T& b) { return QZ_StyleValuesEqual(a, b); });
}
