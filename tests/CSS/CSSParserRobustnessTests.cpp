// Robustness of the CSS parser: a public CSS test corpus, seeded mutations of the fixtures and pathological inputs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CSSParserTestSupport.h"
#include "CSSTestSupport.h"
#include "QZ_CSSParser.h"
#include "QZ_CSSRule.h"
#include "QZ_CSSSelector.h"
#include "QZ_CSSStyleSheet.h"
#include "QZ_DocumentContext.h"
#include "QZ_ParserMessages.h"
#include "QZ_Stream.h"
#include "QZ_UIDelegate.h"
#include "TestSupport.h"

namespace {

// The css-parsing-tests corpus of Debian's python-tinycss2-common, installed by scripts/setup.
const wchar_t kCorpusFolder[] = L"Z:\\usr\\share\\python-tinycss2-common\\css-parsing-tests\\";
// ReadInputs must find at least one input in each of these, so a name added here needs a file with
// the alternating layout that the reader expects.
const wchar_t* const kCorpusFiles[] = {
    L"An+B.json",          L"color3.json",          L"color3_hsl.json",     L"color3_keywords.json",
    L"component_value_list.json", L"declaration_list.json", L"one_component_value.json",
    L"one_declaration.json", L"one_rule.json",      L"rule_list.json",      L"stylesheet.json",
    L"stylesheet_bytes.json",
};
// The position in this list is part of the mutator's seed, so reordering the entries changes the
// mutations each fixture gets.
const wchar_t* const kFixtures[] = {L"CSS\\extensions.css", L"CSS\\broken.css"};
constexpr int32_t kMutationsPerFixture = 1000;
constexpr int32_t kPathologicalLength = 32 * 1024;

// The CSS inputs of one corpus file: a JSON array of input and expected result, one after the other,
// where an input is a string or an object whose "css_bytes" member is the string.
class CCorpusReader
{
public:
    // Only a reference to the text is kept, so the string must outlive the reader; a temporary
    // string passed here would dangle once the full expression ends.
    explicit CCorpusReader(const std::string& json) : mJSON(json) {}

    // Even positions hold inputs and odd ones hold expected results: ["a", [1], "b", [2]] gives a
    // and b. Text that doesn't open with an array gives an empty list.
    std::vector<std::wstring> ReadInputs()
    {
        std::vector<std::wstring> inputs;
        SkipBlank();
        if (!Take('['))
            return inputs;
        for (int32_t index = 0; mPos < mJSON.size(); ++index) {
            SkipBlank();
            if (Take(']'))
                break;
            std::wstring input;
            // Results are read as well as inputs, because this call is what moves mPos past the
            // element.
            bool found = ReadElement(input);
            // An expected result can itself be a string, so a successful read isn't enough and the
            // position decides.
            if (found && index % 2 == 0)
                inputs.push_back(input);
            SkipBlank();
            Take(',');
        }
        return inputs;
    }

private:
    bool ReadElement(std::wstring& input)
    {
        if (Peek() == '"') {
            input = ReadString();
            return true;
        }
        if (Peek() != '{') {
            SkipValue();
            return false;
        }
        ++mPos;
        bool found = false;
        for (SkipBlank(); mPos < mJSON.size() && !Take('}'); SkipBlank()) {
            std::wstring key = ReadString();
            SkipBlank();
            Take(':');
            SkipBlank();
            // Other members, and a css_bytes that isn't a string, go through SkipValue so that the
            // loop lands on the next comma or the closing brace.
            if (key == L"css_bytes" && Peek() == '"') {
                input = ReadString();
                found = true;
            } else {
                SkipValue();
            }
            SkipBlank();
            Take(',');
        }
        return found;
    }

    // Without an opening quote nothing is consumed and the result is empty. Otherwise mPos ends
    // after the closing quote, or at the end of the text if there is none.
    std::wstring ReadString()
    {
        std::wstring text;
        if (!Take('"'))
            return text;
        while (mPos < mJSON.size() && mJSON[mPos] != '"') {
            char c = mJSON[mPos++];
            if (c != '\\' || mPos >= mJSON.size()) {
                // The cast through unsigned char keeps bytes above 127 in the range 128 to 255
                // instead of sign-extending them. UTF-8 isn't decoded: the bytes C3 A9 become the
                // two units 0xC3 and 0xA9.
                text += static_cast<wchar_t>(static_cast<unsigned char>(c));
                continue;
            }
            char e = mJSON[mPos++];
            switch (e) {
            case 'n': text += L'\n'; break;
            case 't': text += L'\t'; break;
            case 'r': text += L'\r'; break;
            case 'f': text += L'\f'; break;
            case 'b': text += L'\b'; break;
            case 'u':
                text += static_cast<wchar_t>(std::stoul(mJSON.substr(mPos, 4), nullptr, 16));
                mPos += 4;
                break;
            // Covers the escapes that stand for themselves: quote, backslash and slash.
            default: text += static_cast<wchar_t>(e); break;
            }
        }
        Take('"');
        return text;
    }

