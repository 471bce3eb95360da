// CQZ_VFrameMessage: a message handed down the frame tree until a frame handles it.
#pragma once

#include <cstdint>

// A stack record: the code says what the message asks; the frame that acts on it sets handled.
class CQZ_VFrameMessage
{
public:
    enum Code : int32_t
    {
        kAlignPrefixWidth = 1, // the value becomes the largest alignment-prefix width of the lines
        kLayoutInvalidated = 8,
    };

    explicit CQZ_VFrameMessage(int32_t code) : mCode(code) {}

    int32_t GetCode() const { return mCode; }
    bool IsHandled() const { return mHandled; }
    void SetHandled(bool on) { mHandled = on; }
    // Passed on to the frames below one that handled it.
    bool IsForwarded() const { return mForward; }
    void SetForwarded(bool on) { mForward = on; }
    float GetValue() const { return mValue; }
    void SetValue(float value) { mValue = value; }
    // The column a column query is about.
    int32_t GetIndex() const { return mIndex; }
    void SetIndex(int32_t index) { mIndex = index; }

private:
    int32_t mCode;
    bool mHandled = false;
    bool mForward = false;
    float mValue = 0.0f;
    int32_t mIndex = 0;
};
