/*
 * Exports the contracts of the current search result to an Excel workbook, for condominiums or for
 * single-family houses. Ausfuehren settles the target file, the key tables and the mandatory
 * details first, then puts the selection into STATISTIK_TEMP under a new session and applies the
 * column rules to every row of the main query. Rows collect in Zeilen and column formats in
 * Formate, and Mappe_Schreiben writes both at the end, so a run that stops earlier creates no
 * workbook. The rules call back into the run for key tables and database values; the statements
 * behind these belong to the run's transaction and must be gone before it ends.
 */
#include "officialstats/iris/tirisnrwexport.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/lesegrenzen.h"
#include "core/qz_allgemein.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "dataanalysis/datenanalyse_mappe.h"
#include "officialstats/common/lieferzahlen.h"
#include "officialstats/common/pflichtangaben.h"
#include "officialstats/common/schluesseltabellenmeldung.h"
#include "officialstats/iris/irisspalten.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace {

namespace iris = qz::officialstats::iris;

// A term list: one term per line, comments ("#" as first non-blank) and
// empty lines dropped, upper-cased and trimmed (code page 1252). The file
// is checked as a whole text within the limits of outside files and read a
// line at a time; false with the reason in `fehler` (empty when it cannot be opened).
bool Begriffe_Laden(const QString &datei, QStringList &liste, QString &fehler)
{
    // The lists belong to the export object, so a second run must not add to the terms of the
    // first.
    liste.clear();
    fehler.clear();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    try {
        // a term list kept by hand may end without a line break
        qz::Lesegrenzen::Pruefe_Ganze_Textdatei(f, qz::Lesegrenzen::Schluss::Beliebig);
        qz::Lesegrenzen::Je_Zeile(f, true, [&liste](QByteArrayView roh) {
            QString zeile;
            zeile.reserve(roh.size());
            // In this code page one byte is one character. The cast to unsigned keeps bytes above
            // 127, such as those of the umlauts, from turning negative where char is signed.
            for (char c : roh)
                zeile.append(qz::win1252Char(static_cast<unsigned char>(c)));
            // Trimming first lets an indented "#" count as a comment and also removes a carriage
            // return left at the end of the line.
            const QString t = zeile.trimmed();
            if (!t.isEmpty() && !t.startsWith(QLatin1Char('#')))
                liste << t.toUpper();
        });
    } catch (const qz::Exception &e) {
        // Drops the terms read before the failure, so that no half-filled list remains.
        liste.clear();
        fehler = e.message();
        return false;
    }
    return true;
}

void Fehler(const QString &text)
{
    qz::MessageDlg(text, qz::MessageType::Error, qz::DialogButton::Ok);
}

