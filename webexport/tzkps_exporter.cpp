/*
 * Drives one export run by passing settings and contract ids to the data module and collecting the
 * records it builds. Announcing ids only prepares reading; Lese_Vertrag must run for each wanted
 * contract before Erzeuge_Exportdatei, which writes the records gathered so far.
 */
#include "webexport/tzkps_exporter.h"

#include "webexport/tausgabe_zkps.h"
#include "webexport/tdm_zkps_export.h"

#include <QDir>

namespace qz::webexport {

TZKPS_Exporter::TZKPS_Exporter(qz::Datenbankdienst &datenbank, const QString &zielordner, bool auswahl,
                               const QStringList &ablageordner)
    : m_dm(std::make_unique<TDM_ZKPS_Export>(datenbank))
{
    QString ordner = QDir::fromNativeSeparators(zielordner);
    // The folder gets a trailing slash, but an empty one stays empty, since "/" would mean the
    // root directory.
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    m_dm->Exportordner = ordner;
    m_dm->Mit_Fotos = auswahl;
    m_dm->Erlaubte_Ordner = ablageordner;
}

TZKPS_Exporter::~TZKPS_Exporter() = default;

void TZKPS_Exporter::Vertraege_Ankuendigen(const QStringList &ids)
{
    std::vector<int> liste;
    liste.reserve(size_t(ids.size()));
    for (const QString &id : ids)
        liste.push_back(id.toInt());
    m_dm->Vertraege_Ankuendigen(liste);
}

void TZKPS_Exporter::Lese_Vertrag(int id)
{
    m_vertraege.push_back(m_dm->Erzeuge_Vertrag(id));
}

void TZKPS_Exporter::Erzeuge_Exportdatei(const QString &datei)
{
    TAusgabe_ZKPS ausgabe;
    ausgabe.Dateiname = datei;
    ausgabe.Erzeuge_Exportdatei(m_vertraege);
}

QStringList TZKPS_Exporter::Ausgelassen() const
{
    return m_dm->Ausgelassen;
}

} // namespace qz::webexport
