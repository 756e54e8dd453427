/*
 * Collects a session's contracts in the table STATISTIK_TEMP, reads their fields into the value
 * matrix and computes the formula columns over it. Daten_Abrufen runs the whole path: it empties
 * the matrix, refills the selection from a statement or a profile, then lets Daten_Lesen build the
 * SQL, append the rows and compute the columns from left to right. The source and the matrix's
 * columns have to be set beforehand, since the columns decide which statement is built. Speichern
 * and Laden carry the columns to and from a profile; the stored contracts come back through a
 * refill with the profile as source.
 */
#include "statistics/tstatistikdatenzusammenstellung.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/qzexception.h"
#include "core/tdm_datenbanken.h"
#include "core/teingabefeld.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/error.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "platform/firebird/transactionoptions.h"
#include "statistics/datenzusammenstellung_sql.h"
#include "statistics/tmathparser.h"
#include "statistics/tstatistikmodulberechnungspalten.h"

#include <cmath>

using namespace qz;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Serves the steps that return false after a failure; the places that rethrow show their SQL text
// instead.
void warnung(const QString &schritt, const std::exception &e)
{
    MessageDlg(schritt + kCrLf + QStringLiteral("Fehlermeldung:") + qz::Meldung_Von(e), MessageType::Warning,
               DialogButton::Ok);
}

} // namespace

TStatistikDatenzusammenstellung::TStatistikDatenzusammenstellung(TDM_Datenbanken &dm,
                                                                 TStatistikmodulBerechnungspalten &matrix)
    : m_dm(dm)
    , m_matrix(matrix)
{ }

TStatistikDatenzusammenstellung::~TStatistikDatenzusammenstellung() = default;

// The flag, not the text, records that a statement was given, so even an empty string counts. A
// profile set earlier is kept, and Setze_Quelle can switch back to it.
void TStatistikDatenzusammenstellung::Setze_SQL(const QString &sql)
{
    m_sql = sql;
    m_hatSql = true;
    m_quelle = 0;
}

// m_hatProfil is needed beside the ID because 0 is also the ID's initial value and could not tell
// whether a profile was set.
void TStatistikDatenzusammenstellung::Setze_Profil(int profilId)
{
    m_profilId = profilId;
    m_hatProfil = true;
    m_quelle = 1;
}

// Returns false when a database step fails, but throws when the chosen source was never given, so
// callers meet both ways of failing. m_auswahlStand changes only on success and otherwise still
// names the last selection written.
bool TStatistikDatenzusammenstellung::Auswahl_Fuellen()
{
    // Cleared before the source is looked at, so that no inactive IDs of an earlier profile remain
    // when a statement supplies the selection.
    m_deaktiviert.clear();
    if (m_quelle == 0) {
        if (!m_hatSql)
            throw qz::Exception(QStringLiteral("Es wurde keine SQL-Anweisung eingetragen!."));
        if (!m_dm.Fill_Statistik_Temp(m_sql, m_dm.Session_ID))
            return false;
        m_auswahlStand = m_dm.Statistik_Temp_Stand();
        return true;
    }
    if (!m_hatProfil)
        throw qz::Exception(QStringLiteral("Die ID des zu öffnenden Profils wurde nicht eingetragen!."));
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // Names the step in progress. It changes ahead of each statement, so the single catch below
    // can tell which one failed.
    QString schritt = QStringLiteral("Die alten Daten in der temporären Tabelle konnten nicht gelöscht werden.");
    try {
        q->GetSQL().setLines({QStringLiteral("DELETE FROM STATISTIK_TEMP WHERE ID_SESSION=:ID")});
        q->ParamByName(QStringLiteral("ID")).setAsInteger(m_dm.Session_ID);
        q->ExecSQL();
        schritt = QStringLiteral("Die Daten konnten nicht in die temporären Tabelle geschrieben werden.");
        QStringList zeilen {QStringLiteral("insert into STATISTIK_TEMP (id_session, id_vertragsdaten)"),
                            QStringLiteral("select distinct"), QStringLiteral(":ID_SESSION,"),
                            QStringLiteral("ID_vertragsdaten"),
                            QStringLiteral("from statistik_daten where id_profile=:ID_PROFILE")};
        // Outlier mode keeps inactive contracts out of the selection. In SQL a comparison of NULL
        // with 0 is not true, so without the separate NULL test the rows with an unset INAKTIV
        // would be lost.
        if (m_ausreissermodus)
            zeilen << QStringLiteral("AND ((INAKTIV IS NULL) OR (INAKTIV=0))");
        q->GetSQL().setLines(zeilen);
        q->ParamByName(QStringLiteral("ID_SESSION")).setAsInteger(m_dm.Session_ID);
        q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(m_profilId);
        q->ExecSQL();
        // Otherwise all contracts of the profile are selected, and the inactive ones are
        // remembered so that Zeilen_Lesen can switch off their rows.
        if (!m_ausreissermodus) {
            schritt = QStringLiteral("Die deaktivierten Verträge konnten nicht geladen werden.");
            q->GetSQL().setLines({QStringLiteral(
                "SELECT id_vertragsdaten FROM STATISTIK_DATEN WHERE INAKTIV=1 AND ID_PROFILE=:ID_PROFILE")});
            q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(m_profilId);
            q->Open();
            for (; !q->GetEof(); q->Next())
                m_deaktiviert.insert(q->FieldByName(QStringLiteral("ID_VERTRAGSDATEN")).asInteger());
            q->Close();
        }
        // Zeilen_Lesen reads through a transaction of its own and sees the new selection only
        // after this commit.
        q->Commit();
    } catch (const std::exception &e) {
        warnung(schritt, e);
        return false;
    }
    // This path writes STATISTIK_TEMP itself instead of through Fill_Statistik_Temp, so it takes
    // its mark from another call, and only once the commit has succeeded.
    m_auswahlStand = m_dm.Statistik_Temp_Geschrieben();
    return true;
}

