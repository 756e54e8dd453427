#pragma once

// A contract ID list of the GIS links ("5,7,12") as whole numbers, and the
// placeholders of an IN list for them: the IDs are bound, never put into the
// statement's text. A part that is no whole number raises qz::Exception.

#include <QList>
#include <QString>
#include <QVariantList>

namespace qz::gis {

QList<int> Vertragsliste(const QString &vertragsIds);
// "?, ?, ?" for the values
QString Platzhalter(qsizetype anzahl);
QVariantList Werte(const QList<int> &ids);

} // namespace qz::gis
