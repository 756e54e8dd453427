/*
 * Prepares the one settings row for converting several contracts. Anpassungsvorgabe_Erzeugen
 * rebuilds the columns of the land table in memory, appends a row and lets
 * Anpassungsvorgabe_Ergaenzen fill it before posting. The filling runs over a table of columns and
 * gives values only to empty ones, so it can also complete a row that already holds choices. A
 * stored default value goes before the fixed fallback.
 */
#include "landindex/anpassungsvorgabe.h"

#include "core/db_utils.h"
#include "core/tdm_datenbanken.h"
#include "core/tdm_defaultvalues.h"
#include "platform/data/memorydataset.h"
#include "platform/data/query.h"

using qz::data::DataSet;
using qz::data::Field;

namespace qz::landindex {

namespace {

// Selects the reader for the default value and what counts as empty: a text also when it is "", a
// number or switch only when it is null.
enum class VgArt { Zahl, Text, Schalter };

struct VgFeld {
    const char *spalte;
    VgArt art;
    int ersatz; // the fallback of a number or switch
};

// The 0 of the text entries is only a filler, as the text case does not read ersatz.
constexpr VgFeld kVgFelder[] = {
    {"BP_ANP_FLAECHE_ART2", VgArt::Zahl, 6},      {"BP_ANP_FLAECHE_ART", VgArt::Zahl, 1},
    {"BP_ANP_GRZ_ART2", VgArt::Zahl, 3},          {"BP_ANP_GFZ_ART2", VgArt::Zahl, 1},
    {"BP_ANP_FLAECHE_QUELLE", VgArt::Text, 0},    {"BP_ANP_FLAECHE_GRUPPE", VgArt::Text, 0},
    {"BP_ANP_GRZ_QUELLE", VgArt::Text, 0},        {"BP_ANP_GRZ_GRUPPE", VgArt::Text, 0},
    {"BP_ANP_GFZ_QUELLE", VgArt::Text, 0},        {"BP_ANP_GFZ_GRUPPE", VgArt::Text, 0},
    {"BP_ANP_BAUWEISE_QUELLE", VgArt::Text, 0},   {"BP_ANP_BAUWEISE_GRUPPE", VgArt::Text, 0},
    {"BP_ANP_BAULNUTZ_QUELLE", VgArt::Text, 0},   {"BP_ANP_BAULNUTZ_GRUPPE", VgArt::Text, 0},
    {"BP_ANPASSUNG_FLAG", VgArt::Schalter, 1},    {"BP_ANP_LAGE_FLAG", VgArt::Schalter, 1},
    {"BP_ANP_GFZ_FLAG", VgArt::Schalter, 1},      {"BP_ANP_GRZ_FLAG", VgArt::Schalter, 1},
    {"BP_ANP_FLAECHE_FLAG", VgArt::Schalter, 1},  {"BP_ANP_BAULNUTZ_FLAG", VgArt::Schalter, 1},
    {"BP_ANP_BAUWEISE_FLAG", VgArt::Schalter, 1}, {"BP_ANP_GRDSTFORM_FLAG", VgArt::Schalter, 1},
};

const QString kVgTabelle = QStringLiteral("UNBEBAURLAND");

} // namespace

// Without a default value, an empty BP_ANP_GRZ_ART2 becomes 3, while a 4 already there stays. A
// switch holding 0 counts as filled and stays off.
void Anpassungsvorgabe_Ergaenzen(DataSet &Vorgabe, const TDM_DefaultValues *Vorgaben)
{
    Edit_DataSet(Vorgabe);
    for (const VgFeld &v : kVgFelder) {
        const QString name = QString::fromLatin1(v.spalte);
        Field *f = Vorgabe.findField(name);
        if (!f)
            continue;
        switch (v.art) {
        case VgArt::Text:
            if (f->isNull() || f->asString().isEmpty()) {
                // Texts have no fixed fallback: without a default value the column ends up null,
                // even if it held an empty string before.
                const QString wert = Vorgaben ? Vorgaben->Lese_Vorgabewert(kVgTabelle, name, QString()) : QString();
                if (wert.isEmpty())
                    f->clear();
                else
                    f->setAsString(wert);
            }
            break;
        case VgArt::Zahl:
            // The fallback is passed along as the reader's default, and used directly when
            // Vorgaben is null.
            if (f->isNull())
                f->setValue(Vorgaben ? Vorgaben->Lese_Vorgabewert_Integer(kVgTabelle, name, v.ersatz) : v.ersatz);
            break;
        case VgArt::Schalter:
            // The switch is stored as the integer 1 or 0, the form in which AnpAnBRW_Lauf copies
            // the flag columns.
            if (f->isNull())
                f->setValue(
                    (Vorgaben ? Vorgaben->Lese_Vorgabewert_Boolean(kVgTabelle, name, v.ersatz != 0) : v.ersatz != 0)
                        ? 1
                        : 0);
            break;
        }
    }
}

std::unique_ptr<qz::data::MemoryDataSet> Anpassungsvorgabe_Erzeugen(TDM_Datenbanken &dm,
                                                                    const TDM_DefaultValues *Vorgaben)
{
    auto vorgabe = std::make_unique<qz::data::MemoryDataSet>();
    // the columns of the land row, without a row of it
    std::unique_ptr<qz::data::Query> spalten = dm.Create_IBQuery();
    // The condition is false for every row, so the query delivers the column descriptions and no
    // data.
    spalten->sql().setText(QStringLiteral("SELECT * FROM UNBEBAURLAND WHERE 1=0"));
    spalten->open();
    for (int i = 0; i < spalten->fieldCount(); ++i) {
        const Field &f = spalten->fieldAt(i);
        // Type, size and scale are taken over from the table, so the settings row follows its
        // definition without a column list kept here.
        vorgabe->addFieldDef(f.fieldName(), f.dataType(), f.size(), f.scale());
    }
    spalten->close();
    vorgabe->open();
    vorgabe->append();
    // Needs the row appended above as its current row and leaves the posting to the next call.
    Anpassungsvorgabe_Ergaenzen(*vorgabe, Vorgaben);
    vorgabe->post();
    return vorgabe;
}

} // namespace qz::landindex
