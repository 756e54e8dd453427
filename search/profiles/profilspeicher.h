#pragma once

// What the two profile stores share: their database, the state of the
// profile list the dialogs show (open, the makers' standard profiles
// hidden), new keys, the transactions of their own that every write and
// every read of the exchange file runs in, and the writes of the folder
// tree the profile dialogs ask for.

#include "platform/firebird/statement.h"
#include "platform/firebird/transaction.h"
#include "search/profiles/profilanweisung.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace qz::search {

class Profilspeicher
{
public:
    explicit Profilspeicher(fb::Database *Datenbank)
        : m_db(Datenbank)
    { }
    virtual ~Profilspeicher();
    Profilspeicher(const Profilspeicher &) = delete;
    Profilspeicher &operator=(const Profilspeicher &) = delete;

    fb::Database *Datenbank() const { return m_db; }

    bool Profilliste_Offen() const { return m_listeOffen; }
    bool Standardprofile_Ausgeblendet() const { return m_ausblenden; }
    // An open list is read again.
    void Standardprofile_Ausblenden(bool Ausblenden);
    virtual void Profilliste_Schliessen() = 0;

    // The writes of the dialogs' folder trees.
    virtual void Bezeichnung_Setzen(int ID, const QString &Name) = 0;
    virtual void Ordnerzustand_Speichern(int ID, bool Aufgeklappt) = 0;
    virtual int Ordner_Anlegen(int Art, const QString &Name, const QVariant &Eltern_ID) = 0;
    virtual void Profil_Verschieben(int ID, int Eltern_ID, int Art) = 0;
    virtual void Profile_Loeschen(const QList<int> &IDs) = 0;

protected:
    virtual void Liste_Lesen() = 0;

    // The next value of a key generator ("SELECT GEN FROM <Prozedur>").
    int Neuer_Schluessel(fb::Transaction &Transaktion, const QString &Prozedur);
    // Runs the steps in an editing transaction of its own: committed at the
    // end, rolled back on an error, which is passed on.
    void Schreiben_In_Transaktion(const std::function<void(fb::Transaction &)> &Schritte);
    // Runs the steps in a read transaction of its own that is rolled back
    // at the end and on an error.
    void Lesen_In_Transaktion(const fb::TransactionOptions &Optionen,
                              const std::function<void(fb::Transaction &)> &Schritte);

    // Fills the list from a statement of the list's columns in a list
    // transaction of its own (emptied once it has started); Zusatz reads a
    // row's further columns. The transaction is committed at the end or,
    // with Zuruecknehmen, rolled back.
    template <class Zeile>
    void Liste_Fuellen(QList<Zeile> &Liste, const QString &Sql, const QVariantMap &Parameter, bool Zuruecknehmen,
                       const std::function<void(const fb::Statement &, Zeile &)> &Zusatz)
    {
        fb::Transaction t(m_db, fb::TransactionOptions::lists());
        t.start();
        Liste.clear();
        {
            auto s = Profil_Anweisung(m_db, t, Sql, Parameter);
            for (; !s->eof(); s->next()) {
                Zeile z;
                Profilzeile_Lesen(*s, z);
                Zusatz(*s, z);
                Liste << z;
            }
        }
        if (Zuruecknehmen)
            t.rollback();
        else
            t.commit();
    }

    fb::Database *m_db = nullptr;
    bool m_listeOffen = false;
    bool m_ausblenden = false;
};

} // namespace qz::search
