#include "graphics/dither.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

constexpr int kMargin = 2;

struct Spread {
    int dx;
    int dy;
    int weight;
};

// Floyd-Steinberg spreads all of the error in sixteenths; Atkinson spreads six eighths of it
// and drops the rest, which keeps highlights and shadows clean.
constexpr Spread kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
constexpr Spread kAtkinson[] = {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1}, {0, 1, 1}, {1, 1, 1}, {0, 2, 1}};

}  // namespace

std::optional<Dither> DitherFromName(std::string_view name) {
    for (const Dither method : {Dither::Threshold, Dither::FloydSteinberg, Dither::Atkinson}) {
        if (name == DitherName(method)) {
            return method;
        }
    }
    return std::nullopt;
}

const char* DitherName(Dither method) {
    switch (method) {
        case Dither::FloydSteinberg:
            return "floyd-steinberg";
        case Dither::Atkinson:
            return "atkinson";
        case Dither::Threshold:
            break;
    }
    return "threshold";
}

RowDitherer::RowDitherer(Dither method, int width, int threshold)
    : m_method(method), m_width(std::max(0, width)), m_threshold(threshold) {
    if (m_method != Dither::Threshold) {
        for (auto& row : m_error) {
            row.assign(static_cast<std::size_t>(m_width + 2 * kMargin), 0);
        }
    }
}

void RowDitherer::ditherRow(const std::uint8_t* grey, std::uint8_t* packed) {
    std::memset(packed, 0, static_cast<std::size_t>(packedBytes()));
    if (m_method == Dither::Threshold) {
        for (int x = 0; x < m_width; ++x) {
            if (grey[x] < m_threshold) {
                packed[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
            }
        }
        return;
    }
    const bool floyd = m_method == Dither::FloydSteinberg;
    const int divisor = floyd ? 16 : 8;
    int* const here = m_error[0].data() + kMargin;
    for (int x = 0; x < m_width; ++x) {
        const int value = grey[x] + here[x];
        const bool prints = value < m_threshold;
        if (prints) {
            packed[x >> 3] |= std::uint8_t(0x80 >> (x & 7));
        }
        const int error = value - (prints ? 0 : 255);
        const auto spread = [&](const auto& kernel) {
            for (const Spread& s : kernel) {
                m_error[s.dy][static_cast<std::size_t>(x + s.dx + kMargin)] +=
                    error * s.weight / divisor;
            }
        };
        if (floyd) {
            spread(kFloydSteinberg);
        } else {
            spread(kAtkinson);
        }
    }
    // The next row's error becomes this row's; the freed row starts clean at the bottom.
    std::swap(m_error[0], m_error[1]);
    std::swap(m_error[1], m_error[2]);
    std::fill(m_error[2].begin(), m_error[2].end(), 0);
}
