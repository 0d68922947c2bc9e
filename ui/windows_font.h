#pragma once

#include <QFont>
#include <QString>

// A font by its Windows face name, falling back to a metric-compatible face.
QFont WindowsFont(const QString& face, int pointSize);
