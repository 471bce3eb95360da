// CQZ_Regexp: the parser of the wildcard syntax (groups, "*" runs, "?" characters, "@" repetition, sets).
#include "QZ_Regexp.h"

#include "QZ_Stream.h"

// Builds linked nodes from the pattern by recursive descent: a sequence joins items, an item is an
// atom with an optional repetition, and a group in an atom starts a new sequence. The first item
// must be readable; a later one that is not just ends the sequence.
bool CQZ_Regexp::ParseWildcardSequence(Fragment& result)
{
    if (!ParseWildcardItem(result))
        return false;
    Fragment item;
    while (ParseWildcardItem(item))
        result = Concatenate(result, item);
    return true;
}

bool CQZ_Regexp::ParseWildcardItem(Fragment& result)
{
    if (!ParseWildcardAtom(result))
        return false;
    // "@" repeats the atom zero or more times.
    if (mPattern->PeekChar() == L'@') {
        mPattern->GetChar();
        result = Star(result);
    }
    return true;
}

bool CQZ_Regexp::ParseWildcardAtom(Fragment& result)
{
    switch (mPattern->PeekChar()) {
    case CQZ_Stream::kEnd:
    // Refusing ")" stops a group's inner sequence there, so the group can take it; "()" fails for
    // want of an item.
    case L')':
    case L'<':
    case L'@':
    case L'{':
        return false;
    case L'(':
        mPattern->GetChar();
        if (!ParseWildcardSequence(result) || mPattern->PeekChar() != L')')
            return false;
        mPattern->GetChar();
        return true;
    case L'*': {
        mPattern->GetChar();
        int32_t any = NewNode(kQZ_RegexpAnyChar);
        int32_t loop = NewNode(kQZ_RegexpEpsilon);
        // The loop node is both entry and exit, so "*" may take nothing. CloseOver follows the
        // second link first, which prefers another character to leaving.
        Node(any)->SetNext1(loop);
        Node(loop)->SetNext2(any);
        result = {loop, loop};
        return true;
    }
    case L'?': {
        mPattern->GetChar();
        int32_t number = NewNode(kQZ_RegexpAnyChar);
        result = {number, number};
        return true;
    }
    case L'[':
        mPattern->GetChar();
        return ReadSet(result);
    case L'\\':
        return ReadWordEdge(result);
    default:
        result = NewCharNode(ReadPatternChar());
        return true;
    }
}
