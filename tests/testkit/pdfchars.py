#!/usr/bin/env python3
"""Prints every character of a PDF with its box, as Debian's pdfminer reads it:
page (from 0), x0, top, x1, bottom in points from the page's top left, and the
character's code point, one per line. With --lines, the drawn lines and curves
instead, with their boxes and 0."""
import sys

from pdfminer.high_level import extract_pages
from pdfminer.layout import LAParams, LTChar, LTContainer, LTCurve


def items(item, kind):
    if isinstance(item, kind):
        yield item
    elif isinstance(item, LTContainer):
        for child in item:
            yield from items(child, kind)


def main(path, lines):
    for number, page in enumerate(extract_pages(path, laparams=LAParams())):
        height = page.height
        for item in items(page, LTCurve if lines else LTChar):
            code = 0
            if not lines:
                text = item.get_text()
                if not text.strip():
                    continue
                code = ord(text[0])
            print(f"{number} {item.x0:.3f} {height - item.y1:.3f} {item.x1:.3f} {height - item.y0:.3f} {code}")


if __name__ == "__main__":
    main(sys.argv[-1], "--lines" in sys.argv[1:-1])
