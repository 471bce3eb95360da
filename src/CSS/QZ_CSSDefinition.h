// CQZ_CSSDefinition and its kinds: @page, @frame and @template definitions, a name and declarations.
#pragma once

#include <cstdint>

#include "QZ_CSSPropertyID.h"
#include "QZ_CSSPropertyList.h"
#include "QZ_Object.h"
#include "QZ_String.h"

class CQZ_CSSListStyleValue;
class CQZ_DocumentContext;
class CQZ_FlushContext;
class CQZ_SaveContext;
class CQZ_URL;

class CQZ_CSSDefinition : public CQZ_CloneableExportable
{
public:
    enum Kind : int32_t
    {
        kKindNone = 0,
        kKindPage = 1,
        kKindFrame = 2,
        kKindTemplate = 3,
    };
    // Set on a definition a content object made for itself, outside every set.
    static constexpr uint8_t kOwnedByUser = 0x01;

    CQZ_CSSDefinition();
    CQZ_CSSDefinition(const CQZ_CSSDefinition& other); // a copy gets a handle of its own
    CQZ_CSSDefinition& operator=(const CQZ_CSSDefinition&) = delete;
    ~CQZ_CSSDefinition() override;

    void Export(CQZ_ExportContext& context) override;
    CQZ_CSSDefinition* Clone() const override = 0;
    virtual int32_t GetKind() const { return kKindNone; }
    virtual const wchar_t* GetKindName() const { return L"<should never be seen!>"; }

    int32_t GetHandle() const { return mHandle; }
    const CQZ_String& GetName() const { return mName; }
    void SetName(const wchar_t* name) { mName = name; }
    uint8_t GetFlags() const { return mFlags; }
    void SetFlags(uint8_t flags) { mFlags = flags; }
    CQZ_CSSPropertyList& GetDeclarations() { return mDeclarations; }
    const CQZ_CSSPropertyList& GetDeclarations() const { return mDeclarations; }

    void AddProperty(CQZ_CSSProperty* property);
    void RemoveProperty(QZ_CSSPropertyID id);
    CQZ_String GetCaption() const;
    const wchar_t* GetCategory() const;
    bool HasCategory(const wchar_t* text) const;

    void ExportHeader(CQZ_ExportContext& context);
    void ExportDeclarations(CQZ_ExportContext& context);
    void ExportBlock(CQZ_ExportContext& context);

    void FlushCaches(CQZ_FlushContext& context);
    void CollectResources(CQZ_SaveContext& save);
    void ResolveURLs(CQZ_SaveContext& save);

private:
    int32_t mHandle;
    CQZ_String mName;
    CQZ_CSSPropertyList mDeclarations; // owning, in the order added
    uint8_t mFlags;
};

class CQZ_CSSDefinition_S_Page : public CQZ_CSSDefinition
{
public:
    CQZ_CSSDefinition_S_Page* Clone() const override { return new CQZ_CSSDefinition_S_Page(*this); }
    int32_t GetKind() const override { return kKindPage; }
    const wchar_t* GetKindName() const override { return L"page"; }
};

class CQZ_CSSDefinition_S_Frame : public CQZ_CSSDefinition
{
public:
    CQZ_CSSDefinition_S_Frame* Clone() const override { return new CQZ_CSSDefinition_S_Frame(*this); }
    int32_t GetKind() const override { return kKindFrame; }
    const wchar_t* GetKindName() const override { return L"frame"; }
};

class CQZ_CSSDefinition_S_Template : public CQZ_CSSDefinition
{
public:
    CQZ_CSSDefinition_S_Template* Clone() const override { return new CQZ_CSSDefinition_S_Template(*this); }
    int32_t GetKind() const override { return kKindTemplate; }
    const wchar_t* GetKindName() const override { return L"template"; }

    // The prefix of a list item whose style names no template: its image, or the symbol or number
    // of its list-style-type, floated to the left.
    void BuildFromListStyle(const CQZ_CSSListStyleValue& style, const CQZ_URL& baseURL);
    // Equal for two list styles (with their bases) exactly when BuildFromListStyle builds equal templates.
    static CQZ_String GetListStyleKey(const CQZ_CSSListStyleValue& style, const CQZ_URL& baseURL);
};
