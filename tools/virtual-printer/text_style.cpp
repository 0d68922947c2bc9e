#include "tools/virtual-printer/text_style.h"

#include <algorithm>

QSize CellSize(const PrintStyle& style, bool fullWidth) {
    static constexpr int kWidths[] = {12, 9, 8};
    static constexpr int kHeights[] = {24, 17, 16};
    const int font = std::clamp(style.font, 0, 2);
    const int height = kHeights[font];
    const QSize cell(fullWidth ? height : kWidths[font], height);
    return style.rotated ? cell.transposed() : cell;
}

int CellAdvance(const PrintCell& cell) {
    if (cell.advance > 0) {
        return cell.advance;
    }
    return (CellSize(cell.style, cell.fullWidth).width() + cell.style.rightSpacing) *
           cell.style.widthScale;
}

int CellHeight(const PrintCell& cell) {
    return cell.advance > 0
               ? 0
               : CellSize(cell.style, cell.fullWidth).height() * cell.style.heightScale;
}

QSize LineExtent(const PrintLine& line) {
    QSize extent(0, 0);
    for (const PrintCell& cell : line.cells) {
        extent.rwidth() += CellAdvance(cell);
        extent.rheight() = std::max(extent.height(), CellHeight(cell));
    }
    return extent;
}
