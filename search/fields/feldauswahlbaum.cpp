/*
 * Reads two catalogue trees from the database, object kinds below sub-markets and fields below
 * masks, and narrows the second by what is checked in the first. Objektartenbaum_Lesen comes
 * first, because the highest ID it reports is needed by Feldbaum_Lesen when it builds its masks
 * and fields. After a check box change, Objektartenbaum_Auswahl and Objektartenbaum_Original_Art
 * derive the set and the deciding kind that Feldbaum_Filtern takes, together with the ID from
 * Ergebnismaske_ID. The trees own their nodes and keep no link to the database once read.
 */
#include "search/fields/feldauswahlbaum.h"

#include "core/dienste.h"
#include "core/teingabefeld.h"
#include "core/teingabemaske.h"
#include "core/tibquerytransaction.h"
#include "core/tintegerliste.h"
#include "core/tnodeobjektart.h"
#include "core/tnodeteilmarkt.h"
#include "core/tobjektarten.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"
#include "platform/firebird/params.h"
#include "search/fields/tfeldauswahlobjektarten.h"

#include <algorithm>
#include <functional>

namespace qz::search {

namespace {

// Serves both as the search key of Ergebnismaske_ID and as the caption set for kind 4, so its
// wording must equal the BEZEICHNUNG stored in the catalogue. Changing it on one side only makes
// the lookup return -1.
const QString kFbErgebnisFLuF = QStringLiteral("Ergebnisübersicht (FLuF)");
const QString kFbErgebnisSonstF = QStringLiteral("Ergebnisübersicht (SonstF)");

// 19 (other areas) is filtered as 4
int fbGezaehlt(int art)
{
    return art == 19 ? 4 : art;
}

// Flat form of a mask or field row. Both kinds are first collected in full and linked by eltern
// afterwards, so the order in which the database delivers them does not matter; feld is filled for
// field rows only.
struct FbZeile {
    int id = 0;
    int eltern = 0; // mask of the field, parent of the mask (0: none)
    int sortierung = 0;
    QString bezeichnung;
    TEingabefeld::Daten feld;
};

// Orders by sortierung, then by caption regardless of case: (2, "b"), (1, "z"), (2, "A") becomes
// z, A, b. Rows equal in both keep the order in which they were read.
void fbSortieren(std::vector<FbZeile> &zeilen)
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const FbZeile &a, const FbZeile &b) {
        if (a.sortierung != b.sortierung)
            return a.sortierung < b.sortierung;
        return QString::compare(a.bezeichnung, b.bezeichnung, Qt::CaseInsensitive) < 0;
    });
}

// Copies a kind list into the set in counted form and without duplicates: 19, 4, 7 adds 4 and 7. A
// null list adds nothing.
void fbObjektartenFuellen(TObjektarten &ziel, const TIntegerListe *liste)
{
    if (!liste)
        return;
    for (int i = 0; i < liste->Anzahl(); ++i) {
        const int art = fbGezaehlt(liste->Wert(i));
        if (ziel.Index_von(art) == -1)
            ziel.Hinzufuegen(art);
    }
}

// Visits a node before its children and goes on below it whatever tun did to the node. tun must
// not add or remove entries in the list being walked, which would invalidate the loop.
void fbAlleKnoten(Feldauswahlknoten_Liste &baum, const std::function<void(Feldauswahlknoten &)> &tun)
{
    for (auto &k : baum) {
        tun(*k);
        fbAlleKnoten(k->kinder, tun);
    }
}

} // namespace

Feldauswahlknoten_Liste Objektartenbaum_Lesen(qz::Datenbankdienst &datenbank, int &hoechsteObjektart)
{
    // Starts below the valid IDs, so that an empty catalogue leaves -1 and std::max takes the
    // first ID met.
    hoechsteObjektart = -1;
    Feldauswahlknoten_Liste baum;
    std::unique_ptr<TIBQueryTransaction> q = datenbank.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("SELECT ID, BEZ "), QStringLiteral("FROM N_VERTRAG_TEILMARKT"),
                          QStringLiteral("WHERE ID>0"), QStringLiteral("ORDER BY ID")});
    q->Open();
    for (; !q->GetEof(); q->Next()) {
        auto k = std::make_unique<Feldauswahlknoten>();
        k->daten = std::make_unique<TNodeTeilmarkt>(q->FieldByName(QStringLiteral("BEZ")).asString(),
                                                    q->FieldByName(QStringLiteral("ID")).asInteger());
        baum.push_back(std::move(k));
    }
    q->Close();
    q->GetSQL().setLines({QStringLiteral("SELECT ID, BEZ"), QStringLiteral("FROM N_VERTRAG_OBJEKTART"),
                          QStringLiteral("WHERE ID_N_VERTRAG_TEILMARKT=:ID"), QStringLiteral("AND BEZ <> \"\""),
                          QStringLiteral("ORDER BY ID")});
    // The cast holds because the loop above gave each root a TNodeTeilmarkt. The statement stays
    // the same and only its parameter changes, hence the Close before the next round opens it
    // again.
    for (auto &tm : baum) {
        q->ParamByName(QStringLiteral("ID")).setAsInteger(static_cast<TNodeTeilmarkt &>(*tm->daten).Teilmarkt());
        q->Open();
        for (; !q->GetEof(); q->Next()) {
            const int id = q->FieldByName(QStringLiteral("ID")).asInteger();
            auto k = std::make_unique<Feldauswahlknoten>();
            k->daten = std::make_unique<TNodeObjektart>(q->FieldByName(QStringLiteral("BEZ")).asString(), id);
            tm->kinder.push_back(std::move(k));
            hoechsteObjektart = std::max(hoechsteObjektart, id);
        }
        q->Close();
    }
    q->Rollback();
    return baum;
}

