#include "tools/virtual-printer/control_lines.h"

ControlResult HandleControlLine(const std::vector<std::unique_ptr<VirtualPrinter>>& printers,
                                const QString& rawLine) {
    ControlResult result;
    QString line = rawLine.trimmed();
    if (line.isEmpty()) {
        return result;
    }
    QString target;
    if (line.startsWith(QLatin1Char('@'))) {
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        target = line.mid(1, space < 0 ? -1 : space - 1);
        line = space < 0 ? QString() : line.mid(space + 1).trimmed();
    }
    std::vector<VirtualPrinter*> chosen;
    for (const auto& printer : printers) {
        if (target.isEmpty() || printer->address() == target) {
            chosen.push_back(printer.get());
        }
    }
    if (chosen.empty()) {
        result.error = QStringLiteral("no printer at %1").arg(target);
        return result;
    }
    if (line == QLatin1String("quit")) {
        result.quit = true;
        return result;
    }
    if (line == QLatin1String("state")) {
        for (VirtualPrinter* printer : chosen) {
            result.output += QStringLiteral("%1 %2\n").arg(
                printer->address(), DescribeConditions(printer->conditions()));
        }
        return result;
    }
    for (VirtualPrinter* printer : chosen) {
        PrinterConditions changed = printer->conditions();
        if (const auto error = ApplyConditionLine(changed, line)) {
            result.error = *error;
            return result;
        }
        printer->conditions() = changed;
        printer->note(0, QStringLiteral("control"), line);
    }
    result.output = QStringLiteral("ok\n");
    return result;
}
