// CQZ_Content_S_Block_S_Figure: the figure block, whose "src" is handled as an image's.
#pragma once

#include "QZ_BlockKind.h"

class CQZ_Content_S_Block_S_Figure : public TQZ_BlockKind<CQZ_Content_S_Block_S_Figure, kTypeFigure>
{
public:
    void NotifySelf(CQZ_ContentNotification& notification) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;
};
