# Prints every barcode zxing-cpp finds in a binary PGM picture, "FORMAT:text" a line, for the
# symbologies zbarimg cannot read (PDF417, MaxiCode, Aztec, DataMatrix).
import sys

import numpy
import zxingcpp


def read_pgm(path):
    with open(path, 'rb') as file:
        data = file.read()
    magic, width, height, _, pixels = data.split(maxsplit=4)
    assert magic == b'P5'
    width, height = int(width), int(height)
    return numpy.frombuffer(pixels[-width * height:], dtype=numpy.uint8).reshape(height, width)


image = read_pgm(sys.argv[1])
# zxing's Aztec detector misses small symbols in a scene; a picture of one symbol alone is
# read as a "pure" one then.
# Only these: zxing-cpp 1.4 stops on an assertion over some receipts with several linear codes.
formats = (zxingcpp.BarcodeFormat.PDF417 | zxingcpp.BarcodeFormat.Aztec
           | zxingcpp.BarcodeFormat.DataMatrix | zxingcpp.BarcodeFormat.MaxiCode)
results = (zxingcpp.read_barcodes(image, formats=formats)
           or zxingcpp.read_barcodes(image, formats=formats, is_pure=True))
for result in results:
    name = str(result.format).split('.')[-1]
    sys.stdout.buffer.write(name.encode() + b':' + result.text.encode('utf-8') + b'\n')
