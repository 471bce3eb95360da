// CQZ_VFrameMessage: a message handed down the frame tree until a frame handles it.
#pragma once

#include <cstdint>

// A stack record: the code says what the message asks; the frame that acts on it sets handled.
// Codes 4 and 5 come from form elements; code 3 also from the document editor.
class CQZ_VFrameMessage
{
public:
    enum Code : int32_t
    {
        kAlignPrefixWidth = 1, // the value becomes the largest alignment-prefix width of the lines
        kResolveURLs = 3,      // the pointer is a save context: own declarations resolve their URLs by its URL
        kLayoutInvalidated = 8,
    };

    CQZ_VFrameMessage() = default;
    explicit CQZ_VFrameMessage(int32_t code) : mCode(code) {}

    int32_t GetCode() const { return mCode; }
    void SetCode(int32_t code) { mCode = code; }
    bool IsHandled() const { return mHandled; }
    void SetHandled(bool on) { mHandled = on; }
    // The frame hands the message to its element's message handler.
    bool IsForwarded() const { return mForward; }
    void SetForwarded(bool on) { mForward = on; }
    float GetValue() const { return mValue; }
    void SetValue(float value) { mValue = value; }
    // The object argument; its class follows from the code. Not owned.
    void* GetPointer() const { return mPointer; }
    void SetPointer(void* pointer) { mPointer = pointer; }
    // The column a column query is about.
    int32_t GetIndex() const { return mIndex; }
    void SetIndex(int32_t index) { mIndex = index; }
    int32_t GetExtraValue() const { return mExtraValue; }
    void SetExtraValue(int32_t value) { mExtraValue = value; }

private:
    int32_t mCode = 0;
    bool mHandled = false;
    bool mForward = false;
    float mValue = 0.0f;
    void* mPointer = nullptr;
    int32_t mIndex = 0;
    int32_t mExtraValue = 0;
};
