/*
 * Saves the contents of a search form as one row in SUCHPROFILE plus one SUCHFELDER row per filled
 * control, and writes those values back into a form later. Opening a profile sets m_offenesProfil
 * and starts the long-lived transaction m_edit; field writes need both, Suchprofil_Schliessen
 * commits, Edit_Abbrechen rolls back, and Im_Profil picks one of the two. List, folder, delete,
 * copy and exchange operations go through transactions apart from m_edit, and changes that alter
 * the list's order or rows reread it while it is open. The rest toggles marks in the result tables
 * of the groupings and builds the diagram query from two axis codes.
 */
#include "search/profiles/tdm_suchprofile.h"

#include "core/calcrout.h"
#include "core/db_utils.h"
#include "core/dienste.h"
#include "core/eine_von.h"
#include "core/etabellegeschlossen.h"
#include "core/utilsstrings.h"
#include "core/wertebereiche.h"
#include "platform/data/field.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/database.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/criteria/tsearchstring.h"
#include "search/profiles/profilanweisung.h"
#include "search/profiles/profilpruefung.h"
#include "search/profiles/suchkomponenten.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <algorithm>
#include <functional>

using namespace qz;
using qz::search::Suchprofil_Zeile;

namespace {

QString suchprofil_kein_suchformular(const QObject *f)
{
    return QStringLiteral("Das übergebene Formular \"%1\" ist kein Suchformular.").arg(f->objectName());
}

QString suchprofil_tabelle_geschlossen()
{
    return QStringLiteral(
        "Die Tabelle für die Suchprofile muss geöffnet, sein bevor ein neuer Eintrag angelegt werden kann.");
}

// The component of that name on a form, not looking into embedded criteria
// pages (they own their components).
QObject *suchprofil_komponente(QObject *knoten, const QString &name)
{
    // Depth first: a child's own name is tested before its subtree is entered. An embedded page
    // can therefore be found by its name, while the controls inside it stay hidden from the outer
    // form.
    for (QObject *k : knoten->children()) {
        if (k->objectName() == name)
            return k;
        if (!qz::search::Ist_Suchformular(k))
            if (QObject *r = suchprofil_komponente(k, name))
                return r;
    }
    return nullptr;
}

// The embedded criteria pages of a form (the outermost ones).
void suchprofil_seiten(QObject *knoten, QList<QObject *> &seiten)
{
    // A page that was found is not searched further; pages nested inside it are picked up when
    // Formular_Laden_Lauf calls itself for that page.
    for (QObject *k : knoten->children()) {
        if (qz::search::Ist_Suchformular(k))
            seiten << k;
        else
            suchprofil_seiten(k, seiten);
    }
}

// The class is compared by its name in the Qt meta-object, so the form classes need not be
// included here. A null object counts as not derived.
bool suchprofil_erbt(const QObject *o, const char *klasse)
{
    return o && o->inherits(klasse);
}

// The text stops after FROM and the caller appends the table and the condition. The column order
// matters: Liste_Lesen tests BESCHREIBUNG for NULL by its index 2.
const QString kSuchprofilListeSpalten =
    QStringLiteral("SELECT ID, BEZEICHNUNG, BESCHREIBUNG, ART, ID_PARENT, SUCHPROFILTYP, EXPANDED FROM");

} // namespace

// --- component access -------------------------------------------------------------

namespace qz::search {

namespace {
// The pointer lives inside a function so that it is initialised however early another static
// object installs an access. It is handed out by reference, which lets Installieren write through
// it.
const Suchkomponenten *&suchprofil_zugang()
{
    static const Suchkomponenten *z = nullptr;
    return z;
}
} // namespace

// Null until an access has been installed. The save and load methods below test for that; without
// an access they handle just TSearchString components.
const Suchkomponenten *Suchkomponenten::Aktuell()
{
    return suchprofil_zugang();
}

// Just the pointer is kept and nothing here deletes it, so the installed object must outlive its
// use. A later call replaces the earlier access, and null removes it.
void Suchkomponenten::Installieren(const Suchkomponenten *Zugang)
{
    suchprofil_zugang() = Zugang;
}

// A form qualifies by one of two class names or by a property "Suchformular" that is true. An
// object without that property yields an invalid QVariant, which converts to false, so ordinary
// widgets fall through.
bool Ist_Suchformular(const QObject *Objekt)
{
    if (!Objekt)
        return false;
    return Objekt->inherits("TForm_StdSuchForm") || Objekt->inherits("TForm_StdTS_Suche")
           || Objekt->property("Suchformular").toBool();
}

} // namespace qz::search

TDM_Suchprofile *DM_Suchprofile = nullptr;

// --- construction ------------------------------------------------------------------

TDM_Suchprofile::TDM_Suchprofile(qz::Datenbankdienst &Datenbank)
    : QObject(nullptr)
    , Profilspeicher(&Datenbank.Hauptdatenbank())
    , Diagramm(search::Gruppierungsart::Diagramm)
    , Marktanpassung(search::Gruppierungsart::Marktanpassung)
    , Liegenschaftszins(search::Gruppierungsart::Liegenschaftszins)
{
    Initialisieren();
    // The global pointer is set by this constructor alone. An instance made on a database of its
    // own leaves it untouched, so both kinds can exist side by side.
    DM_Suchprofile = this;
}

TDM_Suchprofile::TDM_Suchprofile(fb::Database *Datenbank, QObject *owner)
    : QObject(owner)
    , Profilspeicher(Datenbank)
    , Diagramm(search::Gruppierungsart::Diagramm)
    , Marktanpassung(search::Gruppierungsart::Marktanpassung)
    , Liegenschaftszins(search::Gruppierungsart::Liegenschaftszins)
{
    Initialisieren();
}

TDM_Suchprofile::~TDM_Suchprofile()
{
    // The comparison keeps an instance that was not published, or was since replaced, from
    // clearing the pointer of another one.
    if (DM_Suchprofile == this)
        DM_Suchprofile = nullptr;
    // what is still open is rolled back, never committed half-way
    if (m_edit && m_edit->isActive())
        m_edit->rollback();
}

// Common setup of both constructors. m_db must already be set by the Profilspeicher base, because
// the transactions, the queries and the three groupings are all bound to it here.
void TDM_Suchprofile::Initialisieren()
{
    setObjectName(QStringLiteral("DM_Suchprofile"));
    m_edit = std::make_unique<fb::Transaction>(m_db, fb::TransactionOptions::editing());
    m_edit->setDefaultAction(fb::TransactionAction::Rollback);
    Diagramm.Verbinden(m_db);
    Marktanpassung.Verbinden(m_db);
    Liegenschaftszins.Verbinden(m_db);
    Liegenschaftszins_Anzeigeart = 0;

    // The transaction has to exist before the query, which receives its raw pointer. The same
    // order holds for the diagram pair below.
    m_symbolTransaktion = std::make_unique<fb::Transaction>(m_db, fb::TransactionOptions::lists());
    m_symbolTransaktion->setDefaultAction(fb::TransactionAction::Rollback);
    m_symbole = std::make_unique<data::Query>(m_db, m_symbolTransaktion.get());
    m_symbole->sql().setLines(
        {QStringLiteral("SELECT * FROM"), QStringLiteral("N_DIAGRAMMSYMBOLE"), QStringLiteral("ORDER BY ID")});

    m_diagrammTransaktion = std::make_unique<fb::Transaction>(m_db, fb::TransactionOptions::reports());
    m_diagrammTransaktion->setDefaultAction(fb::TransactionAction::Rollback);
    m_diagramm = std::make_unique<data::Query>(m_db, m_diagrammTransaktion.get());
    m_diagramm->setObjectName(QStringLiteral("sqldsDiagramm"));
}

// Hands one statement to Schreiben_In_Transaktion, so it runs in the transaction that helper
// supplies and not in m_edit. Fields still pending in an open profile are not part of it.
void TDM_Suchprofile::Ausfuehren_Sofort(const QString &Sql, const QVariantMap &Parameter)
{
    Schreiben_In_Transaktion([&](fb::Transaction &t) { search::Profil_Anweisung(m_db, t, Sql, Parameter); });
}

// Starts m_edit if it is not running yet, so repeated calls within one operation share the same
// transaction.
void TDM_Suchprofile::Edit_Beginnen()
{
    m_edit->ensureStarted();
}

// The discarding counterpart of Suchprofil_Schliessen: both forget the open profile, but this one
// rolls back everything written since m_edit was started.
void TDM_Suchprofile::Edit_Abbrechen()
{
    // Reset before the rollback, so that even a failing rollback leaves no profile marked as open.
    m_offenesProfil = -1;
    if (m_edit->isActive())
        m_edit->rollback();
}

