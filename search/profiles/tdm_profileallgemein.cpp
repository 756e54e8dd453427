/*
 * Keeps general profiles and their folders in the table PROFILE: it lists them, saves, renames,
 * moves and deletes them, and carries them to and from exchange data. Writes pass through
 * In_Transaktion, which afterwards reads an open list again, so the rows in memory follow the
 * database. Names are checked before a transaction starts, and new rows take their key inside it.
 * The user's standard profile is stored in BENUTZERVERWALTUNG and remembered in memory once the
 * write has succeeded. For an import, Austauschprofile_Pruefen examines the texts and
 * Austauschprofile_Einfuegen stores the marked profiles.
 */
#include "search/profiles/tdm_profileallgemein.h"

#include "core/mainwindowlink.h"
#include "core/tdm_datenbanken.h"
#include "core/wertebereiche.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/profiles/profilanweisung.h"
#include "search/profiles/profilpruefung.h"

#include <array>

using namespace qz;
using qz::search::Allgemeinprofil;
using qz::search::Profil_Allgemein_Zeile;

namespace {

// A value of the file for a column: empty or missing gives null.
QVariant paWert(const QVariantMap &werte, const char *spalte)
{
    // A missing key yields an invalid variant, which counts as null. The number 0 passes
    // unchanged, since its text is not empty.
    const QVariant v = werte.value(QString::fromLatin1(spalte));
    return v.isNull() || v.toString().isEmpty() ? QVariant() : v;
}

// Each row must stand at the position given by its first number, because the lookup below goes by
// position and does not compare that number.
const std::array<search::Profilart_Allgemein, 4> kPaProfilarten = {{
    {0, "vorhandene Profile", "Profilname", "Profil &löschen", "Profil &umbenennen", "Profil speichern",
     "Profil öffnen", 10591, 10591, true},
    {1, "vorhandene Datenzusammenstellungen", "Name der Datenzusammenstellung", "&Löschen", "&Umbenennen",
     "Datenzusammenstellung speichern", "Datenzusammenstellung öffnen", 10461, 10456, false},
    {2, "vorhandene statistische Auswertungen", "Name der statistischen Auswertung", "&Löschen", "&Umbenennen",
     "Statistische Auswertung speichern", "Statistische Auswertung öffnen", 10461, 10462, false},
    {3, "vorhandene Feldauswahlen", "Name der Feldauswahl", "&Löschen", "&Umbenennen", "Feldauswahl speichern",
     "Feldauswahl öffnen", 10591, 10591, true},
}};

} // namespace

// Accepts 0 to 3; -1 or 4 raises EUngueltigeProfilart before the table is touched. The reference
// points into a constant table and stays valid while the program runs.
const search::Profilart_Allgemein &search::Profilart_Allgemein_(int Profilart)
{
    if (Profilart < 0 || Profilart >= int(kPaProfilarten.size()))
        throw EUngueltigeProfilart();
    return kPaProfilarten[size_t(Profilart)];
}

// Keeps the data module, so the ID of the standard profile is shared with its other users instead
// of being held only here.
TDM_ProfileAllgemein::TDM_ProfileAllgemein(TDM_Datenbanken &dm, QObject *owner)
    : QObject(owner)
    , Profilspeicher(dm.IBDatabase_Quendra)
    , m_dm(&dm)
{
    setObjectName(QStringLiteral("DM_ProfileAllgemein"));
    // Stored as a function, so the user is looked up when a standard profile is set, not when this
    // object is created.
    Benutzer_ID = [] { return MainWindowLink::current().Get_Benutzer_ID(); };
}

// Works on a database alone; without a data module the ID of the standard profile is kept in
// m_standardprofil.
TDM_ProfileAllgemein::TDM_ProfileAllgemein(fb::Database *Datenbank, QObject *owner)
    : QObject(owner)
    , Profilspeicher(Datenbank)
{
    setObjectName(QStringLiteral("DM_ProfileAllgemein"));
    Benutzer_ID = [] { return MainWindowLink::current().Get_Benutzer_ID(); };
}

