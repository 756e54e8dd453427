#include "officialstats/stateoffices/tlandesamtexport.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/utilsstrings.h"
#include "officialstats/common/dateinamen.h"
#include "officialstats/common/tdmdbxstatistischelandesaemter.h"
#include "officialstats/datml/feldwerte.h"
#include "officialstats/stateoffices/landesamtvertrag.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/excel/arbeitsmappe.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace la = qz::officialstats::landesamt;
using qz::officialstats::Feldganzzahl;
using qz::officialstats::Feldtext;
using qz::officialstats::Feldzahl;

namespace {

using Auswahl = TdmDBXStatistischeLandesaemter::Auswahl;
using Detail = TdmDBXStatistischeLandesaemter::Detail;
using Land = la::Land;

struct Tabellenquelle {
    const char *datei, *basis, *element, *wert;
};

QByteArray Cp1252(const QString &text)
{
    QByteArray b;
    b.reserve(text.size());
    for (QChar c : text) {
        const int z = qz::win1252Byte(c);
        b.append(z < 0 ? '?' : char(z));
    }
    return b;
}

Auswahl Auswahl_Von(Land land, bool bauland)
{
    switch (land) {
    case Land::Sachsen: return bauland ? Auswahl::Sachsen_Bauland : Auswahl::Sachsen_Landwirtschaft;
    case Land::MV: return bauland ? Auswahl::MV_Bauland : Auswahl::MV_Landwirtschaft;
    case Land::Thueringen: break;
    }
    return bauland ? Auswahl::Thueringen_Bauland : Auswahl::Thueringen_Landwirtschaft;
}

bool Ist_Verwandtschaftsverkauf(const QString &bez)
{
    return Vergleichsform(bez) == QLatin1String("VERWANDTSCHAFTSVERKAUF");
}

} // namespace

TLandesamtExport::TLandesamtExport(TdmDBXStatistischeLandesaemter &modul, qz::Datenbankdienst &datenbank,
                                   TModulspezifische_Einstellungen &einstellungen)
    : m_modul(modul)
    , m_db(datenbank)
    , m_einstellungen(einstellungen)
{ }

TLandesamtExport::~TLandesamtExport() = default;

QString TLandesamtExport::Schluesselordner(Land land)
{
    switch (land) {
    case Land::Sachsen: return QStringLiteral("StatLandesamtSachsen");
    case Land::MV: return QStringLiteral("StatLandesamtMV");
    case Land::Thueringen: break;
    }
    return QStringLiteral("StatLandesamtThueringen");
}

QString TLandesamtExport::Dateiname(const Eingaben &e, const QString &ordner, const QDate &heute)
{
    const bool bauland = e.Art == Satzart::Bauland;
    QString name = bauland ? QStringLiteral("ub") : QStringLiteral("lf");
    if (e.Bundesland == Land::Thueringen)
        name = la::Text(qz::officialstats::Ohne_Pfadzeichen(e.Angaben.GAA_Text), 2) + name;
    if (e.Bundesland == Land::MV)
        name += QLatin1Char('_');
    name += heute.toString(QStringLiteral("ddMMyyyy"));
    name += e.Bundesland == Land::MV ? QStringLiteral(".xls") : QStringLiteral(".txt");
    return QDir(ordner).filePath(name);
}

