#!/usr/bin/env python3
"""Prints every character of a PDF with its box, as Debian's pdfminer reads it:
page (from 0), x0, top, x1, bottom in points from the page's top left, and the
character's code point, one per line."""
import sys

from pdfminer.high_level import extract_pages
from pdfminer.layout import LAParams, LTChar, LTComponent, LTContainer


def characters(item):
    if isinstance(item, LTChar):
        yield item
    elif isinstance(item, LTContainer):
        for child in item:
            yield from characters(child)


def main(path):
    for number, page in enumerate(extract_pages(path, laparams=LAParams())):
        height = page.height
        for char in characters(page):
            text = char.get_text()
            if not text.strip():
                continue
            print(f"{number} {char.x0:.3f} {height - char.y1:.3f} {char.x1:.3f} {height - char.y0:.3f} {ord(text[0])}")


if __name__ == "__main__":
    main(sys.argv[1])
