#!/usr/bin/env python3
"""What a reader other than Tessel's sees in each page of a list: its visible text and its names and ids.

Usage: html-corpus-facts.py PAGES OUT [SEED COUNT]

PAGES lists page paths, one a line. OUT receives, for every page (or for COUNT pages chosen with the
random generator seeded with SEED), in UTF-8:
    P <path>
    T <visible text, white space folded to single blanks>
    I <a value of a name or id attribute>   (once per distinct value)
The round-trip test compares Tessel's first load of the page with these. A page is decoded as Tessel
decodes it: UTF-8 when it declares UTF-8 (byte-order mark, or a META charset in its first 1,024
bytes), else one character per byte.
"""
import html.parser
import random
import re
import sys

# Elements whose content Tessel keeps outside the text of paragraphs (the title, scripts, fields,
# embedded objects), so it is not compared. Text elsewhere in the head is shown, as browsers do.
HIDDEN = {"title", "script", "style", "textarea", "select", "option", "applet", "object", "comment"}
# Elements that begin or end a paragraph of Tessel's: a blank stands for each boundary.
BLOCKS = {
    "address", "banner", "blockquote", "body", "bq", "br", "caption", "center", "credit", "dd", "dir",
    "div", "dl", "dt", "fig", "fn", "form", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "hr", "html",
    "lh", "li", "listing", "menu", "noframe", "note", "ol", "p", "plaintext", "pre", "table", "tbody",
    "td", "tfoot", "th", "thead", "tr", "ul", "xmp",
}
WHITE = re.compile("[ \t\r\n\f\u00a0]+")
META = re.compile(rb"<meta[^>]*>")
CHARSET = re.compile(rb"charset[ \t\r\n]*=[ \t\"']*utf-8")


def declares_utf8(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return True
    head = data[:1024].lower()
    return any(CHARSET.search(meta.group(0)) for meta in META.finditer(head))


def decode(data):
    if declares_utf8(data):
        text = data.decode("utf-8", errors="replace")
        return text[1:] if text.startswith("\ufeff") else text
    return data.decode("latin-1")


def windows_characters(text):
    """Characters 130-159 as code page 1252 shows them, the way Tessel reads them; 128 and 129 stay."""
    def show(match):
        try:
            return bytes([ord(match.group(0))]).decode("cp1252")
        except UnicodeDecodeError:
            return match.group(0)
    return re.sub("[\u0082-\u009f]", show, text)


class Facts(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.text = []
        self.hidden = []
        self.names = {}  # in document order; a dict so that a page of many ids is read in linear time

    def handle_starttag(self, tag, attrs):
        self.note(attrs)
        if tag in HIDDEN:
            self.hidden.append(tag)
        if tag in BLOCKS:
            self.text.append(" ")

    def handle_startendtag(self, tag, attrs):
        self.note(attrs)
        if tag in BLOCKS:
            self.text.append(" ")

    def handle_endtag(self, tag):
        if tag in self.hidden:
            while self.hidden and self.hidden.pop() != tag:
                pass
        if tag in BLOCKS:
            self.text.append(" ")

    def handle_data(self, data):
        if not self.hidden:
            self.text.append(data)

    def note(self, attrs):
        for name, value in attrs:
            if name in ("id", "name") and value:
                self.names.setdefault(value, None)

    def visible(self):
        return WHITE.sub(" ", windows_characters("".join(self.text))).strip()


def main():
    pages_file, out_file = sys.argv[1], sys.argv[2]
    with open(pages_file, encoding="utf-8") as lines:
        pages = [line.strip() for line in lines if line.startswith("/")]
    if len(sys.argv) > 4:
        seed, count = int(sys.argv[3]), int(sys.argv[4])
        pages = sorted(random.Random(seed).sample(pages, min(count, len(pages))))
    with open(out_file, "w", encoding="utf-8", newline="\n") as out:
        for page in pages:
            with open(page, "rb") as f:
                facts = Facts()
                facts.feed(decode(f.read()))
                facts.close()
            out.write(f"P {page}\nT {facts.visible()}\n")
            for value in facts.names:
                out.write("I " + WHITE.sub(" ", value).strip() + "\n")


if __name__ == "__main__":
    main()
