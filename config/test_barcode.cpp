#include "config/test_barcode.h"

#include <cstring>

namespace {

struct Symbology {
    const char* listText;
    std::uint8_t m;
    const char* data;
    const char* caption;
};

// UPC-A, UPC-E, EAN-13 and EAN-8 data carry no check digit; the printer adds it. CODE128 data
// begin with the code-set selector "{B".
constexpr Symbology kSymbologies[kBarcodeSymbologyCount] = {
    {"UPC_A", 0x41, "01234567890", "UPC_A 012345678905"},
    {"UPC_C", 0x42, "01234567890", "UPC_E 01234505"},
    {"EAN(JAN)13", 0x43, "012345678901", "EAN(JAN)13 012345678901"},
    {"EAN(JAN)8", 0x44, "0123456", "EAN(JAN)8 0123456"},
    {"CODE39", 0x45, "0123456", "CODE39 0123456"},
    {"ITF", 0x46, "0123456789", "ITF 0123456789"},
    {"CODABAR", 0x47, "B1234567890B", "CODABAR 0123456789"},
    {"CODE93", 0x48, "0123456789", "CODE93 0123456789"},
    {"CODE128", 0x49, "{B01234567", "CODE128 01234567"},
};

void Append(Bytes& bytes, const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        bytes.push_back(static_cast<std::uint8_t>(*c));
    }
}

}  // namespace

QStringList BarcodeSymbologyNames() {
    QStringList names;
    for (const Symbology& symbology : kSymbologies) {
        names << QString::fromLatin1(symbology.listText);
    }
    return names;
}

Bytes TestBarcodeCommand(int position, int height) {
    if (position < 0 || position >= kBarcodeSymbologyCount) {
        return {};
    }
    const Symbology& s = kSymbologies[position];
    Bytes bytes{0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1D, 0x48,
                0x00, 0x1D, 0x77, 0x03, 0x1D, 0x68, static_cast<std::uint8_t>(height)};
    bytes.insert(bytes.end(), {0x1D, 0x6B, s.m, static_cast<std::uint8_t>(std::strlen(s.data))});
    Append(bytes, s.data);
    Append(bytes, s.caption);
    bytes.insert(bytes.end(), {0x0A, 0x0A, 0x1B, 0x40, 0x00});
    return bytes;
}
