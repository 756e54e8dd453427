/*
 * Reads the contract tables of an older database over ODBC and writes German protocol lines for
 * the rows that break a rule. A constant table names the mandatory columns of each checked table
 * and the values its coded columns may hold; Pruefe_Alle walks it in order, reads one table at a
 * time through Lese_Tabelle and hands the rows to the row checks. The allowed IDs of the choice
 * lists come from the main database, where Pruefungslisten::Lade fetches them beforehand, and
 * Oeffne_Datenbank must have succeeded before the run. The run keeps references to connection,
 * lists and protocol, so these must outlive it.
 */
#include "lookup/datenbankpruefung.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"
#include "platform/odbc/odbcverbindung.h"
#include "platform/text/ausnahmeprotokoll.h"

#include <QFileInfo>

#include <algorithm>

using qz::lookup::Quellergebnis;

namespace {

// Mandatory columns and control fields of the checked tables: each control
// field as NAME=values, the values as ranges ("0-8") and single numbers
// joined by commas, or a two-level choice list (@Q1/@Q2 location, @S1/@S2
// settlement character, upper and lower level).
struct DbPruefTabelle {
    // Serves both as the search key, compared letter for letter, and as part of the SELECT text.
    const char *tabelle;
    // Separated by commas; for VERTRAGSDATEN this gives seven columns to look at in each row.
    const char *mussfelder;
    // Entries are separated by semicolons. An empty string marks a table of which only the
    // mandatory columns are checked.
    const char *steuerfelder;
};

// clang-format off
const DbPruefTabelle kDbPruefTabellen[] = {
    {"VERTRAGSDATEN", "ID,REG_NR_STR,REG_JAHR,VERTRAGSDATUM,VERTRAGSTYP,KAUFPREIS,VIEW_TEILMARKT",
     "VERTRAGSTYP=0-8;KAEUFER_TYP=0-18;VERKAEUFER_TYP=0-18;GEEIGNET=0-3;GEMEINBEDARF_FELD_1=0-3;"
     "GEMEINBEDARF_FELD_2=0-8;GEMEINBEDARF_FELD_3=0-8;VIEW_TEILMARKT=0-4;VIEW_OBJEKTART=0-18"},
    {"ERBBAU", "ID_VERTRAGSDATEN", "ZAHLWEISE=0-8;HEIMFALLVEREINBARUNG=0-2;KAEUFER=0-2;ANKAUFSBESONDERHEITEN=0-3"},
    {"UNBEBAURLAND", "ID_VERTRAGSDATEN",
     "BAUW_PLANUNGSRECHT=0-5;BAUW_ART_NUTZUNG=0-27;BAUW_TYP=1-20,24,25;BAUWEISE=0-4;MASS_1=0-3;MASS_2=0-3;MASS_3=0-3;"
     "ERSCHL_ZUSTAND=0-3;ERSCHL_BEITRAG=0-5;BRW_ENTWICKLUNGSSTUFE=0-6;BRW_ART=0-27;BRW_MASS_TEXT=0-3;NUTZUNG_A=0-3;"
     "NUTZUNG_B=0-2;BR_ART=0-27;BR_ENTWICKLUNGSSTUFE=0-6;PLRECHT_VERBINDL_FNP=0-27;WBAUL_ENTWICKLUNGSSTUFE=0-8;"
     "BR_BASITUATION=0-5;BRW_MASS_TEXT_2=0-3;GENEHMIGUNG35=0-4;BRW_BASITUATION=0-5;BR_BABEITRAEGE=0-5;"
     "BP_ANP_BASIS_BRW_BABEITRAEGE=0-5;BRW_BABEITRAEGE=0-5;KAUFPREIS_BABEITRAEGE=0-5;QUARTIERCHARAKTER1=@Q1;"
     "QUARTIERCHARAKTER2=@Q2;SIEDLUNGSCHARAKTER1=@S1;SIEDLUNGSCHARAKTER2=@S2"},
    {"TEILEIGENTUM", "ID_VERTRAGSDATEN", "VERMIETUNGSSITUATION=0-2;TEILMARKT=0-3"},
    {"SACHWERT", "ID_VERTRAGSDATEN", "AAN_ART=0-2"},
    {"GEBAEUDE", "ID,ID_VERTRAGSDATEN",
     "BERECHNUNGSART=1,2;BBW_ART=0-2;BEW_ART=0-2;BBZ_ART=0-2;BEZ_ART=0-2;NHK_BERART=0-3;OBJEKTZUSTAND=0-3"},
    {"BAUTEILEINRICHTUNG", "ART", "ART=0-5"},
    {"GRUNDBUCH", "ID,ID_VERTRAGSDATEN", ""},
    {"FLURSTUECKE", "ID,ID_GRUNDBUCH,GEMARKUNG,FLURSTUCK_1,FLAECHE", ""},
    {"NUTZUNGEN", "ID_FLURSTUECKE", ""},
    {"GRDST_ABSCHLAG", "ID_VERTRAGSDATEN", ""},
    {"LAGE_FL_SONSTIGE", "ID_VERTRAGSDATEN", ""},
    {"VERHAELTNISSE", "ID_VERTRAGSDATEN", ""},
    {"SONDERNUTZUNG", "ID_VERTRAGSDATEN", ""},
    {"STELLPLAETZE", "ID_VERTRAGSDATEN", ""},
    {"KAEUFER_VERKAUEFER", "ID,ID_VERTRAGSDATEN", ""},
    {"KAEUFER_KONTAKT", "ID_KAEUFER_VERKAUEFER", ""},
    {"MIETEINHEITEN", "ID_GEBAEUDE", ""},
};
// clang-format on

const DbPruefTabelle *dbpruef_tabelle(const QString &name)
{
    // The comparison minds letter case, so "erbbau" finds nothing although "ERBBAU" is listed.
    for (const DbPruefTabelle &t : kDbPruefTabellen)
        if (name == QLatin1String(t.tabelle))
            return &t;
    return nullptr;
}

// A column the file lacks counts as empty, just like a NULL in the row. A text of blanks alone is
// a value here and passes as filled.
bool dbpruef_leer(const Quellergebnis &t, const QVariantList &z, const QString &spalte)
{
    const int pos = t.Spalte(spalte);
    return pos < 0 || !z.value(pos).isValid() || z.value(pos).isNull();
}

QString dbpruef_text(const Quellergebnis &t, const QVariantList &z, const QString &spalte)
{
    // For a missing column the position is negative, value() then yields an invalid QVariant and
    // the result is an empty text.
    return z.value(t.Spalte(spalte)).toString();
}

QString dbpruef_zeile(int nr)
{
    // Ends without a blank or a colon; the callers add their own spacing before the message.
    return QStringLiteral("Datensatz Nr.: ") + QString::number(nr);
}

// IDs as text, ascending by number
void dbpruef_sortiert(QStringList &ids)
{
    // Compared as numbers because the order of texts would put "10" before "9". A text that is no
    // number counts as 0.
    std::sort(ids.begin(), ids.end(),
              [](const QString &a, const QString &b) { return a.toLongLong() < b.toLongLong(); });
}

} // namespace

