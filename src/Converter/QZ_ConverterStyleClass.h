// CQZ_ConverterStyleClass: one converted style of a foreign document, as a CSS class.
#pragma once

#include <cstdint>

#include "QZ_ConverterStyleSet.h"
#include "QZ_String.h"

enum EQZ_ConverterStyleKind : int32_t {
    kQZ_ParagraphStyle = 0,
    kQZ_CharacterStyle = 1
};

class CQZ_ConverterStyleClass
{
public:
    // The class name is the style's name with every character CSS would not take as an escape.
    CQZ_ConverterStyleClass(int32_t number, const CQZ_String& name, EQZ_ConverterStyleKind kind,
                            const CQZ_ConverterStyleSet& properties);
    CQZ_ConverterStyleClass(const CQZ_ConverterStyleClass&) = delete;
    CQZ_ConverterStyleClass& operator=(const CQZ_ConverterStyleClass&) = delete;

    int32_t GetNumber() const { return mNumber; }
    EQZ_ConverterStyleKind GetKind() const { return mKind; }
    const CQZ_String& GetClassName() const { return mClassName; }
    const CQZ_ConverterStyleSet& GetProperties() const { return mProperties; }

    // A paragraph style named "Heading" or "Rubrik" ... ending in a digit from 1 to 6.
    bool IsHeading() const;
    // "span", "p", or "h1" to "h6" for a heading.
    CQZ_String GetTag() const;
    // A heading's tag alone; otherwise the tag, "." and the class name.
    CQZ_String GetSelector() const;

    template <typename TWriter>
    void WriteDeclarations(TWriter& writer) const
    {
        mProperties.WriteDeclarations(writer);
    }

    static CQZ_String MakeClassName(const CQZ_String& styleName);

private:
    CQZ_ConverterStyleSet mProperties;
    CQZ_String mClassName;
    int32_t mNumber;
    EQZ_ConverterStyleKind mKind;
};
