// Tests of the menu model: labels and mnemonics, finding and removing items, copies and the update pass.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "QZ_VCommandRecord.h"
#include "QZ_VMenu.h"

namespace {

// One call of AppendItem: the label as the caller writes it, and its place in a numbered list,
// counted from 0.
struct SQZ_Appended
{
    const wchar_t* mLabel;
    int32_t mNumber; // -1: not numbered
};

// One menu built from nothing. The order of mAppended matters, because a label's mnemonic depends
// on the ones that earlier items already hold.
struct SQZ_LabelCase
{
    const char* mName;
    bool mMnemonics;
    std::vector<SQZ_Appended> mAppended;
    std::vector<std::wstring> mExpected;
};

std::vector<std::wstring> Labels(const CQZ_VMenu& menu)
{
    std::vector<std::wstring> labels;
    for (int32_t i = 0; i < menu.GetItemCount(); ++i)
        labels.push_back(menu.GetItemAt(i)->GetLabel().GetText());
    return labels;
}

} // namespace

TEST(Menu, AppendedLabelsGetTheirMnemonicsAmongTheItemsPresent)
{
    // Characters are tried from left to right, and upper and lower case count as different. With
    // "&Options" holding O, "&Open" can't keep its O and moves on to p, giving "O&pen", while
    // "&open" keeps its o. For " 'Save'" after "&S" the blank and the quote are passed over, S is
    // taken, and a gets the mark.
    const SQZ_LabelCase cases[] = {
        {"a free mnemonic stays", true, {{L"&Open", -1}, {L"&Save", -1}}, {L"&Open", L"&Save"}},
        {"a used one moves to the first free character", true, {{L"&Options", -1}, {L"&Open", -1}},
         {L"&Options", L"O&pen"}},
        {"case tells mnemonics apart", true, {{L"&Options", -1}, {L"&open", -1}}, {L"&Options", L"&open"}},
        {"a label without one gets its first free character", true, {{L"&Copy", -1}, {L"Cut", -1}},
         {L"&Copy", L"C&ut"}},
        {"blanks, quotes and ampersands are passed over", true, {{L"&S", -1}, {L" 'Save'", -1}},
         {L"&S", L" 'S&ave'"}},
        {"a label of blanks, quotes and ampersands gets none", true, {{L" \"' &", -1}}, {L" \"' "}},
        {"every character taken: none", true, {{L"&a", -1}, {L"&b", -1}, {L"ab", -1}}, {L"&a", L"&b", L"ab"}},
        {"an ampersand shown is no mnemonic", true, {{L"&T", -1}, {L"Tom && Jerry", -1}},
         {L"&T", L"T&om && Jerry"}},
        {"a last ampersand is no mnemonic", true, {{L"Tab&", -1}}, {L"&Tab"}},
        {"the text after a tab goes", true, {{L"&Cascade\tShift+F5", -1}}, {L"&Cascade"}},
        {"without mnemonics the marks go and shown ampersands stay", false,
         {{L"&File", -1}, {L"A && B", -1}, {L"&Cascade\tShift+F5", -1}}, {L"File", L"A && B", L"Cascade"}},
        {"numbered items lose their marks for the prefix", true, {{L"&Standard", 0}, {L"A && B", 1}},
         {L"&1 Standard", L"&2 A && B"}},
    };
    for (const SQZ_LabelCase& test : cases) {
        SCOPED_TRACE(test.mName);
        CQZ_VMenu menu;
        // Has to come before the first append, since an item gets its mark while it is being
        // added.
        menu.SetMnemonics(test.mMnemonics);
        for (const SQZ_Appended& appended : test.mAppended)
            menu.AppendItem(appended.mLabel, 1000, true, 0, appended.mNumber);
        EXPECT_EQ(test.mExpected, Labels(menu));
    }
}

TEST(Menu, NumberedItemsArePrefixedOneToNineTenThenAToF)
{
    // The index is the number given to AppendItem: 0 gives "&1 x", 9 gives "1&0 x" with the mark
    // on the zero, 10 gives "&A x" and 15 gives "&F x". 16 is past the last prefix, so the label
    // stands alone, and its own mark is gone all the same.
    const wchar_t* const expected[] = {L"&1 x", L"&2 x", L"&3 x", L"&4 x", L"&5 x", L"&6 x",
                                       L"&7 x", L"&8 x", L"&9 x", L"1&0 x", L"&A x", L"&B x",
                                       L"&C x", L"&D x", L"&E x", L"&F x", L"x"};
    CQZ_VMenu menu;
    menu.SetMnemonics(true);
    for (int32_t n = 0; n <= 16; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(std::wstring(expected[n]), menu.AppendItem(L"&x", 2000 + n, true, 0, n)->GetLabel().GetText());
    }
}