// The main query of a kind over the session's selection.
QStringList Hauptabfrage(bool etw, int session)
{
    // The aliases IDVER and IDGEB are the names by which the column rules find the contract and
    // its building, so renaming them breaks those rules.
    QString liste = QStringLiteral(
        "V.ID AS IDVER, V.ART, V.REG_NR_STR, V.REG_NR, V.REG_JAHR, V.VERTRAGSDATUM, V.GR_STRASSE, V.GR_HAUSNUMMER"
        ", V.GR_ORTSNAME, V.GR_POSTLEITZAHL, V.GR_GESAMTFLAECHE, V.KAEUFER_TYP, V.KAUFPREIS"
        ", U.GEBIETSGLIEDERUNG, U.BRW_ZONE, U.BRW_STICHTAG, U.BRW_WERT"
        ", U.ID_BEMERKUNGEN, U.KAUFPREIS_BEREINIGT"
        ", G.ID AS IDGEB, G.BAUJAHR, G.GND, G.RND"
        ", S.FLAECHE_MEH_P, S.BERKP_O_NG_WF");
    // Fields that a rule of one kind reads must be listed in that kind's branch; the part above
    // serves both.
    liste += etw ? QStringLiteral(", T.TEILMARKT, T.VERMIETUNGSSITUATION, T.REL_KAUFPREIS"
                                  ", T.ME_ANTEIL, T.ME_VON, T.ANZAHL_ANLAGE, T.ANZAHL_GESCHOSSE"
                                  ", T.WOHNLAGE, T.STANDARD, T.RAUMANZAHL, T.ANZAHL_WTE, T.MODERNISIERUNGSGRAD"
                                  ", T.AUSSTATTUNGSFAKTOR, G.NHK_BASISTABELLE")
                 : QStringLiteral(", U.LAGEQUALITAET, U.BAUW_TYP, U.BAUW_VOLLGESCHOSSE"
                                  ", U.LAGE_ERSCHLIESS_TXT, U.BODENWERT"
                                  ", G.BEZEICHNUNG AS GEB_BEZ, G.NHK_BASIS, G.NHK_BERART"
                                  ", G.NHK_BASISJAHR, G.OBJEKTZUSTAND, G.NHK_BASISTABELLE"
                                  ", G.VERMIETUNGSSITUATION, G.DACHFORM_AUSBAU, G.UNTERKELLERUNG"
                                  ", N.GEBAEUDETYP"
                                  ", S.FLAECHE_MEH_P"
                                  ", J.STANDARD_WERT"
                                  ", N2A.BEZ AS AUSSTATTUNGSSTANDARD");
    // The tables are joined through the WHERE conditions, so a contract without a row in
    // UNBEBAURLAND, GEBAEUDE or SACHWERT does not come up at all and gets no protocol line. The
    // NHK 2010 record is joined by LEFT OUTER JOIN and may be missing.
    QStringList l {QStringLiteral("SELECT"),
                   liste,
                   QStringLiteral("FROM"),
                   QStringLiteral("STATISTIK_TEMP,"),
                   QStringLiteral("VERTRAGSDATEN V"),
                   QStringLiteral(", UNBEBAURLAND U"),
                   QStringLiteral(", GEBAEUDE G LEFT OUTER JOIN nhk_2010 J ON J.id_gebaeude = G.id"),
                   QStringLiteral(", SACHWERT S")};
    // A house must have an NHK 2000 record, but the lookup row for its equipment standard may be
    // absent.
    l << (etw ? QStringLiteral(", TEILEIGENTUM T")
              : QStringLiteral(", NHK_2000 N LEFT OUTER JOIN N_NHK2000_AUSSTATTUNGSSTD N2A ON "
                               "N2A.ID=N.AUSSTATTUNGSSTANDARD"));
    l << QStringLiteral("WHERE STATISTIK_TEMP.id_session=") + QString::number(session)
      << QStringLiteral("AND V.ID=STATISTIK_TEMP.id_vertragsdaten") << QStringLiteral("AND U.ID_VERTRAGSDATEN=V.ID")
      << QStringLiteral("AND G.ID_VERTRAGSDATEN=V.ID") << QStringLiteral("AND S.ID_VERTRAGSDATEN=V.ID");
    // A condominium's building also qualifies with no main-building mark set, while a house needs
    // the mark 1.
    if (etw)
        l << QStringLiteral("AND V.ART=5") << QStringLiteral("AND T.ID_VERTRAGSDATEN=V.ID")
          << QStringLiteral("AND ((G.HAUPTGEBAEUDE=1) OR (G.HAUPTGEBAEUDE IS NULL))");
    else
        l << QStringLiteral("AND V.ART=2") << QStringLiteral("AND G.HAUPTGEBAEUDE=1")
          << QStringLiteral("AND N.ID_GEBAEUDE=G.ID");
    // Fixes the order of the rows in the sheet and of the protocol lines.
    l << QStringLiteral("ORDER BY V.REG_JAHR, V.REG_NR, V.REG_NR_STR");
    return l;
}

// A value in a cell formatted as text (a class, a key) is written as text,
// so that the workbook keeps it as the column says: the German digits of
// the number.
QVariant Als_Text_Wenn_Textformat(const QVariant &wert, const QString &format)
{
    // Texts, dates without a value and cells of numeric columns pass unchanged; only numbers in
    // "@" columns are converted.
    if (format != QLatin1String("@")
        || (wert.typeId() != QMetaType::Double && wert.typeId() != QMetaType::Int
            && wert.typeId() != QMetaType::LongLong))
        return wert;
    // Fifteen significant digits avoid the rounding noise of a double: 3 becomes "3" and 2.5
    // becomes "2,5".
    return QLocale(QLocale::German).toString(wert.toDouble(), 'g', 15);
}

} // namespace

void TIrisNRWExport::Kontext::Auslassen(const QString &meldung)
{
    // Only the first reason of a contract is logged, so rules that run after the row was left out
    // may call this again without adding lines.
    if (!Verwendbar)
        return;
    Verwendbar = false;
    Melden(meldung);
}

