// Find and Find Again in the document view: the proposed text, the dialog's choices, wrapping, the message and the commands' states.
#include <gtest/gtest.h>

#include <string>

#include "ContentTestTree.h"
#include "QZ_DPanelTestAnswer.h"
#include "QZ_DPanel_S_Find.h"
#include "QZ_MenuCommandIDs.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_VCommandRecord.h"
#include "QZ_VView.h"
#include "TestSupport.h"
#include "TestViewDocument.h"

namespace {

const CQZ_Rect kPage(0, 0, 600, 800);

// Answers the Find dialog with its own text and options, or cancels; keeps what the view proposed.
class CFindAnswer : public CQZ_DPanelTestAnswer
{
public:
    CFindAnswer() { Install(this); }
    // Clears the installed pointer, so that a dialog opened later does not reach an object that is
    // gone.
    ~CFindAnswer() override { Install(nullptr); }

    int32_t Answer(CQZ_DPanel_S_Find& panel) override
    {
        // The proposal is read before the panel is changed, because SetText and SetOptions below
        // replace it. It is kept for a cancelled dialog too.
        mProposed = panel.GetText();
        mProposedOptions = panel.GetOptions();
        // Returning 0 cancels, and the panel keeps what the view put into it.
        if (!mConfirm)
            return 0;
        panel.SetText(mText);
        panel.SetOptions(mOptions);
        return 1;
    }

    bool mConfirm = true;
    CQZ_String mText;
    // The direction is a single bit: without kForward the search runs backward.
    uint8_t mOptions = CQZ_DPanel_S_Find::kForward | CQZ_DPanel_S_Find::kMatchCase;
    CQZ_String mProposed;
    uint8_t mProposedOptions = 0;
};

// The find keys, put back as they were at the end.
class ViewFind : public testing::Test
{
protected:
    // These members are built before each test body and destroyed after it. "last" stands for the
    // text of an earlier search, which the view proposes when the selection gives no word; a null
    // value leaves the key without a setting.
    CQZ_TestSettingValue mString{kQZ_KeyFindString, L"last"};
    CQZ_TestSettingValue mReplace{kQZ_KeyFindReplaceString, nullptr};
    CQZ_TestSettingValue mCase{kQZ_KeyFindMatchCase, L"TRUE"};
    CQZ_TestSettingValue mRegExp{kQZ_KeyFindUseRegExp, L"FALSE"};
    CQZ_TestSettingValue mUnix{kQZ_KeyFindUnixStyle, L"FALSE"};
    CQZ_TestSettingValue mBackward{kQZ_KeyFindBackward, L"FALSE"};
    CQZ_TestSettingValue mHTML{kQZ_KeyFindReplaceStringIsHTML, nullptr};
};

// Gives a form such as "[0,0,4]-[0,0,7]", with start and end in the order the selection holds
// them; they are not reordered.
std::string SelectionText(const CQZ_VView& view)
{
    return QZ_TestPathText(view.GetSelection().GetStart()) + "-" + QZ_TestPathText(view.GetSelection().GetEnd());
}

// The last number of a path is a character offset. In "one - two three" the word "two" covers 6 to
// 9, offset 12 lies inside "three", and offset 5 lies between the hyphen and a space, so no word
// touches the caret and the stored "last" is proposed.
TEST_F(ViewFind, ProposesTheSelectedWordTheWordAtTheCaretOrTheLastText)
{
    struct Case
    {
        const char* mWhat;
        CQZ_ContentRange mSelection;
        const wchar_t* mProposed;
    } cases[] = {
        {"a selected word", QZ_TestRange({0, 0, 6}, {0, 0, 9}), L"two"},
        {"a caret inside a word", QZ_TestRange({0, 0, 12}, {0, 0, 12}), L"three"},
        {"a caret between words", QZ_TestRange({0, 0, 5}, {0, 0, 5}), L"last"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mWhat);
        CQZ_TestViewDocument document(L"<p>one - two three</p>");
        CQZ_VView view;
        document.Show(view, kPage);
        view.SetSelection(c.mSelection);
        CFindAnswer answer;
        // Cancelling leaves the find settings alone, so the third case still finds "last" as the
        // stored text.
        answer.mConfirm = false;
        view.Find();
        EXPECT_EQ(answer.mProposed, CQZ_String(c.mProposed));
    }
}

// The selection is "two", which differs from the stored "last". If a cancelled dialog saved its
// proposal, the setting would show it.
TEST_F(ViewFind, ACancelledDialogSearchesNothingAndWritesNoSettings)
{
    CQZ_TestViewDocument document(L"<p>one two</p>");
    CQZ_VView view;
    document.Show(view, kPage);
    view.SetSelection(QZ_TestRange({0, 0, 4}, {0, 0, 7}));
    CFindAnswer answer;
    answer.mConfirm = false;
    view.Find();
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindString)), CQZ_String(L"last"));
    EXPECT_EQ(SelectionText(view), "[0,0,4]-[0,0,7]");
}

