// CQZ_VFrame_S_Element_S_Select: construction and the copies of the element's options.
#include "QZ_VFrame_S_Element_S_Select.h"

CQZ_VFrame_S_Element_S_Select::CQZ_VFrame_S_Element_S_Select()
{
    SetFlag(kPointerTarget, true);
    SetFlag(kReceivesClick, true);
    SetFlag(kReceivesPress, false);
}

void CQZ_VFrame_S_Element_S_Select::SetOptions(const TQZ_ObjectArray<CQZ_SelectOption>& options)
{
    mOptions.RemoveAll();
    options.ForEach([this](CQZ_SelectOption* option) { mOptions.Add(option->Clone()); });
}
