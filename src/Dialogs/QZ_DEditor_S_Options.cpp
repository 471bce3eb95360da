// CQZ_DEditor_S_Options: the Options designer's opening.
#include "QZ_DEditor_S_Options.h"

bool CQZ_DEditor_S_Options::Open(CQZ_DocumentContext&, HWND__*)
{
    return false;
}
