#include "officialstats/rlp/tstatlandesamtrlpexport.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/feldwerte.h"
#include "officialstats/rlp/landesamtrlpsaetze.h"
#include "officialstats/rlp/oemtext.h"
#include "platform/data/query.h"

#include <QDir>
#include <QSaveFile>

using qz::officialstats::Feldganzzahl;
using qz::officialstats::Feldtext;
using qz::officialstats::Feldzahl;
namespace rlp = qz::officialstats::rlp;

namespace {

using Detail = TdmDBXStatistischeLandesaemter::Detail;
using RLP = TdmDBXStatistischeLandesaemter::RLP_Auswahl;

double Zahl(const qz::data::Query &q, const char *feld)
{
    return Feldzahl(q, feld).value_or(0);
}

QString Ordner(const TModulspezifische_Einstellungen &e)
{
    return QDir(e.Pfad_System).filePath(QStringLiteral("Schluesseltabellen/StatLandesamtRLP"));
}

void Fehler(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Error, qz::DialogButton::Ok);
}

} // namespace

TStatLandesamtRLPExport::TStatLandesamtRLPExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                                                 TModulspezifische_Einstellungen &einstellungen)
    : m_modul(modul)
    , m_db(datenbank)
    , m_einstellungen(einstellungen)
{ }

QString TStatLandesamtRLPExport::Dateiname(Satzart art, int quartal, const QString &jahr, const QString &ordner)
{
    QString pfad = ordner;
    Ergaenze_Backslash(pfad);
    return pfad + (art == Satzart::Baulandpreise ? QStringLiteral("bv0005.") : QStringLiteral("kwlgde."))
           + QLatin1Char('q') + QString::number(quartal) + QLatin1Char('j') + jahr.trimmed() + QStringLiteral(".txt");
}

bool TStatLandesamtRLPExport::Tabelle_Laden(Tabelle t, const QString &datei)
{
    TSchluesselliste &liste = m_tabellen[t];
    QString fehler;
    const QString pfad = QDir::toNativeSeparators(QDir(Ordner(m_einstellungen)).filePath(datei));
    switch (t) {
    case Tabelle::Parteitypen:
        if (liste.Laden_aus_Datenbank(m_db.Hauptdatenbank(), QStringLiteral("N_KAEUFER_TYP"), QStringLiteral("ID"),
                                      QStringLiteral("BEZ"), fehler))
            return true;
        Fehler(QStringLiteral("Tabelle kann nicht geladen werden. (N_KAEUFER_TYP) {") + fehler + QLatin1Char('}'));
        return false;
    case Tabelle::Gemeinden:
    case Tabelle::Groessenklassen:
        liste.Leeren();
        if (liste.Laden_aus_Textdatei(pfad, QLatin1Char('\t'), QStringLiteral("#"), fehler))
            return true;
        Fehler(QStringLiteral("Text-Datei kann nicht geladen werden. (") + pfad + QStringLiteral(") {") + fehler
               + QLatin1Char('}'));
        return false;
    case Tabelle::Erwerber:
    case Tabelle::Veraeusserer: {
        const bool erwerber = t == Tabelle::Erwerber;
        if (liste.Laden_aus_XML(pfad, erwerber ? QStringLiteral("erwerber") : QStringLiteral("veraeusserer"),
                                erwerber ? QStringLiteral("kaeufer") : QStringLiteral("verkaeufer"),
                                QStringLiteral("quendra"), QStringLiteral("ausgabe"), fehler))
            return true;
        Fehler(QStringLiteral("XML-Datei kann nicht geladen werden. (") + pfad + QStringLiteral(") {") + fehler
               + QLatin1Char('}'));
        return false;
    }
    }
    return false;
}

QString TStatLandesamtRLPExport::Nachschlagen(Tabelle t, const QString &schluessel, bool &gefunden) const
{
    QString wert;
    gefunden = false;
    const auto it = m_tabellen.find(t);
    if (it != m_tabellen.end())
        it->second.Wert_Suchen(schluessel, gefunden, wert);
    return gefunden ? wert : QString();
}