// The column limit is tested before anything is touched: with 232 columns the call is refused and
// the rows already read stay, while 231 still pass. After that the matrix is emptied ahead of the
// refill, so a failure there leaves no old rows.
bool TStatistikDatenzusammenstellung::Daten_Abrufen()
{
    if (m_matrix.Spaltenanzahl() > kMax_Spalten) {
        MessageDlg(QStringLiteral("Ein Abruf der Daten für mehr als 231 Felder ist nicht möglich!") + kCrLf
                       + QStringLiteral("Bitte teilen Sie die Felder auf verschiedene Profile auf."),
                   MessageType::Warning, DialogButton::Ok);
        return false;
    }
    m_matrix.Setze_Zeilenanzahl(0);
    m_matrix.Matrix_Aufbauen();
    // Without columns there is nothing to read. This counts as success, and the session's
    // selection stays as it was.
    if (m_matrix.Spaltenanzahl() == 0)
        return true;
    // a failed refill leaves rows of an earlier selection behind: read none
    if (!Auswahl_Fuellen())
        return false;
    Daten_Lesen();
    return true;
}

// m_tabellen and m_anweisung must be set before Zeilen_Lesen, which takes both from the members.
// The formulas need the rows, so they follow the reading, and equal rows are marked once all
// values are in place.
void TStatistikDatenzusammenstellung::Daten_Lesen()
{
    m_matrix.Setze_Zeilenanzahl(0);
    m_tabellen = Feldauswahl_Tabellen_Laden(m_dm);
    m_anweisung = statistics::Erzeuge_Datenzusammenstellung_SQL(m_tabellen, m_matrix);
    Zeilen_Lesen();
    Alle_Spalten_Berechnen();
    m_matrix.Gleiche_Zeilen_Markieren();
    m_matrix.Matrix_Aufbauen();
}

