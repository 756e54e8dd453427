#pragma once

#include <QString>

// A file that is written beside its target first and then takes the
// target's place, so that a failed write leaves an old file as it was.
// Not taken over, it is removed again.
namespace qz {

class Zwischendatei
{
public:
    Zwischendatei() = default;
    Zwischendatei(const Zwischendatei &) = delete;
    Zwischendatei &operator=(const Zwischendatei &) = delete;
    ~Zwischendatei();

    // An empty file in the target's folder, named after the pattern (with
    // "XXXXXX", e.g. ".Trefferliste-XXXXXX.xlsx"); false with the reason
    // when the folder does not exist or takes no file.
    bool Anlegen(const QString &ziel, const QString &muster, QString &fehler);
    const QString &Pfad() const { return m_pfad; }
    // The written file becomes the target (an existing one is replaced);
    // false with the reason.
    bool Uebernehmen(QString &fehler);

private:
    QString m_ziel;
    QString m_pfad;
};

} // namespace qz
