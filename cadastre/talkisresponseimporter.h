#pragma once

#include "cadastre/talkisliste.h"

#include <QString>
#include <QStringList>

#include <vector>

class TAdresse;
class TAlkisEinstellungen;
class TGrundbuch;
class TGrundbuchList;
namespace qz {
class Vertragssitzung;
namespace data {
class DataSet;
}
} // namespace qz

// Writes what the clerk chose of a cadastre answer into the open contract,
// through the contract's own datasets in its edit transaction: the plot
// address, the land-register rows found or appended, a parcel row per parcel
// with its uses. A parcel the contract holds already (same district, Flur
// and number) and a use of it of the same kind are edited, not added again.
// Only what the contract's object type keeps is written (the uses for
// agricultural land, the parcel's own use, map and soil fields for the
// others); what is left out and texts cut to their column are protocolled.
// Saving the contract keeps them, discarding it drops them.
class TAlkisResponseImporter
{
public:
    TAlkisResponseImporter(qz::Vertragssitzung &Vertrag, const TAlkisEinstellungen &Einstellungen);

    // The address of the answer replaces the contract's whole (a part it
    // leaves blank empties the field), or, when a part does not fit its
    // field, nothing of it (raises qz::Exception). A replaced address is
    // named among the notes.
    void Importiere_Adresse(const TAdresse *Adresse);
    void Importiere_Grundbuecher(TGrundbuchList *Grundbuecher);
    // The entries the clerk ticked (owned by the answer), in tree order.
    void Importiere_Grundbuecher(const std::vector<TGrundbuch *> &Grundbuecher);

    // The entries with those of one district after each other, districts in
    // the order they first occur.
    static std::vector<TGrundbuch *> Gruppiere_nach_Bezirk(const std::vector<TGrundbuch *> &Grundbuecher);
    void Importiere_Grundbuch(TGrundbuch &Grundbuch);
    void Importiere_Flurstuecke(const TFlurstueckList &Flurstuecke, int ID_Grundbuch);
    void Importiere_Nutzungen(const TNutzungenList &Nutzungen, int ID_Flurstueck);

    // The decimals of imported coordinates; raises the German message of
    // the import dialog when the setting is no whole number.
    static int Nachkommastellen(const TAlkisEinstellungen &Einstellungen);

    // The protocol lines of what was left out or cut.
    const QStringList &Hinweise() const { return m_hinweise; }

private:
    // Writes a text into its column; a text longer than the column is cut
    // and protocolled for the parcel named.
    void Text(qz::data::DataSet &Menge, const char *Spalte, const QString &Wert, const QString &Kennung);

    qz::Vertragssitzung &m_vertrag;
    const TAlkisEinstellungen &m_einstellungen;
    QStringList m_hinweise;
};
