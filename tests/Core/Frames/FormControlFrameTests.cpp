// Tests of the form-control frames: selection lists and text fields, their sizes and drawing, and their child windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ElementTestSupport.h"
#include "FrameTestSupport.h"
#include "QP_Windows.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element_S_FormField_S_Input.h"
#include "QZ_Content_S_Element_S_FormField_S_Select.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_Content_S_Paragraph.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QP_Window_S_FormCombo.h"
#include "QP_Window_S_FormEdit.h"
#include "QZ_VFrameContext_S_Drawing.h"
#include "QZ_VFrameMessage.h"
#include "QZ_VFrameTrackingRecord.h"
#include "QZ_VFrame_S_Element_S_Select.h"
#include "QZ_VFrame_S_Element_S_TextField.h"
#include "QZ_VFrame_S_Text.h"
#include "QZ_VLayoutPass.h"
#include "QZ_VLine.h"
#include "QZ_VView.h"
#include "TestBitmapDevice.h"
#include "TestMetafileDevice.h"
#include "TestRect.h"
#include "TestSupport.h"
#include "TestWindow.h"

namespace {

using Input = CQZ_Content_S_Element_S_FormField_S_Input;
using Select = CQZ_Content_S_Element_S_FormField_S_Select;
using TextArea = CQZ_Content_S_Element_S_FormField_S_TextArea;
using SelectFrame = CQZ_VFrame_S_Element_S_Select;
using TextField = CQZ_VFrame_S_Element_S_TextField;
using Drawing = CQZ_VFrameContext_S_Drawing;
using Attributes = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// Text at 12 points: with the fixed glyphs a character is 6 wide and 12 high. A CSS size of one
// point keeps the style's own size out of the way of the sizes under test.
const CQZ_TestDeclarations kSmallTwelvePoint = {{L"font-size", L"12pt"}, {L"width", L"1pt"}, {L"height", L"1pt"}};

// A form field as the parser makes it: its tag, its attributes imported, its style name applied.
template <typename T>
T* MakeField(int32_t type, Attributes attributes)
{
    // Nothing here deletes the field, so it belongs to whoever puts it into a body. The attributes
    // are on the tag before ImportAttributes reads them, and the test style comes last, over
    // whatever ApplyTag has set.
    T* field = QZ_TestElement<T>(type, attributes);
    CQZ_ParserMessages parser;
    field->ImportAttributes(parser);
    field->ApplyTag();
    return QZ_Styled(field, kSmallTwelvePoint);
}

// Text given as typed goes into the field's state after the import, apart from any value
// attribute. A null pointer leaves the state as the import made it, whereas an empty string would
// still be set.
Input* MakeInput(Attributes attributes, const wchar_t* typed = nullptr)
{
    Input* input = MakeField<Input>(kTypeInput, attributes);
    if (typed)
        input->SetState(typed);
    return input;
}

// The text is set as the field's state, with its line breaks just as the caller wrote them. Tests
// that need rows or cols call MakeField directly, since no attributes are given here.
TextArea* MakeTextArea(const wchar_t* text)
{
    TextArea* area = MakeField<TextArea>(kTypeTextArea, {});
    area->SetState(text);
    return area;
}

// Options whose texts are given, selected where marked.
Select* MakeSelect(bool multiple, std::initializer_list<std::pair<const wchar_t*, bool>> options)
{
    Select* select = MakeField<Select>(kTypeSelect, {});
    // The attribute is put on the tag after MakeField has already imported the others, so the
    // select has to find it on the tag itself. Its value is empty, and being present is what
    // counts.
    if (multiple)
        select->GetTag().SetAttributeText(L"multiple", L"");
    for (const auto& entry : options)
        select->AppendOption(QZ_TestOption(entry.first, entry.second));
    // Reset comes last so that it meets both the multiple attribute and the complete options with
    // their marks. The selection the tests expect starts from those marks.
    select->Reset();
    return select;
}

// Marks b and c, at indexes 1 and 2, even for a single select. That lets a test tell the two kinds
// apart: a single one shows "b", a multiple one "b; c".
Select* MakeSelectBC(bool multiple)
{
    return MakeSelect(multiple, {{L"a", false}, {L"b", true}, {L"c", true}});
}

// The buffer starts zeroed, so a window without text, or a failed call, gives an empty string.
// Text beyond 255 characters is cut off, which the short texts of these tests never reach.
std::wstring WindowText(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

// Gives the name as the system holds it. Window class names ignore case, so callers compare with
// _wcsicmp and not with ==.
std::wstring ClassOf(HWND window)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    return name;
}

// The window's rectangle in its parent's client coordinates.
RECT RectInParent(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    // GetWindowRect answers in screen coordinates, and a null source window tells MapWindowPoints
    // just that. The count is 2 because a RECT is passed as its two corner points. The result is
    // the whole window with its borders, not its client area.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// The paragraph "ab", one field and "cd" in a body, laid out in a text frame 300 points wide.
class FormControlTest : public ::testing::Test, protected CQZ_TestLayoutContext
{
protected:
    void Hold(CQZ_Content* element)
    {
        // The frames go before the content they were made for, since replacing mBody below
        // destroys the old paragraph. The new paragraph holds the characters a and b, the element,
        // then c and d, so the field has text on both sides.
        mText.reset();
        mParagraph = QZ_TestParagraph(L"ab");
        mParagraph->AppendElement(element);
        mParagraph->AppendCharacter(L'c');
        mParagraph->AppendCharacter(L'd');
        mBody.reset(QZ_TestBlock(kTypeBody, {mParagraph}));
    }

    // Lays the paragraph out again in a new text frame, the old frames going first as in a
    // relayout; answers the field's frame.
    template <typename T>
    T* LayOut()
    {
        // Without this line the second reset would destroy the old frame only after the new one
        // had been built. TypedTextSurvivesARelayout needs the old frame gone first, so that the
        // text of its window is in the element when the new frame is made.
        mText.reset();
        auto* text = QZ_FrameOn(new CQZ_VFrame_S_Text, mParagraph);
        mText.reset(text);
        // The answer is null if no frame of kind T is found, so callers assert on it before use.
        // It belongs to the tree under mText and is valid only until the next LayOut or Hold.
        return QZ_FrameOfKind<T>(QZ_LayOutFindObject(*text, mParagraph, mContext, 300));
    }

    template <typename T>
    T* HoldAndLayOut(CQZ_Content* element)
    {
        Hold(element);
        return LayOut<T>();
    }

    // Draws the frame's content with its content origin at (x, y) of the device.
    void DrawAt(CQZ_VFrame& frame, HDC dc, float x, float y, HWND window, bool browserMode, bool printing = false)
    {
        // The context lives for this one call. A null window, browser mode off or printing on are
        // the conditions the tests vary to decide between drawing a value and keeping a child
        // window.
        Drawing context(&mDocumentContext, dc);
        context.SetOrigin(CQZ_Point(x, y));
        context.SetWindow(window);
        context.SetFlag(CQZ_VFrameContext::kBrowserMode, browserMode);
        context.SetPrinting(printing);
        frame.DrawContent(context);
    }

    // mBody is declared before mText because members are destroyed in reverse order: the frames go
    // first, while the content they refer to still exists.
    std::unique_ptr<CQZ_Content> mBody;
    CQZ_Content_S_Paragraph* mParagraph = nullptr;
    std::unique_ptr<CQZ_VFrame> mText;
};

using FormControlFrameTest = FormControlTest;
using FormControlWindows = FormControlTest;

} // namespace

// Both b and c are marked in the single case too, so the expected "b" shows that only the first
// selected option counts there. With no mark at all the text is empty, not the first option.
TEST_F(FormControlFrameTest, ASelectShowsTheTextsOfItsSelectedOptions)
{
    struct Case
    {
        const char* mName;
        Select* mSelect;
        const wchar_t* mText;
    } cases[] = {
        {"single: the first alone", MakeSelectBC(false), L"b"},
        {"multiple: joined", MakeSelectBC(true), L"b; c"},
        {"nothing selected", MakeSelect(true, {{L"a", false}}), L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SelectFrame* frame = HoldAndLayOut<SelectFrame>(c.mSelect);
        ASSERT_NE(nullptr, frame);
        EXPECT_STREQ(c.mText, frame->GetDisplayText().GetText());
    }
}

TEST(FormControlFrame, IndexesWithoutAnOptionShowNothing)
{
    TQZ_ObjectArray<CQZ_SelectOption> options{true};
    for (const wchar_t* text : {L"a", L"b"})
        options.Add(QZ_TestOption(text, false));
    SelectFrame frame;
    // Multiple is on so that the frame looks beyond the first index, which is 7 here and has no
    // option.
    frame.SetMultiple(true);
    frame.SetOptions(options);
    CQZ_IntArray selection;
    for (int32_t index : {7, -1, 1})
        selection.Append(index);
    frame.SetSelection(selection);
    // Of the indexes 7, -1 and 1 only the last lies within the two options. The others are skipped
    // without leaving a separator behind, so the text is "b" and not "; ; b".
    EXPECT_STREQ(L"b", frame.GetDisplayText().GetText());
}

TEST_F(FormControlFrameTest, ASelectIsAsLargeAsItsWidestTextBesideItsArrow)
{
    SelectFrame* frame = HoldAndLayOut<SelectFrame>(MakeSelect(false, {{L"a", true}, {L"bbbb", false}, {L"cc", false}}));
    ASSERT_NE(nullptr, frame);
    CQZ_Point arrow;
    mContext.GetBitmapSize(frame->GetArrowBitmap(), arrow);
    // A bitmap that did not load would leave the width at zero and make the sums below pass or
    // fail for the wrong reason, so the test stops here.
    ASSERT_GT(arrow.GetX(), 0.0f) << "the program's bitmap " << frame->GetArrowBitmap();
    CQZ_Point size;
    frame->ComputeIntrinsicSize(size, mContext);
    // The selected option is the short a, yet the width comes from the widest of them all: bbbb is
    // 4 characters of 6, so 24 beside the arrow. Choosing another option therefore does not change
    // the size.
    EXPECT_FLOAT_EQ(arrow.GetX() + 4 * 6, size.GetX()) << "the widest option, bbbb";
    EXPECT_FLOAT_EQ(std::max(12.0f, arrow.GetY()), size.GetY());
}

// With fixed glyphs the widths are plain products: 20 columns of 6 make 120, and 3 make 18.
// Without a size the field falls back to the width of one W, which is also 6. Each single-line
// field is one line of 12 high.
TEST_F(FormControlFrameTest, ATextFieldIsItsColumnsOfAverageCharactersWideAndAtLeastAW)
{
    struct Case
    {
        const char* mName;
        Attributes mAttributes;
        float mWidth, mHeight;
    } cases[] = {
        {"size 20 at an average width of 6", {{L"size", L"20"}}, 120, 12},
        {"no size: one W", {}, 6, 12},
        {"a password of size 3", {{L"type", L"password"}, {L"size", L"3"}}, 18, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TextField* field = HoldAndLayOut<TextField>(MakeInput(c.mAttributes));
        ASSERT_NE(nullptr, field);
        CQZ_Point size;
        field->ComputeIntrinsicSize(size, mContext);
        EXPECT_FLOAT_EQ(c.mWidth, size.GetX());
        EXPECT_FLOAT_EQ(c.mHeight, size.GetY());
    }
    // The text area takes its size from other attributes than an input does: 10 columns of 6 make
    // 60 wide, and 3 rows of 12 make 36 high.
    TextField* area = HoldAndLayOut<TextField>(MakeField<TextArea>(kTypeTextArea, {{L"rows", L"3"}, {L"cols", L"10"}}));
    ASSERT_NE(nullptr, area);
    CQZ_Point size;
    area->ComputeIntrinsicSize(size, mContext);
    EXPECT_FLOAT_EQ(60, size.GetX()) << "a text area's columns";
    EXPECT_FLOAT_EQ(36, size.GetY()) << "a text area's rows";
}

// No case gives a window or browser mode, so what is seen is the frames' own drawing. The password
// "abc" comes out as "***", one asterisk for each character, and a text field that prints draws no
// value.
TEST_F(FormControlFrameTest, WithoutWindowsOnlyASingleLineFieldDrawsItsValueAndAPasswordIsMasked)
{
    struct Case
    {
        const char* mName;
        CQZ_Content* mElement;
        bool mPrinting;
        const wchar_t* mDrawn; // the text drawn, "" for none
    } cases[] = {
        {"a text field", MakeInput({{L"value", L"hello"}}), false, L"hello"},
        {"a password", MakeInput({{L"type", L"password"}}, L"abc"), false, L"***"},
        {"a text area", MakeTextArea(L"one\ntwo"), false, L""},
        {"an empty field", MakeInput({}), false, L""},
        {"printing", MakeInput({{L"value", L"hello"}}), true, L""},
        {"a select", MakeSelectBC(true), false, L"b; c"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Hold(c.mElement);
        // The two frame pointer types have no common type for the conditional operator, so one
        // side is cast to the base class and the other converts to it.
        CQZ_VFrame* frame = c.mElement->GetType() == kTypeSelect ? static_cast<CQZ_VFrame*>(LayOut<SelectFrame>())
                                                                 : LayOut<TextField>();
        ASSERT_NE(nullptr, frame);
        frame->SetContentRect(CQZ_Rect(0, 0, 100, 16));
        CQZ_TestMetafileDevice device;
        DrawAt(*frame, device.GetDC(), 0, 0, nullptr, false, c.mPrinting);
        std::wstring drawn;
        // The recorded pieces are joined before comparing, so the test does not depend on how many
        // calls a text was drawn with. Finish ends the recording, so nothing can be drawn to the
        // device after it.
        for (const SQZ_TestRecordedText& text : CQZ_TestMetafileDevice::Texts(device.Finish()))
            drawn += text.mText;
        EXPECT_EQ(std::wstring(c.mDrawn), drawn);
    }
}

TEST_F(FormControlWindows, AListOpensBelowTheFieldAndTheChoiceIsReadWhenItCloses)
{
    CQZ_TestWindow window;
    QZ_REQUIRE_TEST_WINDOW(window);
    CQZ_VView view;
    view.SetHWND(window.Get());
    enum Closing { kToggle, kClickOutside, kOwnClosing };
    struct Case
    {
        const char* mName;
        Closing mClosing;
    } cases[] = {
        {"the next click on the field", kToggle},
        {"a click outside the list", kClickOutside},
        {"the list's own closing", kOwnClosing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        SelectFrame* frame = HoldAndLayOut<SelectFrame>(MakeSelectBC(true));
        ASSERT_NE(nullptr, frame);
        frame->SetContentRect(CQZ_Rect(0, 0, 120, 20));
        CQZ_TestBitmapDevice device(300);
        // The list is placed from the rectangle the frame keeps from its last drawing, so the
        // field has to be drawn before ToggleList is called.
        DrawAt(*frame, device.GetDC(), 100, 40, window.Get(), true);
        ExpectRect(frame->GetDeviceRect(), 100, 40, 120, 20);

        CQZ_VFrameTrackingRecord record(&mDocumentContext, &view, frame);
        // ToggleList answers 1 when it has opened the list and 0 when it has closed it.
        ASSERT_EQ(1, frame->ToggleList(record));
        ASSERT_NE(nullptr, frame->GetListWindow());
        // The handle is kept apart from the frame, because GetListWindow answers null after
        // closing and IsWindow still needs the handle then.
        HWND list = frame->GetListWindow()->GetWindow();
        EXPECT_EQ(0, _wcsicmp(L"ListBox", ClassOf(list).c_str()));
        EXPECT_EQ(window.Get(), GetParent(list));
        EXPECT_NE(0, GetWindowLongW(list, GWL_STYLE) & LBS_MULTIPLESEL);
        const RECT at = RectInParent(list);
        // The list is one pixel wider than the field on either side, from 99 to 221 against 100 to
        // 220. Its top is the field's lower edge, 40 + 20 = 60.
        EXPECT_EQ(99, at.left);
        EXPECT_EQ(60, at.top);
        EXPECT_EQ(122, at.right - at.left);
        EXPECT_EQ(80, at.bottom - at.top);
        EXPECT_EQ(3, SendMessageW(list, LB_GETCOUNT, 0, 0));
        // The capture is what brings a click outside the list to the list's own window, where it
        // can close it.
        EXPECT_EQ(list, GetCapture());
        EXPECT_EQ(list, GetFocus());

        // The user picks a alone.
        SendMessageW(list, LB_SETSEL, FALSE, -1);
        // The index -1 in the message before this one clears every item, so a at index 0 is the
        // only one left selected. LB_SETSEL works only on lists with multiple selection, which is
        // why the test uses a multiple select.
        SendMessageW(list, LB_SETSEL, TRUE, 0);
        // In the second way the click at (-30, -30) is in the list's client coordinates, so it
        // lies above and to the left of it. All three ways must end in the same state, checked
        // below.
        if (c.mClosing == kToggle)
            EXPECT_EQ(0, frame->ToggleList(record));
        else if (c.mClosing == kClickOutside)
            SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-30, -30));
        else
            SendMessageW(list, WM_CLOSE, 0, 0);
        EXPECT_EQ(nullptr, frame->GetListWindow());
        EXPECT_FALSE(IsWindow(list));
        EXPECT_STREQ(L"a", frame->GetDisplayText().GetText());
        CQZ_IntArray selection;
        // The choice replaces the old selection and is not added to it: indexes 1 and 2 before,
        // index 0 alone now.
        frame->GetSelection(selection);
        ASSERT_EQ(1, selection.GetSize());
        EXPECT_EQ(0, selection[0]);
    }
}

TEST_F(FormControlWindows, AListLeftOpenIsClosedWhenItsFrameGoes)
{
    CQZ_TestWindow window;
    QZ_REQUIRE_TEST_WINDOW(window);
    CQZ_VView view;
    view.SetHWND(window.Get());
    SelectFrame* frame = HoldAndLayOut<SelectFrame>(MakeSelectBC(false));
    ASSERT_NE(nullptr, frame);
    CQZ_VFrameTrackingRecord record(&mDocumentContext, &view, frame);
    ASSERT_EQ(1, frame->ToggleList(record));
    HWND list = frame->GetListWindow()->GetWindow();
    EXPECT_EQ(0, GetWindowLongW(list, GWL_STYLE) & LBS_MULTIPLESEL) << "a single select";
    // LayOut destroys the old frame, and with it the list it still had open. From here on frame
    // and the record that refers to it must not be used; only the window handle is still good for
    // asking.
    LayOut<SelectFrame>();
    EXPECT_FALSE(IsWindow(list));
}

TEST_F(FormControlWindows, TextFieldsMakeEditWindowsAsFlaggedAtTheirDeviceRectangle)
{
    CQZ_TestWindow window;
    QZ_REQUIRE_TEST_WINDOW(window);
    struct Case
    {
        const char* mName;
        CQZ_Content* mElement;
        LONG mStyles, mNotStyles;
        const wchar_t* mWindowText;
    } cases[] = {
        {"a text field", MakeInput({{L"value", L"one"}}), ES_AUTOHSCROLL, ES_PASSWORD | ES_MULTILINE | WS_VSCROLL, L"one"},
        {"a password", MakeInput({{L"type", L"password"}}, L"abc"), ES_PASSWORD | ES_AUTOHSCROLL, ES_MULTILINE, L"abc"},
        {"a text area", MakeTextArea(L"one\ntwo\r\nthree"), ES_MULTILINE | WS_VSCROLL | ES_AUTOVSCROLL,
         ES_PASSWORD | ES_AUTOHSCROLL, L"one\r\ntwo\r\nthree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TextField* field = HoldAndLayOut<TextField>(c.mElement);
        ASSERT_NE(nullptr, field);
        field->SetContentRect(CQZ_Rect(0, 0, 100, 16));
        CQZ_TestBitmapDevice device(300);
        DrawAt(*field, device.GetDC(), 30, 20, window.Get(), true);
        ASSERT_NE(nullptr, field->GetEditWindow());
        HWND edit = field->GetEditWindow()->GetWindow();
        EXPECT_EQ(0, _wcsicmp(L"Edit", ClassOf(edit).c_str()));
        EXPECT_EQ(window.Get(), GetParent(edit));
        const LONG style = GetWindowLongW(edit, GWL_STYLE);
        // All the styles in mStyles must be set, so the masked value is compared with the mask
        // itself, while not one of mNotStyles may be.
        EXPECT_EQ(c.mStyles, style & c.mStyles);
        EXPECT_EQ(0, style & c.mNotStyles);
        // The edit window needs a carriage return and a line feed for each break. The text area's
        // "one\ntwo\r\nthree" has both kinds: the lone line feed is completed and the existing
        // pair is not doubled. A password window gives its real text here, not the asterisks.
        EXPECT_EQ(std::wstring(c.mWindowText), WindowText(edit));
        if (style & ES_PASSWORD) {
            EXPECT_EQ(L'*', static_cast<wchar_t>(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0)));
        }
        const RECT at = RectInParent(edit);
        EXPECT_EQ(30, at.left);
        EXPECT_EQ(20, at.top);
        EXPECT_EQ(100, at.right - at.left);
        EXPECT_EQ(16, at.bottom - at.top);
        LOGFONTW font = {};
        // A window that was never given a font answers WM_GETFONT with null, and GetObjectW then
        // returns 0, so this also checks that a font was set.
        ASSERT_NE(0, GetObjectW(reinterpret_cast<HFONT>(SendMessageW(edit, WM_GETFONT, 0, 0)), sizeof(font), &font));
        // A negative lfHeight asks for the height of the characters without the internal leading,
        // a positive one for that of the whole cell.
        EXPECT_EQ(-12, font.lfHeight) << "a 12-point font is 12 pixels high in the window";

        // A second drawing moves the same window.
        DrawAt(*field, device.GetDC(), 40, 25, window.Get(), true);
        EXPECT_EQ(edit, field->GetEditWindow()->GetWindow());
        EXPECT_EQ(40, RectInParent(edit).left);
    }
}

TEST_F(FormControlWindows, TypedTextSurvivesARelayout)
{
    CQZ_TestWindow window;
    QZ_REQUIRE_TEST_WINDOW(window);
    struct Case
    {
        const char* mName;
        CQZ_Content* mElement;
        const wchar_t* mTyped;     // as the window holds it
        const wchar_t* mValue;     // as the field and the element keep it
    } cases[] = {
        {"a text field", MakeInput({{L"value", L"old"}}), L"typed", L"typed"},
        {"a password", MakeInput({{L"type", L"password"}}), L"s3cret", L"s3cret"},
        {"a text area", MakeTextArea(L"old"), L"new\r\nlines", L"new\nlines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        TextField* field = HoldAndLayOut<TextField>(c.mElement);
        ASSERT_NE(nullptr, field);
        CQZ_TestBitmapDevice device(300);
        DrawAt(*field, device.GetDC(), 10, 10, window.Get(), true);
        ASSERT_NE(nullptr, field->GetEditWindow());
        HWND edit = field->GetEditWindow()->GetWindow();
        // Setting the window's text stands for the user's typing. Neither the frame nor the
        // element is told, so the text must be fetched from the window before it is destroyed.
        SetWindowTextW(edit, c.mTyped);

        // The text travels from the old window to the element's state, from there to the new
        // frame's value, and at the next drawing into a new window. For the text area it changes
        // from "new\r\nlines" to "new\nlines" and back on the way.
        field = LayOut<TextField>();
        ASSERT_NE(nullptr, field);
        EXPECT_FALSE(IsWindow(edit)) << "the old frame's window went with it";
        EXPECT_STREQ(c.mValue, static_cast<CQZ_Content_S_Element_S_FormField*>(c.mElement)->GetState().GetText());
        EXPECT_STREQ(c.mValue, field->GetValue().GetText());
        DrawAt(*field, device.GetDC(), 10, 10, window.Get(), true);
        ASSERT_NE(nullptr, field->GetEditWindow());
        EXPECT_EQ(std::wstring(c.mTyped), WindowText(field->GetEditWindow()->GetWindow()));
    }
}

TEST_F(FormControlWindows, OnlyABrowserModeDrawingOnScreenKeepsAnEditWindow)
{
    CQZ_TestWindow window;
    QZ_REQUIRE_TEST_WINDOW(window);
    TextField* field = HoldAndLayOut<TextField>(MakeInput({{L"value", L"one"}}));
    ASSERT_NE(nullptr, field);
    CQZ_TestBitmapDevice device(300);
    // Browser mode and a window are both given here, so printing alone is what keeps the edit
    // window from being made.
    DrawAt(*field, device.GetDC(), 0, 0, window.Get(), true, true);
    EXPECT_EQ(nullptr, field->GetEditWindow()) << "printing makes none";

    DrawAt(*field, device.GetDC(), 0, 0, window.Get(), true);
    ASSERT_NE(nullptr, field->GetEditWindow());
    HWND edit = field->GetEditWindow()->GetWindow();
    SetWindowTextW(edit, L"two");
    // Only the browser mode flag differs from the drawing before; the window is still passed. The
    // text "two" must be read out before the window closes, into the frame's value and the
    // element's state alike.
    DrawAt(*field, device.GetDC(), 0, 0, window.Get(), false);
    EXPECT_EQ(nullptr, field->GetEditWindow()) << "a drawing outside browser mode closes it";
    EXPECT_FALSE(IsWindow(edit));
    EXPECT_STREQ(L"two", field->GetValue().GetText());
    EXPECT_STREQ(L"two", static_cast<Input*>(field->GetContent())->GetState().GetText());
}

TEST_F(FormControlWindows, MessagesFourAndFiveCopyBetweenTheFrameAndItsWindow)
{
    CQZ_TestWindow window;
    QZ_REQUIRE_TEST_WINDOW(window);
    TextField* field = HoldAndLayOut<TextField>(MakeTextArea(L"one"));
    ASSERT_NE(nullptr, field);
    CQZ_TestBitmapDevice device(300);
    DrawAt(*field, device.GetDC(), 0, 0, window.Get(), true);
    ASSERT_NE(nullptr, field->GetEditWindow());
    HWND edit = field->GetEditWindow()->GetWindow();
    SetWindowTextW(edit, L"a\r\nb");
    CQZ_VFrameMessage toFrame(CQZ_VFrame::kMessageWindowToFrame);
    // The window's pairs of carriage return and line feed become single line feeds in the value:
    // "a\r\nb" is kept as "a\nb".
    field->HandleMessage(toFrame);
    EXPECT_STREQ(L"a\nb", field->GetValue().GetText());
    field->SetValue(CQZ_String(L"c\nd"));
    CQZ_VFrameMessage toWindow(CQZ_VFrame::kMessageFrameToWindow);
    // SetValue is followed by this message because the message is what carries the new value into
    // the open window, with its line breaks made into pairs again.
    field->HandleMessage(toWindow);
    EXPECT_EQ(std::wstring(L"c\r\nd"), WindowText(edit));

    CQZ_VView view;
    view.SetHWND(window.Get());
    // Holding the select removes the text field's frame, so field and edit are no longer valid.
    // The two message objects carry only their number and are used again for the select.
    SelectFrame* select = HoldAndLayOut<SelectFrame>(MakeSelectBC(true));
    ASSERT_NE(nullptr, select);
    CQZ_VFrameTrackingRecord record(&mDocumentContext, &view, select);
    ASSERT_EQ(1, select->ToggleList(record));
    HWND list = select->GetListWindow()->GetWindow();
    select->HandleMessage(toWindow);
    EXPECT_EQ(3, SendMessageW(list, LB_GETCOUNT, 0, 0)) << "filled again, not twice";
    // Index 2 is c. The text expected below is "c" alone although b was marked at first, so after
    // the refill b must not be selected in the list.
    SendMessageW(list, LB_SETSEL, TRUE, 2);
    select->HandleMessage(toFrame);
    EXPECT_STREQ(L"c", select->GetDisplayText().GetText());
    // Reading the choice by message differs from ToggleList in this: the selection is copied to
    // the frame, but the window is kept.
    EXPECT_NE(nullptr, select->GetListWindow()) << "the list stays open";
}
