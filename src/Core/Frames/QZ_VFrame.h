// CQZ_VFrame: the layout frame of an element, as far as the content model sets its fields.
//
// An element's frame hooks (FrameCreated, DrawHook, FrameMessage) sit in _C_Frames.cpp files of src/Core/Frames,
// beside the least CQZ_VFrame, which only holds what the elements set: texts, icons, flags, options, selection and
// click point. A field without a frame exchanges nothing.
#pragma once

#include <cstdint>

#include "QZ_IntArray.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_String.h"

class CQZ_Content;
class CQZ_SelectOption;

// The elements fill these fields when their frames are made and exchange them with the frames
// while a form is used; the frames read them to draw.
class CQZ_VFrame : public CQZ_Object
{
public:
    enum StateFlag : uint32_t
    {
        kActivatable = 0x01,
        kActivateOnRelease = 0x02,
        kSingleLine = 0x04,
        kFixedLine = 0x08,
        kShowsText = 0x10,
        kDrawsBorder = 0x20,
    };

    // Messages of the form fields' exchange: 6 the frame's value to the element, 7 back.
    enum Message : int32_t
    {
        kMessageFrameToElement = 6,
        kMessageElementToFrame = 7,
    };

    explicit CQZ_VFrame(int32_t kind);

    // A frame of a kind the factory builds; null for kinds 0 and 22.
    static CQZ_VFrame* Create(int32_t kind);

    int32_t GetKind() const { return mKind; }
    CQZ_Content* GetContent() const { return moContent; }
    void SetContent(CQZ_Content* content) { moContent = content; }

    CQZ_String& GetText() { return mText; }
    void SetText(const CQZ_String& text) { mText = text; }
    int32_t GetIcon() const { return mIcon; }
    void SetIcon(int32_t icon) { mIcon = icon; }
    int32_t GetPressedIcon() const { return mPressedIcon; }
    void SetPressedIcon(int32_t icon) { mPressedIcon = icon; }
    bool IsPassword() const { return mPassword; }
    void SetPassword(bool on) { mPassword = on; }
    bool HasFlag(StateFlag flag) const { return (mFlags & flag) != 0; }
    void SetFlag(StateFlag flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }
    void SetActivation(bool on);
    void SetLineMode(bool on);

    bool IsMultipleSelection() const { return mMultipleSelection; }
    void SetMultipleSelection(bool on) { mMultipleSelection = on; }
    // The select's options (not owned) and the indexes selected.
    TQZ_ObjectArray<CQZ_SelectOption>& GetOptions() { return mOptions; }
    CQZ_IntArray& GetSelection() { return mSelection; }
    // The images of an image select's options (not owned).
    TQZ_ObjectArray<CQZ_SelectOption>& GetOptionImages() { return mOptionImages; }
    float GetClickX() const { return mClickX; }
    float GetClickY() const { return mClickY; }
    void SetClickPoint(float x, float y)
    {
        mClickX = x;
        mClickY = y;
    }

private:
    int32_t mKind;
    CQZ_Content* moContent = nullptr;
    CQZ_String mText;
    int32_t mIcon = 0;
    int32_t mPressedIcon = 0;
    bool mPassword = false;
    uint32_t mFlags = kShowsText | kDrawsBorder;
    bool mMultipleSelection = false;
    TQZ_ObjectArray<CQZ_SelectOption> mOptions{false};
    CQZ_IntArray mSelection;
    TQZ_ObjectArray<CQZ_SelectOption> mOptionImages{false};
    float mClickX = 0;
    float mClickY = 0;
};
