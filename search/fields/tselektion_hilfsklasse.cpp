/*
 * Runs the result grid of a search: it loads and saves the column profile, keeps the session's
 * contract rows in step with the search, and reads the data into a matrix shown by a model.
 * Setze_SQL only notes the search; Daten_Abrufen then fills the session table, builds and runs the
 * statement and hands its rows to Zeilen_Lesen. With paging one page is read whole; otherwise the
 * statement stays open and the model fetches further blocks through a loader. The open statement,
 * its transaction and m_lesart, the reading plan per column, are shared by these steps.
 */
#include "search/fields/tselektion_hilfsklasse.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/teingabefeld.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/memorydataset.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/error.h"
#include "platform/firebird/params.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/fields/selektion_sql.h"
#include "search/fields/selektion_vergleich.h"
#include "statistics/tstatistikmodulberechnungbaumklasse.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <QRandomGenerator>

using namespace qz;

namespace {

const QString kHkCrLf = QStringLiteral("\r\n");
// Decimal values are shown with this mask in place of the field's own Maske.
const QString kHkDezimalmaske = QStringLiteral("#,##0.00");

// Tells from the result column's type, not from the field, whether an aggregated value is read as
// a number or as text.
bool hkDezimalspalte(const fb::Column &c)
{
    return c.type == fb::SqlType::Float || c.type == fb::SqlType::Double || c.isExactNumeric();
}

} // namespace

// The model is a child of this object and is freed by QObject; it works on the matrix through a
// plain pointer.
TSelektion_Hilfsklasse::TSelektion_Hilfsklasse(TDM_Datenbanken &dm, QObject *parent)
    : QObject(parent)
    , m_dm(dm)
    , m_matrix(std::make_unique<TStatistikmodulBerechnungspalten>())
    , m_modell(new TStatistikmodulBerechnungBaumklasse(m_matrix.get(), this))
{
    m_modell->Setze_Vergleich(&search::Vergleiche_Zeilen);
    // no formula names the columns of a search's grid
    m_modell->Setze_Titel_ohne_Kuerzel(true);
}

TSelektion_Hilfsklasse::~TSelektion_Hilfsklasse()
{
    // Ends a retrieval that was not read to its end, so that its transaction is rolled back first.
    Abruf_Schliessen();
}

void TSelektion_Hilfsklasse::Setze_Einstellungen(const Einstellungen &e)
{
    m_einstellungen = e;
    // A page size of 0 would mean "no paging" to the statement builder, so 0 and negative sizes
    // become 1.
    m_einstellungen.Seitengroesse = std::max(1, e.Seitengroesse);
}

// --- columns and profiles ------------------------------------------------------------

bool TSelektion_Hilfsklasse::Standardprofil_Laden()
{
    // The user's own profile comes first. If it no longer exists or fails to load, control falls
    // through to the standard profile below; errors there reach the caller.
    if (m_dm.ID_Selektionsprofil != 0) {
        try {
            std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
            q->GetSQL().setLines(
                {QStringLiteral("SELECT *"), QStringLiteral("FROM PROFILE"), QStringLiteral("WHERE ID = :ID")});
            q->ParamByName(QStringLiteral("ID")).setAsInteger(m_dm.ID_Selektionsprofil);
            q->Open();
            const bool vorhanden = !q->IsEmpty();
            q->Rollback();
            if (vorhanden) {
                Feldauswahl_Laden(m_dm.ID_Selektionsprofil, m_dm.GAA_Kennung_Aktiv);
                return true;
            }
        } catch (const std::exception &) {
            // the standard field selection then
        }
    }
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("SELECT ID"), QStringLiteral("FROM PROFILE"),
                          QStringLiteral("WHERE QZ_STANDARD=1"), QStringLiteral("AND ART=4")});
    q->Open();
    // The values are taken out before the rollback, which ends the query they come from.
    const bool vorhanden = !q->IsEmpty() && !q->GetField(0).isNull();
    const int id = vorhanden ? q->GetField(0).asInteger() : 0;
    q->Rollback();
    if (!vorhanden)
        return false;
    Feldauswahl_Laden(id, m_dm.GAA_Kennung_Aktiv);
    return true;
}