TDM_ProfileAllgemein::~TDM_ProfileAllgemein() = default;

// --- list ------------------------------------------------------------------------------

void TDM_ProfileAllgemein::Liste_Lesen()
{
    QString sql = QStringLiteral("SELECT ID, BEZEICHNUNG, BESCHREIBUNG, ART, ID_PARENT, SUCHPROFILTYP, EXPANDED, "
                                 "QZ_STANDARD FROM PROFILE WHERE ART=:ART");
    QVariantMap p {{QStringLiteral("ART"), m_art}};
    // Adds the condition and its parameter together, as the statement must not name a parameter
    // that has no value. Rows with a null in QZ_STANDARD are hidden too, since null does not equal
    // 0.
    if (m_ausblenden) {
        sql += QStringLiteral(" AND QZ_STANDARD=:QZ_STANDARD");
        p.insert(QStringLiteral("QZ_STANDARD"), 0);
    }
    // Entries of one parent stand together, sorted by name within it.
    sql += QStringLiteral(" ORDER BY ID_PARENT, BEZEICHNUNG");
    Liste_Fuellen<Profil_Allgemein_Zeile>(m_liste, sql, p, false,
                                          [](const fb::Statement &s, Profil_Allgemein_Zeile &z) {
                                              z.QZ_STANDARD = search::Profil_Zahl(s, "QZ_STANDARD");
                                          });
}

void TDM_ProfileAllgemein::Profilliste_Oeffnen(int Art)
{
    // The kind is set first because Liste_Lesen binds it. The open flag follows the reading, so a
    // failed read does not mark a closed list as open.
    m_art = Art;
    Liste_Lesen();
    m_listeOffen = true;
}

void TDM_ProfileAllgemein::Profilliste_Schliessen()
{
    m_listeOffen = false;
    // Hiding the standard profiles lasts only until the list closes; the next opening shows them
    // unless it is set again.
    m_ausblenden = false;
    m_liste.clear();
}

// --- writes ----------------------------------------------------------------------------------

void TDM_ProfileAllgemein::In_Transaktion(const std::function<void(fb::Transaction &)> &Schritte)
{
    // Common path of the writes. The list is read again after success and after failure alike,
    // outside the transaction of the steps, and an exception still reaches the caller.
    try {
        Schreiben_In_Transaktion(Schritte);
    } catch (...) {
        // A closed list is left alone, so a write never fills it unasked.
        if (m_listeOffen)
            Liste_Lesen();
        throw;
    }
    if (m_listeOffen)
        Liste_Lesen();
}

// For writes of a single statement; methods with several steps call In_Transaktion themselves so
// that the steps succeed or fail together.
void TDM_ProfileAllgemein::Schreiben(const QString &Sql, const QVariantMap &Parameter)
{
    In_Transaktion([&](fb::Transaction &t) { search::Profil_Anweisung(m_db, t, Sql, Parameter); });
}