// --- open, close ----------------------------------------------------------------------

bool TDM_Suchprofile::Suchprofil_Oeffnen(int ID, int Art)
{
    // Closing commits, so changes still pending from a previously opened profile are kept at this
    // point. Within Im_Profil a profile must therefore be opened before the first write, or that
    // write would escape a later rollback.
    Suchprofil_Schliessen();
    Edit_Beginnen();
    // ID and ART must both match. An ID that belongs to a profile of another kind is treated as
    // not found.
    auto s =
        search::Profil_Anweisung(m_db, *m_edit, QStringLiteral("SELECT ID FROM SUCHPROFILE WHERE ID=:ID AND ART=:ART"),
                                 {{QStringLiteral("ID"), ID}, {QStringLiteral("ART"), Art}});
    // Closing here ends the transaction that was started for the lookup, so a failed opening
    // leaves neither an open profile nor a running m_edit.
    if (s->eof()) {
        Suchprofil_Schliessen();
        return false;
    }
    m_offenesProfil = ID;
    return true;
}

// With several rows of the same name and kind the sort decides. Given a folder with ID 3 (type 0)
// and profiles with ID 7 and 9 (type 1), the order is 7, 9, 3 and profile 7 is opened; with the
// folder alone, the folder's ID is opened.
bool TDM_Suchprofile::Suchprofil_Oeffnen_Bezeichnung(const QString &Name, int Art)
{
    Suchprofil_Schliessen();
    Edit_Beginnen();
    // profiles before folders of the same name, then the first by key
    auto s = search::Profil_Anweisung(
        m_db, *m_edit,
        QStringLiteral("SELECT ID FROM SUCHPROFILE WHERE BEZEICHNUNG=:BEZEICHNUNG AND ART=:ART "
                       "ORDER BY CASE WHEN SUCHPROFILTYP = 1 THEN 0 ELSE 1 END, ID"),
        {{QStringLiteral("BEZEICHNUNG"), Name}, {QStringLiteral("ART"), Art}});
    if (s->eof()) {
        Suchprofil_Schliessen();
        return false;
    }
    m_offenesProfil = static_cast<int>(s->asInteger(0));
    return true;
}

// Ends work on the open profile by committing m_edit. It may be called with nothing open; then it
// just resets m_offenesProfil, which is why the opening methods can call it unconditionally.
void TDM_Suchprofile::Suchprofil_Schliessen()
{
    m_offenesProfil = -1;
    if (m_edit->isActive())
        m_edit->commit();
}

// On success the profile stays open with the delete uncommitted, so that the caller can write the
// new fields in the same transaction. On false nothing was deleted and no profile is open.
bool TDM_Suchprofile::Suchprofil_Felder_Leeren(int ID, int Art)
{
    if (!Suchprofil_Oeffnen(ID, Art))
        return false;
    search::Profil_Anweisung(m_db, *m_edit, QStringLiteral("DELETE FROM SUCHFELDER WHERE ID_SUCHPROFILE=:ID"),
                             {{QStringLiteral("ID"), ID}});
    return true;
}

// --- composite operations -------------------------------------------------------------

int TDM_Suchprofile::Suchprofil_Neu_Speichern(const QString &Name, int Art, const QStringList &Beschreibung,
                                              QObject *Formular, bool Ersetzen, int Ordner_ID, int Profiltyp)
{
    // Checked before anything else, so a name that does not fit raises while a profile that is
    // still open keeps its state.
    Bezeichnung_Pruefen(Name);
    // Commits what was pending in an earlier profile; the transaction started next then holds this
    // save alone, and a rollback affects nothing older.
    Suchprofil_Schliessen();
    Edit_Beginnen();
    int id = -1;
    Im_Profil([&] {
        // Two lists: vorhanden takes all rows of that name and kind, profile just those that are
        // not folders (SUCHPROFILTYP other than 0). The first decides whether the name is taken,
        // the second which row may be replaced.
        QList<int> vorhanden;
        QList<int> profile;
        {
            auto s = search::Profil_Anweisung(
                m_db, *m_edit,
                QStringLiteral("SELECT ID, SUCHPROFILTYP FROM SUCHPROFILE WHERE BEZEICHNUNG=:B AND ART=:A ORDER BY ID"),
                {{QStringLiteral("B"), Name}, {QStringLiteral("A"), Art}});
            for (; !s->eof(); s->next()) {
                vorhanden << static_cast<int>(s->asInteger(0));
                if (search::Profil_Zahl(*s, "SUCHPROFILTYP") != 0)
                    profile << vorhanden.last();
            }
        }
        // A folder of the same name counts as well, so without Ersetzen it blocks the save. The
        // exception leaves through Im_Profil, which rolls back.
        if (!vorhanden.isEmpty() && !Ersetzen)
            throw EProfileExistiert(QStringLiteral("Profil \"%1\" existiert bereits.").arg(Name));

        // An empty description is stored as NULL, not as empty text; otherwise the lines are
        // joined with line feeds.
        const QVariant beschreibung = Beschreibung.isEmpty() ? QVariant() : QVariant(Beschreibung.join(u'\n'));
        if (!profile.isEmpty()) {
            // the replaced profile keeps its key, so nothing that points at it breaks
            id = profile.takeFirst();
            // Further profiles of the same name are removed, leaving one. Example: rows 4
            // (folder), 8 and 11 (profiles) with Ersetzen give id = 8, row 11 is deleted, and
            // folder 4 stays as it is.
            for (int doppelt : profile)
                search::Profil_Anweisung(m_db, *m_edit, QStringLiteral("DELETE FROM SUCHPROFILE WHERE ID=:ID"),
                                         {{QStringLiteral("ID"), doppelt}});
            // The old fields must go first. Suchfeld_Speichern adds rows or refreshes equal ones
            // but removes none, so values cleared in the form would otherwise survive the
            // replacement.
            search::Profil_Anweisung(m_db, *m_edit, QStringLiteral("DELETE FROM SUCHFELDER WHERE ID_SUCHPROFILE=:ID"),
                                     {{QStringLiteral("ID"), id}});
            search::Profil_Anweisung(m_db, *m_edit,
                                     QStringLiteral("UPDATE SUCHPROFILE SET BESCHREIBUNG=:B, ID_PARENT=:P, "
                                                    "SUCHPROFILTYP=:T WHERE ID=:ID"),
                                     {{QStringLiteral("B"), beschreibung},
                                      {QStringLiteral("P"), Ordner_ID},
                                      {QStringLiteral("T"), Profiltyp},
                                      {QStringLiteral("ID"), id}});
        } else {
            // Reached when no profile of that name exists, which includes the case where Ersetzen
            // is set and a folder alone carries the name; the new profile then stands beside that
            // folder.
            id = Neuer_Schluessel(*m_edit, QStringLiteral("P_SUCHPROFILE"));
            search::Profil_Anweisung(m_db, *m_edit,
                                     QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, ART, BESCHREIBUNG, "
                                                    "ID_PARENT, SUCHPROFILTYP) VALUES (:ID, :N, :A, :B, :P, :T)"),
                                     {{QStringLiteral("ID"), id},
                                      {QStringLiteral("N"), Name},
                                      {QStringLiteral("A"), Art},
                                      {QStringLiteral("B"), beschreibung},
                                      {QStringLiteral("P"), Ordner_ID},
                                      {QStringLiteral("T"), Profiltyp}});
        }
        // Suchfeld_Speichern takes the target profile from this member and raises while it is
        // negative, so it must be set before the form is saved.
        m_offenesProfil = id;
        // Part of the same transaction: if the form is refused as no search form, the row changes
        // above are rolled back too and a replaced profile keeps its old fields. With a null form
        // the profile is stored without fields.
        Suchformular_Speichern(Formular);
    });
    return id;
}

// Gives the steps an all-or-nothing frame: normal return commits m_edit, any exception rolls it
// back and is passed on to the caller. The steps themselves must not close the profile before
// their last write.
void TDM_Suchprofile::Im_Profil(const std::function<void()> &Schritte)
{
    try {
        Schritte();
        // Inside the try block on purpose: an error raised by the commit also reaches
        // Edit_Abbrechen.
        Suchprofil_Schliessen();
    } catch (...) {
        Edit_Abbrechen();
        throw;
    }
}

// Old fields are deleted and new ones written in one transaction, so an error while saving brings
// the old ones back. If ID and Art match no row, nothing is open and the first non-empty value
// raises ETabelleGeschlossen.
void TDM_Suchprofile::Suchprofil_Ueberschreiben(int ID, int Art, QObject *Formular)
{
    Im_Profil([&] {
        Suchprofil_Felder_Leeren(ID, Art);
        Suchformular_Speichern(Formular);
    });
}

