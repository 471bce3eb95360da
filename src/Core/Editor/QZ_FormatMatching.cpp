// QZ_ParseFormatInto: the parse of a template's format text with the document's context and base.
#include "QZ_FormatMatching.h"

#include "QZ_Content_S_Block.h"
#include "QZ_DocumentContext.h"
#include "QZ_Parser.h"
#include "QZ_UIDelegate.h"

namespace {

constexpr const wchar_t* kFormatFailedTrace = L"CSS: The format of a @template did not parse; it is shown empty.\n";

} // namespace

bool QZ_ParseFormatInto(CQZ_Content_S_Block& block, const CQZ_String& format, CQZ_DocumentContext* context)
{
    if (format.IsEmpty())
        return false;
    CQZ_Parser parser;
    parser.SetDocumentContext(context);
    if (context)
        parser.SetBaseURL(context->GetBaseURL());
    if (parser.ParseText(format, block))
        return true;
    block.ReleaseChildren();
    if (CQZ_UIDelegate* delegate = context ? context->GetUIDelegate() : nullptr)
        delegate->Trace(kFormatFailedTrace);
    return false;
}
