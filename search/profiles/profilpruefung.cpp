/*
 * Collects the values that their database columns cannot take and words them as one message. The
 * caller passes each value to Pruefen, profile by profile, and afterwards asks Meldung; faults
 * only accumulate, so one object serves one file.
 */
#include "search/profiles/profilpruefung.h"

#include "core/eingabegrenzen.h"

#include <QFileInfo>

namespace qz::search {

Profilpruefung::Profilpruefung(fb::Database &Datenbank)
    : m_db(Datenbank)
{ }

void Profilpruefung::Pruefen(const QString &Profil, const QString &Tabelle, const QString &Spalte, const QString &Feld,
                             const QString &Wert)
{
    const QString schluessel = Tabelle + QLatin1Char('.') + Spalte;
    // The length of a column is asked from the database once and then kept under "TABELLE.SPALTE".
    auto it = m_laengen.constFind(schluessel);
    if (it == m_laengen.constEnd())
        it = m_laengen.insert(schluessel, Eingabegrenzen::Textspalte_Laenge(m_db, Tabelle, Spalte));
    const QString grund = Eingabegrenzen::Textgrund(Wert, *it);
    if (grund.isEmpty())
        return;
    // Counts a profile when the name changes, so its values must be checked in succession: faults
    // in A, A, B count 2, but A, B, A count 3. The test for an empty list counts a first profile
    // without a name too.
    if (Profil != m_letztesProfil || m_fehler.isEmpty()) {
        ++m_profile;
        m_letztesProfil = Profil;
    }
    constexpr qsizetype kName = 40;
    const QString name = Profil.size() > kName ? Profil.left(kName) + QStringLiteral("…") : Profil;
    m_fehler << QStringLiteral("Profil \"%1\", %2: %3.").arg(name, Feld, grund);
}

QString Profilpruefung::Meldung(const QString &Datei) const
{
    if (m_fehler.isEmpty())
        return QString();
    QStringList zeilen {
        QStringLiteral("Die Datei \"%1\" wird nicht importiert, es wurde kein Profil übernommen: %2 kann die "
                       "Datenbank nicht aufnehmen.")
            .arg(QFileInfo(Datei).fileName(),
                 m_profile == 1 ? QStringLiteral("1 Profil") : QStringLiteral("%1 Profile").arg(m_profile)),
        QString()};
    constexpr qsizetype kGezeigt = 20;
    for (qsizetype i = 0; i < m_fehler.size() && i < kGezeigt; ++i)
        zeilen << m_fehler[i];
    // With 23 faults, 20 are listed and this line says 3 more; with exactly 20 it is left out.
    if (m_fehler.size() > kGezeigt)
        zeilen << QStringLiteral("… und %1 weitere.").arg(m_fehler.size() - kGezeigt);
    return zeilen.join(QStringLiteral("\r\n"));
}

} // namespace qz::search
