#pragma once

// The copy of a contract into a new contract: the contract row with its
// land register and parcels, and as chosen the parties, attachments, free
// fields, remarks, land features, land data, hereditary building right,
// condominium data and buildings. The new contract is written in one
// transaction of its own: either all of it is stored, or nothing (no empty
// contract is left behind when a step fails).

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

namespace qz::fb {
class Database;
class Transaction;
} // namespace qz::fb
namespace qz::data {
class DataSet;
}

namespace qz::contract {

// Copies one value when both datasets have the column (NULL stays NULL).
void Kopiere_Feldwert(const qz::data::DataSet &Quelle, qz::data::DataSet &Ziel, const QString &Spalte);
// Copies the data columns of the source's current row (computed and lookup
// columns are skipped) that are not in the exclusion list (case does not
// count) into the target's current row, which is put into edit (an empty
// target thereby gets a new row) and posted. What the exclusion list names
// keeps the target's own value.
void Kopiere_Datensatz(const qz::data::DataSet &Quelle, qz::data::DataSet &Ziel, const QStringList &Ausnahmen);

class TVertragKopierer
{
public:
    explicit TVertragKopierer(qz::fb::Database *Datenbank);
    ~TVertragKopierer();

    // the copy options (all false after Optionen_Zuruecksetzen)
    bool Besonderheiten = false;
    bool Adressen = false;
    bool Fotos = false;
    bool Freie_Eingabe = false;
    bool Bemerkungen = false;
    bool Boden = false;
    bool Sachwert = false;
    bool Sachwert_Gebaeude = false;
    bool Sachwert_Aussenanlagen = false;
    bool Erbbau = false;
    bool Objekt = false;

    void Optionen_Zuruecksetzen() { Setze_Alle_Optionen(false); }
    void Setze_Alle_Optionen(bool Wert);

    // The user named as the creator of the new contract.
    QString Benutzer;
    // Committee codes in use: the new contract takes the given code.
    bool GAA_Kennung_Aktiv = false;

    // The ID of the new contract, or -1 when nothing was stored (Fehler
    // then says why).
    int Kopiere_Vertrag(int Quelle_ID, const QString &RegNr, int Kennung, const QString &RegJahr);
    QString Fehler;

    // Called before the rows of a table are written (tests make a step fail).
    std::function<void(const QString &Tabelle)> Vor_Tabelle;

private:
    using Zeile = QVariantMap;
    std::vector<Zeile> Lese(const QString &Tabelle, const QString &Spalte, const QVariant &Wert);
    QVariant Neue_ID(const QString &Tabelle);
    void Schreibe(const QString &Tabelle, const Zeile &Werte);
    // Copies the row: the key gets a new value (when the table has an ID),
    // the parent column the new parent, memo references a copy of their
    // memo (with Bemerkungen, else empty), excluded columns are left empty.
    QVariant Kopiere_Zeile(const QString &Tabelle, Zeile Quelle, const QString &Elternspalte,
                           const QVariant &Neue_Eltern, const QStringList &Ausnahmen = {},
                           const QVariantMap &Setzen = {});
    // Every row of the parent's rows in key order; danach runs for each
    // (old row, new ID). Returns the number copied.
    int Kopiere_Zeilen(const QString &Tabelle, const QString &Elternspalte, const QVariant &Alte_Eltern,
                       const QVariant &Neue_Eltern, const QStringList &Ausnahmen = {},
                       const std::function<void(const Zeile &, const QVariant &)> &Danach = {}, int Hoechstens = -1);
    QVariant Kopiere_Memo(const QVariant &Alte_ID);
    QVariant Kopiere_BWK(const QVariant &Alte_ID);

    void Kopiere_Vertragsdaten(int Quelle_ID, int Neu_ID, const QString &RegNr, int Kennung, const QString &RegJahr);
    void Kopiere_Gebaeude(const Zeile &Gebaeude, const QVariant &Neu_Vertrag, int Art);

    qz::fb::Database *m_db;
    std::unique_ptr<qz::fb::Transaction> m_t;
};

} // namespace qz::contract