// Returns the key of the new row. Searching, deleting and inserting share one transaction, so an
// old profile is not removed without its replacement being stored.
int TDM_ProfileAllgemein::Profil_Neu_Speichern(const QString &Name, int Art, const QStringList &Beschreibung,
                                               bool Ueberschreiben, int Ordner_ID, int Suchprofiltyp)
{
    Bezeichnung_Pruefen(Name);
    int id = 0;
    In_Transaktion([&](fb::Transaction &t) {
        // only profiles are replaced, never a folder of the same name
        QList<int> vorhanden;
        // Becomes true as soon as one row of that name is a standard profile, and then none of
        // them is replaced.
        bool standard = false;
        {
            // The search covers the whole kind and ignores the folder: saving "A" in one folder
            // finds an "A" in another, and overwriting deletes that one. The inner block ends the
            // query before the deletions start.
            auto s = search::Profil_Anweisung(
                m_db, t,
                QStringLiteral("SELECT ID, QZ_STANDARD FROM PROFILE WHERE BEZEICHNUNG=:BEZEICHNUNG "
                               "AND ART=:ART AND SUCHPROFILTYP=1"),
                {{QStringLiteral("BEZEICHNUNG"), Name}, {QStringLiteral("ART"), Art}});
            for (; !s->eof(); s->next()) {
                vorhanden << search::Profil_Zahl(*s, "ID");
                standard = standard || search::Profil_Zahl(*s, "QZ_STANDARD") == 1;
            }
        }
        if (!vorhanden.isEmpty()) {
            // The order matters: without permission to overwrite, the caller gets
            // EProfileExistiert even for a standard profile and can ask the person first.
            if (!Ueberschreiben)
                throw EProfileExistiert(QStringLiteral("Profil \"%1\" existiert bereits.").arg(Name));
            if (standard)
                throw qz::Exception(QStringLiteral("Ein Tarnholt-Standardprofil kann nicht überschrieben werden."));
            for (int alt : vorhanden)
                search::Profil_Anweisung(m_db, t, QStringLiteral("DELETE FROM PROFILE WHERE ID=:ID"),
                                         {{QStringLiteral("ID"), alt}});
        }
        // Overwriting deletes and inserts, so the profile gets a new key: an old 17 may return as
        // 52. Callers must go on with the returned ID.
        id = Neuer_Schluessel(t, QStringLiteral("P_PROFILE"));
        // The new row is never a standard profile. The description lines are joined by line
        // breaks, and an empty list is stored as null rather than as an empty text.
        search::Profil_Anweisung(
            m_db, t,
            QStringLiteral("INSERT INTO PROFILE (ID, BEZEICHNUNG, ART, QZ_STANDARD, BESCHREIBUNG, ID_PARENT, "
                           "SUCHPROFILTYP) VALUES (:ID, :BEZEICHNUNG, :ART, 0, :BESCHREIBUNG, :ID_PARENT, "
                           ":SUCHPROFILTYP)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("BEZEICHNUNG"), Name},
             {QStringLiteral("ART"), Art},
             {QStringLiteral("BESCHREIBUNG"), Beschreibung.isEmpty() ? QVariant() : QVariant(Beschreibung.join(u'\n'))},
             {QStringLiteral("ID_PARENT"), Ordner_ID},
             {QStringLiteral("SUCHPROFILTYP"), Suchprofiltyp}});
    });
    return id;
}

void TDM_ProfileAllgemein::Bezeichnung_Pruefen(const QString &Name)
{
    // Without a database there is no column to check against, so the name passes. Otherwise a
    // refusal can reach the callers only as an exception, because this method returns nothing.
    if (!m_db)
        return;
    Wertebereiche::Pruefe_Spaltentext(*m_db, QStringLiteral("PROFILE"), QStringLiteral("BEZEICHNUNG"),
                                      QStringLiteral("Bezeichnung"), Name);
}

// Goes by the key alone, so it renames folders as well as profiles.
void TDM_ProfileAllgemein::Bezeichnung_Setzen(int ID, const QString &Name)
{
    Bezeichnung_Pruefen(Name);
    Schreiben(QStringLiteral("UPDATE PROFILE SET BEZEICHNUNG=:BEZEICHNUNG WHERE ID=:ID"),
              {{QStringLiteral("BEZEICHNUNG"), Name}, {QStringLiteral("ID"), ID}});
}

// Each change of the folding state is a write of its own and therefore also reads the open list
// again.
void TDM_ProfileAllgemein::Ordnerzustand_Speichern(int ID, bool Aufgeklappt)
{
    Schreiben(QStringLiteral("UPDATE PROFILE SET EXPANDED=:EXPANDED WHERE ID=:ID"),
              {{QStringLiteral("EXPANDED"), Aufgeklappt ? 1 : 0}, {QStringLiteral("ID"), ID}});
}

