// Tests of the command record: its state when made and what a reset between the items of one menu keeps.
#include <gtest/gtest.h>

#include "QZ_VCommandRecord.h"

namespace {

// Checks what a command record holds when made and which fields Reset clears. Reset drops the
// answers given for one item, such as the value, the check mark and the choices, and keeps the
// request: command, requester, menu, reason and hook. The hook is a plain function that receives
// the record by reference. This one enables the record and answers true, so a test can see both
// that it ran and which record it was given.
bool EnableAndAnswer(CQZ_VCommandRecord& record)
{
    record.SetEnabled(true);
    return true;
}

} // namespace

TEST(CommandRecord, AFreshRecordCarriesOnlyItsReason)
{
    for (int32_t reason : {0, int32_t{CQZ_VCommandRecord::kKeyReleased}, int32_t{CQZ_VCommandRecord::kShortcutTyped}}) {
        SCOPED_TRACE(reason);
        CQZ_VCommandRecord record = CQZ_VCommandRecord::ConstructForReason(reason);
        EXPECT_EQ(CQZ_VCommandRecord::kFresh, record.mState);
        EXPECT_EQ(nullptr, record.moValue);
        EXPECT_TRUE(record.mValueString.IsEmpty());
        EXPECT_TRUE(record.mLabel.IsEmpty());
        EXPECT_EQ(0, record.mChoices.GetSize());
        // Flags joined by OR give zero only if each of them is zero, so one check covers four
        // fields.
        EXPECT_EQ(0, record.mArgumentFlags | record.mChoicesFlags | record.mSubmenuFlags | record.mBusyFlags);
        EXPECT_EQ(0, record.mCommandID | record.mRequester | record.mMenuID | record.mSpare);
        EXPECT_EQ(nullptr, record.moMenu);
        EXPECT_EQ(nullptr, record.mUpdateHook);
        EXPECT_EQ(nullptr, record.moHookContext);
        EXPECT_EQ(reason, record.mReason);
        EXPECT_FALSE(record.CallUpdateHook()) << "no hook answers false";
    }
}

TEST(CommandRecord, ResetClearsTheItemStateAndKeepsTheRequest)
{
    CQZ_VCommandRecord record(CQZ_VCommandRecord::kMenuOpened);
    record.mCommandID = 1850;
    record.mRequester = CQZ_VCommandRecord::kRequesterMenu;
    record.mMenuID = 7;
    record.mUpdateHook = EnableAndAnswer;
    record.mLabel = L"Save";
    record.mValueString = L"12pt";
    // Points into the text of the record's own string, so Reset has to drop the pointer.
    record.moValue = record.mValueString.GetText();
    // kFresh is left out on purpose: finding it later shows that Reset set it.
    record.mState = CQZ_VCommandRecord::kChecked | CQZ_VCommandRecord::kEnabled | CQZ_VCommandRecord::kMarked;
    record.mArgumentFlags = 0x03;
    record.mChoicesFlags = CQZ_VCommandRecord::kChoicesFilled;
    record.mBusyFlags = CQZ_VCommandRecord::kBusy;
    record.mSubmenuFlags = CQZ_VCommandRecord::kNoSubmenus;

    record.Reset();

    EXPECT_EQ(nullptr, record.moValue);
    EXPECT_EQ(CQZ_VCommandRecord::kEnabled | CQZ_VCommandRecord::kFresh, record.mState)
        << "checked and mark clear, fresh set, enabled stays";
    // 0x03 has bits 0 and 1 set; Reset takes away 0x02 and leaves 0x01.
    EXPECT_EQ(0x01, record.mArgumentFlags) << "only bit 1 clears";
    EXPECT_EQ(0, record.mChoicesFlags);
    EXPECT_EQ(0, record.mBusyFlags);
    // Unlike the choices and busy flags, the submenu flag outlives a reset.
    EXPECT_EQ(CQZ_VCommandRecord::kNoSubmenus, record.mSubmenuFlags);
    EXPECT_EQ(1850, record.mCommandID);
    EXPECT_EQ(CQZ_VCommandRecord::kRequesterMenu, record.mRequester);
    EXPECT_EQ(CQZ_VCommandRecord::kMenuOpened, record.mReason);
    EXPECT_EQ(7, record.mMenuID);
    EXPECT_STREQ(L"Save", record.mLabel.GetText());

    // Reset kept the enabled bit, so it is cleared first; otherwise the last check would pass even
    // if the hook did nothing.
    record.SetEnabled(false);
    EXPECT_TRUE(record.CallUpdateHook());
    EXPECT_TRUE(record.IsEnabled()) << "the hook saw this record";
}
