// The image map: ownership of its tags, its copy and its HTML.
#include "QZ_ImageMap.h"

#include "QZ_ExportContext.h"

// Copies an image map and writes it as a map tag around its indented area tags. The map owns its
// tags, so Clone duplicates each one; without a map tag, Export writes nothing.
CQZ_ImageMap::CQZ_ImageMap(CQZ_HTMLTag* mapTag) : mMapTag(mapTag), mAreas(true)
{
}

CQZ_ImageMap::~CQZ_ImageMap()
{
    delete mMapTag;
}

CQZ_ImageMap* CQZ_ImageMap::Clone() const
{
    CQZ_ImageMap* copy = new CQZ_ImageMap(mMapTag ? mMapTag->Clone() : nullptr);
    mAreas.ForEach([copy](CQZ_HTMLTag* area) { copy->AddArea(area->Clone()); });
    return copy;
}

void CQZ_ImageMap::Export(CQZ_ExportContext& context)
{
    if (!mMapTag)
        return;
    mMapTag->Export(context);
    context.SetIndentLevel(context.GetIndentLevel() + 1);
    context.NewLine();
    CQZ_HTMLTag::ExportEach(mAreas, context);
    // The indent drops before the line break so that the end tag lines up with the start tag.
    context.SetIndentLevel(context.GetIndentLevel() - 1);
    if (context.HasFlag(CQZ_ExportContext::kLineStarted))
        context.NewLine();
    mMapTag->ExportEndTag(context);
    context.SetFlag(CQZ_ExportContext::kLineStarted, true);
}