// Replaces the current columns by those of a profile. The old retrieval and the rows go first,
// since they belong to the old columns. With mitGaa the column of the "Gutachterausschusskennung"
// field is put in as well.
void TSelektion_Hilfsklasse::Feldauswahl_Laden(int profilId, bool mitGaa)
{
    Abruf_Schliessen();
    m_matrix->Leeren();
    m_modell->Leeren();
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    try {
        // in the order they were saved
        q->GetSQL().setLines({QStringLiteral("SELECT CALCULATED, FORMEL, ID_N_FELDAUSWAHL_FELD, SPALTENKUERZEL, "
                                             "NKMSTELLEN FROM"),
                              QStringLiteral("FELDAUSWAHL_SPALTEN"), QStringLiteral("WHERE ID_PROFILE=:ID_PROFILE"),
                              QStringLiteral("ORDER BY ID")});
        q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
        q->Open();
        // Stays -1 when the field is not wanted or not in the catalogue; no extra column is added
        // then.
        int gaaFeld = -1;
        if (mitGaa) {
            std::unique_ptr<TIBQueryTransaction> g = m_dm.Create_IBQueryTransaction();
            g->GetSQL().setLines({QStringLiteral("SELECT *"), QStringLiteral("FROM N_FELDAUSWAHL_FELD"),
                                  QStringLiteral("WHERE BEZEICHNUNG = :BEZEICHNUNG")});
            g->ParamByName(QStringLiteral("BEZEICHNUNG")).setValue(QStringLiteral("Gutachterausschusskennung"));
            g->Open();
            if (!g->IsEmpty())
                gaaFeld = g->FieldByName(QStringLiteral("ID")).asInteger();
            g->Rollback();
        }
        for (int zaehler = 0; !q->GetEof(); ++zaehler, q->Next()) {
            // Comes before the third saved row is handled, so it becomes the third column if the
            // first two rows each gave one. If the profile names the field again later,
            // Spalte_Hinzufuegen refuses the duplicate and the title "GAA" stays.
            if (zaehler == 2 && mitGaa && gaaFeld >= 0 && Spalte_Hinzufuegen(gaaFeld))
                m_matrix->Letzte_Spalte()->Setze_Bezeichnung(QStringLiteral("GAA"));
            const data::Field &feld = q->FieldByName(QStringLiteral("ID_N_FELDAUSWAHL_FELD"));
            // Rows without a catalogue field, and fields already present, are passed over. The
            // title is set only after a successful add, as Letzte_Spalte would otherwise be some
            // earlier column.
            if (!feld.isNull() && Spalte_Hinzufuegen(feld.asInteger()))
                m_matrix->Letzte_Spalte()->Setze_Bezeichnung(
                    q->FieldByName(QStringLiteral("SPALTENKUERZEL")).asString());
        }
    } catch (const std::exception &e) {
        throw qz::Exception(qz::Meldung_Von(e));
    }
    q->Rollback();
    m_modell->Neu_Aufbauen();
}

