// Tests of the document frame: its window and stored size, its view settings in the document, its shape on the screen, and its toolbar sets.
#include <gtest/gtest.h>

#include <string>

#include "QP_APIShim.h"
#include "QP_Window_S_Toolbar.h"
#include "QZ_CSSValue.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_Rect.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_StringList.h"
#include "QZ_VApplication.h"
#include "QZ_VToolbarSpecification.h"
#include "QZ_VToolbarSpecificationManager.h"
#include "TestFrameEditor.h"
#include "TestWindow.h"

namespace {

// Turns a specification into its text form, so that two of them can be compared with one EXPECT_EQ
// and a failure prints both in full.
std::wstring Text(const CQZ_VToolbarSpecification& specification)
{
    CQZ_String text;
    specification.ToText(text);
    return text.GetText();
}

// Copies the names in list order, so a comparison with an expected vector checks the order as well
// as the contents.
std::vector<std::wstring> Names(const CQZ_StringList& list)
{
    std::vector<std::wstring> names;
    for (int32_t i = 0; i < list.GetSize(); ++i)
        names.push_back(list.GetText(i).GetText());
    return names;
}

// Takes each name from the toolbar's own specification, in index order. The expected vectors
// therefore also fix the place a toolbar has in the frame, which RegisteringKeepsReplacesOrAppends
// relies on.
std::vector<std::wstring> OpenToolbars(const CQP_Window_S_Frame& frame)
{
    std::vector<std::wstring> names;
    for (int32_t i = 0; i < frame.GetToolbarCount(); ++i)
        names.push_back(frame.GetToolbarAt(i)->GetSpecification().GetName().GetText());
    return names;
}

class DocumentFrameWindows : public testing::Test
{
protected:
    CQP_Window_S_Frame_S_Document* Frame() const { return mEditor.GetFrame(); }

    // Declared before the editor on purpose to keep: members are built in this order and destroyed
    // in reverse, so the set-up is in place for the editor's whole life.
    CQZ_TestFrameSetUp mSetUp;
    CQZ_TestFrameEditor mEditor;
};

// The built-in sets as the frame writes them, read from a store of their own.
void DefaultsOf(bool readOnly, CQZ_VToolbarSpecificationManager& store)
{
    QP_WriteDefaultToolbars(store, readOnly);
}

} // namespace

