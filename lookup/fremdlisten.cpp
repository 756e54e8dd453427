/*
 * Describes seven lookup lists in one constant table and replaces or extends them from a foreign
 * source or a semicolon-separated text file. Both import paths supply a reading function to
 * Importieren_Aus, which runs it twice: first to check every row, then, after the user has
 * answered, to write the rows. Pruefen judges each row in both passes, and a Pruefung object
 * carries the column positions, counts and errors of one pass. The import works under a savepoint
 * in the transaction Oeffnen started and does not commit; Oeffnen and Schliessen roll back what is
 * uncommitted by then.
 */
#include "lookup/fremdlisten.h"

#include "core/dialogs.h"
#include "core/eingabegrenzen.h"
#include "core/lesegrenzen.h"
#include "core/qzexception.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "lookup/fremdquellen.h"
#include "lookup/generatorschluessel.h"
#include "platform/data/query.h"
#include "platform/data/updatesql.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/text/numberformat.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>
#include <optional>
#include <utility>

namespace qz::lookup {

namespace {

using FlW = Fremdwert;

// clang-format off
const Fremdliste kFremdlisten[] = {
    {"TForm_Liste_RWHWFlaeche", "Gemarkung, Flur, Flurstück - Rechtswert, Hochwert, Fläche", "N_RWHWFLAECHE",
     {"select * from N_RWHWFLAECHE", "ORDER BY GEMARKUNG,FLUR,FLURSTUECK_1,FLURSTUECK_2,RW,HW,FLAECHE"}, "ID", true,
     {{"s_GEMARKUNG", "GEMARKUNG", FlW::Text, "Gemarkung"}, {"s_FLUR", "FLUR", FlW::Ganzzahl, "Flur"}, {"s_FLURSTUECK1", "FLURSTUECK_1", FlW::Text, "Flurstück (Zähler)"},
      {"s_FLURSTUECK2", "FLURSTUECK_2", FlW::Text, "Flurstück (Nenner)"}, {"s_RW", "RW", FlW::Zahl, "Rechtswert"}, {"s_HW", "HW", FlW::Zahl, "Hochwert"}, {"s_FLAECHE", "FLAECHE", FlW::Zahl, "Fläche"}},
     "TForm_ADO_rwhwflaeche_Einstellungen", "GK-Rechts, GK-Hoch, Fläche Zugriff", "ADO_RWHWFlaeche",
     "delete from N_RWHWFLAECHE", "Liste der GK-Rechts, GK-Hoch und Flächen wird importiert.",
     "d:\\temp\\rwhwflaeche", false, false, true, "Liste1",
     "Import", "s_xxx", 7, false, false, true, false},
    {"TForm_Liste_OrtGemarkungsschluessel", "Ort/Gemeinde(teil) - Gemarkung - Gemarkungsschlüssel", "N_ORTGEMARKUNGSSCHLUESSEL",
     {"select GEMEINDE, GEMARKUNG,GEMARKUNGSSCHLUESSEL from N_ORTGEMARKUNGSSCHLUESSEL", "ORDER BY GEMEINDE, GEMARKUNG,GEMARKUNGSSCHLUESSEL"},
     "GEMARKUNG;GEMARKUNGSSCHLUESSEL;GEMEINDE", false,
     {{"s_GEMEINDE", "GEMEINDE", FlW::Text, "Ort/Gemeinde(teil)"}, {"s_GEMARKUNG", "GEMARKUNG", FlW::Text, "Gemarkung"}, {"s_SCHLUESSEL", "GEMARKUNGSSCHLUESSEL", FlW::Text, "Gemarkungsschlüssel"}},
     "TForm_ADO_OrtGemarkungsschluessel_Einstellungen", "Form_ADO_OrtGemarkungsschluessel_Einstellungen", "ADO_OrtGemarkungsschlüssel",
     nullptr, "Gemarkungsschlüsselliste wird importiert.",
     "d:\\temp\\OrtGemSchluessel", false, false, true, "Schluesselliste",
     "Import", "s_xxx", 2, true, false, false, true},
    {"TForm_Liste_Gemarkungsschluessel", "Gemarkung - Gemarkungsschlüssel", "N_GEMARKUNGSSCHLUESSEL",
     {"select GEMARKUNG,GEMARKUNGSSCHLUESSEL from N_GEMARKUNGSSCHLUESSEL", "ORDER BY GEMARKUNG,GEMARKUNGSSCHLUESSEL"},
     "GEMARKUNG;GEMARKUNGSSCHLUESSEL", false,
     {{"s_GEMARKUNG", "GEMARKUNG", FlW::Text, "Gemarkung"}, {"s_SCHLUESSEL", "GEMARKUNGSSCHLUESSEL", FlW::Text, "Gemarkungsschlüssel"}},
     "TForm_ADO_Gemarkungsschluessel_Einstellungen", "Gemarkungsschlüssel Zugriff", "ADO_Gemarkungsschlüssel",
     "delete from N_GEMARKUNGSSCHLUESSEL", "Gemarkungsschlüsselliste wird importiert.",
     "d:\\temp\\gemschluessel", false, false, true, "Schluesselliste",
     "Import", "s_xxx", 2, false, false, false, false},
    {"TForm_Liste_Ort_Strasse", "Ort/Gemeinde(teil) - Straße", "N_ORT_STRASSE",
     {"select * from N_ORT_STRASSE", "ORDER BY ORTNAME,SORT_ORDER"}, "ID", true,
     {{"s_ORT", "ORTNAME", FlW::Text, "Ort/Gemeinde(teil)"}, {"s_STRASSE", "BEZ", FlW::Text, "Straße"}},
     "TForm_ado_ort_str_einstellungen", "Ort-Straßenliste Zugriff", "ADO_Ort_Str",
     nullptr, "Straßenliste wird importiert.",
     "d:\\temp\\strassen", true, true, false, "Strassenverzeichnis",
     "Import", "s_xxx", 2, true, false, false, false},
    {"TForm_Liste_Gemarkung_ms", "Gemarkung - Marktsegmente", "N_MARKTSEGMENTE_GEMARKUNG",
     {"select * from N_MARKTSEGMENTE_GEMARKUNG", "ORDER BY GEMARKUNG,SORT_ORDER"}, "ID", true,
     {{"GEMARKUNG", "GEMARKUNG", FlW::Text, "Gemarkung"}, {"MARKTSEGMENT", "SEGMENT", FlW::Text, "Marktsegment"}},
     "TForm_ado_gem_ms_einstellungen", "Gemarkung-Marktsegmente Zugriff", "ADO_Gem_Ms",
     nullptr, "Marktsegmente werden importiert.",
     "d:\\temp\\marktsegmente", true, true, false, "Marktsegmente",
     "Import", "GEMARKUNG, MARKTSEGMENT", 2, true, true, false, false},
    {"TForm_Liste_Gemarkung_GruBuBez", "Grundbuchbezirk - Gemarkung", "N_GRUBU_GEMARKUNG",
     {"select * from N_GRUBU_GEMARKUNG", "ORDER BY GRUNDBUCHBEZIRK,SORT_ORDER"}, "ID", true,
     {{"f_GRUNDBUCHBEZIRK", "GRUNDBUCHBEZIRK", FlW::Text, "Grundbuchbezirk"}, {"f_GEMARKUNG", "BEZ", FlW::Text, "Gemarkung"}},
     "TForm_ADO_Grundbuchbezirk_Gemarkung_Einstellungen", "Gemarkung - Grundbuchbezirk", "ADO_Grundbuchbezirk_Ort",
     nullptr, "Grundbuchbezirk/Gemarkungsliste wird importiert.",
     "d:\\temp\\gemarkunggrundbuch", false, false, false, "Gemarkungverzeichnis",
     "Import starten", "f_xxx", 2, true, false, false, false},
    {"TForm_Liste_GrundBuch_Ortsnamen", "Ort/Gemeinde(teil) - Grundbuchbezirk", "N_ORT_GRUNDBUCHBEZ",
     {"select * from N_ORT_GRUNDBUCHBEZ", "ORDER BY ORTNAME,SORT_ORDER"}, "ID", true,
     {{"f_GRUNDBUCHBEZIRK", "BEZ", FlW::Text, "Grundbuchbezirk"}, {"f_ORT", "ORTNAME", FlW::Text, "Ort/Gemeinde(teil)"}},
     "TForm_ADO_Grundbuchbezirk_Ort_Einstellungen", "Grundbuchbezirk - Ort/Gemeinde(teil)", "ADO_Grundbuchbezirk_Ort",
     nullptr, "Grundbuchbezirk-Ortliste wird importiert.",
     "d:\\temp\\ortgrundbuch", false, false, false, "Grundbuchverzeichnis",
     "Import starten", "f_xxx", 2, true, false, false, false},
};
// clang-format on

// the settings fields of a section (the two land-register members share one)
struct FremdlistenEinstellung {
    // Compared byte for byte with the section of a list, umlauts included, so both spellings must
    // be identical.
    const char *sektion;
    // A pointer to member, so one entry can reach the field in whichever settings object the
    // caller passes.
    QString TModulspezifische_Einstellungen::*verbindung;
    QStringList TModulspezifische_Einstellungen::*sql;
};
using FlTME = TModulspezifische_Einstellungen;
// Every section named in the list table needs an entry here.
const FremdlistenEinstellung kFremdlistenEinstellungen[] = {
    {"ADO_RWHWFlaeche", &FlTME::ADO_RWHWFlaeche_ConnectionString, &FlTME::ADO_RWHWFlaeche_SQL},
    {"ADO_OrtGemarkungsschlüssel", &FlTME::ADO_OrtGemarkungsschluessel_ConnectionString,
     &FlTME::ADO_OrtGemarkungsschluessel_SQL},
    {"ADO_Gemarkungsschlüssel", &FlTME::ADO_Gemarkungsschluessel_ConnectionString,
     &FlTME::ADO_Gemarkungsschluessel_SQL},
    {"ADO_Ort_Str", &FlTME::ADO_Ort_Str_ConnectionString, &FlTME::ADO_Ort_Str_SQL},
    {"ADO_Gem_Ms", &FlTME::ADO_Gem_Ms_ConnectionString, &FlTME::ADO_Gem_Ms_SQL},
    {"ADO_Grundbuchbezirk_Ort", &FlTME::ADO_Grundbuchbezirk_Ort_ConnectionString, &FlTME::ADO_Grundbuchbezirk_Ort_SQL},
};

const FremdlistenEinstellung &fremdlisten_einstellung(const Fremdliste &l)
{
    // Both land-register lists find the same entry, since they carry the same section name.
    for (const FremdlistenEinstellung &e : kFremdlistenEinstellungen)
        if (qstrcmp(e.sektion, l.sektion) == 0)
            return e;
    // A reference has to be returned in any case. A list whose section is not entered above would
    // end up with the settings of the first one.
    return kFremdlistenEinstellungen[0];
}

// Used by both import paths when an alias of the list is absent from the source.
const QString kFremdlistenFehlend = QStringLiteral("Es wurden nicht alle notwendigen Felder angegeben.");
const QString kFremdlistenFrage = QStringLiteral("Achtung! Soll die alte Liste gelöscht werden?");

// The value a column of the list takes from a source value (an invalid
// QVariant for an empty one), or in `grund` why it cannot take it: a text
// longer than the column or with a character outside WIN1252, a number that
// is none, a broken number for a whole one, a number beyond the column or
// below zero (no Flur, coordinate or area of these lists is negative).
QVariant fremdlisten_wert(const data::Field &feld, Fremdwert art, const QVariant &wert, bool deutsch, QString &grund)
{
    // An empty source value is no error: it becomes NULL in the table and leaves the reason empty.
    if (!wert.isValid() || wert.isNull())
        return QVariant();
    if (art == Fremdwert::Text) {
        // A key may arrive as a number. With 15 significant digits 71234.0 becomes "71234", and
        // rounding noise such as 0.30000000000000004 becomes "0.3".
        const QString text =
            wert.typeId() == QMetaType::Double ? QString::number(wert.toDouble(), 'g', 15) : wert.toString();
        // The text is returned even when a reason was set, so the caller has to look at the reason
        // and not at the value.
        grund = Eingabegrenzen::Textgrund(text, feld.size());
        return text;
    }
    // numbers only when the source gives one
    if (wert.toString().trimmed().isEmpty())
        return QVariant();
    bool ok = false;
    // The flag tells how a number given as text is to be read; it comes from the source, not from
    // the list.
    const double zahl = Zahl_aus_Wert(wert, deutsch, ok);
    if (!ok) {
        grund = art == Fremdwert::Ganzzahl ? QStringLiteral("der Wert ist keine ganze Zahl")
                                           : QStringLiteral("der Wert ist keine Zahl");
        return QVariant();
    }
    // The limits are tested before the conversion to a whole number below, because casting a
    // double beyond the range of the integer type is undefined.
    grund = Eingabegrenzen::Zahlgrund(zahl, feld.maximum(), true);
    // A Flur of 12.0 passes and is stored as 12, while 12.5 differs from its floor 12 and is
    // refused.
    if (grund.isEmpty() && art == Fremdwert::Ganzzahl && zahl != std::floor(zahl))
        grund = QStringLiteral("der Wert ist keine ganze Zahl");
    if (!grund.isEmpty())
        return QVariant();
    if (art == Fremdwert::Ganzzahl)
        return QVariant::fromValue<qint64>(static_cast<qint64>(zahl));
    return zahl;
}

// A value as the message of a refused row shows it: long texts cut.
QString fremdlisten_anzeige(const QVariant &wert)
{
    // A text of 40 characters is shown whole; one of 41 is cut to 40 and gets the ellipsis.
    const QString text = wert.typeId() == QMetaType::Double ? text::floatToStr(wert.toDouble()) : wert.toString();
    constexpr qsizetype kHoechstens = 40;
    return text.size() > kHoechstens ? text.left(kHoechstens) + QStringLiteral("…") : text;
}

} // namespace

const Fremdliste *Fremdliste_zu(const QString &Klasse)
{
    // The class name must match in letter case; an unknown one yields a null pointer the caller
    // has to test.
    for (const Fremdliste &l : kFremdlisten)
        if (Klasse == QLatin1String(l.klasse))
            return &l;
    return nullptr;
}

const Fremdliste *Fremdliste_zu_Dialog(const QString &Dialogklasse)
{
    // Same search as by list class, but with the name of the settings dialog.
    for (const Fremdliste &l : kFremdlisten)
        if (Dialogklasse == QLatin1String(l.dialogklasse))
            return &l;
    return nullptr;
}

QStringList Fremdlisten_Klassen()
{
    QStringList k;
    // The names come in the order of the constant table.
    for (const Fremdliste &l : kFremdlisten)
        k << QString::fromLatin1(l.klasse);
    return k;
}

int Fremdliste_Spaltenzahl(const Fremdliste &Liste)
{
    int n = 0;
    // The first list fills all seven places, so the bound has to be tested before the entry is
    // read. In shorter lists the remaining places are zero and end the count at the first null
    // alias.
    while (n < 7 && Liste.spalten[n].alias)
        ++n;
    return n;
}

const Fremdliste *Fremdliste_der_Tabelle(const QString &Tabelle)
{
    // Table names are compared regardless of letter case, unlike the class names above.
    for (const Fremdliste &l : kFremdlisten)
        if (Tabelle.compare(QLatin1String(l.tabelle), Qt::CaseInsensitive) == 0)
            return &l;
    return nullptr;
}

QString Fremdspalte_Titel(const QString &Tabelle, const QString &Spalte)
{
    // Unused places of a list have no column name and are skipped. An unknown table or column
    // falls through to the end, where the name itself serves as title.
    if (const Fremdliste *l = Fremdliste_der_Tabelle(Tabelle))
        for (const Fremdspalte &s : l->spalten)
            if (s.spalte && Spalte.compare(QLatin1String(s.spalte), Qt::CaseInsensitive) == 0)
                return QString::fromUtf8(s.titel);
    return Spalte;
}

QString &Fremdliste_Verbindung(TModulspezifische_Einstellungen &Einstellungen, const Fremdliste &Liste)
{
    // A writable reference into the settings: assigning to it changes them directly, and for the
    // two land-register lists it changes the text of both.
    return Einstellungen.*(fremdlisten_einstellung(Liste).verbindung);
}

QStringList &Fremdliste_SQL(TModulspezifische_Einstellungen &Einstellungen, const Fremdliste &Liste)
{
    return Einstellungen.*(fremdlisten_einstellung(Liste).sql);
}

QString Beispiel_Verbindung(const Fremdliste &Liste, bool Xlsx)
{
    // The path in the list table has no extension; the chosen provider decides between .xlsx and
    // .xls.
    const QString datei = QString::fromUtf8(Liste.beispieldatei);
    QString v = Xlsx ? QStringLiteral("Provider=Microsoft.ACE.OLEDB.12.0;Data Source=\"%1.xlsx\";"
                                      "Extended Properties=\"Excel 12.0 Xml;HDR=Yes;IMEX=1\"")
                           .arg(datei)
                     : QStringLiteral("Provider=Microsoft.Jet.OLEDB.4.0;Data Source=\"%1.xls\";"
                                      "Extended Properties=\"Excel 8.0;HDR=Yes;%2\"")
                           .arg(datei, Liste.beispielImex ? QStringLiteral("IMEX=1") : QString());
    // The trailing semicolon belongs to the example text of some lists only.
    if (Liste.beispielSemikolon)
        v += QLatin1Char(';');
    return v;
}

QStringList Beispiel_Spalten(const Fremdliste &Liste)
{
    QStringList spalten;
    // The titles double as the column headings in the sheet, so Beispiel_SQL can address the sheet
    // by them.
    for (int i = 0; i < Fremdliste_Spaltenzahl(Liste); ++i)
        spalten << QString::fromUtf8(Liste.spalten[i].titel);
    return spalten;
}

QStringList Beispiel_SQL(const Fremdliste &Liste)
{
    // the sheet and the headings "Liste exportieren" writes
    const QString blatt = QStringLiteral("[%1$]").arg(QString::fromUtf8(Liste.blatt));
    const QStringList spalten = Beispiel_Spalten(Liste);
    // The result renames each heading to the alias the import looks for. For the market segments
    // the first column line reads "  [Marktsegmente$].[Gemarkung] AS GEMARKUNG,".
    QStringList zeilen {QStringLiteral("SELECT")};
    // The comma follows each column but the last.
    for (int i = 0; i < spalten.size(); ++i)
        zeilen << QStringLiteral("  %1.[%2] AS %3%4")
                      .arg(blatt, spalten[i], QString::fromLatin1(Liste.spalten[i].alias),
                           i + 1 < spalten.size() ? QStringLiteral(",") : QString());
    zeilen << QStringLiteral("FROM") << QStringLiteral("  ") + blatt;
    return zeilen;
}

QStringList Hinweis_Zeilen(const Fremdliste &Liste)
{
    // One sentence spread over two lines; the field names are the short hint of the list.
    return {
        QStringLiteral("Tarnholt-Quendra benötigt folgende Felder (%1) in der ").arg(QString::fromUtf8(Liste.hinweis)),
        QStringLiteral("Ergebnismenge und überträgt diese in die Liste.")};
}

// --- the list dataset ----------------------------------------------------------------------

Fremdlistendaten::Fremdlistendaten(const Fremdliste &Liste, fb::Database *Datenbank, fb::Transaction *Transaktion)
    : m_liste(Liste)
    , m_transaktion(Transaktion)
    , m_update(
          std::make_unique<data::UpdateSQL>(QString::fromLatin1(Liste.tabelle), QString::fromLatin1(Liste.schluessel)))
    , m_abfrage(std::make_unique<data::Query>(Datenbank, Transaktion))
{
    m_abfrage->setObjectName(QStringLiteral("IBQuery_") + QString::fromLatin1(Liste.tabelle));
    // Changes made through the dataset are written by this object, which knows the table and its
    // key columns.
    m_abfrage->setUpdateObject(m_update.get());
    // the grid shows the list's columns under their headings, not the keys
    for (const Fremdspalte &s : Liste.spalten)
        if (s.spalte)
            m_abfrage->declareField(QString::fromLatin1(s.spalte)).setDisplayLabel(QString::fromUtf8(s.titel));
    // The key is declared so that it can be hidden; the query of these lists selects every column
    // and would otherwise show it.
    if (Liste.mitId)
        m_abfrage->declareField(QStringLiteral("ID")).setVisible(false);
    // the sort order of the tables that have one (their lists sort by it)
    if (QByteArrayView(Liste.sql[1]).contains("SORT_ORDER"))
        m_abfrage->declareField(QStringLiteral("SORT_ORDER")).setVisible(false);
    if (Liste.mitId) {
        // Runs before a row edited in the window is stored. The handler keeps a pointer to this
        // object. The import writes past the dataset and sets both columns itself.
        m_abfrage->beforePost = [this](data::DataSet &ds) {
            data::Field &id = ds.fieldByName(QStringLiteral("ID"));
            const QString tabelle = QString::fromLatin1(m_liste.tabelle);
            // Only a row without a usable key gets a new one, so editing an existing row keeps its
            // ID.
            if (id.isNull() || id.asInteger() <= 0)
                id.setAsInteger(Naechster_Schluessel(m_abfrage->database(), m_transaktion, tabelle));
            // A new row takes its key as sort order. A table without that column yields a null
            // pointer here and is left alone.
            if (data::Field *sort = ds.findField(QStringLiteral("SORT_ORDER")); sort && sort->isNull())
                sort->setValue(id.value());
        };
    }
}

Fremdlistendaten::~Fremdlistendaten() = default;

void Fremdlistendaten::Oeffnen()
{
    // Changes not yet committed are dropped, so opening again shows the list as it is stored.
    if (m_transaktion->isActive())
        m_transaktion->rollback();
    m_abfrage->close();
    // The first part selects, the second sorts; they are kept apart in the list table and joined
    // by a line break.
    m_abfrage->sql().setText(QString::fromLatin1(m_liste.sql[0]) + QLatin1Char('\n')
                             + QString::fromLatin1(m_liste.sql[1]));
    // The query reads within this transaction, so it has to run before the query is opened.
    m_transaktion->start();
    m_abfrage->open();
}

void Fremdlistendaten::Schliessen()
{
    // The query is closed before its transaction ends. Whoever wants to keep changes must have
    // committed them earlier.
    m_abfrage->close();
    if (m_transaktion->isActive())
        m_transaktion->rollback();
}

bool Fremdlistendaten::Verbindung_Testen(const QString &Verbindung, const QString &Sql)
{
    // every row is read, none is kept
    try {
        // Reading to the end also brings up an error that shows only in a late row. The row
        // function returns true to ask for the next row, and the list itself is not touched.
        Lese_Quelle(
            Verbindung, Sql, [](const Quellergebnis &) {}, [](const QVariantList &, int) { return true; });
    } catch (const Quellfehler &f) {
        // The text comes from the source layer as it is; other exception types are passed on.
        MessageDlg(f.text(), MessageType::Error, DialogButton::Ok);
        return false;
    }
    MessageDlg(QStringLiteral("Verbindung war erfolgreich!"), MessageType::Information, DialogButton::Ok);
    return true;
}

int Fremdlistendaten::Frage_Leeren() const
{
    // Translates the answer for the import: 1 empties the list first, 0 keeps the old rows and
    // appends, -1 stops.
    switch (MessageDlg(kFremdlistenFrage, MessageType::Confirmation,
                       DialogButton::Yes | DialogButton::No | DialogButton::Cancel)) {
    case ModalResult::Yes: return 1;
    case ModalResult::No: return 0;
    // Cancel and any answer other than yes or no end up here, so nothing is deleted without a
    // clear yes.
    default: return -1;
    }
}

bool Fremdlistendaten::Leeren()
{
    // Lists with a delete statement of their own are emptied in one go. This goes past the
    // dataset, which is why it has to be read again.
    if (m_liste.leeren) {
        fb::Statement s(m_abfrage->database(), m_transaktion);
        s.setSql(QString::fromLatin1(m_liste.leeren));
        s.execute();
        // the list shows what is left in the transaction
        m_abfrage->close();
        m_abfrage->open();
        return true;
    }
    // The other lists are emptied through the dataset, record by record, until none is left. A
    // failure is shown here and reported as false, upon which the import takes back the rows
    // already removed.
    try {
        m_abfrage->first();
        while (!m_abfrage->isEmpty())
            m_abfrage->deleteRecord();
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Fehler beim löschen."), MessageType::Error, DialogButton::Ok);
        return false;
    }
    return true;
}

QString Importfehler_Meldung(const QList<Importfehler> &Fehler, const QString &Quelle, qint64 Zeilen, qint64 Anzahl)
{
    QStringList zeilen;
    // The caller may pass totals larger than the list of errors, since only some of the errors are
    // kept. Without totals they are derived from the list.
    if (Zeilen <= 0) {
        QList<int> nummern;
        for (const Importfehler &f : Fehler)
            if (!nummern.contains(f.Zeile))
                nummern << f.Zeile;
        Zeilen = nummern.size();
    }
    if (Anzahl <= 0)
        Anzahl = Fehler.size();
    // The singular needs its own word; larger numbers get German thousands separators, as in
    // "1.234 Zeilen".
    const QString anzahl = Zeilen == 1 ? QStringLiteral("1 Zeile")
                                       : QStringLiteral("%1 Zeilen").arg(QLocale(QLocale::German).toString(Zeilen));
    zeilen << (Quelle.isEmpty()
                   ? QStringLiteral("Die Liste wurde nicht importiert: %1 der Quelle können nicht übernommen werden.")
                         .arg(anzahl)
                   : QStringLiteral("Die Liste wurde nicht importiert: %1 der Datei \"%2\" können nicht übernommen "
                                    "werden.")
                         .arg(anzahl, Quelle));
    zeilen << QStringLiteral("Die bisherige Liste bleibt unverändert.") << QString();
    // Matches the number Pruefung::Abweisen keeps; raising only one of the two would not show more
    // errors.
    constexpr qsizetype kGezeigt = 20;
    for (qsizetype i = 0; i < Fehler.size() && i < kGezeigt; ++i) {
        const Importfehler &f = Fehler[i];
        // An error without a column concerns the whole line, such as an open quotation mark.
        // Otherwise column, value and reason go in with one arg call, so a "%4" inside a source
        // value stays text and is not replaced by the reason.
        zeilen << (f.Spalte.isEmpty() ? QStringLiteral("Zeile %1: %2.").arg(f.Zeile).arg(f.Grund)
                                      : QStringLiteral("Zeile %1, Spalte \"%2\", Wert \"%3\": %4.")
                                            .arg(f.Zeile)
                                            .arg(f.Spalte, f.Wert, f.Grund));
    }
    // With 53 errors of which 20 were kept, the last line speaks of 33 more. When all are shown,
    // the difference is zero and the line is left out.
    if (Anzahl > qMin<qint64>(Fehler.size(), kGezeigt))
        zeilen << QStringLiteral("… und %1 weitere Fehler.")
                      .arg(QLocale(QLocale::German).toString(Anzahl - qMin<qint64>(Fehler.size(), kGezeigt)));
    return zeilen.join(QStringLiteral("\r\n"));
}

void Fremdlistendaten::Pruefung::Abweisen(Importfehler F)
{
    // the message shows twenty: more are counted, not kept (a file of a
    // million bad lines would keep a text for each)
    constexpr qsizetype kBehalten = 20;
    if (F.Zeile != Letzte_Zeile)
        ++Fehlerzeilen;
    Letzte_Zeile = F.Zeile;
    // Counted even when the text is no longer kept, so the totals in the message stay right.
    ++Fehleranzahl;
    if (Fehler.size() < kBehalten)
        Fehler << std::move(F);
}

bool Fremdlistendaten::Importieren(const QString &Verbindung, const QString &Sql)
{
    // Taken apart only to name the file in the messages; the source itself is read from the full
    // connection text.
    const QMap<QString, QString> attribute = Verbindungsattribute(Verbindung);
    // Called once per pass with a fresh Pruefung each time, so it has to fill in everything the
    // row check needs from the beginning.
    const Durchlauf lesen = [&](Pruefung &p) {
        bool fehlend = false;
        try {
            Lese_Quelle(
                Verbindung, Sql,
                [&](const Quellergebnis &kopf) {
                    // How numbers are written is known only once the source is open, so it is
                    // taken over with the heading.
                    p.Deutsche_Zahlen = kopf.Deutsche_Zahlen;
                    // Only the market-segment list ends at an empty district; -1 switches that
                    // rule off for the others.
                    p.Gemarkung = m_liste.marktsegmente ? kopf.Spalte(QStringLiteral("GEMARKUNG")) : -1;
                    // every alias of the list must be in the result
                    for (const Fremdspalte &s : m_liste.spalten) {
                        if (!s.alias)
                            break;
                        // One position per list column, in the order of the list. Pruefen uses the
                        // same index for position, column and field, so an absent alias must still
                        // add its -1.
                        p.Spalten << kopf.Spalte(QString::fromLatin1(s.alias));
                        fehlend = fehlend || p.Spalten.last() < 0;
                    }
                },
                [&](const QVariantList &zeile, int nummer) { return !fehlend && Pruefen(p, zeile, nummer); });
        } catch (const Quellfehler &f) {
            // The user is told here, and false then makes Importieren_Aus stop without a second
            // message.
            MessageDlg(f.text(), MessageType::Error, DialogButton::Ok);
            return false;
        }
        // The row function has returned false from the first row on, so no row was taken. The
        // message waits until reading is over.
        if (fehlend) {
            MessageDlg(kFremdlistenFehlend, MessageType::Information, DialogButton::Ok);
            return false;
        }
        return true;
    };
    // A connection text without this attribute gives an empty name, for which the messages have a
    // wording of their own.
    return Importieren_Aus(lesen, attribute.value(QStringLiteral("DATA SOURCE")));
}

bool Fremdlistendaten::CSV_Importieren(const QString &Datei)
{
    // The file is opened afresh in each pass, so the second one starts at the first line again.
    const Durchlauf lesen = [&](Pruefung &p) {
        QFile f(Datei);
        if (!f.open(QIODevice::ReadOnly)) {
            MessageDlg(QStringLiteral("Die Datei \"%1\" lässt sich nicht lesen.").arg(Datei), MessageType::Error,
                       DialogButton::Ok);
            return false;
        }
        Lesegrenzen::Umfang umfang;
        try {
            // Goes over the file before any line is taken. What it finds out is needed below to
            // turn the raw bytes into text.
            umfang = Lesegrenzen::Pruefe_Textdatei(f, ';');
        } catch (const Exception &e) {
            MessageDlg(e.message(), MessageType::Error, DialogButton::Ok);
            return false;
        }
        // A text file does not say how its numbers are written, so they are read the German way.
        p.Deutsche_Zahlen = true;
        // Counts the heading and blank lines too, so a message names the line by its place among
        // all lines read.
        int nummer = 0;
        qsizetype zellen = 0; // the cells of the heading
        bool kopf = false;
        Lesegrenzen::Je_Zeile(f, true, [&](QByteArrayView roh) {
            ++nummer;
            // The line function returns nothing and so cannot stop the reading; once the end is
            // reached or the heading is incomplete, the remaining lines are passed over here.
            if (p.Ende || (kopf && !p.Fehlende.isEmpty()))
                return;
            QString zeile = Lesegrenzen::Als_Text(roh, umfang);
            if (!kopf) {
                kopf = true;
                // A byte order mark would stick to the first name, and that column would then
                // count as missing.
                if (zeile.startsWith(QChar(0xFEFF)))
                    zeile.remove(0, 1);
                // the heading names the columns by the aliases of the list,
                // split at the separator and at blanks (an empty cell between
                // two separators keeps its place)
                QStringList namen;
                // "s_ORT;;s_STRASSE" gives three names with an empty one at position 1, so the
                // street is found at position 2. Upper case on both sides makes the letter case of
                // the heading irrelevant.
                for (const QString &teil : zeile.toUpper().split(QLatin1Char(';'))) {
                    const QStringList woerter = teil.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                    namen << (woerter.isEmpty() ? QStringList {QString()} : woerter);
                }
                // Each later line has to bring at least this many fields.
                zellen = namen.size();
                for (const Fremdspalte &s : m_liste.spalten) {
                    if (!s.alias)
                        break;
                    // A name that occurs twice is taken at its first place. A missing one gives -1
                    // and is noted, so the message can list all of them at once.
                    p.Spalten << int(namen.indexOf(QString::fromLatin1(s.alias).toUpper()));
                    if (p.Spalten.last() < 0)
                        p.Fehlende << QString::fromLatin1(s.alias);
                }
                p.Gemarkung = m_liste.marktsegmente ? int(namen.indexOf(QStringLiteral("GEMARKUNG"))) : -1;
                // The heading is not a row of the list and must not reach the row check.
                return;
            }
            // blank lines hold no row
            if (zeile.trimmed().isEmpty())
                return;
            bool offen = false;
            const QStringList teile = Teile_CSV_Zeile(zeile, QLatin1Char(';'), &offen);
            // The separators inside an open quotation would be swallowed, so the fields of such a
            // line cannot be relied on.
            if (offen) {
                p.Abweisen({nummer, QString(), QString(),
                            QStringLiteral("ein Anführungszeichen bleibt offen, die Zeile ist unvollständig")});
                return;
            }
            // a line cut short would put its values under other headings
            if (teile.size() < zellen) {
                p.Abweisen({nummer, QString(), QString(),
                            QStringLiteral("die Zeile hat %1 Felder, die Überschrift nennt %2; die Zeile ist "
                                           "unvollständig")
                                .arg(teile.size())
                                .arg(zellen)});
                return;
            }
            QVariantList werte;
            werte.reserve(teile.size());
            // An empty field becomes an invalid QVariant, the form fremdlisten_wert turns into
            // NULL.
            for (const QString &w : teile)
                werte << (w.isEmpty() ? QVariant() : QVariant(w));
            // The result is not needed: when the check reaches its end it sets Ende, which is
            // tested at the top for the next line.
            Pruefen(p, werte, nummer);
        });
        // No heading at all means the file had no line; otherwise the message names the aliases
        // that were not found.
        if (!kopf || !p.Fehlende.isEmpty()) {
            MessageDlg(
                kopf ? QStringLiteral("%1\r\nDie Überschrift der Datei \"%2\" nennt die Spalten %3 der Liste "
                                      "nicht; die bisherige Liste bleibt unverändert.")
                           .arg(kFremdlistenFehlend, Datei, p.Fehlende.join(QStringLiteral(", ")))
                     : QStringLiteral("Die Datei \"%1\" ist leer; die bisherige Liste bleibt unverändert.").arg(Datei),
                MessageType::Error, DialogButton::Ok);
            return false;
        }
        return true;
    };
    return Importieren_Aus(lesen, Datei);
}

bool Fremdlistendaten::Pruefen(Pruefung &P, const QVariantList &Zeile, int Nummer)
{
    // Returns true as long as further rows are wanted, and false once the end is reached.
    if (P.Ende)
        return false;
    // the market-segment sheet ends at its first empty district
    if (P.Gemarkung >= 0 && Zeile.value(P.Gemarkung).toString().trimmed().isEmpty()) {
        P.Ende = true;
        return false;
    }
    // a row without any value of the list's columns holds nothing to take
    bool leer = true;
    // A column without a position counts as empty. Rows of blanks only are skipped silently and do
    // not enter the row count.
    for (const int k : P.Spalten)
        leer = leer && (k < 0 || Zeile.value(k).toString().trimmed().isEmpty());
    if (leer)
        return true;
    // the list's fields, looked up once per pass
    if (P.Felder.isEmpty())
        for (qsizetype k = 0; k < P.Spalten.size(); ++k)
            P.Felder << &m_abfrage->fieldByName(QString::fromLatin1(m_liste.spalten[k].spalte));
    QVariantList satz;
    satz.reserve(P.Spalten.size());
    // The loop goes on after a refused value, so one pass reports every wrong column of a row.
    bool passt = true;
    for (qsizetype k = 0; k < P.Spalten.size(); ++k) {
        const Fremdspalte &s = m_liste.spalten[k];
        if (P.Spalten[k] < 0) {
            // Keeps the place, since the values are later bound to the statement by position.
            satz << QVariant();
            continue;
        }
        const QVariant wert = Zeile.value(P.Spalten[k]);
        QString grund;
        satz << fremdlisten_wert(*P.Felder[k], s.art, wert, P.Deutsche_Zahlen, grund);
        if (!grund.isEmpty()) {
            // Shown under the column title and cut to a readable length, with the source value
            // rather than the converted one.
            P.Abweisen({Nummer, QString::fromUtf8(s.titel), fremdlisten_anzeige(wert), grund});
            passt = false;
        }
    }
    // Only a row that fits entirely is counted. In the checking pass no write function is set, so
    // the same code merely counts.
    if (passt) {
        ++P.Zeilen;
        if (P.Schreiben)
            P.Schreiben(satz, Nummer);
    }
    // Also true after a refused row, so the errors of the later rows are found as well.
    return true;
}

bool Fremdlistendaten::Importieren_Aus(const Durchlauf &Lesen, const QString &Datei)
{
    const QString quelle =
        Datei.isEmpty() ? QStringLiteral("die Quelle") : QStringLiteral("die Datei \"%1\"").arg(Datei);
    // 1. every row checked before the list changes or the clerk is asked
    qint64 zeilen = 0;
    {
        // The wait notice is closed again before any message box appears.
        auto warten = Dialogs::current().showWait(QString::fromUtf8(m_liste.wartetext));
        // Without a write function this pass leaves the table untouched.
        Pruefung p;
        const bool gelesen = Lesen(p);
        // Kept beyond the block, because the keys for the second pass are drawn by this number.
        zeilen = p.Zeilen;
        warten.reset();
        if (!gelesen)
            return false;
        // A single refused value stops the whole import; the rows that fit are not taken over on
        // their own.
        if (p.Fehleranzahl > 0) {
            MessageDlg(Importfehler_Meldung(p.Fehler, Datei, p.Fehlerzeilen, p.Fehleranzahl), MessageType::Error,
                       DialogButton::Ok);
            return false;
        }
        // no row: the old list stays, without a question that would empty it
        if (p.Zeilen == 0) {
            MessageDlg(QStringLiteral("Die Liste wurde nicht importiert: %1 enthält keine Zeilen für die Liste. Die "
                                      "bisherige Liste bleibt unverändert.")
                           .arg(quelle),
                       MessageType::Error, DialogButton::Ok);
            return false;
        }
    }
    // 2. the question
    const int leeren = Frage_Leeren();
    // Nothing has changed up to here, so cancelling needs no undoing.
    if (leeren < 0)
        return false;
    auto warten = Dialogs::current().showWait(QString::fromUtf8(m_liste.wartetext));
    data::Query &q = *m_abfrage;
    // A row still being edited in the window is stored before the savepoint is set, so taking back
    // the import does not take back that row.
    if (q.isEditing())
        q.post();
    // the list is replaced whole or not at all: a refusal of the database
    // (a key, a lost connection) or a source that changed since the check
    // takes back the emptying and the rows before
    fb::Statement sicherung(q.database(), m_transaktion);
    // Needs the transaction to be running. A savepoint is used instead of a rollback of the
    // transaction, so earlier uncommitted changes to the list survive a failed import.
    sicherung.setSql(QStringLiteral("SAVEPOINT FREMDLISTE_IMPORT"));
    sicherung.execute();
    // Drops an open edit, returns to the savepoint and reads the list again, so the window shows
    // the old rows. The transaction goes on.
    const auto zuruecknehmen = [&] {
        if (q.isEditing())
            q.cancel();
        sicherung.setSql(QStringLiteral("ROLLBACK TO SAVEPOINT FREMDLISTE_IMPORT"));
        sicherung.execute();
        q.close();
        q.open();
    };
    // the window shows the list again once it is written, not each row as
    // it is removed or appended (a long list took minutes to show row by row); the
    // lists that ask for it stand at their first row afterwards
    struct Anzeige {
        data::Query &q;
        bool zumAnfang;
        Anzeige(data::Query &q, bool zumAnfang)
            : q(q)
            , zumAnfang(zumAnfang)
        {
            // Paired with the destructor, so the display is switched on again on every way out of
            // the method, early returns and exceptions included.
            q.disableControls();
        }
        ~Anzeige()
        {
            q.enableControls();
            // Moving to the first row needs an open query, which is not certain when an exception
            // ends the method.
            if (zumAnfang && q.isActive())
                q.first();
        }
    } anzeige(q, m_liste.anzeigeAnhalten);
    // The answer 0 skips the emptying, and the new rows are added to the old ones.
    if (leeren == 1 && !Leeren()) { // "Fehler beim löschen." shown
        warten.reset();
        zuruecknehmen();
        return false;
    }
    // 3. the rows written straight into the table, so that neither the
    // source nor the new list is held: the window reads the list afresh
    // afterwards, as far as it shows it
    const QString tabelle = QString::fromLatin1(m_liste.tabelle);
    // the sort order where the table has one (its list reads every column)
    const bool sortierung = q.findField(QStringLiteral("SORT_ORDER")) != nullptr;
    // The order fixed here is the order of binding below: list columns, then ID, then SORT_ORDER.
    // Both places have to change together.
    QStringList spalten;
    for (int k = 0; k < Fremdliste_Spaltenzahl(m_liste); ++k)
        spalten << QString::fromLatin1(m_liste.spalten[k].spalte);
    if (m_liste.mitId)
        spalten << QStringLiteral("ID");
    if (m_liste.mitId && sortierung)
        spalten << QStringLiteral("SORT_ORDER");
    fb::Statement einfuegen(q.database(), m_transaktion);
    // One question mark per column. For the streets this gives INSERT INTO N_ORT_STRASSE (ORTNAME,
    // BEZ, ID, SORT_ORDER) VALUES (?, ?, ?, ?).
    einfuegen.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                         .arg(tabelle, spalten.join(QStringLiteral(", ")),
                              QStringList(spalten.size(), QStringLiteral("?")).join(QStringLiteral(", "))));
    // Prepared once and executed for each row with new values.
    einfuegen.prepare();
    // the keys of the rows the check counted, drawn at once (the table's
    // highest key is read once for all)
    std::optional<Schluesselblock> schluessel;
    // Drawn after the emptying and sized by the count of the first pass. Lists without an ID
    // column leave the block unset, which the write function tests.
    if (m_liste.mitId)
        schluessel.emplace(q.database(), m_transaktion, tabelle, zeilen);
    // A fresh object for the second pass; with the write function set, the same row check now also
    // stores the rows.
    Pruefung p;
    int zeile = 0;
    p.Schreiben = [&](const QVariantList &satz, int nummer) {
        // Noted before the insert, so the message about a refusal by the database names the line
        // that caused it.
        zeile = nummer;
        int i = 0;
        // The running index carries on from the list columns to the key and the sort order.
        for (const QVariant &w : satz)
            einfuegen.param(i++).setValue(w);
        if (schluessel) {
            const int id = schluessel->Naechster();
            einfuegen.param(i++).setValue(id);
            // The same rule as for rows entered by hand: the sort order starts out equal to the
            // key.
            if (sortierung)
                einfuegen.param(i++).setValue(id);
        }
        einfuegen.execute();
    };
    QString fehler;
    try {
        // False means that the reading function has already shown its message, so only the undoing
        // is left to do.
        if (!Lesen(p)) {
            warten.reset();
            zuruecknehmen();
            return false;
        }
        // Possible when the source changed between the passes. Rows that fitted are already in the
        // table then and are taken back below.
        if (p.Fehleranzahl > 0)
            fehler = Importfehler_Meldung(p.Fehler, Datei, p.Fehlerzeilen, p.Fehleranzahl);
    } catch (const std::exception &f) {
        // The pointer cast gives null for other exception types, whose own text is shown instead
        // of the German database message.
        const auto *db = dynamic_cast<const fb::Error *>(&f);
        fehler =
            QStringLiteral("Die Liste wurde nicht importiert, die bisherige Liste bleibt unverändert. Zeile %1: %2")
                .arg(zeile)
                .arg(db ? db->germanMessage() : QString::fromStdString(f.what()));
    }
    // The old list is restored before the box opens, so the window behind it already agrees with
    // the message.
    if (!fehler.isEmpty()) {
        warten.reset();
        zuruecknehmen();
        MessageDlg(fehler, MessageType::Error, DialogButton::Ok);
        return false;
    }
    // Gives up only the savepoint. The new rows stay in the running transaction and become
    // permanent when that is committed.
    sicherung.setSql(QStringLiteral("RELEASE SAVEPOINT FREMDLISTE_IMPORT"));
    sicherung.execute();
    // The rows went in past the dataset, so it has to be read again to show them.
    q.close();
    q.open();
    return true;
}

} // namespace qz::lookup
