#!/usr/bin/python3
"""Writes a TrueType font whose glyph "dense", mapped to "A", has POINTS
on-curve points spread over CONTOURS contours (one unless given; zigzags),
for the tests of the outline limits. Each of PLAIN_LETTERS gets a plain box
glyph of its own beside it.

Usage: make-dense-font.py OUTPUT POINTS [CONTOURS [PLAIN_LETTERS]]
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

output, points = sys.argv[1], int(sys.argv[2])
contours = int(sys.argv[3]) if len(sys.argv) > 3 else 1
plain = sys.argv[4] if len(sys.argv) > 4 else ""

pen = TTGlyphPen(None)
per_contour = points // contours
for contour in range(contours):
    count = per_contour if contour < contours - 1 else points - per_contour * (contours - 1)
    base = contour * per_contour
    pen.moveTo((base % 1000, (base // 1000) * 10))
    for i in range(base + 1, base + count):
        pen.lineTo((i % 1000, (i // 1000) * 10 + (i % 2) * 5))
    pen.closePath()
empty = TTGlyphPen(None).glyph()


def box():
    box_pen = TTGlyphPen(None)
    box_pen.moveTo((100, 0))
    box_pen.lineTo((100, 700))
    box_pen.lineTo((500, 700))
    box_pen.lineTo((500, 0))
    box_pen.closePath()
    return box_pen.glyph()


names = ["box%d" % ord(letter) for letter in plain]
builder = FontBuilder(1000, isTTF=True)
builder.setupGlyphOrder([".notdef", "dense"] + names)
cmap = {0x41: "dense"}
cmap.update({ord(letter): name for letter, name in zip(plain, names)})
builder.setupCharacterMap(cmap)
glyphs = {".notdef": empty, "dense": pen.glyph()}
glyphs.update({name: box() for name in names})
builder.setupGlyf(glyphs)
metrics = {".notdef": (500, 0), "dense": (1000, 0)}
metrics.update({name: (600, 0) for name in names})
builder.setupHorizontalMetrics(metrics)
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Dense", "styleName": "Regular"})
builder.setupOS2()
builder.setupPost()
builder.save(output)
