/*
 * Loads, edits and stores the parties of the open contract as three parallel lists, each with a
 * contact list that follows its current row. Open_Kaeufer binds contract and kind and opens the
 * lists; handlers set in the constructor then complete inserted and edited rows. A post or delete
 * leads back into Check_Kaeufer, which may post a row itself and so runs nested.
 * Apply_Updates_Kaeufer posts everything and last deletes empty parties in the table; Uebernehmen
 * reads the buyer's postcode before that.
 */
#include "contract/tdm_kaeufer.h"

#include "core/db_utils.h"
#include "core/evertragbenutzt.h"
#include "core/vertragsregeln.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"

using namespace qz;

namespace {

// The order matters: Open_Kaeufer takes the NUMMER of the last row as the highest one.
const QString kParteienSql =
    QStringLiteral("SELECT * FROM KAEUFER_VERKAUEFER\nWHERE ID_VERTRAGSDATEN=:ID AND ART=:Art\nORDER BY NUMMER");
// No code here sets ID; it is filled from the current party through the data source that the
// constructor attaches.
const QString kKontakteSql = QStringLiteral("SELECT * FROM KAEUFER_KONTAKT\nWHERE ID_KAEUFER_VERKAUEFER=:ID");

contract::Vertragstabelle Parteiliste(TDM_Datenbanken &dm, QObject *owner, const char *name)
{
    return contract::Vertragstabelle(dm, owner, QString::fromLatin1(name), kParteienSql,
                                     QStringLiteral("KAEUFER_VERKAUEFER"), QStringLiteral("G_KAEUFER_VERKAUEFER"));
}

contract::Vertragstabelle Kontaktliste(TDM_Datenbanken &dm, QObject *owner, const char *name)
{
    return contract::Vertragstabelle(dm, owner, QString::fromLatin1(name), kKontakteSql,
                                     QStringLiteral("KAEUFER_KONTAKT"), QStringLiteral("G_KAEUFER_KONTAKT"));
}

int Ganzzahl(fb::Statement &s)
{
    s.execute();
    return s.eof() ? 0 : s.value(0).toInt();
}

} // namespace

// The three lists share one statement and differ only in object name until Open_Kaeufer binds ART.
// Their array order must match the enum Art, since its values serve both as index and as the
// stored ART.
TDM_Kaeufer::TDM_Kaeufer(TDM_Datenbanken *Datenbanken, QObject *owner)
    : QObject(owner)
    , m_dm(Datenbanken)
    , m_parteien {Parteiliste(*Datenbanken, this, "IBQuery_Kaeufer"),
                  Parteiliste(*Datenbanken, this, "IBQuery_Verkaeufer"),
                  Parteiliste(*Datenbanken, this, "IBQuery_Sonstige")}
    , m_kontakte {Kontaktliste(*Datenbanken, this, "IBQuery_KAEUFER_KONTAKT"),
                  Kontaktliste(*Datenbanken, this, "IBQuery_Verkaeufer_Kontakt"),
                  Kontaktliste(*Datenbanken, this, "IBQuery_Sonstige_Kontakt")}
{
    setObjectName(QStringLiteral("DM_Kaeufer"));
    for (int a = Kaeufer; a <= Sonstige; ++a) {
        contract::Vertragstabelle &p = m_parteien[a];
        contract::Vertragstabelle &k = m_kontakte[a];
        // fills only what is empty: a copied row keeps its number and kind
        p.query->afterInsert = [this, &p](data::DataSet &ds) {
            data::Field &v = ds.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
            if (v.isNull())
                v.setAsInteger(m_dm->Offene_Vertrags_ID());
            // Counts on from the highest number known: with Nummer at 3 the new row gets 4, and
            // the next insert goes on from there.
            data::Field &nr = ds.fieldByName(QStringLiteral("NUMMER"));
            if (nr.isNull())
                nr.setAsInteger(++p.Nummer);
            // The kind comes from the list's own bound parameter, so a new row belongs to the list
            // it was inserted into.
            data::Field &art = ds.fieldByName(QStringLiteral("ART"));
            if (art.isNull())
                art.setValue(p.query->paramByName(QStringLiteral("Art")).value());
        };
        p.query->afterEdit = p.query->afterInsert;
        p.query->afterPost = [this](data::DataSet &) { Check_Kaeufer(); };
        p.query->afterDelete = p.query->afterPost;
        p.query->afterOpen = [](data::DataSet &ds) {
            ds.fieldByName(QStringLiteral("POSTLEITZAHL")).onSetText = &TDM_Datenbanken::PLZ_SetText;
        };
        // the contacts follow the current party
        k.query->setDataSource(p.source);
        k.query->afterInsert = [&p](data::DataSet &ds) {
            // Without an open, filled party list the key stays null, as there is no current party
            // to attach the contact to.
            data::Field &partei = ds.fieldByName(QStringLiteral("ID_KAEUFER_VERKAUEFER"));
            if (partei.isNull() && p.query->isActive() && !p.query->isEmpty())
                partei.setValue(p.query->fieldByName(QStringLiteral("ID")).value());
        };
        k.query->afterEdit = k.query->afterInsert;
    }
    m_dm->Registriere_Vertragsmodul(this);
}

