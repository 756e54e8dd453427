/*
 * Stores the adjustment result of one zone in two tables that differ only in their key column and
 * their factor columns. For each table one insert description, built on first use, fixes the
 * column order for both the SQL text and the binding of values, so the two cannot drift apart. The
 * save routine deletes the zone's rows, then binds and executes one insert per new row. All
 * statements run on the same editing transaction.
 */
#include "landvalues/ableitung/brwzonenanpassung.h"

#include "core/tdm_datenbanken.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

#include <QHash>

namespace qz::brw {

namespace {

// An absent number becomes an invalid QVariant, so a missing value stays distinct from a real 0.
QVariant Wert(const std::optional<double> &x)
{
    return x ? QVariant(*x) : QVariant();
}

// The insert of a table with its fixed columns and all factor columns,
// bound by position; the column names come from the fixed factor table,
// never from outside.
class Einfuegung
{
public:
    // The order of this list is the parameter order that Zeile relies on: the six fixed columns
    // take positions 0 to 5, the factor columns follow from 6 in the order given.
    Einfuegung(const QString &Tabelle, const QString &Schluessel, const QStringList &Faktorspalten)
    {
        QStringList spalten {QStringLiteral("ID_BRWABLEITUNG"), Schluessel,
                             QStringLiteral("WERT_ALT"),        QStringLiteral("WERT_NEU"),
                             QStringLiteral("FAKTOR"),          QStringLiteral("ERSCHLIESSUNG_BEITRAG")};
        for (const QString &f : Faktorspalten) {
            m_position.insert(f, int(spalten.size()));
            spalten << f;
        }
        m_spalten = int(spalten.size());
        // One placeholder stands in the text and the others are repeated: six fixed and two factor
        // columns give "?" followed by seven times ", ?".
        m_sql =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (?%3)")
                .arg(Tabelle, spalten.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(spalten.size() - 1));
    }

    const QString &Sql() const { return m_sql; }

    // The key comes as a QVariant because one table is keyed by a contract number and the other by
    // a date.
    void Zeile(fb::Statement &s, int Zone_ID, const QVariant &Schluessel, const TAnpassungszeile &z) const
    {
        s.param(0).setValue(Zone_ID);
        s.param(1).setValue(Schluessel);
        s.param(2).setValue(Wert(z.Wert_Alt));
        s.param(3).setValue(Wert(z.Wert_Neu));
        s.param(4).setValue(Wert(z.Faktor));
        s.param(5).setValue(Wert(z.Erschliessung_Beitrag));
        // The same statement serves row after row, so the factor parameters are cleared first;
        // otherwise a factor missing in this row could keep the value of the row before.
        for (int i = 6; i < m_spalten; ++i)
            s.param(i).clear();
        // a column the row names but the table has not is left out, as
        // the factor routines write only the table's columns
        for (auto it = z.Faktoren.constBegin(); it != z.Faktoren.constEnd(); ++it)
            if (const auto p = m_position.constFind(it.key()); p != m_position.constEnd())
                s.param(*p).setValue(*it);
        s.execute();
    }

private:
    QString m_sql;
    QHash<QString, int> m_position;
    int m_spalten = 0;
};

const Einfuegung &Vertragszeilen()
{
    static const Einfuegung e(QStringLiteral("BRWABLEITUNGANPVERTRAG"), QStringLiteral("ID_VERTRAGSDATEN"),
                              Vertrag_Faktorspalten());
    return e;
}

const Einfuegung &BRW_Zeilen()
{
    static const Einfuegung e(QStringLiteral("BRWABLEITUNGANPBRW"), QStringLiteral("STICHTAG"), BRW_Faktorspalten());
    return e;
}

} // namespace

void Speichere_Zonenanpassung(TDM_Datenbanken &Datenbanken, int Zone_ID, const QList<TAnpassungszeile> &Vertraege,
                              const QList<TAnpassungszeile> &Bodenrichtwerte)
{
    fb::Database *db = Datenbanken.SQLConnectionQuendra;
    fb::Transaction t(db, fb::TransactionOptions::editing());
    t.start();
    // The deletes must come before the inserts, since they go by the zone alone and would take the
    // new rows too. Empty lists therefore just leave the zone without rows.
    try {
        // the statements are the attachment's, prepared once per session
        for (const QString &sql : {QStringLiteral("DELETE FROM BRWABLEITUNGANPBRW WHERE ID_BRWABLEITUNG=?"),
                                   QStringLiteral("DELETE FROM BRWABLEITUNGANPVERTRAG WHERE ID_BRWABLEITUNG=?")}) {
            fb::Statement &loeschen = db->prepared(sql, &t);
            loeschen.param(0).setValue(Zone_ID);
            loeschen.execute();
        }
        const Einfuegung &vertrag = Vertragszeilen();
        fb::Statement &vs = db->prepared(vertrag.Sql(), &t);
        for (const TAnpassungszeile &z : Vertraege)
            vertrag.Zeile(vs, Zone_ID, z.ID_Vertragsdaten, z);
        const Einfuegung &brw = BRW_Zeilen();
        fb::Statement &bs = db->prepared(brw.Sql(), &t);
        for (const TAnpassungszeile &z : Bodenrichtwerte)
            brw.Zeile(bs, Zone_ID, z.Stichtag, z);
        // The commit stands inside the try block so that its failure is also answered by a
        // rollback.
        t.commit();
    } catch (...) {
        t.rollback();
        throw;
    }
}

} // namespace qz::brw
