// Property lists: writing the mark-up, scanning its tokens and reading it back by its strict grammar.
#include "QZ_PropertyList.h"

#include "QZ_Stream.h"

namespace {

// Tag texts by token code; tags are compared case-sensitively.
const wchar_t* const kTagTexts[] = {
    nullptr, L"DL", L"/DL", L"OL", L"/OL", L"LI", L"/LI", L"DP", L"/DP", L"DT", L"/DT", L"DD", L"/DD", nullptr,
    L"P",    L"/P",
};
const int32_t kTokenCount = 16;

// A tag name this long without its ">" is no tag of the mark-up.
const int32_t kTagNameLimit = 15;

const wchar_t* EntityFor(wchar_t c)
{
    switch (c) {
    case L'&': return L"&amp;";
    case L'<': return L"&lt;";
    case L'>': return L"&gt;";
    default: return nullptr;
    }
}

// Takes the expected token, or fails.
bool Expect(CQZ_PropertyScanner& scanner, int32_t token)
{
    if (scanner.Peek() != token)
        return false;
    scanner.Consume();
    return true;
}

} // namespace

// ---- values

CQZ_PropertyValue::CQZ_PropertyValue() : mDictionary(nullptr), mList(nullptr), mKind(kQZ_PropertyText)
{
}

CQZ_PropertyValue::CQZ_PropertyValue(const CQZ_String& text)
    : mText(text), mDictionary(nullptr), mList(nullptr), mKind(kQZ_PropertyText)
{
}

CQZ_PropertyValue::CQZ_PropertyValue(const CQZ_PropertyValue& other)
    : mDictionary(nullptr), mList(nullptr), mKind(kQZ_PropertyText)
{
    *this = other;
}

CQZ_PropertyValue& CQZ_PropertyValue::operator=(const CQZ_PropertyValue& other)
{
    if (this == &other)
        return *this;
    if (other.mKind == kQZ_PropertyListValue && other.mList)
        SetList(*other.mList);
    else if (other.mKind == kQZ_PropertyDictionaryValue && other.mDictionary)
        SetDictionary(*other.mDictionary);
    else
        SetText(other.mText);
    return *this;
}

CQZ_PropertyValue::~CQZ_PropertyValue()
{
    Clear();
}

void CQZ_PropertyValue::Clear()
{
    delete mDictionary;
    delete mList;
    mDictionary = nullptr;
    mList = nullptr;
    mText.Empty();
    mKind = kQZ_PropertyText;
}

void CQZ_PropertyValue::SetText(const CQZ_String& text)
{
    CQZ_String copy(text);
    Clear();
    mText = copy;
}

void CQZ_PropertyValue::SetList(const CQZ_PropertyList& list)
{
    CQZ_PropertyList* copy = new CQZ_PropertyList(list);
    Clear();
    mList = copy;
    mKind = kQZ_PropertyListValue;
}

void CQZ_PropertyValue::SetDictionary(const CQZ_PropertyDictionary& dictionary)
{
    CQZ_PropertyDictionary* copy = new CQZ_PropertyDictionary(dictionary);
    Clear();
    mDictionary = copy;
    mKind = kQZ_PropertyDictionaryValue;
}

void CQZ_PropertyValue::Write(CQZ_Stream& stream) const
{
    if (mKind == kQZ_PropertyListValue && mList) {
        mList->Write(stream);
    } else if (mKind == kQZ_PropertyDictionaryValue && mDictionary) {
        mDictionary->Write(stream);
    } else {
        stream.WriteText(L"<P>");
        QZ_WritePropertyText(stream, mText);
        stream.WriteText(L"</P>");
    }
}

bool CQZ_PropertyValue::Read(CQZ_PropertyScanner& scanner)
{
    Clear();
    int32_t token = scanner.Peek();
    if (token == kQZ_PropertyTokenP)
        return ReadText(scanner);
    if (token != kQZ_PropertyTokenDL && token != kQZ_PropertyTokenOL)
        return false;
    if (!scanner.Enter())
        return false;
    bool read;
    if (token == kQZ_PropertyTokenDL) {
        mDictionary = new CQZ_PropertyDictionary;
        mKind = kQZ_PropertyDictionaryValue;
        read = mDictionary->Read(scanner);
    } else {
        mList = new CQZ_PropertyList;
        mKind = kQZ_PropertyListValue;
        read = mList->Read(scanner);
    }
    scanner.Leave();
    return read;
}

bool CQZ_PropertyValue::ReadText(CQZ_PropertyScanner& scanner)
{
    scanner.Consume();
    // A paragraph without a text token (only blanks) holds the empty text.
    if (scanner.Peek() == kQZ_PropertyTokenText) {
        mText = scanner.GetText();
        scanner.Consume();
    }
    return Expect(scanner, kQZ_PropertyTokenEndP);
}

