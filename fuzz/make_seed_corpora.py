#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (except escpos, see capture_seed_corpus.py):
real inputs the program meets, each with the leading control bytes its target reads first."""
import os
import struct
import sys

ROOT = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(ROOT)


def write(target, name, data):
    folder = os.path.join(ROOT, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


# Hex texts as typed in the send box with HEX checked (the first byte is also the layout of the
# round trip the target checks).
HEX_TEXTS = {
    "init": "1B 40",
    "hello": "1B 40 48 65 6C 6C 6F 0A",
    "cut": "1D 56 42 00",
    "drawer": "1b 70 00 3c ff",
    "packed": "1b401d564200",
    "lines": "1B 40\r\n1D 56 42 00\r\n",
    "lone": "1 2 3 A",
    "status": "10 04 01",
}


def hex_corpus():
    for name, text in HEX_TEXTS.items():
        write("hex_bytes", name + ".txt", text.encode())


SAMPLE_INI = """[Printer Address]
IP=192.168.123.100
[Port Name]
Com Name=COM1
Lpt Name=LPT1
[Printer Set]
Port Select=3
Printer Select=2
BaudRate Select=9600
[Language Select]
Language=1
[SET]
BLMLCUT=20
BLMPRTCUT=20
BLMMAX=300
BLMWITCH=10
BtName=Mosaqel572
BtPinKey=580297
P58SW=0
P76ESW=0
P80SW=0
[NET]
IPADDR=192.168.123.100
MASK=255.255.255.0
GATE=192.168.123.1
SSID=Mosaqel572
KEY=Mosaqel572
KEYT=6
[QR]
ECCLevel=25%
Scale=2
"""


def settings_corpus():
    # Byte 0: bit 7 write a key of the file, bits 0-2 the value; byte 1: which key.
    write("settings_file", "sample", b"\x80\x05" + SAMPLE_INI.encode())
    write("settings_file", "sample-crlf", b"\x83\x11" + SAMPLE_INI.replace("\n", "\r\n").encode())
    write("settings_file", "sample-gbk",
          b"\x84\x02" + (SAMPLE_INI + "[SET]\nBtName=打印机\n").replace("Mosaqel572", "中文").encode("gbk"))
    write("settings_file", "sample-utf16",
          b"\x80\x07" + b"\xff\xfe" + SAMPLE_INI.replace("\n", "\r\n").encode("utf-16-le"))
    write("settings_file", "sample-utf8-bom", b"\x83\x09" + b"\xef\xbb\xbf" + SAMPLE_INI.encode())
    # A GBK file whose other lines are also valid UTF-8.
    write("settings_file", "gbk-looks-utf8",
          b"\x80\x02" + bytes.fromhex("5B 41 5D 0A 6E 3D C3 A9 0A 5B 42 5D 0A 6B 3D FF 0A"))
    write("settings_file", "empty", b"\x00\x00")


def bmp(width, height, bits, pixels, compression=0, palette=None, top_down=False):
    """A bitmap with a 40-byte header. `pixels` is the pixel data as stored."""
    palette = palette or []
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(colours)
    header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, -height if top_down else height, 1, bits,
                       compression, len(pixels), 2835, 2835, len(palette), 0)
    return header + info + colours + pixels


def rows(width, height, bits, value):
    """Uncompressed rows, bottom-up, padded to 4 bytes; value(x, y) is the pixel's bits."""
    out = b""
    for y in reversed(range(height)):
        bitstring = "".join(format(value(x, y), "0%db" % bits) for x in range(width))
        bitstring += "0" * (-len(bitstring) % 32)
        out += int(bitstring, 2).to_bytes(len(bitstring) // 8, "big") if bitstring else b""
    return out


def picture_corpus():
    mono = [(0, 0, 0), (255, 255, 255)]
    grey16 = [(i * 17, i * 17, i * 17) for i in range(16)]
    grey256 = [(i, i, i) for i in range(256)]
    w, h = 13, 10
    dark = lambda x, y: (x + y) % 3 == 0  # noqa: E731
    # Byte 0: bit 0 any format instead of BMP only.
    write("nv_picture", "bits1.bmp", b"\x00" + bmp(w, h, 1, rows(w, h, 1, lambda x, y: 0 if dark(x, y) else 1), palette=mono))
    write("nv_picture", "bits4.bmp", b"\x00" + bmp(w, h, 4, rows(w, h, 4, lambda x, y: (x + y) % 16), palette=grey16))
    write("nv_picture", "bits8.bmp", b"\x00" + bmp(w, h, 8, rows(w, h, 8, lambda x, y: (x * 20 + y) % 256), palette=grey256))
    write("nv_picture", "bits24.bmp", b"\x00" + bmp(w, h, 24, rows(w, h, 24, lambda x, y: 0 if dark(x, y) else 0xFFFFFF)))
    write("nv_picture", "bits32.bmp", b"\x00" + bmp(w, h, 32, rows(w, h, 32, lambda x, y: 0x00FF0000 if dark(x, y) else 0x000000FF)))
    write("nv_picture", "bits16.bmp", b"\x00" + bmp(w, h, 16, rows(w, h, 16, lambda x, y: 0 if dark(x, y) else 0x7FFF)))
    write("nv_picture", "topdown24.bmp", b"\x00" + bmp(w, h, 24, rows(w, h, 24, lambda x, y: 0 if x < y else 0xFFFFFF), top_down=True))
    # RLE8: runs, an absolute run, end of line, a delta, end of bitmap.
    rle8 = (bytes([5, 0, 8, 255, 0, 0]) + bytes([0, 3, 1, 2, 3, 0, 0, 0]) +
            bytes([0, 2, 2, 1, 4, 7, 0, 0]) + bytes([0, 1]))
    write("nv_picture", "rle8.bmp", b"\x00" + bmp(16, 4, 8, rle8, compression=1, palette=grey256))
    # RLE4: alternating nibbles, an absolute run, end of line, end of bitmap.
    rle4 = bytes([6, 0x1F, 0, 0]) + bytes([0, 4, 0x12, 0x34, 0, 0]) + bytes([3, 0xF0, 0, 1])
    write("nv_picture", "rle4.bmp", b"\x00" + bmp(8, 3, 4, rle4, compression=2, palette=grey16))
    with open(os.path.join(REPO, "res", "Logo_Sample", "POS.bmp"), "rb") as f:
        write("nv_picture", "sample-logo.bmp", b"\x01" + f.read())


# Status replies as printers send them (four bytes; some send more, some fewer).
STATUS_REPLIES = {
    "ready": "14 00 00 00",
    "offline": "18 00 00 00",
    "paper-out": "10 00 0C 00",
    "errors": "10 60 00 00",
    "cover-open": "30 00 00 00",
    "feed-button": "40 00 00 00",
    "one-byte": "20",
    "long": "10 00 00 00 FF FF",
}


def status_corpus():
    for name, text in STATUS_REPLIES.items():
        write("status_reply", name, bytes.fromhex(text))


CLI_LINES = [
    ["--port", "net", "--ip", "192.168.1.50", "cut"],
    ["send", "1B 40 48 65 6C 6C 6F 0A", "--hex", "--repeat", "3"],
    ["--port", "com", "--com", "/dev/ttyUSB0", "--baud", "115200", "--parity", "even",
     "--stop-bits", "1.5", "--data-bits", "7", "drawer"],
    ["--ip-range", "192.168.1.10-20", "--ip-list", "printers.txt", "--jobs", "4", "status"],
    ["--model", "58", "--lang", "zh", "traditional"],
    ["discover", "--subnet", "192.168.1.0/24", "--timeout", "300", "--json"],
    ["logo-print", "dwh", "--no-cut", "--timeout", "5"],
    ["bm-ticket", "2", "--reverse", "--cut", "10", "--start", "5"],
    ["--ini", "/tmp/Printer.ini", "--monitor-ip", "10.0.0.2", "net-all", "10.0.0.9",
     "255.255.255.0", "10.0.0.1"],
    ["codepage", "-1"],
    ["--help"],
    ["status", "--help"],
]


def cli_corpus():
    for i, line in enumerate(CLI_LINES):
        write("cli_args", "line-%02d" % i, b"\0".join(a.encode() for a in line))


if __name__ == "__main__":
    hex_corpus()
    settings_corpus()
    picture_corpus()
    status_corpus()
    cli_corpus()
    sys.exit(0)
