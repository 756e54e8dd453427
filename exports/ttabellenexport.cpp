/*
 * Copies one lookup table into a new workbook, driven by a fixed description of each list: table,
 * sheet name, row order and columns. Finden turns the caller's table name into that description;
 * Exportieren then fills the sheet and creates the file only after the last row. A cancelled run
 * therefore leaves an existing file as it was.
 */
#include "exports/ttabellenexport.h"

#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "dataanalysis/datenanalyse_mappe.h"
#include "dataanalysis/texcelarbeitsblatt.h"
#include "lookup/fremdlisten.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/firebird/transaction.h"

#include <QFile>

const QList<TTabellenexport::Liste> &TTabellenexport::Listen()
{
    // the columns in the order of the sheet, under the headings of the lists' windows; the
    // sheet is the one the lists' sample import statements read
    struct Eintrag {
        const char *tabelle, *name, *ordnung;
        std::initializer_list<const char *> felder;
    };
    static const Eintrag kListen[] = {
        {"N_RWHWFLAECHE",
         "Koordinaten und Flächen",
         "",
         {"GEMARKUNG", "FLUR", "FLURSTUECK_1", "FLURSTUECK_2", "RW", "HW", "FLAECHE"}},
        {"N_ORT_STRASSE", "Straßenverzeichnis", "ORTNAME, BEZ", {"ORTNAME", "BEZ"}},
        {"N_MARKTSEGMENTE_GEMARKUNG", "Marktsegmente", "", {"GEMARKUNG", "SEGMENT"}},
        {"N_ORT_GRUNDBUCHBEZ", "Grundbuchbezirke der Orte", "", {"ORTNAME", "BEZ"}},
        {"N_GRUBU_GEMARKUNG", "Gemarkungen der Grundbuchbezirke", "", {"GRUNDBUCHBEZIRK", "BEZ"}},
        {"N_GEMARKUNGSSCHLUESSEL", "Gemarkungsschlüssel", "", {"GEMARKUNG", "GEMARKUNGSSCHLUESSEL"}},
    };
    // Built on the first call and kept until the program ends, so the pointers that Finden returns
    // stay valid.
    static const QList<Liste> listen = [] {
        QList<Liste> l;
        for (const Eintrag &e : kListen) {
            const qz::lookup::Fremdliste *fremd = qz::lookup::Fremdliste_der_Tabelle(QString::fromLatin1(e.tabelle));
            // A table without a Fremdliste gets the sheet name Liste1.
            Liste liste {e.tabelle, e.name, fremd ? fremd->blatt : "Liste1", e.ordnung, {}};
            for (const char *feld : e.felder)
                liste.spalten.append(
                    {qz::lookup::Fremdspalte_Titel(QString::fromLatin1(e.tabelle), QString::fromLatin1(feld)), feld});
            l.append(liste);
        }
        return l;
    }();
    return listen;
}

// Case does not matter here. Exportieren goes on with the name in the entry, not the one passed
// in, so only fixed names reach the SQL text.
const TTabellenexport::Liste *TTabellenexport::Finden(const QString &tabelle)
{
    for (const Liste &l : Listen())
        if (tabelle.compare(QString::fromLatin1(l.tabelle), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

TTabellenexport::TTabellenexport(qz::Datenbankdienst &datenbank)
    : m_db(datenbank)
{ }

// The folder is put in front as it is and has to bring its own closing separator. An unknown table
// gives a name made of the time alone.
QString TTabellenexport::Vorgeschlagener_Name(const QString &ordner, const QString &tabelle, const QDateTime &jetzt)
{
    const Liste *liste = Finden(tabelle);
    const QString name = liste ? QString::fromUtf8(liste->name) + QLatin1Char(' ') : QString();
    return ordner + name + jetzt.toString(QStringLiteral("yyyyMMdd_HHmm")) + QStringLiteral(".xlsx");
}

bool TTabellenexport::Exportieren(const QString &tabelle, int spalten, const QString &datei, bool ersetzen)
{
    // Noted before the rows are read, so that the check further down can tell a file the clerk
    // agreed to replace from one that turned up meanwhile.
    const bool vorhanden = QFile::exists(datei);
    const Liste *liste = Finden(tabelle);
    if (!liste)
        throw qz::Exception(QStringLiteral("Die Tabelle ") + tabelle
                            + QStringLiteral(" kann nicht exportiert werden."));
    // the table is one of the six (its name from the list above)
    qz::fb::Transaction t(&m_db.Hauptdatenbank(), qz::fb::TransactionOptions::lists());
    qz::data::Query q(&m_db.Hauptdatenbank(), &t);
    q.sql() << QStringLiteral("SELECT * FROM ") + QString::fromLatin1(liste->tabelle);
    if (*liste->ordnung)
        q.sql() << QStringLiteral("ORDER BY ") + QString::fromLatin1(liste->ordnung);
    q.open();
    // A first pass counts the rows, because the sheet size and the progress maximum are needed
    // before the first cell is written.
    int anzahl = 0;
    for (q.first(); !q.eof(); q.next())
        ++anzahl;

    qz::dataanalysis::TExcelArbeitsblatt blatt;
    blatt.Zuruecksetzen();
    // One row more than the data, for the headings: 250 records need 251 rows.
    blatt.Neu_Anlegen(anzahl + 1, spalten);
    int spalte = 1;
    for (const Spalte &s : liste->spalten)
        blatt.Setze_Text(1, s.kopf, spalte++, QStringLiteral("@"));
    if (Fortschritt_Maximum)
        Fortschritt_Maximum(anzahl);
    int zeile = 2;
    for (q.first(); !q.eof(); q.next()) {
        if (Fortschritt_Schritt && !Fortschritt_Schritt())
            return false;
        spalte = 1;
        for (const Spalte &s : liste->spalten)
            blatt.Setze_Feldwert(q.findField(QString::fromLatin1(s.feld)), zeile, QStringLiteral("@"), spalte);
        ++zeile;
    }
    // Nothing was changed, so the rollback merely ends the reading, and the transaction is over
    // before the question below waits for an answer.
    q.close();
    t.rollback();

    // a file that appeared during the run is asked for again
    if (QFile::exists(datei) && !(vorhanden && ersetzen)
        && qz::MessageDlg(QStringLiteral("Die Datei ") + datei
                              + QStringLiteral(" existiert bereits.\r\nSoll diese überschrieben werden?"),
                          qz::MessageType::Information, qz::DialogButton::Yes | qz::DialogButton::No)
               != qz::ModalResult::Yes)
        return false;
    // Reached without a question if the file does not exist, or if it was there from the start and
    // ersetzen is true.
    qz::dataanalysis::Datenanalyse_Mappe mappe;
    QString fehler;
    // A failed creation skips the writing; it and a failed closing both end in the exception
    // below, with the text from fehler.
    bool ok = mappe.Anlegen(datei, fehler);
    if (ok) {
        blatt.Schreibe_nach_Excel(mappe, QString::fromLatin1(liste->blatt));
        ok = mappe.Schliessen(fehler);
    }
    if (!ok) {
        throw qz::Exception(QStringLiteral("Fehler bei Excel speichern unter:") + fehler);
    }
    return true;
}