TDM_Kaeufer::~TDM_Kaeufer()
{
    if (m_dm)
        m_dm->Entferne_Vertragsmodul(this);
}

bool TDM_Kaeufer::Open_Kaeufer()
{
    Close_Kaeufer();
    const int id = m_dm->Offene_Vertrags_ID();
    for (int a = Kaeufer; a <= Sonstige; ++a) {
        m_parteien[a].query->paramByName(QStringLiteral("ID")).setValue(id);
        m_parteien[a].query->paramByName(QStringLiteral("Art")).setValue(a);
    }
    // the completions of postcode and place need the lookup database
    if (Open_Nachschlag)
        Open_Nachschlag();
    else if (DM_Nachschlag_Allgemein)
        DM_Nachschlag_Allgemein->Open_Nachschlag();
    try {
        for (contract::Vertragstabelle &p : m_parteien) {
            p.query->open();
            // Rows numbered 1, 2 and 5 give 5, so the next insert becomes 6; an empty list starts
            // at 0 and its first row gets 1.
            p.query->last();
            const data::Field *nr = p.query->isEmpty() ? nullptr : &p.query->fieldByName(QStringLiteral("NUMMER"));
            p.Nummer = nr && !nr->isNull() ? nr->asInteger() : 0;
            p.query->first();
        }
        // The parties are open by now, so each contact query can take its ID from a current row.
        for (int a = Sonstige; a >= Kaeufer; --a)
            m_kontakte[a].query->open();
    } catch (...) {
        Close_Kaeufer();
        return false;
    }
    Check_Kaeufer();
    return true;
}

void TDM_Kaeufer::Close_Kaeufer()
{
    for (contract::Vertragstabelle &p : m_parteien)
        p.query->close();
    for (contract::Vertragstabelle &k : m_kontakte)
        k.query->close();
}

void TDM_Kaeufer::Apply_Updates_Kaeufer()
{
    // Parties go first so that the row a contact points to is sent before the contact itself.
    for (contract::Vertragstabelle &p : m_parteien)
        if (p.query->isActive())
            Post_DataSet(*p.query);
    for (int a = Sonstige; a >= Kaeufer; --a)
        if (m_kontakte[a].query->isActive())
            Post_DataSet(*m_kontakte[a].query);
    Leere_Parteien_Entfernen();
}

void TDM_Kaeufer::Leere_Parteien_Entfernen()
{
    if (m_dm->Get_Read_Only() || m_dm->Offene_Vertrags_ID() == -1)
        return;
    QString leer;
    // NULL, an empty string and blanks all count as empty; every column adds one more condition,
    // so a single filled one keeps the party.
    for (const char *spalte : vertragsregeln::kParteifelder)
        leer += QStringLiteral(" AND COALESCE(TRIM(P.%1), '') = ''").arg(QString::fromLatin1(spalte));
    auto s = m_dm->Create_IBSQL();
    s->setSql(QStringLiteral("DELETE FROM KAEUFER_VERKAUEFER P WHERE P.ID_VERTRAGSDATEN = :ID") + leer
              + QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM KAEUFER_KONTAKT K WHERE K.ID_KAEUFER_VERKAUEFER = "
                               "P.ID)"));
    s->param(QStringLiteral("ID")).setValue(m_dm->Offene_Vertrags_ID());
    s->execute();
}

bool TDM_Kaeufer::Partei_Leer(Art a) const
{
    const data::Query &q = *m_parteien[a].query;
    const data::Query &k = *m_kontakte[a].query;
    return q.isActive() && !q.isEmpty() && vertragsregeln::Partei_Leer(q) && (!k.isActive() || k.isEmpty());
}

