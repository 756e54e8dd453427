#pragma once

// The exchange file of the general profiles (".qzx"): an XML document with
// the root "exportdaten_QUENDRA_DZS_Profil" (version "11.0") holding one
// "profil" per profile, with its values and one "felder" per column. Values
// are kept by column name; the IDs of the file only pair a profile with its
// columns. Refusals raise EAustauschdatei like the search-profile file.

#include "search/profiles/suchprofilaustausch.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace qz::search {

struct Allgemeinprofil {
    // ID, BESCHREIBUNG, BEZEICHNUNG, ART, SUCHPROFILTYP, QZ_STANDARD (a
    // missing value is absent or null)
    QVariantMap Werte;
    // per column: ID_PROFILE, CALCULATED, FORMEL, ID_N_FELDAUSWAHL_FELD,
    // NKMSTELLEN, SPALTENKUERZEL
    QList<QVariantMap> Felder;
    bool Markiert = true; // DRUCKFLAG of the pick list

    int ID() const { return Werte.value(QStringLiteral("ID")).toInt(); }
    QString Bezeichnung() const { return Werte.value(QStringLiteral("BEZEICHNUNG")).toString(); }
};

namespace Profilaustausch_Allgemein {

inline const QString Wurzel = QStringLiteral("exportdaten_QUENDRA_DZS_Profil");

// The value elements of "profil" and of "felder", in file order.
const QStringList &Profilspalten();
const QStringList &Feldspalten();

QByteArray Schreiben(const QList<Allgemeinprofil> &Profile);
// Writes through a save file: an existing file is replaced only by a
// complete one. Raises qz::Exception on failure.
void Datei_Schreiben(const QString &Dateiname, const QList<Allgemeinprofil> &Profile);

// Reads a document whole; raises EAustauschdatei (Inkompatibel: another
// root; Andere_Art: an "art" other than Art; Fehlerhaft: no XML, cut off,
// or an element of no known column).
QList<Allgemeinprofil> Lesen(const QByteArray &Daten, int Art);
QList<Allgemeinprofil> Datei_Lesen(const QString &Dateiname, int Art);

} // namespace Profilaustausch_Allgemein

} // namespace qz::search
