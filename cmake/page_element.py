"""Writes one element of the one-file player page (cmake/web_site.cmake):
<script type="application/octet-stream" id="ID">BASE64</script>, whose text
is one gzip member, compressed at zlib's best and with no time or name in
its header, in base64.

page_element.py OUT ID FILE
    the member holds FILE (the player's wasm).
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


def main(args):
    out, element_id = args[0], args[1]
    if args[2] == "--payload":
        data = payload([pair.split("=", 1) for pair in args[3:]])
    else:
        with open(args[2], "rb") as f:
            data = f.read()
    text = base64.b64encode(gzip.compress(data, compresslevel=9, mtime=0)).decode("ascii")
    with open(out, "w", encoding="ascii") as f:
        f.write(f'<script type="application/octet-stream" id="{element_id}">{text}</script>\n')


main(sys.argv[1:])
