#include "lookup/generatorschluessel.h"

#include "platform/firebird/statement.h"

#include <QRegularExpression>

#include <stdexcept>

namespace qz::lookup {

namespace {

qint64 generatorschluessel_wert(fb::Database *db, fb::Transaction *t, const QString &sql)
{
    fb::Statement s(db, t);
    s.setSql(sql);
    s.execute();
    const qint64 wert = s.eof() || s.isNull(0) ? 0 : s.asInteger(0);
    s.close();
    return wert;
}

} // namespace

int Naechster_Schluessel(fb::Database *Datenbank, fb::Transaction *Transaktion, const QString &Tabelle)
{
    qint64 hoechster = -1;
    return Naechster_Schluessel(Datenbank, Transaktion, Tabelle, hoechster);
}

int Naechster_Schluessel(fb::Database *Datenbank, fb::Transaction *Transaktion, const QString &Tabelle,
                         qint64 &Hoechster)
{
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]{0,28}$"));
    if (!name.match(Tabelle).hasMatch())
        throw std::invalid_argument("kein Tabellenname");
    const qint64 schluessel =
        generatorschluessel_wert(Datenbank, Transaktion, QStringLiteral("SELECT GEN FROM P_") + Tabelle);
    if (Hoechster < 0)
        Hoechster = generatorschluessel_wert(Datenbank, Transaktion, QStringLiteral("SELECT MAX(ID) FROM ") + Tabelle);
    if (schluessel > Hoechster) {
        Hoechster = schluessel;
        return static_cast<int>(schluessel);
    }
    // the generator lags behind rows keyed elsewhere: one step past the
    // highest key (the step is a number of our own)
    Hoechster = generatorschluessel_wert(
        Datenbank, Transaktion,
        QStringLiteral("SELECT GEN_ID(G_%1, %2) FROM RDB$DATABASE").arg(Tabelle).arg(Hoechster - schluessel + 1));
    return static_cast<int>(Hoechster);
}

} // namespace qz::lookup
