/*
 * Reads and changes the export profiles with SQL along two transaction paths. The export's methods
 * run inside xl_Lesen, which opens a short transaction for each call, whereas the dialog's methods
 * share m_edit through Edit() and therefore see their own uncommitted changes. Felder_Lesen turns
 * field rows into records for both paths. Methods that change or delete an existing profile or its
 * fields check the profile ID before they touch the database.
 */
#include "dataanalysis/tdm_excel.h"

#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::dataanalysis {

namespace {

using Parameter = QList<QPair<QString, QVariant>>;

// The order is binding: Felder_Lesen reads these columns by position, 0 to 9, and fills Excel_Feld
// in the same sequence. A column added here must be added at the same place there and in the
// struct.
const QString kFelderSpalten = QStringLiteral(
    "ID, ID_EXCEL_AUSWAHL, GRUPPE, FELD, TITEL_ORIGINAL, TITEL_NEU, MASKE, N_TABELLE, N_FELD_ID, N_FELD_BEZ");

void xl_Binden(qz::fb::Statement &s, const Parameter &p)
{
    for (const auto &[name, wert] : p)
        s.param(name).setValue(wert);
}

// One statement in a transaction of its own (read only, rolled back).
template <typename F>
auto xl_Lesen(qz::fb::Database *db, F &&f)
{
    // The callback must return finished data, not an open statement, because the transaction has
    // ended by the time the caller gets the result. On an exception the transaction is rolled back
    // before the error is passed on.
    qz::fb::Transaction t(db, qz::fb::TransactionOptions::lists());
    t.start();
    try {
        auto r = f(t);
        t.rollback();
        return r;
    } catch (...) {
        t.rollback();
        throw;
    }
}

} // namespace

TDM_Excel::TDM_Excel(qz::fb::Database *Datenbank)
    : m_db(Datenbank)
{ }

// Changes that were not committed are discarded when the object goes away.
TDM_Excel::~TDM_Excel()
{
    if (Bearbeitung_Aktiv())
        m_edit->rollback();
}

// Works in the transaction it is given, so the caller decides whether uncommitted changes are
// visible. Sql must select kFelderSpalten. Group, field, mask and lookup names are trimmed; the
// two titles keep their spaces.
QList<Excel_Feld> TDM_Excel::Felder_Lesen(qz::fb::Transaction &t, const QString &Sql, const Parameter &P)
{
    qz::fb::Statement s(m_db, &t);
    s.setSql(Sql);
    xl_Binden(s, P);
    QList<Excel_Feld> l;
    for (s.execute(); !s.eof(); s.next())
        l << Excel_Feld{int(s.asInteger(0)), int(s.asInteger(1)), s.asString(2).trimmed(), s.asString(3).trimmed(),
                        s.asString(4), s.asString(5), s.asString(6).trimmed(), s.asString(7).trimmed(),
                        s.asString(8).trimmed(), s.asString(9).trimmed()};
    s.close();
    return l;
}

int TDM_Excel::Get_Spaltenanzahl(int Profil, const QString &Gruppe)
{
    return xl_Lesen(m_db, [&](qz::fb::Transaction &t) {
        qz::fb::Statement s(m_db, &t);
        s.setSql(QStringLiteral("SELECT COUNT(ID) iANZ FROM EXCEL_FELDER WHERE ID_EXCEL_AUSWAHL=:IDAusw AND GRUPPE=:Grp"));
        xl_Binden(s, {{QStringLiteral("IDAusw"), Profil}, {QStringLiteral("Grp"), Gruppe}});
        s.execute();
        // COUNT delivers one row even when nothing matches, so no eof test is needed and an empty
        // group gives 0.
        const int n = int(s.asInteger(0));
        s.close();
        return n;
    });
}

QList<Excel_Feld> TDM_Excel::Open_Feldgruppe(int Profil, const QString &Gruppe)
{
    return xl_Lesen(m_db, [&](qz::fb::Transaction &t) {
        return Felder_Lesen(t,
                            QStringLiteral("SELECT %1 FROM EXCEL_FELDER WHERE ID_EXCEL_AUSWAHL=:IDAusw AND GRUPPE=:Grp "
                                           "ORDER BY ID")
                                .arg(kFelderSpalten),
                            {{QStringLiteral("IDAusw"), Profil}, {QStringLiteral("Grp"), Gruppe}});
    });
}