QString TSteuerfeld::Get_Werte_Text() const
{
    // The order is that of the Erlaube_Wert calls, so the caller decides how the list reads in the
    // protocol.
    QString text;
    for (const QString &w : m_werte)
        text += w + QLatin1Char(',');
    return text;
}

TSteuerfeld *TSteuerfelder::Erzeuge_Feld(const QString &Name)
{
    // The vector holds pointers, so the returned field stays at its address when later fields make
    // the vector grow. A name given twice yields two fields.
    m_felder.push_back(std::make_unique<TSteuerfeld>(Name));
    return m_felder.back().get();
}

// --- the older database --------------------------------------------------------------------

TDM_Quendra_DB_Check::TDM_Quendra_DB_Check() = default;
// Defined here because the header only declares Verbindung, and the unique_ptr needs the complete
// type to delete it.
TDM_Quendra_DB_Check::~TDM_Quendra_DB_Check() = default;

bool TDM_Quendra_DB_Check::Oeffne_Datenbank(const QString &Pfad)
{
    // The previous database is closed first, so after a failed attempt none is open and Offen()
    // returns false.
    Schliesse_Datenbank();
    // a driver must not create a missing file
    if (!Pfad.trimmed().isEmpty() && QFileInfo(Pfad).isFile()) {
        // The connection is built in a local pointer and becomes the member only once Verbinden
        // has returned. If it throws, the half-made object is dropped with the pointer and the
        // member stays empty.
        try {
            auto v = std::make_unique<qz::odbc::Verbindung>();
            // With the defaults the text takes the form DRIVER=...;DBQ=... . The three values go
            // in with one arg call, so a "%1" inside a path is not taken for a placeholder.
            v->Verbinden(QStringLiteral("DRIVER=%1;%2=%3")
                             .arg(qz::odbc::Verbindungswert(Treiber), Dateiattribut, qz::odbc::Verbindungswert(Pfad)));
            m_verbindung = std::move(v);
            return true;
        } catch (const qz::odbc::OdbcError &) {
            // Logged inside the handler, while the exception is still the current one. Other
            // exception types are not caught here and reach the caller.
            qz::Ausnahme_Protokollieren("Datenbankprüfung: Verbindung zur Fremddatenbank");
        }
    }
    // Reached by an empty path, a missing file and a refused connection alike; the user sees the
    // same box for all three.
    qz::MessageDlg(QStringLiteral("Die angegebene Datenbank läßt sich nicht öffnen."), qz::MessageType::Error,
                   qz::DialogButton::Ok);
    return false;
}

