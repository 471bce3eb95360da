// Tests of the form fields: input types, tri-states, reset, submission pairs, form checks, activation and frames.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ContentTestTree.h"
#include "ElementTestSupport.h"
#include "QZ_ActivationRecord.h"
#include "QZ_ContentNotification.h"
#include "QZ_Content_S_Block_S_Form.h"
#include "QZ_Content_S_Element_S_FormField_S_Input.h"
#include "QZ_Content_S_Element_S_FormField_S_Select.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_DocumentContext.h"
#include "QZ_FormEncoder.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VEvent_S_VisitLink.h"
#include "QZ_VFrame_S_Element_S_Icon.h"
#include "QZ_VFrame_S_Element_S_Image.h"
#include "QZ_VFrame_S_Element_S_Select.h"
#include "QZ_VFrame_S_Element_S_TextField.h"
#include "QZ_VFrameContext.h"
#include "QZ_VFrameKind.h"
#include "TestSupport.h"

namespace {

using Field = CQZ_Content_S_Element_S_FormField;
using Input = CQZ_Content_S_Element_S_FormField_S_Input;
using Select = CQZ_Content_S_Element_S_FormField_S_Select;
using TextArea = CQZ_Content_S_Element_S_FormField_S_TextArea;
using Attributes = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

// An input as the parser makes it: tag, then its attributes imported (which resets it).
Input* MakeInput(Attributes attributes)
{
    // The input is returned as a raw pointer that the caller has to own: the tests either wrap it
    // in a unique_ptr or hand it to a form.
    Input* input = QZ_TestElement<Input>(Input::kType, attributes);
    CQZ_ParserMessages parser;
    input->ImportAttributes(parser);
    // Callers read the input type, frame kind and style name straight after this returns, so the
    // tag has to be applied here. MakeSelect leaves that step out, and a test that needs it calls
    // ApplyTag itself.
    input->ApplyTag();
    return input;
}

// The bool of each pair marks the option as selected in its markup, so {a, false}, {b, true} gives
// a select with two options and a selection of one.
Select* MakeSelect(Attributes attributes, std::initializer_list<std::pair<const wchar_t*, bool>> options)
{
    Select* select = QZ_TestElement<Select>(Select::kType, attributes);
    CQZ_ParserMessages parser;
    select->ImportAttributes(parser);
    for (const auto& entry : options)
        select->AppendOption(QZ_TestOption(entry.first, entry.second));
    // No option existed yet when the attributes were imported, so the selection has to be taken
    // again now that the marked options are in the list.
    select->Reset();
    return select;
}

// The pairs one field adds for its form.
CQZ_String Submitted(Field* field)
{
    // The encoder writes into a memory stream and the whole stream is read back as text. An empty
    // result therefore means that the field added no pair at all, which differs from a pair with
    // an empty value such as "h=".
    CQZ_Stream stream;
    stream.OpenMemory();
    CQZ_FormEncoder encoder(nullptr, &stream);
    field->AddToFormData(encoder);
    CQZ_String text;
    stream.ReadAll(text);
    return text;
}

// Collects the messages shown through the delegate, so that a test can check their number, wording
// and order. The fixture below hands it to its document context, which is how the form check
// reaches it.
class CQZ_MessageLog : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t* text) override { mMessages.push_back(text); }

    // Each text is copied into a string of its own, so an entry stays valid after the caller's
    // buffer is gone.
    std::vector<std::wstring> mMessages;
};