// SUCHPROFILTYP 0 sets a folder apart: Profil_Neu_Speichern searches for type 1 and so passes over
// a folder of the same name. The parent is a variant because it can then also be null, which an
// int could not express.
int TDM_ProfileAllgemein::Ordner_Anlegen(int Art, const QString &Name, const QVariant &Eltern_ID)
{
    Bezeichnung_Pruefen(Name);
    int id = 0;
    In_Transaktion([&](fb::Transaction &t) {
        id = Neuer_Schluessel(t, QStringLiteral("P_PROFILE"));
        search::Profil_Anweisung(
            m_db, t,
            QStringLiteral("INSERT INTO PROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP, QZ_STANDARD, ID_PARENT) "
                           "VALUES (:ID, :ART, :BEZEICHNUNG, 0, 0, :ID_PARENT)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("ART"), Art},
             {QStringLiteral("BEZEICHNUNG"), Name},
             {QStringLiteral("ID_PARENT"), Eltern_ID}});
    });
    return id;
}

// The kind is part of the condition; if ID belongs to another kind, no row changes and no error is
// raised here.
void TDM_ProfileAllgemein::Profil_Verschieben(int ID, int Eltern_ID, int Art)
{
    Schreiben(QStringLiteral("UPDATE PROFILE SET ID_PARENT = :ID_PARENT WHERE ART =:ART AND ID =:ID"),
              {{QStringLiteral("ID_PARENT"), Eltern_ID}, {QStringLiteral("ART"), Art}, {QStringLiteral("ID"), ID}});
}

void TDM_ProfileAllgemein::Profile_Loeschen(const QList<int> &IDs)
{
    // An empty list would leave the bracket of the statement open, as the loop below writes the
    // closing one after the last key.
    if (IDs.isEmpty())
        return;
    // one statement, one line per key, the keys bound as parameters
    QStringList zeilen {QStringLiteral("DELETE FROM PROFILE WHERE ID IN (")};
    QVariantMap p;
    // For the keys 8 and 9 the lines are ":ID0", ",", ":ID1", ")", with ID0 bound to 8 and ID1 to
    // 9. The names count positions, so a key given twice still gets two distinct parameters.
    for (int i = 0; i < IDs.size(); ++i) {
        zeilen << QStringLiteral(":ID%1").arg(i);
        zeilen << (i + 1 < IDs.size() ? QStringLiteral(",") : QStringLiteral(")"));
        p.insert(QStringLiteral("ID%1").arg(i), IDs[i]);
    }
    Schreiben(zeilen.join(u'\n'), p);
}

// --- standard profile -------------------------------------------------------------------------

void TDM_ProfileAllgemein::Standardprofil_Setzen(int ID)
{
    // a transaction of its own: the open contract's edit transaction is
    // neither committed nor rolled back by this
    In_Transaktion([&](fb::Transaction &t) {
        search::Profil_Anweisung(
            m_db, t,
            QStringLiteral("UPDATE BENUTZERVERWALTUNG SET ID_SELEKTIONSPROFIL = :ID_SELEKTIONSPROFIL WHERE "
                           "ID = :ID"),
            {{QStringLiteral("ID_SELEKTIONSPROFIL"), ID}, {QStringLiteral("ID"), Benutzer_ID()}});
    });
    // Reached only when the update went through; after an exception the previous ID stays in
    // memory here and in the data module.
    m_standardprofil = ID;
    if (m_dm)
        m_dm->ID_Selektionsprofil = ID;
}

// The data module takes precedence, so a change made there by other code is seen here as well.
int TDM_ProfileAllgemein::Standardprofil_ID() const
{
    return m_dm ? m_dm->ID_Selektionsprofil : m_standardprofil;
}

// --- exchange file ---------------------------------------------------------------------------

