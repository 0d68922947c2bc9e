#include "tools/virtual-printer/box_drawing.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

enum Weight : std::uint8_t { None, Light, Heavy, Double };

// The arms of a line character from the middle of its cell: up, right, down, left.
struct Arms {
    Weight up = None, right = None, down = None, left = None;
};

Arms Make(const char* spec) {
    // Four letters, up right down left: '.' none, 'l' light, 'h' heavy, 'd' double.
    const auto weight = [](char c) {
        return c == 'l' ? Light : c == 'h' ? Heavy : c == 'd' ? Double : None;
    };
    return {weight(spec[0]), weight(spec[1]), weight(spec[2]), weight(spec[3])};
}

std::optional<Arms> LineArms(char16_t c) {
    struct Entry {
        char16_t c;
        const char* arms;
    };
    static constexpr Entry kEntries[] = {
        {0x2500, ".l.l"}, {0x2501, ".h.h"}, {0x2502, "l.l."}, {0x2503, "h.h."}, {0x250C, ".ll."},
        {0x250F, ".hh."}, {0x2510, "..ll"}, {0x2513, "..hh"}, {0x2514, "ll.."}, {0x2517, "hh.."},
        {0x2518, "l..l"}, {0x251B, "h..h"}, {0x251C, "lll."}, {0x2523, "hhh."}, {0x2524, "l.ll"},
        {0x252B, "h.hh"}, {0x252C, ".lll"}, {0x2533, ".hhh"}, {0x2534, "ll.l"}, {0x253B, "hh.h"},
        {0x253C, "llll"}, {0x254B, "hhhh"}, {0x2550, ".d.d"}, {0x2551, "d.d."}, {0x2552, ".dl."},
        {0x2553, ".ld."}, {0x2554, ".dd."}, {0x2555, "..ld"}, {0x2556, "..dl"}, {0x2557, "..dd"},
        {0x2558, "ld.."}, {0x2559, "dl.."}, {0x255A, "dd.."}, {0x255B, "l..d"}, {0x255C, "d..l"},
        {0x255D, "d..d"}, {0x255E, "ldl."}, {0x255F, "dld."}, {0x2560, "ddd."}, {0x2561, "l.ld"},
        {0x2562, "d.dl"}, {0x2563, "d.dd"}, {0x2564, ".dld"}, {0x2565, ".ldl"}, {0x2566, ".ddd"},
        {0x2567, "ld.d"}, {0x2568, "dl.l"}, {0x2569, "dd.d"}, {0x256A, "ldld"}, {0x256B, "dldl"},
        {0x256C, "dddd"}, {0x256D, ".ll."}, {0x256E, "..ll"}, {0x256F, "l..l"}, {0x2570, "ll.."},
        {0x2574, "...l"}, {0x2575, "l..."}, {0x2576, ".l.."}, {0x2577, "..l."},
    };
    const auto* found = std::find_if(std::begin(kEntries), std::end(kEntries),
                                     [c](const Entry& e) { return e.c == c; });
    if (found == std::end(kEntries)) {
        return std::nullopt;
    }
    return Make(found->arms);
}

// Half the width of a line of this weight, in dots: the reach of the crossing arms.
int HalfWidth(Weight w) {
    return w == Double ? 3 : w == Heavy ? 2 : w == Light ? 1 : 0;
}

// One arm from the middle to an edge, reaching `reach` dots past the middle so that it joins
// the arms across it.
void DrawArm(QPainter& painter, const QRect& cell, Weight weight, bool vertical, bool towardsEnd,
             int reach, const QColor& colour) {
    if (weight == None) {
        return;
    }
    const int middle = vertical ? cell.width() / 2 : cell.height() / 2;
    const int length = vertical ? cell.height() : cell.width();
    const int centre = length / 2;
    const int from = towardsEnd ? centre - reach : 0;
    const int to = towardsEnd ? length : centre + reach;
    // Offsets across the line and thickness of each stroke.
    std::array<std::pair<int, int>, 2> strokes{{{-1, 2}, {0, 0}}};
    if (weight == Heavy) {
        strokes[0] = {-2, 4};
    } else if (weight == Double) {
        strokes = {{{-3, 2}, {1, 2}}};
    }
    for (const auto& [offset, thickness] : strokes) {
        if (thickness == 0) {
            continue;
        }
        const QRect stroke = vertical ? QRect(middle + offset, from, thickness, to - from)
                                      : QRect(from, middle + offset, to - from, thickness);
        painter.fillRect(stroke.translated(cell.topLeft()), colour);
    }
}

bool DrawBlock(QPainter& painter, const QRect& cell, char16_t c, const QColor& colour) {
    const int w = cell.width(), h = cell.height();
    QRect part;
    if (c >= 0x2581 && c <= 0x2588) {  // lower eighths to the full block
        const int rows = h * (c - 0x2580) / 8;
        part = QRect(0, h - rows, w, rows);
    } else if (c >= 0x2589 && c <= 0x258F) {  // left seven eighths to one eighth
        part = QRect(0, 0, w * (0x2590 - c) / 8, h);
    } else if (c == 0x2580) {
        part = QRect(0, 0, w, h / 2);
    } else if (c == 0x2590) {
        part = QRect(w / 2, 0, w - w / 2, h);
    } else if (c == 0x2594) {
        part = QRect(0, 0, w, std::max(1, h / 8));
    } else if (c == 0x2595) {
        part = QRect(w - std::max(1, w / 8), 0, std::max(1, w / 8), h);
    } else if (c == 0x25A0) {
        part = QRect(w / 6, h / 2 - w / 3, w - 2 * (w / 6), 2 * (w / 3));
    } else if (c >= 0x2591 && c <= 0x2593) {
        // Shades: one dot in four, every other dot, three in four.
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const bool on = c == 0x2591   ? (x % 2 == 0 && y % 2 == 0)
                                : c == 0x2592 ? ((x + y) % 2 == 0)
                                              : !(x % 2 == 1 && y % 2 == 1);
                if (on) {
                    painter.fillRect(QRect(cell.left() + x, cell.top() + y, 1, 1), colour);
                }
            }
        }
        return true;
    } else {
        return false;
    }
    painter.fillRect(part.translated(cell.topLeft()), colour);
    return true;
}

}  // namespace

bool DrawBoxCharacter(QPainter& painter, const QRect& cell, const QString& text,
                      const QColor& colour) {
    if (text.size() != 1) {
        return false;
    }
    const char16_t c = text[0].unicode();
    if (const auto arms = LineArms(c)) {
        const int acrossVertical = std::max(HalfWidth(arms->up), HalfWidth(arms->down));
        const int acrossHorizontal = std::max(HalfWidth(arms->left), HalfWidth(arms->right));
        // A lone arm stops at the middle; one that meets others reaches across them.
        const int reachH = std::max(1, acrossVertical);
        const int reachV = std::max(1, acrossHorizontal);
        DrawArm(painter, cell, arms->up, true, false, reachV, colour);
        DrawArm(painter, cell, arms->down, true, true, reachV, colour);
        DrawArm(painter, cell, arms->left, false, false, reachH, colour);
        DrawArm(painter, cell, arms->right, false, true, reachH, colour);
        return true;
    }
    return DrawBlock(painter, cell, c, colour);
}
