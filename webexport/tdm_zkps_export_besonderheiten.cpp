// What a contract records besides its land and buildings: circumstances of
// the sale, land features sorted by the control table, deviating part
// areas, photos and documents, and its parking spaces.
#include "webexport/tdm_zkps_export.h"

#include "core/ablageordner.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/numberformat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace qz::webexport {

QString TDM_ZKPS_Export::G(double wert)
{
    return qz::text::floatToStr(wert);
}

// Runs sql with its one parameter and returns the rows, standing on the first. The query object is
// shared per SQL text, so callers using the same text share one cursor: a loop over it must not
// call a method that fetches that text again. A caller that leaves the query open lets the next
// call for the same value rewind it; one that closes it makes the next call read again.
data::Query &TDM_ZKPS_Export::Zeilen(const QString &sql, const QString &parameter, qint64 wert)
{
    // the run reads one snapshot: rows read once for a key stay valid
    auto &q = m_abfragen[sql];
    // m_abfragen[sql] creates an empty entry for a text not met before, hence the test of q before
    // its use.
    if (q && q->isActive()) {
        const auto p = m_zeilenParameter.find(sql);
        if (p != m_zeilenParameter.end() && p->second == wert) {
            q->first();
            return *q;
        }
    }
    data::Query &a = Abfrage(sql);
    a.paramByName(parameter).setAsInteger(wert);
    a.open();
    a.first();
    m_zeilenParameter[sql] = wert;
    return a;
}

data::Query &TDM_ZKPS_Export::Teilbereiche()
{
    return Zeilen(QStringLiteral("SELECT BEZ, FLAECHE, WERT_QM, WERT FROM ABW_TEILBEREICHE WHERE ID_VERTRAGSDATEN=:ID "
                                 "ORDER BY ID"),
                  QStringLiteral("ID"), Vertrag_ID);
}

// Adds up area (first) and value (second). The query stays open at the end, so
// Schreibe_Nebenflaechen can walk the same rows through Teilbereiche() without another read.
std::pair<double, double> TDM_ZKPS_Export::Summiere_Abweichende_Teilbereiche()
{
    std::pair<double, double> summe {0, 0};
    for (data::Query &q = Teilbereiche(); !q.eof(); q.next()) {
        summe.first += Zahl(q, QStringLiteral("FLAECHE"));
        summe.second += Zahl(q, QStringLiteral("WERT"));
    }
    return summe;
}