int TDM_Excel::Get_Profil_ID(const QString &Name)
{
    return xl_Lesen(m_db, [&](qz::fb::Transaction &t) {
        qz::fb::Statement s(m_db, &t);
        s.setSql(QStringLiteral("SELECT ID FROM EXCEL_AUSWAHL WHERE BEZEICHNUNG=:Bez"));
        s.param(QStringLiteral("Bez")).setAsString(Name);
        s.execute();
        const int id = s.eof() ? -1 : int(s.asInteger(0));
        s.close();
        return id;
    });
}

// Unlike Profile(), the query does not filter out kKatalogProfil, and it does not see changes
// still pending in the edit transaction.
QStringList TDM_Excel::Lese_Profilnamen()
{
    QStringList l;
    for (const Excel_Profil &p : xl_Lesen(m_db, [&](qz::fb::Transaction &t) {
             qz::fb::Statement s(m_db, &t);
             s.setSql(QStringLiteral("SELECT ID, BEZEICHNUNG, BEMERKUNG FROM EXCEL_AUSWAHL ORDER BY ID"));
             QList<Excel_Profil> r;
             for (s.execute(); !s.eof(); s.next())
                 r << Excel_Profil{int(s.asInteger(0)), s.asString(1), s.asString(2)};
             s.close();
             return r;
         }))
        l << p.BEZEICHNUNG;
    return l;
}

// A title column counts only together with a key column. With N_FELD_ID "id_ort" and N_FELD_BEZ
// "name" the query selects NAME where ID_ORT equals the code; without N_FELD_ID it selects BEZ by
// ID, even if N_FELD_BEZ is filled. The names are put in upper case because Firebird stores
// unquoted names that way and the catalogue comparison is exact.
QString TDM_Excel::Nachschlagetext(const Excel_Feld &Feld, int Code)
{
    const QString tabelle = Feld.N_TABELLE.trimmed().toUpper();
    const bool eigen = !Feld.N_FELD_ID.trimmed().isEmpty();
    const QString schluessel = eigen ? Feld.N_FELD_ID.trimmed().toUpper() : QStringLiteral("ID");
    const QString text = eigen && !Feld.N_FELD_BEZ.trimmed().isEmpty() ? Feld.N_FELD_BEZ.trimmed().toUpper()
                                                                        : QStringLiteral("BEZ");
    return xl_Lesen(m_db, [&](qz::fb::Transaction &t) {
        // names from the profile go into the text only as the catalogue knows them
        for (const QString &spalte : {schluessel, text}) {
            const QString k = tabelle + QLatin1Char('.') + spalte;
            // Both answers, known and unknown, are kept for the life of this object, so repeated
            // lookups save the catalogue query. A column created later is not noticed once its
            // absence has been stored.
            if (!m_katalog.contains(k)) {
                qz::fb::Statement s(m_db, &t);
                s.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME=:T AND "
                                        "RDB$FIELD_NAME=:F"));
                s.param(QStringLiteral("T")).setAsString(tabelle);
                s.param(QStringLiteral("F")).setAsString(spalte);
                s.execute();
                // The row must match table and column together, so an unknown table also ends up
                // as false.
                m_katalog.insert(k, s.asInteger(0) > 0);
                s.close();
            }
            if (!m_katalog.value(k))
                throw qz::Exception(QStringLiteral("Die Spalte %1 der Tabelle %2 gibt es nicht.").arg(spalte, tabelle));
        }
        qz::fb::Statement s(m_db, &t);
        // Identifiers cannot be bound as parameters, so they go in as text, which is why the check
        // above must come first. The three names are replaced in a single pass, so a percent sign
        // in one of them is not taken for a placeholder.
        s.setSql(QStringLiteral("SELECT %1 FROM %2 WHERE %3=:Code").arg(text, tabelle, schluessel));
        s.param(QStringLiteral("Code")).setValue(Code);
        s.execute();
        const QString r = s.eof() ? QString() : s.asString(0);
        s.close();
        return r;
    });
}

