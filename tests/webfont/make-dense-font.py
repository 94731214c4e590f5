#!/usr/bin/python3
"""Writes a TrueType font whose glyph "dense" has POINTS on-curve points in
one contour (a zigzag), for the tests of the outline limits.

Usage: make-dense-font.py OUTPUT POINTS
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

output, points = sys.argv[1], int(sys.argv[2])
pen = TTGlyphPen(None)
pen.moveTo((0, 0))
for i in range(1, points):
    pen.lineTo((i % 1000, (i // 1000) * 10 + (i % 2) * 5))
pen.closePath()
empty = TTGlyphPen(None).glyph()

builder = FontBuilder(1000, isTTF=True)
builder.setupGlyphOrder([".notdef", "dense"])
builder.setupCharacterMap({0x41: "dense"})
builder.setupGlyf({".notdef": empty, "dense": pen.glyph()})
builder.setupHorizontalMetrics({".notdef": (500, 0), "dense": (1000, 0)})
builder.setupHorizontalHeader(ascent=800, descent=-200)
builder.setupNameTable({"familyName": "Dense", "styleName": "Regular"})
builder.setupOS2()
builder.setupPost()
builder.save(output)
