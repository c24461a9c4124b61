#!/usr/bin/python3
"""Writes assets/fonts/norvex/NorvexNumerals-{Regular,Bold}.ttf: a face that holds only digits
(ASCII, Arabic-Indic and Eastern Arabic-Indic), cut from Debian's Noto Sans Arabic (OFL, no
reserved font name) and renamed. The output is committed; run this again only to change it.

Needs Debian's python3-fonttools and fonts-noto-core. Run with /usr/bin/python3.
"""
import pathlib
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

# The repository root: the folder above this script, or the first argument.
ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
OUT = ROOT / "assets" / "fonts" / "norvex"
SOURCE = pathlib.Path("/usr/share/fonts/truetype/noto")
FAMILY = "NorvexNumerals"
DIGITS = [*range(0x30, 0x3A), *range(0x660, 0x66A), *range(0x6F0, 0x6FA)]


def cut(style: str) -> str:
    font = TTFont(SOURCE / f"NotoSansArabic-{style}.ttf", recalcTimestamp=False)
    options = subset.Options()
    options.layout_features = ["*"]
    options.prune_unicode_ranges = True
    options.name_IDs = [0, 1, 2, 3, 4, 5, 6, 13, 14]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=DIGITS)
    subsetter.subset(font)

    names = font["name"]
    version = names.getDebugName(5) or "Version 1.0"
    names.names = [n for n in names.names if n.nameID in (0, 5, 13, 14)]
    for platform, encoding, language in ((3, 1, 0x409), (1, 0, 0)):
        names.setName(FAMILY, 1, platform, encoding, language)
        names.setName(style, 2, platform, encoding, language)
        names.setName(f"{FAMILY}-{style}; {version}", 3, platform, encoding, language)
        names.setName(FAMILY if style == "Regular" else f"{FAMILY} {style}", 4, platform, encoding, language)
        names.setName(f"{FAMILY}-{style}", 6, platform, encoding, language)
    font.save(OUT / f"{FAMILY}-{style}.ttf")
    return font["name"].getDebugName(0) or ""


def licence(copyright_lines: list) -> str:
    text = pathlib.Path("/usr/share/doc/fonts-noto-core/copyright").read_text()
    match = re.search(r"^License: OFL-1\.1\n((?: .*\n)+)", text, re.M)
    if not match:
        sys.exit("OFL text not found in fonts-noto-core's copyright file")
    body = "\n".join("" if line.strip() == "." else line[1:] for line in match.group(1).splitlines())
    head = "\n".join(sorted(set(copyright_lines)))
    return (f"{head}\n\nNorvexNumerals is a digits-only cut of Noto Sans Arabic, renamed.\n\nThis Font Software is licensed under the SIL Open Font License, Version 1.1.\n\n{body}\n")


def main() -> None:
    OUT.mkdir(parents=True, exist_ok=True)
    copyrights = [cut(style) for style in ("Regular", "Bold")]
    (OUT / "OFL-NorvexNumerals.txt").write_text(licence(copyrights))


if __name__ == "__main__":
    main()