// Sorts the BESONDERHEITEN rows by their kind in the control table into record lists and running
// sums. The sums are members and are not reset here, so a second run for the same contract would
// count the rows twice.
void TDM_ZKPS_Export::Schreibe_Besonderheiten()
{
    const auto [flaeche, wert] = Summiere_Abweichende_Teilbereiche();
    if (Teilmarkt != 3)
        W(QStringLiteral("nebenflaeche_absbw"), G(wert));
    if ((Objektart == 7 || Objektart == 8 || Objektart == 9 || Objektart == 10 || Objektart == 13 || Objektart == 14)
        && Text(*IBQuery_Erbbau, QStringLiteral("KAEUFER")) == QLatin1String("1")) {
        W(QStringLiteral("l_verkaufsumstand"), QStringLiteral("Erbbaurechtsaufhebung"));
        Vertrag->Neuer_Satz(TVertrag::Liste::Kaufpreiskorrektur, Satzart::Kaufpreiskorrektur);
    }
    if (Teilmarkt != 3) {
        W(QStringLiteral("nebenflaeche"), G(flaeche));
        // The test keeps the division from running on an area of 0. A value of 5000 over an area
        // of 200 gives 25.
        if (flaeche != 0)
            W(QStringLiteral("nebenflaeche_relbw"), G(wert / flaeche));
    }
    {
        data::Query &v = Zeilen(QStringLiteral("SELECT * FROM VERHAELTNISSE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                                QStringLiteral("ID"), Vertrag_ID);
        // The names are collected first, so the query is closed again before they are tested and
        // written.
        QStringList umstaende;
        for (; !v.eof(); v.next())
            umstaende << Text(v, QStringLiteral("BEZ"));
        v.close();
        for (const QString &bez : std::as_const(umstaende))
            if (Ist_Exportierbarer_Umstand(bez))
                W(QStringLiteral("l_verkaufsumstand"), bez);
    }
    data::Query &b = Zeilen(QStringLiteral("SELECT * FROM BESONDERHEITEN WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                            QStringLiteral("ID"), Vertrag_ID);
    for (; !b.eof(); b.next()) {
        const QString bez = Text(b, QStringLiteral("BEZ"));
        const data::Field *wertfeld = Feld(b, QStringLiteral("WERT"));
        const QString anzeige = wertfeld ? wertfeld->displayText() : QString();
        const double w = Zahl(b, QStringLiteral("WERT"));
        // The kind decides list, field names and sum. An empty kind is taken as a price
        // correction; a kind that no branch below names leaves the row out of records and sums.
        const QString art = Vertrag->Lese_Steuerung_Besonderheit(bez);
        const auto satz = [&](TVertrag::Liste liste, Satzart satzart, const char *bezFeld, const char *wertFeld) {
            TBaseClass &s = Vertrag->Neuer_Satz(liste, satzart);
            s.Setze_Wert(QString::fromLatin1(bezFeld), bez);
            s.Setze_Wert(QString::fromLatin1(wertFeld), anzeige);
            // With a plain return of s, auto would deduce a copy, and l_wertrelevant below would
            // be set on that copy instead of on the record in the list.
            return std::ref(s);
        };
        if (art == QLatin1String("zeitwert")) {
            satz(TVertrag::Liste::ZW_BesondereEinrichtung_HG, Satzart::ZW_BesondereEinrichtung_HG,
                 "l_zw_besondere_einrichtung_hg", "zw_besondere_einrichtung_hg_wert");
            Summe_ZW_Einrichtungen += w;
        } else if (art == QLatin1String("rechte_belastungen")) {
            TBaseClass &s = satz(TVertrag::Liste::RechteBelastungen, Satzart::RechteBelastungen, "l_rechte_belastungen",
                                 "rechte_wert");
            // The sign of the value picks the key: 2500 gives 1, -2500 gives 0, and exactly 0
            // gives 2.
            s.Setze_Wert(QStringLiteral("l_wertrelevant"), w > 0   ? QStringLiteral("1")
                                                           : w < 0 ? QStringLiteral("0")
                                                                   : QStringLiteral("2"));
            Summe_Rechte += w;
        } else if (art == QLatin1String("kaufpreiskorrektur") || art.isEmpty()) {
            satz(TVertrag::Liste::Kaufpreiskorrektur, Satzart::Kaufpreiskorrektur, "l_kaufpreiskorrektur",
                 "kaufpreiskorrektur_wert");
            Summe_Kaufpreiskorrekturen += w;
            // For a row without a kind the name is searched for the maintenance reserve, in either
            // spelling. The value then goes out twice: in the correction record and as a field of
            // its own.
            if (art.isEmpty()
                && (bez.contains(QLatin1String("Instandhaltungsruecklage"))
                    || bez.contains(QStringLiteral("Instandhaltungsrücklage"))))
                F(QStringLiteral("instandhaltungsruecklage"), b, QStringLiteral("WERT"));
        } else if (art == QLatin1String("besondere_bauteile")) {
            satz(TVertrag::Liste::Bes_bauteile_hg, Satzart::Bes_bauteile_hg, "l_bes_bauteile_hg",
                 "bes_bauteile_hg_wert");
            Summe_Bauteile_HG += w;
        } else if (art == QLatin1String("hausanschluss")) {
            satz(TVertrag::Liste::Hausanschluss_HG, Satzart::Hausanschluss_HG, "l_hausanschluss",
                 "hausanschluss_hg_wert");
            Summe_Hausanschluesse += w;
        }
    }
    b.close();
    W(QStringLiteral("summe_rechte_belastungen"), G(Summe_Rechte));
    W(QStringLiteral("kaufpreiskorrektur"), G(Summe_Kaufpreiskorrekturen));
    if (Teilmarkt != 3 && Teilmarkt != 9 && Teilmarkt != 10 && Teilmarkt != 13 && Teilmarkt != 18 && Objektart != 1
        && Objektart != 4) {
        W(QStringLiteral("bes_bauteile_hg"), G(Summe_Bauteile_HG));
        W(QStringLiteral("hausanschluss_hg"), G(Summe_Hausanschluesse));
    }
}

// The list is created before the rows are read, so a contract without part areas still gets an
// empty one. For Teilmarkt 3 nothing is created.
void TDM_ZKPS_Export::Schreibe_Nebenflaechen()
{
    if (Teilmarkt == 3)
        return;
    Vertrag->Erzeuge_Liste(TVertrag::Liste::Nebenflaechen_Liste);
    data::Query &q = Teilbereiche();
    for (; !q.eof(); q.next()) {
        TBaseClass &s = Vertrag->Neuer_Satz(TVertrag::Liste::Nebenflaechen_Liste, Satzart::Nebenflaechen_Liste);
        for (const auto &[feld, spalte] :
             {std::pair {"nebenflaeche_text", "BEZ"}, std::pair {"nebenflaeche_flaeche", "FLAECHE"},
              std::pair {"nebenflaeche_rel_bodenwert", "WERT_QM"}, std::pair {"nebenflaeche_abs_bodenwert", "WERT"}}) {
            const data::Field *f = Feld(q, QString::fromLatin1(spalte));
            s.Setze_Wert(QString::fromLatin1(feld), f ? f->displayText() : QString());
        }
    }
    q.close();
}

// Returns a name not yet taken in Exportordner without creating the file. A type ".jpg" gives the
// ending "jpg"; a type without letters or digits gives a name with no ending.
QString TDM_ZKPS_Export::Fotodateiname(const QString &typ)
{
    // only letters and digits of the stored type: no part of it can lead
    // out of the export folder
    QString endung = typ;
    endung.remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")));
    // a counter of the run, past every file that already lies in the folder
    QString name;
    // The counter rises before each try and is not set back when a photo fails later, so the
    // numbers of a run differ but may have gaps.
    do {
        name = QStringLiteral("quendra_foto_%1").arg(++m_fotos);
        if (!endung.isEmpty())
            name += QLatin1Char('.') + endung;
    } while (QFileInfo::exists(QDir(Exportordner).filePath(name)));
    return name;
}

void TDM_ZKPS_Export::Schreibe_Fotos()
{
    TBaseClassList &liste = Vertrag->Erzeuge_Liste(TVertrag::Liste::Foto);
    data::Query &q = Zeilen(QStringLiteral("SELECT * FROM ZUS_OBJEKTE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                            QStringLiteral("ID"), Vertrag_ID);
    for (; !q.eof(); q.next()) {
        // The record stays outside the list until its file is in place; on continue the unique_ptr
        // discards it.
        auto foto = std::make_unique<TBaseClass>(Satzart::Foto, m_tabellen);
        foto->Setze_Wert(QStringLiteral("bezeichnung"), Text(q, QStringLiteral("BEZ")));
        const QString name = Fotodateiname(Text(q, QStringLiteral("TYP")));
        const QString ziel = QDir(Exportordner).filePath(name);
        bool da = false;
        if (Zahl(q, QStringLiteral("EXTERN")) != 0) {
            // a stored path leads to a file of the office's folders only
            const QString quelle = Text(q, QStringLiteral("PFAD"));
            // The copy runs only after the folder test has passed. canonicalFilePath() resolves
            // links and is empty for a file that does not exist, so the copy then fails and the
            // photo is left out. QFile::copy does not overwrite, which is why ziel has to be a
            // free name.
            da = qz::Ablageordner::Liegt_In_Einem(quelle, Erlaubte_Ordner)
                 && QFile::copy(QFileInfo(quelle).canonicalFilePath(), ziel);
        } else {
            QFile f(ziel);
            const data::Field *objekt = Feld(q, QStringLiteral("OBJEKT"));
            // write() returns -1 on failure, so an empty object counts as success and leaves a
            // file of 0 bytes.
            da = f.open(QIODevice::WriteOnly) && f.write(objekt ? objekt->asBytes() : QByteArray()) >= 0;
        }
        // a missing or unreadable file leaves only this photo out
        if (!da)
            continue;
        foto->Setze_Wert(QStringLiteral("file"), name);
        liste.Add(std::move(foto));
    }
    q.close();
}

// --- parking spaces ------------------------------------------------------------------------------------------

data::Query &TDM_ZKPS_Export::Open_Stellplaetze()
{
    return Zeilen(QStringLiteral("SELECT * FROM STELLPLAETZE WHERE ID_VERTRAGSDATEN=:ID ORDER BY ID"),
                  QStringLiteral("ID"), Vertrag_ID);
}

// Maps the stored kind to the wording of the export. Teilmarkt 16 looks at the form of ownership
// first and then searches the kind for key words from top to bottom, so "TG-Stellplatz" ends as
// "Einstellplatz Tiefgarage". Teilmarkt 5 replaces just the plain word garage; elsewhere the kind
// goes out as stored.
QString TDM_ZKPS_Export::Stellplatzart(const QString &art, const QString &eigentumsform, int teilmarkt)
{
    const QString a = art.trimmed();
    const QString klein = a.toLower();
    if (teilmarkt == 16) {
        if (eigentumsform == QLatin1String("Normaleigentum"))
            return QStringLiteral("Garage außerhalb des Hauptgrundstück");
        if (klein.contains(QStringLiteral("außenstellplatz")))
            return QStringLiteral("Stellplatz");
        if (klein.contains(QLatin1String("garage")))
            return QStringLiteral("Garage auf dem Hauptgrundstück");
        if (klein.contains(QLatin1String("tg-stellplatz")))
            return QStringLiteral("Einstellplatz Tiefgarage");
        return a;
    }
    if (teilmarkt == 5)
        return klein == QLatin1String("garage") ? QStringLiteral("Garage auf dem Hauptgrundstück") : a;
    return art;
}

void TDM_ZKPS_Export::Schreibe_Stellplaetze()
{
    data::Query &q = Open_Stellplaetze();
    double summe = 0;
    int anzahl = 0;
    for (; !q.eof(); q.next()) {
        const QString art = Text(q, QStringLiteral("ART"));
        auto s = std::make_unique<TBaseClass>(Satzart::Garagen_stellplaetze_hg, m_tabellen);
        // Under Teilmarkt 16 the form of ownership alone can yield a text, so the skip below tests
        // the stored kind and not this result.
        s->Setze_Wert(QStringLiteral("l_garagen_stellplaetze_hg"),
                      Stellplatzart(art, Text(q, QStringLiteral("EIGENTUMSFORM")), Teilmarkt));
        // a space without kind is not written
        if (art.trimmed().isEmpty())
            continue;
        const data::Field *wert = Feld(q, QStringLiteral("WERT"));
        s->Setze_Wert(QStringLiteral("garagen_stellplaetze_wert"), wert ? wert->displayText().trimmed() : QString());
        s->Setze_Wert(QStringLiteral("garagen_stellplaetze_entn"), Text(q, QStringLiteral("EIGENTUMSFORM")).trimmed());
        // The list is requested once a record is ready, so a contract without usable spaces gets
        // none from here. The repeated call relies on Erzeuge_Liste keeping the records already
        // added.
        Vertrag->Erzeuge_Liste(TVertrag::Liste::Garagen_stellplaetze_hg).Add(std::move(s));
        summe += Zahl(q, QStringLiteral("WERT"));
        ++anzahl;
    }
    q.close();
    // A sum of 0 writes no share, while the count below is written as soon as one space has a
    // kind, even if it has no value.
    if (summe != 0)
        W(QStringLiteral("preisanteil"), G(summe));
    if (anzahl > 0) {
        W(QStringLiteral("anzahl_stellplaetze_garagen"), QString::number(anzahl));
        W(QStringLiteral("anzahl_garage_hg"), QString::number(anzahl));
    }
}

// Forms the same sum as Schreibe_Stellplaetze, again without spaces that lack a kind, but builds
// no records. It writes preisanteil as a side effect and returns 0 when no space counts.
double TDM_ZKPS_Export::Ermittle_Preisanteil_Stellplaetze()
{
    data::Query &q = Open_Stellplaetze();
    double summe = 0;
    for (; !q.eof(); q.next())
        if (!Text(q, QStringLiteral("ART")).trimmed().isEmpty())
            summe += Zahl(q, QStringLiteral("WERT"));
    q.close();
    if (summe != 0)
        W(QStringLiteral("preisanteil"), G(summe));
    return summe;
}

// Counts main buildings whatever they are called, and other buildings unless the designation
// contains garage or carport. A main building "Wohnhaus mit Garage" and a separate "Carport" give
// 1. A HAUPTGEBAEUDE value other than 1, 0 or empty does not count.
void TDM_ZKPS_Export::Zaehle_Gebaeude_OGA()
{
    if (Teilmarkt == 10 || !IBQuery_Gebaeude->isActive()
        || !(Objektart == 1 || Objektart == 2 || Teilmarkt == 4 || Teilmarkt == 5 || Teilmarkt == 8))
        return;
    int anzahl = 0;
    data::Query &g = *IBQuery_Gebaeude;
    for (data::Walk walk(g); !g.eof(); g.next()) {
        const QString haupt = Text(g, QStringLiteral("HAUPTGEBAEUDE"));
        const QString bez = Text(g, QStringLiteral("BEZEICHNUNG")).toLower();
        if (haupt == QLatin1String("1"))
            ++anzahl;
        else if ((haupt.isEmpty() || haupt == QLatin1String("0")) && !bez.contains(QLatin1String("garage"))
                 && !bez.contains(QLatin1String("carport")))
            ++anzahl;
    }
    // Other steps read the current row of this shared query, so it is left on the first building.
    g.first();
    W(QStringLiteral("OGA_anzahlgebaeude"), QString::number(anzahl));
}

} // namespace qz::webexport