void TIrisNRWExport::Kontext::Melden(const QString &meldung)
{
    // The three texts go in with a single arg call, so a "%1" inside a register number or message
    // is not replaced again. The row flag is left alone.
    Lauf.Protokoll << QStringLiteral("\"%1/%2\" %3")
                          .arg(Zeile.fieldByName(QStringLiteral("REG_NR_STR")).value().toString(),
                               Zeile.fieldByName(QStringLiteral("REG_JAHR")).value().toString(), meldung);
}

TIrisNRWExport::TIrisNRWExport(qz::Datenbankdienst &datenbank, qz::Suchlistendienst &suchliste,
                               TModulspezifische_Einstellungen &einstellungen)
    : m_db(datenbank)
    , m_suchliste(suchliste)
    , m_einstellungen(einstellungen)
{
    // The names are the keys that the column rules and Schluessel_Laden use for their tables; a
    // new table must be entered here under the same spelling.
    for (const char *name : {"BRWListe", "Gemeinde", "Gemeindekennzeichen", "ETW_Geschosslage", "ETW_Wohnlage",
                             "EFH_Wohnlage", "EFH_Grundstuecksart", "ETW_Ausstattungsklasse", "EFH_Ausstattungsklasse"})
        m_tabellen[QString::fromLatin1(name)] = std::make_unique<TSchluesselliste>();
}

TIrisNRWExport::~TIrisNRWExport()
{
    // Releases the statements explicitly, before the members are destroyed, so that this does not
    // depend on the order in which those are declared.
    m_anweisungen.clear();
}

QString TIrisNRWExport::Vorgeschlagener_Name(const QString &ordner, const QDateTime &jetzt)
{
    // On 5 March 2024 at 14:07 this gives "20240305_1407_etw.xlsx"; Art_Im_Namen turns the ending
    // into "_efh" when the kind changes.
    return QDir(ordner).filePath(jetzt.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral("_etw.xlsx"));
}

QString TIrisNRWExport::Art_Im_Namen(const QString &datei, bool etw)
{
    QString s = datei;
    // Replaces each occurrence in the path regardless of case. A name without the other kind's
    // mark comes back unchanged.
    return s.replace(etw ? QStringLiteral("_efh") : QStringLiteral("_etw"),
                     etw ? QStringLiteral("_etw") : QStringLiteral("_efh"), Qt::CaseInsensitive);
}

bool TIrisNRWExport::Verkaufsumstand(const QString &text) const
{
    // Compares whole terms exactly, so the caller has to pass the text trimmed and in upper case,
    // as the list is stored.
    return m_verkaufsumstaende.contains(text);
}

QVariantList TIrisNRWExport::Erste_Zeile(const char *name, const QString &sql, int id)
{
    // The statement is created on the first use of `name` and reused afterwards; the SQL of later
    // calls is ignored. One name must therefore stand for one SQL text throughout the run.
    auto &s = m_anweisungen[name];
    if (!s) {
        s = std::make_unique<qz::fb::Statement>(&m_db.Hauptdatenbank(), m_transaktion.get());
        s->setSql(sql);
    }
    s->param(QStringLiteral("ID")).setAsInteger(id);
    s->execute();
    QVariantList werte;
    // No row gives an empty list, which callers tell apart by its size; only the first row is
    // taken.
    if (!s->eof())
        for (int i = 0; i < s->columnCount(); ++i)
            werte << s->value(i);
    // Closed at once so that the statement is free for the next contract's ID.
    s->close();
    return werte;
}

QVariant TIrisNRWExport::Erster_Wert(const char *name, const QString &sql, int id)
{
    const QVariantList w = Erste_Zeile(name, sql, id);
    // An invalid value means that no row was found.
    return w.isEmpty() ? QVariant() : w.first();
}

QStringList TIrisNRWExport::Werte(const char *name, const QString &sql, int id)
{
    // Uses the same store as Erste_Zeile, so a name may not be used for different SQL there
    // either.
    auto &s = m_anweisungen[name];
    if (!s) {
        s = std::make_unique<qz::fb::Statement>(&m_db.Hauptdatenbank(), m_transaktion.get());
        s->setSql(sql);
    }
    s->param(QStringLiteral("ID")).setAsInteger(id);
    QStringList werte;
    // Collects the first column of all rows, in the order the query returns them.
    for (s->execute(); !s->eof(); s->next())
        werte << s->asString(0);
    s->close();
    return werte;
}

