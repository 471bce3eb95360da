// CQZ_Content_S_Element_S_Image: the "img" element, its presentational attributes and its picture export.
#pragma once

#include "QZ_Content_S_Element.h"

class CQZ_Stream;

// Everything it needs is in its tag and its element style; the picture goes to the intermediate
// file converted to mgf by the converter library.
class CQZ_Content_S_Element_S_Image : public CQZ_Content_S_Element
{
public:
    static constexpr int32_t kType = kTypeImage;
    static constexpr const wchar_t* kUnavailableMessage = L"Image unavailable.\n";
    static constexpr const wchar_t* kCannotConvertMessage = L"Cannot convert to mgf.\n";
    static constexpr const wchar_t* kDeleteTempMessage = L"Could not delete temporary file '%s' due to error %u.\n";
    static constexpr const wchar_t* kDeleteConvertedMessage = L"Could not delete temporary file \"%s\" due to error %u.\n";
    static constexpr const wchar_t* kOpenFailedMessage = L"Could not open file %s\n";
    static constexpr const wchar_t* kMGFErrorMessage = L"Error in mgf.\n";

    CQZ_Content_S_Element_S_Image();

    CQZ_Content_S_Element_S_Image* Clone() const override;
    void ImportAttributes(CQZ_ParserMessages& parser) override;
    void AddExportAttributes(CQZ_ExportContext& context, CQZ_HTMLTag& tag) override;
    void NotifySelf(CQZ_ContentNotification& notification) override;
    bool ExportAttributeHook(CQZ_ExportContext& context, const CQZ_String& name, const CQZ_String& value) override;
    void ExportICF(CQZ_ICFWriter& writer) override;

    // The cached bytes of the picture that "src" names, or null when it is not cached.
    CQZ_Stream* GetCachedSourceStream(CQZ_DocumentContext* context);

private:
    void ImportBorderAttribute(bool convert);
    // The own width or height declaration in whole points times 72 / 96, or the picture's own.
    uint32_t GetExportSize(int32_t propertyID, int32_t pictureSize) const;
    void WritePicture(CQZ_ICFWriter& writer, CQZ_DocumentContext* context, const CQZ_String& converted);
};