TEST_F(DocumentFrameWindows, WritesItsViewSettingsIntoTheHeadAndReadsBackWhatIsThere)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQZ_HTMLDocument document;
    CQZ_HTMLDocumentHead& head = *document.GetHead();
    // Planted so that the first save can show that it empties the head's editor properties before
    // it writes its own. Without it, a save that only added properties would pass as well.
    head.GetOrAddEditorProperty(L"stale")->SetInteger(3);
    MoveWindow(Frame()->GetWindow(), 20, 30, 500, 400, TRUE);
    struct Case
    {
        const char* name;
        int32_t tree;
        int32_t log;
        int32_t written;
        int32_t readTree; // pane 0's size after reading it back
    };
    // The written value is pane 0's share in percent. Sizes 30 and 90 give 30 * 100 / 120 = 25.
    // Two zeros have no sum to divide by and give 50. A hidden pane, size -1, is written as 0 and
    // reads back as -1, not as 0.
    const Case cases[] = {
        {"a hidden tree pane", -1, 100, 0, -1},
        {"a share", 30, 90, 25, 25},
        {"both panes 0", 0, 0, 50, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Frame()->GetLogSplitter().SetPaneSize(0, 0, c.tree);
        Frame()->GetLogSplitter().SetPaneSize(0, 1, c.log);
        Frame()->SaveFrameViewSettings(document);
        EXPECT_EQ(nullptr, head.GetEditorProperty(L"stale")) << "cleared first";
        ASSERT_NE(nullptr, head.GetEditorProperty(L"horizontal-splitter2"));
        EXPECT_EQ(c.written, head.GetEditorProperty(L"horizontal-splitter2")->GetInteger());
        // 77 is none of the expected values, so the check below can pass only if the load really
        // set pane 0. Pane 1 is not disturbed, but its expected value is the rest of 100: shares
        // 0, 25 and 50 leave 100, 75 and 50.
        Frame()->GetLogSplitter().SetPaneSize(0, 0, 77);
        Frame()->LoadFrameViewSettings(document);
        EXPECT_EQ(c.readTree, Frame()->GetLogSplitter().GetPaneSize(0, 0));
        EXPECT_EQ(100 - c.written, Frame()->GetLogSplitter().GetPaneSize(0, 1));
    }
    // The last save in the loop wrote the window's place from MoveWindow above. The rectangle
    // holds left, top, width and height, so its third and fourth values are 500 and 400, not the
    // right and bottom edges 520 and 430.
    const CQZ_Rect shape = head.GetEditorProperty(L"shape")->GetRect();
    EXPECT_EQ(CQZ_Rect(20, 30, 500, 400).GetX(), shape.GetX());
    EXPECT_EQ(30.0f, shape.GetY());
    EXPECT_EQ(500.0f, shape.GetWidth());
    EXPECT_EQ(400.0f, shape.GetHeight());
    EXPECT_TRUE(head.GetEditorProperty(L"show-statusbar")->IsTrue());

    // The head is now edited by hand, so that each value differs from what the frame has at this
    // moment and a load that skipped one would be noticed. The share of 150 also tests a value
    // outside 0 to 100.
    head.GetEditorProperty(L"show-statusbar")->SetBool(false);
    head.GetEditorProperty(L"horizontal-splitter2")->SetInteger(150);
    head.GetEditorProperty(L"shape")->SetRect(CQZ_Rect(40, 50, 450, 350));
    Frame()->LoadFrameViewSettings(document);
    EXPECT_FALSE(Frame()->IsStatusbarShown());
    EXPECT_EQ(50, Frame()->GetLogSplitter().GetPaneSize(0, 0)) << "a share above 100 reads as 50";
    RECT rect = {};
    GetWindowRect(Frame()->GetWindow(), &rect);
    EXPECT_EQ(40, rect.left);
    // The difference is the height 350 from the shape, which shows that the load applied the size
    // as well as the position.
    EXPECT_EQ(350, rect.bottom - rect.top);

    CQZ_HTMLDocument bare;
    // The window is moved away from the last loaded shape first. If the load fell back to some
    // default or to an earlier shape, the left edge would no longer be 60. The status bar likewise
    // stays hidden, as the previous load left it.
    MoveWindow(Frame()->GetWindow(), 60, 70, 480, 380, TRUE);
    Frame()->LoadFrameViewSettings(bare);
    GetWindowRect(Frame()->GetWindow(), &rect);
    EXPECT_EQ(60, rect.left) << "only what the head holds is read";
    EXPECT_FALSE(Frame()->IsStatusbarShown());
}

