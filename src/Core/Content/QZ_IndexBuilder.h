// CQZ_IndexBuilder: collects a document's index entries and writes the generated index page.
//
// The index page (QZ_IndexBuilder_C_Page.cpp) is written with the save record of mode 5 that generated pages use. A
// run-in paragraph is closed ("</p>") before its entry block closes.
#pragma once

#include <cstdint>

#include "QZ_IndexEntry.h"
#include "QZ_Object.h"
#include "QZ_ObjectArray.h"
#include "QZ_PointerArray.h"
#include "QZ_URL.h"
#include "QZ_VThreadLock.h"

class CQZ_Content;
class CQZ_DocumentContext;
class CQZ_Stream;

// What the index generator asks for: the layout, the element that encloses the page, the entries,
// the stream written to and the URL of the document that receives the index.
class CQZ_IndexRequest
{
public:
    enum LayoutBit : uint32_t
    {
        kLinePerOccurrence = 1u << 0,
        kRunIn = 1u << 1,
        kLinePerTerm = 1u << 2,
        kFileNames = 1u << 3,
        kNotes = 1u << 4,
    };

    bool Has(LayoutBit bit) const { return (mLayout & bit) != 0; }

    uint32_t mLayout = kLinePerOccurrence;
    CQZ_Content* moElement = nullptr;
    TQZ_ObjectArray<CQZ_IndexEntry>* moEntries = nullptr;
    CQZ_Stream* moStream = nullptr;
    CQZ_URL mBaseURL;
};

// The generator's collector; entries may arrive from the content walk of any thread.
class CQZ_IndexBuilder : public CQZ_Exportable
{
public:
    CQZ_IndexBuilder();

    void SetDocumentURL(const CQZ_URL& url) { mDocumentURL = url; }
    const CQZ_URL& GetDocumentURL() const { return mDocumentURL; }
    uint32_t GetOptions() const { return mOptions; }
    void SetOptions(uint32_t options) { mOptions = options; }
    // An entry for the anchor `name` over `term`; nothing for an empty term.
    void AddEntry(const CQZ_String& term, const CQZ_String& name);
    TQZ_ObjectArray<CQZ_IndexEntry>& GetEntries() { return mEntries; }

    // Writes the page into the request's stream; nothing without entries, element or stream.
    static void WriteIndexPage(CQZ_IndexRequest& request, CQZ_DocumentContext* context);

private:
    CQZ_VThreadLock mLock;
    TQZ_ObjectArray<CQZ_IndexEntry> mEntries;
    CQZ_URL mDocumentURL;
    uint32_t mOptions = 0;
};
