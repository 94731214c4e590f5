// A one-page PDF whose embedded font draws a word through a ligature glyph
// and a word in small capitals that share their Unicode with other glyphs
// of the same font: the page the browser tests copy from and search.
// DejaVu Sans is embedded whole as a CID TrueType font with the identity
// code-to-glyph map, so the content stream names the glyphs themselves and
// the ToUnicode map says what each one stands for.
import fs from 'node:fs';

export const dejaVuSans = '/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf';

// The lines as drawn: each item is [the font's character for the glyph
// drawn, the text the PDF gives that glyph].
const plain = text => Array.from(text, ch => [ch, ch]);
export const copyLines = [
  { text: 'an efficient flow', glyphs: [...plain('an e'), ['\uFB03', 'ffi'], ...plain('cient '), ['\uFB02', 'fl'], ...plain('ow')] },
  // Small capitals M, A, L: the A shares "a" with the plain a above.
  { text: 'Small print', glyphs: [['S', 'S'], ['\u1D0D', 'm'], ['\u1D00', 'a'], ['\u029F', 'l'], ['\u029F', 'l'], ...plain(' print')] },
];

function fontTables(font) {
  const tables = {};
  for (let i = 0; i < font.readUInt16BE(4); i++) {
    const at = 12 + 16 * i;
    tables[font.toString('latin1', at, at + 4)] = font.readUInt32BE(at + 8);
  }
  return tables;
}

// The glyph the font's (3,1) cmap gives a BMP character, 0 for none.
function glyphOf(font, tables, c) {
  const cmap = tables.cmap;
  for (let i = 0; i < font.readUInt16BE(cmap + 2); i++) {
    const record = cmap + 4 + 8 * i;
    if (font.readUInt16BE(record) !== 3 || font.readUInt16BE(record + 2) !== 1) continue;
    const sub = cmap + font.readUInt32BE(record + 4);
    const segments = font.readUInt16BE(sub + 6) / 2;
    const ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments;
    const ranges = deltas + 2 * segments;
    for (let s = 0; s < segments; s++) {
      if (c > font.readUInt16BE(ends + 2 * s)) continue;
      const start = font.readUInt16BE(starts + 2 * s);
      if (c < start) return 0;
      const range = font.readUInt16BE(ranges + 2 * s);
      const glyph = range ? font.readUInt16BE(ranges + 2 * s + range + 2 * (c - start)) : c;
      return glyph && (glyph + font.readUInt16BE(deltas + 2 * s)) & 0xffff;
    }
  }
  return 0;
}

export function pdfFile(objects) {
  const parts = [Buffer.from('%PDF-1.4\n', 'latin1')];
  let at = parts[0].length;
  const offsets = [];
  objects.forEach((body, i) => {
    const chunk = Buffer.concat([Buffer.from(`${i + 1} 0 obj\n`), Buffer.from(body, 'latin1'), Buffer.from('\nendobj\n')]);
    offsets.push(at);
    at += chunk.length;
    parts.push(chunk);
  });
  parts.push(Buffer.from(`xref\n0 ${objects.length + 1}\n0000000000 65535 f \n` +
    offsets.map(offset => `${String(offset).padStart(10, '0')} 00000 n \n`).join('') +
    `trailer\n<< /Size ${objects.length + 1} /Root 1 0 R >>\nstartxref\n${at}\n%%EOF\n`, 'latin1'));
  return Buffer.concat(parts);
}

export const stream = (entries, data) => `<< ${entries} /Length ${Buffer.byteLength(data, 'latin1')} >>\nstream\n${data}\nendstream`;
const hex4 = n => n.toString(16).toUpperCase().padStart(4, '0');