void Objektartenbaum_Haken_Setzen(Feldauswahlknoten_Liste &baum, Feldauswahlknoten &knoten, bool angehakt)
{
    // Passes the state down first, the node itself included. Unchecking ends after this step, so
    // ancestors stay checked even when their last checked child is cleared.
    std::function<void(Feldauswahlknoten &)> setzen = [&](Feldauswahlknoten &k) {
        k.angehakt = angehakt;
        for (auto &kind : k.kinder)
            setzen(*kind);
    };
    setzen(knoten);
    if (!angehakt)
        return;
    // the ancestors: the path from a root down to the node
    std::function<bool(Feldauswahlknoten &)> pfad = [&](Feldauswahlknoten &k) {
        if (&k == &knoten)
            return true;
        for (auto &kind : k.kinder)
            if (pfad(*kind)) {
                k.angehakt = true;
                return true;
            }
        return false;
    };
    // Nodes hold no pointer to their parent, so the path is found by searching from the roots.
    // pfad marks a node only once the target was found below it, and the search ends at the first
    // root that contains it.
    for (auto &wurzel : baum)
        if (pfad(*wurzel))
            break;
}

void Objektartenbaum_Auswahl(const Feldauswahlknoten_Liste &baum, TObjektarten &auswahl)
{
    auswahl.Leeren();
    for (const auto &tm : baum)
        for (const auto &oa : tm->kinder)
            if (oa->angehakt) {
                // Several checked nodes may report the same kind, which enters the set once. Only
                // the second level is looked at; the check box of a sub-market has no effect here.
                const int art = static_cast<const TNodeObjektart &>(*oa->daten).Objektart();
                if (auswahl.Index_von(art) == -1)
                    auswahl.Hinzufuegen(art);
            }
}

int Objektartenbaum_Original_Art(const Feldauswahlknoten_Liste &baum)
{
    int art = 0;
    for (const auto &tm : baum)
        for (const auto &oa : tm->kinder)
            if (oa->angehakt) {
                // The break leaves only the inner loop, so a later sub-market overwrites the
                // result: first checked kinds 4 and then 19 in two sub-markets give 19.
                art = static_cast<const TNodeObjektart &>(*oa->daten).Objektart_Angelegt();
                break;
            }
    return art;
}

