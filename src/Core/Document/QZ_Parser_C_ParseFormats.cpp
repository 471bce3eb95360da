// CQZ_Parser, the entry points: a document, a tag or a list of tags, a text attribute's code and a format text.
#include "QZ_Parser.h"

#include "QZ_CSSHeldSelectorCache.h"
#include "QZ_ContentNotification.h"
#include "QZ_ContentTypes.h"
#include "QZ_Content_S_Block.h"
#include "QZ_DocumentContext.h"
#include "QZ_HTMLTag.h"
#include "QZ_ParserInput.h"
#include "QZ_SharedRunStyleTable.h"
#include "QZ_SharedTagTable.h"
#include "QZ_SmallBlockPool.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"

namespace {

// The base of the parses that read tags alone, made once.
const CQZ_URL& GetTagBase()
{
    static const CQZ_URL base(CQZ_Parser::kDefaultBase, false);
    return base;
}

} // namespace

int32_t CQZ_Parser::Parse(CQZ_Stream& stream, CQZ_HTMLDocument& document)
{
    if (stream.GetLength() == 0)
        return 0;
    stream.Rewind();
    stream.SetLine(0);
    // A page's parse makes texts, tags and content objects by the hundred thousand: without a
    // batch each would take and release its size class's lock.
    CQZ_SmallBlockPool::CBatch batch;
    moDocument = &document;
    mCurrentType = kTypeBody;
    moCurrent = nullptr;
    mChapterOpen = false;
    CQZ_CSSHeldSelectorCache selectors; // the page's elements spell their selectors a few dozen ways
    RunOnStream(stream);
    CloseChapter();
    // The document holds the kept tags it uses: each then goes with its holders, in the page's order.
    // Held till the parser goes, they could outlive a document deleted first and be freed in the
    // table's order, scattering the blocks the next page is made from.
    if (mSharedTags)
        mSharedTags->LetGoOfTags();
    if (mSharedRunStyles)
        mSharedRunStyles->LetGoOfTags();
    return mResult;
}

int32_t CQZ_Parser::ParseText(const wchar_t* text, CQZ_HTMLDocument& document)
{
    if (!text || !*text)
        return 0;
    CQZ_Stream stream;
    if (!stream.OpenText(text))
        return 0;
    return Parse(stream, document);
}

void CQZ_Parser::PrepareTagScan(CQZ_DocumentContext* context)
{
    moContext = context;
    SetBaseURL(GetTagBase());
    SetState(kTagOnly, true);
}

CQZ_HTMLTag* CQZ_Parser::ParseTag(CQZ_Stream& stream, CQZ_DocumentContext* context)
{
    if (stream.GetLength() == 0)
        return nullptr;
    CQZ_Parser parser;
    parser.PrepareTagScan(context);
    stream.Rewind();
    CQZ_ParserInput input(stream);
    parser.moInput = &input;
    while (parser.ReadToken() && parser.mTokenKind != kTagToken) {
    }
    CQZ_HTMLTag* tag = parser.TakeTag();
    parser.moInput = nullptr;
    return tag;
}

void CQZ_Parser::ParseTagList(TQZ_ObjectArray<CQZ_HTMLTag>& list, CQZ_Stream& stream, CQZ_DocumentContext* context)
{
    if (stream.GetLength() == 0)
        return;
    CQZ_Parser parser;
    parser.PrepareTagScan(context);
    stream.Rewind();
    CQZ_ParserInput input(stream);
    parser.moInput = &input;
    while (parser.ReadToken())
        if (parser.mTokenKind == kTagToken)
            list.Add(parser.TakeTag());
    parser.moInput = nullptr;
}

// A dry run over "<name>": only the text-attribute family records its code.
int32_t CQZ_Parser::GetTextAttributeType(const wchar_t* name, CQZ_DocumentContext* context)
{
    CQZ_String text;
    text.Format(L"<%s>", name ? name : L"");
    CQZ_Stream stream;
    CQZ_Parser parser;
    parser.moContext = context;
    parser.SetBaseURL(GetTagBase());
    parser.SetState(kDryRun, true);
    if (stream.OpenText(text))
        parser.RunOnStream(stream);
    if (parser.mLastTextAttributeCode == 0 && context && context->GetUIDelegate()) {
        CQZ_String message;
        message.Format(L"'%s' is not a text attribute.\n", name ? name : L"");
        context->GetUIDelegate()->ShowMessage(message);
    }
    return parser.mLastTextAttributeCode;
}

// The format's block is filled as this parser's current element; no chapter is opened.
int32_t CQZ_Parser::ParseFormat(const wchar_t* text, const SQZ_FormatRecord& record)
{
    delete mOwnedStream;
    mOwnedStream = new CQZ_Stream;
    mOwnedStream->OpenText(text ? text : L"");
    moFormat = &record;
    moCurrent = record.block;
    mCurrentType = record.block->GetType();
    RunOnStream(*mOwnedStream);
    CQZ_ContentNotification notification(CQZ_ContentNotification::kUpdateVariables);
    notification.SetDocumentContext(moContext);
    notification.SetVariableTable(record.variables);
    record.block->Notify(notification);
    delete mOwnedStream;
    mOwnedStream = nullptr;
    moFormat = nullptr;
    return mResult;
}
