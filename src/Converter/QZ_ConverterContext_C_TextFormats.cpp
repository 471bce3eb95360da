// Record handlers for text attributes, fonts and colours: properties of the text run.
#include "QZ_ConverterContext.h"

#include "QZ_ConverterContextTables.h"
#include "QZ_ConverterHTMLWriter.h"
#include "QZ_ICFReader.h"

namespace {

// Document 7 gives font sizes above 50 in its own unit.
constexpr uint32_t kScaledFontDocument = 7;
// The limit is inclusive: in such a document 50 stays 50, while 51 is already converted.
constexpr uint32_t kLargestPlainFontSize = 50;
// OnColor compares its assembled text with this string, so the spelling has to match what it
// builds: commas without blanks.
const wchar_t kWhite[] = L"rgb(255,255,255)";

} // namespace

// Bold, capitals and raised or lowered text end by setting a neutral value; italic, small capitals
// and decorations end by taking their value out again. Underline and line-through share
// text-decoration, so each is added and removed by value and ending one need not touch the other.
// Superscript and subscript share vertical-align, where each replaces what was set. More rows than
// kQZ_ConverterAttributeCount do not compile.
const SQZ_ConverterAttributeRow kQZ_ConverterAttributes[kQZ_ConverterAttributeCount] = {
    {"BBT", kQZ_ReplaceValue, L"font-weight", L"bold"},
    {"EBT", kQZ_ReplaceValue, L"font-weight", L"medium"},
    {"ITO", kQZ_AddValue, L"font-style", L"italic"},
    {"ITF", kQZ_RemoveValue, L"font-style", L"italic"},
    {"BUL", kQZ_AddValue, L"text-decoration", L"underline"},
    {"EUL", kQZ_RemoveValue, L"text-decoration", L"underline"},
    {"BSO", kQZ_AddValue, L"text-decoration", L"line-through"},
    {"ESO", kQZ_RemoveValue, L"text-decoration", L"line-through"},
    {"BCS", kQZ_AddValue, L"font-variant", L"small-caps"},
    {"ECS", kQZ_RemoveValue, L"font-variant", L"small-caps"},
    {"BCU", kQZ_ReplaceValue, L"text-transform", L"uppercase"},
    {"ECU", kQZ_ReplaceValue, L"text-transform", L"none"},
    {"SPS", kQZ_ReplaceValue, L"vertical-align", L"super"},
    {"EPS", kQZ_ReplaceValue, L"vertical-align", L"baseline"},
    {"SBS", kQZ_ReplaceValue, L"vertical-align", L"sub"},
    {"EBS", kQZ_ReplaceValue, L"vertical-align", L"baseline"},
};

// Only the first three characters count. A shorter code is not read past its terminator, as the
// comparison stops at the first mismatch. Null when no row matches.
const SQZ_ConverterAttributeRow* QZ_FindConverterAttribute(const char* code)
{
    for (const SQZ_ConverterAttributeRow& row : kQZ_ConverterAttributes) {
        if (row.mCode[0] == code[0] && row.mCode[1] == code[1] && row.mCode[2] == code[2])
            return &row;
    }
    return nullptr;
}

// The on and off handlers below differ only in the code they pass; the table decides what happens
// to the run. An unknown code changes nothing.
void CQZ_ConverterContext::ApplyAttribute(const char* code)
{
    const SQZ_ConverterAttributeRow* row = QZ_FindConverterAttribute(code);
    if (!row)
        return;
    switch (row->mAction) {
    case kQZ_ReplaceValue:
        // A single-valued property keeps a value once set: the old one goes first.
        Writer().RemoveProperty(row->mName);
        Writer().SetProperty(kQZ_RunProperty, row->mName, row->mValue);
        break;
    case kQZ_AddValue: Writer().SetProperty(kQZ_RunProperty, row->mName, row->mValue); break;
    case kQZ_RemoveValue: Writer().RemovePropertyValue(row->mName, row->mValue); break;
    }
}

