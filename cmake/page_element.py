"""Writes one element of the one-file player page (cmake/web_site.cmake):
<script type="application/octet-stream" id="ID">BASE64</script>, whose text
is one gzip member, compressed at zlib's best and with no time or name in
its header, in base64.

page_element.py OUT ID FILE
    the member holds FILE.
page_element.py OUT ID --pieces SIZE FILE
    the same member's base64 cut into pieces of SIZE characters (a multiple
    of 4, so that each decodes alone), in elements ID.0, ID.1 and so on, each
    followed by a script that hands what the page has read so far to the
    program (readmeIntroPage.carry(), platform/web/index.html): the player's
    wasm, which the program so inflates and compiles as the page is read.
page_element.py OUT ID --payload NAME=FILE...
    the member holds a payload of the files under those names, in the
    format platform/pack/payload.h describes (the player's fonts), which the
    page's entry reads and the packer cuts (platform/web/page_release.h).
"""
import base64
import gzip
import struct
import sys
import zlib


def payload(files):
    entries = b""
    for name, path in files:
        with open(path, "rb") as f:
            data = f.read()
        entries += bytes([len(name)]) + name.encode("ascii") + struct.pack("<I", len(data)) + data
    trailer = b"RIPACK1\0" + struct.pack("<III", len(files), len(entries), zlib.crc32(entries))
    return entries + trailer


def element(element_id, text):
    return f'<script type="application/octet-stream" id="{element_id}">{text}</script>\n'


def main(args):
    out, element_id = args[0], args[1]
    pieces = 0
    if args[2] == "--payload":
        data = payload([pair.split("=", 1) for pair in args[3:]])
    else:
        if args[2] == "--pieces":
            pieces = int(args[3])
            assert pieces > 0 and pieces % 4 == 0, "pieces of a multiple of 4 characters"
            args = args[:2] + args[4:]
        with open(args[2], "rb") as f:
            data = f.read()
    text = base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")
    with open(out, "w", encoding="ascii") as f:
        if not pieces:
            f.write(element(element_id, text))
            return
        for k, at in enumerate(range(0, len(text), pieces)):
            f.write(element(f"{element_id}.{k}", text[at:at + pieces]))
            f.write("<script>readmeIntroPage.carry();</script>\n")


main(sys.argv[1:])
