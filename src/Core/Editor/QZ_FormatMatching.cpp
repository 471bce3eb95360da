// QZ_ParseFormatInto: the parse of a template's format text with the document's context and base.
#include "QZ_FormatMatching.h"

#include "QZ_Content_S_Block.h"
#include "QZ_DocumentContext.h"
#include "QZ_Parser.h"

bool QZ_ParseFormatInto(CQZ_Content_S_Block& block, const CQZ_String& format, CQZ_DocumentContext* context,
                        CQZ_VariableTable* variables)
{
    if (format.IsEmpty())
        return false;
    CQZ_Parser parser;
    parser.SetDocumentContext(context);
    parser.SetSwitches(CQZ_Parser::ReadSwitchesFromSettings());
    if (context)
        parser.SetBaseURL(context->GetBaseURL());
    const SQZ_FormatRecord record{&block, variables};
    return parser.ParseFormat(format, record) != 0;
}