// Loads what the column rules look up, before the database is touched. The first file that fails
// is named in an error box and ends the run.
bool TIrisNRWExport::Schluessel_Laden()
{
    const QDir ordner(QDir(m_einstellungen.Pfad_System).filePath(QStringLiteral("Schluesseltabellen/Iris.NRW")));
    QString fehler;
    for (const auto &[datei, liste] : {std::pair {"BesVerkaufsumstaende.txt", &m_verkaufsumstaende},
                                       std::pair {"EFH_Nebengebaeude.txt", &m_nebengebaeude}})
        if (!Begriffe_Laden(ordner.filePath(QString::fromLatin1(datei)), *liste, fehler)) {
            Fehler(qz::officialstats::Schluesseltabelle_Meldung(QStringLiteral("Datei"),
                                                                ordner.filePath(QString::fromLatin1(datei)), fehler));
            return false;
        }
    // Captures `fehler` by reference, so the box shows the reason the loader has just put there.
    auto misslungen = [&](const QString &pfad) {
        Fehler(qz::officialstats::Schluesseltabelle_Meldung(QStringLiteral("XML-Datei"), pfad, fehler));
        return false;
    };
    // Needed only when zones are translated; otherwise BRW_Nummer takes the zone itself as the
    // number.
    if (m_e.BRWListe) {
        const QString pfad = ordner.filePath(QStringLiteral("BRWListe.txt"));
        if (!Tabelle(QStringLiteral("BRWListe"))
                 .Laden_aus_Textdatei(pfad, QLatin1Char(';'), QStringLiteral("#"), fehler))
            return misslungen(pfad);
    }
    struct Xml {
        const char *tabelle, *datei, *schluessel, *wert;
    };
    std::vector<Xml> tabellen;
    // The same file fills two tables, keyed by place: one takes the name, the other the
    // municipality code. With a municipality entered once for all contracts, neither is needed.
    if (!m_e.GemeindeDirekt)
        tabellen = {{"Gemeinde", "GemeindeListe.xml", "ort", "iris-gemeinde"},
                    {"Gemeindekennzeichen", "GemeindeListe.xml", "ort", "iris-gemeindekennzeichen"}};
    for (const char *t : {"ETW_Geschosslage", "ETW_Wohnlage", "EFH_Wohnlage", "EFH_Grundstuecksart",
                          "ETW_Ausstattungsklasse", "EFH_Ausstattungsklasse"})
        tabellen.push_back({t, nullptr, "quendra", "iris"});
    for (const Xml &x : tabellen) {
        // Tables without a file name of their own use their table name, so "ETW_Wohnlage" is read
        // from "ETW_Wohnlage.xml".
        const QString pfad = ordner.filePath(x.datei ? QString::fromLatin1(x.datei)
                                                     : QString::fromLatin1(x.tabelle) + QStringLiteral(".xml"));
        if (!Tabelle(QString::fromLatin1(x.tabelle))
                 .Laden_aus_XML(pfad, QStringLiteral("zuordnungsliste"), QStringLiteral("eintrag"),
                                QString::fromLatin1(x.schluessel), QString::fromLatin1(x.wert), fehler))
            return misslungen(pfad);
    }
    return true;
}

bool TIrisNRWExport::Datei_Freigeben()
{
    // The folder is created before the question, so a new folder can be given as the target.
    QDir().mkpath(QFileInfo(m_e.Datei).absolutePath());
    if (!QFileInfo::exists(m_e.Datei))
        return true;
    // Anything but Yes, including closing the box, ends the run with the existing file left as it
    // is.
    return qz::MessageDlg(QStringLiteral("Die Datei ") + m_e.Datei
                              + QStringLiteral(" existiert bereits.\r\nSoll diese "
                                               "überschrieben werden?"),
                          qz::MessageType::Information, qz::DialogButton::Yes | qz::DialogButton::No)
           == qz::ModalResult::Yes;
}