// Runs m_anweisung and appends one matrix row per record. Column positions and masks are resolved
// once after execute and reused for each record, so the matrix's columns must not change while the
// loop runs.
void TStatistikDatenzusammenstellung::Zeilen_Lesen()
{
    // What the loop needs to know of one matrix column. An index below 0 means the result has no
    // such column; feld stays null for a column without an input field, which the loop skips.
    struct Lesart {
        int wert = -1;
        int id = -1;
        const TEingabefeld *feld = nullptr;
        QString maske; // the field's, taken once for all its cells
    };
    std::vector<Lesart> lesart(size_t(m_matrix.Spaltenanzahl()));

    // The handle lives until the function returns or throws, so the wait window is released either
    // way.
    std::unique_ptr<WaitWindow> warten = Dialogs::current().showWait(QStringLiteral("Daten werden abgerufen."));
    fb::Transaction t(m_dm.IBDatabase_Quendra, fb::TransactionOptions::lists());
    t.start();
    fb::Statement s(m_dm.IBDatabase_Quendra, &t);
    s.setSql(m_anweisung.join(QLatin1Char('\n')));
    s.param(QStringLiteral("IDSession")).setAsInteger(m_dm.Session_ID);
    s.execute();
    for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
        const TStatistikmodulBerechnungspalte &sp = *m_matrix.GetSpalte(j);
        Lesart &l = lesart[size_t(j)];
        l.feld = sp.Eingabefeld();
        if (!l.feld)
            continue;
        l.maske = l.feld->Maske();
        l.wert = s.columnIndex(l.feld->Spaltenalias());
        l.id = s.columnIndex(
            statistics::Datenzusammenstellung_ID_Spalte(m_tabellen, l.feld->Tabellen_ID(), sp.Get_Bezeichnung()));
    }
    const int vdId = s.columnIndex(statistics::kSpalte_Vertrag_ID);
    const int regNrStr = s.columnIndex(QStringLiteral("VERTRAG_REG_NR_STR"));
    const int regNr = s.columnIndex(QStringLiteral("VERTRAG_REG_NR"));
    const int regJahr = s.columnIndex(QStringLiteral("VERTRAG_REG_JAHR"));
    const bool deaktivieren = m_quelle == 1 && !m_ausreissermodus;
    for (; !s.eof(); s.next()) {
        const int vertrag = int(s.asInteger(vdId));
        m_matrix.Zeile_Anhaengen_Ohne_Objektart(vertrag, s.asString(regNrStr), int(s.asInteger(regNr)),
                                                int(s.asInteger(regJahr)));
        const int zeile = m_matrix.Zeilenanzahl() - 1;
        for (int j = 0; j < int(lesart.size()); ++j) {
            const Lesart &l = lesart[size_t(j)];
            // A NULL leaves the cell without a value object instead of storing a 0 or an empty
            // text.
            if (!l.feld || l.wert < 0 || s.isNull(l.wert))
                continue;
            // Without an ID column for the field's table, the value carries the contract's ID.
            const int id = l.id >= 0 ? int(s.asInteger(l.id)) : vertrag;
            TStatistikmodulBerechnungsWert *w = nullptr;
            // The kind of the field picks the value class: 0 whole number, 1 floating point, 2
            // date, 3 grouping, 4 to 8 text. Only the first three are created with the column's
            // mask.
            switch (l.feld->Art()) {
            case 0:
                w = TStatistikmodulBerechnungsWertInt::Create_Mit_Anzeigetext(id, l.maske, qint32(s.asInteger(l.wert)));
                break;
            case 1:
                w = TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(id, l.maske, s.asDouble(l.wert));
                break;
            case 2: {
                // the day count straight from the column, without a date-time value
                const std::optional<double> tage = s.asDayCount(l.wert);
                // If no direct day count is available, the value takes the way through a QDateTime
                // and Tageszahl.
                w = TStatistikmodulBerechnungsWertDatum::Create_Mit_Anzeigetext(
                    id, l.maske,
                    tage ? *tage : TStatistikmodulBerechnungsWertDatum::Tageszahl(s.value(l.wert).toDateTime()));
                break;
            }
            case 3: w = new TStatistikmodulBerechnungsWertGruppierung(id, s.asString(l.wert)); break;
            case 4:
            case 5:
            case 6:
            case 7:
            case 8: w = new TStatistikmodulBerechnungsWertString(id, s.asString(l.wert)); break;
            default: break;
            }
            m_matrix.GetSpalte(j)->Setze_Wert(zeile, w);
        }
        if (deaktivieren && m_deaktiviert.contains(vertrag))
            m_matrix.SetAktiv(zeile, false);
    }
    // The statement is closed before its transaction ends. Nothing was written, so the rollback
    // loses nothing.
    s.close();
    t.rollback();
}

