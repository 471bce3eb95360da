// CQZ_Parser, the handlers of forms and their fields, and of frame sets with their frames.
#include "QZ_Parser.h"

#include "QZ_Content.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Element_S_FormField_S_Select.h"
#include "QZ_Content_S_Element_S_FormField_S_TextArea.h"
#include "QZ_DebugPrint.h"
#include "QZ_FrameItem.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"
#include "QZ_SelectOption.h"

namespace {

bool IsTableStructure(int32_t type)
{
    return type == kTypeTable || type == kTypeTableRow || type == kTypeTableBody || type == kTypeTableFooter
        || type == kTypeTableHead;
}

} // namespace

// A form directly in a table, a row or a row group wraps the table once the table ends; forms
// beyond the cap are dropped, so that the tree does not grow a form block per FORM.
void CQZ_Parser::StartForm(int32_t)
{
    moInput->SkipWhite();
    if (!HasOption(kMoveFormsOutOfTables) || !IsTableStructure(mCurrentType)) {
        ParseBlock(kTypeForm);
        return;
    }
    if (mMovedForms.GetSize() >= kMaxMovedForms) {
        if (IsPedantic()) {
            ReportHTMLError();
            ReportSkippedTag();
        }
        DeleteTag();
        return;
    }
    if (IsPedantic()) {
        ReportHTMLError();
        WriteMessage(L"Found 'form' - within a table - moving it outside the table.\n");
        ReportSkippedTag();
    }
    mMovedForms.Add(TakeTag());
}

void CQZ_Parser::EndForm(int32_t)
{
    if (HasOption(kMoveFormsOutOfTables) && mMovedForms.GetSize() > 0) {
        moInput->SkipWhite();
        return;
    }
    EndGenericBlock(kTypeForm);
}

void CQZ_Parser::StartInput(int32_t)
{
    if (IsDryRun() || AddImplicitCell()) {
        DeleteTag();
        return;
    }
    AddInlineElement(kTypeInput);
    moInput->SkipWhite();
}

// A field's start inside the same field is refused; in a dry run only the bit is set.
bool CQZ_Parser::EnterField(uint8_t bit, const wchar_t* refusal)
{
    if (InContext(bit)) {
        ReportHTMLError();
        WriteMessage(refusal);
        DeleteTag();
        return false;
    }
    SetContext(bit, true);
    if (!IsDryRun())
        return true;
    DeleteTag();
    return false;
}

bool CQZ_Parser::LeaveField(uint8_t bit, const wchar_t* unbalanced)
{
    if (!InContext(bit)) {
        ReportHTMLError();
        WriteMessage(unbalanced);
        return false;
    }
    SetContext(bit, false);
    return !IsDryRun();
}

// The field is finished as its end tag finishes it and goes into the open paragraph.
void CQZ_Parser::AddField(CQZ_Content* field)
{
    if (!field)
        return;
    field->EndParse();
    AddInline(field);
}

void CQZ_Parser::StartSelect(int32_t)
{
    if (!EnterField(kInSelect, L"Found <select> tag within <select> tag."))
        return;
    delete mPendingSelect;
    mPendingSelect = MakeInlineElement(kTypeSelect);
    moInput->SkipWhite();
}

void CQZ_Parser::EndSelect(int32_t)
{
    if (InContext(kInSelect))
        CloseOption();
    if (!LeaveField(kInSelect, L"Found unbalanced 'end of select' - </select>.\n"))
        return;
    FinishSelect();
    moInput->SkipWhite();
}

void CQZ_Parser::FinishSelect()
{
    AddField(mPendingSelect);
    mPendingSelect = nullptr;
}

void CQZ_Parser::StartOption(int32_t)
{
    CloseOption();
    moInput->SkipWhite();
    OpenOption();
}

void CQZ_Parser::EndOption(int32_t)
{
    CloseOption();
    moInput->SkipWhite();
}

void CQZ_Parser::OpenOption()
{
    CloseOption();
    delete mPendingOption;
    mPendingOption = new CQZ_SelectOption;
    mPendingOption->SetTag(TakeTag());
    SetContext(kInOption, true);
}

// An option outside any select stays pending until the run ends, when it is dropped; both faults
// go to the debug output only.
void CQZ_Parser::CloseOption()
{
    if (!InContext(kInOption))
        return;
    SetContext(kInOption, false);
    const int32_t line = moInput ? moInput->GetLine() : 0;
    if (!mPendingOption) {
        QZ_DebugPrint(L"SYNTAX ERROR: At line %d: Found unbalanced </option>.", line);
        return;
    }
    if (!mPendingSelect) {
        QZ_DebugPrint(L"SYNTAX ERROR: At line %d: option not within <select>.", line);
        return;
    }
    static_cast<CQZ_Content_S_Element_S_FormField_S_Select*>(mPendingSelect)->AppendOption(mPendingOption);
    mPendingOption = nullptr;
}

// The text area keeps the characters up to its end tag, line ends as line feeds.
void CQZ_Parser::StartTextArea(int32_t)
{
    if (!EnterField(kInTextArea, L"Found <textarea> tag within <textarea> tag.\n"))
        return;
    delete mPendingTextArea;
    mPendingTextArea = static_cast<CQZ_Content_S_Element_S_FormField_S_TextArea*>(MakeInlineElement(kTypeTextArea));
    moInput->SkipLineEnd();
}

void CQZ_Parser::EndTextArea(int32_t)
{
    if (!LeaveField(kInTextArea, L"Found unbalanced 'end of text area' - </textarea>.\n"))
        return;
    FinishTextArea();
    moInput->SkipWhite();
}

