// CQZ_ImageMap: a MAP element with the tags of its AREA elements.
#pragma once

#include "QZ_HTMLTag.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"

// Owns the map tag and the area tags; the areas stay in document order.
class CQZ_ImageMap : public CQZ_CloneableExportable
{
public:
    explicit CQZ_ImageMap(CQZ_HTMLTag* mapTag);
    CQZ_ImageMap(const CQZ_ImageMap&) = delete;
    CQZ_ImageMap& operator=(const CQZ_ImageMap&) = delete;
    ~CQZ_ImageMap() override;

    void Export(CQZ_ExportContext& context) override;
    CQZ_ImageMap* Clone() const override;

    void AddArea(CQZ_HTMLTag* tag) { mAreas.Add(tag); }
    CQZ_HTMLTag* GetMapTag() const { return mMapTag; }
    int32_t GetAreaCount() const { return mAreas.GetSize(); }
    CQZ_HTMLTag* GetArea(int32_t index) const { return mAreas.GetAt(index); }

private:
    CQZ_HTMLTag* mMapTag;
    TQZ_ObjectArray<CQZ_HTMLTag> mAreas;
};
