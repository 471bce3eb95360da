// The HTML document: loading it from a local file and saving it through the application.
#include "QZ_HTMLDocument.h"

#include <string>

#include "QZ_DocumentContext.h"
#include "QZ_ExportContext.h"
#include "QZ_HTMLDocumentHead.h"
#include "QZ_PageEncoding.h"
#include "QZ_Parser.h"
#include "QZ_SaveContext.h"
#include "QZ_SettingsKeys.h"
#include "QZ_SettingsStore.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "QZ_VApplication.h"

namespace {

// The options a user's open turns on besides strict nesting.
constexpr CQZ_Parser::Option kOpenedDocumentOptions[] = {
    CQZ_Parser::kStackTextAttributes, CQZ_Parser::kCenterAsAttribute,  CQZ_Parser::kItemClassInLists,
    CQZ_Parser::kTightImplicitParagraphs, CQZ_Parser::kCellClassInTables, CQZ_Parser::kNormalClassElsewhere,
};

} // namespace

// Reads a page from a file or from bytes already opened, and writes it back in a matching
// encoding. Load and LoadOpened both set the document's URL and go through ParsePage, which notes
// in mFlags whether the page is UTF-8 and had a byte order mark. ExportSaveBytes reads those flags
// again when Save builds the output, so they must survive from load to save. Load sets the URL
// before opening the file, so a failed load still leaves the document with the new URL.
bool CQZ_HTMLDocument::Load(const CQZ_URL& fileURL, CQZ_URL& baseURL, CQZ_DocumentContext& context)
{
    SetURL(fileURL);
    CQZ_Stream file;
    if (!file.OpenFileCopy(fileURL)) {
        if (CQZ_UIDelegate* delegate = context.GetUIDelegate())
            delegate->ShowFormattedError(L"Could not open %s.\n", fileURL.GetFilePath().GetText());
        return false;
    }
    ParsePage(file, fileURL, baseURL, context, false);
    return true;
}

void CQZ_HTMLDocument::LoadOpened(CQZ_Stream& bytes, const CQZ_URL& url, CQZ_URL& baseURL, CQZ_DocumentContext& context,
                                  bool druneLoad)
{
    SetURL(url);
    ParsePage(bytes, url, baseURL, context, true, druneLoad);
}

void CQZ_HTMLDocument::ParsePage(CQZ_Stream& bytes, const CQZ_URL& url, CQZ_URL& baseURL, CQZ_DocumentContext& context,
                                 bool opened, bool druneLoad)
{
    // Declared outside the UTF-8 branch because input may point to it until the parse is done.
    CQZ_Stream decoded;
    CQZ_Stream* input = &bytes;
    const uint8_t* data = bytes.GetMemoryBuffer();
    const int32_t count = bytes.GetByteLength();
    // Cleared first, so that a second load into the same document does not inherit the encoding of
    // the first.
    mFlags &= ~(kUTF8Page | kUTF8ByteOrderMark);
    if (QZ_PageDeclaresUTF8(data, count)) {
        mFlags |= kUTF8Page | (QZ_HasUTF8ByteOrderMark(data, count) ? kUTF8ByteOrderMark : 0);
        decoded.OpenMemory();
        QZ_DecodeUTF8(data, count, decoded);
        input = &decoded;
    }
    baseURL.Assign(url);
    // The base is the page's URL without its last segment, so relative links resolve beside the
    // page.
    baseURL.RemoveLastSegment();
    CQZ_Parser parser;
    parser.SetBaseURL(baseURL);
    parser.SetDocumentContext(&context);
    parser.SetSwitches(CQZ_Parser::ReadSwitchesFromSettings());
    parser.SetStrictNesting(true);
    if (opened)
        for (CQZ_Parser::Option option : kOpenedDocumentOptions)
            parser.SetOption(option, true);
    parser.SetOption(CQZ_Parser::kHonourDruneLoad, opened && druneLoad);
    // Decoding or an earlier look at the bytes may leave the position elsewhere; the parse has to
    // begin at the start.
    input->Rewind();
    parser.Parse(*input, *this);
    // A base tag is known only after the parse, so the caller's base is corrected here, and only
    // if the tag has an "href".
    const CQZ_HTMLTag* base = GetHead()->FindBaseTag();
    if (base && base->GetAttributeText(L"href"))
        GetBaseURL(baseURL, url);
}

// Exports into a memory stream first and encodes afterwards, because the exported text itself can
// decide the encoding. The result in bytes is rewound, ready to be read.
void CQZ_HTMLDocument::ExportSaveBytes(CQZ_ExportContext& exporter, CQZ_Stream& bytes)
{
    CQZ_Stream stream;
    stream.OpenMemory();
    stream.SetEightBitInput(!IsUTF8Page());
    stream.SetEightBitOutput(!IsUTF8Page());
    exporter.SetStream(&stream);
    exporter.SetFlag(CQZ_ExportContext::kSaving, true);
    exporter.SetFlag(CQZ_ExportContext::kInventHTMLAttributes, QZ_GetBoolSetting(kQZ_KeyInventHTMLPropertiesForCSSProperties));
    exporter.SetFlag(CQZ_ExportContext::kInventCSSExtensions, QZ_GetBoolSetting(kQZ_KeyInventCSSPropertiesForDruneExtension));
    exporter.SetSecondAttributeFilter(QZ_ExportHrefAttribute);
    Export(exporter);
    // The stream is local to this method, so the exporter must not keep a pointer to it.
    exporter.SetStream(nullptr);
    bytes.OpenMemory();
    bytes.SetEightBitInput(true);
    bytes.SetEightBitOutput(true);
    // A page read as 8-bit units may declare UTF-8 past the part of it that is looked at; its save
    // writes the declaration near the top, so the saved page is read back as UTF-8 and is written so.
    const bool utf8 = IsUTF8Page() || QZ_PageDeclaresUTF8(stream.GetMemoryBuffer(), stream.GetByteLength());
    if (!utf8) {
        bytes.AppendStream(stream);
        bytes.Rewind();
        return;
    }
    CQZ_String text;
    stream.ReadAll(text);
    // The three-byte mark is put back only if the page was loaded with one; a page that turns out
    // to be UTF-8 only at this point gets none.
    std::string encoded((mFlags & kUTF8ByteOrderMark) ? "\xEF\xBB\xBF" : "");
    std::string body;
    QZ_EncodeUTF8(text, body);
    encoded += body;
    bytes.WriteBytes(encoded.data(), static_cast<int32_t>(encoded.size()));
    bytes.Rewind();
}

bool CQZ_HTMLDocument::Save(const CQZ_URL& target, const CQZ_URL& baseURL, CQZ_DocumentContext& context)
{
    CQZ_SaveContext save;
    // In this mode a frame's ExportAttribute returns false at once, so its "src" is not rewritten
    // here.
    save.SetMode(CQZ_SaveContext::kModeAsWritten);
    save.SetDocumentContext(&context);
    CQZ_ExportContext exporter;
    exporter.SetSaveContext(&save);
    exporter.SetDocumentContext(&context);
    exporter.SetBaseURL(baseURL);
    CQZ_Stream bytes;
    ExportSaveBytes(exporter, bytes);
    // The target is touched only now, after the whole page has been built in memory.
    return CQZ_VApplication::SaveStreamToURL(context, bytes, target, QZ_GetBoolSetting(kQZ_KeyKeepBackupFiles));
}