QString TStatLandesamtRLPExport::Nummer(const RLP_Landesamtvertrag &v) const
{
    return QLatin1Char('"') + v.REG_NR_STR + QLatin1Char('/') + v.REG_JAHR + QStringLiteral("\" ");
}

void TStatLandesamtRLPExport::Ermittle_Gemeinde(RLP_Landesamtvertrag &v)
{
    bool gefunden = false;
    v.Gemeinde = Nachschlagen(Tabelle::Gemeinden, v.GEMARKUNGSSCHLUESSEL, gefunden);
    if (!gefunden)
        Protokoll << Nummer(v) + QStringLiteral("Gemeinde zu Gemarkungsschlüssel \"") + v.GEMARKUNGSSCHLUESSEL
                         + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden.");
}

void TStatLandesamtRLPExport::Ermittle_Parteien(RLP_Landesamtvertrag &v, const QString &verkaeufer,
                                                const QString &kaeufer)
{
    auto code = [&](const QString &typ, Tabelle t, const QString &rolle) {
        bool gefunden = false;
        const QString bezeichnung = Nachschlagen(Tabelle::Parteitypen, typ, gefunden);
        const QString c = Nachschlagen(t, bezeichnung, gefunden);
        if (!gefunden)
            Protokoll << Nummer(v) + rolle + QStringLiteral(" \"") + bezeichnung
                             + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden.");
        return c;
    };
    v.Veraeusserer = code(verkaeufer, Tabelle::Veraeusserer, QStringLiteral("Veräußerer"));
    v.Erwerber = code(kaeufer, Tabelle::Erwerber, QStringLiteral("Erwerber"));
}

QList<int> TStatLandesamtRLPExport::Flurstuecke_Lesen(RLP_Landesamtvertrag &v)
{
    QList<int> ids;
    qz::data::Query &p = m_modul.Oeffne(Detail::Flurstuecke, v.ID);
    if (!p.eof())
        v.GEMARKUNGSSCHLUESSEL = Feldtext(p, "GEMARKUNGSSCHLUESSEL");
    for (; !p.eof(); p.next())
        ids << Feldganzzahl(p, "ID");
    m_modul.Schliesse(Detail::Flurstuecke);
    return ids;
}

void TStatLandesamtRLPExport::Zeile(QIODevice &datei, const QString &satz)
{
    const QByteArray zeile = qz::officialstats::OEM_Text(satz) + "\r\n";
    if (datei.write(zeile) != zeile.size())
        throw qz::Exception(QStringLiteral("Die Datei ") + m_e.Datei
                            + QStringLiteral(" kann nicht geschrieben werden: ") + datei.errorString());
}

void TStatLandesamtRLPExport::Zu_Breit(const RLP_Landesamtvertrag &v, const QString &feld)
{
    Protokoll << Nummer(v) + feld + QStringLiteral(" passt nicht in sein Feld, der Vertrag wird nicht ausgegeben.");
}

