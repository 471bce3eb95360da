// CQZ_FormEncoder: writes submitted form data as "application/x-www-form-urlencoded" text.
#pragma once

class CQZ_DocumentContext;
class CQZ_Stream;

// The form fields write their name and value pairs through the encoder; the document context is
// only carried for them. Neither the context nor the stream is owned.
class CQZ_FormEncoder
{
public:
    CQZ_FormEncoder(CQZ_DocumentContext* context, CQZ_Stream* stream);

    CQZ_DocumentContext* GetDocumentContext() const { return mContext; }
    CQZ_Stream* GetStream() const { return mStream; }

    // Nothing unless both name and value are present; an empty value is present.
    void AddPair(const wchar_t* name, const wchar_t* value);
    void WriteEncoded(const wchar_t* text);
    void WriteSeparator();
    void WriteRaw(const wchar_t* text);

private:
    CQZ_DocumentContext* mContext;
    CQZ_Stream* mStream;
};