    // Any value: a string, a nested array or object, or a literal.
    void SkipValue()
    {
        // Counts open brackets of both kinds. For [1,[2]] it goes 1, 2, 1, 0 and the method
        // returns just after the last bracket.
        int32_t depth = 0;
        while (mPos < mJSON.size()) {
            char c = mJSON[mPos];
            // Strings are consumed whole, so brackets and commas inside them don't disturb the
            // depth.
            if (c == '"') {
                ReadString();
                if (depth == 0)
                    return;
                continue;
            }
            // At depth 0 these characters end a literal and belong to the enclosing array or
            // object, so they are left for the caller to take.
            if (depth == 0 && (c == ',' || c == ']' || c == '}'))
                return;
            ++mPos;
            if (c == '[' || c == '{')
                ++depth;
            else if ((c == ']' || c == '}') && --depth == 0)
                return;
        }
    }

    // The null at the end of the text lets callers compare against a character without a bounds
    // check of their own.
    char Peek() const { return mPos < mJSON.size() ? mJSON[mPos] : '\0'; }
    bool Take(char c)
    {
        if (Peek() != c)
            return false;
        ++mPos;
        return true;
    }
    void SkipBlank()
    {
        while (mPos < mJSON.size() && std::isspace(static_cast<unsigned char>(mJSON[mPos])))
            ++mPos;
    }

    const std::string& mJSON;
    size_t mPos = 0;
};

// Replaces, inserts, deletes or repeats pieces, favouring the characters CSS gives a meaning to.
class CTextMutator
{
public:
    // The seed must not be zero: the shifts and XORs in Next would then yield zero forever.
    explicit CTextMutator(uint32_t seed) : mState(seed) {}

    // Makes one to eight edits on a copy. The generator state carries over between calls, so the
    // result depends on the seed and on how many calls came before.
    std::wstring Mutate(const std::wstring& text)
    {
        static const wchar_t kSpecial[] = L"{}();:,!@/*\"'\\#.\n \t";
        std::wstring out = text;
        int32_t edits = 1 + static_cast<int32_t>(Next() % 8);
        // An erase can empty the text, and the modulo by its size would then divide by zero.
        for (int32_t e = 0; e < edits && !out.empty(); ++e) {
            size_t at = Next() % out.size();
            // One draw in four takes a unit below 0x3000; the rest come from the table, where the
            // -1 leaves out its terminating null.
            wchar_t c = Next() % 4 == 0 ? static_cast<wchar_t>(Next() % 0x3000)
                                        : kSpecial[Next() % (sizeof(kSpecial) / sizeof(kSpecial[0]) - 1)];
            switch (Next() % 4) {
            case 0: out[at] = c; break;
            case 1: out.insert(at, 1, c); break;
            // Up to 16 units go; erase stops at the end of the text by itself.
            case 2: out.erase(at, 1 + Next() % 16); break;
            // Doubles a piece of up to 64 units in place: "abc" at 1 with length 2 becomes
            // "abcbc".
            default: out.insert(at, out.substr(at, 1 + Next() % 64)); break;
            }
        }
        return out;
    }

private:
    uint32_t Next()
    {
        mState ^= mState << 13;
        mState ^= mState >> 17;
        mState ^= mState << 5;
        return mState;
    }

    uint32_t mState;
};

// Counts the messages: a memory stream would grow by a fixed step and make long message runs slow.
class CCountingDelegate : public CQZ_UIDelegate
{
public:
    void ShowMessage(const wchar_t*) override { ++mCount; }