bool TStatLandesamtRLPExport::Ausfuehren(const Eingaben &e)
{
    m_e = e;
    const bool bauland = e.Art == Satzart::Baulandpreise;
    Quartalsgrenzen(qz::StrToInt(e.Jahr), e.Quartal, m_von, m_bis);
    m_tabellen.clear();
    if (!Tabelle_Laden(Tabelle::Parteitypen, {})
        || !Tabelle_Laden(Tabelle::Gemeinden, QStringLiteral("gemarkung_gemeinde.txt"))
        || !Tabelle_Laden(Tabelle::Groessenklassen, QStringLiteral("gemeindegroessenklassen.txt")))
        return false;
    Protokoll.clear();
    Protokoll << QStringLiteral("Ausgabe in Datei:") << e.Datei;
    Protokoll << (bauland ? QStringLiteral("Satzart RLPBaulandpreise")
                          : QStringLiteral("Satzart Landwirtschaftliche Grundstücke"));
    // the writer's party tables, before anything is written
    const QString art = bauland ? QStringLiteral("Bauland.xml") : QStringLiteral("Landwirtschaft.xml");
    if (!Tabelle_Laden(Tabelle::Erwerber, QStringLiteral("Erwerber") + art)
        || !Tabelle_Laden(Tabelle::Veraeusserer, QStringLiteral("Veraeusserer") + art))
        return false;

    QDir().mkpath(m_einstellungen.Pfad_Statistiken);
    // the file takes the place of an older one only when it is complete
    QSaveFile datei(QDir::fromNativeSeparators(e.Datei));
    if (!datei.open(QIODevice::WriteOnly))
        throw qz::Exception(QStringLiteral("Die Datei ") + e.Datei + QStringLiteral(" kann nicht angelegt werden: ")
                            + datei.errorString());
    if (bauland)
        Bauland(datei);
    else
        Landwirtschaft(datei);
    if (!datei.commit())
        throw qz::Exception(QStringLiteral("Die Datei ") + e.Datei + QStringLiteral(" kann nicht geschrieben werden: ")
                            + datei.errorString());
    qz::MessageDlg(QStringLiteral("Export abgeschlossen."), qz::MessageType::Information, qz::DialogButton::Ok);
    return true;
}

void TStatLandesamtRLPExport::Bauland(QIODevice &datei)
{
    struct Schliessen {
        TdmDBXStatistischeLandesaemter &m;
        ~Schliessen() { m.Schliesse_RLP(RLP::LandesamtRLP_Bauland); }
    } schliessen {m_modul};
    qz::data::Query &q = m_modul.Oeffne_RLP(RLP::LandesamtRLP_Bauland, m_e.GAA_Kennung, m_von, m_bis);
    for (; !q.eof(); q.next()) {
        RLP_Landesamtvertrag v;
        v.ID = Feldganzzahl(q, "ID");
        v.ART = Feldganzzahl(q, "ART");
        v.REG_NR_STR = Feldtext(q, "REG_NR_STR");
        v.REG_JAHR = Feldtext(q, "REG_JAHR");
        v.VERTRAGSDATUM = q.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate();
        v.GEMEINBEDARF_FELD_3 = Feldganzzahl(q, "GEMEINBEDARF_FELD_3");
        Flurstuecke_Lesen(v);
        Ermittle_Gemeinde(v);
        {
            const qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
            if (!u.eof()) {
                v.KAUFPREIS_BEREINIGT = Zahl(u, "KAUFPREIS_BEREINIGT");
                v.GRUNDSTUECKSFLAECHE_BEREINIGT = Zahl(u, "GRUNDSTUECKSFLAECHE_BEREINIGT");
                v.BAUW_ART_NUTZUNG = Feldganzzahl(u, "BAUW_ART_NUTZUNG");
                v.BAUWEISE = Feldganzzahl(u, "BAUWEISE");
                v.WBAUL_ENTWICKLUNGSSTUFE = Feldganzzahl(u, "WBAUL_ENTWICKLUNGSSTUFE");
            }
            m_modul.Schliesse(Detail::Unbebautes_Land);
        }
        Ermittle_Parteien(v, Feldtext(q, "VERKAEUFER_TYP"), Feldtext(q, "KAEUFER_TYP"));
        {
            qz::data::Query &r = m_modul.Oeffne(Detail::Verhaeltnisse, v.ID);
            for (; !r.eof(); r.next()) {
                v.Verhaeltnisse = true;
                if (Vergleichsform(Feldtext(r, "BEZ")) == QLatin1String("VERWANDTSCHAFT"))
                    v.Verwandtschaft = true;
            }
            m_modul.Schliesse(Detail::Verhaeltnisse);
        }
        // a sale whose kind of plot or of use cannot be coded is not delivered
        if (!rlp::Landcode(v) || !rlp::Nutzungscode(v))
            continue;
        QString feld;
        std::optional<QString> satz = rlp::Satz_Bilden(rlp::Baulandsatz(), v, feld);
        if (!satz) {
            Zu_Breit(v, feld);
            continue;
        }
        satz->replace(QLatin1Char(' '), QLatin1Char('0'));
        Zeile(datei, *satz);
    }
}