// Writes the PDF; false when DejaVu Sans is not installed.
export function writeCopyPdf(file) {
  if (!fs.existsSync(dejaVuSans)) return false;
  const font = fs.readFileSync(dejaVuSans);
  const tables = fontTables(font);
  const upem = font.readUInt16BE(tables.head + 18);
  const metrics = font.readUInt16BE(tables.hhea + 34);
  const advance = glyph => Math.round(font.readUInt16BE(tables.hmtx + 4 * Math.min(glyph, metrics - 1)) * 1000 / upem);
  const textOf = new Map();
  const shown = copyLines.map(line => '<' + line.glyphs.map(([drawn, text]) => {
    const glyph = glyphOf(font, tables, drawn.codePointAt(0));
    if (!glyph) throw new Error(`${dejaVuSans} has no glyph for U+${hex4(drawn.codePointAt(0))}`);
    textOf.set(glyph, text);
    return hex4(glyph);
  }).join('') + '>');
  const glyphs = [...textOf.keys()].sort((a, b) => a - b);
  const toUnicode = '/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /FolivexCopy def\n' +
    '1 begincodespacerange <0000> <FFFF> endcodespacerange\n' +
    `${glyphs.length} beginbfchar\n` +
    glyphs.map(g => `<${hex4(g)}> <${Array.from(textOf.get(g), ch => hex4(ch.codePointAt(0))).join('')}>`).join('\n') +
    '\nendbfchar endcmap CMapName currentdict /CMap defineresource pop end end';
  const content = `BT /F1 24 Tf 72 700 Td ${shown[0]} Tj 0 -40 Td ${shown[1]} Tj ET`;
  fs.writeFileSync(file, pdfFile([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>',
    stream('', content),
    '<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-H /DescendantFonts [6 0 R] /ToUnicode 9 0 R >>',
    '<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDToGIDMap /Identity' +
      ' /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>' +
      ` /W [${glyphs.map(g => `${g} [${advance(g)}]`).join(' ')}] /FontDescriptor 7 0 R >>`,
    '<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] /ItalicAngle 0' +
      ' /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 8 0 R >>',
    stream(`/Length1 ${font.length}`, font.toString('latin1')),
    stream('', toUnicode),
  ]));
  return true;
}

// A two-line paragraph whose first line changes style three times: a bold
// word in a serif face (another font), then a superscript (a smaller size, raised), then
// the plain text again. The page the browser tests search across style
// changes and copy as a paragraph.
export const dejaVuSerifBold = '/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf';
export const styleLines = ['a phrase in bold type2 ends here', 'and the paragraph goes on'];
export const stylePhrases = ['in bold type', 'bold type2 ends', 'type2 ends here'];

// A simple TrueType font in WinAnsi encoding, embedded whole: the font
// dictionary, its descriptor and the font file, numbered from `first`.
function simpleTrueType(file, name, first) {
  const font = fs.readFileSync(file);
  const tables = fontTables(font);
  const upem = font.readUInt16BE(tables.head + 18);
  const metrics = font.readUInt16BE(tables.hhea + 34);
  const widths = [];
  for (let c = 32; c <= 126; c++) {
    const glyph = glyphOf(font, tables, c);
    widths.push(Math.round(font.readUInt16BE(tables.hmtx + 4 * Math.min(glyph, metrics - 1)) * 1000 / upem));
  }
  return [
    `<< /Type /Font /Subtype /TrueType /BaseFont /${name} /FirstChar 32 /LastChar 126 /Widths [${widths.join(' ')}]` +
      ` /Encoding /WinAnsiEncoding /FontDescriptor ${first + 1} 0 R >>`,
    `<< /Type /FontDescriptor /FontName /${name} /Flags 32 /FontBBox [-1069 -415 1975 1174] /ItalicAngle 0` +
      ` /Ascent 928 /Descent -236 /CapHeight 729 /StemV 80 /FontFile2 ${first + 2} 0 R >>`,
    stream(`/Length1 ${font.length}`, font.toString('latin1')),
  ];
}

// Writes the PDF; false when DejaVu Sans or DejaVu Serif Bold is not installed.
export function writeStylePdf(file) {
  if (!fs.existsSync(dejaVuSans) || !fs.existsSync(dejaVuSerifBold)) return false;
  const content = 'BT /F1 24 Tf 72 700 Td (a phrase in ) Tj /F2 24 Tf (bold) Tj /F1 24 Tf ( type) Tj' +
    ' /F1 14 Tf 10 Ts (2) Tj 0 Ts /F1 24 Tf ( ends here) Tj ET\n' +
    'BT /F1 24 Tf 72 670 Td (and the paragraph goes on) Tj ET';
  fs.writeFileSync(file, pdfFile([
    '<< /Type /Catalog /Pages 2 0 R >>',
    '<< /Type /Pages /Kids [3 0 R] /Count 1 >>',
    '<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R /F2 8 0 R >> >>' +
      ' /Contents 4 0 R >>',
    stream('', content),
    ...simpleTrueType(dejaVuSans, 'DejaVuSans', 5),
    ...simpleTrueType(dejaVuSerifBold, 'DejaVuSerif-Bold', 8),
  ]));
  return true;
}
