#include "landvalues/ableitung/brwzonenanpassung.h"

#include "core/tdm_datenbanken.h"
#include "platform/data/sqlconnection.h"
#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"

namespace qz::brw {

namespace {

QVariant Wert(const std::optional<double> &x)
{
    return x ? QVariant(*x) : QVariant();
}

// The insert of a table with its fixed columns and all factor columns; the
// column names come from the fixed factor table, never from outside.
class Einfuegen
{
public:
    Einfuegen(fb::Database *db, fb::Transaction *t, const QString &Tabelle, const QString &Schluessel,
              QStringList Faktorspalten)
        : m_stmt(db, t)
        , m_schluessel(Schluessel)
        , m_faktoren(std::move(Faktorspalten))
    {
        QStringList spalten {QStringLiteral("ID_BRWABLEITUNG"), Schluessel,
                             QStringLiteral("WERT_ALT"),        QStringLiteral("WERT_NEU"),
                             QStringLiteral("FAKTOR"),          QStringLiteral("ERSCHLIESSUNG_BEITRAG")};
        spalten += m_faktoren;
        m_stmt.setSql(QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                          .arg(Tabelle, spalten.join(QStringLiteral(", ")), spalten.join(QStringLiteral(", :"))));
    }

    void Zeile(int Zone_ID, const QVariant &Schluessel, const TAnpassungszeile &z)
    {
        m_stmt.param(QStringLiteral("ID_BRWABLEITUNG")).setValue(Zone_ID);
        m_stmt.param(m_schluessel).setValue(Schluessel);
        m_stmt.param(QStringLiteral("WERT_ALT")).setValue(Wert(z.Wert_Alt));
        m_stmt.param(QStringLiteral("WERT_NEU")).setValue(Wert(z.Wert_Neu));
        m_stmt.param(QStringLiteral("FAKTOR")).setValue(Wert(z.Faktor));
        m_stmt.param(QStringLiteral("ERSCHLIESSUNG_BEITRAG")).setValue(Wert(z.Erschliessung_Beitrag));
        for (const QString &f : m_faktoren) {
            const auto it = z.Faktoren.constFind(f);
            m_stmt.param(f).setValue(it == z.Faktoren.constEnd() ? QVariant() : QVariant(*it));
        }
        m_stmt.execute();
    }

private:
    fb::Statement m_stmt;
    QString m_schluessel;
    QStringList m_faktoren;
};

} // namespace

void Speichere_Zonenanpassung(TDM_Datenbanken &Datenbanken, int Zone_ID, const QList<TAnpassungszeile> &Vertraege,
                              const QList<TAnpassungszeile> &Bodenrichtwerte)
{
    fb::Database *db = Datenbanken.SQLConnectionQuendra;
    fb::Transaction t(db, fb::TransactionOptions::editing());
    t.start();
    try {
        for (const QString &tabelle :
             {QStringLiteral("BRWABLEITUNGANPBRW"), QStringLiteral("BRWABLEITUNGANPVERTRAG")}) {
            fb::Statement loeschen(db, &t);
            loeschen.setSql(QStringLiteral("DELETE FROM %1 WHERE ID_BRWABLEITUNG=:ID").arg(tabelle));
            loeschen.param(QStringLiteral("ID")).setValue(Zone_ID);
            loeschen.execute();
        }
        Einfuegen vertrag(db, &t, QStringLiteral("BRWABLEITUNGANPVERTRAG"), QStringLiteral("ID_VERTRAGSDATEN"),
                          Vertrag_Faktorspalten());
        for (const TAnpassungszeile &z : Vertraege)
            vertrag.Zeile(Zone_ID, z.ID_Vertragsdaten, z);
        Einfuegen brw(db, &t, QStringLiteral("BRWABLEITUNGANPBRW"), QStringLiteral("STICHTAG"), BRW_Faktorspalten());
        for (const TAnpassungszeile &z : Bodenrichtwerte)
            brw.Zeile(Zone_ID, z.Stichtag, z);
        t.commit();
    } catch (...) {
        t.rollback();
        throw;
    }
}

} // namespace qz::brw