// --- editing ----------------------------------------------------------------------------------------------

void TDM_Excel::Bearbeitung_Beginnen()
{
    // An edit still open is rolled back first, so beginning a second time drops its uncommitted
    // changes.
    Bearbeitung_Verwerfen();
    m_edit = std::make_unique<qz::fb::Transaction>(m_db, qz::fb::TransactionOptions::editing());
    m_edit->start();
}

bool TDM_Excel::Bearbeitung_Aktiv() const
{
    return m_edit && m_edit->isActive();
}

void TDM_Excel::Bearbeitung_Uebernehmen()
{
    // Without an active transaction there is nothing to commit and the call just clears m_edit. If
    // commit throws, the reset is not reached and m_edit is kept.
    if (Bearbeitung_Aktiv())
        m_edit->commit();
    m_edit.reset();
}

void TDM_Excel::Bearbeitung_Verwerfen()
{
    if (Bearbeitung_Aktiv())
        m_edit->rollback();
    m_edit.reset();
}

// Opens the edit transaction on demand, so even a pure read such as Gruppen() after a commit
// starts a new one. It stays open until it is committed, discarded or the object is destroyed.
qz::fb::Transaction &TDM_Excel::Edit()
{
    if (!Bearbeitung_Aktiv())
        Bearbeitung_Beginnen();
    return *m_edit;
}

// Asks the procedure named after the table: "EXCEL_FELDER" gives SELECT GEN FROM p_EXCEL_FELDER.
// The name is joined into the text unchecked, so it must stay a fixed string and not come from
// input.
int TDM_Excel::Neue_ID(const QString &Tabelle)
{
    // the table names are this module's own
    qz::fb::Statement s(m_db, &Edit());
    s.setSql(QStringLiteral("SELECT GEN FROM p_") + Tabelle);
    s.execute();
    const int id = int(s.asInteger(0));
    s.close();
    return id;
}

// Negative IDs are refused, the catalogue profile -10 among them; 0 and above pass.
// Pruefe_Loeschbar draws the same line with a different message.
void TDM_Excel::Pruefe_Aenderbar(int Profil)
{
    if (Profil < 0)
        throw EStandardeintrag(QStringLiteral("Ein Standardeintrag kann nicht verändert werden."));
}

void TDM_Excel::Pruefe_Loeschbar(int Profil)
{
    if (Profil < 0)
        throw EStandardeintrag(QStringLiteral("Ein Standardeintrag kann nicht gelöscht werden."));
}

QList<Excel_Profil> TDM_Excel::Profile()
{
    qz::fb::Statement s(m_db, &Edit());
    // The catalogue profile is left out of the list. Because of the ID order the other standard
    // profiles, with their negative IDs, come before the users' own.
    s.setSql(QStringLiteral("SELECT ID, BEZEICHNUNG, BEMERKUNG FROM EXCEL_AUSWAHL WHERE ID<>:Katalog ORDER BY ID"));
    s.param(QStringLiteral("Katalog")).setValue(kKatalogProfil);
    QList<Excel_Profil> r;
    for (s.execute(); !s.eof(); s.next())
        r << Excel_Profil{int(s.asInteger(0)), s.asString(1), s.asString(2)};
    s.close();
    return r;
}

QList<Excel_Gruppe> TDM_Excel::Gruppen()
{
    qz::fb::Statement s(m_db, &Edit());
    s.setSql(QStringLiteral("SELECT ID, GRUPPE, BESCHREIBUNG FROM EXCEL_GRUPPE ORDER BY ID"));
    QList<Excel_Gruppe> r;
    for (s.execute(); !s.eof(); s.next())
        r << Excel_Gruppe{int(s.asInteger(0)), s.asString(1).trimmed(), s.asString(2)};
    s.close();
    return r;
}

