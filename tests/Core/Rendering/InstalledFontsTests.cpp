// Tests of the installed-font look-up: the operating system's answer and the remembered ones.
#include <gtest/gtest.h>

#include "QZ_InstalledFonts.h"
#include "QZ_VGlyphMeasurer.h"

TEST(InstalledFonts, AFaceNoSystemHasIsNotInstalled)
{
    EXPECT_FALSE(QZ_FontFamilyExists(L"Tessel Missing Face 7f3a"));
    EXPECT_FALSE(QZ_GetGDIGlyphMeasurer().FamilyExists(L"Tessel Missing Face 7f3a"));
    EXPECT_FALSE(QZ_FontFamilyExists(L""));
    EXPECT_FALSE(QZ_FontFamilyExists(nullptr));
}

TEST(InstalledFonts, RememberedAnswersComeFirstIgnoringCase)
{
    QZ_RememberFontFamily(L"Tessel Test Face", true);
    EXPECT_TRUE(QZ_FontFamilyExists(L"tessel test face"));
    QZ_RememberFontFamily(L"TESSEL TEST FACE", false);
    EXPECT_FALSE(QZ_FontFamilyExists(L"Tessel Test Face"));
}
