// CQZ_VEditor_S_Document: the save question on close.
#include "QZ_VEditor_S_Document.h"

// Nothing is saved yet, so closing never has anything to lose by going on.
bool CQZ_VEditor_S_Document::AskToSaveChanges(bool)
{
    return true;
}