// Parses the formula once to collect its variables, checks that each names a usable column, then
// parses it again for every row. The old values are freed first, so a refused formula leaves the
// column empty rather than showing earlier results.
bool TStatistikDatenzusammenstellung::Spalte_Berechnen(int spalte)
{
    TStatistikmodulBerechnungspalte &sp = *m_matrix.GetSpalte(spalte);
    if (!sp.Berechnet())
        return true;
    sp.Alle_Werte_Freigeben();
    const int d = sp.Nachkommastellen();
    // Two decimals give the mask "0.00", none gives "0".
    const QString maske = d > 0 ? QStringLiteral("0.") + QString(d, QLatin1Char('0')) : QStringLiteral("0");

    // the formula's variables, each once
    QStringList variablen;
    TMathParser parser;
    // In this trial pass every variable is reported as found with the value 1, so that the names
    // can be collected before any row is read. "A" and "a" count as one variable, and the result
    // of the parse is not used.
    parser.OnGetVar = [&](QObject *, const QString &name, long double &wert, bool &gefunden) {
        if (!variablen.contains(name, Qt::CaseInsensitive))
            variablen << name;
        wert = 1;
        gefunden = true;
    };
    parser.SetParseString(sp.Formel());
    parser.Parse();
    if (variablen.isEmpty()) {
        MessageDlg(QStringLiteral("Ihre Formel enthält keine gültigen Variablen."), MessageType::Information,
                   DialogButton::Ok);
        m_matrix.Matrix_Aufbauen();
        return false;
    }
    for (const QString &v : variablen) {
        const QString name = v.trimmed().toLower();
        int gefunden = -1;
        for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
            const TStatistikmodulBerechnungspalte &k = *m_matrix.GetSpalte(j);
            if (k.Kuerzel().trimmed().toLower() != name)
                continue;
            if (!k.Berechnet() && k.Eingabefeld() && k.Eingabefeld()->Werttyp() > 2)
                continue; // text and grouping columns are passed over
            gefunden = j;
            break;
        }
        // A computed column may be used only if it stands left of the current one, because the
        // columns are computed in that order. For column 3 the computed column 1 is accepted, but
        // 3 itself and 4 are refused. Field columns are accepted at any position.
        const bool gueltig = gefunden >= 0 && (m_matrix.GetSpalte(gefunden)->Berechnet() ? gefunden < spalte : true);
        if (!gueltig) {
            MessageDlg(QStringLiteral("Die Spalte \"") + name
                           + QStringLiteral("\" konnte nicht gefunden werden oder es handelt sich ") + kCrLf
                           + QStringLiteral("um eine berechnete Spalte, die nicht vor der aktuellen Spalte \"")
                           + sp.Kuerzel().trimmed().toLower() + QStringLiteral("\" berechnet wird."),
                       MessageType::Warning, DialogButton::Ok);
            return false;
        }
    }

    // Rebuilt after the old values were freed and before the loop reads cells through Get_Zeile.
    m_matrix.Matrix_Aufbauen();
    // From here on the variables take the values of m_aktuelleZeile. gefunden is set only when the
    // cell yields a number.
    parser.OnGetVar = [this](QObject *, const QString &name, long double &wert, bool &gefunden) {
        if (!m_aktuelleZeile)
            return;
        const QString gesucht = name.trimmed().toLower();
        for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
            if (m_matrix.GetSpalte(j)->Kuerzel().trimmed().toLower() != gesucht)
                continue;
            long double x;
            if (TStatistikmodulBerechnungsWert::Zahlenwert(m_aktuelleZeile->Get_Zelle(j), x)) {
                wert = x;
                gefunden = true;
            }
        }
    };
    for (int i = 0; i < m_matrix.Zeilenanzahl(); ++i) {
        m_aktuelleZeile = m_matrix.Get_Zeile(i);
        parser.Parse();
        // The cell of a row that cannot be evaluated stays empty, since all values were freed
        // above.
        if (parser.ParseFailed)
            continue;
        const int vertrag = m_matrix.GetVertragsID(i);
        // With decimals the result is rounded to d places. Without them nearbyint follows the
        // current rounding mode, which by default takes 2.5 to 2 and 3.5 to 4.
        if (d > 0)
            sp.Setze_Wert(i, TStatistikmodulBerechnungsWertFloat::Create_Mit_Anzeigetext(
                                 vertrag, maske, double(Runden(qint16(d), parser.ParseResult))));
        else
            sp.Setze_Wert(i, TStatistikmodulBerechnungsWertInt::Create_Mit_Anzeigetext(
                                 vertrag, maske, qint32(std::nearbyint(parser.ParseResult))));
    }
    // The pointer belongs to the matrix's lines, which are rebuilt below, so it must not outlive
    // the loop.
    m_aktuelleZeile = nullptr;
    m_matrix.Gleiche_Zeilen_Markieren();
    m_matrix.Matrix_Aufbauen();
    return true;
}

