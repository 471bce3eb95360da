// CQZ_Operation: the visit steps an edit operation offers the content it runs over.
#pragma once

#include "QZ_Object.h"

class CQZ_Content;
class CQZ_OperationContext;

// The base visits nothing; each operation overrides the steps it needs.
class CQZ_Operation : public CQZ_Object
{
public:
    virtual void VisitElement(CQZ_Content& element, CQZ_OperationContext& context);
    virtual void VisitInlineElement(CQZ_Content& element, CQZ_OperationContext& context);
};