void TDM_Kaeufer::Set_Read_Only(bool Read_Only)
{
    // The buyers stand for all six tables, because Open_Kaeufer and Close_Kaeufer handle them
    // together.
    if (m_parteien[Kaeufer].Offen())
        throw EVertragBenutzt(QStringLiteral("ReadOnly Modus kann nur bei deaktivierten Tabellen verändert werden."));
    for (contract::Vertragstabelle &p : m_parteien)
        p.Setze_Read_Only(Read_Only);
    for (contract::Vertragstabelle &k : m_kontakte)
        k.Setze_Read_Only(Read_Only);
}

void TDM_Kaeufer::Check_Kaeufer()
{
    if (Check_Aussetzen || !Dialog_Sichtbar || !Dialog_Sichtbar() || m_dm->Get_Read_Only())
        return;
    for (int a = Kaeufer; a <= Sonstige; ++a) {
        data::Query &q = *m_parteien[a].query;
        if (!q.isActive())
            continue;
        // Anzahl_Adressen counts in the database, so a pending row must be posted first or it
        // would be missed.
        Post_DataSet(q);
        int n = Anzahl_Adressen(static_cast<Art>(a));
        if (n == 0 && !q.isEmpty())
            n = q.recordCount();
        // With three empty lists the outer call adds a buyer, the nested one a seller, the next
        // the other party, and the innermost finds n = 1 everywhere. The outer levels then just
        // return. Zeige_Uebersicht thus runs several times for the buyers and has to bear repeats.
        if (n == 0) {
            // the post runs this check again, which goes on with the next list
            q.append();
            q.post();
            return;
        }
        if (Zeige_Uebersicht)
            Zeige_Uebersicht(static_cast<Art>(a), n > 1);
    }
}

int TDM_Kaeufer::Anzahl_Adressen(Art a)
{
    auto s = m_dm->Create_IBSQL();
    s->setSql(QStringLiteral("SELECT COUNT(ID) i_ANZ FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID AND ART=:Art"));
    s->param(QStringLiteral("ID")).setValue(m_dm->Offene_Vertrags_ID());
    s->param(QStringLiteral("Art")).setValue(static_cast<int>(a));
    return Ganzzahl(*s);
}

int TDM_Kaeufer::Anzahl_Erfasste_Adressen(TDM_Datenbanken &Datenbanken)
{
    auto s = Datenbanken.Create_IBSQL();
    // Counts over all kinds, as there is no ART condition. Only a row with NULL in all three
    // columns is left out; a stored empty string counts as filled.
    s->setSql(QStringLiteral("SELECT COUNT(ID) i_ANZ FROM KAEUFER_VERKAUEFER WHERE ID_VERTRAGSDATEN=:ID AND NOT "
                             "((FIRMA IS NULL) AND (NACHNAME IS NULL) AND (ORTSNAME IS NULL))"));
    s->param(QStringLiteral("ID")).setValue(Datenbanken.Offene_Vertrags_ID());
    return Ganzzahl(*s);
}

bool TDM_Kaeufer::Daten_Vorhanden() const
{
    for (const contract::Vertragstabelle &p : m_parteien) {
        data::Query &q = *p.query;
        if (!q.isActive() || q.isEmpty())
            continue;
        if (q.recordCount() > 1)
            return true;
        for (const char *s : {"FIRMA", "NACHNAME", "ORTSNAME"})
            if (!q.fieldByName(QString::fromLatin1(s)).isNull()
                && !q.fieldByName(QString::fromLatin1(s)).asString().isEmpty())
                return true;
    }
    return false;
}

void TDM_Kaeufer::Uebernehmen()
{
    if (m_dm->Get_Read_Only())
        return;
    if (Daten_Vorhanden()) {
        data::Query &k = *m_parteien[Kaeufer].query;
        Post_DataSet(k);
        // the postcode of the first buyer who is not an empty row; a buyer
        // without one leaves the contract's postcode as it is
        QVariant plz;
        // Contacts play no part here: a buyer with contacts but no party data is passed over.
        for (data::Walk walk(k); !k.eof(); k.next())
            if (!vertragsregeln::Partei_Leer(k)) {
                plz = k.fieldByName(QStringLiteral("POSTLEITZAHL")).value();
                break;
            }
        if (!plz.isNull() && !plz.toString().trimmed().isEmpty()) {
            data::Query &v = *m_dm->IBQuery_Vertragsdaten;
            Edit_DataSet(v);
            v.fieldByName(QStringLiteral("POSTLEITZAHL")).setValue(plz);
        }
    }
    // Runs without data too, so that the rows kept for typing are removed.
    Commit_Updates_Kaeufer();
}