// Stores columns and contracts in one transaction, committed at the very end, so the deletes take
// effect only together with the new rows. The session's contract rows are renewed first because
// they are copied below.
void TSelektion_Hilfsklasse::Feldauswahl_Speichern(int profilId)
{
    Auswahl_Sichern();
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // the profile's columns and contracts are replaced
    q->GetSQL().setLines({QStringLiteral("DELETE FROM FELDAUSWAHL_SPALTEN WHERE ID_PROFILE=:ID_PROFILE")});
    q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
    q->ExecSQL();
    q->GetSQL().setLines({QStringLiteral("INSERT INTO FELDAUSWAHL_SPALTEN"),
                          QStringLiteral("(CALCULATED, ID, ID_PROFILE, SPALTENKUERZEL"),
                          QStringLiteral(", ID_N_FELDAUSWAHL_FELD"), QStringLiteral(")"), QStringLiteral("VALUES"),
                          QStringLiteral("(:CALCULATED, :ID, :ID_PROFILE, :SPALTENKUERZEL"),
                          QStringLiteral(", :ID_N_FELDAUSWAHL_FELD"), QStringLiteral(")")});
    for (int i = 0; i < m_matrix->Spaltenanzahl(); ++i) {
        const TStatistikmodulBerechnungspalte *s = m_matrix->GetSpalte(i);
        try {
            q->ParamByName(QStringLiteral("CALCULATED")).setAsInteger(s->Berechnet() ? 1 : 0);
            // Keys are drawn in column order, and Feldauswahl_Laden sorts by ID; that is what
            // preserves the order of the columns.
            q->ParamByName(QStringLiteral("ID"))
                .setAsInteger(m_dm.Get_Next_Key_DBX(QStringLiteral("P_FELDAUSWAHL_SPALTEN")));
            q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
            q->ParamByName(QStringLiteral("SPALTENKUERZEL")).setValue(s->Kuerzel().left(50));
            // The parameter keeps its value from one execution to the next, so a column without a
            // field must clear it explicitly.
            if (s->Eingabefeld())
                q->ParamByName(QStringLiteral("ID_N_FELDAUSWAHL_FELD")).setAsInteger(s->Eingabefeld()->ID());
            else
                q->ParamByName(QStringLiteral("ID_N_FELDAUSWAHL_FELD")).clear();
            q->ExecSQL();
        } catch (const std::exception &) {
            MessageDlg(q->GetSQL().text(), MessageType::Error, DialogButton::Ok);
            throw;
        }
    }
    try {
        q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_DATEN WHERE ID_PROFILE=:ID_PROFILE")});
        q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
        q->ExecSQL();
        // The contracts are copied on the server from the session's rows, all as not inactive. The
        // CAST gives the parameter a type, which Firebird cannot infer for a bare parameter in a
        // select list.
        q->GetSQL().setLines({QStringLiteral("insert into STATISTIK_DATEN (ID_PROFILE, id_vertragsdaten, INAKTIV)"),
                              QStringLiteral("select"), QStringLiteral("CAST(:ID_PROFILE AS INTEGER),"),
                              QStringLiteral("id_vertragsdaten, 0"),
                              QStringLiteral("FROM STATISTIK_TEMP WHERE ID_SESSION=:ID")});
        q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
        q->ParamByName(QStringLiteral("ID")).setAsInteger(m_dm.Session_ID);
        q->ExecSQL();
    } catch (const std::exception &e) {
        MessageDlg(QStringLiteral("Die Liste der selektierten Verträge konnte nicht übernommen werden.") + kHkCrLf
                       + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e),
                   MessageType::Warning, DialogButton::Ok);
        // Undoes the column changes too, so the profile keeps its former columns and contracts.
        // The caller gets no exception, only the user a warning.
        q->Rollback();
        return;
    }
    q->Commit();
}

bool TSelektion_Hilfsklasse::Spalte_Hinzufuegen(int feldId)
{
    // A field can stand in the grid once; false tells the caller that no column was added, be it a
    // duplicate or an unreadable field description.
    if (m_matrix->SpaltenindexVonFeld(feldId) != -1)
        return false;
    // The reading plan is matched to the columns by index, so a running retrieval cannot continue
    // with an added column.
    Abruf_Schliessen();
    if (!m_matrix->Lese_Feldbeschreibung(m_dm, feldId))
        return false;
    m_modell->Neu_Aufbauen();
    return true;
}

void TSelektion_Hilfsklasse::Spalte_Entfernen(int feldId)
{
    const int i = m_matrix->SpaltenindexVonFeld(feldId);
    if (i == -1)
        return;
    m_matrix->Spalte_Loeschen(i);
    m_modell->Neu_Aufbauen();
}

void TSelektion_Hilfsklasse::Setze_SQL(const QString &suche)
{
    // the same search again (another page of it): its contracts stand in
    // the session's table already
    if (m_sucheGesetzt && suche == m_suche)
        return;
    // Only notes the search; the session table is filled when Auswahl_Sichern is next called, by a
    // retrieval or by saving a profile.
    m_suche = suche;
    m_sucheGesetzt = true;
    m_auswahlVeraltet = true;
}

