// CQZ_AttributeList: a paragraph's flat list of text attribute runs and the operations on all of them.
#pragma once

#include <cstdint>

#include "QZ_ObjectArray.h"

class CQZ_Attribute;
class CQZ_ExportContext;
class CQZ_ICFWriter;

// Copying the list clones every run when it owns them and copies the pointers otherwise.
class CQZ_AttributeList : public TQZ_ObjectArray<CQZ_Attribute>
{
public:
    CQZ_AttributeList() : TQZ_ObjectArray(true) {}

    CQZ_Attribute* GetRun(int32_t index) const;
    void AddRun(CQZ_Attribute* run);

    void ShiftAllForInsert(int32_t position, bool extend);
    void ExtendOpenAtEnd(int32_t position);
    // Removes and deletes the runs the deletion empties away; true when any went.
    bool RemoveAtDelete(int32_t position);
    // Start tags in list order, end tags in reverse list order, so runs nest when written.
    void ExportStartTagsAt(int32_t position, CQZ_ExportContext& context);
    void ExportEndTagsAt(int32_t position, CQZ_ExportContext& context);
    void ExportICFBeginAt(int32_t position, CQZ_ICFWriter& writer);
    void ExportICFEndAt(int32_t position, CQZ_ICFWriter& writer);
    void InvalidateAll();
};