// ---- entries

void CQZ_PropertyEntry::Write(CQZ_Stream& stream) const
{
    stream.WriteText(L"<DP><DT>");
    QZ_WritePropertyText(stream, mKey);
    stream.WriteText(L"</DT><DD>");
    mValue.Write(stream);
    stream.WriteText(L"</DD></DP>");
}

bool CQZ_PropertyEntry::Read(CQZ_PropertyScanner& scanner)
{
    if (!Expect(scanner, kQZ_PropertyTokenDP) || !Expect(scanner, kQZ_PropertyTokenDT))
        return false;
    // The key is a text token, so an empty key is a fault.
    if (scanner.Peek() != kQZ_PropertyTokenText)
        return false;
    mKey = scanner.GetText();
    scanner.Consume();
    return Expect(scanner, kQZ_PropertyTokenEndDT) && Expect(scanner, kQZ_PropertyTokenDD) && mValue.Read(scanner) &&
           Expect(scanner, kQZ_PropertyTokenEndDD) && Expect(scanner, kQZ_PropertyTokenEndDP);
}

// ---- dictionaries

CQZ_PropertyDictionary::CQZ_PropertyDictionary() = default;

CQZ_PropertyDictionary::CQZ_PropertyDictionary(const CQZ_PropertyDictionary& other) : CQZ_Object()
{
    for (int32_t i = 0; i < other.GetCount(); ++i)
        mEntries.Add(new CQZ_PropertyEntry(other.GetEntry(i)));
}

CQZ_PropertyDictionary::~CQZ_PropertyDictionary()
{
    for (int32_t i = mEntries.GetSize() - 1; i >= 0; --i)
        delete mEntries[i];
}

const CQZ_PropertyValue* CQZ_PropertyDictionary::Lookup(const wchar_t* key) const
{
    if (!key)
        return nullptr;
    for (int32_t i = 0; i < GetCount(); ++i)
        if (mEntries[i]->GetKey().EqualNoCase(key))
            return &mEntries[i]->GetValue();
    return nullptr;
}

void CQZ_PropertyDictionary::SetValue(const wchar_t* key, const CQZ_PropertyValue& value)
{
    if (key)
        mEntries.Add(new CQZ_PropertyEntry(key, value));
}

void CQZ_PropertyDictionary::SetText(const wchar_t* key, const wchar_t* text)
{
    if (key && text)
        SetValue(key, CQZ_PropertyValue(CQZ_String(text)));
}

void CQZ_PropertyDictionary::SetString(const wchar_t* key, const CQZ_String& text)
{
    SetValue(key, CQZ_PropertyValue(text));
}

void CQZ_PropertyDictionary::SetList(const wchar_t* key, const CQZ_PropertyList& list)
{
    if (!key)
        return;
    CQZ_PropertyValue value;
    value.SetList(list);
    SetValue(key, value);
}

void CQZ_PropertyDictionary::Write(CQZ_Stream& stream) const
{
    stream.WriteText(L"<DL>");
    for (int32_t i = 0; i < GetCount(); ++i)
        mEntries[i]->Write(stream);
    stream.WriteText(L"</DL>");
}

bool CQZ_PropertyDictionary::Read(CQZ_PropertyScanner& scanner)
{
    if (!Expect(scanner, kQZ_PropertyTokenDL))
        return false;
    while (scanner.Peek() == kQZ_PropertyTokenDP) {
        CQZ_PropertyEntry* entry = new CQZ_PropertyEntry;
        if (!entry->Read(scanner)) {
            delete entry;
            return false;
        }
        mEntries.Add(entry);
    }
    // The closing tag is taken without looking past it: the text may end there.
    return Expect(scanner, kQZ_PropertyTokenEndDL);
}

bool CQZ_PropertyDictionary::ReadFromText(CQZ_Stream& stream)
{
    CQZ_PropertyScanner scanner(stream);
    return Read(scanner);
}

// ---- lists

CQZ_PropertyList::CQZ_PropertyList() = default;

CQZ_PropertyList::CQZ_PropertyList(const CQZ_PropertyList& other) : CQZ_Object()
{
    Assign(other);
}

CQZ_PropertyList::~CQZ_PropertyList()
{
    DeleteValues();
}

void CQZ_PropertyList::DeleteValues()
{
    for (int32_t i = mValues.GetSize() - 1; i >= 0; --i)
        delete mValues[i];
    mValues.RemoveAll();
}

void CQZ_PropertyList::Assign(const CQZ_PropertyList& other)
{
    if (this == &other)
        return;
    DeleteValues();
    for (int32_t i = 0; i < other.GetCount(); ++i)
        AppendValue(other.GetAt(i));
}

void CQZ_PropertyList::AppendValue(const CQZ_PropertyValue& value)
{
    mValues.Add(new CQZ_PropertyValue(value));
}

