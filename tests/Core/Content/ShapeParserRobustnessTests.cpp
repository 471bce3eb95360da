// The shape parser under mutated shape texts: every text gives a shape or a message, never a crash.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "QZ_ImageMapShape.h"
#include "QZ_ShapeParser.h"
#include "TestMessageOwner.h"
#include "TestSupport.h"

namespace {

const wchar_t* const kSeeds[] = {
    L"rect 10, 20, 30, 40",
    L"RECT 0.25, 0.25, 0.5, 0.5",
    L"circle 50, 50, 12px",
    L"polygon 0,0 100,0 50,80",
    L"default",
    L"rect 1e3,-2.5em, 3%\n, 4in",
};

const wchar_t kAlphabet[] = L" ,.\n\t-+%0123456789eEpxrectRCdfaulygonm(\"'\\\x00e9\xffff";

std::wstring Mutate(const std::wstring& seed, std::mt19937& random)
{
    std::wstring text = seed;
    std::uniform_int_distribution<int> edits(1, 6);
    std::uniform_int_distribution<size_t> pick(0, sizeof(kAlphabet) / sizeof(kAlphabet[0]) - 2);
    for (int n = edits(random); n > 0; --n) {
        size_t at = text.empty() ? 0 : random() % (text.size() + 1);
        switch (random() % 4) {
        case 0:
            text.insert(at, 1, kAlphabet[pick(random)]);
            break;
        case 1:
            if (at < text.size())
                text.erase(at, 1 + random() % 3);
            break;
        case 2:
            if (at < text.size())
                text[at] = kAlphabet[pick(random)];
            break;
        default:
            text.insert(at, text.substr(0, random() % (text.size() + 1)));
            break;
        }
    }
    return text;
}

} // namespace

TEST(ShapeParserRobustnessTest, MutatedTextsGiveAShapeOrAMessage)
{
    std::mt19937 random(19);
    CQZ_TestMessageOwner owner;
    for (int i = 0; i < 4000; ++i) {
        std::wstring text = Mutate(kSeeds[i % (sizeof(kSeeds) / sizeof(kSeeds[0]))], random);
        SCOPED_TRACE(QZ_TestNarrow(text.c_str()));
        size_t before = owner.GetMessages().size();
        CQZ_ShapeParser parser;
        parser.SetMessageOwner(&owner.GetThread());
        std::unique_ptr<CQZ_ImageMapShape> shape(parser.Parse(text.c_str()));
        ASSERT_TRUE(shape || owner.GetMessages().size() > before);
        if (shape) {
            std::unique_ptr<CQZ_ImageMapShape> copy(shape->Clone());
            ASSERT_EQ(shape->GetKind(), copy->GetKind());
        }
    }
}
