// CQZ_DRow and its kinds: the rows of dialog tables, each carrying the texts of its columns.
#pragma once

#include "QZ_ContentRange.h"
#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_DRow : public CQZ_Exportable
{
};

// A row of the character picker: the entity name, the character, a spare column and "#code".
class CQZ_DRow_S_Entity : public CQZ_DRow
{
public:
    CQZ_String mName;
    CQZ_String mCharacter;
    CQZ_String mSpare;
    CQZ_String mCode;
};

// A row of the symbol picker: the glyph name, the character and the font face.
class CQZ_DRow_S_Symbol : public CQZ_DRow
{
public:
    CQZ_String mName;
    CQZ_String mCharacter;
    CQZ_String mFontFace;
};

// A row of the target and link lists of the link dialogs: a target name or an href, the range of
// the run in the document and the run's text.
class CQZ_DRow_S_Target : public CQZ_DRow
{
public:
    CQZ_String mName;
    CQZ_String mHref;
    CQZ_ContentRange mRange;
    CQZ_String mText;
};
