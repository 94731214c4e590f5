#!/usr/bin/python3
"""Prints what a written web font says of itself, for the web font tests.

Lines: "glyphs N", "upem N", "ascent N descent N", then one
"cmap CODEPOINT ADVANCE" per cmap entry in code point order.
"""
import sys

from fontTools.ttLib import TTFont

font = TTFont(sys.argv[1])
print("glyphs", font["maxp"].numGlyphs)
print("upem", font["head"].unitsPerEm)
print("ascent", font["hhea"].ascent, "descent", font["hhea"].descent)
os2 = font["OS/2"]
print("typo", os2.sTypoAscender, os2.sTypoDescender, "win", os2.usWinAscent, os2.usWinDescent,
      "fsType", os2.fsType, "useTypo", (os2.fsSelection >> 7) & 1)
print("family", font["name"].getDebugName(1))
metrics = font["hmtx"].metrics
# The glyph count the CFF itself holds, to compare with maxp.
cff = font["CFF "].cff
print("charstrings", len(cff[cff.fontNames[0]].CharStrings))
for code, name in sorted(font.getBestCmap().items()):
    print("cmap", code, metrics[name][0])
