// Tests of the wait cursor: scopes, the ad hoc show and the idle tick's restore, recorded and on the real cursor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QP_Windows.h"
#include "QZ_VWaitCursor.h"

namespace {

std::wstring gCursorsSet;

void RecordCursor(EQZ_Cursor cursor)
{
    gCursorsSet += gCursorsSet.empty() ? L"" : L" ";
    gCursorsSet += cursor == EQZ_Cursor::kWait ? L"wait" : L"arrow";
}

// Records the cursors set instead of setting them, and leaves the counts as it found them.
class WaitCursor : public testing::Test
{
protected:
    WaitCursor() : mPrevious(QZ_SetCursorSetter(RecordCursor)) { gCursorsSet.clear(); }
    ~WaitCursor() override
    {
        mScopes.clear();
        QZ_RestoreCursor();
        QZ_SetCursorSetter(mPrevious);
    }

    // Runs the steps: "begin" opens a scope, "end" closes the last one opened, "show" and "restore"
    // call their functions.
    void Run(const std::vector<const char*>& steps)
    {
        for (const std::string step : steps) {
            if (step == "begin")
                mScopes.push_back(std::make_unique<CQZ_VWaitCursor>());
            else if (step == "end")
                mScopes.pop_back();
            else if (step == "show")
                QZ_ShowWaitCursor();
            else if (step == "restore")
                QZ_RestoreCursor();
        }
    }

    QZ_CursorSetter mPrevious;
    std::vector<std::unique_ptr<CQZ_VWaitCursor>> mScopes;
};

} // namespace

TEST_F(WaitCursor, ScopesShowAndRestoresCountAndSetTheCursorsInTurn)
{
    struct Case
    {
        std::vector<const char*> steps;
        int32_t count;
        bool shown;
        const wchar_t* cursorsSet;
    };
    const Case cases[] = {
        {{"begin"}, 1, true, L"wait"},
        {{"begin", "begin", "end"}, 1, true, L"wait"},
        {{"begin", "begin", "end", "end"}, 0, true, L"wait arrow"},
        {{"begin", "end", "restore"}, 0, false, L"wait arrow arrow"},
        {{"begin", "end", "restore", "restore"}, 0, false, L"wait arrow arrow"},
        {{"begin", "restore", "restore"}, 1, true, L"wait wait wait"},
        {{"show"}, 0, true, L"wait"},
        {{"show", "show"}, 0, true, L"wait"},
        {{"show", "restore"}, 0, false, L"wait arrow"},
        {{"show", "begin", "end"}, 0, true, L"wait arrow"},
        {{"restore"}, 0, false, L""},
    };
    for (const Case& c : cases) {
        std::string name;
        for (const char* step : c.steps)
            name += std::string(name.empty() ? "" : " ") + step;
        SCOPED_TRACE(name);
        gCursorsSet.clear();
        Run(c.steps);
        EXPECT_EQ(c.count, QZ_GetWaitCursorCount());
        EXPECT_EQ(c.shown, QZ_IsWaitCursorShown());
        EXPECT_EQ(c.cursorsSet, gCursorsSet);
        mScopes.clear();
        QZ_RestoreCursor();
    }
}

TEST(WaitCursorWindows, TheSystemsWaitCursorShowsInsideAScopeAndTheArrowAfterTheNextIdleRestore)
{
    const HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    const HCURSOR arrow = LoadCursorW(nullptr, IDC_ARROW);
    ASSERT_NE(wait, arrow);
    {
        CQZ_VWaitCursor scope;
        EXPECT_EQ(wait, GetCursor());
        SetCursor(arrow); // Windows changes it meanwhile
        QZ_RestoreCursor();
        EXPECT_EQ(wait, GetCursor()) << "the idle tick puts it back";
    }
    EXPECT_EQ(arrow, GetCursor());
    EXPECT_TRUE(QZ_IsWaitCursorShown());
    SetCursor(wait);
    QZ_RestoreCursor();
    EXPECT_EQ(arrow, GetCursor());
    EXPECT_FALSE(QZ_IsWaitCursorShown());
}