TEST_F(DocumentFrameWindows, AShapeOffTheScreenIsBroughtOntoIt)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    // The expected rectangles are worked out from the real screen, so the test holds on different
    // screen sizes. It needs a screen smaller than the outlying shapes, such as 9000 by 9000.
    const int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        const char* name;
        CQZ_Rect shape;
        RECT expected;
    };
    // A shape keeps its size where it fits and is moved until it lies on the screen. On a 1920 by
    // 1080 screen the first one, 400 by 300, lands at 1520, 780. One that is too large is cut to
    // the screen and starts at 0, 0. For the 1 by 1 shape the result is the smallest size Windows
    // lets a window be dragged to.
    const Case cases[] = {
        {"right of and below the screen", CQZ_Rect(5000, 4000, 400, 300),
         {screenWidth - 400, screenHeight - 300, screenWidth, screenHeight}},
        {"left of and above it", CQZ_Rect(-900, -700, 400, 300), {0, 0, 400, 300}},
        {"larger than the screen", CQZ_Rect(10, 10, 9000, 9000), {0, 0, screenWidth, screenHeight}},
        {"smaller than the system lets", CQZ_Rect(10, 10, 1, 1),
         {10, 10, 10 + GetSystemMetrics(SM_CXMINTRACK), 10 + GetSystemMetrics(SM_CYMINTRACK)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has a fresh document with only the shape in it, while the window is the same
        // throughout. A case therefore starts from where the one before it left the window.
        CQZ_HTMLDocument document;
        document.GetHead()->GetOrAddEditorProperty(L"shape")->SetRect(c.shape);
        Frame()->LoadFrameViewSettings(document);
        RECT rect = {};
        GetWindowRect(Frame()->GetWindow(), &rect);
        EXPECT_TRUE(EqualRect(&c.expected, &rect)) << rect.left << "," << rect.top << "-" << rect.right << "," << rect.bottom;
    }
}

TEST_F(DocumentFrameWindows, AFirstFrameOpensTheVisibleDefaultsAndStoresTheWholeSet)
{
    {
        QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
        EXPECT_EQ((std::vector<std::wstring>{L"Standard", L"Formatting", L"Positioning"}), OpenToolbars(*Frame()));
        // The manager is let go before the stored set is read, so the comparison below uses what
        // was stored and not what a live manager still holds.
        mEditor.mManager.reset();
    }
    CQZ_VToolbarSpecificationManager defaults;
    DefaultsOf(false, defaults);
    CQZ_VToolbarSpecificationManager stored;
    // Selects the set that an editable frame uses. Both managers are then asked for the same
    // names, one filled from the built-in defaults and the other from the store.
    stored.GetSection(CQP_Window_S_Frame_S_Document::kEditableSet);
    CQZ_StringList names, defaultNames;
    stored.GetToolbarNames(names);
    defaults.GetToolbarNames(defaultNames);
    EXPECT_EQ(Names(defaultNames), Names(names));
    // The list has ten names, yet the loop below reads nineteen specifications. The store
    // therefore holds some that are not listed, and they have to be asked for by name.
    EXPECT_EQ(10, names.GetSize());
    for (const wchar_t* name : {L"Font Color", L"Highlight", L"Border Color", L"Tables", L"TableSizes", L"Borders",
                                L"Formatting", L"Positioning", L"Float", L"Insert", L"Delimiters", L"Characters",
                                L"Form", L"Standard", L"New", L"Save", L"Open", L"Browse", L"Document Title"}) {
        // Copying wide characters one by one into a narrow string is enough here because the names
        // are plain ASCII.
        SCOPED_TRACE(std::string(name, name + wcslen(name)));
        // Read looks a specification up by the name it was made with and fills in the rest, so
        // both objects have to be created with the name first.
        CQZ_VToolbarSpecification want(name), got(name);
        ASSERT_TRUE(defaults.Read(want));
        ASSERT_TRUE(stored.Read(got));
        EXPECT_EQ(Text(want), Text(got));
        for (int32_t i = 0; i < want.GetControlCount(); ++i)
            EXPECT_NE(0, want.GetControl(i)->GetCommandID()) << "every command is in the table";
    }
    // The loop only proves that the stored set equals the defaults, and two equally wrong sets
    // would agree too. The fixed values from here on pin down the defaults themselves.
    CQZ_VToolbarSpecification standard(L"Standard");
    ASSERT_TRUE(defaults.Read(standard));
    EXPECT_TRUE(standard.IsVisible());
    EXPECT_EQ(L"top", std::wstring(standard.GetDock().GetText()));
    EXPECT_EQ(439u, standard.GetWidth());
    EXPECT_EQ(L"New", std::wstring(standard.GetControl(0)->GetPopup().GetText()));
    CQZ_VToolbarSpecification characters(L"Characters");
    ASSERT_TRUE(defaults.Read(characters));
    EXPECT_EQ(L"#150", std::wstring(characters.GetControl(0)->GetArgument().GetText()));
}

TEST_F(DocumentFrameWindows, AStoredToolbarReplacesItsDefaultAndNothingElse)
{
    {
        CQZ_VToolbarSpecificationManager store;
        store.GetSection(CQP_Window_S_Frame_S_Document::kEditableSet);
        CQZ_VToolbarSpecification standard(L"Standard");
        standard.SetDock(L"left");
        standard.SetDocked(true);
        standard.SetVisible(false);
        standard.SetWidth(77);
        store.Write(standard);
        // The changed Standard has to be in the store before the frame opens, because opening is
        // when the frame merges the stored toolbars with its defaults. The block also ends this
        // manager before the frame makes use of the store.
        store.Save();
    }
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    EXPECT_EQ((std::vector<std::wstring>{L"Formatting", L"Positioning"}), OpenToolbars(*Frame()))
        << "the stored Standard is not visible";
    CQZ_VToolbarSpecification standard(L"Standard");
    ASSERT_TRUE(Frame()->GetSpecifications().Read(standard));
    // The width 77 was written above and the default is 439, so this tells the stored
    // specification from the built-in one. Only one toolbar was stored, yet the ten names and the
    // other visible toolbars still come from the defaults.
    EXPECT_EQ(77u, standard.GetWidth());
    CQZ_StringList names;
    Frame()->GetSpecifications().GetToolbarNames(names);
    EXPECT_EQ(10, names.GetSize()) << "the names stay the defaults";
}

TEST_F(DocumentFrameWindows, AReadOnlyEditorOpensOnlyBrowse)
{
    // Has to come before OpenFrame, since the frame opens its toolbars from the set that fits the
    // editor's mode. The read-only set names two toolbars, Standard and Browse, but only Browse is
    // opened.
    mEditor.SetReadOnly(true);
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    EXPECT_EQ((std::vector<std::wstring>{L"Browse"}), OpenToolbars(*Frame()));
    CQZ_StringList names;
    Frame()->GetSpecifications().GetToolbarNames(names);
    EXPECT_EQ((std::vector<std::wstring>{L"Standard", L"Browse"}), Names(names));
}

TEST_F(DocumentFrameWindows, RegisteringKeepsReplacesOrAppends)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQP_Window_S_Frame& frame = *Frame();
    ASSERT_EQ(3, frame.GetToolbarCount());
    CQP_Window_S_Toolbar* formatting = frame.GetToolbarAt(1);
    // Registers the very toolbar that already stands at index 1. The frame must recognise it and
    // leave the list as it was, neither adding it a second time nor moving it to the end.
    frame.RegisterToolbar(L"Formatting", formatting);
    EXPECT_EQ((std::vector<std::wstring>{L"Standard", L"Formatting", L"Positioning"}), OpenToolbars(frame))
        << "the toolbar found first stays where it is";

    CQZ_VToolbarSpecification namesake(L"formatting");
    auto* replacement = new CQP_Window_S_Toolbar(&frame, namesake);
    // Three spellings meet here: the specification says formatting, the call says FORMATTING and
    // the open toolbar is Formatting. Names are compared without regard to case, so the new
    // toolbar takes index 1 and the count stays 3.
    frame.RegisterToolbar(L"FORMATTING", replacement);
    EXPECT_EQ(3, frame.GetToolbarCount());
    EXPECT_EQ(replacement, frame.GetToolbarAt(1)) << "in the namesake's place";

    CQZ_VToolbarSpecification browse(L"Browse");
    auto* appended = new CQP_Window_S_Toolbar(&frame, browse);
    // No open toolbar is called Browse in an editable frame, so this one goes to the end, at index
    // 3. The lookup below again ignores case.
    frame.RegisterToolbar(L"Browse", appended);
    EXPECT_EQ(4, frame.GetToolbarCount());
    EXPECT_EQ(appended, frame.GetToolbarAt(3));
    EXPECT_EQ(appended, frame.FindToolbar(L"bROWSE"));
}

