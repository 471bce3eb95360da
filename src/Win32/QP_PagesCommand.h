// QP_DrawPagesCommand: "Tessel.exe --pages FOLDER PAGE", a page drawn into pictures with what a person at the terminal needs to see.
#pragma once

// PAGE is a local path or a file, FTP or HTTP URL. The parser's and the layout's messages go to
// standard output, the first 100 in full and the rest counted; progress goes to standard error at
// most once a second while the work lasts longer than that; at the end "N pages in S s". The pages
// go to FOLDER\page-0001.png and on, and their drawn text to FOLDER\pages.txt, a form feed between
// pages. A page that cannot be read gives one line naming it on standard error and 1; so does a
// picture that cannot be written.
int QP_DrawPagesCommand(const wchar_t* folder, const wchar_t* page);