void CQZ_ConverterContext::OnBoldOn(CQZ_ConverterCallback*) { ApplyAttribute("BBT"); }
void CQZ_ConverterContext::OnBoldOff(CQZ_ConverterCallback*) { ApplyAttribute("EBT"); }
void CQZ_ConverterContext::OnItalicOn(CQZ_ConverterCallback*) { ApplyAttribute("ITO"); }
void CQZ_ConverterContext::OnItalicOff(CQZ_ConverterCallback*) { ApplyAttribute("ITF"); }
void CQZ_ConverterContext::OnUnderlineOn(CQZ_ConverterCallback*) { ApplyAttribute("BUL"); }
void CQZ_ConverterContext::OnUnderlineOff(CQZ_ConverterCallback*) { ApplyAttribute("EUL"); }
// Redlined text uses the underline rows, so in the output it cannot be told from underlined text,
// and either off record removes the same value.
void CQZ_ConverterContext::OnRedlineOn(CQZ_ConverterCallback*) { ApplyAttribute("BUL"); }
void CQZ_ConverterContext::OnRedlineOff(CQZ_ConverterCallback*) { ApplyAttribute("EUL"); }
void CQZ_ConverterContext::OnStrikeOutOn(CQZ_ConverterCallback*) { ApplyAttribute("BSO"); }
void CQZ_ConverterContext::OnStrikeOutOff(CQZ_ConverterCallback*) { ApplyAttribute("ESO"); }
void CQZ_ConverterContext::OnSmallCapsOn(CQZ_ConverterCallback*) { ApplyAttribute("BCS"); }
void CQZ_ConverterContext::OnSmallCapsOff(CQZ_ConverterCallback*) { ApplyAttribute("ECS"); }
void CQZ_ConverterContext::OnUpperCaseOn(CQZ_ConverterCallback*) { ApplyAttribute("BCU"); }
void CQZ_ConverterContext::OnUpperCaseOff(CQZ_ConverterCallback*) { ApplyAttribute("ECU"); }
void CQZ_ConverterContext::OnSuperscriptOn(CQZ_ConverterCallback*) { ApplyAttribute("SPS"); }
void CQZ_ConverterContext::OnSuperscriptOff(CQZ_ConverterCallback*) { ApplyAttribute("EPS"); }
void CQZ_ConverterContext::OnSubscriptOn(CQZ_ConverterCallback*) { ApplyAttribute("SBS"); }
void CQZ_ConverterContext::OnSubscriptOff(CQZ_ConverterCallback*) { ApplyAttribute("EBS"); }

// Fields are read strictly in order: the values dropped at the start must still be read to bring
// the reader to the size. A record that ends early leaves the properties it did not reach as they
// were, so one with a size but no family keeps the earlier font-family.
void CQZ_ConverterContext::OnFont(CQZ_ConverterCallback*)
{
    mReader->ReadUnsigned();
    mReader->ReadUnsigned();
    mReader->SkipField();
    mReader->ReadUnsigned();
    if (!RecordGoesOn())
        return;
    uint32_t size = mReader->ReadPoints();
    // Integer division cuts the fraction: in document 7 a size of 100 becomes 300 / 25 = 12 and 51
    // becomes 153 / 25 = 6. In other documents 100 stays 100.
    if (mDocumentIdentifier == kScaledFontDocument && size > kLargestPlainFontSize)
        size = 3 * size / 25;
    Writer().RemoveProperty(L"font-size");
    Writer().SetPropertyNumber(kQZ_RunProperty, L"font-size", static_cast<int32_t>(size), L"pt");
    if (!RecordGoesOn())
        return;
    CQZ_String family;
    mReader->ReadText(family);
    Writer().RemoveProperty(L"font-family");
    Writer().SetProperty(kQZ_RunProperty, L"font-family", family);
}

// The three parts are joined as they stand, without a range check: 12, 0 and 200 give
// rgb(12,0,200). The old colour is removed before the test for white, so white after red leaves
// the run without a colour instead of still red.
void CQZ_ConverterContext::OnColor(CQZ_ConverterCallback*)
{
    mReader->SkipField();
    CQZ_String part;
    CQZ_String color(L"rgb(");
    for (int32_t i = 0; i < 3; ++i) {
        mReader->ReadText(part);
        if (i > 0)
            color += L",";
        color += part;
    }
    color += L")";
    Writer().RemoveProperty(L"color");
    // White text is the page's own: it gets no colour of its own.
    if (color != kWhite)
        Writer().SetProperty(kQZ_RunProperty, L"color", color);
}

// No earlier colour is remembered, so none comes back here: the run is left without one.
void CQZ_ConverterContext::OnColorEnd(CQZ_ConverterCallback*)
{
    Writer().RemoveProperty(L"color");
}
