#!/usr/bin/env python3
"""Mends the scale points that JUCE 7.0.5 writes into an LV2 bundle's dsp.ttl.

JUCE gives each scale point of a discrete parameter its normalised value (0 to 1), while the
parameter's lv2:minimum, lv2:maximum and the values hosts send are in the parameter's own units.
Each scale point value v of a parameter (whole numbers, as every discrete parameter of this
plug-in is) becomes the whole number minimum + v * (maximum - minimum), and the parameter is marked
lv2:integer. A parameter already marked is left as it is, so running twice changes nothing.

Usage: lv2_scale_points.py BUNDLE/dsp.ttl
"""
import re
import sys

PARAMETER = re.compile(r"^plug:\S+\n\ta lv2:Parameter ;\n.*?\s\.\n", re.MULTILINE | re.DOTALL)
NUMBER = r"(-?[0-9.eE+-]+)"


def units_value(match, minimum, maximum):
    # The parameters are whole numbers from minimum to maximum; JUCE writes their positions with
    # six significant digits, so the product is rounded to the whole number it stands for.
    value = minimum + float(match.group(1)) * (maximum - minimum)
    return "rdf:value " + str(int(round(value))) + " ;"


def mend(block):
    if "lv2:scalePoint" not in block or "lv2:toggled" in block or "lv2:integer" in block:
        return block
    minimum = float(re.search(r"lv2:minimum " + NUMBER, block).group(1))
    maximum = float(re.search(r"lv2:maximum " + NUMBER, block).group(1))
    block = re.sub(r"rdf:value " + NUMBER + " ;", lambda m: units_value(m, minimum, maximum), block)
    return block.replace("lv2:portProperty lv2:enumeration", "lv2:portProperty lv2:enumeration , lv2:integer", 1)


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[-1])
    path = sys.argv[1]
    with open(path, encoding="utf-8") as file:
        text = file.read()
    mended = PARAMETER.sub(lambda m: mend(m.group(0)), text)
    if mended != text:
        with open(path, "w", encoding="utf-8") as file:
            file.write(mended)


if __name__ == "__main__":
    main()
