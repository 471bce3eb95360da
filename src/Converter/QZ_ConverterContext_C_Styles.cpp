// Record handlers for style definitions and their use: CSS classes in the head, classes in the body.
#include "QZ_ConverterContext.h"

#include "ICF_ConverterException.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ConverterMemoryStream.h"
#include "QZ_ICFReader.h"

namespace {

const uint32_t kStyleDefinitionEnd = QZ_FoldRecordCode('S', 'E', 'P');

} // namespace

void CQZ_ConverterContext::OnStyleDefinition(CQZ_ConverterCallback* callback)
{
    if (!CanNest())
        return;
    CQZ_String name;
    mReader->ReadText(name);
    const uint32_t number = mReader->ReadUnsigned();
    mStyleKind = 0;

    CQZ_ConverterMemoryStream scratch(kQZ_Text16Bit);
    if (scratch.Failed())
        throw CICF_ConverterException(L"Cannot create memory stream.");
    CQZ_ConverterHTMLWriter definitionWriter(&scratch);
    // The definition's records stand inside this record; the copy keeps the document's page
    // margins and picture numbering out of their reach.
    CQZ_ConverterContext copy(*this);
    copy.mPage.mFirstMargins = true;
    copy.mInsideStyleDefinition = true;
    RunNested(copy, definitionWriter, kStyleDefinitionEnd, callback);
    mReader->SkipRecord();
    if (!IsOptionOn(kQZ_OptionStyles))
        return;
    CQZ_ConverterStyleSet merged;
    definitionWriter.MergeProperties(merged);
    const uint16_t styleNumber = static_cast<uint16_t>(number);
    const EQZ_ConverterStyleKind kind = copy.mStyleKind == kQZ_CharacterStyle ? kQZ_CharacterStyle : kQZ_ParagraphStyle;
    Writer().DefineStyleClass(styleNumber, name, kind, merged);
    Writer().WriteStyleClassRule(styleNumber, *mHeadWriter);
}

void CQZ_ConverterContext::OnStyleKind(CQZ_ConverterCallback*)
{
    mStyleKind = static_cast<int32_t>(mReader->ReadUnsigned());
}

void CQZ_ConverterContext::OnStyleOn(CQZ_ConverterCallback*)
{
    if (!IsOptionOn(kQZ_OptionStyles))
        return;
    mReader->SkipField();
    Writer().ApplyStyleClass(static_cast<uint16_t>(mReader->ReadUnsigned()));
}

void CQZ_ConverterContext::OnStyleOff(CQZ_ConverterCallback*)
{
    if (!IsOptionOn(kQZ_OptionStyles))
        return;
    mReader->SkipField();
    Writer().EndStyleClass(static_cast<uint16_t>(mReader->ReadUnsigned()));
}