QList<Allgemeinprofil> TDM_ProfileAllgemein::Austauschprofile_Lesen(const QList<int> &IDs)
{
    // The result follows the order of IDs but can be shorter, because keys without a row are left
    // out.
    QList<Allgemeinprofil> r;
    auto werte = [](const fb::Statement &s, const QStringList &spalten) {
        QVariantMap m;
        for (const QString &sp : spalten)
            m.insert(sp, s.value(sp));
        return m;
    };
    // One transaction serves all profiles, and both the profile row and its fields are read in it.
    Lesen_In_Transaktion(fb::TransactionOptions::reports(), [&](fb::Transaction &t) {
        for (int id : IDs) {
            Allgemeinprofil p;
            {
                auto s = search::Profil_Anweisung(m_db, t, QStringLiteral("select * from PROFILE WHERE ID = :ID"),
                                                  {{QStringLiteral("ID"), id}});
                // Continues with the next ID; the fields of a missing profile are not queried.
                if (s->eof())
                    continue;
                // The statement reads all columns, but only those named by Profilspalten go into
                // the map.
                p.Werte = werte(*s, search::Profilaustausch_Allgemein::Profilspalten());
            }
            auto f = search::Profil_Anweisung(
                m_db, t, QStringLiteral("SELECT * from FELDAUSWAHL_SPALTEN where id_profile = :IDS ORDER BY ID"),
                {{QStringLiteral("IDS"), id}});
            // Fields arrive ordered by key. The import assigns new keys in list order, so the
            // sequence of the columns survives the exchange.
            for (; !f->eof(); f->next())
                p.Felder << werte(*f, search::Profilaustausch_Allgemein::Feldspalten());
            r << p;
        }
    });
    return r;
}

// Each marked profile has a transaction of its own: if the third raises an exception, the first
// two stay imported and the rest is not tried. The returned log has one line per marked profile,
// in list order.
QStringList TDM_ProfileAllgemein::Austauschprofile_Einfuegen(const QList<Allgemeinprofil> &Profile, int Art,
                                                             int Ordner_ID)
{
    QStringList protokoll;
    for (const Allgemeinprofil &p : Profile) {
        if (!p.Markiert)
            continue;
        bool uebersprungen = false;
        In_Transaktion([&](fb::Transaction &t) {
            // A profile counts as present only if kind, ID and name all agree. With ID 12 named
            // "A" stored, a file profile 12 "A" is skipped, while 12 "B" or 30 "A" is inserted.
            const bool vorhanden =
                !search::Profil_Anweisung(m_db, t,
                                          QStringLiteral("SELECT ID FROM PROFILE WHERE ART=:ART AND ID=:ID AND "
                                                         "BEZEICHNUNG=:BEZEICHNUNG"),
                                          {{QStringLiteral("ART"), Art},
                                           {QStringLiteral("ID"), p.ID()},
                                           {QStringLiteral("BEZEICHNUNG"), p.Bezeichnung()}})
                     ->eof();
            if (vorhanden) {
                uebersprungen = true;
                // Leaves only the steps of this transaction, not the loop; the flag carries the
                // result out to the log below.
                return;
            }
            // The ID from the file serves only the comparison above. The row gets a fresh key, and
            // its fields are tied to that key rather than to the one in the file.
            const int id = Neuer_Schluessel(t, QStringLiteral("P_PROFILE"));
            // Numbers are read through paWert, so a missing or empty value becomes 0 and not null.
            auto zahl = [&p](const char *spalte) { return paWert(p.Werte, spalte).toInt(); };
            search::Profil_Anweisung(
                m_db, t,
                QStringLiteral("INSERT INTO PROFILE (ID, BEZEICHNUNG, BESCHREIBUNG, ART, SUCHPROFILTYP, "
                               "QZ_STANDARD, ID_PARENT) VALUES (:ID, :BEZEICHNUNG, :BESCHREIBUNG, :ART, "
                               ":SUCHPROFILTYP, :QZ_STANDARD, :ID_PARENT)"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("BEZEICHNUNG"), p.Bezeichnung()},
                 {QStringLiteral("BESCHREIBUNG"), paWert(p.Werte, "BESCHREIBUNG")},
                 {QStringLiteral("ART"), zahl("ART")},
                 {QStringLiteral("SUCHPROFILTYP"), zahl("SUCHPROFILTYP")},
                 {QStringLiteral("QZ_STANDARD"), zahl("QZ_STANDARD")},
                 {QStringLiteral("ID_PARENT"), Ordner_ID}});
            // Runs in the transaction of the profile row, so an error in one field keeps the whole
            // profile from being half stored. Here empty values remain null.
            for (const QVariantMap &f : p.Felder)
                search::Profil_Anweisung(
                    m_db, t,
                    QStringLiteral("INSERT INTO FELDAUSWAHL_SPALTEN (ID, ID_PROFILE, CALCULATED, FORMEL, "
                                   "ID_N_FELDAUSWAHL_FELD, NKMSTELLEN, SPALTENKUERZEL) VALUES (:ID, "
                                   ":ID_PROFILE, :CALCULATED, :FORMEL, :ID_N_FELDAUSWAHL_FELD, :NKMSTELLEN, "
                                   ":SPALTENKUERZEL)"),
                    {{QStringLiteral("ID"), Neuer_Schluessel(t, QStringLiteral("P_FELDAUSWAHL_SPALTEN"))},
                     {QStringLiteral("ID_PROFILE"), id},
                     {QStringLiteral("CALCULATED"), paWert(f, "CALCULATED")},
                     {QStringLiteral("FORMEL"), paWert(f, "FORMEL")},
                     {QStringLiteral("ID_N_FELDAUSWAHL_FELD"), paWert(f, "ID_N_FELDAUSWAHL_FELD")},
                     {QStringLiteral("NKMSTELLEN"), paWert(f, "NKMSTELLEN")},
                     {QStringLiteral("SPALTENKUERZEL"), paWert(f, "SPALTENKUERZEL")}});
        });
        if (uebersprungen) {
            protokoll << QStringLiteral("Profil nicht importiert(vorhanden): ") + p.Bezeichnung();
            continue;
        }
        // Written after the transaction has ended, so the log reports only profiles that are
        // stored.
        protokoll << QStringLiteral("Profil importiert: ") + p.Bezeichnung();
    }
    return protokoll;
}

