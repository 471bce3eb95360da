// The content-tree dump: a document's blocks, paragraphs and elements as text, written through the export context.
#pragma once

#include "QZ_String.h"

class CQZ_Content;
class CQZ_HTMLDocument;

// One line per block, paragraph and block-level element, indented two blanks a level: its type
// code, then its start tag with its own declarations when it has a tag; a paragraph adds its
// contents between bars as the HTML export writes them, runs and inline elements included.
CQZ_String QZ_DumpContentTree(CQZ_HTMLDocument& document);
CQZ_String QZ_DumpContent(CQZ_Content& content);