void TSelektion_Hilfsklasse::Auswahl_Erneuern()
{
    m_auswahlVeraltet = true;
}

void TSelektion_Hilfsklasse::Auswahl_Sichern()
{
    // another feature of the run (the statistics module, a field value of
    // one contract) may have replaced or removed the rows since
    if (!m_sucheGesetzt || (!m_auswahlVeraltet && m_auswahlStand == m_dm.Statistik_Temp_Stand()))
        return;
    // The state is taken after the fill, so that this object's own change is not mistaken for one
    // made elsewhere.
    if (m_dm.Fill_Statistik_Temp(m_suche, m_dm.Session_ID))
        m_auswahlStand = m_dm.Statistik_Temp_Stand();
    m_auswahlVeraltet = false;
}

// --- retrieval -----------------------------------------------------------------------

void TSelektion_Hilfsklasse::Tabellenliste_Laden()
{
    // Loaded anew for each retrieval, which drops the selection marks left by the previous one.
    m_tabellen = Feldauswahl_Tabellen_Laden(m_dm);
}

void TSelektion_Hilfsklasse::Tabellenliste_Spiegeln()
{
    // The mirror is optional; the retrieval itself works on m_tabellen alone.
    if (!m_tabellenliste)
        return;
    data::MemoryDataSet &l = *m_tabellenliste;
    if (l.isActive())
        l.emptyTable();
    else
        l.open();
    for (const Feldauswahl_Tabelle &t : m_tabellen) {
        l.append();
        const std::pair<const char *, QVariant> werte[] = {
            {"ID", t.id},
            {"ID_N_FELDAUSWAHL_TABELLEN", t.eltern},
            {"JOIN_ANWEISUNG", t.join},
            {"ORDER_ANWEISUNG", t.order},
            {"WHERE_ANWEISUNG", t.where},
            {"TABELLE", t.tabelle},
            {"TABELLE_AS", t.tabelleAs},
            {"TABLE_PREFIX", t.prefix},
            {"EIGENE_ID", t.eigeneId},
            {"PFLICHTTABELLE", t.pflicht},
            {"RELATION", t.relation},
            {"AUSWAHL", t.auswahl},
            {"AUSWAHL_RELATION", false},
        };
        // Fields the data set does not have are skipped, so it may carry just some of these
        // columns.
        for (const auto &[name, wert] : werte)
            if (data::Field *f = l.findField(QString::fromLatin1(name)))
                f->setValue(wert);
        l.post();
    }
    l.first();
}

void TSelektion_Hilfsklasse::Abruf_Schliessen()
{
    // The statement goes before the transaction it runs in. May be called repeatedly and with
    // nothing open.
    m_abruf.reset();
    if (m_transaktion && m_transaktion->isActive())
        m_transaktion->rollback();
    m_transaktion.reset();
}

