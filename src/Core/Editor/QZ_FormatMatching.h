// QZ_ParseFormatInto: a template's format text parsed into the header, footer or prefix block it builds.
//
// Header, footer and prefix blocks parse their template's format text through QZ_ParseFormatInto (src/Core/Editor):
// a text that does not parse counts as an empty format and is traced.
#pragma once

#include "QZ_String.h"

class CQZ_Content_S_Block;
class CQZ_DocumentContext;
class CQZ_VariableTable;

// The text's content is appended to the block, whose variable spans then show the table's
// values; false when there is nothing to parse.
bool QZ_ParseFormatInto(CQZ_Content_S_Block& block, const CQZ_String& format, CQZ_DocumentContext* context,
                        CQZ_VariableTable* variables);
