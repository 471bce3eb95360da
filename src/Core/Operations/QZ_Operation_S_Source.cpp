// CQZ_Operation_S_ParseSource and CQZ_Operation_S_ProduceSource: least forms that report nothing done.
#include "QZ_Operation_S_Source.h"

#include "QZ_Stream.h"

CQZ_SourceOperationText::CQZ_SourceOperationText(CQZ_Stream* text) : moText(text)
{
    CQZ_Stream::TakeReference(moText);
}

CQZ_SourceOperationText::CQZ_SourceOperationText(const CQZ_SourceOperationText& other) : moText(other.moText)
{
    CQZ_Stream::TakeReference(moText);
}

CQZ_SourceOperationText::~CQZ_SourceOperationText()
{
    CQZ_Stream::DropReference(moText);
}

void CQZ_Operation_S_ParseSource::Perform(CQZ_OperationContext&)
{
    SetFlag(kNothingDone, true);
}

void CQZ_Operation_S_ProduceSource::Perform(CQZ_OperationContext&)
{
    SetFlag(kNothingDone, true);
}
