// Property lists: texts, lists and dictionaries kept as HTML list mark-up ("<DL>", "<OL>", "<P>").
//
// Property-list scanners keep a fault once they meet one and refuse nesting deeper than 200 levels.
#pragma once

#include <cstdint>

#include "QZ_Object.h"
#include "QZ_ScalarArray.h"
#include "QZ_String.h"

class CQZ_PropertyDictionary;
class CQZ_PropertyList;
class CQZ_PropertyScanner;
class CQZ_Stream;

// Kinds of a property value.
enum : int32_t { kQZ_PropertyText = 0, kQZ_PropertyListValue = 1, kQZ_PropertyDictionaryValue = 2 };

// Tokens of the property-list mark-up.
enum : int32_t {
    kQZ_PropertyTokenNone = 0, // an error or the end of the input
    kQZ_PropertyTokenDL = 1,
    kQZ_PropertyTokenEndDL = 2,
    kQZ_PropertyTokenOL = 3,
    kQZ_PropertyTokenEndOL = 4,
    kQZ_PropertyTokenLI = 5,
    kQZ_PropertyTokenEndLI = 6,
    kQZ_PropertyTokenDP = 7,
    kQZ_PropertyTokenEndDP = 8,
    kQZ_PropertyTokenDT = 9,
    kQZ_PropertyTokenEndDT = 10,
    kQZ_PropertyTokenDD = 11,
    kQZ_PropertyTokenEndDD = 12,
    kQZ_PropertyTokenText = 13,
    kQZ_PropertyTokenP = 14,
    kQZ_PropertyTokenEndP = 15
};

// A text, a list or a dictionary. A new value is the empty text; copies are deep.
class CQZ_PropertyValue
{
public:
    CQZ_PropertyValue();
    explicit CQZ_PropertyValue(const CQZ_String& text);
    CQZ_PropertyValue(const CQZ_PropertyValue& other);
    CQZ_PropertyValue& operator=(const CQZ_PropertyValue& other);
    ~CQZ_PropertyValue();

    int32_t GetKind() const { return mKind; }
    const CQZ_String& GetText() const { return mText; }
    const CQZ_PropertyList* GetList() const { return mList; }
    const CQZ_PropertyDictionary* GetDictionary() const { return mDictionary; }

    void SetText(const CQZ_String& text);
    void SetList(const CQZ_PropertyList& list);
    void SetDictionary(const CQZ_PropertyDictionary& dictionary);

    void Write(CQZ_Stream& stream) const;
    bool Read(CQZ_PropertyScanner& scanner);

private:
    void Clear();
    bool ReadText(CQZ_PropertyScanner& scanner);

    CQZ_String mText;
    CQZ_PropertyDictionary* mDictionary;
    CQZ_PropertyList* mList;
    int32_t mKind;
};

// A key and its value.
class CQZ_PropertyEntry
{
public:
    CQZ_PropertyEntry() = default;
    CQZ_PropertyEntry(const CQZ_String& key, const CQZ_PropertyValue& value) : mKey(key), mValue(value) {}

    const CQZ_String& GetKey() const { return mKey; }
    const CQZ_PropertyValue& GetValue() const { return mValue; }

    void Write(CQZ_Stream& stream) const;
    bool Read(CQZ_PropertyScanner& scanner);

private:
    CQZ_String mKey;
    CQZ_PropertyValue mValue;
};

// Entries in the order they were added; keys need not be unique.
class CQZ_PropertyDictionary : public CQZ_Object
{
public:
    CQZ_PropertyDictionary();
    CQZ_PropertyDictionary(const CQZ_PropertyDictionary& other);
    CQZ_PropertyDictionary& operator=(const CQZ_PropertyDictionary&) = delete;
    ~CQZ_PropertyDictionary() override;

    int32_t GetCount() const { return mEntries.GetSize(); }
    const CQZ_PropertyEntry& GetEntry(int32_t index) const { return *mEntries[index]; }
    // The value of the first entry whose key equals `key` ignoring case, or none; the dictionary keeps it.
    const CQZ_PropertyValue* Lookup(const wchar_t* key) const;

    // Each appends an entry; nothing happens without a key (or, for SetText, without a text).
    void SetValue(const wchar_t* key, const CQZ_PropertyValue& value);
    void SetText(const wchar_t* key, const wchar_t* text);
    void SetString(const wchar_t* key, const CQZ_String& text);
    void SetList(const wchar_t* key, const CQZ_PropertyList& list);

    void Write(CQZ_Stream& stream) const;
    // Appends the entries read; what was read before a fault in the mark-up stays.
    bool Read(CQZ_PropertyScanner& scanner);
    bool ReadFromText(CQZ_Stream& stream);

private:
    TQZ_ScalarArray<CQZ_PropertyEntry*> mEntries;
};

// Values in order.
class CQZ_PropertyList : public CQZ_Object
{
public:
    CQZ_PropertyList();
    CQZ_PropertyList(const CQZ_PropertyList& other);
    CQZ_PropertyList& operator=(const CQZ_PropertyList&) = delete;
    ~CQZ_PropertyList() override;

    int32_t GetCount() const { return mValues.GetSize(); }
    const CQZ_PropertyValue& GetAt(int32_t index) const { return *mValues[index]; }

    void Assign(const CQZ_PropertyList& other);
    void AppendValue(const CQZ_PropertyValue& value);
    void AppendDictionary(const CQZ_PropertyDictionary& dictionary);

    void Write(CQZ_Stream& stream) const;
    bool Read(CQZ_PropertyScanner& scanner);

private:
    void DeleteValues();

    TQZ_ScalarArray<CQZ_PropertyValue*> mValues;
};

// Reads the tokens of the mark-up from a stream it does not own.
class CQZ_PropertyScanner
{
public:
    // Lists and dictionaries nested deeper than this are refused, so no text can exhaust the stack.
    static const int32_t kMaxDepth = 200;

    explicit CQZ_PropertyScanner(CQZ_Stream& stream) : mStream(stream) {}

    int32_t Peek();
    int32_t Next();
    void Consume() { mPending = kQZ_PropertyTokenNone; }
    const CQZ_String& GetText() const { return mText; }

    // Depth of the lists and dictionaries being read; Enter fails beyond the limit.
    bool Enter();
    void Leave() { --mDepth; }

private:
    int32_t Scan();
    int32_t ScanTag();
    int32_t ScanText();
    int32_t ScanEntity();

    CQZ_String mText;
    int32_t mPending = kQZ_PropertyTokenNone;
    CQZ_Stream& mStream;
    int32_t mDepth = 0;
    bool mFailed = false;
};

// Writes a text with "&", "<" and ">" as entities.
void QZ_WritePropertyText(CQZ_Stream& stream, const CQZ_String& text);
