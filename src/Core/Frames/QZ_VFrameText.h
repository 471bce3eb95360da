// QZ_AppendDrawnText: the words a frame tree draws, line by line in the order of its frames, for comparing a page's text with its source.
#pragma once

class CQZ_String;
class CQZ_VFrame;

// Each line of every text frame below the root, in the frames' order with a frame's prefix (a list
// item's number) first: its visible text runs as their characters, blanks, tabs and breaks inside
// it as one blank each, the objects in its flow (a button, a tag's marker) as their text where they
// stand, and a line end after it; then the frames its runs hold out of the flow (floats), which
// give their own lines. A label (a form button, a symbol) gives its text as a line; pictures give
// nothing.
void QZ_AppendDrawnText(const CQZ_VFrame& root, CQZ_String& out);
