#pragma once

// A copy of a kept benchmark database in a temporary folder of its own, so
// that what a measurement writes never reaches the kept file (a later run
// measures the same database). The folder goes with the copy.

#include <QString>
#include <QTemporaryDir>

namespace qz::bench {

class Arbeitskopie
{
public:
    explicit Arbeitskopie(const QString &vorlage);

    QString datei() const { return m_datei; }

private:
    QTemporaryDir m_ordner;
    QString m_datei;
};

} // namespace qz::bench
