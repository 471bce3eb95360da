// CQZ_Operation: the base's visit steps, which do nothing.
#include "QZ_Operation.h"

void CQZ_Operation::VisitElement(CQZ_Content&, CQZ_OperationContext&)
{
}

void CQZ_Operation::VisitInlineElement(CQZ_Content&, CQZ_OperationContext&)
{
}
