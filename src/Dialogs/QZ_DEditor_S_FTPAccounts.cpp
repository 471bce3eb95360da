// CQZ_DEditor_S_FTPAccounts: the FTP accounts designer's opening.
#include "QZ_DEditor_S_FTPAccounts.h"

bool CQZ_DEditor_S_FTPAccounts::Open(CQZ_DocumentContext&, HWND__*)
{
    return false;
}