QString TDM_ProfileAllgemein::Austauschprofile_Pruefen(const QList<search::Allgemeinprofil> &Profile,
                                                       const QString &Datei)
{
    // Unlike Bezeichnung_Pruefen this needs a database. One checker gathers the results of all
    // profiles, so a single message covers the whole file.
    search::Profilpruefung pruefung(*m_db);
    // Looks at unmarked profiles as well, since the Markiert flag is not consulted here. The name
    // is passed along with each text to show which profile a result belongs to.
    for (const search::Allgemeinprofil &p : Profile) {
        const QString name = p.Bezeichnung();
        pruefung.Pruefen(name, QStringLiteral("PROFILE"), QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung"),
                         name);
        pruefung.Pruefen(name, QStringLiteral("PROFILE"), QStringLiteral("BESCHREIBUNG"),
                         QStringLiteral("Beschreibung"), p.Werte.value(QStringLiteral("BESCHREIBUNG")).toString());
        for (const QVariantMap &f : p.Felder) {
            pruefung.Pruefen(name, QStringLiteral("FELDAUSWAHL_SPALTEN"), QStringLiteral("FORMEL"),
                             QStringLiteral("Formel"), f.value(QStringLiteral("FORMEL")).toString());
            pruefung.Pruefen(name, QStringLiteral("FELDAUSWAHL_SPALTEN"), QStringLiteral("SPALTENKUERZEL"),
                             QStringLiteral("Spaltenkürzel"), f.value(QStringLiteral("SPALTENKUERZEL")).toString());
        }
    }
    return pruefung.Meldung(Datei);
}
