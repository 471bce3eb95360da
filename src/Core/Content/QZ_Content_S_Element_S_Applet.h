// CQZ_Content_S_Element_S_Applet: an applet, its param tags and the class files it names.
#pragma once

#include "QZ_Content_S_Element.h"
#include "QZ_HTMLTag.h"
#include "QZ_ObjectArray.h"
#include "QZ_StringList.h"

class CQZ_URL;

// "code" and every name of "classes" are class files below "codebase"; a name without an
// extension means its ".class" file. A save with resources records them as "java-class" links.
class CQZ_Content_S_Element_S_Applet : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeApplet;
    static constexpr const wchar_t* kLinkKind = L"java-class";

    CQZ_Content_S_Element_S_Applet();
    // A copy clones the params; its classes list starts empty.
    CQZ_Content_S_Element_S_Applet(const CQZ_Content_S_Element_S_Applet& other);

    CQZ_Content_S_Element_S_Applet* Clone() const override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void ExportContents(CQZ_ExportContext& context) override;
    void WriteEndTag(CQZ_ExportContext& context) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;
    void NotifySelf(CQZ_ContentNotification& notification) override;

    // Ownership passes.
    void AppendParam(CQZ_HTMLTag* tag) { mParams.Add(tag); }
    void RemoveAllParams();
    int32_t GetParamCount() const { return mParams.GetSize(); }
    CQZ_HTMLTag* FindParam(const wchar_t* name) const;
    const wchar_t* GetParamValue(const wchar_t* name) const;
    // The names from the last param to the first.
    void ListParamNames(CQZ_StringList& list) const;
    void GetClasses(CQZ_StringList& list) const;

    void GetCodebaseURL(const CQZ_DocumentContext& context, CQZ_URL& url) const;
    // Both stay empty when the tag has no "code".
    void ResolveCodeURL(const CQZ_DocumentContext& context, CQZ_URL& resolved, CQZ_URL& code) const;
    void ResolveClassURL(const CQZ_DocumentContext& context, const wchar_t* name, CQZ_URL& resolved, CQZ_URL& code) const;

    void CollectResources(CQZ_SaveContext& save);
    void RewriteCodebaseForSave(CQZ_SaveContext& save);
    void FlushJavaClassDocument(CQZ_DocumentContext& context);

private:
    // The saved folder of the code, or false when the save does not move it.
    bool GetSavedCodebase(CQZ_SaveContext& save, CQZ_String& codebase) const;

    TQZ_ObjectArray<CQZ_HTMLTag> mParams{true};
    CQZ_StringList mClasses;
};
