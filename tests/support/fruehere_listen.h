#pragma once

// A database brought back to the lists an earlier version of the program
// delivered: each list whose keys or names changed holds its earlier rows
// (recorded as delivered), the NHK 2010 catalogue its published names under
// the groups' catalogue numbers (1, 4, 5 ...), and no list is changed yet.
// With `codes` the codes of the contracts move along to the earlier keys
// that named the same (a code no earlier row named is cleared), so that the
// database is one an earlier version could have made.

#include "platform/firebird/database.h"
#include "platform/firebird/transaction.h"
#include "schema/anweisungen.h"
#include "schema/listenumstellung.h"
#include "schema/referenzdaten.h"

#include <QMap>
#include <QString>
#include <QVariant>

namespace qz::test {

inline void fl_Ausfuehren(fb::Database &db, const QString &sql, const QVariantList &parameter = {})
{
    fb::Transaction t(&db);
    t.start();
    schema::Zeilen_Aendern(db, t, sql, parameter);
    t.commit();
}

inline int fl_Wert(fb::Database &db, const QString &sql)
{
    fb::Transaction t(&db);
    t.start();
    const QList<QVariantList> z = schema::Zeilen_Lesen(db, t, sql, 1);
    t.commit();
    return z.isEmpty() ? 0 : z.first().value(0).toInt();
}

inline void Fruehere_Listen_Herstellen(fb::Database &db, bool codes)
{
    for (const QString &liste : schema::Umgestellte_Listen()) {
        const std::vector<schema::Fruehere_Listenzeile> frueher = schema::Fruehere_Listenzeilen(liste);
        if (codes) {
            // each key of now back to the first earlier key that names the same
            QMap<int, int> zurueck;
            for (const schema::Fruehere_Listenzeile &z : frueher)
                if (const int neu = schema::Neuer_Schluessel(liste, z.id); neu != 0 && !zurueck.contains(neu))
                    zurueck.insert(neu, z.id);
            QString fall;
            for (auto it = zurueck.cbegin(); it != zurueck.cend(); ++it)
                fall += QStringLiteral(" WHEN %1 THEN %2").arg(it.key()).arg(it.value());
            for (const QString &sp : schema::Codespalten(liste)) {
                const QString tabelle = sp.section(u'.', 0, 0), spalte = sp.section(u'.', 1);
                if (fl_Wert(db, QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                               "'%1' AND RDB$FIELD_NAME = '%2'")
                                    .arg(tabelle, spalte))
                    == 0)
                    continue;
                fl_Ausfuehren(db, QStringLiteral("UPDATE %1 SET %2 = CASE %2%3 ELSE NULL END WHERE %2 IS NOT NULL")
                                      .arg(tabelle, spalte, fall));
            }
        }
        fl_Ausfuehren(db, QStringLiteral("DELETE FROM %1").arg(liste));
        fl_Ausfuehren(db, QStringLiteral("DELETE FROM GELIEFERTE_ZEILEN WHERE TABELLE = ?"), {liste});
        int sortierung = 0;
        for (const schema::Fruehere_Listenzeile &z : frueher) {
            fl_Ausfuehren(db, QStringLiteral("INSERT INTO %1 (ID, BEZ, SORT_ORDER) VALUES (?, ?, ?)").arg(liste),
                          {z.id, z.bez, sortierung++});
            fl_Ausfuehren(db, QStringLiteral("INSERT INTO GELIEFERTE_ZEILEN (TABELLE, SCHLUESSEL) VALUES (?, ?)"),
                          {liste, z.id});
        }
    }
    // the NHK 2010 catalogue under the published names, in the lists and in
    // the buildings' records (a database without the catalogue keeps them)
    const int gruppen = fl_Wert(db, QStringLiteral("SELECT MAX(ID) FROM N_NHK2010_NUTZUNGSGRUPPE"));
    for (const schema::NHK2010_Name &n : schema::NHK2010_Namen()) {
        const QString liste = n.art == schema::NHK2010_Name::Gruppe ? QStringLiteral("N_NHK2010_NUTZUNGSGRUPPE")
                              : n.art == schema::NHK2010_Name::Gebaeudeart
                                  ? QStringLiteral("N_NHK2010_GEBAEUDEART")
                                  : QStringLiteral("N_NHK2010_GEBAEUDETYP_BEZ");
        const QString spalte = n.art == schema::NHK2010_Name::Gruppe        ? QStringLiteral("NUTZUNGSGRUPPE")
                               : n.art == schema::NHK2010_Name::Gebaeudeart ? QStringLiteral("GEBAEUDEART")
                                                                            : QStringLiteral("GEBAEUDETYP");
        fl_Ausfuehren(db, QStringLiteral("UPDATE %1 SET BEZ = ? WHERE BEZ = ?").arg(liste), {n.frueher, n.jetzt});
        if (codes && gruppen > 0)
            fl_Ausfuehren(db, QStringLiteral("UPDATE NHK_2010 SET %1 = ? WHERE %1 = ?").arg(spalte),
                          {n.frueher, n.jetzt});
    }
    for (int g = gruppen; g >= 2; --g) {
        fl_Ausfuehren(db, QStringLiteral("UPDATE N_NHK2010_NUTZUNGSGRUPPE SET ID = %1, SORT_ORDER = %1 WHERE ID = %2")
                              .arg(g + 2)
                              .arg(g));
        fl_Ausfuehren(db, QStringLiteral("UPDATE N_NHK2010_GEBAEUDEART SET ID_NUTZUNGSGRUPPE = %1 WHERE "
                                         "ID_NUTZUNGSGRUPPE = %2")
                              .arg(g + 2)
                              .arg(g));
        fl_Ausfuehren(db, QStringLiteral("UPDATE N_NHK2010_GND_EIGEN SET ID_GEBAEUDEART = %1 WHERE ID_GEBAEUDEART = %2")
                              .arg(g + 2)
                              .arg(g));
    }
    fl_Ausfuehren(db, QStringLiteral("DELETE FROM LISTENUMSTELLUNG"));
}

} // namespace qz::test
