/*
 * Fills a tree with nested masks and their fields from the field catalogue and uses the check
 * boxes of the fields to edit one user's rights. aufbauen must come first, because loading, saving
 * and copying rights work on the nodes it created. Ticks live only in the tree until
 * Rechte_Speichern writes them, whereas Rechte_Kopieren changes the database at once and then
 * reloads the ticks. Everything runs in the transaction passed in, which is neither committed nor
 * rolled back here, so the caller decides whether changes last.
 */
#include "dbwart/tfeldauswahlbaumklasse.h"

#include "platform/firebird/statement.h"

#include <QStringList>

namespace qz::dbwart::FeldauswahlBaumklasse {

using namespace FeldauswahlHilfsklassen;

namespace {

// The text ends in AND, so each use must append a condition on the parent mask before the sort
// clause. The readers fetch title and ID by position, 0 and 1.
const QString kMaskenSpalten = QStringLiteral("SELECT BEZEICHNUNG, ID, ID_N_FELDAUSWAHL_MASKE FROM N_FELDAUSWAHL_MASKE "
                                              "WHERE DBWART=1 AND ");
const QString kMaskenFolge = QStringLiteral(" ORDER BY SORT_ORDER, BEZEICHNUNG");
const int kErweiterbar = 6;

} // namespace

// Tree, database and transaction are held by reference and must outlive this object; the
// destructor still reaches into the tree.
TFeldauswahlBaumklasse::TFeldauswahlBaumklasse(TKnotenbaum &baum, fb::Database &db, fb::Transaction &tr, int benutzer,
                                               int hoechste)
    : m_baum(baum)
    , m_db(db)
    , m_tr(tr)
    , m_benutzer(benutzer)
    , m_hoechste(hoechste)
{
    // With the ID display on, a field titled "Lage" with ID 12 appears as "Lage (12)". Masks show
    // their plain title, and a node without data gives an empty text.
    m_baum.Text = [this](const TKnotenbaum::Knoten &k) {
        if (auto *feld = dynamic_cast<const TEingabefeld *>(k.daten.get()); feld && m_idsAnzeigen)
            return feld->Bezeichnung() + QStringLiteral(" (") + QString::number(feld->ID()) + QLatin1Char(')');
        return k.daten ? Bezeichnung(*k.daten) : QString();
    };
    // The click is answered by setting the state explicitly, and only for fields; on any other
    // node it has no effect here.
    connect(&m_baum, &TKnotenbaum::HakenGeklickt, this, [this](TKnotenbaum::Knoten *k, bool angehakt) {
        if (dynamic_cast<TEingabefeld *>(k->daten.get()))
            m_baum.Setze_Zustand(*k, angehakt ? Qt::Checked : Qt::Unchecked);
    });
}

TFeldauswahlBaumklasse::~TFeldauswahlBaumklasse()
{
    // The text function captures this object. Left in place, it would be called on a destroyed
    // object the next time the tree asks for a label.
    m_baum.Text = nullptr;
    disconnect(&m_baum, nullptr, this, nullptr);
}

void TFeldauswahlBaumklasse::aufbauen(bool rechte)
{
    m_baum.Leeren();
    fb::Statement oben(&m_db, &m_tr);
    oben.setSql(kMaskenSpalten + QStringLiteral("ID_N_FELDAUSWAHL_MASKE IS NULL") + kMaskenFolge);
    // The rows are collected and the cursor closed before the descent, so no cursor stays open
    // across the recursion, however deep the masks are nested.
    QList<QPair<int, QString>> masken;
    for (oben.execute(); !oben.eof(); oben.next())
        masken << qMakePair(static_cast<int>(oben.asInteger(1)), oben.asString(0));
    oben.close();
    for (const auto &[id, bezeichnung] : masken)
        maske(nullptr, id, bezeichnung, rechte);
    if (!m_baum.Wurzeln().empty())
        m_baum.Setze_Fokus(m_baum.Wurzeln().front().get());
}

// Adds the node first, because child masks and fields need it as their parent. Child masks are
// added before the mask's own fields and therefore precede them in the tree. The recursion ends at
// masks without children, so the parent references in the table must not form a circle.
void TFeldauswahlBaumklasse::maske(TKnotenbaum::Knoten *eltern, int id, const QString &bezeichnung, bool rechte)
{
    auto daten = std::make_unique<TEingabemaske>(bezeichnung, id, m_hoechste);
    // The tree takes over the data object, and this plain pointer is kept to add the object types
    // to it afterwards.
    TEingabemaske *m = daten.get();
    TKnotenbaum::Knoten *knoten = m_baum.Hinzufuegen(eltern, std::move(daten));
    // (1) the child masks
    fb::Statement kinder(&m_db, &m_tr);
    kinder.setSql(kMaskenSpalten + QStringLiteral("ID_N_FELDAUSWAHL_MASKE=:ID_N_FELDAUSWAHL_MASKE") + kMaskenFolge);
    kinder.param(QStringLiteral("ID_N_FELDAUSWAHL_MASKE")).setValue(id);
    QList<QPair<int, QString>> unter;
    for (kinder.execute(); !kinder.eof(); kinder.next())
        unter << qMakePair(static_cast<int>(kinder.asInteger(1)), kinder.asString(0));
    kinder.close();
    for (const auto &[kid, kbez] : unter)
        maske(knoten, kid, kbez, rechte);
    // (2) its object types
    fb::Statement arten(&m_db, &m_tr);
    arten.setSql(QStringLiteral("SELECT ID_N_FELDAUSWAHL_MASKE, OBJEKTART, TEILMARKT FROM N_FELDAUSWAHL_MASKE_ART "
                                "WHERE ID_N_FELDAUSWAHL_MASKE=:ID_N_FELDAUSWAHL_MASKE"));
    arten.param(QStringLiteral("ID_N_FELDAUSWAHL_MASKE")).setValue(id);
    for (arten.execute(); !arten.eof(); arten.next())
        m->Objektarten().Hinzufuegen(static_cast<int>(arten.asInteger(1)));
    arten.close();
    // (3) its fields
    fb::Statement felder(&m_db, &m_tr);
    // With rechte set, fields 33 and 34 are included whatever their ART is; a field 33 with ART 2
    // would otherwise be missing. They still need DBWART=1 and must belong to this mask.
    felder.setSql(QStringLiteral("SELECT ART, BEZEICHNUNG, FELDNAME, ID, ID_N_FELDAUSWAHL_MASKE, TABELLE, MASKE, "
                                 "N_TABELLE, N_TABELLE_DATENBANK FROM N_FELDAUSWAHL_FELD WHERE DBWART=1 AND %1 AND "
                                 "ID_N_FELDAUSWAHL_MASKE=:ID_N_FELDAUSWAHL_MASKE ORDER BY SORT_ORDER, BEZEICHNUNG")
                      .arg(rechte ? QStringLiteral("(ART=:ART or ID in (33,34))") : QStringLiteral("(ART=:ART)")));
    felder.param(QStringLiteral("ART")).setValue(kErweiterbar);
    felder.param(QStringLiteral("ID_N_FELDAUSWAHL_MASKE")).setValue(id);
    // One statement serves all fields of the mask and is run again with a new ID for each. It
    // admits 33 and 34 regardless of rechte, which adds nothing, as only fields returned by the
    // query above are looked up.
    fb::Statement feldarten(&m_db, &m_tr);
    feldarten.setSql(QStringLiteral(
        "SELECT A.ID_N_FELDAUSWAHL_FELD, A.OBJEKTART, A.TEILMARKT FROM N_FELDAUSWAHL_FELD_ART A, N_FELDAUSWAHL_FELD F "
        "WHERE F.DBWART=1 AND A.ID_N_FELDAUSWAHL_FELD=F.ID AND (F.ART=:ART or F.ID in (33,34)) AND "
        "A.ID_N_FELDAUSWAHL_FELD=:ID_N_FELDAUSWAHL_FELD"));
    for (felder.execute(); !felder.eof(); felder.next()) {
        Feldzeile z;
        // The numbers are positions in the SELECT list above. Position 4, the mask ID, is skipped
        // because the query already fixes it; a column inserted there shifts the indices.
        z.art = static_cast<quint8>(felder.asInteger(0));
        z.bezeichnung = felder.asString(1);
        z.feldname = felder.asString(2);
        z.id = static_cast<int>(felder.asInteger(3));
        z.tabelle = felder.asString(5);
        z.maske = felder.asString(6);
        z.nTabelle = felder.asString(7);
        z.nTabelleDatenbank = felder.asString(8);
        auto feld = std::make_unique<TEingabefeld>(z, m_hoechste);
        feldarten.param(QStringLiteral("ART")).setValue(kErweiterbar);
        feldarten.param(QStringLiteral("ID_N_FELDAUSWAHL_FELD")).setValue(z.id);
        for (feldarten.execute(); !feldarten.eof(); feldarten.next())
            feld->Objektarten().Hinzufuegen(static_cast<int>(feldarten.asInteger(1)));
        feldarten.close();
        m_baum.Hinzufuegen(knoten, std::move(feld), true, Qt::Unchecked);
    }
    felder.close();
}

void TFeldauswahlBaumklasse::Objektarten_Filtern(const TObjektarten &auswahl)
{
    // The filter may leave no focused node. The callback then receives false, just as it does for
    // a mask.
    const TKnotenbaum::Knoten *fokus = m_baum.Filtern(auswahl);
    if (OnFeldGewaehlt)
        OnFeldGewaehlt(fokus && FeldauswahlHilfsklassen::Ist_Feld(fokus->daten.get()));
}

// Touches only fields that have a row for this user; the others keep their state. The boxes must
// therefore be clear beforehand, as they are after aufbauen or alleAbwaehlen.
void TFeldauswahlBaumklasse::Rechte_Laden()
{
    fb::Statement s(&m_db, &m_tr);
    s.setSql(
        QStringLiteral("SELECT ID_N_FELDAUSWAHL_FELD, STATUS FROM BENUTZERRECHTE WHERE ID_BENUTZERVERWALTUNG=:IDUser"));
    s.param(QStringLiteral("IDUser")).setValue(m_benutzer);
    for (s.execute(); !s.eof(); s.next()) {
        const int feldId = static_cast<int>(s.asInteger(0));
        // Status 1 sets the tick; any other value, including NULL, removes it.
        const bool fest = !s.isNull(1) && s.asInteger(1) == 1;
        TKnotenbaum::Knoten *treffer = nullptr;
        // The walk has no early exit, so the check for an earlier hit keeps the first match.
        // Rights on fields that are not in the tree are passed over.
        m_baum.Alle([&](TKnotenbaum::Knoten &k) {
            if (auto *feld = dynamic_cast<TEingabefeld *>(k.daten.get()); !treffer && feld && feld->ID() == feldId)
                treffer = &k;
        });
        if (treffer)
            m_baum.Setze_Zustand(*treffer, fest ? Qt::Checked : Qt::Unchecked);
    }
    s.close();
}

// Replaces the user's rows instead of comparing them: all are deleted, then one row with status 1
// is inserted per ticked field. An unticked field thus has no row at all. Since both steps share
// the caller's transaction, a rollback brings the old rights back.
void TFeldauswahlBaumklasse::Rechte_Speichern()
{
    fb::Statement loeschen(&m_db, &m_tr);
    loeschen.setSql(QStringLiteral("DELETE FROM BENUTZERRECHTE WHERE ID_BENUTZERVERWALTUNG=:IDUser"));
    loeschen.param(QStringLiteral("IDUser")).setValue(m_benutzer);
    loeschen.execute();
    fb::Statement einfuegen(&m_db, &m_tr);
    einfuegen.setSql(QStringLiteral("INSERT INTO BENUTZERRECHTE (ID_N_FELDAUSWAHL_FELD,STATUS,ID_BENUTZERVERWALTUNG) "
                                    "VALUES (:ID_N_FELDAUSWAHL_FELD, :STATUS, :IDUser)"));
    m_baum.Alle([&](TKnotenbaum::Knoten &k) {
        auto *feld = dynamic_cast<TEingabefeld *>(k.daten.get());
        if (!feld || !k.Angehakt())
            return;
        einfuegen.param(QStringLiteral("ID_N_FELDAUSWAHL_FELD")).setValue(feld->ID());
        einfuegen.param(QStringLiteral("STATUS")).setValue(1);
        einfuegen.param(QStringLiteral("IDUser")).setValue(m_benutzer);
        einfuegen.execute();
    });
}

void TFeldauswahlBaumklasse::alleAbwaehlen()
{
    m_baum.Alle([this](TKnotenbaum::Knoten &k) {
        if (k.mitHaken)
            m_baum.Setze_Zustand(k, Qt::Unchecked);
    });
}

// The source must be a different user, because the target's rows are deleted before the source's
// are read. Deleting first also keeps old rights from mixing with the copied ones.
void TFeldauswahlBaumklasse::Rechte_Kopieren(int quelle)
{
    fb::Statement loeschen(&m_db, &m_tr);
    loeschen.setSql(QStringLiteral("DELETE FROM BENUTZERRECHTE WHERE ID_BENUTZERVERWALTUNG=:IDUser"));
    loeschen.param(QStringLiteral("IDUser")).setValue(m_benutzer);
    loeschen.execute();
    alleAbwaehlen();
    fb::Statement kopieren(&m_db, &m_tr);
    // Firebird cannot derive a type for a bare parameter in a select list, so the target ID needs
    // the cast.
    kopieren.setSql(QStringLiteral("INSERT INTO BENUTZERRECHTE (ID_N_FELDAUSWAHL_FELD,STATUS,ID_BENUTZERVERWALTUNG) "
                                   "SELECT ID_N_FELDAUSWAHL_FELD,STATUS, CAST(:ZIEL AS INTEGER) FROM BENUTZERRECHTE "
                                   "WHERE ID_BENUTZERVERWALTUNG=:IDUser"));
    kopieren.param(QStringLiteral("ZIEL")).setValue(m_benutzer);
    kopieren.param(QStringLiteral("IDUser")).setValue(quelle);
    kopieren.execute();
    // Reads in the same transaction and so already sees the copied rows, though they are not yet
    // committed.
    Rechte_Laden();
}

// Accepts "-DISPLAYIDS", "/displayids" or "\DisplayIds", but not the bare word or a longer one
// such as "-displayids2". The length test comes first, so that an empty argument is never indexed.
bool IDs_Anzeigen(const QStringList &argumente)
{
    for (const QString &a : argumente)
        if (a.size() > 1 && QStringLiteral("-/\\").contains(a.at(0))
            && a.mid(1).compare(QLatin1String("DISPLAYIDS"), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace qz::dbwart::FeldauswahlBaumklasse