// A profile that does not exist leaves the form untouched and raises nothing. Im_Profil is used
// for reading as well, so that m_edit does not stay open after loading.
void TDM_Suchprofile::Suchprofil_Laden(int ID, int Art, QObject *Formular)
{
    Im_Profil([&] {
        if (Suchprofil_Oeffnen(ID, Art))
            Suchformular_Laden(Formular);
    });
}

void TDM_Suchprofile::Suchprofil_Laden_Bezeichnung(const QString &Name, int Art, QObject *Formular)
{
    Im_Profil([&] {
        if (Suchprofil_Oeffnen_Bezeichnung(Name, Art))
            Suchformular_Laden(Formular);
    });
}

// --- saving and loading forms ------------------------------------------------------------

void TDM_Suchprofile::Suchformular_Speichern(QObject *Formular)
{
    // A null form is accepted silently; Suchprofil_Neu_Speichern relies on this to create a
    // profile without fields.
    if (!Formular)
        return;
    if (!search::Ist_Suchformular(Formular))
        throw ENoSearchDialog(suchprofil_kein_suchformular(Formular));
    Formular_Speichern_Lauf(Formular);
}

// Saves one form and then, by calling itself, each page embedded in it. FORMULAR gets the
// objectName of the form that directly owns the control, so equal control names on different pages
// do not collide, and Formular_Laden_Lauf reads by the same key.
void TDM_Suchprofile::Formular_Speichern_Lauf(QObject *F)
{
    const search::Suchkomponenten *zugang = search::Suchkomponenten::Aktuell();
    // Stores the numeric index of a combo box, not the text it shows. Nothing is written when the
    // control is absent, no access is installed, or the access reports no index.
    auto index_speichern = [&](const char *name) {
        QObject *k = suchprofil_komponente(F, QString::fromLatin1(name));
        if (!k || !zugang)
            return;
        if (const std::optional<int> i = zugang->Index(k))
            Suchfeld_Speichern(F->objectName(), k->objectName(), QString::number(*i));
    };
    // These index rows are written ahead of the general walk. Formular_Laden_Lauf needs them
    // before it can fill the other controls, and reads the rows sorted by ID.
    if (suchprofil_erbt(F, "TForm_Suche_BRWAbleitung"))
        index_speichern("CB_Sortierung");
    if (suchprofil_erbt(F, "TForm_Suchen_FreieSelektion")) {
        index_speichern("CB_Teilmarkt");
        index_speichern("CB_Objektart");
    }
    // A std::function, because the lambda calls itself for containers and needs a name to do so.
    // It captures F, so controls deep inside a group box are still stored under the form and not
    // under the box.
    std::function<void(QObject *)> lauf = [&](QObject *knoten) {
        for (QObject *k : knoten->children()) {
            // A control that supplied a value is not entered, since its children are its inner
            // parts and not search fields of their own.
            if (Suchkomponente_Speichern(F, k))
                continue;
            if (search::Ist_Suchformular(k))
                Formular_Speichern_Lauf(k);
            else
                lauf(k);
        }
    };
    lauf(F);
}

// The result says whether the object is a search component, not whether a row was written: an
// empty value or a missing name still returns true, and the walk then skips the children.
bool TDM_Suchprofile::Suchkomponente_Speichern(QObject *Formular, QObject *Komponente)
{
    if (!Formular || !Komponente)
        return false;
    std::optional<QString> wert;
    // TSearchString is read directly and works without an installed access; other controls are
    // asked through Suchkomponenten, and no value from there means the object is not a search
    // component.
    if (const auto *s = qobject_cast<const TSearchString *>(Komponente))
        wert = s->Wert;
    else if (const search::Suchkomponenten *zugang = search::Suchkomponenten::Aktuell())
        wert = zugang->Wert(Komponente);
    if (!wert)
        return false;
    // a component without name could never be found again
    if (!Komponente->objectName().isEmpty())
        Suchfeld_Speichern(Formular->objectName(), Komponente->objectName(), *wert);
    return true;
}

// Writes one value of the open profile. An equal row, with form, component and value alike under
// Vergleichsform, is rewritten instead of doubled. The value is part of the match, so a component
// saved with two different values gets two rows.
void TDM_Suchprofile::Suchfeld_Speichern(const QString &Formular, const QString &Komponente, const QString &Wert)
{
    // Empty values leave no row, which is how an untouched control is represented. The test stands
    // before the check for an open profile, so a form with nothing filled in raises no error.
    if (Wert.isEmpty())
        return;
    if (m_offenesProfil < 0)
        throw ETabelleGeschlossen(suchprofil_tabelle_geschlossen());
    int gefunden = -1;
    {
        // The inner block ends the SELECT before the same table is written below.
        auto s = search::Profil_Anweisung(
            m_db, *m_edit,
            QStringLiteral(
                "SELECT ID, FORMULAR, KOMPONENTE, WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=:ID ORDER BY ID"),
            {{QStringLiteral("ID"), m_offenesProfil}});
        const QString f = Vergleichsform(Formular), k = Vergleichsform(Komponente), w = Vergleichsform(Wert);
        // The comparison is done here and not in SQL, because Vergleichsform has to be applied to
        // both sides. The walk stops at the first match by ID.
        for (; !s->eof() && gefunden < 0; s->next())
            if (Vergleichsform(search::Profil_Text(*s, "FORMULAR")) == f
                && Vergleichsform(search::Profil_Text(*s, "KOMPONENTE")) == k
                && Vergleichsform(search::Profil_Text(*s, "WERT")) == w)
                gefunden = static_cast<int>(s->asInteger(0));
    }
    const QVariantMap werte = {{QStringLiteral("F"), Formular},
                               {QStringLiteral("K"), Komponente},
                               {QStringLiteral("W"), Wert},
                               {QStringLiteral("P"), m_offenesProfil}};
    if (gefunden >= 0) {
        QVariantMap p = werte;
        // The UPDATE has no parameter :P, as the row already belongs to the open profile; the key
        // of the row takes its place in the map.
        p.remove(QStringLiteral("P"));
        p.insert(QStringLiteral("ID"), gefunden);
        search::Profil_Anweisung(
            m_db, *m_edit, QStringLiteral("UPDATE SUCHFELDER SET FORMULAR=:F, KOMPONENTE=:K, WERT=:W WHERE ID=:ID"), p);
        return;
    }
    // No equal row was found, so the map is used with :P and a fresh key for the INSERT.
    QVariantMap p = werte;
    p.insert(QStringLiteral("ID"), Neuer_Schluessel(*m_edit, QStringLiteral("P_SUCHFELDER")));
    search::Profil_Anweisung(m_db, *m_edit,
                             QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, WERT) "
                                            "VALUES (:ID, :P, :F, :K, :W)"),
                             p);
}

void TDM_Suchprofile::Suchformular_Laden(QObject *Formular)
{
    if (!Formular)
        return;
    // Tested before the open profile, so a wrong form is reported in any case. A missing open
    // profile, by contrast, is passed over quietly, unlike when saving.
    if (!search::Ist_Suchformular(Formular))
        throw ENoSearchDialog(suchprofil_kein_suchformular(Formular));
    if (m_offenesProfil < 0)
        return;
    Formular_Laden_Lauf(Formular);
}

