// CQZ_VEditor_S_Document: opening a location in the editor and the login it needs.
#include "QZ_VEditor_S_Document.h"

// Logins are asked for by the opening commands; until then every URL goes without one.
bool CQZ_VEditor_S_Document::EnsureLogin(const CQZ_URL&)
{
    return true;
}

// The loading itself comes with the opening events; the location and the title are in place now.
void CQZ_VEditor_S_Document::OpenLocation(const CQZ_Bookmark& request, bool)
{
    GetLocation() = request;
    RefreshTitleAndCommands();
}
