#include "core/feldauswahltabellen.h"
#include "core/tdm_datenbanken.h"
#include "core/tibquerytransaction.h"
#include "platform/data/field.h"
#include "platform/data/sqltext.h"

namespace qz {

Feldauswahl_Tabellen Feldauswahl_Tabellen_Laden(TDM_Datenbanken &dm)
{
    Feldauswahl_Tabellen tabellen;
    std::unique_ptr<TIBQueryTransaction> q = dm.Create_IBQueryTransaction();
    q->GetSQL().setLines({QStringLiteral(
        "SELECT  EIGENE_ID, ID, ID_N_FELDAUSWAHL_TABELLEN, JOIN_ANWEISUNG,  ORDER_ANWEISUNG, PFLICHTTABELLE, "
        "TABELLE, TABELLE_AS, TABLE_PREFIX, RELATION, WHERE_ANWEISUNG FROM N_FELDAUSWAHL_TABELLEN ORDER BY ID")});
    q->Open();
    for (; !q->GetEof(); q->Next()) {
        auto text = [&](const char *n) { return q->FieldByName(QString::fromLatin1(n)).asString(); };
        auto flag = [&](const char *n) { return q->FieldByName(QString::fromLatin1(n)).asInteger() != 0; };
        Feldauswahl_Tabelle t;
        t.id = q->FieldByName(QStringLiteral("ID")).asInteger();
        t.eltern = q->FieldByName(QStringLiteral("ID_N_FELDAUSWAHL_TABELLEN")).asInteger();
        t.tabelle = text("TABELLE");
        t.tabelleAs = text("TABELLE_AS");
        t.prefix = text("TABLE_PREFIX");
        t.join = text("JOIN_ANWEISUNG");
        t.order = text("ORDER_ANWEISUNG");
        t.where = text("WHERE_ANWEISUNG");
        t.eigeneId = flag("EIGENE_ID");
        t.pflicht = flag("PFLICHTTABELLE");
        t.relation = flag("RELATION");
        tabellen.push_back(t);
    }
    q->Rollback();
    return tabellen;
}

} // namespace qz