// The order from left to right is required, since a formula may use computed columns before its
// own. A column that returns false does not stop the ones after it.
void TStatistikDatenzusammenstellung::Alle_Spalten_Berechnen()
{
    for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j)
        Spalte_Berechnen(j);
}

// Sorting by ID restores the column order because Speichern draws one key per column from left to
// right; this relies on rising keys.
void TStatistikDatenzusammenstellung::Laden(int profilId)
{
    m_matrix.Leeren();
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    try {
        q->GetSQL().setLines({QStringLiteral("SELECT CALCULATED, FORMEL, ID_N_FELDAUSWAHL_FELD, SPALTENKUERZEL, "
                                             "NKMSTELLEN FROM"),
                              QStringLiteral("FELDAUSWAHL_SPALTEN"), QStringLiteral("WHERE ID_PROFILE=:ID_PROFILE"),
                              QStringLiteral("ORDER BY ID")});
        q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
        q->Open();
        struct Zeile {
            bool berechnet;
            QString formel, kuerzel;
            int feld, stellen;
        };
        // The records are copied so that the query is finished before Lese_Feldbeschreibung turns
        // to the database module itself.
        std::vector<Zeile> zeilen;
        for (; !q->GetEof(); q->Next())
            zeilen.push_back({q->FieldByName(QStringLiteral("CALCULATED")).asInteger() != 0,
                              q->FieldByName(QStringLiteral("FORMEL")).asString(),
                              q->FieldByName(QStringLiteral("SPALTENKUERZEL")).asString(),
                              q->FieldByName(QStringLiteral("ID_N_FELDAUSWAHL_FELD")).asInteger(),
                              q->FieldByName(QStringLiteral("NKMSTELLEN")).asInteger()});
        q->Rollback();
        // A field already in the matrix, or one whose description cannot be read, is left out and
        // the remaining columns are still loaded.
        for (const Zeile &z : zeilen) {
            if (z.berechnet)
                m_matrix.Spalte_Hinzufuegen(z.formel, z.kuerzel, qint16(z.stellen));
            else if (m_matrix.SpaltenindexVonFeld(z.feld) < 0 && m_matrix.Lese_Feldbeschreibung(m_dm, z.feld))
                m_matrix.Letzte_Spalte()->Setze_Bezeichnung(z.kuerzel);
        }
    } catch (const std::exception &) {
        MessageDlg(q->GetSQL().text(), MessageType::Error, DialogButton::Ok);
        throw;
    }
}

