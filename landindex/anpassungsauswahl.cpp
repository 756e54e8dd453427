/*
 * Builds a list of contracts in memory and picks from it those to be converted.
 * Anpassungsliste_Lesen fills one row per contract found, the marks can then be switched singly or
 * inverted together, and Anpassungsvertraege finally collects the contract IDs for the choice
 * made. The marks live in the list itself and count only for the individual choice.
 */
#include "landindex/anpassungsauswahl.h"

#include "core/db_utils.h"

#include "core/tdm_datenbanken.h"
#include "platform/data/memorydataset.h"
#include "platform/data/rowkeeper.h"
#include "platform/firebird/statement.h"

#include <QSet>

#include <iterator>

using qz::data::DataSet;
using qz::data::FieldType;

namespace qz::landindex {

namespace {

// The columns of the list in the order of the statement below.
const struct {
    const char *name;
    FieldType typ;
    // Length of a string column; the other types carry 0.
    int laenge;
} kAwSpalten[] = {
    {"ID", FieldType::Integer, 0},
    {"ID_VERTRAGSDATEN", FieldType::Integer, 0},
    {"AUSWAHL_ANPASSUNG", FieldType::Integer, 0},
    {"REG_NR_STR", FieldType::String, 20},
    {"REG_JAHR", FieldType::Integer, 0},
    {"BRW_ZONE", FieldType::String, 20},
    {"BRW_STICHTAG", FieldType::Date, 0},
    {"BRW_WERT", FieldType::Float, 0},
    {"VERTRAGSDATUM", FieldType::Date, 0},
    {"KAUFPREIS_ANGEPASST", FieldType::Float, 0},
    {"BODENPREIS_AENDERUNG", FieldType::Float, 0},
    {"ART_BAUL_NUTZUNG", FieldType::String, 100},
    {"BAUWEISE_TYP", FieldType::String, 100},
};

// Values are copied by position, so this column order must match kAwSpalten. V.ID fills both ID
// and ID_VERTRAGSDATEN, and the constant 1 sets the mark. The outer joins keep a contract without
// a land row or catalogue entry, with those columns empty.
const QString kAwSql = QStringLiteral(
    "SELECT V.ID, V.ID, 1, V.REG_NR_STR, V.REG_JAHR, U.BRW_ZONE, U.BRW_STICHTAG, U.BRW_WERT, V.VERTRAGSDATUM, "
    "U.KAUFPREIS_ANGEPASST, U.BODENPREIS_AENDERUNG, A.BEZ, T.BEZ "
    "FROM VERTRAGSDATEN V "
    "LEFT OUTER JOIN UNBEBAURLAND U ON U.ID_VERTRAGSDATEN=V.ID "
    "LEFT OUTER JOIN N_TYP_BAUL_NUTZ T ON T.ID=U.BAUW_TYP "
    "LEFT OUTER JOIN N_ART_BAUL_NUTZ A ON A.ID=U.BAUW_ART_NUTZUNG "
    "WHERE V.ID=:ID");

bool awMarkiert(const DataSet &liste)
{
    const qz::data::Field &f = liste.fieldByName(QStringLiteral("AUSWAHL_ANPASSUNG"));
    return !f.isNull() && f.asInteger() == 1;
}

// Walks the list and returns to the row it stood on.
template <typename F>
void awJedeZeile(DataSet &liste, F &&zeile)
{
    // The loop steps the list itself, so the callback must not move the current row.
    for (qz::data::Walk walk(liste); !liste.eof(); liste.next())
        zeile();
}

} // namespace

std::unique_ptr<qz::data::MemoryDataSet> Anpassungsliste_Lesen(TDM_Datenbanken &dm, const QList<int> &IDs)
{
    auto liste = std::make_unique<qz::data::MemoryDataSet>();
    for (const auto &s : kAwSpalten)
        liste->addFieldDef(QString::fromLatin1(s.name), s.typ, s.laenge);
    liste->open();
    std::unique_ptr<qz::fb::Statement> s = dm.Create_IBSQL();
    s->setSql(kAwSql);
    QSet<int> gelesen;
    for (int id : IDs) {
        // The IDs 7, 3, 7 give two rows, 7 and then 3.
        if (gelesen.contains(id))
            continue;
        gelesen.insert(id);
        s->param(QStringLiteral("ID")).setValue(id);
        s->execute();
        // Only the first result row is taken, so a contract with several land rows still appears
        // once.
        if (!s->eof()) {
            liste->append();
            // Null columns are skipped and stay empty in the new row; the choice by adjusted price
            // depends on telling null from 0.
            for (int i = 0; i < static_cast<int>(std::size(kAwSpalten)); ++i)
                if (!s->isNull(i))
                    liste->fieldAt(i).setValue(s->value(i));
            liste->post();
        }
        // One statement serves all IDs, so its cursor is closed before the next execute.
        s->close();
    }
    liste->first();
    return liste;
}

// A choice other than 1 or 2 takes every row with a contract ID. Take contract 5 unmarked without
// an adjusted price, and contract 8 marked with one: choice 0 gives 5 and 8, choice 1 gives 5,
// choice 2 gives 8. An inactive list gives no IDs.
QList<int> Anpassungsvertraege(DataSet &Liste, int Auswahl)
{
    QList<int> ids;
    if (!Liste.isActive())
        return ids;
    awJedeZeile(Liste, [&] {
        bool nehmen = true;
        if (Auswahl == Anpassungswahl::Ohne_Angepassten_Kaufpreis)
            nehmen = Liste.fieldByName(QStringLiteral("KAUFPREIS_ANGEPASST")).isNull();
        else if (Auswahl == Anpassungswahl::Einzeln)
            nehmen = awMarkiert(Liste);
        const qz::data::Field &id = Liste.fieldByName(QStringLiteral("ID_VERTRAGSDATEN"));
        if (nehmen && !id.isNull())
            ids << id.asInteger();
    });
    return ids;
}

// Searches the column ID, not ID_VERTRAGSDATEN. The row found stays the current one; an unknown ID
// changes no mark.
void Anpassungsmarke_Umschalten(DataSet &Liste, int ID)
{
    if (!Liste.isActive() || !Liste.locate(QStringLiteral("ID"), ID))
        return;
    const bool an = awMarkiert(Liste);
    Liste.edit();
    Liste.fieldByName(QStringLiteral("AUSWAHL_ANPASSUNG")).setValue(an ? 0 : 1);
    Liste.post();
}

void Anpassungsmarken_Invertieren(DataSet &Liste)
{
    Toggle_Flag_Alle(Liste, QStringLiteral("ID"), QStringLiteral("AUSWAHL_ANPASSUNG"));
}

} // namespace qz::landindex