Feldauswahlknoten_Liste Feldbaum_Lesen(qz::Datenbankdienst &datenbank, int hoechsteObjektart)
{
    TFeldauswahlObjektarten objektarten(datenbank);
    std::vector<FbZeile> masken, felder;
    std::unique_ptr<TIBQueryTransaction> q = datenbank.Create_IBQueryTransaction();
    // The comma join drops active fields whose table entry does not exist. There is no ORDER BY,
    // because fbSortieren sets the order later.
    q->GetSQL().setLines({QStringLiteral(
        "SELECT   F.ART, F.BEZEICHNUNG, F.SORT_ORDER, Upper(t.table_prefix) as table_prefix, F.FELDNAME AS "
        "FELDNAME, F.ID,   F.ID_N_FELDAUSWAHL_MASKE, F.MASKE, F.ID_N_FELDAUSWAHL_TABELLEN, F.REF_TABELLE, "
        "F.REF_FELD, F.REF_ERGEBNIS FROM  N_FELDAUSWAHL_FELD F,  n_feldauswahl_tabellen t WHERE F.AKTIV=1 and "
        "t.id=f.id_n_feldauswahl_tabellen")});
    q->Open();
    for (; !q->GetEof(); q->Next()) {
        auto text = [&](const char *n) { return q->FieldByName(QString::fromLatin1(n)).asString(); };
        FbZeile z;
        z.id = q->FieldByName(QStringLiteral("ID")).asInteger();
        z.eltern = q->FieldByName(QStringLiteral("ID_N_FELDAUSWAHL_MASKE")).asInteger();
        z.sortierung = q->FieldByName(QStringLiteral("SORT_ORDER")).asInteger();
        z.bezeichnung = text("BEZEICHNUNG");
        z.feld.id = z.id;
        z.feld.bezeichnung = z.bezeichnung;
        z.feld.tabellenId = q->FieldByName(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN")).asInteger();
        z.feld.feldname = text("FELDNAME");
        z.feld.tabellenpraefix = text("TABLE_PREFIX");
        z.feld.art = quint8(q->FieldByName(QStringLiteral("ART")).asInteger());
        z.feld.maske = text("MASKE");
        z.feld.refTabelle = text("REF_TABELLE");
        z.feld.refFeld = text("REF_FELD");
        z.feld.refErgebnis = text("REF_ERGEBNIS");
        felder.push_back(z);
    }
    q->Close();
    q->GetSQL().setLines({QStringLiteral(
        "SELECT BEZEICHNUNG, SORT_ORDER, ID, ID_N_FELDAUSWAHL_MASKE FROM N_FELDAUSWAHL_MASKE WHERE AKTIV=1")});
    q->Open();
    for (; !q->GetEof(); q->Next()) {
        FbZeile z;
        z.id = q->FieldByName(QStringLiteral("ID")).asInteger();
        z.eltern = q->FieldByName(QStringLiteral("ID_N_FELDAUSWAHL_MASKE")).asInteger();
        z.sortierung = q->FieldByName(QStringLiteral("SORT_ORDER")).asInteger();
        z.bezeichnung = q->FieldByName(QStringLiteral("BEZEICHNUNG")).asString();
        masken.push_back(z);
    }
    q->Rollback();
    fbSortieren(masken);
    fbSortieren(felder);

    // Builds a mask with its whole subtree by calling itself for the sub-masks. Since both row
    // lists are already sorted, picking the matching rows in sequence yields children in display
    // order.
    std::function<std::unique_ptr<Feldauswahlknoten>(const FbZeile &)> maske = [&](const FbZeile &m) {
        auto k = std::make_unique<Feldauswahlknoten>();
        auto daten = std::make_unique<TEingabemaske>(m.bezeichnung, m.id, hoechsteObjektart);
        // Sub-masks are added before the fields, which puts them first on display. The ID
        // comparison keeps a mask entered as its own parent from recursing without end.
        for (const FbZeile &sub : masken)
            if (sub.eltern == m.id && sub.id != m.id)
                k->kinder.push_back(maske(sub));
        fbObjektartenFuellen(daten->Objektarten(), objektarten.Objektarten_Maske(m.id));
        for (const FbZeile &f : felder)
            if (f.eltern == m.id) {
                auto fk = std::make_unique<Feldauswahlknoten>();
                auto feld = std::make_unique<TEingabefeld>(f.feld, hoechsteObjektart);
                fbObjektartenFuellen(feld->Objektarten(), objektarten.Objektarten_Feld(f.id));
                fk->daten = std::move(feld);
                k->kinder.push_back(std::move(fk));
            }
        // Moved in last, because the object kinds are filled through the TEingabemaske pointer,
        // which is empty after the move.
        k->daten = std::move(daten);
        return k;
    };
    Feldauswahlknoten_Liste baum;
    // Only masks with parent 0 start a tree. A mask or field whose parent is not among the active
    // masks is reached from no root and so does not appear.
    for (const FbZeile &m : masken)
        if (m.eltern == 0)
            baum.push_back(maske(m));
    return baum;
}

int Ergebnismaske_ID(qz::Datenbankdienst &datenbank)
{
    std::unique_ptr<TIBQueryTransaction> q = datenbank.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral("SELECT ID FROM N_FELDAUSWAHL_MASKE"),
                          QStringLiteral("WHERE (AKTIV=1) AND (BEZEICHNUNG =:BEZEICHNUNG)")});
    q->ParamByName(QStringLiteral("BEZEICHNUNG")).setValue(kFbErgebnisFLuF);
    q->Open();
    // Without a matching row the result is -1, which Feldbaum_Filtern takes as "no such mask".
    const int id = q->IsEmpty() ? -1 : q->GetField(0).asInteger();
    q->Rollback();
    return id;
}

void Feldbaum_Filtern(Feldauswahlknoten_Liste &baum, const TObjektarten &auswahl, int originalArt, int ergebnismaskeId)
{
    fbAlleKnoten(baum, [&](Feldauswahlknoten &k) {
        const TObjektarten *eigene = nullptr;
        if (auto *m = dynamic_cast<TEingabemaske *>(k.daten.get())) {
            // The mask is recognised by ID, as its caption may already have been changed by an
            // earlier call. For kinds other than 4 and 19 the caption stays as it was last set.
            if (m->ID() == ergebnismaskeId && ergebnismaskeId >= 0) {
                if (originalArt == 4)
                    m->Setze_Bezeichnung(kFbErgebnisFLuF);
                else if (originalArt == 19)
                    m->Setze_Bezeichnung(kFbErgebnisSonstF);
            }
            eigene = &m->Objektarten();
        } else if (auto *f = dynamic_cast<TEingabefeld *>(k.daten.get())) {
            eigene = &f->Objektarten();
        }
        // A node is judged by its own kinds alone, not by its parent or children. With 4 and 7
        // selected, a field holding 4, 7 and 9 is shown and one holding only 4 is hidden; nodes
        // that are neither mask nor field are hidden too.
        bool sichtbar = eigene && auswahl.Anzahl() > 0;
        for (int i = 0; sichtbar && i < auswahl.Anzahl(); ++i)
            sichtbar = eigene->Index_von(auswahl.Objektart(i)) != -1;
        k.sichtbar = sichtbar;
    });
}

} // namespace qz::search
