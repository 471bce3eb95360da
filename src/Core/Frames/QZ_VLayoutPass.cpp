// CQZ_VLayoutPass: a level's record linked to the level above it.
#include "QZ_VLayoutPass.h"

void CQZ_VLayoutPass::InitFromParent(CQZ_VLayoutPass& parent)
{
    mParentPass = &parent;
    mLayoutContext = parent.mLayoutContext;
    mElement = parent.mElement;
    SetLevelFlag(kRelayout, parent.HasLevelFlag(kRelayout));
}
