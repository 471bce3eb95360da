// CQZ_Parser: the HTML parser; for now a least form that reads nothing and answers false.
#pragma once

#include "QZ_Object.h"
#include "QZ_String.h"
#include "QZ_URL.h"

class CQZ_DocumentContext;
class CQZ_HTMLDocument;
class CQZ_Stream;

// Callers must treat a false answer as "nothing was built": until HTML parsing exists, every
// parse fails and no document or element receives content.
class CQZ_Parser : public CQZ_Object
{
public:
    CQZ_Parser() = default;
    CQZ_Parser(const CQZ_Parser&) = delete;
    CQZ_Parser& operator=(const CQZ_Parser&) = delete;

    void SetDocumentContext(CQZ_DocumentContext* context) { moDocumentContext = context; }
    void SetBaseURL(const CQZ_URL& url) { mBaseURL.Assign(url); }

    // The whole stream into the document.
    bool Parse(CQZ_Stream& stream, CQZ_HTMLDocument& document);
    // A fragment into the element the target names.
    bool ParseText(const CQZ_String& text, CQZ_Object& target);

private:
    CQZ_DocumentContext* moDocumentContext = nullptr;
    CQZ_URL mBaseURL;
};