bool TIrisNRWExport::Angaben_Erfragen()
{
    using M = TModulspezifische_Einstellungen;
    // An entry ties a label and a length to the field of the inputs and to the setting that
    // remembers it, so a new mandatory detail takes one more line in the table.
    struct Feld {
        const char *name;
        int laenge;
        QString Eingaben::*wert;
        void (M::*merken)(const QString &);
        bool nurDirekt; // the municipality typed once for all contracts
    };
    static const Feld felder[] = {
        {"Gemeindekennzeichen", 8, &Eingaben::Gemeindekennzeichen, &M::SetIrisNRW_Gemeindekennzeichen, true},
        {"Gemeinde", 30, &Eingaben::Gemeinde, &M::SetIrisNRW_Gemeinde, true},
        {"Gutachterausschusskennziffer", 5, &Eingaben::Gutachterausschusskennziffer,
         &M::SetIrisNRW_Gutachterausschusskennziffer, false},
        {"Bezeichnung des Gutachterausschusses", 140, &Eingaben::Bezeichnung, &M::SetIrisNRW_Bezeichnung, false},
        {"Koord.-Bezugssystem", 12, &Eingaben::Bezugssystem, &M::SetIrisNRW_Bezugssystem, false},
    };
    QList<qz::officialstats::Pflichtangabe> angaben;
    // The two municipality entries are skipped unless one municipality applies to all contracts;
    // otherwise the key tables supply them for each contract.
    for (const Feld &f : felder)
        if (!f.nurDirekt || m_e.GemeindeDirekt)
            angaben.append({QString::fromUtf8(f.name), f.laenge, [this, f] { return m_e.*f.wert; },
                            [this, f](const QString &wert) {
                                // The answer goes to both places: into m_e for this run and into
                                // the settings for later ones.
                                m_e.*f.wert = wert;
                                (m_einstellungen.*f.merken)(wert);
                            }});
    return qz::officialstats::Pflichtangaben_Erfragen(QStringLiteral("die Lieferung an Iris.NRW"), angaben);
}

bool TIrisNRWExport::Mappe_Schreiben(QString &fehler)
{
    qz::dataanalysis::Datenanalyse_Mappe mappe;
    if (!mappe.Anlegen(m_e.Datei, fehler))
        return false;
    try {
        lxw_worksheet *blatt = mappe.Blatt(m_e.ETW ? QStringLiteral("etw") : QStringLiteral("efh"));
        QList<lxw_format *> formate;
        // The list runs parallel to the columns, one format for each, and is looked up by column
        // number below.
        for (const QString &f : Formate)
            formate << mappe.Format(f);
        // Row 0 is the heading and takes the column formats too. value(c) gives a null format
        // instead of failing if the list were shorter than the row.
        for (int r = 0; r < Zeilen.size(); ++r)
            for (int c = 0; c < Zeilen[r].size(); ++c)
                qz::dataanalysis::Datenanalyse_Mappe::Zelle(blatt, r, c, Zeilen[r][c], formate.value(c));
    } catch (const std::exception &e) {
        // An exception while filling cells becomes the reason shown to the user; the workbook is
        // then not closed through Schliessen.
        fehler = qz::Meldung_Von(e);
        return false;
    }
    // libxlsxwriter assembles the file when the workbook is closed, so a write error may show up
    // only here and its result decides.
    return mappe.Schliessen(fehler);
}

