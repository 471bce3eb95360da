// The least HTML parser: every parse answers false and builds nothing.
#include "QZ_Parser.h"

bool CQZ_Parser::Parse(CQZ_Stream&, CQZ_HTMLDocument&)
{
    return false;
}

bool CQZ_Parser::ParseText(const CQZ_String&, CQZ_Object&)
{
    return false;
}