void CQZ_Parser::FinishTextArea()
{
    AddField(mPendingTextArea);
    mPendingTextArea = nullptr;
}

// What a select or text area collected is kept: the end of the block or input ends the field as
// its end tag would.
void CQZ_Parser::FinishOpenFields()
{
    if (!mPendingSelect && !mPendingTextArea)
        return;
    const bool paragraphWasOpen = mParagraphOpen;
    SetContext(kInTextArea, false);
    FinishTextArea();
    CloseOption();
    SetContext(kInSelect, false);
    FinishSelect();
    if (HasState(kStop) && !paragraphWasOpen)
        CloseParagraph(true);
}

// The frame set's content is read by a parser of its own in frame-set mode; what stands between
// NOFRAME and its end goes into the document's chapters.
void CQZ_Parser::StartFrameSet(int32_t)
{
    if (IsDryRun()) {
        mFrameSetMode = true;
        DeleteTag();
        return;
    }
    // A frame set met after its end tag, while the frame set around it is still being read, would
    // replace the document's frame set under the parsers that fill it: it is skipped.
    if ((!mFrameSetMode && !moDocument) || (!mFrameSetMode && IsReadingFrameSet())) {
        DeleteTag();
        return;
    }
    if (EndBlockBeforeFrameSet())
        return;
    if (!MayNest()) {
        DeleteTag();
        return;
    }
    auto* item = new CQZ_FrameItem_S_FrameSet;
    item->SetTag(TakeTag());
    item->ParseSizes(FillMessages());
    if (mFrameSetMode && moFrameSetItem)
        moFrameSetItem->AddChild(item);
    else
        moDocument->SetFrameSet(item);
    // Content the frame set's parse adds comes after this parser's chapter, which ends here.
    if (mCurrentType == kTypeBody)
        CloseChapter();
    else
        CloseParagraph(true);
    ParseFrameSet(item);
    moInput->SkipWhite();
}

// The frame set's content goes into chapters after the one being filled. Met inside a block, the
// frame set ends the open blocks and is read again where a chapter ends, so that what follows it
// comes after its content, as in the page; had the block gone on in the earlier chapter, a
// plaintext block there would have left the frame set's text after the end of what is saved.
bool CQZ_Parser::EndBlockBeforeFrameSet()
{
    if (mCurrentType == kTypeBody || !moParent || !moCurrent)
        return false;
    DeleteTag();
    moInput->ReturnToMark();
    EndBlock();
    return true;
}

bool CQZ_Parser::IsReadingFrameSet() const
{
    for (const CQZ_Parser* parser = this; parser; parser = parser->moParent)
        if (parser->moFrameSetItem)
            return true;
    return false;
}

void CQZ_Parser::ParseFrameSet(CQZ_FrameItem_S_FrameSet* item)
{
    CQZ_Parser nested;
    nested.CopyFromParent(*this);
    // The top frame set's parser reads the document's own chapters (its NOFRAME part), which the
    // save writes inside the frame set: it stands at the level of the parser that met it, so that
    // the saved body reads back as deep as it was read. Frame sets inside it count a level each.
    if (!mFrameSetMode)
        nested.mDepth = mDepth;
    nested.mFrameSetMode = true;
    nested.moFrameSetItem = item;
    nested.Run();
    nested.AddFrameToEmptyFrameSet();
    nested.CloseChapter();
    TakeFromNested(nested);
}

// Whether its end tag or the end of the input ends it, a frame set without frames gets one, so that
// its saved form (which then holds the frame) reads back as the same frame set.
void CQZ_Parser::AddFrameToEmptyFrameSet()
{
    if (!moFrameSetItem || moFrameSetItem->GetChildCount() != 0)
        return;
    ReportHTMLError();
    WriteMessage(L"Found <frameset> with no frames. Adding one...\n");
    auto* frame = new CQZ_FrameItem_S_Frame;
    frame->SetTag(new CQZ_HTMLTag(L"frame"));
    frame->ParseSizes(FillMessages());
    moFrameSetItem->AddChild(frame);
}

void CQZ_Parser::EndFrameSet(int32_t)
{
    if (!mFrameSetMode) {
        ReportHTMLError();
        WriteMessage(L"Found unbalanced 'end of frame set' - </frameset>.\n");
        return;
    }
    SetState(kStop, true);
    mFrameSetMode = false;
    moInput->SkipWhite();
}

void CQZ_Parser::StartFrame(int32_t)
{
    if (IsDryRun()) {
        DeleteTag();
        return;
    }
    if (!mFrameSetMode) {
        ReportHTMLError();
        WriteMessage(L"Found <frame> not within <frameset>.\n");
        DeleteTag();
        return;
    }
    auto* frame = new CQZ_FrameItem_S_Frame;
    frame->SetTag(TakeTag());
    frame->ParseSizes(FillMessages());
    if (moFrameSetItem)
        moFrameSetItem->AddChild(frame);
    else
        delete frame;
    moInput->SkipWhite();
}

// Inside a frame set the content between NOFRAME and its end is ordinary content.
void CQZ_Parser::StartNoframe(int32_t)
{
    if (!mFrameSetMode)
        ReportRefusedTag(L"Found <noframe> not within <frameset>.\n");
}

void CQZ_Parser::EndNoframe(int32_t)
{
    if (!mFrameSetMode)
        ReportRefusedTag(L"Found </noframe> not within <frameset>.\n");
}
