// CQZ_Content_S_Element_S_Unknown: content the parser did not understand, kept verbatim: an unknown entity or tag.
#pragma once

#include "QZ_Content_S_Element.h"

// Shows a marker in the layout: its name between the marks of its kind ("<name>", "&name;").
class CQZ_Content_S_Element_S_Unknown : public CQZ_Content_S_Element
{
public:
    void FrameCreated(CQZ_VFrame* frame, CQZ_VFrameContext& context) override;
    virtual CQZ_String GetMarkerName() const = 0;

protected:
    explicit CQZ_Content_S_Element_S_Unknown(int32_t type) : CQZ_Content_S_Element(type) {}
};

// "&name;" whose name the entity table does not know.
class CQZ_Content_S_Element_S_Unknown_S_Char : public CQZ_Content_S_Element_S_Unknown
{
public:
    static constexpr int32_t kType = kTypeUnknownChar;

    CQZ_Content_S_Element_S_Unknown_S_Char() : CQZ_Content_S_Element_S_Unknown(kType) {}

    CQZ_Content_S_Element_S_Unknown_S_Char* Clone() const override;
    void Export(CQZ_ExportContext& context) override;
    void ApplyTag() override;
    CQZ_String GetMarkerName() const override { return mEntityName; }

    const CQZ_String& GetEntityName() const { return mEntityName; }
    void SetEntityName(const CQZ_String& name) { mEntityName = name; }

private:
    CQZ_String mEntityName;
};

// A tag the parser did not know, held with its name and attributes in the tag object.
class CQZ_Content_S_Element_S_Unknown_S_Tag : public CQZ_Content_S_Element_S_Unknown
{
public:
    static constexpr int32_t kType = kTypeUnknownTag;

    CQZ_Content_S_Element_S_Unknown_S_Tag() : CQZ_Content_S_Element_S_Unknown(kType) {}

    CQZ_Content_S_Element_S_Unknown_S_Tag* Clone() const override;
    void ApplyTag() override;
    CQZ_String GetMarkerName() const override { return GetTagName(); }
};