// Reading ignores case and knows a few words for yes and for neutral, with empty text counting as
// neutral. Other text reads as no, and that includes "checked": the meaning of a checked=checked
// attribute must come from the attribute handling tested next, not from ReadTriState.
TEST(FormFieldTest, TextsReadAsTriStatesAndClicksStepThem)
{
    struct Case
    {
        const wchar_t* text;
        int32_t state;
    } cases[] = {
        {L"", Field::kNeutral},   {L"yes", Field::kYes}, {L"TRUE", Field::kYes},      {L"On", Field::kYes},
        {L"neutral", Field::kNeutral}, {L"UNDEFINED", Field::kNeutral}, {L"no", Field::kNo}, {L"checked", Field::kNo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        EXPECT_EQ(Field::ReadTriState(CQZ_String(c.text)), c.state);
        // The text for a state need not be the text that was read ("On" and "TRUE" share one
        // state), but it must read back as the same state. Changing a word in TriStateText without
        // teaching it to ReadTriState breaks this.
        EXPECT_EQ(Field::ReadTriState(CQZ_String(Field::TriStateText(c.state))), c.state) << "written and read back";
    }
    // Both tables are indexed by the number of the state, so the loop depends on the three states
    // being 0, 1 and 2. Toggle has just two results and takes two of the states to kNo, while
    // Cycle yields each state once and so comes round after three steps.
    const int32_t toggled[] = {Field::kYes, Field::kNo, Field::kNo};
    const int32_t cycled[] = {Field::kYes, Field::kNeutral, Field::kNo};
    for (int32_t state = 0; state < 3; ++state) {
        EXPECT_EQ(Field::Toggle(state), toggled[state]) << state;
        EXPECT_EQ(Field::Cycle(state), cycled[state]) << state;
    }
}

// An attribute without a value, or with its own name as the value, counts as yes in any case of
// letters, although ReadTriState alone would give neutral for the first and no for the second.
// Explicit words still count: checked=neutral stays neutral, and disabled=no leaves the field
// enabled.
TEST(FormFieldTest, CheckedAndDisabledAttributesAsHTMLWritesThem)
{
    struct Case
    {
        Attributes attributes;
        int32_t checked;
        bool disabled;
    } cases[] = {
        {{}, Field::kNo, false},
        {{{L"checked", L""}, {L"disabled", L""}}, Field::kYes, true},
        {{{L"checked", L"checked"}, {L"disabled", L"disabled"}}, Field::kYes, true},
        {{{L"checked", L"CHECKED"}, {L"disabled", L"Yes"}}, Field::kYes, true},
        {{{L"checked", L"neutral"}, {L"disabled", L"no"}}, Field::kNeutral, false},
        {{{L"checked", L"off"}, {L"disabled", L"false"}}, Field::kNo, false},
    };
    for (const Case& c : cases) {
        // The tens digit is the checked state and the last digit is 1 for a disabled box. The
        // three rows that expect kYes and true share one trace, so a failure there has to be told
        // apart by its attributes.
        SCOPED_TRACE(c.checked * 10 + c.disabled);
        std::unique_ptr<Input> box(MakeInput(c.attributes));
        EXPECT_EQ(box->IsChecked(), c.checked);
        EXPECT_EQ(box->IsDisabled(), c.disabled);
    }
}

// The type is matched without regard to case, but the style name keeps the spelling of the tag:
// "RADIO" gives INPUT-RADIO and "radio" would give INPUT-radio. A missing type is a text field
// named INPUT-TEXT in capitals, and types that are not recognised share INPUT-UNKNOWN whatever
// their text was.
TEST(FormFieldTest, EveryInputTypeHasItsNameFrameKindAndStyleName)
{
    struct Case
    {
        const wchar_t* type; // null: no attribute
        int32_t code;
        const wchar_t* displayName;
        int32_t frameKind;
        const wchar_t* styleName;
    } cases[] = {
        {nullptr, Input::kText, L"Text Field", kFrameKindTextField, L"INPUT-TEXT"},
        {L"text", Input::kText, L"Text Field", kFrameKindTextField, L"INPUT-text"},
        {L"password", Input::kPassword, L"Password Field", kFrameKindTextField, L"INPUT-password"},
        {L"Checkbox", Input::kCheckbox, L"Checkbox", kFrameKindIcon, L"INPUT-Checkbox"},
        {L"RADIO", Input::kRadio, L"Radio Button", kFrameKindIcon, L"INPUT-RADIO"},
        {L"scribble", Input::kScribble, L"Scribble", kFrameKindImage, L"INPUT-scribble"},
        {L"file", Input::kFile, L"File Selector", kFrameKindTextField, L"INPUT-file"},
        {L"hidden", Input::kHidden, L"Hidden Field", kFrameKindLabel, L"INPUT-hidden"},
        {L"submit", Input::kSubmit, L"Submit Button", kFrameKindLabel, L"INPUT-submit"},
        {L"image", Input::kImage, L"Image Button", kFrameKindImage, L"INPUT-image"},
        {L"reset", Input::kReset, L"Reset Button", kFrameKindLabel, L"INPUT-reset"},
        {L"range", Input::kUnknown, L"<unknown form object>", kFrameKindLabel, L"INPUT-UNKNOWN"},
        {L"date", Input::kUnknown, L"<unknown form object>", kFrameKindLabel, L"INPUT-UNKNOWN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.displayName));
        // The missing type needs an attribute list of its own, because a null text is no attribute
        // value. The class is there in both lists to show that building the style name leaves the
        // selector's class part intact.
        std::unique_ptr<Input> input(c.type ? MakeInput({{L"type", c.type}, {L"class", L"wide"}})
                                            : MakeInput({{L"class", L"wide"}}));
        EXPECT_EQ(input->GetInputType(), c.code);
        EXPECT_EQ(CQZ_String(input->GetDisplayName()), CQZ_String(c.displayName));
        EXPECT_EQ(input->GetFrameKind(), c.frameKind);
        const CQZ_CSSSimpleSelector& selector = input->GetElementStyle().GetSimpleSelector();
        EXPECT_EQ(selector.GetElement(), CQZ_String(c.styleName));
        EXPECT_EQ(selector.GetClass(), CQZ_String(L"wide"));
    }
    // The table has a row for kRange with a name but no frame, although type=range in a tag gives
    // kUnknown above. The row is therefore asked for by its code here, not through an input.
    EXPECT_EQ(CQZ_String(Input::GetInputTypeRow(Input::kRange).displayName), CQZ_String(L"Range"));
    EXPECT_EQ(Input::GetInputTypeRow(Input::kRange).frameKind, kFrameKindNoFrame);
}

// The state is the current value of a field, as opposed to the value in its tag. Checkboxes and
// radio buttons keep it as YES or NO, a password starts empty even when the tag has a value, and a
// hidden field leaves its value in the tag, so its state is empty too.
TEST(FormFieldTest, ResetTakesTheStateFromTheTagAndCopiesStartEmpty)
{
    struct Case
    {
        Attributes attributes;
        const wchar_t* state;
    } cases[] = {
        {{{L"value", L"Jo"}}, L"Jo"},
        {{{L"type", L"password"}, {L"value", L"secret"}}, L""},
        {{{L"type", L"CHECKBOX"}, {L"checked", L""}}, L"YES"},
        {{{L"type", L"radio"}}, L"NO"},
        {{{L"type", L"hidden"}, {L"value", L"h"}}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.state));
        std::unique_ptr<Input> input(MakeInput(c.attributes));
        EXPECT_EQ(input->GetState(), CQZ_String(c.state));
        // A clone takes over the tag and the type but not what the user has entered. Resetting the
        // copy brings back the same starting state, for example "Jo", which shows that the
        // attributes were copied as well.
        std::unique_ptr<Input> copy(input->Clone());
        EXPECT_EQ(copy->GetState(), CQZ_String());
        EXPECT_EQ(copy->GetInputType(), input->GetInputType());
        copy->Reset();
        EXPECT_EQ(copy->GetState(), CQZ_String(c.state));
    }

    // The same rule holds for a select: the clone has both options, but its selection is empty
    // although option b is marked as selected. A caller that wants the default selection has to
    // reset the copy.
    std::unique_ptr<Select> select(MakeSelect({{L"name", L"s"}}, {{L"a", false}, {L"b", true}}));
    ASSERT_EQ(select->GetSelection().GetSize(), 1);
    std::unique_ptr<Select> selectCopy(select->Clone());
    EXPECT_EQ(selectCopy->GetSelection().GetSize(), 0);
    EXPECT_EQ(selectCopy->GetOptionCount(), 2);
}

// Import turns align into float for left, and into vertical-align for bottom and middle, where
// bottom becomes baseline. The expected text also fixes the order (align, bgcolor, then the style
// attribute) and marks the declaration that came from style as not from HTML.
TEST(FormFieldTest, AlignAndPresentationalAttributesBecomeTheFieldsOwnStyle)
{
    struct Case
    {
        int32_t type;
        const wchar_t* align;
        const wchar_t* declarations;
    } cases[] = {
        {Input::kType, L"left", L"float left; background-color #ff0000; color red (not from HTML); "},
        {Select::kType, L"bottom", L"vertical-align baseline; background-color #ff0000; color red (not from HTML); "},
        {TextArea::kType, L"middle", L"vertical-align middle; background-color #ff0000; color red (not from HTML); "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::unique_ptr<Field> field(QZ_TestElement<Field>(
            c.type, {{L"name", L"f"}, {L"align", c.align}, {L"bgcolor", L"#ff0000"}, {L"style", L"color: red"}}));
        CQZ_ParserMessages parser;
        field->ImportAttributes(parser);
        EXPECT_EQ(DeclarationsOf(*field), CQZ_String(c.declarations));
        // What has moved into the style must leave the tag, or the field would carry the same
        // setting twice. The name is not presentational and has to survive the import.
        for (const wchar_t* gone : {L"align", L"bgcolor", L"style"})
            EXPECT_FALSE(field->GetTag().HasAttribute(gone)) << QZ_TestNarrow(gone);
        EXPECT_STREQ(field->GetTag().GetAttributeText(L"name"), L"f");
    }
}

// The parser keeps a text area's line ends, so the export adds none: what is read is written back.
// What reading would not give back (white space first, a CR, a line end last) is written as a reference.
TEST(FormFieldTest, TextAreaEndTagFollowsTheDefaultText)
{
    struct Case
    {
        const wchar_t* text;
        const wchar_t* expected;
    } cases[] = {
        {L"a<b", L"<TEXTAREA name=t>a&lt;b</TEXTAREA>"},
        {L"one\ntwo\n", L"<TEXTAREA name=t>one\ntwo&#10;</TEXTAREA>"},
        {L" a\rb", L"<TEXTAREA name=t>&#32;a&#13;b</TEXTAREA>"},
        {L"", L"<TEXTAREA name=t></TEXTAREA>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.text));
        // The area is exported without a Reset, unlike in the form submission below, so the
        // expected text has to come from the default characters that were appended.
        std::unique_ptr<TextArea> area(QZ_TestElement<TextArea>(TextArea::kType, {{L"name", L"t"}}));
        for (const wchar_t* p = c.text; *p; ++p)
            area->AppendDefaultChar(*p);
        CQZ_ElementExport exporter;
        // The flag changes the case of tag names only: TEXTAREA is written in capitals while the
        // attribute name stays as it was set.
        exporter.mContext.SetFlag(CQZ_ExportContext::kUpperCaseTags, true);
        EXPECT_EQ(exporter(*area), CQZ_String(c.expected));
    }
}

// A field needs a name to submit anything, and a checkbox must also be checked and have a value.
// Submit and reset buttons add nothing here, while hidden and file inputs send their name with an
// empty value when they have none. Spaces become plus signs, so "Jo Ann" is sent as Jo+Ann.
TEST(FormFieldTest, EachKindSubmitsItsPairs)
{
    struct Case
    {
        Attributes attributes;
        const wchar_t* submitted;
    } cases[] = {
        {{{L"name", L"who"}, {L"value", L"Jo Ann"}}, L"who=Jo+Ann"},
        {{{L"value", L"no name"}}, L""},
        {{{L"type", L"checkbox"}, {L"name", L"c"}, {L"checked", L""}}, L""},
        {{{L"type", L"checkbox"}, {L"name", L"c"}, {L"checked", L"checked"}, {L"value", L"on"}}, L"c=on"},
        {{{L"type", L"checkbox"}, {L"name", L"c"}, {L"value", L"on"}}, L""},
        {{{L"type", L"hidden"}, {L"name", L"h"}}, L"h="},
        {{{L"type", L"submit"}, {L"name", L"go"}, {L"value", L"Go"}}, L""},
        {{{L"type", L"reset"}, {L"name", L"r"}}, L""},
        {{{L"type", L"file"}, {L"name", L"f"}}, L"f="},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.submitted));
        std::unique_ptr<Input> input(MakeInput(c.attributes));
        EXPECT_EQ(Submitted(input.get()), CQZ_String(c.submitted));
    }

    // An image button submits the point of the click, which reaches the element only through the
    // frame-to-element message. It adds two pairs, the name with .x and .y, where the dots are
    // encoded and the numbers have six decimals: 12.5 becomes 12%2E500000.
    std::unique_ptr<Input> image(MakeInput({{L"type", L"image"}, {L"name", L"pos"}, {L"src", L"map.gif"}}));
    CQZ_VFrame_S_Element_S_Image frame;
    frame.SetClickPoint(12.5f, 3);
    image->FrameMessage(&frame, CQZ_VFrame::kMessageFrameToElement);
    EXPECT_EQ(Submitted(image.get()), CQZ_String(L"pos%2Ex=12%2E500000&pos%2Ey=3%2E000000"));
    // Reset puts the click point back to zero but does not silence the button, so both pairs are
    // still sent.
    image->Reset();
    EXPECT_EQ(Submitted(image.get()), CQZ_String(L"pos%2Ex=0%2E000000&pos%2Ey=0%2E000000"));
}

class FormFieldsInFormTest : public ::testing::Test
{
protected:
    // The context gets a pointer to the log. Members are built in the order of their declaration
    // and destroyed in reverse, so mLog has to stay declared before mContext for that pointer to
    // be valid throughout the context's life.
    FormFieldsInFormTest() : mContext(nullptr, &mLog) {}

    // A form holding one paragraph with the fields.
    CQZ_Content_S_Block* Form(std::initializer_list<CQZ_Content*> fields)
    {
        // The tests own just the returned block and keep the fields as raw pointers into it, so
        // those pointers must not be used once the form is gone.
        CQZ_Content_S_Paragraph* paragraph = QZ_TestParagraph(L"");
        for (CQZ_Content* field : fields)
            paragraph->AppendElement(field);
        return QZ_TestBlock(kTypeForm, {paragraph});
    }

    CQZ_MessageLog mLog;
    CQZ_DocumentContext mContext;
};

// Pairs come in document order, and the unchecked "spam" box leaves no trace. A multiple select
// adds one pair for each selected option, hence size=M&size=L. Inside values, & becomes %26, =
// becomes %3D and the line feed %0A, so that they can't be taken for separators.
TEST_F(FormFieldsInFormTest, RealFormSubmitsTextCheckBoxSelectAndTextArea)
{
    Input* text = MakeInput({{L"name", L"name"}, {L"value", L"Ann & Bo"}});
    Input* box = MakeInput({{L"type", L"checkbox"}, {L"name", L"news"}, {L"value", L"yes"}, {L"checked", L"checked"}});
    Input* unchecked = MakeInput({{L"type", L"checkbox"}, {L"name", L"spam"}, {L"value", L"yes"}});
    Select* select = MakeSelect({{L"name", L"size"}, {L"multiple", L""}}, {{L"S", false}, {L"M", true}, {L"L", true}});
    TextArea* area = QZ_TestElement<TextArea>(TextArea::kType, {{L"name", L"note"}});
    for (const wchar_t* c = L"two\nlines=1"; *c; ++c)
        area->AppendDefaultChar(*c);
    // The area is built without MakeInput's import step, so this Reset is what makes its default
    // text the current value before the form is submitted.
    area->Reset();
    std::unique_ptr<CQZ_Content_S_Block> form(Form({text, box, unchecked, select, area}));
    // The block was put together by hand and gets its tag here. Submit needs the action from that
    // tag to build its request.
    form->SetTag(new CQZ_HTMLTag(L"form"));
    form->GetTag().SetAttributeText(L"action", L"http://example.com/cgi/send");

    // The cast relies on QZ_TestBlock making the form class for kTypeForm. The returned request
    // belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CQZ_VEvent_S_VisitLink> request(static_cast<CQZ_Content_S_Block_S_Form*>(form.get())->Submit(mContext));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->GetData(), CQZ_String(L"name=Ann+%26+Bo&news=yes&size=M&size=L&note=two%0Alines%3D1"));
}

// One notification asks each field to check itself. A field outside a form gets that one message
// and no second one for its missing name. Within the form, a nameless submit button passes, and a
// nameless input without a type is reported as type=text, while "Radio" keeps the spelling of its
// tag.
TEST_F(FormFieldsInFormTest, FormCheckReportsFieldsOutsideFormsAndInputsWithoutName)
{
    std::unique_ptr<Input> outside(MakeInput({{L"type", L"text"}}));
    std::unique_ptr<CQZ_Content_S_Block> form(Form({MakeInput({{L"type", L"submit"}}), MakeInput({{L"name", L"n"}}),
                                                    MakeInput({}), MakeInput({{L"type", L"Radio"}})}));
    CQZ_ContentNotification check(Field::kCheckInFormKind);
    check.SetDocumentContext(&mContext);
    // This input has no parent to pass the notification down, so it is notified directly. The form
    // gets Notify, which reaches the fields inside its paragraph. The order of the two calls fixes
    // the order of the messages.
    outside->NotifySelf(check);
    form->Notify(check);
    ASSERT_EQ(mLog.mMessages.size(), 3u);
    EXPECT_EQ(mLog.mMessages[0], L"Form element <input> not inside a form block.\n");
    EXPECT_EQ(mLog.mMessages[1], L"Form element <input type=text> without name.\n");
    EXPECT_EQ(mLog.mMessages[2], L"Form element <input type=Radio> without name.\n");
}

// Radio buttons form a group by name within one form, and names are compared without regard to
// case: "Size" and "SIZE" belong together, while "size" in the other form and "colour" in the same
// form keep their state.
TEST_F(FormFieldsInFormTest, RadioClickTurnsOffItsGroupInItsFormOnly)
{
    Input* first = MakeInput({{L"type", L"radio"}, {L"name", L"Size"}, {L"checked", L""}});
    Input* second = MakeInput({{L"type", L"radio"}, {L"name", L"SIZE"}});
    Input* otherName = MakeInput({{L"type", L"radio"}, {L"name", L"colour"}, {L"checked", L""}});
    Input* inOtherForm = MakeInput({{L"type", L"radio"}, {L"name", L"size"}, {L"checked", L""}});
    std::unique_ptr<CQZ_Content_S_Block> form(Form({first, second, otherName}));
    std::unique_ptr<CQZ_Content_S_Block> otherForm(Form({inOtherForm}));

    CQZ_ActivationRecord record(&mContext);
    // The odd rectangle serves as a marker: if activation without a view touched the redraw area,
    // the values would no longer be 1, 2, 3, 4.
    record.GetRedrawRect() = CQZ_Rect(1, 2, 3, 4);
    second->Activate(record);
    EXPECT_EQ(second->GetState(), CQZ_String(L"YES"));
    EXPECT_EQ(first->GetState(), CQZ_String(L"NO"));
    EXPECT_EQ(otherName->GetState(), CQZ_String(L"YES"));
    EXPECT_EQ(inOtherForm->GetState(), CQZ_String(L"YES"));
    EXPECT_TRUE(record.GetRedrawRect().Equals(CQZ_Rect(1, 2, 3, 4))) << "no view, no rectangle";

    // This box stands in no form, so a click must work without one. It starts at NO and steps
    // through YES and neutral back to NO, with neutral kept as empty text.
    std::unique_ptr<Input> box(MakeInput({{L"type", L"checkbox"}}));
    const wchar_t* states[] = {L"YES", L"", L"NO"};
    for (const wchar_t* state : states) {
        box->Activate(record);
        EXPECT_EQ(box->GetState(), CQZ_String(state));
    }
}

TEST_F(FormFieldsInFormTest, ResetButtonResetsItsForm)
{
    Input* text = MakeInput({{L"name", L"t"}, {L"value", L"start"}});
    Input* reset = MakeInput({{L"type", L"reset"}});
    std::unique_ptr<CQZ_Content_S_Block> form(Form({text, reset}));
    // The typed text has to differ from the tag's value, or the test couldn't tell a reset from no
    // change at all.
    text->SetState(CQZ_String(L"typed"));
    CQZ_ActivationRecord record(&mContext);
    reset->Activate(record);
    EXPECT_EQ(text->GetState(), CQZ_String(L"start"));
    // A reset stays within the document, so unlike a submission it must leave no request in the
    // record.
    EXPECT_EQ(record.GetRequest(), nullptr);
}

// The frame kind is given by each row and not taken from the input, so the second row puts a text
// input into a label frame. A checkbox shows the icon of its next state while pressed: 10020 turns
// to 10022, which is the normal icon of the checked box. The disabled radio button has 10016 for
// both, so pressing it changes nothing visible, though it is still a pointer target.
TEST(FormFieldFrameTest, FramesGetTextsIconsAndFlags)
{
    struct Case
    {
        Attributes attributes;
        int32_t frameKind;
        const wchar_t* text;
        int32_t icon;
        int32_t pressedIcon;
        bool activation;
        bool password;
    } cases[] = {
        {{{L"value", L"v"}}, kFrameKindTextField, L"v", 0, 0, false, false},
        {{{L"value", L"v"}}, kFrameKindLabel, L"v", 0, 0, false, false},
        {{{L"type", L"password"}, {L"value", L"v"}}, kFrameKindTextField, L"", 0, 0, false, true},
        {{{L"type", L"checkbox"}}, kFrameKindIcon, L"", 10020, 10022, true, false},
        {{{L"type", L"checkbox"}, {L"checked", L""}}, kFrameKindIcon, L"", 10022, 10024, true, false},
        {{{L"type", L"radio"}, {L"checked", L""}}, kFrameKindIcon, L"", 10012, 10010, true, false},
        {{{L"type", L"radio"}, {L"disabled", L"disabled"}}, kFrameKindIcon, L"", 10016, 10016, true, false},
        {{{L"type", L"hidden"}, {L"value", L"h"}}, kFrameKindLabel, L"h", 0, 0, false, false},
        {{{L"type", L"submit"}}, kFrameKindLabel, L"Submit", 0, 0, true, false},
        {{{L"type", L"reset"}}, kFrameKindLabel, L"Reset", 0, 0, true, false},
        {{{L"type", L"image"}}, kFrameKindImage, L"", 0, 0, true, false},
        {{{L"type", L"range"}}, kFrameKindLabel, L"Unknown INPUT type", 0, 0, false, false},
    };
    CQZ_DocumentContext context;
    CQZ_VFrameContext frameContext(&context, false);
    for (const Case& c : cases) {
        // Many rows expect empty text, so the icon number is added to tell them apart in the
        // trace.
        SCOPED_TRACE(QZ_TestNarrow(c.text) + std::to_string(c.icon));
        std::unique_ptr<Input> input(MakeInput(c.attributes));
        std::unique_ptr<CQZ_VFrame> frame(CQZ_VFrame::Create(c.frameKind));
        input->FrameCreated(frame.get(), frameContext);
        EXPECT_EQ(CQZ_VFrame_S_Element::GetFrameText(frame.get()), CQZ_String(c.text));
        // QZ_FrameOfKind gives null for a frame of another kind. The checks below then compare 0
        // or false with the row, which also proves that rows without an icon or password flag
        // expect none.
        auto* icon = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_Icon>(frame.get());
        EXPECT_EQ(icon ? icon->GetBitmap() : 0, c.icon);
        EXPECT_EQ(icon ? icon->GetPressedBitmap() : 0, c.pressedIcon);
        EXPECT_EQ(frame->HasFlag(CQZ_VFrame::kPointerTarget), c.activation);
        EXPECT_EQ(frame->HasFlag(CQZ_VFrame::kReceivesClick), c.activation);
        auto* field = QZ_FrameOfKind<CQZ_VFrame_S_Element_S_TextField>(frame.get());
        EXPECT_EQ(field && field->HasFieldFlag(CQZ_VFrame_S_Element_S_TextField::kPassword), c.password);
        EXPECT_FALSE(field && field->HasFieldFlag(CQZ_VFrame_S_Element_S_TextField::kMultiLine));
    }
}

// Values travel both ways: FrameCreated fills the frame from the element, and
// kMessageFrameToElement copies what the user changed in the frame back into the element.
TEST(FormFieldFrameTest, TextFieldsAndListsExchangeTheirValuesWithTheirFrames)
{
    CQZ_DocumentContext context;
    CQZ_VFrameContext frameContext(&context, false);
    std::unique_ptr<Input> text(MakeInput({{L"value", L"a"}}));
    CQZ_VFrame_S_Element_S_TextField field;
    field.SetValue(CQZ_String(L"typed"));
    text->FrameMessage(&field, CQZ_VFrame::kMessageFrameToElement);
    EXPECT_EQ(text->GetState(), CQZ_String(L"typed"));
    // With no frame there is nothing to read from, and the state must stay as it was instead of
    // being cleared.
    text->FrameMessage(nullptr, CQZ_VFrame::kMessageFrameToElement);
    EXPECT_EQ(text->GetState(), CQZ_String(L"typed")) << "no frame, nothing exchanged";

    std::unique_ptr<TextArea> area(QZ_TestElement<TextArea>(TextArea::kType));
    area->AppendDefaultChar(L'x');
    // The frame is filled from the current state, so the default text has to become the state
    // first. Without this step the frame would not be sure to show "x".
    area->Reset();
    CQZ_VFrame_S_Element_S_TextField areaFrame;
    area->FrameCreated(&areaFrame, frameContext);
    EXPECT_EQ(areaFrame.GetValue(), CQZ_String(L"x"));
    EXPECT_TRUE(areaFrame.HasFieldFlag(CQZ_VFrame_S_Element_S_TextField::kMultiLine) &&
                areaFrame.HasFieldFlag(CQZ_VFrame_S_Element_S_TextField::kVerticalScrollBar));

    std::unique_ptr<Select> select(MakeSelect({{L"multiple", L""}, {L"disabled", L""}}, {{L"a", true}, {L"b", false}}));
    CQZ_VFrame_S_Element_S_Select list;
    select->FrameCreated(&list, frameContext);
    EXPECT_TRUE(list.IsMultiple());
    // The disabled select shows the disabled arrow at rest, but its pressed arrow is still
    // kIconYes.
    EXPECT_EQ(list.GetArrowBitmap(), Select::kIconDisabled);
    EXPECT_EQ(list.GetPressedArrowBitmap(), Select::kIconYes);
    ASSERT_EQ(list.GetOptions().GetSize(), 2);
    // The frame must hold options of its own rather than pointers into the select, so the
    // comparison is by address first and by text afterwards.
    EXPECT_NE(list.GetOptions().GetAt(0), select->GetOptionAt(0)) << "the frame keeps copies";
    EXPECT_EQ(list.GetOptions().GetAt(1)->GetText(), select->GetOptionAt(1)->GetText());
    CQZ_IntArray selection;
    list.GetSelection(selection);
    ASSERT_EQ(selection.GetSize(), 1);
    // The list starts with option a selected. Adding index 1 selects b as well, and the select
    // sees two entries only after the message below has been sent.
    selection.Append(1);
    list.SetSelection(selection);
    select->FrameMessage(&list, CQZ_VFrame::kMessageFrameToElement);
    EXPECT_EQ(select->GetSelection().GetSize(), 2);
}

// Each option is followed by a line feed, and a selected one is written as selected=yes. The same
// text is escaped twice over in different ways: "a < b" becomes a &lt; b in markup and a+%3C+b in
// a submission, where the option's text stands in for its missing value.
TEST(SelectTest, ExportWritesEachOptionOnItsLineAndTheImageListIsNamedApart)
{
    std::unique_ptr<Select> select(MakeSelect({{L"name", L"s"}}, {{L"a < b", true}, {L"c", false}}));
    select->GetOptionAt(1)->GetTag().SetAttributeText(L"value", L"3");
    CQZ_ElementExport exporter;
    EXPECT_EQ(exporter(*select), CQZ_String(L"<select name=s><option selected=yes>a &lt; b</option>\n<option value=3>c</option>\n</select>"));
    EXPECT_EQ(Submitted(select.get()), CQZ_String(L"s=a+%3C+b"));

    // A src attribute turns the select into an image list, with an image frame and the style name
    // SELECT-IMAGE. MakeSelect does not apply the tag, so ApplyTag has to run before the kind and
    // the style are read.
    std::unique_ptr<Select> images(MakeSelect({{L"src", L"map.gif"}, {L"class", L"k"}}, {}));
    images->ApplyTag();
    EXPECT_EQ(images->GetDisplayKind(), Select::kImageList);
    EXPECT_EQ(images->GetFrameKind(), kFrameKindImage);
    EXPECT_EQ(images->GetElementStyle().GetSimpleSelector().GetElement(), CQZ_String(L"SELECT-IMAGE"));
}

} // namespace
