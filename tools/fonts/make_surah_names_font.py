#!/usr/bin/python3
"""Writes assets/fonts/norvex/NorvexSurahNames.otf: one glyph per surah at U+F100 + n - 1 (surah 1
at U+F100, surah 114 at U+F171) that draws "سورة" and the surah's name, set in Debian's Amiri
(OFL) and shaped by HarfBuzz. It stands in for the surah-name glyph font. The output is committed;
run this again only to change it.

Arguments: the repository root, then quran-json's dist/chapters/index.json (the surah names).
Needs Debian's python3-fonttools, fonts-hosny-amiri and libharfbuzz-bin (hb-shape).
Run with /usr/bin/python3.
"""
import json
import pathlib
import re
import subprocess
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FAMILY = "NorvexSurahNames"
AMIRI = pathlib.Path("/usr/share/fonts/opentype/fonts-hosny-amiri/Amiri-Regular.ttf")
FIRST = 0xF100


def shaped(text: str) -> list:
    out = subprocess.run(["hb-shape", "--output-format=json", "--no-glyph-names", str(AMIRI), text],
                         check=True, capture_output=True, text=True).stdout
    return json.loads(out)


def main() -> None:
    root = pathlib.Path(sys.argv[1])
    chapters = json.loads(pathlib.Path(sys.argv[2]).read_text(encoding="utf-8"))
    names = {c["id"]: c["name"] for c in chapters}
    if sorted(names) != list(range(1, 115)):
        sys.exit("expected the 114 surahs")

    source = TTFont(AMIRI)
    order = source.getGlyphOrder()
    glyphs = source.getGlyphSet()
    upem = source["head"].unitsPerEm

    glyph_order = [".notdef", "space"]
    charstrings = {}
    metrics = {}
    cmap = {0x20: "space"}

    empty = T2CharStringPen(0, None)
    charstrings[".notdef"] = empty.getCharString()
    metrics[".notdef"] = (upem // 2, 0)
    space = T2CharStringPen(0, None)
    charstrings["space"] = space.getCharString()
    metrics["space"] = (upem // 4, 0)

    for number in range(1, 115):
        name = f"surah{number:03d}"
        pen = T2CharStringPen(0, glyphs)
        x = 0
        for g in shaped("سورة " + names[number]):
            glyphs[order[g["g"]]].draw(TransformPen(pen, (1, 0, 0, 1, x + g["dx"], g["dy"])))
            x += g["ax"]
        charstrings[name] = pen.getCharString()
        glyph_order.append(name)
        metrics[name] = (x, 0)
        cmap[FIRST + number - 1] = name

    fb = FontBuilder(upem, isTTF=False)
    fb.setupGlyphOrder(glyph_order)
    fb.setupCharacterMap(cmap)
    fb.setupCFF(FAMILY, {"FullName": FAMILY}, charstrings, {})
    lsb = {n: (charstrings[n].calcBounds(None) or (0, 0, 0, 0))[0] for n in glyph_order}
    fb.setupHorizontalMetrics({n: (metrics[n][0], int(lsb[n])) for n in glyph_order})
    hhea = source["hhea"]
    fb.setupHorizontalHeader(ascent=hhea.ascent, descent=hhea.descent)
    copyright_text = source["name"].getDebugName(0) or ""
    fb.setupNameTable({
        "copyright": copyright_text,
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": f"{FAMILY}-Regular",
        "fullName": FAMILY,
        "psName": f"{FAMILY}-Regular",
        "version": "Version 1.000",
        "licenseDescription": "This Font Software is licensed under the SIL Open Font License, Version 1.1.",
    })
    os2 = source["OS/2"]
    fb.setupOS2(sTypoAscender=os2.sTypoAscender, sTypoDescender=os2.sTypoDescender,
                sTypoLineGap=os2.sTypoLineGap, usWinAscent=os2.usWinAscent, usWinDescent=os2.usWinDescent,
                usWeightClass=400, fsType=0)
    fb.setupPost()
    out = root / "assets" / "fonts" / "norvex"
    out.mkdir(parents=True, exist_ok=True)
    fb.font["head"].created = fb.font["head"].modified = source["head"].modified
    fb.save(out / f"{FAMILY}.otf")

    licence = pathlib.Path("/usr/share/doc/fonts-hosny-amiri/copyright").read_text()
    match = re.search(r"^License: OFL\n((?: .*\n)+)", licence, re.M)
    body = "\n".join("" if line.strip() == "." else line[1:] for line in match.group(1).splitlines())
    (out / "OFL-NorvexSurahNames.txt").write_text(
        f"{copyright_text}\n\nNorvexSurahNames draws surah names with the outlines of Amiri.\n\n{body}\n")


if __name__ == "__main__":
    main()