// In "ab AB ab" the lower-case matches are 0 to 2 and 6 to 8. From the caret at 4 a forward search
// would reach 6, so landing on 0 to 2 shows that the direction chosen in the dialog was used.
// Nothing precedes offset 0, so the next backward step goes round to 6 to 8.
TEST_F(ViewFind, TheDialogsChoicesAreSavedAndFindAgainWrapsInTheirDirection)
{
    CQZ_TestViewDocument document(L"<p>ab AB ab</p>");
    CQZ_VView view;
    document.Show(view, kPage);
    view.SetSelection(QZ_TestRange({0, 0, 4}, {0, 0, 4}));
    CFindAnswer answer;
    answer.mText = L"ab";
    answer.mOptions = CQZ_DPanel_S_Find::kMatchCase; // backward
    view.Find();
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindBackward)), CQZ_String(L"TRUE"));
    EXPECT_EQ(CQZ_String(QZ_GetStringSetting(kQZ_KeyFindString)), CQZ_String(L"ab"));
    EXPECT_EQ(SelectionText(view), "[0,0,0]-[0,0,2]");
    view.FindAgain();
    EXPECT_EQ(SelectionText(view), "[0,0,6]-[0,0,8]") << "backward past the start wraps to the last";
    // The find state records the match as well, apart from the selection.
    EXPECT_EQ(QZ_TestPathText(view.GetFindState().GetFoundRange().GetStart()), "[0,0,6]");
}

TEST_F(ViewFind, FindAgainWrapsToTheFirstAndASingleMatchSelectsItselfAgain)
{
    CQZ_TestViewDocument document(L"<p>x one y one</p>");
    CQZ_VView view;
    document.Show(view, kPage);
    // The text goes straight into the view's find state, so Find Again runs without a dialog
    // having been answered.
    view.GetFindState().SetFindString(L"one");
    view.SetSelection(QZ_TestRange({0, 0, 10}, {0, 0, 13}));
    view.FindAgain();
    EXPECT_EQ(SelectionText(view), "[0,0,2]-[0,0,5]");

    CQZ_TestViewDocument single(L"<p>only once</p>");
    CQZ_VView other;
    single.Show(other, kPage);
    other.GetFindState().SetFindString(L"once");
    // The only match, 5 to 9, is already selected. The search wraps past the end and comes back to
    // it, which counts as found.
    other.SetSelection(QZ_TestRange({0, 0, 5}, {0, 0, 9}));
    other.FindAgain();
    EXPECT_EQ(SelectionText(other), "[0,0,5]-[0,0,9]");
}

TEST_F(ViewFind, NothingFoundShowsTheMessageBeepsAndKeepsTheSelection)
{
    const wchar_t* const patterns[] = {L"absent", L""};
    for (const wchar_t* pattern : patterns) {
        CQZ_TestViewDocument document(L"<p>one two</p>");
        CQZ_VView view;
        document.Show(view, kPage);
        view.SetSelection(QZ_TestRange({0, 0, 1}, {0, 0, 2}));
        // A state of the test's own is passed in, not the one that the view keeps for Find Again.
        CQZ_FindReplace state;
        state.SetFindString(pattern);
        // Drops what showing the document and setting the selection may have logged, so that the
        // comparison below sees the output of FindNext alone.
        document.mDelegate.TakeLog();
        EXPECT_FALSE(view.FindNext(state, true, true));
        const std::wstring expected = std::wstring(L"status:Cannot find '") + pattern + L"'";
        EXPECT_EQ(document.mDelegate.TakeLog(), CQZ_String(expected.c_str()));
        // The document is new in each pass, so the count starts again and one beep belongs to this
        // search.
        EXPECT_EQ(document.mDelegate.mBeeps, 1);
        EXPECT_EQ(SelectionText(view), "[0,0,1]-[0,0,2]");
    }
}

TEST_F(ViewFind, TheCommandsNeedAFindTextALayoutAndContent)
{
    CQZ_TestViewDocument document(L"<p>one</p>");
    CQZ_VView view;
    CQZ_VCommandRecord record;
    record.mCommandID = QZ_MENU_FIND_FIND;
    view.UpdateCommand(record);
    EXPECT_FALSE(record.IsEnabled()) << "no layout controller";
    document.Show(view, kPage);
    view.UpdateCommand(record);
    EXPECT_TRUE(record.IsEnabled());
    // The record is reused and still says enabled from the update before. The view has to disable
    // it actively; leaving the record untouched would fail the next check.
    record.mCommandID = QZ_MENU_FIND_FINDAGAIN;
    view.UpdateCommand(record);
    EXPECT_FALSE(record.IsEnabled()) << "no find text yet";
    view.GetFindState().SetFindString(L"one");
    view.UpdateCommand(record);
    EXPECT_TRUE(record.IsEnabled());
    // With the caret at 0, the match that begins right there, 0 to 3, is the one taken.
    view.SetSelection(QZ_TestRange({0, 0, 0}, {0, 0, 0}));
    EXPECT_EQ(view.DoCommand(record), 1);
    EXPECT_EQ(SelectionText(view), "[0,0,0]-[0,0,3]");
}

} // namespace