// Loads in a fixed order: first the controls that steer the form's layout, then all stored values,
// then the embedded pages. Putting values in earlier would miss controls that appear through the
// steering methods.
void TDM_Suchprofile::Formular_Laden_Lauf(QObject *F)
{
    // The rows are copied out and the statement is closed first, because the steps below call into
    // the form, and one row may be used in several of them.
    QList<std::pair<QString, QString>> zeilen;
    {
        auto s = search::Profil_Anweisung(
            m_db, *m_edit,
            QStringLiteral("SELECT KOMPONENTE, WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=:ID "
                           "AND FORMULAR=:FORMULAR ORDER BY ID"),
            {{QStringLiteral("ID"), m_offenesProfil}, {QStringLiteral("FORMULAR"), F->objectName()}});
        for (; !s->eof(); s->next())
            zeilen.append({search::Profil_Text(*s, "KOMPONENTE"), search::Profil_Text(*s, "WERT")});
    }
    const search::Suchkomponenten *zugang = search::Suchkomponenten::Aktuell();
    // Takes the first row by ID for a name, or no value when the profile holds none; the step that
    // asked is then skipped.
    auto erster = [&zeilen](const QString &name) -> std::optional<QString> {
        for (const auto &[k, w] : zeilen)
            if (k == name)
                return w;
        return std::nullopt;
    };
    // Does nothing when the form lacks the control or no access is installed, so a profile from a
    // differently built form can still be loaded.
    auto index_setzen = [&](const QString &name, const QString &wert) {
        if (QObject *k = suchprofil_komponente(F, name); k && zugang)
            zugang->Index_Setzen(k, StrToInt(wert));
    };
    if (suchprofil_erbt(F, "TForm_Suche_BRWAbleitung"))
        for (const auto &[k, w] : zeilen)
            if (k == QLatin1String("CB_Sortierung"))
                index_setzen(k, w);
    // Each index is set before the matching method of the form is invoked, so the method sees the
    // stored choice. The methods are called by name through the meta-object; one that the form
    // does not declare as invokable is not run, and loading goes on.
    if (suchprofil_erbt(F, "TForm_Suchen_FreieSelektion")) {
        if (const auto w = erster(QStringLiteral("CB_Teilmarkt"))) {
            index_setzen(QStringLiteral("CB_Teilmarkt"), *w);
            QMetaObject::invokeMethod(F, "Setze_Teilmarkt");
        }
        if (const auto w = erster(QStringLiteral("CB_Objektart"))) {
            index_setzen(QStringLiteral("CB_Objektart"), *w);
            QMetaObject::invokeMethod(F, "Setze_Objektart");
        }
        // The form decides from the submarket index and the stored text whether its extra page is
        // shown. Without control, access or index it receives -1, and bleibend stays false if the
        // form does not offer the method.
        if (const auto w = erster(QStringLiteral("FSSGemein_Flaeche"))) {
            QObject *teilmarkt = suchprofil_komponente(F, QStringLiteral("CB_Teilmarkt"));
            const int index = teilmarkt && zugang ? zugang->Index(teilmarkt).value_or(-1) : -1;
            bool bleibend = false;
            QMetaObject::invokeMethod(F, "Ist_Bleibende_Gemeinbedarfsflaeche", Q_RETURN_ARG(bool, bleibend),
                                      Q_ARG(int, index), Q_ARG(QString, *w), Q_ARG(bool, true));
            if (bleibend) {
                if (QObject *seite = suchprofil_komponente(F, QStringLiteral("TS_Ergebnisuebersicht")))
                    seite->setProperty("visible", true);
                QMetaObject::invokeMethod(F, "Zeige_Seite_BleibendeGBF", Q_ARG(bool, false));
            }
        }
        // Runs even when none of the three values was stored. It must precede the general pass and
        // the search for pages, so that whatever it adds to the form is found by them.
        QMetaObject::invokeMethod(F, "Erzeuge_alle_Seiten");
    }
    // Goes over all rows, including the steering ones already applied. Names that this form does
    // not have are ignored; with several rows for one component the last one remains.
    for (const auto &[name, wert] : zeilen)
        if (QObject *k = suchprofil_komponente(F, name))
            Suchkomponente_Laden(k, wert);
    // Collected now and not at the start, so that pages created by the methods above are included.
    // Each page reads its own rows by its own objectName.
    QList<QObject *> seiten;
    suchprofil_seiten(F, seiten);
    for (QObject *seite : seiten)
        Formular_Laden_Lauf(seite);
}

// Mirror of Suchkomponente_Speichern: TSearchString directly, everything else through the
// installed access. False means that the value found no taker.
bool TDM_Suchprofile::Suchkomponente_Laden(QObject *Komponente, const QString &Wert)
{
    if (!Komponente)
        return false;
    if (auto *s = qobject_cast<TSearchString *>(Komponente)) {
        s->Wert = Wert;
        return true;
    }
    const search::Suchkomponenten *zugang = search::Suchkomponenten::Aktuell();
    return zugang && zugang->Wert_Setzen(Komponente, Wert);
}

// --- delete, copy, single values -----------------------------------------------------------

void TDM_Suchprofile::Suchprofil_Loeschen(int ID)
{
    // Uses the list variant, so that the references in BENUTZERVERWALTUNG are cleared and an open
    // list is reread here too.
    Profile_Loeschen({ID});
}

// Wraps the copying in a transaction of its own. The inner overload reports errors as -1 with
// texts in Meldungen, so the return value decides between rollback and commit; an error from start
// or commit itself still leaves as an exception.
int TDM_Suchprofile::Suchprofil_Kopieren(int ID, QStringList &Meldungen)
{
    fb::Transaction t(m_db, fb::TransactionOptions::editing());
    t.start();
    const int neu = Suchprofil_Kopieren(t, ID, Meldungen);
    if (neu == -1) {
        if (t.isActive())
            t.rollback();
        return -1;
    }
    t.commit();
    return neu;
}

// Works in the caller's transaction and does not end it. After -1 the new profile row may already
// be inserted without all its fields, so the caller has to roll back.
int TDM_Suchprofile::Suchprofil_Kopieren(fb::Transaction &t, int ID, QStringList &Meldungen)
{
    Meldungen.clear();
    try {
        // Pending interface events run here, and again for each copied field, so other handlers
        // may execute in the middle of a copy.
        QCoreApplication::processEvents();
        auto quelle = search::Profil_Anweisung(m_db, t, QStringLiteral("SELECT * FROM SUCHPROFILE WHERE ID=:ID"),
                                               {{QStringLiteral("ID"), ID}});
        if (quelle->eof()) {
            Meldungen
                << QStringLiteral("Das Suchprofil (ID:%1) konnte in der Datenbank nicht gefunden werden.").arg(ID);
            return -1;
        }
        const int neu = Neuer_Schluessel(t, QStringLiteral("P_SUCHPROFILE"));
        try {
            QStringList spalten {QStringLiteral("ID")}, platzhalter {QStringLiteral(":ID")};
            QVariantMap werte {{QStringLiteral("ID"), neu}};
            // ID is replaced by the new key; the other two columns are left out, so the copy gets
            // whatever the table gives a column that is not named in the INSERT.
            static const QStringList ohne = {QStringLiteral("ID"), QStringLiteral("ID_SUCHPROFILE"),
                                             QStringLiteral("BERECHNUNGSPROTOKOLL")};
            // the column names come from the table itself
            for (int i = 0; i < quelle->columnCount(); ++i) {
                // Columns are taken over by name, so a column added to the table later is copied
                // without a change here. With ID, BEZEICHNUNG and ART the result is "(ID,
                // BEZEICHNUNG, ART) VALUES (:ID, :BEZEICHNUNG, :ART)"; the copy thus has the same
                // name as its source.
                const QString name = quelle->column(i).name;
                if (ohne.contains(name, Qt::CaseInsensitive))
                    continue;
                spalten << name;
                platzhalter << QLatin1Char(':') + name;
                werte.insert(name, quelle->value(i));
            }
            // Closed after the loop, because the values are read from this row, and before the
            // INSERT into the same table.
            quelle->close();
            search::Profil_Anweisung(
                m_db, t,
                QStringLiteral("INSERT INTO SUCHPROFILE (%1) VALUES (%2)")
                    .arg(spalten.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))),
                werte);
        } catch (const std::exception &e) {
            Meldungen << QStringLiteral("Tabelle \"SUCHPROFILE\": Daten können nicht übernommen werden. Fehlermeldung:")
                      << QString::fromStdString(e.what());
            return -1;
        }
        // A list of its own is needed: Suchfelder_Kopieren clears the list it is given. Its texts
        // are passed on just for the failing case.
        QStringList feldmeldungen;
        if (!Suchfelder_Kopieren(t, ID, feldmeldungen, neu)) {
            Meldungen << feldmeldungen;
            return -1;
        }
        return neu;
    } catch (const std::exception &e) {
        Meldungen << QStringLiteral("Das Suchprofil (ID:%1) konnte nicht kopiert werden. Fehlermeldung: %2")
                         .arg(ID)
                         .arg(QString::fromStdString(e.what()));
        return -1;
    }
}