TEST(Menu, AcceleratorTextsFollowTheLabelAfterATab)
{
    CQZ_VMenuItem item;
    item.SetLabel(L"&Save");
    item.SetAcceleratorText(L"Ctrl+S");
    EXPECT_STREQ(L"&Save\tCtrl+S", item.GetLabel());
    // A new label replaces the part before the tab; the accelerator text set earlier is put behind
    // it again.
    item.SetLabel(L"Save [&Upload]");
    EXPECT_STREQ(L"Save [&Upload]\tCtrl+S", item.GetLabel());
    item.SetAcceleratorText(L"F2");
    EXPECT_STREQ(L"Save [&Upload]\tF2", item.GetLabel());
}

TEST(Menu, CommandItemsTakeTheirLabelAndStatusTextFromTheCommandTable)
{
    CQZ_VMenu menu;
    menu.SetMnemonics(true);
    const CQZ_VMenuItem* copy = menu.AppendCommand(2670, true);
    EXPECT_STREQ(L"&Copy", copy->GetLabel());
    EXPECT_STREQ(L"Copies the selection to the clipboard", copy->GetStatusText());
    EXPECT_EQ(2670, copy->GetItemID());
    // The caller's own label wins over the one in the table, but the status text still follows
    // from the ID. D is free, because "&Copy" holds C.
    const CQZ_VMenuItem* own = menu.AppendItem(L"Duplicate", 2670, false);
    EXPECT_STREQ(L"&Duplicate", own->GetLabel());
    EXPECT_STREQ(L"Copies the selection to the clipboard", own->GetStatusText());
    EXPECT_FALSE(own->IsEnabled());
    // An ID that the table doesn't know gives an empty status text, not a null pointer.
    const CQZ_VMenuItem* unknown = menu.AppendItem(L"Nothing", 99999, true);
    EXPECT_STREQ(L"", unknown->GetStatusText());
    EXPECT_EQ(&menu, unknown->GetOwner());
}

TEST(Menu, APickHandsTheArgumentElseThePlainLabel)
{
    CQZ_VMenu menu;
    menu.SetMnemonics(true);
    CQZ_VMenuItem* dynamic = menu.AppendItem(L"Title", 21003, true, 21002, 1);
    dynamic->SetArgument(L"1");
    // Without an argument the label is stripped of number prefix, mnemonic mark and accelerator
    // text, and a doubled ampersand becomes one. "Standard" with number 0 is shown as "&1
    // Standard" but still hands out "Standard".
    const struct
    {
        const CQZ_VMenuItem* mItem;
        const wchar_t* mExpected;
    } cases[] = {
        {dynamic, L"1"},
        {menu.AppendItem(L"Standard", 20002, true, 20001, 0), L"Standard"},
        {menu.AppendItem(L"&Formatting", 20003, true), L"Formatting"},
        {menu.AppendItem(L"Tile &vertically\tShift+F4", 12510, true), L"Tile vertically"},
        {menu.AppendItem(L"A && B", 4, true), L"A & B"},
        {menu.AppendItem(L"Late", 5, true, 0, 16), L"Late"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mExpected);
        EXPECT_STREQ(test.mExpected, test.mItem->GetPickArgument());
    }
}