    int32_t mCount = 0;
};

// The text through all four entry points and the validator; the sheet's result and message count are kept.
struct CEntryResults
{
    bool sheetParsed;
    int32_t sheetMessages;
};

CEntryResults ParseEverywhere(const std::wstring& text)
{
    // Declared before the document that points to it, so it is destroyed after it.
    CCountingDelegate delegate;
    CQZ_DocumentContext document(nullptr, &delegate);
    CQZ_ParserMessages context;
    context.mContext = &document;
    CEntryResults results;
    {
        CQZ_CSSParser parser;
        parser.SetContext(context);
        CQZ_Stream input;
        input.OpenText(text.c_str());
        CQZ_CSSStyleSheet sheet;
        results.sheetParsed = parser.ParseStyleSheet(input, &sheet);
        // Read before the cascade update and the other entry points run, since they share this
        // delegate and could add to the count.
        results.sheetMessages = delegate.mCount;
        sheet.UpdateCascade();
    }
    CQZ_CSSParser declarations;
    declarations.SetContext(context);
    CQZ_CSSRule rule;
    declarations.ParseDeclarations(text.c_str(), rule);
    CQZ_CSSParser selectorParser;
    selectorParser.SetContext(context);
    CQZ_CSSSelector selector;
    selectorParser.ParseSelector(text.c_str(), selector);
    CQZ_CSSParser value;
    value.SetContext(context);
    std::unique_ptr<CQZ_CSSProperty> property = QZ_TestDeclaration(L"font-family", {});
    value.ParsePropertyValue(text.c_str(), *property);
    CQZ_CSSParser validator;
    validator.SetContext(context);
    // The outcomes of the last four calls aren't checked; what is tested is that they return.
    validator.ValidateDeclarations(text.c_str(), nullptr);
    return results;
}

// A parse that answers false has said why.
void ExpectReported(const std::wstring& text)
{
    CEntryResults results = ParseEverywhere(text);
    // Checked in one direction only: a sheet that parses may still have produced messages.
    if (!results.sheetParsed) {
        EXPECT_GT(results.sheetMessages, 0);
    }
}

} // namespace

TEST(CSSParserRobustness, EveryInputOfThePublicCorpusGoesThroughEveryEntryPoint)
{
    size_t total = 0;
    for (const wchar_t* name : kCorpusFiles) {
        SCOPED_TRACE(QZ_TestNarrow(name));
        std::string json = QZ_ReadWholeFile(std::wstring(kCorpusFolder) + name);
        ASSERT_FALSE(json.empty()) << "scripts/setup installs python-tinycss2-common";
        std::vector<std::wstring> inputs = CCorpusReader(json).ReadInputs();
        // Without this, a file that yields no inputs would pass with nothing tested.
        EXPECT_FALSE(inputs.empty());
        for (const std::wstring& input : inputs)
            ExpectReported(input);
        total += inputs.size();
    }
    EXPECT_GT(total, 1000u);
}

TEST(CSSParserRobustness, SeededMutationsOfTheFixturesEndWithAMessageForEveryFailure)
{
    for (uint32_t f = 0; f < sizeof(kFixtures) / sizeof(kFixtures[0]); ++f) {
        std::string bytes = QZ_ReadWholeFile(QZ_TestDataPath(kFixtures[f]));
        ASSERT_FALSE(bytes.empty());
        std::wstring original(bytes.begin(), bytes.end());
        CTextMutator mutator(0xC55u + f);
        for (int32_t m = 0; m < kMutationsPerFixture; ++m) {
            // Each mutation starts from the original, so edits don't pile up. Reproducing number m
            // still means replaying the earlier calls, as they advance the generator.
            std::wstring mutated = mutator.Mutate(original);
            SCOPED_TRACE(m);
            ExpectReported(mutated);
            // Stops at the first failing text, so that one defect doesn't repeat over the
            // remaining mutations.
            if (HasFailure())
                return;
        }
    }
}

TEST(CSSParserRobustness, PathologicalInputsEndAndAreReported)
{
    const struct
    {
        const wchar_t* prefix;
        const wchar_t* repeated;
        bool reported; // what ends unclosed at the end of the input is not reported
    } cases[] = {
        {L"P { font-family: ", L"(", false},
        {L"P { font-family: ", L"f(", false},
        {L"P { font-family: '", L"(", false},
        {L"P {", L";", true},
        {L"", L"{", true},
        {L"", L"}", true},
        {L"P { color: red } /*", L"*", false},
        {L"P { font-family: \"", L"a", false},
        {L"P { x: y } ", L"\\", true},
        {L"@import url(a.css)", L"/*drune save-file */", true},
        {L"P { font-family: serif ", L"/*drune", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QZ_TestNarrow(c.repeated));
        std::wstring text = c.prefix;
        // Whole pieces are added, so the text can pass the limit slightly: the 17 units of the
        // second prefix plus 16376 pairs make 32769.
        while (text.size() < static_cast<size_t>(kPathologicalLength))
            text += c.repeated;
        CEntryResults results = ParseEverywhere(text);
        // Holds both ways: a case marked false must produce no message at all from the sheet
        // parse.
        EXPECT_EQ(c.reported, results.sheetMessages > 0);
    }
}