bool TIrisNRWExport::Ausfuehren(const Eingaben &e)
{
    // Works on a copy, because Angaben_Erfragen writes the user's answers back into it.
    m_e = e;
    Protokoll.clear();
    Zeilen.clear();
    Formate.clear();
    // The checks that may end the run come before the selection is copied and the transaction
    // opened, so a refusal costs no database work.
    if (!Datei_Freigeben())
        return false;
    if (!Schluessel_Laden())
        return false;
    if (!Angaben_Erfragen()) {
        Protokoll << QStringLiteral("Es wurde keine Arbeitsmappe geschrieben: Angaben zum Gutachterausschuss fehlen.");
        return false;
    }

    // the selection of the search as it stands now, under a session of its own
    const int session = m_suchliste.Neue_Session_ID();
    // A negative number means that no session was obtained. The contracts are copied by ID under
    // this session, which the main query then joins.
    if (session < 0 || !m_suchliste.Fill_Statistik_Temp(m_suchliste.Get_Suche_SQL().join(QLatin1Char('\n')), session))
        return false;

    m_transaktion = m_db.Create_IBTransaction();
    m_transaktion->setOptions(qz::fb::TransactionOptions::reports());
    m_transaktion->start();
    // Cleans up on every way out, returns and exceptions alike: the statements go first, then the
    // transaction they belong to. A rollback is enough because the run only reads in it. Declared
    // before the query `q`, it is destroyed after it.
    struct Ende {
        TIrisNRWExport &lauf;
        ~Ende()
        {
            lauf.m_anweisungen.clear();
            if (lauf.m_transaktion->isActive())
                lauf.m_transaktion->rollback();
        }
    } ende {*this};

    Protokoll << (e.ETW ? QStringLiteral("Aus dem Suchergebnis werden nur Verträge mit der Objektart "
                                         "'Wohnungseigentum' verarbeitet.")
                        : QStringLiteral("Aus dem Suchergebnis werden nur Verträge mit Teilmarkt/Objektart 'bebaute "
                                         "Grundstücke/Normalfall' verarbeitet."));
    // Counts the contracts of the kind within the session, passed as :ID. The main query also
    // demands joined rows, so the number of steps can differ from this maximum.
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(Erster_Wert("ANZAHL",
                                        QStringLiteral("SELECT COUNT(V.ID) FROM STATISTIK_TEMP T, VERTRAGSDATEN V "
                                                       "WHERE T.id_session=:ID AND V.ID=T.id_vertragsdaten AND V.ART=")
                                            + (e.ETW ? QStringLiteral("5") : QStringLiteral("2")),
                                        session)
                                .toInt());

    qz::data::Query q(&m_db.Hauptdatenbank(), m_transaktion.get());
    q.sql().setLines(Hauptabfrage(e.ETW, session));
    q.open();
    const std::vector<iris::Spalte> &spalten = iris::Spalten(e.ETW);
    // One entry per column from the start, so the assignment by index below is valid.
    for (size_t c = 0; c < spalten.size(); ++c)
        Formate << QString();
    int gelesen = 0;
    for (q.first(); !q.eof(); q.next()) {
        // Counts every row read, including those left out later; the closing figures are derived
        // from it.
        ++gelesen;
        if (Fortschritt_Schritt)
            Fortschritt_Schritt();
        // The heading is added with the first contract, so Zeilen stays empty when the query
        // returns nothing.
        if (Zeilen.isEmpty()) {
            QVariantList kopf;
            // A column with an empty title, such as the remark, gets an empty heading cell.
            for (const iris::Spalte &s : spalten)
                kopf << (*s.Titel ? QVariant(QString::fromUtf8(s.Titel)) : QVariant());
            Zeilen << kopf;
        }
        Kontext k {*this, q};
        QVariantList zeile;
        // A missing building type becomes 0 and so counts as outside the list.
        const bool haus_ausserhalb = !e.ETW
                                     && !iris::Haustypen().contains(static_cast<int>(
                                         q.fieldByName(QStringLiteral("BAUW_TYP")).value().toDouble()));
        try {
            for (size_t c = 0; c < spalten.size(); ++c) {
                // The test waits until the seven common columns have run. If one of them has
                // already left the contract out, its reason is the one logged.
                if (c == 7 && haus_ausserhalb) {
                    k.Auslassen(
                        QStringLiteral("Es können nur Verträge mit Bauweise Typ = Reihenhaus, Reihenendhaus, "
                                       "Doppelhaushälfte, Einfamilienhaus, Zweifamilienhaus übergeben werden."));
                    break;
                }
                // Set before each rule, which may replace it as Ausstattung_ETW does. The
                // conversion takes it by reference and so sees the replaced format.
                k.Format = QString::fromLatin1(spalten[c].Format);
                zeile << Als_Text_Wenn_Textformat(spalten[c].Wert(k), k.Format);
                Formate[static_cast<int>(c)] = k.Format;
            }
        } catch (const iris::Zeilenabbruch &) {
            // the error box was shown; the contract stays with its columns so far
        }
        // A left-out contract is dropped here as a whole; its protocol line is what remains of it.
        if (k.Verwendbar) {
            // Rows cut short by Zeilenabbruch are filled up, so every delivered row has the full
            // number of columns.
            while (zeile.size() < static_cast<int>(spalten.size()))
                zeile << QVariant();
            Zeilen << zeile;
        }
    }
    q.close();

    // a run that delivers no contract writes no workbook and says why
    const int geliefert = std::max(0, int(Zeilen.size()) - 1);
    if (geliefert == 0) {
        // Removes the heading as well, which is still there when contracts were read but all of
        // them were left out.
        Zeilen.clear();
        const QString grund = qz::officialstats::Nichts_Geliefert(gelesen);
        Protokoll << grund;
        qz::MessageDlg(grund, qz::MessageType::Information, qz::DialogButton::Ok);
        return false;
    }
    QString fehler;
    if (!Mappe_Schreiben(fehler)) {
        Fehler(QStringLiteral("Fehler bei Excel speichern unter:") + fehler);
        return false;
    }
    // With 10 rows read and 8 lines in Zeilen, the heading is taken off: 7 delivered, 3 left out.
    Protokoll << qz::officialstats::Lieferzahlen(geliefert, gelesen - geliefert);
    return true;
}