TEST(Menu, FindItemSearchesDepthFirstAndPassesSeparatorsOver)
{
    // Some IDs occur more than once on purpose: 7 is on the separator, on a nested item and on a
    // later top-level item, and 110 belongs to two submenus. The search order decides which one is
    // found.
    CQZ_VMenu bar(0);
    bar.AppendSeparator(7);
    CQZ_VMenu* first = new CQZ_VMenu(100);
    CQZ_VMenuItem* firstItem = bar.AppendSubmenu(L"First", first);
    CQZ_VMenu* nested = new CQZ_VMenu(110);
    first->AppendSubmenu(L"Nested", nested);
    const CQZ_VMenuItem* deep = nested->AppendItem(L"Deep", 7, true);
    const CQZ_VMenuItem* byCommand = nested->AppendItem(L"Shared", 8000, true, 21002);
    bar.AppendItem(L"Top", 7, true);
    CQZ_VMenu* second = new CQZ_VMenu(110);
    bar.AppendSubmenu(L"Second", second);

    // The search goes down through First and Nested before it looks at Top, so the nested item
    // wins over the top-level one.
    EXPECT_EQ(deep, bar.FindItem(7));
    // An item answers to two numbers: 8000 is its own ID, and 21002 is the command it was appended
    // with.
    EXPECT_EQ(byCommand, bar.FindItem(21002));
    EXPECT_EQ(byCommand, bar.FindItem(8000));
    EXPECT_EQ(firstItem, bar.FindItem(100));
    // No item matches 0, although the bar itself has that ID. FindSubmenu, by contrast, begins
    // with the menu it is called on.
    EXPECT_EQ(nullptr, bar.FindItem(0));
    EXPECT_EQ(&bar, bar.FindSubmenu(0));
    EXPECT_EQ(nested, bar.FindSubmenu(110));
    EXPECT_EQ(nullptr, bar.FindSubmenu(999));
    EXPECT_EQ(&bar, first->GetParent());
}

TEST(Menu, RemovingARangeTakesOnlyTheItemsWithIdsInsideIt)
{
    // The IDs are 21001, then 21002 to 21004, a separator, 21900 and 21901. That puts one item
    // exactly on each end of the range and one just outside each end.
    CQZ_VMenu menu(530);
    menu.AppendItem(L"<style sheet>", 21001, true);
    for (int32_t i = 0; i < 3; ++i)
        menu.AppendItem(L"Sheet", 21002 + i, true, 21002, i);
    menu.AppendSeparator();
    menu.AppendItem(L"Last", 21900, true);
    menu.AppendItem(L"After", 21901, true);

    menu.RemoveItemsInRange(21002, 21900);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < menu.GetItemCount(); ++i)
        ids.push_back(menu.GetItemAt(i)->GetItemID());
    // Both ends belong to the range. The separator reports ID 0 and stays, even though it stood
    // between removed items.
    EXPECT_EQ((std::vector<int32_t>{21001, 0, 21901}), ids);
}

TEST(Menu, ACopyClonesTheWholeTreeWithoutParentOrNativeMenu)
{
    // The original gets a parent so that the null parent of the copy, checked below, means
    // something: a pointer merely copied along would be caught.
    CQZ_VMenu parent(1);
    CQZ_VMenu* original = new CQZ_VMenu(30);
    parent.AppendSubmenu(L"Recent", original);
    CQZ_VMenuItem* item = original->AppendItem(L"a.htm", 24001, true, 24001, 0);
    item->SetOwnStatusText(L"Opens 'a.htm'");
    item->SetArgument(L"24001");
    CQZ_VMenu* inner = new CQZ_VMenu(31);
    original->AppendSubmenu(L"Inner", inner);
    inner->AppendItem(L"b", 5, true);

    CQZ_VMenu* copy = original->Clone();
    // The original is emptied before the copy is checked. Items that were shared with it instead
    // of cloned would be gone by now.
    original->RemoveAllItems();

    EXPECT_EQ(nullptr, copy->GetParent());
    EXPECT_EQ(nullptr, copy->GetExistingNativeMenu());
    EXPECT_EQ(30, copy->GetMenuID());
    ASSERT_EQ(2, copy->GetItemCount());
    const CQZ_VMenuItem* copied = copy->GetItemAt(0);
    EXPECT_EQ(copy, copied->GetOwner());
    EXPECT_STREQ(L"Opens 'a.htm'", copied->GetStatusText());
    EXPECT_STREQ(L"24001", copied->GetArgument());
    EXPECT_TRUE(copied->HasFlags(CQZ_VMenuItem::kNumbered));
    const CQZ_VMenu* copiedInner = copy->GetItemAt(1)->GetSubmenu();
    ASSERT_NE(nullptr, copiedInner);
    EXPECT_NE(inner, copiedInner);
    EXPECT_EQ(copy, copiedInner->GetParent());
    EXPECT_STREQ(L"b", copiedInner->GetItemAt(0)->GetLabel());
    // The copy hangs in no other menu, so the test has to delete it itself.
    delete copy;
}