void CQZ_PropertyList::AppendDictionary(const CQZ_PropertyDictionary& dictionary)
{
    CQZ_PropertyValue* value = new CQZ_PropertyValue;
    value->SetDictionary(dictionary);
    mValues.Add(value);
}

void CQZ_PropertyList::Write(CQZ_Stream& stream) const
{
    stream.WriteText(L"<OL>");
    for (int32_t i = 0; i < GetCount(); ++i) {
        stream.WriteText(L"<LI>");
        mValues[i]->Write(stream);
        stream.WriteText(L"</LI>");
    }
    stream.WriteText(L"</OL>");
}

bool CQZ_PropertyList::Read(CQZ_PropertyScanner& scanner)
{
    if (!Expect(scanner, kQZ_PropertyTokenOL))
        return false;
    while (scanner.Peek() != kQZ_PropertyTokenEndOL) {
        if (!Expect(scanner, kQZ_PropertyTokenLI))
            return false;
        CQZ_PropertyValue* value = new CQZ_PropertyValue;
        if (!value->Read(scanner)) {
            delete value;
            return false;
        }
        // A value read whole stays even when its closing tag is missing.
        mValues.Add(value);
        if (!Expect(scanner, kQZ_PropertyTokenEndLI))
            return false;
    }
    scanner.Consume();
    return true;
}

// ---- the scanner

int32_t CQZ_PropertyScanner::Peek()
{
    if (mPending == kQZ_PropertyTokenNone)
        Next();
    return mPending;
}

// A fault stays: the scanner never goes on past a token it could not read.
int32_t CQZ_PropertyScanner::Next()
{
    if (!mFailed)
        mPending = Scan();
    mFailed = mPending == kQZ_PropertyTokenNone;
    return mPending;
}

bool CQZ_PropertyScanner::Enter()
{
    if (mDepth >= kMaxDepth)
        return false;
    ++mDepth;
    return true;
}

int32_t CQZ_PropertyScanner::Scan()
{
    mStream.SkipWhite();
    int32_t c = mStream.PeekChar();
    if (c == CQZ_Stream::kEnd)
        return kQZ_PropertyTokenNone;
    if (c == L'<') {
        mStream.GetChar();
        return ScanTag();
    }
    return ScanText();
}

int32_t CQZ_PropertyScanner::ScanTag()
{
    CQZ_String name;
    for (int32_t c = mStream.GetChar(); c != L'>'; c = mStream.GetChar()) {
        if (c == CQZ_Stream::kEnd)
            return kQZ_PropertyTokenNone;
        name += static_cast<wchar_t>(c);
        if (name.GetLength() >= kTagNameLimit)
            return kQZ_PropertyTokenNone;
    }
    for (int32_t token = 0; token < kTokenCount; ++token)
        if (kTagTexts[token] && name == kTagTexts[token])
            return token;
    return kQZ_PropertyTokenNone;
}

// A text runs to the next "<", which must come: a text at the end of the input is a fault.
int32_t CQZ_PropertyScanner::ScanText()
{
    mText.Empty();
    for (;;) {
        int32_t c = mStream.PeekChar();
        if (c == CQZ_Stream::kEnd)
            return kQZ_PropertyTokenNone;
        if (c == L'<')
            return kQZ_PropertyTokenText;
        mStream.GetChar();
        if (c == L'&') {
            c = ScanEntity();
            if (c == CQZ_Stream::kEnd)
                return kQZ_PropertyTokenNone;
        }
        mText += static_cast<wchar_t>(c);
    }
}

// The character of "lt", "gt" or "amp" up to ";"; any other name, or no ";", is a fault (kEnd).
int32_t CQZ_PropertyScanner::ScanEntity()
{
    CQZ_String name;
    for (int32_t c = mStream.GetChar(); c != L';'; c = mStream.GetChar()) {
        if (c == CQZ_Stream::kEnd)
            return CQZ_Stream::kEnd;
        name += static_cast<wchar_t>(c);
    }
    if (name.EqualNoCase(L"lt"))
        return L'<';
    if (name.EqualNoCase(L"gt"))
        return L'>';
    if (name.EqualNoCase(L"amp"))
        return L'&';
    return CQZ_Stream::kEnd;
}

void QZ_WritePropertyText(CQZ_Stream& stream, const CQZ_String& text)
{
    const wchar_t* units = text.GetText();
    int32_t length = text.GetLength();
    int32_t start = 0;
    for (int32_t i = 0; i < length; ++i) {
        const wchar_t* entity = EntityFor(units[i]);
        if (!entity)
            continue;
        stream.WriteChars(units + start, i - start);
        stream.WriteText(entity);
        start = i + 1;
    }
    stream.WriteChars(units + start, length - start);
}