// Copies the SUCHFELDER rows of Quelle to Ziel inside the caller's transaction. A source without
// fields is a success. On false some rows may already be inserted, and undoing them is left to the
// caller.
bool TDM_Suchprofile::Suchfelder_Kopieren(fb::Transaction &Transaktion, int Quelle, QStringList &Meldungen, int Ziel)
{
    Meldungen.clear();
    try {
        // All rows are read before the first INSERT, so no cursor stands open on the table that is
        // being extended.
        QList<QVariantMap> zeilen;
        {
            auto s = search::Profil_Anweisung(
                m_db, Transaktion, QStringLiteral("SELECT * FROM SUCHFELDER WHERE ID_SUCHPROFILE=:ID ORDER BY ID"),
                {{QStringLiteral("ID"), Quelle}});
            for (; !s->eof(); s->next()) {
                QVariantMap z;
                for (int i = 0; i < s->columnCount(); ++i)
                    z.insert(s->column(i).name, s->value(i));
                zeilen << z;
            }
        }
        for (QVariantMap z : zeilen) {
            QCoreApplication::processEvents();
            // Inserting under an existing key replaces the value in the map, so the copied row
            // loses its old key and its old profile here while all other columns keep their
            // content.
            z.insert(QStringLiteral("ID"), Neuer_Schluessel(Transaktion, QStringLiteral("P_SUCHFELDER")));
            z.insert(QStringLiteral("ID_SUCHPROFILE"), Ziel);
            QStringList spalten, platzhalter;
            // Names and placeholders come from the same pass over the map, so they stay paired
            // whatever order the map has.
            for (auto it = z.cbegin(); it != z.cend(); ++it) {
                spalten << it.key();
                platzhalter << QLatin1Char(':') + it.key();
            }
            search::Profil_Anweisung(
                m_db, Transaktion,
                QStringLiteral("INSERT INTO SUCHFELDER (%1) VALUES (%2)")
                    .arg(spalten.join(QStringLiteral(", ")), platzhalter.join(QStringLiteral(", "))),
                z);
        }
        return true;
    } catch (const std::exception &e) {
        Meldungen << QStringLiteral("Das Suchfeld (ID:%1) konnte nicht kopiert werden. Fehlermeldung: %2")
                         .arg(Quelle)
                         .arg(QString::fromStdString(e.what()));
        return false;
    }
}

// Wert is changed just when a row is found. The component name works as a LIKE pattern without
// regard to case, so % and _ in it are wildcards; with several hits the lowest ID wins.
bool TDM_Suchprofile::Lese_Suchfeld_Wert(int ID, const QString &Komponente, QString &Wert)
{
    bool da = false;
    Lesen_In_Transaktion(fb::TransactionOptions::lists(), [&](fb::Transaction &t) {
        auto s = search::Profil_Anweisung(m_db, t,
                                          QStringLiteral("SELECT WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE=:ID AND "
                                                         "UPPER(KOMPONENTE) LIKE UPPER(:Komponente) ORDER BY ID"),
                                          {{QStringLiteral("ID"), ID}, {QStringLiteral("Komponente"), Komponente}});
        da = !s->eof();
        if (da)
            Wert = search::Profil_Text(*s, "WERT");
    });
    return da;
}

// --- profile list -----------------------------------------------------------------------------

void TDM_Suchprofile::Liste_Lesen()
{
    // One parameter is generated per kind: m_listenArten {3, 5} gives "ART IN (:A0,:A1)" with A0 =
    // 3 and A1 = 5.
    QStringList arten;
    QVariantMap p;
    for (int i = 0; i < m_listenArten.size(); ++i) {
        arten << QStringLiteral(":A%1").arg(i);
        p.insert(QStringLiteral("A%1").arg(i), m_listenArten[i]);
    }
    // An empty IN list would be invalid SQL. IN (NULL) is valid and matches no row, so no kinds
    // means an empty list.
    if (arten.isEmpty())
        arten << QStringLiteral("NULL");
    QString sql = kSuchprofilListeSpalten + QStringLiteral(" SUCHPROFILE WHERE ART IN (%1)").arg(arten.join(u','));
    // With m_ausblenden set, rows with a negative ID are left out.
    if (m_ausblenden)
        sql += QStringLiteral(" AND ID >= 0");
    sql += QStringLiteral(" ORDER BY ID_PARENT, BEZEICHNUNG");
    // The lambda adds what the common reading does not keep in BESCHREIBUNG_Null: whether the
    // description was NULL. The index 2 refers to the column order in kSuchprofilListeSpalten.
    Liste_Fuellen<Suchprofil_Zeile>(
        m_liste, sql, p, true, [](const fb::Statement &s, Suchprofil_Zeile &z) { z.BESCHREIBUNG_Null = s.isNull(2); });
}

void TDM_Suchprofile::Profilliste_Oeffnen(int Art)
{
    Profilliste_Oeffnen_Arten({Art});
}

// Starts from a clean state: an earlier filter and the hiding of rows do not carry over to the
// newly opened list.
void TDM_Suchprofile::Profilliste_Oeffnen_Arten(const QList<int> &Arten)
{
    Profilliste_Schliessen();
    m_filter.clear();
    m_ausblenden = false;
    m_listenArten.clear();
    // Kind 0 counts just when it is asked for alone. {0, 3, 5} is read as {3, 5}, while {0} stays
    // {0}.
    for (int a : Arten)
        if (a != 0 || Arten.size() == 1)
            m_listenArten << a;
    // Read before the list is marked as open, so an error while reading leaves it closed and
    // Profilliste returns nothing.
    Liste_Lesen();
    m_listeOffen = true;
}

void TDM_Suchprofile::Profilliste_Schliessen()
{
    m_listeOffen = false;
    m_liste.clear();
}

// Without a wildcard in front the name must start with the filter; with a leading * or % the rest
// may stand anywhere, both without regard to case. "weg" rejects "Feldweg 3" and "*weg" accepts
// it. An empty filter or one made up of wildcards accepts every name.
bool TDM_Suchprofile::Filter_Akzeptiert(const QString &Filter, const QString &Name)
{
    QString rest = Filter;
    rest.remove(u'*').remove(u'%');
    if (rest.isEmpty())
        return true;
    if (Filter.startsWith(u'*') || Filter.startsWith(u'%'))
        return Name.contains(rest, Qt::CaseInsensitive);
    return Name.startsWith(Filter, Qt::CaseInsensitive);
}

// Stores the text and touches neither the rows nor the database; Profilliste applies it at each
// call.
void TDM_Suchprofile::Profilliste_Filtern(const QString &Text)
{
    m_filter = Text.trimmed();
}

// Returns a filtered copy, so m_liste keeps the full set and a changed filter needs no new query.
// While the list is closed the result is empty.
QList<Suchprofil_Zeile> TDM_Suchprofile::Profilliste() const
{
    if (!m_listeOffen)
        return {};
    QList<Suchprofil_Zeile> r;
    for (const Suchprofil_Zeile &z : m_liste)
        if (Filter_Akzeptiert(m_filter, z.BEZEICHNUNG))
            r << z;
    return r;
}

void TDM_Suchprofile::Bezeichnung_Pruefen(const QString &Name)
{
    // The limits come from the column definition in the database; without one there is nothing to
    // compare with.
    if (!m_db)
        return;
    Wertebereiche::Pruefe_Spaltentext(*m_db, QStringLiteral("SUCHPROFILE"), QStringLiteral("BEZEICHNUNG"),
                                      QStringLiteral("Bezeichnung"), Name);
}

void TDM_Suchprofile::Bezeichnung_Setzen(int ID, const QString &Name)
{
    // The check runs before the write, so a name the column cannot hold raises here and no
    // transaction is started for it.
    Bezeichnung_Pruefen(Name);
    Ausfuehren_Sofort(QStringLiteral("UPDATE SUCHPROFILE SET BEZEICHNUNG=:B WHERE ID=:ID"),
                      {{QStringLiteral("B"), Name}, {QStringLiteral("ID"), ID}});
    // The list is sorted by name, so a renamed row may belong elsewhere. A closed list is left
    // alone, since reading would fill it again.
    if (m_listeOffen)
        Liste_Lesen();
}

void TDM_Suchprofile::Ordnerzustand_Speichern(int ID, bool Aufgeklappt)
{
    // The cached row is adjusted directly, because the open state does not influence the sorting
    // and rereading would be wasted. If the state is already the wanted one, no write takes place;
    // an ID that is not in the list is written regardless.
    for (Suchprofil_Zeile &z : m_liste)
        if (z.ID == ID) {
            if (z.EXPANDED == (Aufgeklappt ? 1 : 0))
                return;
            z.EXPANDED = Aufgeklappt ? 1 : 0;
        }
    Ausfuehren_Sofort(QStringLiteral("UPDATE SUCHPROFILE SET EXPANDED=:E WHERE ID=:ID"),
                      {{QStringLiteral("E"), Aufgeklappt ? 1 : 0}, {QStringLiteral("ID"), ID}});
}

// A folder is a SUCHPROFILE row with type 0. The parent is passed as a QVariant so that NULL can
// be given as well as an ID.
int TDM_Suchprofile::Ordner_Anlegen(int Art, const QString &Name, const QVariant &Eltern_ID)
{
    Bezeichnung_Pruefen(Name);
    int id = 0;
    Schreiben_In_Transaktion([&](fb::Transaction &t) {
        id = Neuer_Schluessel(t, QStringLiteral("P_SUCHPROFILE"));
        search::Profil_Anweisung(
            m_db, t,
            QStringLiteral("INSERT INTO SUCHPROFILE (ID, ART, BEZEICHNUNG, SUCHPROFILTYP, ID_PARENT) "
                           "VALUES (:ID, :A, :B, 0, :P)"),
            {{QStringLiteral("ID"), id},
             {QStringLiteral("A"), Art},
             {QStringLiteral("B"), Name},
             {QStringLiteral("P"), Eltern_ID}});
    });
    if (m_listeOffen)
        Liste_Lesen();
    return id;
}

