#pragma once

// The driver test page: seven fixed lines (always Chinese, whatever the interface language)
// printed through the system's print service.

#include <QString>
#include <QStringList>

#include "drivertest/print_service.h"

class QPainter;
class QPrinter;

// The job names: printed on the chosen printer, printed through the system's print dialog.
inline constexpr char kDriverTestDocName[] = "Driver Test";
inline constexpr char kDialogTestDocName[] = "Velmoria Driver test";

// The seven lines, in order (the last three are three spaces each).
const QStringList& DriverTestLines();

// Draws the lines at the left edge, the first at the top, each next one lower by the painter
// font's line spacing (height plus leading).
void DrawDriverTestLines(QPainter& painter);

// Prints `pages` identical pages on the printer `printer` names, with its page layout, copies
// and two-sided mode, as one job named `docName`. jobId 0 when nothing was printed (no printer,
// the page could not be drawn, or the print service refused the job).
PrintResult PrintDriverTest(const QPrinter& printer, const QString& docName, int pages = 1);