TEST_F(DocumentFrameWindows, TheToolbarsMenuOpensAndThenClosesAToolbar)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    CQP_Window_S_Frame& frame = *Frame();
    const int32_t borders = CQP_Window_S_Frame::kFirstToolbarCommand + 2; // "Borders" in ToolbarNames
    CQZ_VCommandRecord record;
    record.mCommandID = borders;
    ASSERT_TRUE(frame.UpdateCommand(record));
    EXPECT_TRUE(record.IsEnabled());
    EXPECT_FALSE(record.IsChecked());

    // OnCommand returns false when it has dealt with the command and true when it passes it on, so
    // EXPECT_FALSE here means success.
    EXPECT_FALSE(frame.OnCommand(0, static_cast<WPARAM>(borders), nullptr, nullptr)) << "handled";
    ASSERT_NE(nullptr, frame.FindToolbar(L"Borders")) << "opened, though not visible by default";
    // Clears the earlier answer, so that the check mark can come only from the next update. The
    // command ID is not set again, so the test relies on Reset leaving it in place.
    record.Reset();
    frame.UpdateCommand(record);
    EXPECT_TRUE(record.IsChecked());

    EXPECT_FALSE(frame.OnCommand(0, static_cast<WPARAM>(borders), nullptr, nullptr));
    EXPECT_EQ(nullptr, frame.FindToolbar(L"Borders"));
    CQZ_VToolbarSpecification closed(L"Borders");
    ASSERT_TRUE(frame.GetSpecifications().Read(closed));
    EXPECT_FALSE(closed.IsVisible()) << "the closed toolbar keeps its specification";
    // A second manager reads the set from the store, which shows that closing the toolbar was
    // saved and did not only change the frame's own specifications.
    CQZ_VToolbarSpecificationManager stored;
    stored.GetSection(CQP_Window_S_Frame_S_Document::kEditableSet);
    CQZ_VToolbarSpecification saved(L"Borders");
    ASSERT_TRUE(stored.Read(saved));
    EXPECT_FALSE(saved.IsVisible());
}

