// CQZ_IndexEntry: one anchored term of a document, collected for its generated index page.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_IndexEntry : public CQZ_Exportable
{
public:
    CQZ_IndexEntry() = default;
    CQZ_IndexEntry(const CQZ_IndexEntry& other) = default;
    CQZ_IndexEntry& operator=(const CQZ_IndexEntry&) = delete;

    CQZ_URL mURL; // the document's URL with the anchor's name as fragment
    CQZ_String mTerm;
    CQZ_String mNote;
};

// The page's order: the terms compared ignoring case.
int QZ_CompareIndexTerms(const CQZ_IndexEntry& a, const CQZ_IndexEntry& b);