// Same selection as Open_Feldgruppe, but in the edit transaction, so fields just added, renamed or
// deleted show up before the commit.
QList<Excel_Feld> TDM_Excel::Profilfelder(int Profil, const QString &Gruppe)
{
    return Felder_Lesen(
        Edit(),
        QStringLiteral("SELECT %1 FROM EXCEL_FELDER WHERE ID_EXCEL_AUSWAHL=:ID AND GRUPPE=:Gruppe ORDER BY ID")
            .arg(kFelderSpalten),
        {{QStringLiteral("ID"), Profil}, {QStringLiteral("Gruppe"), Gruppe}});
}

// The subquery collects the field names the profile already has in this group, and the catalogue
// rows with other names remain. With A, B and C in the catalogue and B in the profile, A and C are
// offered. Titles play no part in the comparison, so a renamed column still counts as present.
QList<Excel_Feld> TDM_Excel::Spalten_Felder(int Profil, const QString &Gruppe)
{
    return Felder_Lesen(Edit(),
                        QStringLiteral("SELECT %1 FROM EXCEL_FELDER WHERE ID_EXCEL_AUSWAHL=-10 AND GRUPPE=:Gruppe1 "
                                       "AND NOT FELD IN (SELECT FELD FROM EXCEL_FELDER WHERE ID_EXCEL_AUSWAHL=:ID AND "
                                       "GRUPPE=:Gruppe2) ORDER BY ID")
                            .arg(kFelderSpalten),
                        {{QStringLiteral("Gruppe1"), Gruppe},
                         {QStringLiteral("ID"), Profil},
                         {QStringLiteral("Gruppe2"), Gruppe}});
}

// The returned ID can be used at once in the same edit transaction, for instance as the target of
// Kopiere_Profilfelder. The name is cut to 50 characters and the remark to 1000; an empty remark
// is bound as an invalid variant, not as an empty string.
int TDM_Excel::Profil_Anlegen(const QString &Bezeichnung, const QString &Bemerkung)
{
    const int id = Neue_ID(QStringLiteral("EXCEL_AUSWAHL"));
    qz::fb::Statement s(m_db, &Edit());
    s.setSql(QStringLiteral("INSERT INTO EXCEL_AUSWAHL (ID, BEZEICHNUNG, BEMERKUNG) VALUES (:ID, :B, :M)"));
    xl_Binden(s, {{QStringLiteral("ID"), id},
                  {QStringLiteral("B"), Bezeichnung.left(50)},
                  {QStringLiteral("M"), Bemerkung.isEmpty() ? QVariant() : QVariant(Bemerkung.left(1000))}});
    s.execute();
    return id;
}

void TDM_Excel::Profil_Aendern(const Excel_Profil &Profil)
{
    // Checked before Edit() is called, so a refused change does not open a transaction.
    Pruefe_Aenderbar(Profil.ID);
    qz::fb::Statement s(m_db, &Edit());
    s.setSql(QStringLiteral("UPDATE EXCEL_AUSWAHL SET BEZEICHNUNG=:B, BEMERKUNG=:M WHERE ID=:ID"));
    xl_Binden(s, {{QStringLiteral("ID"), Profil.ID},
                  {QStringLiteral("B"), Profil.BEZEICHNUNG.left(50)},
                  {QStringLiteral("M"), Profil.BEMERKUNG.isEmpty() ? QVariant() : QVariant(Profil.BEMERKUNG.left(1000))}});
    s.execute();
}

void TDM_Excel::Profil_Loeschen(int Profil)
{
    Pruefe_Loeschbar(Profil);
    // its field rows go with it (trigger of the table)
    qz::fb::Statement s(m_db, &Edit());
    s.setSql(QStringLiteral("DELETE FROM EXCEL_AUSWAHL WHERE ID=:ID"));
    s.param(QStringLiteral("ID")).setValue(Profil);
    s.execute();
}