namespace {

// What the hook answers for a command, and what it saw.
struct SQZ_Answer
{
    // The defaults make a plain answer: enabled, unchecked and without a label text. Tests write
    // {} for it.
    bool mAnswered = true;
    bool mEnabled = true;
    bool mChecked = false;
    bool mRadio = false;
    const wchar_t* mLabel = nullptr;
};

// The record as it reaches the hook, before an answer is written into it. mMenuID is -1 when the
// record has no menu.
struct SQZ_Seen
{
    int32_t mCommandID;
    int32_t mMenuID;
    std::wstring mArgument;
    bool mEnabledOnEntry;
    bool mRadioOnEntry;
};

// The hook receives nothing but the record, so its answers and findings go through these two
// globals. A command without an entry in gAnswers counts as unanswered.
std::map<int32_t, SQZ_Answer> gAnswers;
std::vector<SQZ_Seen> gSeen;

bool RecordingHook(CQZ_VCommandRecord& record)
{
    // Recording comes first, because the setters below overwrite the enabled and radio state that
    // the item brought along.
    gSeen.push_back({record.mCommandID, record.moMenu ? record.moMenu->GetMenuID() : -1, record.mLabel.GetText(),
                     record.IsEnabled(), (record.mState & CQZ_VCommandRecord::kMarked) != 0});
    const auto found = gAnswers.find(record.mCommandID);
    // Returns without touching the record, which leaves it to the update pass to decide what
    // becomes of the item.
    if (found == gAnswers.end() || !found->second.mAnswered)
        return false;
    const SQZ_Answer& answer = found->second;
    record.SetEnabled(answer.mEnabled);
    record.SetChecked(answer.mChecked);
    record.SetState(CQZ_VCommandRecord::kMarked, answer.mRadio);
    record.moValue = answer.mLabel;
    return true;
}

// Builds a menu of Save (1850), a separator, the submenu Download (1230) with one item (34001),
// and Print (2290). A test fills gAnswers, runs UpdateItems with mRecord, then looks at the items
// and at gSeen.
class MenuUpdate : public testing::Test
{
protected:
    void SetUp() override
    {
        // The globals outlive a test, so answers and records of the one before must go.
        gAnswers.clear();
        gSeen.clear();
        mMenu.SetMnemonics(true);
        mSave = mMenu.AppendItem(L"&Save", 1850, true);
        mSave->SetAcceleratorText(L"Ctrl+S");
        mMenu.AppendSeparator();
        mSubmenu = new CQZ_VMenu(1230);
        mSubmenuItem = mMenu.AppendSubmenu(L"Download", mSubmenu);
        mInner = mSubmenu->AppendItem(L"From host", 34001, true, 34001, 0);
        mInner->SetArgument(L"0");
        mPrint = mMenu.AppendItem(L"&Print...", 2290, true);
        mRecord.mUpdateHook = RecordingHook;
    }

    std::vector<int32_t> SeenIDs() const
    {
        std::vector<int32_t> ids;
        for (const SQZ_Seen& seen : gSeen)
            ids.push_back(seen.mCommandID);
        return ids;
    }

    CQZ_VMenu mMenu{10};
    CQZ_VMenuItem* mSave = nullptr;
    CQZ_VMenuItem* mSubmenuItem = nullptr;
    CQZ_VMenu* mSubmenu = nullptr;
    CQZ_VMenuItem* mInner = nullptr;
    CQZ_VMenuItem* mPrint = nullptr;
    CQZ_VCommandRecord mRecord{CQZ_VCommandRecord::kMenuOpened};
};

} // namespace

TEST_F(MenuUpdate, WithoutAKeyEveryItemIsAskedAndSubmenusAfterTheirItem)
{
    mMenu.UpdateItems(mRecord, 0);
    // The separator between 1850 and 1230 is not asked.
    EXPECT_EQ((std::vector<int32_t>{1850, 1230, 34001, 2290}), SeenIDs());
    EXPECT_EQ(1230, gSeen[1].mMenuID); // a submenu item asks with the submenu as its menu
    EXPECT_EQ(1230, gSeen[2].mMenuID);
    EXPECT_EQ(L"0", gSeen[2].mArgument);
    EXPECT_EQ(10, gSeen[3].mMenuID);
}

