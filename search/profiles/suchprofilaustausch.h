#pragma once

// The search-profile exchange file (".qzx"): an XML document with the root
// "exportdaten_QUENDRA_Suchprofil" (version "11.0") that holds one "profil"
// per profile with its stored values ("felder"). Folders are not exchanged;
// the IDs of the file only pair a profile with its values.

#include "core/qzexception.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>
#include <type_traits>
#include <utility>

namespace qz::search {

struct Austauschfeld {
    QString Formular;
    QString Komponente;
    QString Wert;
};

struct Austauschprofil {
    int ID = 0;
    QString Beschreibung;
    bool Beschreibung_Null = true;
    QString Bezeichnung;
    int Art = 0;
    int Suchprofiltyp = 1;
    QList<Austauschfeld> Felder;
    bool Markiert = true; // DRUCKFLAG of the pick list
};

// A file that cannot be imported; the message is for the person.
class EAustauschdatei : public qz::Exception
{
public:
    enum class Grund { Inkompatibel, Andere_Art, Fehlerhaft };
    EAustauschdatei(Grund grund, const QString &message)
        : Exception(message)
        , m_grund(grund)
    { }
    Grund grund() const { return m_grund; }

private:
    Grund m_grund;
};

namespace Suchprofilaustausch {

inline const QString Wurzel = QStringLiteral("exportdaten_QUENDRA_Suchprofil");
inline const QString Version = QStringLiteral("11.0");
inline const QString Dateifilter = QStringLiteral("Tarnholt-Quendra Exportdateien (*.qzx);;Alle Dateien (*)");

QString Meldung_Inkompatibel();

// Hands each row of a file to the first profile whose key is the row's,
// rows and profiles in file order; a row whose key no profile has is
// dropped. One pass over each list: a file of many profiles reads in
// linear time.
template <typename Profil, typename Zeile, typename ProfilSchluessel, typename ZeilenSchluessel, typename Uebergeben>
void Zeilen_Zuordnen(QList<Profil> &Profile, const QList<Zeile> &Zeilen, ProfilSchluessel profilSchluessel,
                     ZeilenSchluessel zeilenSchluessel, Uebergeben uebergeben)
{
    QHash<std::decay_t<decltype(profilSchluessel(Profile.front()))>, qsizetype> erstes;
    for (qsizetype i = 0; i < Profile.size(); ++i) {
        auto schluessel = profilSchluessel(Profile.at(i));
        if (!erstes.contains(schluessel))
            erstes.insert(std::move(schluessel), i);
    }
    for (const Zeile &z : Zeilen)
        if (const auto it = erstes.constFind(zeilenSchluessel(z)); it != erstes.cend())
            uebergeben(Profile[*it], z);
}
QString Meldung_Andere_Art();
// The kind of a profile read from a file ("art", the element's name in any
// letter case): anything but the kind the dialog imports, an empty text or
// none at all (an absent element, Art_Pruefen({}, ...)) refuses the file.
void Art_Pruefen(const std::optional<QString> &text, int Art);

// The document of the profiles (UTF-8, indented).
QByteArray Schreiben(const QList<Austauschprofil> &Profile);
// Writes the document through a save file: an existing file is replaced
// only when the new one is complete. Raises qz::Exception on failure.
void Datei_Schreiben(const QString &Dateiname, const QList<Austauschprofil> &Profile);

// Reads a document whole before anything is used. Raises EAustauschdatei:
// Inkompatibel for another root element, Andere_Art for a profile of
// another kind than Art, Fehlerhaft for a document that is no XML, is cut
// off or holds an element of no known column.
QList<Austauschprofil> Lesen(const QByteArray &Daten, int Art);
QList<Austauschprofil> Datei_Lesen(const QString &Dateiname, int Art);

// The file operations every exchange file shares: writing through a save
// file and reading whole; both raise qz::Exception with the reason.
void Daten_Schreiben(const QString &Dateiname, const QByteArray &Daten);
QByteArray Daten_Lesen(const QString &Dateiname);

} // namespace Suchprofilaustausch

} // namespace qz::search
