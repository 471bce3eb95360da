// CQZ_VCommandRecord: the record a command travels in, first to have its state filled in, then to be run.
//
// Made on the stack by whoever asks. An update pass lets the command's owner fill in the enabled and checked bits
// and, for value commands, the label, the value and the choices; the run pass carries the same record to the
// owner's DoCommand. The value may point into the record's own label or value string, so records are not copied.
#pragma once

#include <cstdint>

#include "QZ_String.h"
#include "QZ_StringList.h"

class CQZ_VMenu;
class CQZ_VCommandRecord;

// Asked for each menu item after its owner filled the record; answers whether it changed it.
using QZ_CommandUpdateHook = bool (*)(CQZ_VCommandRecord& record);

class CQZ_VCommandRecord
{
public:
    // State bits.
    static constexpr uint8_t kChecked = 0x01;
    static constexpr uint8_t kEnabled = 0x02;
    static constexpr uint8_t kFresh = 0x04; // set whenever the record is made or reset
    static constexpr uint8_t kMarked = 0x08; // a radio-style mark, or a command that answers with a text value
    // Argument flag: the label carries an argument.
    static constexpr uint8_t kLabelIsArgument = 0x01;
    // Argument flag: a combo box shows its value as one of its choices.
    static constexpr uint8_t kValueIsChoice = 0x02;
    // Choices flag: the choices were filled.
    static constexpr uint8_t kChoicesFilled = 0x01;
    // Submenu flag: do not descend into submenus.
    static constexpr uint8_t kNoSubmenus = 0x01;
    // Busy flag: work is in progress.
    static constexpr uint8_t kBusy = 0x01;

    // Who asks.
    static constexpr int32_t kRequesterEditField = 2;
    static constexpr int32_t kRequesterComboBox = 3;
    static constexpr int32_t kRequesterMenu = 7;
    // Why the record was made.
    enum EReason : int32_t
    {
        kNoReason = 0,
        kMouseReleased = 1,
        kKeyReleased = 2,
        kToolbarCreated = 3,
        kProgressChanged = 6,
        kMenuOpened = 7,
        kDocumentLoading = 8,
        kChoicesWanted = 9,
        kShortcutTyped = 10,
    };

    CQZ_VCommandRecord() : CQZ_VCommandRecord(kNoReason) {}
    explicit CQZ_VCommandRecord(int32_t reason) : mReason(reason) {}
    static CQZ_VCommandRecord ConstructForReason(int32_t reason) { return CQZ_VCommandRecord(reason); }
    CQZ_VCommandRecord(const CQZ_VCommandRecord&) = delete;
    CQZ_VCommandRecord& operator=(const CQZ_VCommandRecord&) = delete;

    // Between the items of one menu or list: no value, checked, mark, label argument, choices and busy flags
    // clear, fresh set; the command, requester, reason, menu and hook stay.
    void Reset();
    // The hook's answer, false without a hook.
    bool CallUpdateHook() { return mUpdateHook ? mUpdateHook(*this) : false; }

    bool IsEnabled() const { return (mState & kEnabled) != 0; }
    bool IsChecked() const { return (mState & kChecked) != 0; }
    void SetEnabled(bool on) { SetState(kEnabled, on); }
    void SetChecked(bool on) { SetState(kChecked, on); }
    void SetState(uint8_t bits, bool on) { mState = static_cast<uint8_t>(on ? mState | bits : mState & ~bits); }

    uint8_t mState = kFresh;
    const wchar_t* moValue = nullptr; // shown by a toolbar combo box: the label, the value string, or a constant
    CQZ_String mValueString;
    CQZ_String mLabel;
    uint8_t mArgumentFlags = 0;
    CQZ_StringList mChoices;
    uint8_t mChoicesFlags = 0;
    int32_t mCommandID = 0;
    int32_t mRequester = 0;
    int32_t mReason;
    int32_t mMenuID = 0;
    uint8_t mSubmenuFlags = 0;
    CQZ_VMenu* moMenu = nullptr;
    QZ_CommandUpdateHook mUpdateHook = nullptr;
    void* moHookContext = nullptr; // the window whose hook runs
    uint8_t mBusyFlags = 0;
    int32_t mSpare = 0;
};
