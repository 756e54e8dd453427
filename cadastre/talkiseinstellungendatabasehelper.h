#pragma once

#include <QString>

class TAlkisDatabaseManager;
class TAlkisSchnittstelle;

// Loads and stores the settings of one service variant: the rows of its
// group, the passwords through the user's secret store.
class TAlkisEinstellungenDatabaseHelper
{
public:
    explicit TAlkisEinstellungenDatabaseHelper(TAlkisDatabaseManager &Datenbank);

    // A new settings object from the stored rows into the variant.
    void read(TAlkisSchnittstelle &Schnittstelle);
    // Stores the variant's settings (nothing without a settings object). An
    // emptied text removes its row, so that a removed address stays removed.
    void write(const TAlkisSchnittstelle &Schnittstelle);

    static QString Bool_zu_Text(bool Wert);
    // The name of a password of the variant in the secret store.
    static QString Geheimname(const TAlkisSchnittstelle &Schnittstelle, const QString &Kuerzel);

private:
    TAlkisDatabaseManager &m_datenbank;
};