void TSelektion_Hilfsklasse::Daten_Abrufen()
{
    const int spalten = m_matrix->Spaltenanzahl();
    if (spalten == 0)
        return;
    // Checked before anything is cleared, so the grid keeps its present rows when the retrieval is
    // refused.
    if (spalten > search::kSelektion_Max_Spalten) {
        MessageDlg(QStringLiteral("Ein Abruf der Daten für mehr als 231 Felder ist nicht möglich!") + kHkCrLf
                       + QStringLiteral("Bitte teilen Sie die Felder auf verschiedene Profile auf."),
                   MessageType::Warning, DialogButton::Ok);
        return;
    }
    Abruf_Schliessen();
    m_matrix->Setze_Zeilenanzahl(0);
    m_matrix->Matrix_Aufbauen();
    m_modell->Leeren();
    if (!m_sucheGesetzt)
        throw qz::Exception(QStringLiteral("Es wurde keine SQL-Anweisung eingetragen!."));
    // Must come before the statement runs, which finds its contracts through the session's rows.
    Auswahl_Sichern();
    Tabellenliste_Laden();

    // Resets the busy flag on every way out, exceptions included.
    struct Beschaeftigt {
        bool &flag;
        explicit Beschaeftigt(bool &f)
            : flag(f)
        {
            flag = true;
        }
        ~Beschaeftigt() { flag = false; }
    } beschaeftigt(m_beschaeftigt);

    // Marks the tables the columns need directly; Erzeuge_Selektion_SQL adds their parents.
    // Columns without a field need no table.
    for (int i = 0; i < spalten; ++i) {
        const TEingabefeld *f = m_matrix->GetSpalte(i)->Eingabefeld();
        if (!f)
            continue;
        Feldauswahl_Tabelle *t = Feldauswahl_Tabelle_Finden(m_tabellen, f->Tabellen_ID());
        if (!t)
            throw qz::Exception(QStringLiteral("Es wird auf eine nicht existierende Tabelle (")
                                + QString::number(f->Tabellen_ID()) + QStringLiteral(") verwiesen!"));
        t->auswahl = true;
    }
    search::Selektion_Optionen o;
    o.Relationsmodus = m_einstellungen.Relationsmodus;
    // Page 3 with 50 rows reads rows 101 to 150. The lower limit of 1 for the page matters: page 0
    // would begin at row -49.
    o.Seitengroesse = m_einstellungen.Paging ? m_einstellungen.Seitengroesse : 0;
    o.Seite = std::max(1, m_seite);
    o.GAA_Kennung_Aktiv = m_dm.GAA_Kennung_Aktiv;
    o.Relation_Unterabfrage = [this](const TEingabefeld &f) {
        return search::Erzeuge_Relation_Unterabfrage(m_dm.Dienste().Datenbank, f);
    };
    m_letzteAnweisung = search::Erzeuge_Selektion_SQL(m_tabellen, *m_matrix, o);
    // Only now do the marks include the parent tables set while the statement was built.
    Tabellenliste_Spiegeln();

    std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Daten werden abgerufen"));
    m_transaktion = std::make_unique<fb::Transaction>(m_dm.IBDatabase_Quendra, fb::TransactionOptions::lists());
    m_transaktion->start();
    m_abruf = std::make_unique<fb::Statement>(m_dm.IBDatabase_Quendra, m_transaktion.get());
    m_abruf->setSql(m_letzteAnweisung.join(QLatin1Char('\n')));
    m_abruf->param(QStringLiteral("IDSession")).setValue(m_dm.Session_ID);
    m_abruf->execute();

    // Positions are looked up once here, so that reading a row needs no search by name.
    m_spVdId = m_abruf->columnIndex(QStringLiteral("VD_ID"));
    m_spRegNrStr = m_abruf->columnIndex(QStringLiteral("VERTRAG_REG_NR_STR"));
    m_spRegNr = m_abruf->columnIndex(QStringLiteral("VERTRAG_REG_NR"));
    m_spRegJahr = m_abruf->columnIndex(QStringLiteral("VERTRAG_REG_JAHR"));
    m_spObjektart = m_abruf->columnIndex(QStringLiteral("VERTRAG_OBJEKTART"));
    // One entry per matrix column, at the same index; columns without a field keep an empty entry
    // that is skipped while reading.
    m_lesart.assign(size_t(spalten), {});
    for (int i = 0; i < spalten; ++i) {
        const TEingabefeld *f = m_matrix->GetSpalte(i)->Eingabefeld();
        if (!f)
            continue;
        Spaltenlesart &l = m_lesart[size_t(i)];
        l.wert = m_abruf->columnIndex(search::Selektion_Spaltenalias(*f));
        l.aggregiert = search::Selektion_Aggregiert(o.Relationsmodus, *f);
        if (l.wert >= 0)
            l.dezimal = hkDezimalspalte(m_abruf->column(l.wert));
        // An aggregated value stands for several rows and therefore has no single row key to look
        // up.
        if (!l.aggregiert)
            l.zeilenId = m_abruf->columnIndex(search::Selektion_Zeilen_ID_Spalte(m_tabellen, f->Tabellen_ID()));
    }
    // With paging the statement is already limited to one page, so -1 reads it to the end. Without
    // it only a first block is read and the rest on demand.
    const bool weitere = Zeilen_Lesen(m_einstellungen.Paging ? -1 : kErsterBlock);
    m_modell->Neu_Aufbauen();
    // Set after the rebuild; the loader appends up to n rows and reports whether more remain.
    m_modell->Setze_Lader([this](int n) { return Zeilen_Lesen(n); }, weitere);
}

