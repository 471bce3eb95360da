// CQZ_Content_S_Element_S_FormField: the base of the form controls: their state, reset, submission and form check.
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_FormEncoder;

// The state is the value the user sees: a field's text, or "YES", "NO" or empty for a check box
// or radio button (a tri-state). A field is reached by its form through notifications 15 (collect),
// 16 (reset) and 21 (form check).
class CQZ_Content_S_Element_S_FormField : public CQZ_Content_S_Element
{
public:
    enum TriState : int32_t
    {
        kNo = 0,
        kYes = 1,
        kNeutral = 2,
    };

    static constexpr int32_t kCheckInFormKind = 21;
    static constexpr const wchar_t* kNotInFormMessage = L"Form element <%s> not inside a form block.\n";

    // A copy starts with an empty state and the click point at (0, 0).
    CQZ_Content_S_Element_S_FormField(const CQZ_Content_S_Element_S_FormField& other);

    void NotifySelf(CQZ_ContentNotification& notification) override;
    virtual void Reset();
    // True when a pair was added.
    virtual bool AddToFormData(CQZ_FormEncoder& encoder);
    virtual void CheckInForm(CQZ_DocumentContext* context);

    const CQZ_String& GetState() const { return mState; }
    void SetState(const CQZ_String& state) { mState = state; }
    float GetClickX() const { return mClickX; }
    float GetClickY() const { return mClickY; }
    void SetClickPoint(float x, float y);

    static int32_t ReadTriState(const CQZ_String& text);
    static const wchar_t* TriStateText(int32_t state);
    static int32_t Toggle(int32_t state);
    static int32_t Cycle(int32_t state);
    int32_t GetTriState() const { return ReadTriState(mState); }
    void SetTriState(int32_t state) { mState = TriStateText(state); }
    // The "checked" attribute as a tri-state: absent no; empty or "checked" yes; else as read.
    int32_t IsChecked() const;
    bool IsDisabled() const;

protected:
    explicit CQZ_Content_S_Element_S_FormField(int32_t type) : CQZ_Content_S_Element(type) {}

    const wchar_t* GetAttribute(const wchar_t* name) const;

private:
    CQZ_String mState;
    float mClickX = 0;
    float mClickY = 0;
};