void TDM_Suchprofile::Profil_Verschieben(int ID, int Eltern_ID, int Art)
{
    // The kind is part of the condition: if ID and Art do not belong together, no row is changed
    // and no error is raised.
    Ausfuehren_Sofort(
        QStringLiteral("UPDATE SUCHPROFILE SET ID_PARENT = :ID_PARENT WHERE ART =:ART AND ID =:ID"),
        {{QStringLiteral("ID_PARENT"), Eltern_ID}, {QStringLiteral("ART"), Art}, {QStringLiteral("ID"), ID}});
    if (m_listeOffen)
        Liste_Lesen();
}

void TDM_Suchprofile::Profile_Loeschen(const QList<int> &IDs)
{
    // One transaction covers all IDs. For each, the two references of the users are cleared first
    // and the profile row is deleted afterwards.
    Schreiben_In_Transaktion([&](fb::Transaction &t) {
        for (int id : IDs) {
            // no user keeps pointing at a gone profile
            for (const char *spalte : {"ID_SUCHPROFIL", "ID_SUCHPROFIL_DETAIL"})
                search::Profil_Anweisung(
                    m_db, t,
                    QStringLiteral("UPDATE BENUTZERVERWALTUNG SET %1 = NULL WHERE %1 = :ID").arg(QLatin1String(spalte)),
                    {{QStringLiteral("ID"), id}});
            search::Profil_Anweisung(m_db, t, QStringLiteral("DELETE FROM SUCHPROFILE WHERE ID=:ID"),
                                     {{QStringLiteral("ID"), id}});
        }
    });
    if (m_listeOffen)
        Liste_Lesen();
}

// --- exchange file -------------------------------------------------------------------------------

QList<search::Austauschprofil> TDM_Suchprofile::Austauschprofile_Lesen(const QList<int> &IDs)
{
    QList<search::Austauschprofil> r;
    Lesen_In_Transaktion(fb::TransactionOptions::reports(), [&](fb::Transaction &t) {
        for (int id : IDs) {
            auto s = search::Profil_Anweisung(
                m_db, t,
                QStringLiteral(
                    "SELECT ID, BESCHREIBUNG, BEZEICHNUNG, ART, SUCHPROFILTYP FROM SUCHPROFILE WHERE ID = :ID"),
                {{QStringLiteral("ID"), id}});
            // An ID without a row is skipped, so the result can be shorter than IDs; the order of
            // the remaining ones is kept.
            if (s->eof())
                continue;
            search::Austauschprofil p;
            p.ID = id;
            // NULL and empty text are told apart here, and Austauschprofile_Einfuegen uses the
            // flag to write NULL again.
            p.Beschreibung_Null = s->isNull(1);
            p.Beschreibung = search::Profil_Text(*s, "BESCHREIBUNG");
            p.Bezeichnung = search::Profil_Text(*s, "BEZEICHNUNG");
            p.Art = search::Profil_Zahl(*s, "ART");
            p.Suchprofiltyp = search::Profil_Zahl(*s, "SUCHPROFILTYP");
            // Releases the first statement before the fields are queried; the values needed from
            // it have been copied into p.
            s.reset();
            auto f = search::Profil_Anweisung(
                m_db, t,
                QStringLiteral(
                    "SELECT FORMULAR, KOMPONENTE, WERT FROM SUCHFELDER WHERE ID_SUCHPROFILE = :IDS ORDER BY ID"),
                {{QStringLiteral("IDS"), id}});
            for (; !f->eof(); f->next())
                p.Felder << search::Austauschfeld {search::Profil_Text(*f, "FORMULAR"),
                                                   search::Profil_Text(*f, "KOMPONENTE"),
                                                   search::Profil_Text(*f, "WERT")};
            r << p;
        }
    });
    return r;
}

// Each marked profile gets a new key and new field keys, so an import does not overwrite existing
// rows even if names are equal. Kind and folder come from the arguments, not from the file. All
// profiles share one transaction; the names of the inserted ones are returned in file order.
QStringList TDM_Suchprofile::Austauschprofile_Einfuegen(const QList<search::Austauschprofil> &Profile, int Art,
                                                        int Ordner_ID)
{
    QStringList namen;
    Schreiben_In_Transaktion([&](fb::Transaction &t) {
        for (const search::Austauschprofil &p : Profile) {
            if (!p.Markiert)
                continue;
            const int id = Neuer_Schluessel(t, QStringLiteral("P_SUCHPROFILE"));
            search::Profil_Anweisung(
                m_db, t,
                QStringLiteral("INSERT INTO SUCHPROFILE (ID, BEZEICHNUNG, BESCHREIBUNG, ART, "
                               "SUCHPROFILTYP, ID_PARENT) VALUES (:ID, :N, :B, :A, :T, :P)"),
                {{QStringLiteral("ID"), id},
                 {QStringLiteral("N"), p.Bezeichnung},
                 {QStringLiteral("B"), p.Beschreibung_Null ? QVariant() : QVariant(p.Beschreibung)},
                 {QStringLiteral("A"), Art},
                 {QStringLiteral("T"), p.Suchprofiltyp},
                 {QStringLiteral("P"), Ordner_ID}});
            // The fields are inserted after their profile, whose new key they carry, and in the
            // order of the file.
            for (const search::Austauschfeld &f : p.Felder)
                search::Profil_Anweisung(
                    m_db, t,
                    QStringLiteral("INSERT INTO SUCHFELDER (ID, ID_SUCHPROFILE, FORMULAR, KOMPONENTE, "
                                   "WERT) VALUES (:ID, :P, :F, :K, :W)"),
                    {{QStringLiteral("ID"), Neuer_Schluessel(t, QStringLiteral("P_SUCHFELDER"))},
                     {QStringLiteral("P"), id},
                     {QStringLiteral("F"), f.Formular},
                     {QStringLiteral("K"), f.Komponente},
                     {QStringLiteral("W"), f.Wert}});
            namen << p.Bezeichnung;
        }
    });
    if (m_listeOffen)
        Liste_Lesen();
    return namen;
}

// Puts the texts of all profiles, marked or not, to one Profilpruefung and asks it for the message
// at the end, so checking does not stop in this method at the first text that does not fit.
QString TDM_Suchprofile::Austauschprofile_Pruefen(const QList<search::Austauschprofil> &Profile, const QString &Datei)
{
    search::Profilpruefung pruefung(*m_db);
    for (const search::Austauschprofil &p : Profile) {
        pruefung.Pruefen(p.Bezeichnung, QStringLiteral("SUCHPROFILE"), QStringLiteral("BEZEICHNUNG"),
                         QStringLiteral("Bezeichnung"), p.Bezeichnung);
        pruefung.Pruefen(p.Bezeichnung, QStringLiteral("SUCHPROFILE"), QStringLiteral("BESCHREIBUNG"),
                         QStringLiteral("Beschreibung"), p.Beschreibung);
        for (const search::Austauschfeld &f : p.Felder) {
            pruefung.Pruefen(p.Bezeichnung, QStringLiteral("SUCHFELDER"), QStringLiteral("FORMULAR"),
                             QStringLiteral("Formular"), f.Formular);
            pruefung.Pruefen(p.Bezeichnung, QStringLiteral("SUCHFELDER"), QStringLiteral("KOMPONENTE"),
                             QStringLiteral("Suchfeld"), f.Komponente);
            // The label contains the component name, because the column WERT alone would not tell
            // the user which search field is meant.
            pruefung.Pruefen(p.Bezeichnung, QStringLiteral("SUCHFELDER"), QStringLiteral("WERT"),
                             QStringLiteral("Suchfeld \"%1\"").arg(f.Komponente), f.Wert);
        }
    }
    return pruefung.Meldung(Datei);
}

// --- pick lists ------------------------------------------------------------------------------

