/*
 * Completes an address's postcode or place in two steps that share their state through the lookup
 * module. Entering stores the old values there; leaving stores the new ones, compares the edited
 * one and starts the search, so the enter call has to come first.
 */
#include "contract/adressfeld.h"

#include "core/db_utils.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/data/dataset.h"

namespace qz::contract {

namespace {

QString adressfeldText(const data::DataSet &ds, const char *feld)
{
    const data::Field &f = ds.fieldByName(QString::fromLatin1(feld));
    return f.isNull() ? QString() : f.asString();
}

} // namespace

void Adressfeld_Betreten(TDM_Nachschlag_Allgemein &Nachschlag, const data::DataSet &Adresse, const char *PLZ_Feld,
                         const char *Ort_Feld)
{
    if (!Adresse.isActive())
        return;
    Nachschlag.PLZ_Alt = adressfeldText(Adresse, PLZ_Feld).trimmed();
    Nachschlag.Ortsname_Alt = adressfeldText(Adresse, Ort_Feld);
}

void Adressfeld_Verlassen(TDM_Nachschlag_Allgemein &Nachschlag, data::DataSet &Adresse, bool Postleitzahl,
                          const char *PLZ_Feld, const char *Ort_Feld)
{
    if (!Adresse.isActive() || Adresse.isEmpty())
        return;
    Nachschlag.PLZ = adressfeldText(Adresse, PLZ_Feld).trimmed();
    Nachschlag.Ortsname = adressfeldText(Adresse, Ort_Feld);
    // Only the field being left is compared; if it is unchanged, the row does not even go into
    // edit.
    if (Postleitzahl) {
        if (Nachschlag.PLZ == Nachschlag.PLZ_Alt)
            return;
        Nachschlag.Ortsname_Suchen();
    } else {
        if (Nachschlag.Ortsname == Nachschlag.Ortsname_Alt)
            return;
        Nachschlag.Postleitzahl_Suchen();
    }
    Edit_DataSet(Adresse);
    // Empty text is stored as null. Longer text is cut to the column: with size 5, "123456"
    // becomes "12345"; a size of 0 means no cut.
    const auto setze = [&Adresse](const char *feld, const QString &wert) {
        data::Field &f = Adresse.fieldByName(QString::fromLatin1(feld));
        if (wert.isEmpty())
            f.clear();
        else
            f.setValue(f.size() > 0 ? wert.left(f.size()) : wert);
    };
    setze(PLZ_Feld, Nachschlag.PLZ);
    setze(Ort_Feld, Nachschlag.Ortsname);
}

} // namespace qz::contract
