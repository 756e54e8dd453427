#pragma once

// Small statement helpers of the profile stores: one statement with named
// parameters in a given transaction, and the values of its current row.

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <algorithm>

#include <memory>

namespace qz::fb {
class Database;
class Statement;
class Transaction;
} // namespace qz::fb

namespace qz::search {

// Prepared, bound and executed; the caller reads and frees it.
std::unique_ptr<fb::Statement> Profil_Anweisung(fb::Database *db, fb::Transaction &t, const QString &sql,
                                                const QVariantMap &parameter = {});
// A column of the current row; null gives the empty text or the substitute.
QString Profil_Text(const fb::Statement &s, const char *spalte);
int Profil_Zahl(const fb::Statement &s, const char *spalte, int ersatz = 0);

// What a row of either profile list holds for the folder tree.
struct Profilzeile {
    int ID = 0;
    int ART = 0;
    QString BEZEICHNUNG;
    QString BESCHREIBUNG;
    QVariant ID_PARENT; // null, -1, 0 or a gone folder: root level
    int SUCHPROFILTYP = 0; // 0 folder (also null), 1 profile
    int EXPANDED = 0;
    bool Ist_Ordner() const { return SUCHPROFILTYP != 1; }
};
// Reads those columns of the current row by name.
void Profilzeile_Lesen(const fb::Statement &s, Profilzeile &z);

// The first row of a list the condition takes (null when there is none).
template <class Zeile, class Bedingung>
const Zeile *Erste_Profilzeile(const QList<Zeile> &liste, const Bedingung &bedingung)
{
    const auto it = std::find_if(liste.cbegin(), liste.cend(), bedingung);
    return it == liste.cend() ? nullptr : &*it;
}
// The row of a key in a list (null when there is none).
template <class Zeile>
const Zeile *Profilzeile_Suchen(const QList<Zeile> &liste, int ID)
{
    return Erste_Profilzeile(liste, [ID](const Zeile &z) { return z.ID == ID; });
}
// Whether a profile (not a folder) of that name is in the list.
template <class Zeile>
bool Profil_Vorhanden(const QList<Zeile> &liste, const QString &name)
{
    return std::any_of(liste.cbegin(), liste.cend(),
                       [&name](const Zeile &z) { return z.BEZEICHNUNG == name && z.SUCHPROFILTYP == 1; });
}

} // namespace qz::search
