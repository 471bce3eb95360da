// CQZ_Content_S_Element_S_Image: the picture converted to mgf and written as PDS and PCT records.
#include "QZ_Content_S_Element_S_Image.h"

#include <cerrno>

#include "QP_APIShim.h"
#include "QZ_CSSPropertyID.h"
#include "QZ_ConverterCallback_S_Delegate.h"
#include "QZ_ConverterLibrary.h"
#include "QZ_DocumentContext.h"
#include "QZ_File.h"
#include "QZ_HTMLTag.h"
#include "QZ_ICFWriter.h"
#include "QZ_MGFReader.h"
#include "QZ_Stream.h"
#include "QZ_URLCache.h"

namespace {

constexpr uint32_t kTwips = 20;

void Report(CQZ_DocumentContext* context, const wchar_t* message, const wchar_t* argument = nullptr)
{
    CQZ_Content::ReportMessage(context, message, argument);
}

// Deletes a temporary file; a failure is reported with the file name and the system's error number.
void DeleteTempFile(CQZ_DocumentContext* context, const CQZ_String& path, const wchar_t* failureMessage)
{
    if (path.IsEmpty() || QP_Remove(path.GetText()) == 0)
        return;
    CQZ_String text;
    text.Format(failureMessage, path.GetText(), static_cast<unsigned>(errno));
    Report(context, L"%s", text.GetText());
}

} // namespace

CQZ_Stream* CQZ_Content_S_Element_S_Image::GetCachedSourceStream(CQZ_DocumentContext* context)
{
    const wchar_t* source = HasTag() ? GetTag().GetAttributeText(L"src") : nullptr;
    if (!source)
        return nullptr;
    const CQZ_URL written(source, false);
    if (written.IsEmpty())
        return nullptr;
    CQZ_URL resolved(written);
    if (context)
        context->ResolveURL(written, resolved);
    CQZ_URLCacheEntry* entry = QZ_GetURLCache()->Find(resolved);
    return entry ? entry->GetStream() : nullptr;
}

void CQZ_Content_S_Element_S_Image::ExportICF(CQZ_ICFWriter& writer)
{
    CQZ_DocumentContext* context = writer.GetExportContext() ? writer.GetExportContext()->GetContext() : nullptr;
    CQZ_ConverterLibrary* library = QZ_GetConverterLibrary(context);
    if (!library)
        return;
    CQZ_Stream* picture = GetCachedSourceStream(context);
    if (!picture) {
        Report(context, kUnavailableMessage);
        return;
    }
    const CQZ_String source = QZ_MakeTempFileName(L"gfx");
    if (source.IsEmpty() || !picture->SaveToFile(CQZ_URL(source.GetText(), true))) {
        Report(context, kCannotConvertMessage);
        DeleteTempFile(context, source, kDeleteTempMessage);
        return;
    }
    wchar_t output[CQZ_ConverterLibrary::kPathCapacity] = {};
    CQZ_ConverterCallback_S_Delegate callback(context);
    const int32_t result = library->ConvertGraphics(source, CQZ_String(L"mgf"), output, &callback);
    output[CQZ_ConverterLibrary::kPathCapacity - 1] = 0;
    DeleteTempFile(context, source, kDeleteTempMessage);
    const CQZ_String converted(output);
    if (result != 0) {
        Report(context, kCannotConvertMessage);
        DeleteTempFile(context, converted, kDeleteTempMessage);
        return;
    }
    WritePicture(writer, context, converted);
}

// Steps 7 to 12: the converted file's size and bytes; the file is deleted on every path.
void CQZ_Content_S_Element_S_Image::WritePicture(CQZ_ICFWriter& writer, CQZ_DocumentContext* context, const CQZ_String& converted)
{
    {
        CQZ_Stream stream;
        if (!stream.OpenFile(CQZ_URL(converted.GetText(), true))) {
            Report(context, kOpenFailedMessage, converted.GetText());
            DeleteTempFile(context, converted, kDeleteTempMessage);
            return;
        }
        int32_t width = 0, height = 0;
        if (QZ_ReadMGFSize(stream, width, height)) {
            writer.BeginField(L"PDS");
            const uint32_t fields[] = {0, 0, GetExportSize(QZ_CSS_PROPERTY_WIDTH, width), GetExportSize(QZ_CSS_PROPERTY_HEIGHT, height),
                                       static_cast<uint32_t>(width), static_cast<uint32_t>(height)};
            writer.WriteUnsigned(0);
            writer.WriteUnsigned(0);
            for (uint32_t field : fields)
                writer.WriteUnsigned(field * kTwips);
            writer.EndRecord();
            writer.BeginField(L"PCT");
            writer.WritePictureBytes(stream);
            writer.EndRecord();
        } else {
            Report(context, kMGFErrorMessage);
        }
    }
    DeleteTempFile(context, converted, kDeleteConvertedMessage);
}