bool TLandesamtExport::Schluesseltabellen_Laden(bool bauland)
{
    static const std::map<Tabelle, Tabellenquelle> quellen = {
        {Tabelle::Gemarkung, {"Gemarkungsschluessel.xml", "gemarkungen", "gemarkung", "ausgabe"}},
        {Tabelle::Gemeinde, {"Gemeindeschluessel.xml", "gemarkungen", "gemarkung", "art"}},
        {Tabelle::Bauland_Parteien, {"VeraeussererBauland.xml", "veraeusserer", "verkaeufer", "ausgabe"}},
        {Tabelle::Verkaeufer, {"VeraeussererLandwirtsch.xml", "veraeusserer", "verkaeufer", "ausgabe"}},
        {Tabelle::Erwerber, {"ErwerberLandwirtsch.xml", "erwerber", "kaeufer", "ausgabe"}},
        {Tabelle::Freitext3, {"FreiText3.xml", "freitext3", "eintrag", "ausgabe"}},
    };
    using T = Tabelle;
    QList<Tabelle> folge;
    switch (m_e.Bundesland) {
    case Land::Sachsen:
        folge = bauland ? QList<T> {T::Gemarkung, T::Parteitypen, T::Bauland_Parteien}
                        : QList<T> {T::Gemarkung, T::Verkaeufer, T::Erwerber, T::Freitext3, T::Parteitypen};
        break;
    case Land::MV:
        folge = bauland
                    ? QList<T> {T::Gemeinde, T::Parteitypen, T::Bauland_Parteien}
                    : QList<T> {T::Gemarkung, T::Gemeinde, T::Verkaeufer, T::Erwerber, T::Freitext3, T::Parteitypen};
        break;
    case Land::Thueringen:
        folge = bauland ? QList<T> {T::Gemarkung, T::Parteitypen, T::Bauland_Parteien}
                        : QList<T> {T::Gemarkung, T::Verkaeufer, T::Erwerber, T::Parteitypen, T::Freitext3};
        break;
    }
    m_tabellen.clear();
    const QDir ordner(QDir(m_einstellungen.Pfad_System)
                          .filePath(QStringLiteral("Schluesseltabellen/") + Schluesselordner(m_e.Bundesland)));
    for (Tabelle t : folge) {
        TSchluesselliste &liste = m_tabellen[t];
        QString fehler;
        if (t == Tabelle::Parteitypen) {
            if (!liste.Laden_aus_Datenbank(m_db.Hauptdatenbank(), QStringLiteral("N_KAEUFER_TYP"), QStringLiteral("ID"),
                                           QStringLiteral("BEZ"), fehler)) {
                qz::MessageDlg(QStringLiteral("Tabelle kann nicht geladen werden. (N_KAEUFER_TYP) {") + fehler
                                   + QLatin1Char('}'),
                               qz::MessageType::Error, qz::DialogButton::Ok);
                return false;
            }
            continue;
        }
        const Tabellenquelle &q = quellen.at(t);
        const QString datei = QDir::toNativeSeparators(ordner.filePath(QString::fromLatin1(q.datei)));
        if (!liste.Laden_aus_XML(datei, QString::fromLatin1(q.basis), QString::fromLatin1(q.element),
                                 QStringLiteral("quendra"), QString::fromLatin1(q.wert), fehler)) {
            qz::MessageDlg(QStringLiteral("XML-Datei kann nicht geladen werden. (") + datei + QStringLiteral(") {")
                               + fehler + QLatin1Char('}'),
                           qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
    }
    return true;
}

bool TLandesamtExport::Nachschlagen(Tabelle t, const QString &schluessel, QString &wert) const
{
    wert.clear();
    const auto it = m_tabellen.find(t);
    if (it == m_tabellen.end())
        return false;
    bool gefunden = false;
    it->second.Wert_Suchen(schluessel, gefunden, wert);
    if (!gefunden)
        wert.clear();
    return gefunden;
}

QString TLandesamtExport::Parteicode(const QString &typ, Tabelle parteien, QString &bezeichnung) const
{
    Nachschlagen(Tabelle::Parteitypen, typ, bezeichnung);
    QString code;
    Nachschlagen(parteien, bezeichnung, code);
    return code;
}

void TLandesamtExport::Vertrag_Lesen(const qz::data::Query &q, bool bauland, Landesamtvertrag &v)
{
    v.ID = Feldganzzahl(q, "ID");
    v.ART = Feldganzzahl(q, "ART");
    v.REG_NR_STR = Feldtext(q, "REG_NR_STR");
    v.REG_JAHR = Feldtext(q, "REG_JAHR");
    if (const qz::data::Field *f = q.findField(QStringLiteral("VERTRAGSDATUM")); f && !f->isNull())
        v.VERTRAGSDATUM = f->value().toDate();
    v.KAUFPREIS = la::Ganzzahl(Feldzahl(q, "KAUFPREIS").value_or(0));
    v.GR_GESAMTFLAECHE = la::Ganzzahl(Feldzahl(q, "GR_GESAMTFLAECHE").value_or(0));
    v.VERKAEUFER_TYP = Feldtext(q, "VERKAEUFER_TYP");
    v.KAEUFER_TYP = Feldtext(q, "KAEUFER_TYP");
    v.GEMEINBEDARF_FELD_1 = Feldganzzahl(q, "GEMEINBEDARF_FELD_1");
    v.GEMEINBEDARF_FELD_3 = Feldganzzahl(q, "GEMEINBEDARF_FELD_3");
    v.GR_ORTSNAME = Feldtext(q, "GR_ORTSNAME");

    if (bauland) {
        const qz::data::Query &u = m_modul.Oeffne(Detail::Unbebautes_Land, v.ID);
        v.WBAUL_ENTWICKLUNGSSTUFE = Feldganzzahl(u, "WBAUL_ENTWICKLUNGSSTUFE");
        v.BAUW_TYP = Feldganzzahl(u, "BAUW_TYP");
        v.BAUW_ART_NUTZUNG = Feldganzzahl(u, "BAUW_ART_NUTZUNG");
        v.BAUWEISE = Feldganzzahl(u, "BAUWEISE");
        v.BAUW_TYP_leer = !Feldzahl(u, "BAUW_TYP");
        v.BAUW_ART_NUTZUNG_leer = !Feldzahl(u, "BAUW_ART_NUTZUNG");
        m_modul.Schliesse(Detail::Unbebautes_Land);
    }

    QList<int> flurstuecke;
    {
        qz::data::Query &p = m_modul.Oeffne(Detail::Flurstuecke, v.ID);
        if (!p.eof()) {
            v.GEMARKUNG = Feldtext(p, "GEMARKUNG");
            v.FLUR = Feldtext(p, "FLUR");
            v.FLURSTUCK_1 = Feldtext(p, "FLURSTUCK_1");
            if (const qz::data::Field *f = p.findField(QStringLiteral("FLURSTUCK_2")); f && !f->isNull())
                v.FLURSTUCK_2 = f->value().toString();
        }
        for (; !p.eof(); p.next())
            flurstuecke << Feldganzzahl(p, "ID");
        m_modul.Schliesse(Detail::Flurstuecke);
    }
    if (!bauland) {
        double flaeche = 0, emz = 0;
        for (int id : flurstuecke) {
            qz::data::Query &n = m_modul.Oeffne(Detail::Nutzungen, id);
            for (; !n.eof(); n.next()) {
                if (Feldganzzahl(n, "AZ") < 1 && Feldganzzahl(n, "GZ") < 1 && Feldganzzahl(n, "EMZ") < 1)
                    continue;
                flaeche += Feldzahl(n, "FLAECHE").value_or(0);
                emz += Feldzahl(n, "EMZ").value_or(0);
            }
            m_modul.Schliesse(Detail::Nutzungen);
        }
        v.Flaeche = la::Ganzzahl(flaeche);
        v.Ertragsmesszahl = la::Ganzzahl(emz);
    }

    {
        qz::data::Query &r = m_modul.Oeffne(Detail::Verhaeltnisse, v.ID);
        for (; !r.eof(); r.next())
            if (Ist_Verwandtschaftsverkauf(Feldtext(r, "BEZ")))
                v.Verwandtschaftsverkauf = true;
        m_modul.Schliesse(Detail::Verhaeltnisse);
    }
    {
        qz::data::Query &d = m_modul.Oeffne(Detail::Freie_Definition, v.ID);
        if (!d.eof()) {
            v.FREI_TEXT_1 = Feldtext(d, "FREI_TEXT_1");
            v.FREI_TEXT_2 = Feldtext(d, "FREI_TEXT_2");
            if (const qz::data::Field *f = d.findField(QStringLiteral("FREI_TEXT_3")); f && !f->isNull())
                v.FREI_TEXT_3 = f->value().toString();
        }
        m_modul.Schliesse(Detail::Freie_Definition);
    }
}

bool TLandesamtExport::Codes_Ermitteln(Landesamtvertrag &v, bool bauland)
{
    const Land land = m_e.Bundesland;
    const QString nr = QLatin1Char('"') + v.REG_NR_STR + QLatin1Char('/') + v.REG_JAHR + QLatin1Char('"');
    bool gueltig = true;
    auto ort = [&](Tabelle t, const QString &schluessel, QString &wert, const QString &was) {
        if (!Nachschlagen(t, schluessel, wert)) {
            Protokoll << nr + QLatin1Char(' ') + was + QStringLiteral(" \"") + schluessel
                             + QStringLiteral("\" konnte in Schlüsseltabelle nicht gefunden werden.");
            gueltig = false;
        }
    };
    if (bauland) {
        if (!(v.ART == 1 || (v.ART == 3 && v.WBAUL_ENTWICKLUNGSSTUFE >= 5 && v.WBAUL_ENTWICKLUNGSSTUFE <= 8)))
            return false;
        if (land == Land::MV)
            ort(Tabelle::Gemeinde, v.GR_ORTSNAME, v.Gemeindeschluessel, QStringLiteral("Gemeindeschlüssel"));
        else
            ort(Tabelle::Gemarkung, v.GEMARKUNG, v.Gemarkung, QStringLiteral("Gemarkung"));
        const std::optional<QString> grundstueck = la::Art_des_Grundstuecks(v, land);
        v.Art_Grundstueck = grundstueck.value_or(QString());
        gueltig = gueltig && grundstueck;
        const std::optional<QString> baugebiet = la::Art_des_Baugebiets(v);
        v.Art_Baugebiet = baugebiet.value_or(QString());
        if (!baugebiet) {
            gueltig = false;
            if (land != Land::Thueringen) {
                Protokoll << nr + QStringLiteral(" Art des Baugebiets kann nicht ermittelt werden.");
                if (v.BAUW_ART_NUTZUNG_leer)
                    Protokoll << nr + QStringLiteral(" Bauweise: Art der baul. Nutzung ist leer.");
                if (v.BAUW_TYP_leer)
                    Protokoll << nr + QStringLiteral(" Bauweise: Typ ist leer.");
            }
        }
        QString bezeichnung;
        v.Veraeusserer = Parteicode(v.VERKAEUFER_TYP, Tabelle::Bauland_Parteien, bezeichnung);
        v.Erwerber = Parteicode(v.KAEUFER_TYP, Tabelle::Bauland_Parteien, bezeichnung);
        return gueltig && !v.Veraeusserer.isEmpty() && !v.Erwerber.isEmpty();
    }

    // agricultural land: sales between relatives (and in Thuringia the
    // contracts of the compensation act) are left out silently
    if (v.Verwandtschaftsverkauf)
        return false;
    if (land == Land::Thueringen && Vergleichsform(v.FREI_TEXT_1) == QLatin1String("EALG"))
        return false;
    if (land == Land::MV)
        ort(Tabelle::Gemeinde, v.GR_ORTSNAME, v.Gemeindeschluessel, QStringLiteral("Gemeindeschlüssel"));
    ort(Tabelle::Gemarkung, v.GEMARKUNG, v.Gemarkung, QStringLiteral("Gemarkung"));
    QString bezeichnung;
    v.Veraeusserer = Parteicode(v.VERKAEUFER_TYP, Tabelle::Verkaeufer, bezeichnung);
    gueltig = gueltig && !v.Veraeusserer.isEmpty();
    v.Erwerber = Parteicode(v.KAEUFER_TYP, Tabelle::Erwerber, bezeichnung);
    if (v.Erwerber.isEmpty()) {
        gueltig = false;
        if (land != Land::Thueringen)
            Protokoll << bezeichnung + QStringLiteral(": In Liste_Erwerber nicht vorhanden");
    }
    if (!v.FREI_TEXT_3) {
        if (land == Land::Thueringen)
            return false;
        v.Grundstuecksart = QStringLiteral("9");
    } else {
        Nachschlagen(Tabelle::Freitext3, *v.FREI_TEXT_3, v.Grundstuecksart);
        if (v.Grundstuecksart.isEmpty()) {
            gueltig = false;
            if (land != Land::Thueringen)
                Protokoll << *v.FREI_TEXT_3 + QStringLiteral(": In Liste_FreiText nicht vorhanden");
        }
    }
    return gueltig;
}

bool TLandesamtExport::Ueberschreiben(const QString &datei) const
{
    return qz::MessageDlg(QStringLiteral("Die Datei ") + datei + QStringLiteral(" existiert bereits.\n")
                              + QStringLiteral("Soll diese überschrieben werden?"),
                          qz::MessageType::Information, qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

void TLandesamtExport::Schritt()
{
    if (Fortschritt_Schritt)
        Fortschritt_Schritt();
}

QString TLandesamtExport::Ausfuehren(const Eingaben &e)
{
    m_e = e;
    const bool bauland = e.Art == Satzart::Bauland;
    const int jahr = qz::StrToInt(e.Jahr);
    if (bauland)
        la::Ermittle_Zeitraum_Quartal(e.Bundesland, jahr, e.Quartal, m_von, m_bis);
    else
        la::Ermittle_Zeitraum_Jahr(jahr, m_von, m_bis);
    m_heute = Heute.value_or(QDate::currentDate());
    const QString datei = QDir::toNativeSeparators(Dateiname(e, m_einstellungen.Pfad_Statistiken, m_heute));

    if (!Schluesseltabellen_Laden(bauland))
        return {};
    Protokoll.clear();
    Protokoll << QStringLiteral("Ausgabe in Datei:") << datei;
    QDir().mkpath(m_einstellungen.Pfad_Statistiken);
    return e.Bundesland == Land::MV ? Mappe(datei, bauland) : Textdatei(datei, bauland);
}

QString TLandesamtExport::Textdatei(const QString &datei, bool bauland)
{
    // a second run of the day asks before it replaces the first one's file
    if (QFileInfo::exists(datei) && !Ueberschreiben(datei))
        return {};
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw qz::Exception(QStringLiteral("Die Datei ") + datei + QStringLiteral(" kann nicht angelegt werden: ")
                            + f.errorString());
    const Auswahl auswahl = Auswahl_Von(m_e.Bundesland, bauland);
    TdmDBXStatistischeLandesaemter::Kriterien k;
    k.Kennung = m_e.GAA_Kennung;
    k.Abgeschlossen = m_e.Gesperrte;
    k.Differenz = m_e.Differenz;
    k.Von = m_von;
    k.Bis = m_bis;
    const int anzahl = m_modul.Zaehle(auswahl, k);
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(anzahl);

    QStringList geliefert;
    std::exception_ptr fehler;
    try {
        qz::data::Query &q = m_modul.Oeffne(auswahl, k);
        for (; !q.eof(); q.next()) {
            Schritt();
            Landesamtvertrag v;
            Vertrag_Lesen(q, bauland, v);
            if (!Codes_Ermitteln(v, bauland))
                continue;
            QByteArray zeilen;
            for (const la::Satz &s : la::Saetze(m_e.Bundesland, bauland))
                zeilen += Cp1252(la::Satz_Bilden(s, v, m_e.Angaben)) + "\r\n";
            if (f.write(zeilen) != zeilen.size())
                throw qz::Exception(QStringLiteral("Die Datei ") + datei
                                    + QStringLiteral(" kann nicht geschrieben werden: ") + f.errorString());
            geliefert << QString::number(v.ID);
        }
    } catch (...) {
        fehler = std::current_exception();
    }
    m_modul.Schliesse(auswahl);
    // what was written up to an error is recorded and kept
    if (m_e.Bundesland == Land::Thueringen)
        m_modul.Trage_Differenztabelle_Ein(geliefert, Protokoll);
    else
        m_modul.Schreibe_Differenztabelle(geliefert, Protokoll);
    f.close();
    if (m_e.Bundesland == Land::Thueringen)
        qz::MessageDlg(QStringLiteral("Export abgeschlossen."), qz::MessageType::Information, qz::DialogButton::Ok);
    else
        qz::MessageDlg(QStringLiteral("Exportdatei\n") + datei + QStringLiteral("\nwurde geschrieben."),
                       qz::MessageType::Information, qz::DialogButton::Ok);
    if (fehler)
        std::rethrow_exception(fehler);
    return datei;
}

QString TLandesamtExport::Mappe(const QString &datei, bool bauland)
{
    const Auswahl auswahl = Auswahl_Von(m_e.Bundesland, bauland);
    TdmDBXStatistischeLandesaemter::Kriterien k;
    k.Kennung = m_e.GAA_Kennung;
    k.Abgeschlossen = m_e.Gesperrte;
    k.Differenz = m_e.Differenz;
    k.Von = m_von;
    k.Bis = m_bis;
    const int anzahl = m_modul.Zaehle(auswahl, k);
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(anzahl);

    const QList<la::Mappenspalte> &spalten = la::Mappenspalten(bauland);
    qz::excel::Arbeitsmappe mappe;
    QStringList geliefert;
    try {
        mappe.Umbenennen(1, (bauland ? QStringLiteral("ub") : QStringLiteral("lf"))
                                + m_heute.toString(QStringLiteral("ddMMyyyy")));
        qz::excel::Arbeitsblatt &blatt = mappe.Blatt(1);
        for (int s = 0; s < spalten.size(); ++s)
            blatt.Setze(1, s + 1, QString::fromUtf8(spalten[s].Kopf), QStringLiteral("@"));
        int zeile = 1;
        qz::data::Query &q = m_modul.Oeffne(auswahl, k);
        for (; !q.eof(); q.next()) {
            Schritt();
            Landesamtvertrag v;
            Vertrag_Lesen(q, bauland, v);
            if (!Codes_Ermitteln(v, bauland))
                continue;
            ++zeile;
            for (int s = 0; s < spalten.size(); ++s) {
                const QString format = spalten[s].Format(v);
                QVariant wert = spalten[s].Wert(v, m_e.Angaben);
                if (wert.typeId() == QMetaType::QString)
                    wert = la::Zellwert(wert.toString(), format);
                blatt.Setze(zeile, s + 1, wert, format);
            }
            geliefert << QString::number(v.ID);
        }
    } catch (const qz::excel::Mappenfehler &f) {
        m_modul.Schliesse(auswahl);
        throw qz::Exception(f.Text());
    } catch (...) {
        m_modul.Schliesse(auswahl);
        throw;
    }
    m_modul.Schliesse(auswahl);

    if (QFileInfo::exists(datei) && !Ueberschreiben(datei))
        return {};
    try {
        mappe.Speichern_Unter(datei);
    } catch (const qz::excel::Mappenfehler &f) {
        throw qz::Exception(f.Text());
    }
    m_modul.Schreibe_Differenztabelle(geliefert, Protokoll);
    return datei;
}
