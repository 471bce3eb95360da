// CQZ_UndoChain: an editor's chain of undoable operations.
#pragma once

#include "QZ_Object.h"

// Holds nothing until edit operations record themselves in it.
class CQZ_UndoChain : public CQZ_Exportable
{
};
