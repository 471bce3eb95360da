// The object roots and the default Export that reports a class lacking its own.
#include "QZ_Object.h"

#include "QZ_ExportContext.h"

CQZ_Object::~CQZ_Object() = default;

CQZ_Exportable::~CQZ_Exportable() = default;

void CQZ_Exportable::Export(CQZ_ExportContext& context)
{
    context.Write(L"*** ERROR *** ");
    context.Write(QZ_GetClassName(this));
    context.Write(L" does not implement the Export() protocol.");
    context.NewLine();
}

const wchar_t* QZ_GetClassName(const CQZ_Object* object)
{
    return object ? L"unknown" : nullptr;
}
