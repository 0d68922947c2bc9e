#pragma once

// Grey rows to printable dots, one row at a time: a page never has to be held whole, so a
// long receipt costs no more memory than a short one.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

enum class Dither { Threshold, FloydSteinberg, Atkinson };

// "threshold", "floyd-steinberg", "atkinson"; nothing for any other name.
std::optional<Dither> DitherFromName(std::string_view name);
const char* DitherName(Dither method);

// Dithers grey rows (0 black .. 255 white) into packed rows of dots: bit 7 of the first byte is
// the leftmost dot, a set bit prints. Error diffusion carries the error of a row into the next
// ones, so the rows must come top to bottom; the padding bits of the last byte stay clear.
class RowDitherer {
public:
    RowDitherer(Dither method, int width, int threshold = 128);

    int width() const { return m_width; }
    int packedBytes() const { return (m_width + 7) / 8; }

    // `grey` holds width() values; `packed` receives packedBytes() bytes.
    void ditherRow(const std::uint8_t* grey, std::uint8_t* packed);

private:
    Dither m_method;
    int m_width;
    int m_threshold;
    // Error carried to this row and the two below it, with two cells of margin on each side so
    // the kernels never test the edges.
    std::vector<int> m_error[3];
};