bool TSelektion_Hilfsklasse::Zeilen_Lesen(int n)
{
    // Also the answer after the last row, when the statement has already been closed.
    if (!m_abruf)
        return false;
    fb::Statement &s = *m_abruf;
    const int erste = m_matrix->Zeilenanzahl();
    QRandomGenerator *zufall = QRandomGenerator::global();
    // A negative n means no limit. The statement stays on the first unread row, where the next
    // call continues.
    for (int gelesen = 0; !s.eof() && (n < 0 || gelesen < n); ++gelesen, s.next()) {
        m_matrix->Zeile_Anhaengen(int(s.asInteger(m_spVdId)), s.asString(m_spRegNrStr), int(s.asInteger(m_spRegNr)),
                                  int(s.asInteger(m_spRegJahr)), int(s.asInteger(m_spObjektart)));
        const int zeile = m_matrix->Zeilenanzahl() - 1;
        for (int j = 0; j < int(m_lesart.size()); ++j) {
            const Spaltenlesart &l = m_lesart[size_t(j)];
            TStatistikmodulBerechnungspalte *spalte = m_matrix->GetSpalte(j);
            const TEingabefeld *f = spalte->Eingabefeld();
            // A database null leaves the cell without a value instead of making it 0 or an empty
            // text.
            if (!f || l.wert < 0 || s.isNull(l.wert))
                continue;
            // Aggregated values get a random number from 0 to 499999999 for want of a row key;
            // others get the key of their row, or 0 if the result has no such column.
            const int id =
                l.aggregiert ? int(zufall->bounded(500000000)) : (l.zeilenId >= 0 ? int(s.asInteger(l.zeilenId)) : 0);
            TStatistikmodulBerechnungsWert *w = nullptr;
            if (l.aggregiert) {
                if (l.dezimal)
                    w = TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(id, kHkDezimalmaske,
                                                                                    s.asDouble(l.wert));
                else
                    w = new TStatistikmodulBerechnungsWertString(id, s.asString(l.wert));
            } else {
                // The field's Art decides the value class: 0 whole number, 1 decimal, 2 date, 4 to
                // 8 text. With any other kind w stays null and is passed on like that.
                switch (f->Art()) {
                case 0:
                    w = TStatistikmodulBerechnungsWertInt::Create_Mit_Anzeigetext(id, f->Maske(),
                                                                                  qint32(s.asInteger(l.wert)));
                    break;
                case 1:
                    w = TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(id, kHkDezimalmaske,
                                                                                    s.asDouble(l.wert));
                    break;
                case 2:
                    w = TStatistikmodulBerechnungsWertDatum::Create_Mit_Anzeigetext(
                        id, f->Maske(), TStatistikmodulBerechnungsWertDatum::Tageszahl(s.value(l.wert).toDateTime()));
                    break;
                case 4:
                case 5:
                case 6:
                case 7:
                case 8: w = new TStatistikmodulBerechnungsWertString(id, s.asString(l.wert)); break;
                default: break;
                }
            }
            spalte->Setze_Wert(zeile, w);
        }
    }
    // Must be read before closing, because s refers to the statement that Abruf_Schliessen
    // destroys.
    const bool weitere = !s.eof();
    if (!weitere)
        Abruf_Schliessen();
    // Starts at the first row of this block, so that the rows read earlier are not worked through
    // from the beginning again.
    m_matrix->Gleiche_Zeilen_Markieren(erste);
    m_matrix->Matrix_Aufbauen(erste);
    return weitere;
}

int TSelektion_Hilfsklasse::Vertrag_Fokussieren(const QString &idText) const
{
    // The result is -1 for an empty grid, a blank text or one that is not a whole number; spaces
    // around the number do no harm.
    if (m_modell->rowCount() == 0 || idText.trimmed().isEmpty())
        return -1;
    bool ok = false;
    const int id = idText.trimmed().toInt(&ok);
    return ok ? m_modell->Zeile_von_Vertrag(id) : -1;
}
