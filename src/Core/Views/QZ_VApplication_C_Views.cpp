// CQZ_VApplication: what the application asks of views before an edit.
#include "QZ_VApplication.h"

// No view holds anything the application must settle before an edit yet.
void CQZ_VApplication::NotifyOperation(CQZ_VEditor*, CQZ_Operation*) {}
