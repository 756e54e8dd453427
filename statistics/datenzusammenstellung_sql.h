#pragma once

#include "core/feldauswahltabellen.h"

#include <QString>
#include <QStringList>

class TStatistikmodulBerechnungspalten;

namespace qz::statistics {

// Result columns of a data compilation besides the field columns.
inline const QString kSpalte_Vertrag_ID = QStringLiteral("VD_ID");

// The statement of a data compilation over the session's contracts
// (parameter :IDSession): the contract's registration number, the ID item
// of every included table that has one, one item per field column (a
// lookup or memo field through a numbered lookup join), ordered by the
// included tables' order items. The tables of the field columns are marked
// in the list, with their parents. A field column of a table missing from
// the list raises qz::Exception.
QStringList Erzeuge_Datenzusammenstellung_SQL(Feldauswahl_Tabellen &tabellen,
                                              const TStatistikmodulBerechnungspalten &matrix);

// The result column keying a field's record: the ID column of the nearest
// table with an ID of its own, from the field's table up its parents;
// "VD_ID" when the chain breaks or ends without one. A field table missing
// from the list raises qz::Exception naming the column's caption.
QString Datenzusammenstellung_ID_Spalte(const Feldauswahl_Tabellen &tabellen, int tabellenId,
                                        const QString &bezeichnung);

} // namespace qz::statistics