// One transaction covers all three steps and is committed only at the end. A failing column insert
// shows its statement and rethrows, while a failure with the contracts warns and returns false, so
// callers must handle both. Rows stored earlier under the profile are not removed here.
bool TStatistikDatenzusammenstellung::Speichern(int profilId)
{
    m_inaktivAnweisungen = 0;
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    // 1. the columns in their order
    try {
        for (int j = 0; j < m_matrix.Spaltenanzahl(); ++j) {
            const TStatistikmodulBerechnungspalte &s = *m_matrix.GetSpalte(j);
            // A column without an input field has no field ID to store, so it is written like a
            // computed one.
            const bool b = s.Berechnet() || !s.Eingabefeld();
            q->GetSQL().setLines(
                {QStringLiteral("INSERT INTO FELDAUSWAHL_SPALTEN"),
                 QStringLiteral("(CALCULATED, ID, ID_PROFILE, SPALTENKUERZEL"),
                 b ? QStringLiteral(", FORMEL, NKMSTELLEN") : QStringLiteral(", ID_N_FELDAUSWAHL_FELD"),
                 QStringLiteral(")"), QStringLiteral("VALUES"),
                 QStringLiteral("(:CALCULATED, :ID, :ID_PROFILE, :SPALTENKUERZEL"),
                 b ? QStringLiteral(", :FORMEL, :NKMSTELLEN") : QStringLiteral(", :ID_N_FELDAUSWAHL_FELD"),
                 QStringLiteral(")")});
            q->ParamByName(QStringLiteral("CALCULATED")).setAsInteger(b ? 1 : 0);
            q->ParamByName(QStringLiteral("ID"))
                .setAsInteger(m_dm.Get_Next_Key_DBX(QStringLiteral("P_FELDAUSWAHL_SPALTEN")));
            q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
            q->ParamByName(QStringLiteral("SPALTENKUERZEL")).setValue(s.Kuerzel());
            if (b) {
                q->ParamByName(QStringLiteral("FORMEL")).setValue(s.Formel());
                q->ParamByName(QStringLiteral("NKMSTELLEN")).setAsInteger(s.Nachkommastellen());
            } else
                q->ParamByName(QStringLiteral("ID_N_FELDAUSWAHL_FELD")).setAsInteger(s.Eingabefeld()->ID());
            q->ExecSQL();
        }
    } catch (const std::exception &) {
        MessageDlg(q->GetSQL().text(), MessageType::Error, DialogButton::Ok);
        throw;
    }
    // 2. the contracts the matrix holds (the session's selection may have
    // been refilled by another feature meanwhile), each once
    std::vector<int> vertraege, inaktiv;
    // A contract can fill several rows, and one inactive row is enough to store it as inactive.
    // Rows 7, 7, 9 with only the second 7 inactive give the contracts 7 and 9 and the inactive
    // list 7.
    QSet<int> gesehen, inaktivGesehen;
    for (int i = 0; i < m_matrix.Zeilenanzahl(); ++i) {
        const int v = m_matrix.GetVertragsID(i);
        if (!gesehen.contains(v)) {
            gesehen.insert(v);
            vertraege.push_back(v);
        }
        if (!m_matrix.IstAktiv(i) && !inaktivGesehen.contains(v)) {
            inaktivGesehen.insert(v);
            inaktiv.push_back(v);
        }
    }
    try {
        // Each contract first goes in as active; the updates of step 3 need these rows to exist.
        // The text is set once and only the parameters change.
        q->GetSQL().setLines({QStringLiteral("insert into STATISTIK_DATEN (ID_PROFILE, id_vertragsdaten, INAKTIV)"),
                              QStringLiteral("values (:ID_PROFILE, :ID, 0)")});
        for (int v : vertraege) {
            q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
            q->ParamByName(QStringLiteral("ID")).setAsInteger(v);
            q->ExecSQL();
        }
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die Liste der selektierten Verträge konnte nicht übernommen werden."), e);
        return false;
    }
    // 3. the deactivated ones, at most 99 a statement (the IDs are the
    // matrix's own integers)
    try {
        // 200 inactive contracts make three statements with 99, 99 and 2 IDs; an empty list makes
        // none.
        for (size_t a = 0; a < inaktiv.size(); a += kInaktiv_Gruppe) {
            QStringList ids;
            for (size_t i = a; i < std::min(inaktiv.size(), a + kInaktiv_Gruppe); ++i)
                ids << QString::number(inaktiv[i]);
            q->GetSQL().setLines({QStringLiteral("update STATISTIK_DATEN set INAKTIV=1 where ID_PROFILE=:ID_PROFILE "
                                                 "and id_vertragsdaten in (")
                                  + ids.join(QLatin1Char(',')) + QLatin1Char(')')});
            q->ParamByName(QStringLiteral("ID_PROFILE")).setAsInteger(profilId);
            q->ExecSQL();
            ++m_inaktivAnweisungen;
        }
    } catch (const std::exception &e) {
        warnung(QStringLiteral("Die deaktivierten Verträge konnten nicht geschrieben werden."), e);
        return false;
    }
    q->Commit();
    return true;
}

// Exceptions are not caught here and reach the caller.
void TStatistikDatenzusammenstellung::Profil_Verwerfen(int profilId)
{
    std::unique_ptr<TIBQueryTransaction> q = m_dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("DELETE FROM PROFILE WHERE ID=:ID")});
    q->ParamByName(QStringLiteral("ID")).setAsInteger(profilId);
    q->ExecSQL();
    q->Commit();
}
