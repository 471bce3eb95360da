// CQZ_VEditor_S_Document: new documents made from templates.
#include "QZ_VEditor_S_Document.h"

// The request names the template; it becomes the untitled location until the document is saved.
void CQZ_VEditor_S_Document::NewFromTemplate(const CQZ_Bookmark& request)
{
    CQZ_Bookmark location(request);
    location.SetFlags(static_cast<uint8_t>(location.GetFlags() | kQZ_OpenFromTemplate));
    OpenLocation(location, false);
}