TEST_F(MenuUpdate, AKeyAsksOnlyTheFirstItemOfThatCommandAndDescendsFromASubmenu)
{
    mMenu.UpdateItems(mRecord, 2290);
    EXPECT_EQ((std::vector<int32_t>{2290}), SeenIDs());
    gSeen.clear();
    // The bit that keeps a pass out of submenus is set, yet 34001 is asked: a submenu that the key
    // itself names is entered all the same.
    mRecord.mSubmenuFlags = CQZ_VCommandRecord::kNoSubmenus;
    mMenu.UpdateItems(mRecord, 1230);
    EXPECT_EQ((std::vector<int32_t>{1230, 34001}), SeenIDs());
}

TEST_F(MenuUpdate, TheStayAtTopBitKeepsThePassOutOfSubmenus)
{
    mRecord.mSubmenuFlags = CQZ_VCommandRecord::kNoSubmenus;
    mMenu.UpdateItems(mRecord, 0);
    // The submenu's own item is still asked; its contents are what is left out.
    EXPECT_EQ((std::vector<int32_t>{1850, 1230, 2290}), SeenIDs());
}

TEST_F(MenuUpdate, UnansweredCommandItemsGreyOutAndSubmenuItemsStayEnabled)
{
    gAnswers[1850] = {};
    mMenu.UpdateItems(mRecord, 0);
    EXPECT_TRUE(mSave->IsEnabled());
    EXPECT_FALSE(mPrint->IsEnabled());
    EXPECT_FALSE(mInner->IsEnabled());
    EXPECT_TRUE(mSubmenuItem->IsEnabled());

    // The second pass starts from the grey state that the first one left, and the answer then
    // enables the item again.
    gAnswers[2290] = {};
    gSeen.clear();
    mMenu.UpdateItems(mRecord, 2290);
    EXPECT_TRUE(mPrint->IsEnabled());
    EXPECT_FALSE(gSeen[0].mEnabledOnEntry); // the record comes with the item's last state
}

TEST_F(MenuUpdate, AnswersSetCheckedRadioAndDisabled)
{
    // The fields are answered, enabled, checked, radio and label: Save comes back disabled with a
    // radio mark, Print enabled with a plain check.
    gAnswers[1850] = {true, false, true, true, nullptr};
    gAnswers[2290] = {true, true, true, false, nullptr};
    mMenu.UpdateItems(mRecord, 0);
    EXPECT_FALSE(mSave->IsEnabled());
    EXPECT_TRUE(mSave->IsChecked());
    EXPECT_TRUE(mSave->HasFlags(CQZ_VMenuItem::kRadio));
    EXPECT_TRUE(mPrint->IsChecked());
    EXPECT_FALSE(mPrint->HasFlags(CQZ_VMenuItem::kRadio));
    // The item's own state goes into the next record.
    gSeen.clear();
    mMenu.UpdateItems(mRecord, 1850);
    EXPECT_FALSE(gSeen[0].mEnabledOnEntry);
    EXPECT_TRUE(gSeen[0].mRadioOnEntry);
}

TEST_F(MenuUpdate, ALabelOverrideKeepsTheAcceleratorTextAndItsMnemonic)
{
    // The override has no mark of its own. The item's mnemonic S is put back into it, so "Save"
    // becomes "&Save" and not a label marked at the next character.
    gAnswers[1850] = {true, true, false, false, L"Save"};
    mMenu.UpdateItems(mRecord, 0);
    EXPECT_STREQ(L"&Save\tCtrl+S", mSave->GetLabel());

    gAnswers[1850].mLabel = L"Save [Upload]";
    mMenu.UpdateItems(mRecord, 0);
    EXPECT_STREQ(L"&Save [Upload]\tCtrl+S", mSave->GetLabel());

    // An answer equal to the item's own text doesn't count as a changed label, so the flag is
    // clear afterwards.
    gAnswers[1850].mLabel = L"Save";
    mMenu.UpdateItems(mRecord, 0);
    EXPECT_STREQ(L"&Save\tCtrl+S", mSave->GetLabel());
    EXPECT_FALSE(mSave->HasFlags(CQZ_VMenuItem::kLabelChanged));
}
