// CQZ_DPanel_S_EnterScale: the "Enter Scale" dialog (202), which asks for a view's scale in percent.
//
// A least form: it answers Cancel and leaves the value alone until the dialog is built.
#pragma once

#include <cstdint>

struct HWND__;

class CQZ_DPanel_S_EnterScale
{
public:
    static constexpr int32_t kDialogID = 202;

    void SetValue(float percent) { mValue = percent; }
    float GetValue() const { return mValue; }
    // Runs modally over the window: true for OK.
    bool DoModal(HWND__* parent);

private:
    float mValue = 100.0f;
};