TEST_F(DocumentFrameWindows, TakesItsSizeFromTheStoredSizeWithinTheScreen)
{
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
    struct Case
    {
        const wchar_t* stored; // null: absent
        int width;
        int height;
    };
    // The third and fourth values are the outer size of the window. A stored size of 0 0 counts
    // like an absent one: both give 660 wide and 20 less than the screen's height. A size beyond
    // the screen is cut to it, and 710 700 is taken as it stands where the screen is at least that
    // large.
    const Case cases[] = {
        {L"710 700", 710, 700},
        {L"0 0", 660, screenHeight - 20},
        {nullptr, 660, screenHeight - 20},
        {L"5000 4000", screenWidth, screenHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : L"absent");
        if (c.stored)
            QZ_SetStringSetting(kQZ_KeyEditorSize, c.stored);
        else
            QZ_GetSettingsStore().RemoveValue(kQZ_KeyEditorSize);
        // The size is taken when a frame opens, so each case needs an editor of its own, made
        // after the setting is in place. The fixture's editor is not opened in this test.
        CQZ_TestFrameEditor editor;
        QZ_REQUIRE_WINDOW(editor.OpenFrame());
        RECT outer = {};
        GetWindowRect(editor.GetFrame()->GetWindow(), &outer);
        EXPECT_EQ(c.width, outer.right - outer.left);
        EXPECT_EQ(c.height, outer.bottom - outer.top);
    }
}

TEST_F(DocumentFrameWindows, IsItsOwnClassWithTheDocumentIconTitledWithTheProductName)
{
    QZ_REQUIRE_WINDOW(mEditor.OpenFrame());
    HWND window = Frame()->GetWindow();
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    EXPECT_STREQ(L"QP_Window_S_Frame_S_Document", name);
    EXPECT_NE(0u, GetClassLongPtrW(window, GCLP_HICON)) << "icon 1";
    // A window class may name a system colour instead of a brush, and Windows then expects the
    // colour's index plus 1. The plus 1 has to be in the comparison as well.
    EXPECT_EQ(static_cast<ULONG_PTR>(COLOR_BTNFACE + 1), GetClassLongPtrW(window, GCLP_HBRBACKGROUND));
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    EXPECT_STREQ(CQZ_VApplication::GetProductName(), title);
    EXPECT_EQ(mEditor.GetMenuBar().GetExistingNativeMenu(), GetMenu(window)) << "the editor's bar";
}
