// CQZ_Regexp: the parser of the UNIX syntax (alternatives, groups, repetition, sets, tags, word edges).
#include "QZ_Regexp.h"

#include "QZ_Stream.h"

// A parse fails only when its first item cannot be read; what cannot continue an expression ends it,
// and the pattern text after that is ignored.

bool CQZ_Regexp::ParseUNIXExpression(Fragment& result)
{
    if (!ParseUNIXSequence(result))
        return false;
    // Alternatives bind loosest: "ab*\|c" is "a" then any number of "b", or else "c". A longer
    // chain nests to the left.
    while (PatternAhead(L'\\', L'|')) {
        mPattern->GetChar();
        mPattern->GetChar();
        Fragment alternative;
        // The bar is already taken here, so "a\|" at the end of the pattern keeps its left side
        // and means just "a".
        if (!ParseUNIXSequence(alternative))
            break;
        result = Alternative(result, alternative);
    }
    return true;
}

bool CQZ_Regexp::ParseUNIXSequence(Fragment& result)
{
    if (!ParseUNIXItem(result))
        return false;
    Fragment item;
    // A failed read may have written to the item, but it is not joined, so "a\(b" without its "\)"
    // leaves "a".
    while (ParseUNIXItem(item))
        result = Concatenate(result, item);
    return true;
}

bool CQZ_Regexp::ParseUNIXItem(Fragment& result)
{
    if (!ParseUNIXAtom(result))
        return false;
    switch (mPattern->PeekChar()) {
    case L'*':
        mPattern->GetChar();
        result = Star(result);
        break;
    case L'+':
        mPattern->GetChar();
        // Entering at the atom itself, not at the loop, makes the first pass compulsory: "a+"
        // takes "a" and "aa" but not an empty text.
        result = {result.entry, Star(result).exit};
        break;
    case L'?':
        mPattern->GetChar();
        result = Optional(result);
        break;
    default:
        break;
    }
    return true;
}

bool CQZ_Regexp::ParseUNIXAtom(Fragment& result)
{
    switch (mPattern->PeekChar()) {
    case CQZ_Stream::kEnd:
    // A repetition sign cannot begin an atom, so an item takes at most one: in "a**" the second
    // star ends the sequence.
    case L'*':
    case L'+':
    case L'?':
        return false;
    case L'.': {
        mPattern->GetChar();
        int32_t number = NewNode(kQZ_RegexpAnyChar);
        result = {number, number};
        return true;
    }
    case L'<':
        mPattern->GetChar();
        return ParseUNIXTag(result);
    case L'[':
        mPattern->GetChar();
        return ReadSet(result);
    case L'\\':
        // PatternAhead only looks, which leaves both characters for ParseUNIXGroup to take.
        if (PatternAhead(L'\\', L'('))
            return ParseUNIXGroup(result);
        return ReadWordEdge(result);
    default:
        result = NewCharNode(ReadPatternChar());
        return true;
    }
}

bool CQZ_Regexp::ParseUNIXTag(Fragment& result)
{
    CQZ_String name;
    for (int32_t c = mPattern->GetChar(); c != L'>'; c = mPattern->GetChar()) {
        if (c == CQZ_Stream::kEnd)
            return false;
        name += static_cast<wchar_t>(c);
    }
    // The node is made only once ">" is found, so an unclosed tag adds none.
    int32_t number = NewNode(kQZ_RegexpSetOrTag);
    Node(number)->SetText(name);
    result = {number, number};
    return true;
}

bool CQZ_Regexp::ParseUNIXGroup(Fragment& result)
{
    mPattern->GetChar();
    mPattern->GetChar();
    // Going back to the whole expression lets groups nest and hold alternatives.
    if (!ParseUNIXExpression(result) || !PatternAhead(L'\\', L')'))
        return false;
    mPattern->GetChar();
    mPattern->GetChar();
    return true;
}
