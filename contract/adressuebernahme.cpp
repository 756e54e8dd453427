/*
 * Copies an address with its contacts between the address database and a contract party, in either
 * direction. Both ways use the same column lists and the same cutting copy, then carry the
 * contacts over row by row.
 */
#include "contract/adressuebernahme.h"

#include "core/db_utils.h"
#include "lookup/tdm_infodaten.h"
#include "platform/data/rowkeeper.h"
#include "platform/text/ausnahmeprotokoll.h"

namespace qz::contract {

namespace {

// Each name is looked up in source and target alike, so a column added here must exist in both
// tables.
const char *const kAdressSpalten[] = {"NACHNAME",   "VORNAME", "FIRMA",        "FIRMA2",   "FIRMA3", "TITEL", "STRASSE",
                                      "HAUSNUMMER", "NATION",  "POSTLEITZAHL", "ORTSNAME", "ANREDE", "BERUF"};
const char *const kKontaktSpalten[] = {"AUFGABENBEREICH", "ANREDE", "NAME", "ART", "EINTRAG"};

// Copies the named columns; a text longer than the target column is cut to
// its width.
template <size_t N>
void Kopiere_Gekuerzt(const data::DataSet &Quelle, data::DataSet &Ziel, const char *const (&Spalten)[N])
{
    for (const char *s : Spalten) {
        const QString name = QString::fromLatin1(s);
        const data::Field &von = Quelle.fieldByName(name);
        data::Field &nach = Ziel.fieldByName(name);
        // Null stays null. With a target size of 30, a text of 40 characters keeps its first 30; a
        // target without a size takes the value unconverted.
        if (von.isNull())
            nach.clear();
        else if (nach.size() > 0)
            nach.setValue(von.asString().left(nach.size()));
        else
            nach.setValue(von.value());
    }
}

} // namespace

void Adresse_In_Partei(TDM_Infodaten &Infodaten, TDM_Kaeufer &Kaeufer, TDM_Kaeufer::Art Art)
{
    data::Query &kunde = *Infodaten.Table_Kunden();
    data::Query &telefon = *Infodaten.Table_Telefon();
    // Pending edits are saved so that the copy starts from stored rows. A failure is only logged,
    // and the transfer goes on with what the datasets hold.
    try {
        Post_DataSet(telefon);
        Post_DataSet(kunde);
    } catch (...) {
        qz::Ausnahme_Protokollieren("Adressübernahme: Speichern des Kunden");
    }
    data::Query &partei = Kaeufer.Parteien(Art);
    data::Query &kontakte = Kaeufer.Kontakte(Art);
    Edit_DataSet(partei);
    Kopiere_Gekuerzt(kunde, partei, kAdressSpalten);
    // Old contacts are removed first, so the party ends up with the address's entries alone, or
    // with none if there are none.
    while (!kontakte.isEmpty())
        kontakte.deleteRecord();
    for (data::Walk walk(telefon); !telefon.eof(); telefon.next()) {
        kontakte.append();
        Kopiere_Gekuerzt(telefon, kontakte, kKontaktSpalten);
        kontakte.post();
    }
}

void Partei_In_Adressdatenbank(TDM_Kaeufer &Kaeufer, TDM_Kaeufer::Art Art, TDM_Infodaten &Infodaten)
{
    data::Query &kunde = *Infodaten.Table_Kunden();
    kunde.append();
    Kopiere_Gekuerzt(Kaeufer.Parteien(Art), kunde, kAdressSpalten);
    kunde.post();
    // the telephone entries follow the new address
    data::Query &telefon = *Infodaten.Table_Telefon();
    data::Query &kontakte = Kaeufer.Kontakte(Art);
    // The address is already posted at this point; if either contact dataset is closed, it remains
    // without telephone entries.
    if (!telefon.isActive() || !kontakte.isActive())
        return;
    for (data::Walk walk(kontakte); !kontakte.eof(); kontakte.next()) {
        telefon.append();
        Kopiere_Gekuerzt(kontakte, telefon, kKontaktSpalten);
        telefon.post();
    }
}

} // namespace qz::contract