void TStatLandesamtRLPExport::Landwirtschaft(QIODevice &datei)
{
    struct Schliessen {
        TdmDBXStatistischeLandesaemter &m;
        ~Schliessen() { m.Schliesse_RLP(RLP::LandesamtRLP_Landwirtschaft); }
    } schliessen {m_modul};
    qz::data::Query &q = m_modul.Oeffne_RLP(RLP::LandesamtRLP_Landwirtschaft, m_e.GAA_Kennung, m_von, m_bis);
    for (; !q.eof(); q.next()) {
        RLP_Landesamtvertrag v;
        v.ID = Feldganzzahl(q, "ID");
        v.REG_NR_STR = Feldtext(q, "REG_NR_STR");
        v.REG_JAHR = Feldtext(q, "REG_JAHR");
        v.VERTRAGSDATUM = q.fieldByName(QStringLiteral("VERTRAGSDATUM")).value().toDate();
        v.KAUFPREIS = Zahl(q, "KAUFPREIS");
        v.GR_GESAMTFLAECHE = Zahl(q, "GR_GESAMTFLAECHE");
        const QList<int> flurstuecke = Flurstuecke_Lesen(v);
        Ermittle_Gemeinde(v);
        for (int id : flurstuecke) {
            qz::data::Query &n = m_modul.Oeffne(Detail::Nutzungen, id);
            for (; !n.eof(); n.next()) {
                const QString name = Vergleichsform(Feldtext(n, "NUTZUNGSART"));
                if (!v.Nutzungsnamen.contains(name))
                    v.Nutzungsnamen << name;
                if (rlp::Ist_Landwirtschaft(name)) {
                    const double emz = Zahl(n, "EMZ");
                    v.Flaeche += Zahl(n, "FLAECHE");
                    v.EMZ_Alle += emz;
                    (name == QLatin1String("GRÜNLAND") ? v.EMZ_Gruenland : v.EMZ_Acker) += emz;
                } else if (!name.isEmpty()) {
                    v.Andere_Nutzung = true;
                }
            }
            m_modul.Schliesse(Detail::Nutzungen);
        }
        {
            qz::data::Query &t = m_modul.Oeffne(Detail::Abweichende_Teilbereiche, v.ID);
            for (; !t.eof(); t.next()) {
                if (rlp::Ist_Landwirtschaft(Vergleichsform(Feldtext(t, "BEZ"))))
                    continue;
                v.Sonstige_Werte += Zahl(t, "WERT");
                if (!v.Andere_Nutzung)
                    v.Flaeche -= Zahl(t, "FLAECHE");
            }
            m_modul.Schliesse(Detail::Abweichende_Teilbereiche);
        }
        {
            const qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
            if (!u.eof())
                v.BR_WERT = Zahl(u, "BR_WERT");
            m_modul.Schliesse(Detail::Unbebautes_Land);
        }
        Ermittle_Parteien(v, Feldtext(q, "VERKAEUFER_TYP"), Feldtext(q, "KAEUFER_TYP"));
        // a sale without arable or grassland use is not delivered
        if (!rlp::Landnutzung(v))
            continue;
        QStringList saetze;
        QString feld;
        for (const rlp::Festsatz &s : rlp::Landwirtschaftssaetze()) {
            const std::optional<QString> satz = rlp::Satz_Bilden(s, v, feld);
            if (!satz)
                break;
            saetze << QString(*satz).replace(QLatin1Char(','), QLatin1Char('.'));
        }
        if (saetze.size() < rlp::Landwirtschaftssaetze().size()) {
            Zu_Breit(v, feld);
            continue;
        }
        for (const QString &satz : saetze)
            Zeile(datei, satz);
    }
}
