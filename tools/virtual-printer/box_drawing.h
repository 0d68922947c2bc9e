#pragma once

// Box-drawing characters, block elements and shades drawn as the printer's character generator
// draws them: lines through the middle of the cell reaching its edges, so that a table of them
// comes out joined (a font's glyphs for them seldom fill a cell of the printer's size).

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

// Draws `text` in the cell when it is one such character; false (nothing drawn) otherwise.
bool DrawBoxCharacter(QPainter& painter, const QRect& cell, const QString& text,
                      const QColor& colour);
