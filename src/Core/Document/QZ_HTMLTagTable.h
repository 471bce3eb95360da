// QZ_HTMLTagTable: the tag names the HTML parser knows, each with its start and end handler and parameter.
#pragma once

#include <cstdint>

class CQZ_Parser;

// A handler is a parser operation taking the row's parameter.
using QZ_TagHandler = void (CQZ_Parser::*)(int32_t);

// Names are lower case. A row without a start handler is not handled yet, and neither is an end
// tag whose row has no end handler: the parser treats both as unrecognised tags.
struct SQZ_HTMLTagRow
{
    const wchar_t* name;
    QZ_TagHandler start;
    QZ_TagHandler end;
    int32_t parameter;
};

// The rows, in one constant table.
extern const SQZ_HTMLTagRow kQZ_HTMLTagRows[];
extern const int32_t kQZ_HTMLTagRowCount;

// The row whose name equals the `length` characters at `name` ignoring ASCII case; null when the
// first character is no ASCII letter or no row matches.
const SQZ_HTMLTagRow* QZ_FindTagRow(const wchar_t* name, int32_t length);