void TDM_Quendra_DB_Check::Schliesse_Datenbank()
{
    // Disconnects before the object goes. A second call finds no object and does nothing.
    if (m_verbindung)
        m_verbindung->Trennen();
    m_verbindung.reset();
}

bool TDM_Quendra_DB_Check::Offen() const
{
    return m_verbindung && m_verbindung->Verbunden();
}

Quellergebnis TDM_Quendra_DB_Check::Lese_Tabelle(const QString &Tabelle)
{
    // Without this test the query below would go through an empty pointer.
    if (!Offen())
        throw qz::lookup::Quellfehler(QStringLiteral("Die Datenbank ist nicht geöffnet."));
    // The name is joined to the SQL text further down, so only names from the constant table may
    // get past this point.
    if (!dbpruef_tabelle(Tabelle)) // only the tables of the check are read
        throw qz::lookup::Quellfehler(QStringLiteral("Die Tabelle \"%1\" wird nicht geprüft.").arg(Tabelle));
    try {
        // Spalten() takes no table name, so it is asked right after the query it belongs to. Names
        // and rows must match, because the checks find each cell by the position of its column
        // name.
        Quellergebnis e;
        e.Zeilen = m_verbindung->Abfrage(QStringLiteral("SELECT * FROM\n") + Tabelle);
        e.Spalten = m_verbindung->Spalten();
        return e;
    } catch (const qz::odbc::OdbcError &f) {
        // the driver's own text (English, often without its state) as detail
        QString treiber = f.message().trimmed();
        // Several colons may lead the text: ":: no table" first becomes ": no table" and then "no
        // table".
        while (treiber.startsWith(QLatin1Char(':')))
            treiber = treiber.mid(1).trimmed();
        // The ODBC error is turned into a Quellfehler, so a caller has one type to catch for all
        // refusals of this method. The driver's text is appended after arg has run, so percent
        // signs in it stay as they are.
        throw qz::lookup::Quellfehler(
            QStringLiteral("Die Tabelle \"%1\" läßt sich in der Datei nicht lesen: die Datei ist leer, beschädigt oder "
                           "keine Datenbank einer älteren Programmversion. Bitte wählen Sie die Datenbankdatei (.mdb) "
                           "der älteren Version und starten Sie die Untersuchung erneut.")
                .arg(Tabelle)
            + (treiber.isEmpty() ? QString() : QStringLiteral("\n\nMeldung des Treibers: ") + treiber));
    }
}

// --- the lists of the main database ----------------------------------------------------------

