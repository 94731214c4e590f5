#!/usr/bin/python3
"""Writes a bare CID-keyed CFF program (what a PDF embeds as CIDFontType0C)
holding the given letters of an OpenType CFF font, each under a CID that is
not its place in the program, so a map that takes the CID for the place
draws other glyphs.
  make-cid-cff.py SOURCE.otf LETTERS OUT.cff  ->  prints "letter cid" lines"""
import sys

from fontTools import subset
from fontTools.cffLib import FDArrayIndex, FDSelect, FontDict
from fontTools.ttLib import TTFont

source, letters, out = sys.argv[1], sys.argv[2], sys.argv[3]
font = TTFont(source)
options = subset.Options()
options.desubroutinize = True
options.notdef_outline = True
subsetter = subset.Subsetter(options)
subsetter.populate(text=letters)
subsetter.subset(font)

cff = font['CFF '].cff
top = cff.topDictIndex[0]
cmap = font.getBestCmap()
order = top.getGlyphOrder()
# CIDs in the reverse of the program's order, well apart from it.
cids = {name: (0 if name == '.notdef' else 100 + len(order) - i) for i, name in enumerate(order)}

fd = FontDict()
fd.setCFF2(False)
fd.Private = top.Private
fd.FontMatrix = top.FontMatrix if hasattr(top, 'FontMatrix') else [0.001, 0, 0, 0.001, 0, 0]
fd.FontName = cff.fontNames[0] + '-CID'
fdArray = FDArrayIndex()
fdArray.append(fd)
fdSelect = FDSelect(format=3)
for _ in order:
    fdSelect.append(0)

charStrings = top.CharStrings
newOrder = ['.notdef'] + ['cid%05d' % cids[name] for name in order[1:]]
if charStrings.charStringsAreIndexed:
    charStrings.charStrings = {new: charStrings.charStrings[old] for old, new in zip(order, newOrder)}
else:
    charStrings.charStrings = {new: charStrings.charStrings[old] for old, new in zip(order, newOrder)}
for name in newOrder:
    charStrings[name].private = fd.Private
top.ROS = ('Adobe', 'Identity', 0)
top.CIDCount = max(cids.values()) + 1
top.FDArray = fdArray
top.FDSelect = fdSelect
top.charset = newOrder
del top.Private
font.setGlyphOrder(newOrder)
with open(out, 'wb') as f:
    cff.compile(f, font, isCFF2=False)
for code, name in sorted(cmap.items()):
    print(chr(code), cids[name])