void TDM_Suchprofile::Druckflag_Umkehren(data::DataSet &DataSet)
{
    if (!DataSet.isActive())
        return;
    // Keeps connected controls from following the cursor through each row; switched on again at
    // the end.
    DataSet.disableControls();
    // The current row is remembered by ID, since the walk below moves the cursor. An empty set
    // gives an invalid value, which leads to first() further down.
    const QVariant id = DataSet.isEmpty() ? QVariant() : DataSet.fieldByName(QStringLiteral("ID")).value();
    // An edit the user has begun is posted before the cursor moves on.
    if (DataSet.isEditing())
        DataSet.post();
    for (data::Walk walk(DataSet); !DataSet.eof(); DataSet.next()) {
        data::Field &f = DataSet.fieldByName(QStringLiteral("DRUCKFLAG"));
        DataSet.edit();
        // NULL counts as not set: NULL and 0 become 1, any other value becomes 0.
        f.setValue(f.isNull() || f.asInteger() == 0 ? 1 : 0);
        DataSet.post();
    }
    // Returns to the remembered row, or to the first one if that row can no longer be found.
    if (!id.isValid() || !DataSet.locate(QStringLiteral("ID"), id))
        DataSet.first();
    DataSet.enableControls();
}

// --- groupings ---------------------------------------------------------------------------------

void TDM_Suchprofile::Marktanpassung_Auswahl_Umschalten(int ErgebnisID)
{
    // The mark is changed in the grouping's own transaction and not committed here. The refresh
    // therefore follows in the same method, and the cursor is then put back on the toggled row, or
    // on the first if it is gone.
    Suchergebnis_Auswahl_Umschalten(ErgebnisID, Marktanpassung.Transaktion(), QStringLiteral("AUSWAHL"));
    Marktanpassung_Ergebnis_Aktualisieren();
    if (data::Query *liste = Marktanpassung.Ergebnisliste(); liste && liste->isActive())
        if (!liste->locate(QStringLiteral("ID"), ErgebnisID))
            liste->first();
}

bool TDM_Suchprofile::Liegenschaftszinsgruppierung_Oeffnen(int ID, int A1, int Anzeigeart, int A2)
{
    // The grouping expects A2 ahead of the display kind, unlike this method's own parameter order.
    const bool ok = Liegenschaftszins.Oeffnen(ID, A1, A2, Anzeigeart);
    // Read back from the grouping and not taken from the argument, so the member shows what the
    // grouping really holds, also after a failed opening.
    Liegenschaftszins_Anzeigeart = Liegenschaftszins.Anzeigeart();
    return ok;
}

void TDM_Suchprofile::Liegenschaftszinsgruppierung_Schliessen()
{
    Liegenschaftszins.Schliessen();
    Liegenschaftszins_Anzeigeart = 0;
}

void TDM_Suchprofile::Liegenschaftszins_Auswahl_Umschalten(int ErgebnisID)
{
    Suchergebnis_Auswahl_Umschalten(ErgebnisID, Liegenschaftszins.Transaktion(), QStringLiteral("AUSWAHL"));
    Liegenschaftszins_Ergebnis_Aktualisieren();
    data::Query *liste = Liegenschaftszins.Ergebnisliste();
    if (!liste || !liste->isActive())
        return;
    if (!liste->locate(QStringLiteral("ID"), ErgebnisID))
        liste->first();
}

// Reads the mark, then writes the opposite in the transaction it was given, without ending it. 1
// becomes 0; 0, NULL and any other value become 1.
void TDM_Suchprofile::Suchergebnis_Auswahl_Umschalten(int ErgebnisID, fb::Transaction &Transaktion,
                                                      const QString &Spalte)
{
    // the column is one of the two marks, never a text from elsewhere
    static const QStringList marken = {QStringLiteral("AUSWAHL"), QStringLiteral("AUSWAHL_ANPASSUNG")};
    // A column name cannot be bound as a parameter, so it is looked up in the fixed list and the
    // list's own spelling goes into the SQL. Case does not matter: "auswahl" finds AUSWAHL.
    const int i = marken.indexOf(Spalte.toUpper());
    if (i < 0)
        throw qz::Exception(QStringLiteral("Unbekannte Auswahlspalte \"%1\".").arg(Spalte));
    Transaktion.ensureStarted();
    int wert;
    {
        auto s = search::Profil_Anweisung(m_db, Transaktion,
                                          QStringLiteral("SELECT %1 FROM SUCHERGEBNIS where ID=:ID").arg(marken[i]),
                                          {{QStringLiteral("ID"), ErgebnisID}});
        // An unknown ID raises before the UPDATE, which would otherwise change no row without
        // notice.
        if (s->eof())
            throw ENoRecord(QStringLiteral("Datensatz existiert nicht in der Ergebnistabelle."));
        wert = s->isNull(0) ? 0 : static_cast<int>(s->asInteger(0));
    }
    search::Profil_Anweisung(m_db, Transaktion,
                             QStringLiteral("UPDATE SUCHERGEBNIS SET %1=:W where ID=:ID").arg(marken[i]),
                             {{QStringLiteral("W"), wert == 1 ? 0 : 1}, {QStringLiteral("ID"), ErgebnisID}});
}

// Expects a query that yields a row in every case, as aggregates without GROUP BY do; hence no
// test for the end of the data. It runs in the transaction of Marktanpassung, so marks changed
// there but not yet committed are visible. NULL becomes 0.0.
QList<double> TDM_Suchprofile::Kennzahlen_Lesen(const QString &Sql, int GruppenID)
{
    Marktanpassung.Transaktion().ensureStarted();
    auto s = search::Profil_Anweisung(m_db, Marktanpassung.Transaktion(), Sql, {{QStringLiteral("ID"), GruppenID}});
    QList<double> r;
    for (int i = 0; i < s->columnCount(); ++i)
        r << (s->isNull(i) ? 0.0 : s->asDouble(i));
    return r;
}

void TDM_Suchprofile::Lese_BW_Mittel(int GruppenID, double &Minimum, double &Maximum, double &Mittel)
{
    // One number comes back per selected column, so w[0] to w[2] follow the order min, max,
    // average. The outer join lets contracts without an UNBEBAURLAND row contribute NULL, which
    // the aggregates ignore; a group with no values yields three zeros.
    const QList<double> w = Kennzahlen_Lesen(
        QStringLiteral("select Min(U.BRW_WERT) MinBW, Max(U.BRW_WERT) MaxBW, Avg(U.BRW_WERT) AvgBW "
                       "from SUCHERGEBNIS E, (VERTRAGSDATEN V left outer join UNBEBAURLAND U on "
                       "U.ID_VERTRAGSDATEN=V.ID) where E.ID_SUCHPROFILE=:ID and V.ID=E.ID_VERTRAGSDATEN"),
        GruppenID);
    Minimum = w[0];
    Maximum = w[1];
    Mittel = w[2];
}

void TDM_Suchprofile::Lese_SW_MinMax(int GruppenID, double &Minimum, double &Maximum)
{
    // Same pattern with two columns from SACHWERT; both results are 0 when the group has no such
    // values.
    const QList<double> w = Kennzahlen_Lesen(
        QStringLiteral("select Min(S.ZWSUMME1) MinSW, Max(S.ZWSUMME1) MaxSW from SUCHERGEBNIS E, (VERTRAGSDATEN V left "
                       "outer join SACHWERT S on S.ID_VERTRAGSDATEN=V.ID) where E.ID_SUCHPROFILE=:ID and "
                       "V.ID=E.ID_VERTRAGSDATEN"),
        GruppenID);
    Minimum = w[0];
    Maximum = w[1];
}

double TDM_Suchprofile::VORLSW(double ZWSUMME1)
{
    // The division is done in long double and rounding comes last: 1234567 reaches Runden as
    // 1.234567.
    return static_cast<double>(Runden(4, static_cast<long double>(ZWSUMME1) / 1000000.0L));
}

// --- diagram symbols and data ----------------------------------------------------------------

void TDM_Suchprofile::Diagrammsymbole_Oeffnen()
{
    // Query and transaction are ended and started anew, so that opening again reads the symbols as
    // they are now and not in the state of an older transaction.
    m_symbole->close();
    if (m_symbolTransaktion->isActive())
        m_symbolTransaktion->commit();
    m_symbolTransaktion->start();
    m_symbole->open();
    m_symbole->moveBy(8);
    m_symbole->first();
}

void TDM_Suchprofile::Diagrammsymbole_Schliessen()
{
    m_symbole->close();
    if (m_symbolTransaktion->isActive())
        m_symbolTransaktion->commit();
}

