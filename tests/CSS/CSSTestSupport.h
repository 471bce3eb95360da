// Helpers of the CSS tests: declarations made by name, a message sink that collects its text, and the process tables' counts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "QZ_CSSProperty.h"
#include "QZ_CSSPropertyFactory.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_String.h"
#include "QZ_URL.h"

// A parse-message sink whose messages land in a memory stream.
class CQZ_TestMessages
{
public:
    explicit CQZ_TestMessages(bool notes = true)
    {
        mStream.OpenMemory();
        mMessages.mMessageStream = &mStream;
        mMessages.mWantNotes = notes;
    }

    CQZ_ParserMessages& Get() { return mMessages; }
    CQZ_String GetText()
    {
        CQZ_String text;
        mStream.ReadAll(text);
        return text;
    }

private:
    CQZ_Stream mStream;
    CQZ_ParserMessages mMessages;
};

// A declaration of the named property with the values given as separate texts.
inline std::unique_ptr<CQZ_CSSProperty> QZ_TestDeclaration(const wchar_t* name,
                                                          std::initializer_list<const wchar_t*> values,
                                                          bool important = false)
{
    std::unique_ptr<CQZ_CSSProperty> property(QZ_CreateCSSProperty(name, CQZ_URL()));
    for (const wchar_t* value : values)
        property->AddValueText(value);
    property->SetImportant(important);
    return property;
}

// The records a process table holds now, by its counting function (CountShared and the like).
inline int32_t QZ_TestHeldCount(void (*countOf)(int32_t& count, size_t& bytes))
{
    int32_t count = 0;
    size_t bytes = 0;
    countOf(count, bytes);
    return count;
}