// Takes the contents of K but not its ID or profile number, which are replaced by a new ID and
// Profil. This lets one row serve as the pattern for several profiles.
void TDM_Excel::Uebernehme_Feld(int Profil, const Excel_Feld &K)
{
    Pruefe_Aenderbar(Profil);
    const int id = Neue_ID(QStringLiteral("EXCEL_FELDER"));
    qz::fb::Statement s(m_db, &Edit());
    s.setSql(QStringLiteral("INSERT INTO EXCEL_FELDER (ID, ID_EXCEL_AUSWAHL, GRUPPE, FELD, TITEL_ORIGINAL, TITEL_NEU, "
                            "MASKE, N_TABELLE, N_FELD_ID, N_FELD_BEZ) VALUES (:ID, :P, :G, :F, :TO, :TN, :M, :NT, :NI, "
                            ":NB)"));
    // Empty texts are bound as invalid variants; GRUPPE is bound as it stands.
    auto t = [](const QString &v) { return v.isEmpty() ? QVariant() : QVariant(v); };
    xl_Binden(s, {{QStringLiteral("ID"), id},
                  {QStringLiteral("P"), Profil},
                  {QStringLiteral("G"), K.GRUPPE},
                  {QStringLiteral("F"), t(K.FELD)},
                  {QStringLiteral("TO"), t(K.TITEL_ORIGINAL)},
                  {QStringLiteral("TN"), t(K.TITEL_NEU)},
                  {QStringLiteral("M"), t(K.MASKE)},
                  {QStringLiteral("NT"), t(K.N_TABELLE)},
                  {QStringLiteral("NI"), t(K.N_FELD_ID)},
                  {QStringLiteral("NB"), t(K.N_FELD_BEZ)}});
    s.execute();
}

// The source rows are read completely before the first insert, so the new rows cannot feed back
// into the loop. They are inserted in ID order, which carries the column order over as long as new
// IDs rise. After an error the rows copied so far stay in the edit transaction until the caller
// discards it.
void TDM_Excel::Kopiere_Profilfelder(int Quelle, int Ziel)
{
    Pruefe_Aenderbar(Ziel);
    if (Warten_Zeigen)
        Warten_Zeigen(QStringLiteral("Standardwerte werden kopiert"));
    try {
        const QList<Excel_Feld> felder = Felder_Lesen(
            Edit(), QStringLiteral("SELECT %1 FROM EXCEL_FELDER WHERE ID_EXCEL_AUSWAHL=:IDAuswahl ORDER BY ID").arg(kFelderSpalten),
            {{QStringLiteral("IDAuswahl"), Quelle}});
        for (const Excel_Feld &f : felder)
            Uebernehme_Feld(Ziel, f);
    } catch (...) {
        // The wait window has to be closed on this path too, otherwise it would remain open after
        // an error.
        if (Warten_Schliessen)
            Warten_Schliessen();
        throw;
    }
    if (Warten_Schliessen)
        Warten_Schliessen();
}

void TDM_Excel::Feld_Loeschen(int Profil, int Feld)
{
    Pruefe_Loeschbar(Profil);
    qz::fb::Statement s(m_db, &Edit());
    // The profile is part of the condition because only Profil was checked above. The ID of a
    // field belonging to another profile, perhaps a standard one, then matches no row and nothing
    // is deleted.
    s.setSql(QStringLiteral("DELETE FROM EXCEL_FELDER WHERE ID=:ID AND ID_EXCEL_AUSWAHL=:P"));
    xl_Binden(s, {{QStringLiteral("ID"), Feld}, {QStringLiteral("P"), Profil}});
    s.execute();
}

// Changes TITEL_NEU, cut to 100 characters, and leaves TITEL_ORIGINAL as it was. As in
// Feld_Loeschen, a field ID from another profile has no effect.
void TDM_Excel::Titel_Aendern(int Profil, int Feld, const QString &Titel)
{
    Pruefe_Aenderbar(Profil);
    qz::fb::Statement s(m_db, &Edit());
    s.setSql(QStringLiteral("UPDATE EXCEL_FELDER SET TITEL_NEU=:T WHERE ID=:ID AND ID_EXCEL_AUSWAHL=:P"));
    xl_Binden(s, {{QStringLiteral("T"), Titel.left(100)}, {QStringLiteral("ID"), Feld}, {QStringLiteral("P"), Profil}});
    s.execute();
}

} // namespace qz::dataanalysis
