// CQZ_VView_S_Editor: the editor view, the document view that lets its user edit.
//
// Made and owned by the document view window. So far it differs from the document view only in being editable;
// typing, the editing commands and the context menus grow here.
#pragma once

#include "QZ_VView.h"

class CQZ_VView_S_Editor : public CQZ_VView
{
public:
    CQZ_VView_S_Editor() = default;

    bool IsEditable() const override { return true; }
};