Pruefungslisten Pruefungslisten::Lade(qz::Dienste &Dienste)
{
    // All lists are read within one transaction of their own, which ends once they are complete.
    Pruefungslisten l;
    auto t = Dienste.Datenbank.Create_IBTransaction();
    t->start();
    // Runs a query and returns its first column as trimmed texts. A negative kind means that the
    // query has no ART parameter to set.
    auto ids = [&](const QString &sql, int art) {
        qz::data::Query q(&Dienste.Datenbank.Hauptdatenbank(), t.get());
        q.sql().setText(sql);
        if (art >= 0)
            q.paramByName(QStringLiteral("ART")).setValue(art);
        q.open();
        QStringList werte;
        for (q.first(); !q.eof(); q.next())
            werte << q.fieldAt(0).asString().trimmed();
        q.close();
        return werte;
    };
    // An entry of the upper level is one without a parent.
    const QString oben =
        QStringLiteral("SELECT ID FROM N_DOPPELAUSWAHL WHERE ART = :ART AND ID_N_DOPPELAUSWAHL IS NULL ORDER BY ID");
    // The kind is tested on the parent, not on the entry itself, and the parent must have no
    // parent of its own. Entries of a third level are therefore not found.
    const QString unten =
        QStringLiteral("SELECT U.ID FROM N_DOPPELAUSWAHL U JOIN N_DOPPELAUSWAHL O ON O.ID = U.ID_N_DOPPELAUSWAHL "
                       "WHERE O.ART = :ART AND O.ID_N_DOPPELAUSWAHL IS NULL ORDER BY U.ID");
    l.Quartier_Oben = ids(oben, 2);
    l.Quartier_Unten = ids(unten, 2);
    l.Siedlung_Oben = ids(oben, 3);
    l.Siedlung_Unten = ids(unten, 3);
    // The designations are fetched only when the setting is on; otherwise their list stays empty
    // and Pruefe_GAA_Kennung returns at once.
    l.GAA_Aktiv = Dienste.Anmeldung.GAA_Kennung_Aktiv();
    if (l.GAA_Aktiv)
        l.GAA_Bezeichnungen = ids(QStringLiteral("SELECT BEZ FROM N_GUTACHTERAUSSCHUSSKENNUNG ORDER BY ID"), -1);
    t->commit();
    return l;
}

// --- the check -------------------------------------------------------------------------------

TQuendra_DB_Pruefung::TQuendra_DB_Pruefung(TDM_Quendra_DB_Check &Datenbank, const Pruefungslisten &Listen,
                                           QStringList &Protokoll)
    : m_db(Datenbank)
    , m_listen(Listen)
    , m_protokoll(Protokoll)
{ }

QStringList TQuendra_DB_Pruefung::Mussfelder(const QString &Tabelle)
{
    // An unknown table gives an empty list, which makes the mandatory check find nothing to
    // report.
    const DbPruefTabelle *t = dbpruef_tabelle(Tabelle);
    return t ? QString::fromLatin1(t->mussfelder).split(QLatin1Char(','), Qt::SkipEmptyParts) : QStringList();
}

void TQuendra_DB_Pruefung::Erzeuge_Steuerfelder(const QString &Tabelle, TSteuerfelder &Felder) const
{
    // The fields are added to those already in Felder, so the caller passes a fresh object for
    // each table. An unknown table adds none.
    const DbPruefTabelle *t = dbpruef_tabelle(Tabelle);
    if (!t)
        return;
    // Each entry is cut at its first "=": "BAUW_TYP=1-20,24,25" gives the name BAUW_TYP and the
    // values "1-20,24,25", which become 22 allowed numbers.
    for (const QString &def : QString::fromLatin1(t->steuerfelder).split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = def.section(QLatin1Char('='), 0, 0);
        const QString werte = def.section(QLatin1Char('='), 1);
        TSteuerfeld *f = Felder.Erzeuge_Feld(name);
        QStringList erlaubt;
        if (werte.startsWith(QLatin1Char('@'))) {
            // The last branch takes every mark other than the first three, which in the table
            // above is only "@S2". A new mark needs its own branch, or it would get the lower
            // settlement list.
            const QStringList &liste = werte == QLatin1String("@Q1")   ? m_listen.Quartier_Oben
                                       : werte == QLatin1String("@Q2") ? m_listen.Quartier_Unten
                                       : werte == QLatin1String("@S1") ? m_listen.Siedlung_Oben
                                                                       : m_listen.Siedlung_Unten;
            // Copied before sorting, since the lists are shared by the whole run and are constant
            // here.
            erlaubt = liste;
            dbpruef_sortiert(erlaubt);
        } else {
            for (const QString &teil : werte.split(QLatin1Char(','))) {
                // A part without a hyphen is a range of one: "24" gives 24 to 24, while "0-8"
                // gives the nine values 0 to 8.
                const int von = teil.section(QLatin1Char('-'), 0, 0).toInt();
                const int bis = teil.contains(QLatin1Char('-')) ? teil.section(QLatin1Char('-'), 1).toInt() : von;
                // The numbers are kept as texts and later compared as texts, so a stored "05" does
                // not match the allowed "5".
                for (int w = von; w <= bis; ++w)
                    erlaubt << QString::number(w);
            }
        }
        for (const QString &w : erlaubt)
            f->Erlaube_Wert(w);
    }
}

