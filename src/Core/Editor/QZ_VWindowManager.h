// CQZ_VWindowManager: the window side of one editor as the core sees it; the Windows layer implements it.
#pragma once

#include "QZ_Object.h"

class CQZ_VEditor;

class CQZ_VWindowManager : public CQZ_Object
{
public:
    // The editor whose windows these are; null once it let go.
    virtual CQZ_VEditor* GetOwner() = 0;
};
