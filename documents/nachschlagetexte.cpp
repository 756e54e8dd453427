/*
 * Reads itemised rows of the open contract and joins them into one text per call. The readers for
 * equipment and special features open their dataset, walk it and close it again, so nothing stays
 * open after them. Tabellen_oeffnen and Tabellen_schliessen instead bracket a longer stretch of
 * work by the caller, and both choose their datasets from the same table by the object type ART.
 */
#include "documents/nachschlagetexte.h"

#include "core/calcrout.h"
#include "core/qz_allgemein.h"
#include "core/vertragsregeln.h"
#include "documents/rtftext.h"
#include "lookup/tdm_text.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QStringList>

namespace qz::documents {

namespace {

QString feld(data::Query &q, const char *name)
{
    return q.fieldByName(QString::fromLatin1(name)).asString();
}

} // namespace

// Each entry pairs opening and closing with the condition for ART, so both directions use the same
// rule. ART 2 takes the land and the buildings from the first three entries, ART 9 the land and
// the heritable building right, ART 12 all three. Entries are run from top to bottom for opening
// and for closing.
const Nachschlagetexte::Gruppe Nachschlagetexte::kGruppen[] = {
    {&TDM_Text::Open_UBBL, &TDM_Text::Close_UBBL, [](int) { return true; }},
    {&TDM_Text::Open_Erbbau, &TDM_Text::Close_Erbbau, [](int art) { return art >= 7 && art <= 14; }},
    {&TDM_Text::Open_Gebaeude, &TDM_Text::Close_Gebaeude,
     [](int art) { return art == 2 || art == 5 || art == 6 || art == 8 || (art >= 10 && art <= 14); }},
    {&TDM_Text::Open_Teileigentum, &TDM_Text::Close_Teileigentum, &qz::vertragsregeln::Hat_Miteigentumsanteil},
};

void Nachschlagetexte::Tabellen_oeffnen()
{
    const int art = m_text.IBQuery_Vertragsdaten().fieldByName(QStringLiteral("ART")).asInteger();
    for (const Gruppe &g : kGruppen)
        if (g.Fuer(art))
            (m_text.*g.Oeffnen)();
}

void Nachschlagetexte::Tabellen_schliessen()
{
    // ART is read anew here, so the contract dataset must still stand on the row it had at
    // opening; on another row a different set would be closed.
    const int art = m_text.IBQuery_Vertragsdaten().fieldByName(QStringLiteral("ART")).asInteger();
    for (const Gruppe &g : kGruppen)
        if (g.Fuer(art))
            (m_text.*g.Schliessen)();
}

// The two member pointers must belong to the dataset named by abfrage. The kind is narrowed to
// quint8, so it has to lie within 0 to 255. The rows are read before the closing call, and no rows
// give an empty text.
QString Nachschlagetexte::Einrichtungen(void (TDM_Text::*oeffnen)(quint8), void (TDM_Text::*schliessen)(),
                                        const char *abfrage, int art)
{
    (m_text.*oeffnen)(quint8(art));
    QStringList l;
    data::Query &q = *m_text.Query(QString::fromLatin1(abfrage));
    for (data::Walk walk(q); !q.eof(); q.next())
        l << q.fieldByName(QStringLiteral("BEZEICHNUNG")).displayText();
    (m_text.*schliessen)();
    return l.join(QStringLiteral(", "));
}

QString Nachschlagetexte::Lese_Besondere_Einrichtungen(int art)
{
    return Einrichtungen(&TDM_Text::Open_Geb_BauteilEinrichtung, &TDM_Text::Close_Geb_BauteilEinrichtung,
                         "IBQuery_GEb_BauteilEinrichtung", art);
}

QString Nachschlagetexte::Lese_WTE_Einrichtungen(int art)
{
    return Einrichtungen(&TDM_Text::Open_WTE_BauteilEinrichtung, &TDM_Text::Close_WTE_BauteilEinrichtung,
                         "IBQuery_WTE_BauteilEinrichtung", art);
}

QString Nachschlagetexte::Lese_WTE_Einrichtungen_Wert(int art)
{
    m_text.Open_WTE_BauteilEinrichtung(quint8(art));
    data::Query &q = *m_text.Query(QStringLiteral("IBQuery_WTE_BauteilEinrichtung"));
    const QString umbruch = QStringLiteral("\\line ");
    QStringList namen;
    QString werte;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        const QString name = q.fieldByName(QStringLiteral("BEZEICHNUNG")).displayText();
        // Names are escaped here, unlike in Einrichtungen, because the result carries "\line "
        // control words and is RTF already.
        namen << RTF_Text(name);
        const double wert = double(Runden(2, q.fieldByName(QStringLiteral("WERT")).asFloat()));
        // The break goes before a value, so that the first one starts level with the first name.
        if (!werte.isEmpty())
            werte += umbruch;
        werte += Tausendertrennzeichen_Einfuegen(
                     QString::number(wert, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')), true)
                 + RTF_Text(QStringLiteral(" €"));
        // A long name is taken to wrap onto a second line, so its value gets an empty line below
        // it: a 19-character name worth 1 followed by one worth 2 gives "1,00 €", two breaks,
        // "2,00 €". The length is that of the unescaped name.
        if (name.size() > 18)
            werte += umbruch;
    }
    m_text.Close_WTE_BauteilEinrichtung();
    return namen.join(umbruch) + QLatin1Char('#') + werte + QLatin1Char('#');
}

QString Nachschlagetexte::Besonderheiten(const char *abfrage, bool mitFlaeche)
{
    // When opening fails, nothing is closed; the empty result looks the same as that of a contract
    // without such rows.
    if (!m_text.Open_Besonderheiten())
        return QString();
    data::Query &q = *m_text.Query(QString::fromLatin1(abfrage));
    QStringList l;
    for (data::Walk walk(q); !q.eof(); q.next()) {
        QString eintrag = feld(q, "BEZ");
        // Only the query for differing parts is read with this flag, as its entries carry an area
        // beside the text.
        if (mitFlaeche)
            eintrag +=
                QStringLiteral(" (") + q.fieldByName(QStringLiteral("FLAECHE")).displayText() + QStringLiteral("m²)");
        l << eintrag;
    }
    m_text.Close_Besonderheiten();
    return l.join(QStringLiteral(", "));
}

QString Nachschlagetexte::Lese_Besonderheiten()
{
    return Besonderheiten("IBQuery_Besonderheiten", false);
}

QString Nachschlagetexte::Lese_Besonderheiten_Wert()
{
    return Besonderheiten("IBQuery_Besonderheiten_Wert", false);
}

QString Nachschlagetexte::Lese_BesonderheitenVerhaeltnisse()
{
    return Besonderheiten("IBQuery_VERHAELTNISSE", false);
}

QString Nachschlagetexte::Lese_BesonderheitenVTeilbereiche()
{
    return Besonderheiten("IBQuery_ABW_TEILBEREICHE", true);
}

} // namespace qz::documents
