// The plain document search the one-pass search is held to: each token tried as a start, one after another.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QZ_Content.h"
#include "QZ_ContentWalker.h"
#include "QZ_FindReplace.h"
#include "QZ_HTMLDocument.h"
#include "QZ_HTMLDocumentRoots.h"
#include "QZ_Regexp.h"

// A token as text: the character itself, "<p>", "</p>" or "<img/>".
inline std::string QZ_TestTokenText(const CQZ_ContentToken& token)
{
    if (token.IsCharacter())
        return token.mCharacter < 128 ? std::string(1, static_cast<char>(token.mCharacter)) : "?";
    std::string name;
    for (int32_t i = 0; i < token.GetTagName().GetLength(); ++i)
        name += static_cast<char>(token.GetTagName()[i]);
    if (token.IsEmptyElement())
        return "<" + name + "/>";
    return (token.IsEndTag() ? "</" : "<") + name + ">";
}

struct QZ_TestReferenceMatch
{
    bool mFound = false;
    CQZ_IntArray mStart;
    CQZ_IntArray mEnd;
};

// Reads the range forwards; every token is a candidate start in turn, with a matcher reset there, fed up
// to the range's end or a token outside the leading element names, and one end step after that. A match
// covers at least one token. Forward the first start with a match wins, backward the last; from that
// start the longest end.
inline QZ_TestReferenceMatch QZ_TestReferenceFind(const CQZ_HTMLDocument& document, const CQZ_FindReplace& options,
                                                  const CQZ_ContentRange& range)
{
    QZ_TestReferenceMatch result;
    CQZ_Regexp matcher;
    const wchar_t* pattern = options.GetFindString();
    bool compiled = !options.HasOption(CQZ_FindReplace::kUseRegExp) ? matcher.CompileLiteral(pattern)
                    : !options.HasOption(CQZ_FindReplace::kUnixSyntax) ? matcher.CompileWildcard(pattern)
                                                                         : matcher.CompileUNIX(pattern);
    if (!compiled || document.GetContentCount() == 0)
        return result;
    CQZ_HTMLDocumentRoots roots(document);
    CQZ_ContentWalker walker;
    walker.SetRoots(&roots);
    walker.SetRange(range);
    if (!walker.Start(range.GetStart()))
        return result;
    std::vector<CQZ_Regexp_S_Token> tokens;
    std::vector<bool> fed;
    std::vector<bool> afterBlank;
    std::vector<CQZ_IntArray> before;
    bool blank = true;
    const CQZ_StringArray& names = matcher.GetPrefixNames();
    for (;;) {
        CQZ_Content* element = walker.GetCurrent();
        CQZ_IntArray position = walker.GetPosition();
        if (!walker.NextToken())
            break;
        int32_t name = names.GetSize() - 1;
        for (CQZ_Content* c = element; c && name >= 0; c = c->GetParent()) {
            if (c->GetTagName().EqualNoCase(names[name]))
                --name;
        }
        const CQZ_ContentToken& token = walker.GetToken();
        CQZ_Regexp_S_Token fedToken{token.mKind, token.mCharacter, CQZ_String()};
        if (token.IsTag())
            fedToken.mTagName = token.GetTagName();
        tokens.push_back(fedToken);
        fed.push_back(name < 0);
        afterBlank.push_back(blank);
        before.push_back(position);
        if (name < 0 && token.IsCharacter())
            blank = token.mCharacter == L' ';
    }
    before.push_back(walker.GetPosition());
    const size_t count = tokens.size();
    // A walk that ended past the range stepped beyond its end; the range's end is the last position.
    before[count] = range.GetEnd();
    const bool matchCase = options.HasOption(CQZ_FindReplace::kMatchCase);
    const CQZ_Regexp_S_Token end{0, 0, CQZ_String()};
    for (size_t first = 0; first < count; ++first) {
        if (!fed[first])
            continue;
        matcher.Reset(matchCase, afterBlank[first]);
        int64_t last = -1;
        for (size_t j = first; j <= count; ++j) {
            const bool usable = j < count && fed[j];
            while (matcher.Step(usable ? tokens[j] : end)) {
                if (j > first)
                    last = static_cast<int64_t>(j);
            }
            if (!usable || matcher.IsDone())
                break;
        }
        if (last < 0)
            continue;
        result.mFound = true;
        result.mStart = before[first];
        result.mEnd = before[static_cast<size_t>(last)];
        if (!options.IsBackward())
            break;
    }
    return result;
}
