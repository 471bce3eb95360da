// The content classes built so far, registered with the content factory on its first use.
#include "QZ_ContentTypes.h"

#include "QZ_Content_S_Block_S_Prefix.h"
#include "QZ_Content_S_Block_S_Table.h"
#include "QZ_Content_S_Paragraph.h"

void QZ_RegisterContentClasses()
{
    QZ_RegisterContentClass(CQZ_Content::kTypeParagraph, [] { return static_cast<CQZ_Content*>(new CQZ_Content_S_Paragraph); });
    QZ_RegisterContentClass(CQZ_Content::kTypePrefix, [] { return static_cast<CQZ_Content*>(new CQZ_Content_S_Block_S_Prefix); });
    QZ_RegisterContentClass(CQZ_Content::kTypeTable, [] { return static_cast<CQZ_Content*>(new CQZ_Content_S_Block_S_Table); });
}