void TQuendra_DB_Pruefung::Mussfeldzeile(const Quellergebnis &t, const QVariantList &z, const QStringList &m, int nr)
{
    // All empty columns of a row are gathered into one protocol line. A mandatory column the file
    // lacks is thus named again for every row.
    QString fehlend;
    for (const QString &spalte : m)
        if (dbpruef_leer(t, z, spalte))
            fehlend += spalte + QLatin1Char(',');
    if (!fehlend.isEmpty())
        m_protokoll << dbpruef_zeile(nr) + QStringLiteral(" Folgende Felder dürfen nicht leer sein: ") + fehlend;
}

void TQuendra_DB_Pruefung::Steuerfeldzeilen(const Quellergebnis &t, const QVariantList &z, const TSteuerfelder &f,
                                            int nr)
{
    // Counts from 1 up to and including the number of fields, since Get_Feld subtracts 1 itself.
    for (int i = 1; i <= f.Get_Anzahl(); ++i) {
        const TSteuerfeld *feld = f.Get_Feld(i);
        // An empty control field is no error here; whether it may be empty is decided by the
        // mandatory columns alone. A column the file lacks is passed over in the same way.
        if (dbpruef_leer(t, z, feld->Get_Name()))
            continue;
        if (!feld->Ist_Erlaubt(dbpruef_text(t, z, feld->Get_Name())))
            m_protokoll << dbpruef_zeile(nr) + QStringLiteral(" Feld: \"") + feld->Get_Name()
                               + QStringLiteral("\" nur folgende Werte sind zugelassen: ") + feld->Get_Werte_Text();
    }
}

bool TQuendra_DB_Pruefung::Pruefe_Tabelle(const Quellergebnis &Tabelle, const QStringList &Mussfelder,
                                          const TSteuerfelder &Steuerfelder)
{
    // One progress step per table, taken before the first row, so a table without rows advances
    // the bar too.
    Schritt();
    int nr = 0;
    for (const QVariantList &z : Tabelle.Zeilen) {
        // The cancel question is put before each of the two checks of a row. Lines written up to
        // then stay in the protocol.
        if (Abbruch())
            return false;
        // Rows are numbered from 1 in the order the query delivered them, and both checks of a row
        // use the same number.
        Mussfeldzeile(Tabelle, z, Mussfelder, ++nr);
        if (Abbruch())
            return false;
        Steuerfeldzeilen(Tabelle, z, Steuerfelder, nr);
    }
    return true;
}

bool TQuendra_DB_Pruefung::Pruefe_Mussfelder(const Quellergebnis &Tabelle, const QStringList &Mussfelder)
{
    // With an empty set of control fields the second check loops zero times.
    return Pruefe_Tabelle(Tabelle, Mussfelder, TSteuerfelder());
}

bool TQuendra_DB_Pruefung::Pruefe_Bauteileinrichtung(const Quellergebnis &Tabelle)
{
    // Does not advance the progress bar itself; Pruefe_Alle takes the steps for this table.
    TSteuerfelder felder;
    Erzeuge_Steuerfelder(QStringLiteral("BAUTEILEINRICHTUNG"), felder);
    const QString art = QStringLiteral("ART");
    const QString geb = QStringLiteral("ID_GEBAEUDE");
    const QString vtr = QStringLiteral("ID_VERTRAGSDATEN");
    int nr = 0;
    for (const QVariantList &z : Tabelle.Zeilen) {
        if (Abbruch())
            return false;
        ++nr;
        QString fehlend;
        if (dbpruef_leer(Tabelle, z, art))
            fehlend += art + QLatin1Char(',');
        const bool mitGebaeude = !dbpruef_leer(Tabelle, z, geb);
        const bool mitVertrag = !dbpruef_leer(Tabelle, z, vtr);
        // One of the two owners is enough. A row with neither and without ART yields
        // "ART,(ID_GEBAEUDE oder ID_VERTRAGSDATEN),".
        if (!mitGebaeude && !mitVertrag)
            fehlend += QStringLiteral("(ID_GEBAEUDE oder ID_VERTRAGSDATEN),");
        if (!fehlend.isEmpty())
            m_protokoll << dbpruef_zeile(nr) + QStringLiteral(" Folgende Felder dürfen nicht leer sein: ") + fehlend;
        // An empty ART becomes an empty text, so none of the rules for 5, 2 and 4 applies to it.
        const QString artWert = dbpruef_leer(Tabelle, z, art) ? QString() : dbpruef_text(Tabelle, z, art).trimmed();
        if (mitGebaeude && artWert == QLatin1String("5"))
            m_protokoll << dbpruef_zeile(nr)
                               + QStringLiteral("  Inventar darf nur bei Wohnungs-/Teileigentum über "
                                                "ID_VERTRAGSDATEN erfasst werden.");
        // The rules do not exclude each other: a row with ART 2 and both owners filled gets this
        // line and the next one.
        if (mitVertrag && (artWert == QLatin1String("2") || artWert == QLatin1String("4")))
            m_protokoll << dbpruef_zeile(nr)
                               + QStringLiteral("  Zeitwerte dürfen nur bei Gebäuden (ID_VERTRAGSDATEN leer) erfasst "
                                                "werden.");
        if (mitGebaeude && mitVertrag)
            m_protokoll << dbpruef_zeile(nr)
                               + QStringLiteral("  ID_GEBAEUDE und ID_VERTRAGSDATEN dürfen nicht beide gefüllt sein.");
        // Also reports an ART outside 0 to 5; an empty one was already reported above and is
        // skipped there.
        Steuerfeldzeilen(Tabelle, z, felder, nr);
    }
    return true;
}

