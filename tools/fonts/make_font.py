#!/usr/bin/python3
"""Writes assets/fonts/game.ttf: Andika Bold from Debian's fonts-sil-andika cut down to what
the game shows, for a small web download.

    /usr/bin/python3 tools/fonts/make_font.py SOURCE.ttf OUT.ttf STRINGS_DIR

Kept: printable ASCII and Latin-1 (numbers, names and anything an author types), and every
other character of the strings tables in STRINGS_DIR (the Latin Extended and Cyrillic letters
of the game's languages). The engine bakes what the font maps of those blocks. The engine and the sprite generator read glyph outlines and
advances with stb_truetype, which uses no hinting, no OpenType layout and no Graphite tables:
those are dropped. The outlines and metrics of the kept glyphs are unchanged.

The font is under the SIL Open Font License with the Reserved Font Names "Andika" and "SIL";
a modified version may not carry them, so the subset gets a family name of its own. The
copyright and licence entries stay. The output is the same on every run (no timestamps).
"""
import glob
import json
import os
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Paddock Sans"
STYLE = "Bold"
POSTSCRIPT = "PaddockSans-Bold"

# Printable ASCII and Latin-1, kept whatever the tables hold.
BASE_CODE_POINTS = list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))


def table_code_points(strings_dir):
    """Every character of every strings table, beyond the base set."""
    tables = sorted(glob.glob(os.path.join(strings_dir, "*.json")))
    if not tables:
        raise SystemExit(f"make_font: no strings tables in {strings_dir}")
    used = set()
    for path in tables:
        try:
            with open(path, encoding="utf-8") as f:
                strings = json.load(f)["strings"]
        except (OSError, ValueError, KeyError, TypeError) as error:
            raise SystemExit(f"make_font: {path}: not a strings table ({error})")
        for text in strings.values():
            used.update(ord(c) for c in text)
    return sorted(c for c in used if c not in BASE_CODE_POINTS and c >= 0x20)

# Copyright, family, style, unique id, full name, version, PostScript name, designer, licence,
# licence address. Everything else (trademark, vendor, descriptions, feature names) goes.
KEPT_NAME_IDS = [0, 1, 2, 3, 4, 5, 6, 9, 13, 14]


def subset_font(font, code_points):
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.drop_tables += ["GDEF", "GPOS", "GSUB", "Silt", "gasp", "DSIG"]
    options.glyph_names = False
    options.name_IDs = KEPT_NAME_IDS
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=code_points)
    subsetter.subset(font)


def rename(font):
    version = font["name"].getDebugName(5) or ""
    names = {
        1: FAMILY,
        2: STYLE,
        3: f"{FAMILY} {STYLE}: {version}",
        4: f"{FAMILY} {STYLE}",
        6: POSTSCRIPT,
    }
    table = font["name"]
    for record in list(table.names):
        if record.nameID in names:
            table.removeNames(nameID=record.nameID)
    for name_id, text in names.items():
        table.setName(text, name_id, 3, 1, 0x409)  # Windows, Unicode BMP, English (US)
    leftovers = [r.nameID for r in table.names if r.nameID not in (0, 13)
                 and any(word in r.toUnicode() for word in ("Andika", "SIL"))]
    if leftovers:
        raise SystemExit(f"make_font: reserved names left in name ids {sorted(set(leftovers))}")


def main(argv):
    if len(argv) != 4:
        raise SystemExit("usage: make_font.py SOURCE.ttf OUT.ttf STRINGS_DIR")
    source, out = argv[1], argv[2]
    code_points = BASE_CODE_POINTS + table_code_points(argv[3])
    try:
        font = TTFont(source, recalcTimestamp=False)
    except Exception as error:  # fontTools raises several kinds for a bad file
        raise SystemExit(f"make_font: {source}: not a readable TrueType font ({error})")
    missing = [cp for cp in code_points if cp not in font.getBestCmap()]
    if missing:
        raise SystemExit(f"make_font: {source} has no glyph for U+{missing[0]:04X}")
    subset_font(font, code_points)
    rename(font)
    font.save(out)
    print(f"make_font: {out}: {len(font.getGlyphOrder())} glyphs, family '{FAMILY}'")


if __name__ == "__main__":
    main(sys.argv)
