// Helpers of the record handler tests: intermediate-file fragments converted through the record loop.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ConverterDriverSupport.h"
#include "QZ_ConverterOptions.h"

// What one fragment gave: the body after its start tag, the style element's rules after the
// default paragraph rule, and the message of a conversion that failed.
struct SQZ_ConvertedFragment
{
    std::wstring mBody;
    std::wstring mStyles;
    std::wstring mFailure;
    std::vector<std::wstring> mCalls;
};

SQZ_ConvertedFragment QZ_ConvertFragment(const std::string& icf,
                                         const CQZ_ConverterOptions& options = CQZ_ConverterOptions::ForDocumentConversion());
// The document conversion's options with one of them off.
CQZ_ConverterOptions QZ_OptionsWithout(EQZ_ConverterOption option);
// A record whose fields are given as one text each: QZ_ICFRecord with a shorter name.
std::string QZ_Rec(const char* code, const std::vector<std::string>& fields = {});

// The body's line breaks and indentation around one paragraph's start tag, up to its "<p".
extern const std::wstring kQZ_FirstParagraph;
extern const std::wstring kQZ_NextParagraph;
// What follows the last paragraph's end tag.
extern const std::wstring kQZ_BodyEnd;

// A table of fragments and the exact body each gives.
struct SQZ_BodyCase
{
    const char* mName;
    std::string mICF;
    std::wstring mBody;
};
void QZ_ExpectBodies(const std::vector<SQZ_BodyCase>& cases,
                     const CQZ_ConverterOptions& options = CQZ_ConverterOptions::ForDocumentConversion());