void TQuendra_DB_Pruefung::Pruefe_GAA_Kennung(const Quellergebnis &Vertraege)
{
    // With the setting off no code is judged, whatever the rows hold.
    if (!m_listen.GAA_Aktiv)
        return;
    QStringList bekannt;
    // Both sides are trimmed and put in upper case, so " ab1" in a contract matches "AB1" in the
    // list.
    for (const QString &b : m_listen.GAA_Bezeichnungen)
        bekannt << b.trimmed().toUpper();
    const QString spalte = QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG");
    for (const QVariantList &z : Vertraege.Zeilen) {
        // An empty code is compared as an empty text and is therefore reported, unless the list
        // itself holds an empty designation.
        const QString text = dbpruef_leer(Vertraege, z, spalte) ? QString() : dbpruef_text(Vertraege, z, spalte);
        if (!bekannt.contains(text.trimmed().toUpper()))
            m_protokoll << QStringLiteral("GAA-Kennung \"") + text + QStringLiteral("\" ist ungültig.");
    }
}

bool TQuendra_DB_Pruefung::Pruefe_Alle()
{
    // The heading tells apart tables with control fields from those where only mandatory columns
    // are looked at.
    auto kopf = [this](const QString &t, bool nurMuss) {
        m_protokoll << (nurMuss ? QStringLiteral("*** Mussfelder in Tabelle \"") : QStringLiteral("*** Tabelle \"")) + t
                           + QStringLiteral("\" ***");
    };
    for (const DbPruefTabelle &d : kDbPruefTabellen) {
        const QString t = QString::fromLatin1(d.tabelle);
        // True when the first character is already the terminating zero, so when no control fields
        // are given.
        const bool nurMuss = !*d.steuerfelder;
        // Written before the table is read, so when Lese_Tabelle throws, the last heading in the
        // protocol names the table concerned.
        kopf(t, nurMuss);
        const Quellergebnis tabelle = m_db.Lese_Tabelle(t);
        bool weiter = true;
        if (t == QLatin1String("BAUTEILEINRICHTUNG")) {
            // Two steps for this table. With one for each of the other 17 tables and one for the
            // committee codes, a full run takes 20, the value of Schritte; a change to the table
            // list must keep both in line.
            Schritt();
            Schritt();
            weiter = Pruefe_Bauteileinrichtung(tabelle);
        } else if (nurMuss) {
            weiter = Pruefe_Mussfelder(tabelle, Mussfelder(t));
        } else {
            TSteuerfelder felder;
            Erzeuge_Steuerfelder(t, felder);
            weiter = Pruefe_Tabelle(tabelle, Mussfelder(t), felder);
            // The committee codes are checked on the contract rows already in memory, so the table
            // is not read twice. The step is taken even when the setting is off.
            if (weiter && t == QLatin1String("VERTRAGSDATEN")) {
                Schritt();
                Pruefe_GAA_Kennung(tabelle);
            }
        }
        // Asked once more after each table, because a table without rows never reaches the
        // question inside the row loops.
        if (!weiter || Abbruch())
            return false;
    }
    return true;
}
