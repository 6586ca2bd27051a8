#!/usr/bin/env python3
"""The layout of the intro's text in a screenshot, and its comparison with a
frame of the Linux build.

The fonts and their rasterisers differ between the two builds, so glyph
shapes are not compared: for each of the page's 19 text lines, the rows and
columns that its amber pixels span; for the page indicator, the box of its
green pixels. Two shots of the same build can be compared glyph for glyph:
indicator-diff counts the indicator's pixels that differ between them.

    layout.py measure IMAGE [X Y]
    layout.py compare SHOT X Y REFERENCE
    layout.py indicator-diff SHOT SHOT

X Y is the window's top-left in the image (0 0 for a frame or a shot already
cut to the window). compare exits 0 when the shot's layout matches
REFERENCE within the tolerances below.
"""
import subprocess
import sys

WIDTH, HEIGHT = 640, 480
TEXT_LEFT, TEXT_TOP = 32, 100  # where the text layer is keyed
LINES, LINE_STEP, FIRST_LINE = 19, 16, 20
INDICATOR = (453, 456, 640, 480)  # left, top, right, bottom

# A line's rows may move by hinting and the fonts' ascent; its left edge by a
# glyph's side bearing; its right edge by the sum of the advances of a whole
# line of text in another font, so that gets a share of the line's width.
ROW_TOLERANCE = 3
LEFT_TOLERANCE = 3
RIGHT_TOLERANCE, RIGHT_SHARE = 6, 0.04


def load(path, x=0, y=0):
    ppm = subprocess.run(
        ["convert", path, "-crop", f"{WIDTH}x{HEIGHT}+{x}+{y}", "+repage", "-depth", "8", "ppm:-"],
        check=True, capture_output=True).stdout
    fields, at = [], 0
    while len(fields) < 4:
        while ppm[at:at + 1].isspace():
            at += 1
        start = at
        while not ppm[at:at + 1].isspace():
            at += 1
        fields.append(ppm[start:at])
    width, height = int(fields[1]), int(fields[2])
    if fields[0] != b"P6" or (width, height) != (WIDTH, HEIGHT):
        raise SystemExit(f"{path}: not a {WIDTH}x{HEIGHT} picture at ({x}, {y})")
    return ppm[at + 1:]


def pixel(data, x, y):
    at = 3 * (y * WIDTH + x)
    return data[at], data[at + 1], data[at + 2]


def is_amber(r, g, b):
    # 0xFABA0E at any anti-aliasing weight over a dark sky: red leads, green
    # follows at about three quarters, blue stays low.
    return r >= 90 and r // 2 <= g <= r * 9 // 10 and b * 3 <= r


def is_green(r, g, b):
    return g >= 90 and r * 2 <= g and b * 2 <= g


def box(data, left, top, right, bottom, test):
    xs, ys = [], []
    for y in range(top, bottom):
        for x in range(left, right):
            if test(*pixel(data, x, y)):
                xs.append(x)
                ys.append(y)
    if not xs:
        return None
    return (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def measure(data):
    lines = []
    for i in range(LINES):
        top = TEXT_TOP + FIRST_LINE + LINE_STEP * i
        lines.append(box(data, TEXT_LEFT, top, TEXT_LEFT + 575, top + LINE_STEP, is_amber))
    return lines, box(data, *INDICATOR, is_green)


def indicator_mask(data):
    left, top, right, bottom = INDICATOR
    return [is_green(*pixel(data, x, y)) for y in range(top, bottom) for x in range(left, right)]


def differences(shot, reference):
    shot_lines, shot_indicator = measure(shot)
    ref_lines, ref_indicator = measure(reference)
    found = []
    for i, (got, want) in enumerate(zip(shot_lines, ref_lines)):
        if (got is None) != (want is None):
            found.append(f"line {i + 1}: {'no text' if got is None else 'text'} where the reference has "
                         f"{'none' if want is None else 'some'}")
            continue
        if got is None:
            continue
        right_tolerance = max(RIGHT_TOLERANCE, RIGHT_SHARE * (want[2] - want[0]))
        if (abs(got[1] - want[1]) > ROW_TOLERANCE or abs(got[3] - want[3]) > ROW_TOLERANCE
                or abs(got[0] - want[0]) > LEFT_TOLERANCE or abs(got[2] - want[2]) > right_tolerance):
            found.append(f"line {i + 1}: spans {got}, the reference {want}")
    if shot_indicator is None or ref_indicator is None:
        found.append(f"indicator: {shot_indicator}, the reference {ref_indicator}")
    elif any(abs(a - b) > ROW_TOLERANCE for a, b in zip(shot_indicator, ref_indicator)):
        found.append(f"indicator: spans {shot_indicator}, the reference {ref_indicator}")
    return found


def main(argv):
    if len(argv) >= 2 and argv[0] == "measure":
        x, y = (int(argv[2]), int(argv[3])) if len(argv) >= 4 else (0, 0)
        lines, indicator = measure(load(argv[1], x, y))
        for i, line in enumerate(lines):
            print(f"line {i + 1}: {line}")
        print(f"indicator: {indicator}")
        return 0
    if len(argv) == 5 and argv[0] == "compare":
        found = differences(load(argv[1], int(argv[2]), int(argv[3])), load(argv[4]))
        for line in found:
            print(line)
        return 1 if found else 0
    if len(argv) == 3 and argv[0] == "indicator-diff":
        print(sum(p != q for p, q in zip(indicator_mask(load(argv[1])), indicator_mask(load(argv[2])))))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
