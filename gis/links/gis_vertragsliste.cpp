/*
 * Turns a comma-separated ID list into integers and supplies the question marks and bound values
 * of an SQL IN clause, whose counts must match.
 */
#include "gis/links/gis_vertragsliste.h"

#include "core/qzexception.h"

#include <QStringList>

namespace qz::gis {

QList<int> Vertragsliste(const QString &vertragsIds)
{
    QList<int> ids;
    // Empty parts are dropped, so "5,,7" gives 5 and 7, while the blank part in "5, ,7" raises.
    for (const QString &teil : vertragsIds.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const int id = teil.trimmed().toInt(&ok);
        if (!ok)
            throw qz::Exception(QStringLiteral("\"%1\" ist keine gültige Vertrags-ID.").arg(teil.trimmed()));
        ids << id;
    }
    return ids;
}

QString Platzhalter(qsizetype anzahl)
{
    QStringList p;
    for (qsizetype i = 0; i < anzahl; ++i)
        p << QStringLiteral("?");
    return p.join(QStringLiteral(", "));
}

QVariantList Werte(const QList<int> &ids)
{
    QVariantList w;
    for (int id : ids)
        w << id;
    return w;
}

} // namespace qz::gis
