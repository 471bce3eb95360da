// CQZ_VFrame_S_Box: the child array and the answers a box gives from it.
#include "QZ_VFrame_S_Box.h"

int32_t CQZ_VFrame_S_Box::GetChildIndex(const CQZ_VFrame* child) const
{
    return moChildArray.Find(const_cast<CQZ_VFrame*>(child));
}

bool CQZ_VFrame_S_Box::AcceptsChildElement(CQZ_Content*)
{
    return true;
}

void CQZ_VFrame_S_Box::AppendChild(CQZ_VFrame* child)
{
    child->SetParent(this);
    moChildArray.Add(child);
}
