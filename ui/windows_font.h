#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

// A font by its Windows face name, falling back to a metric-compatible face.
QFont WindowsFont(const QString& face, int pointSize);