namespace {

// One axis choice: its code and the select lines it needs. The letter before the dot is the table
// alias, and Diagrammdaten_SQL must join that table for the code; a new entry therefore also has
// to be added to the matching code list there.
struct Diagramm_Achse {
    int code;
    // Up to six lines; unused places are null through the initialisation and are skipped when the
    // lines are inserted.
    const char *spalten[6];
};

// The axis codes in the order their lines are inserted after "select".
const Diagramm_Achse kDiagrammAchsen[] = {
    {1, {" V.VERTRAGSDATUM,"}},
    {2, {" V.EINGETRAGEN_AM,"}},
    {3, {" V.DATUM_ERSTELLT,"}},
    {4, {" V.KAUFPREIS,"}},
    {5, {" V.KAUFPREIS_QM,"}},
    {9, {" T.REL_KAUFPREIS,"}},
    {13, {" V.GR_GESAMTFLAECHE,"}},
    {6, {" U.KAUFPREIS_BEREINIGT,"}},
    {7, {" U.KAUFPREIS_BEREINIGT_QM,"}},
    {8, {" U.KAUFPREIS_ANGEPASST,"}},
    {20, {" U.BRW_WERT,"}},
    {14, {" U.GRUNDSTUECKSFLAECHE_BEREINIGT,"}},
    {21, {" U.MASS_1,", " U.MASS_TATS_1,", " U.MASS_2,", " U.MASS_TATS_2,", " U.MASS_3,", " U.MASS_TATS_3,"}},
    {22, {" U.ANP_ZUSCHLAEGE,"}},
    {23, {" U.GRDST_BREITE,"}},
    {24, {" U.GRDST_TIEFE,"}},
    {28, {" U.BODENWERT,"}},
    {29, {" S.MIETE_ORT_JAHR,"}},
    {10, {" S.BER_KP_WFNF,"}},
    {11, {" S.BER_KP_ROHERTRAG,"}},
    {12, {" S.BER_KP_REINERTRAG,"}},
    {30, {" S.MIETE_ORT_JAHR,", " S.BWK_WERT,"}},
    {31, {" S.ZWSUMME1,"}},
    {15, {" G.FLAECHE_MEH_P,"}},
    {16, {" G.FLAECHE_MEH_G,"}},
    {17, {" G.FLAECHE_MIETEINHEITEN,"}},
    {25, {" G.BAUJAHR,"}},
    {27, {" G.RND,"}},
    {32, {" G.RND_OLD,"}},
    {26, {" G.GND,"}},
    {18, {" G.KUBUS,"}},
    {19, {" G.FLAECHE,"}},
};

bool diagramm_eine_von(int x, int y, std::initializer_list<int> codes)
{
    return Eine_Von(x, codes) || Eine_Von(y, codes);
}

} // namespace

QStringList TDM_Suchprofile::Diagrammdaten_SQL(const QList<int> &Vertraege, int X, int Y,
                                               const QStringList &Erste_Gebaeude)
{
    // Each flag says that one of the axes needs the table with that alias. The lists must agree
    // with the aliases in kDiagrammAchsen. Code 25 sets G and N together, since the NHK_2000 row
    // is reached through the building.
    const bool T = X == 9 || Y == 9;
    const bool U = diagramm_eine_von(X, Y, {6, 7, 8, 14, 20, 21, 22, 23, 24, 28});
    const bool S = diagramm_eine_von(X, Y, {10, 11, 12, 29, 30, 31});
    const bool G = diagramm_eine_von(X, Y, {15, 16, 17, 18, 19, 25, 26, 27, 32});
    const bool N = X == 25 || Y == 25;

    // The last column has no comma, while each inserted line ends with one, so insertions must go
    // in front of it.
    QStringList sql = {QStringLiteral("select"), QStringLiteral(" V.REG_NR_STR,"), QStringLiteral(" V.REG_JAHR")};
    // Inserting at position 1 puts each later line before the earlier ones. X = 4 and Y = 20 give
    // "select U.BRW_WERT, V.KAUFPREIS, V.REG_NR_STR, V.REG_JAHR". If both axes have the same code,
    // the table loop adds its columns once.
    auto einfuegen = [&sql](const QString &zeile) { sql.insert(1, zeile); };
    for (const Diagramm_Achse &a : kDiagrammAchsen)
        if (a.code == X || a.code == Y)
            for (const char *s : a.spalten)
                if (s)
                    einfuegen(QString::fromLatin1(s));
    if (N)
        einfuegen(QStringLiteral(" N.BAUJAHR FIKT_BAUJAHR,"));
    // Inserted last, so the building ID becomes the first column of the result whenever buildings
    // are joined.
    if (G || N)
        einfuegen(QStringLiteral(" G.ID as ID_GEBAEUDE,"));

    // Both fragments leave one bracket open on purpose; the line with the SACHWERT join that
    // follows them closes it. The variant without S further down therefore needs a text of its
    // own.
    const QString mitU =
        QStringLiteral(" ((VERTRAGSDATEN V left outer join UNBEBAURLAND U on U.ID_VERTRAGSDATEN = V.ID)");
    const QString ohneU = QStringLiteral(" (VERTRAGSDATEN V");
    sql << QStringLiteral("from");
    // Joined by comma with its condition in the WHERE clause, so contracts without a TEILEIGENTUM
    // row drop out, unlike with the outer joins of the other tables.
    if (T)
        sql << QStringLiteral("  TEILEIGENTUM T,");
    // The right outer join keeps contracts that have no building. The restriction to
    // Erste_Gebaeude belongs in the ON clause for the same reason: in the WHERE clause it would
    // remove those contracts. The list must not be empty, or the IN brackets would be.
    if (G || N) {
        sql << QStringLiteral(" (GEBAEUDE G right outer join") << (U ? mitU : ohneU)
            << QStringLiteral("  left outer join SACHWERT S on S.ID_VERTRAGSDATEN = V.ID)on V.ID = G.ID_VERTRAGSDATEN "
                              "and G.ID in")
            << QStringLiteral(" (") << Erste_Gebaeude << QStringLiteral("  ))");
        if (N)
            sql << QStringLiteral(" left outer join NHK_2000 N on N.ID_GEBAEUDE = G.ID");
    } else if (S) {
        sql << (U ? mitU : ohneU) << QStringLiteral("  left outer join SACHWERT S on S.ID_VERTRAGSDATEN = V.ID)");
    } else {
        sql << (U ? QStringLiteral(" (VERTRAGSDATEN V left outer join UNBEBAURLAND U on U.ID_VERTRAGSDATEN = V.ID)")
                  : QStringLiteral(" VERTRAGSDATEN V"));
    }
    sql << QStringLiteral("WHERE ");
    Add_IN_Klausel_Int(Vertraege, sql, QStringLiteral("V.ID"));
    if (T)
        sql << QStringLiteral("AND T.ID_VERTRAGSDATEN = V.ID");
    return sql;
}

bool TDM_Suchprofile::Diagrammdaten_Oeffnen(const QList<int> &Vertraege, int X, int Y)
{
    // Checked before closing, so a call without contracts leaves diagram data that is already open
    // as it was.
    if (Vertraege.isEmpty())
        return false;
    Diagrammdaten_Schliessen();
    m_diagrammTransaktion->ensureStarted();
    QStringList erste;
    // The same codes as the flag G in Diagrammdaten_SQL; both lists have to be changed together.
    const bool gebaeude = diagramm_eine_von(X, Y, {15, 16, 17, 18, 19, 25, 26, 27, 32});
    if (gebaeude) {
        // Determines one building per contract, the one with the lowest ID, so that a contract
        // with several buildings does not appear several times. Contract 10 with buildings 5 and 7
        // and contract 11 with building 9 give the list 5,9.
        QStringList q = {QStringLiteral("  select"),       QStringLiteral("   MIN(G2.ID)"),
                         QStringLiteral("  from"),         QStringLiteral("   VERTRAGSDATEN V2,"),
                         QStringLiteral("   GEBAEUDE G2"), QStringLiteral("WHERE ")};
        Add_IN_Klausel_Int(Vertraege, q, QStringLiteral("V2.ID"));
        q << QStringLiteral("  and G2.ID_VERTRAGSDATEN = V2.ID") << QStringLiteral("  group by V2.ID");
        auto s = search::Profil_Anweisung(m_db, *m_diagrammTransaktion, q.join(u'\n'));
        for (; !s->eof(); s->next()) {
            if (s->isNull(0))
                continue;
            if (!erste.isEmpty())
                erste << QStringLiteral(",");
            erste << QString::number(s->asInteger(0));
        }
        // With no building at all the list becomes NULL: the SQL stays valid, no building matches,
        // and the contracts still appear with empty building columns.
        if (erste.isEmpty())
            erste << QStringLiteral(" NULL ");
    }
    m_diagramm->sql().setLines(Diagrammdaten_SQL(Vertraege, X, Y, erste));
    m_diagramm->open();
    return true;
}

void TDM_Suchprofile::Diagrammdaten_Schliessen()
{
    // The query is closed before its transaction ends. A rollback is enough, because the diagram
    // data is just read.
    m_diagramm->close();
    if (m_diagrammTransaktion->isActive())
        m_diagrammTransaktion->rollback();
}
