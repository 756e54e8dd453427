#pragma once

// The data module of the market report while it is open: the list of the
// reports for the start dialog (standard reports first, which cannot be
// deleted), the copy of a report with its whole outline and the entries'
// search profiles, and the copy of one outline entry.
//
// Copies never raise: they return -1 or false and put German lines into the
// caller's message list. A report copy runs in one transaction of its own:
// the row, the outline, the profile copies and their committee criterion
// are committed together or not at all.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class TDM_Suchprofile;

namespace qz {
class Datenbankdienst;
namespace fb {
class Transaction;
}
namespace data {
class ClientDataSet;
class DataSet;
class DataSource;
class Query;
class UpdateSQL;
} // namespace data
} // namespace qz

class TDM_Grundstuecksmarktbericht : public QObject
{
    Q_OBJECT
public:
    explicit TDM_Grundstuecksmarktbericht(qz::Datenbankdienst &Datenbank, QObject *parent = nullptr);
    ~TDM_Grundstuecksmarktbericht() override;

    // --- the report list -----------------------------------------------------------------------
    qz::data::Query *queryGMB;
    qz::data::ClientDataSet *cdsGMB;
    qz::data::DataSource *dsGMB;
    // Called when the list's current row changed (set by the start dialog).
    std::function<void(qz::data::DataSet &)> OnAuswahlGeaendert;

    void GMB_Oeffnen();
    // Applies the deletions made in the list (the first error raises), then
    // closes it.
    void GMB_Schliessen();
    // Deletes the current report of the list (written by GMB_Schliessen); a
    // standard report is kept after the information "Ein Standardeintrag
    // kann nicht gelöscht werden.": false then.
    bool GMB_Loeschen();

    // --- copies ------------------------------------------------------------------------------------
    // The committee code of the copy in progress (0 names none).
    int GAAKennung = 0;

    // Copies a report under a new name, with or without a committee code;
    // the new ID or -1.
    int GMB_Kopieren(int Quelle_ID, const QString &Name, int Kennung, bool Mit_Kennung, QStringList &Meldungen);
    // Copies the outline of a report below another one in the transaction.
    bool Inhaltsverzeichnis_Kopieren(int Quelle_ID, int Ziel_ID, qz::fb::Transaction &Transaktion,
                                     QStringList &Meldungen);
    // Copies an entry (a row of GMB_INHALTSVERZEICHNIS as read) with its
    // subtree below a new parent: the new report (a top-level row) or the
    // new parent entry.
    bool Zweig_Kopieren(const QVariantMap &Quelle, int Eltern_ID, qz::fb::Transaction &Transaktion,
                        QStringList &Meldungen);
    // Adds a copy of an entry after the last sibling of a level: the top
    // level of a report or the children of an entry. The copy is headed
    // "Kopie von " + the source's heading, can be deleted and has no children.
    bool Eintrag_Kopieren(bool Oberste_Ebene, int Bericht_ID, qz::fb::Transaction &Transaktion, QStringList &Meldungen,
                          int &Neue_ID, int Quelle_ID, int Eltern_ID);
    // Names the committee of GAAKennung in the committee criterion of a
    // copied profile.
    void GAAKennung_In_Suchprofil(qz::fb::Transaction &Transaktion, int Profil_ID);

    // The progress of an outline copy (the shell shows its progress window).
    struct Fortschrittsanzeige {
        std::function<void(int Maximum)> Maximum;
        std::function<void(const QString &Text)> Starten;
        std::function<void()> Schritt;
        std::function<void()> Beenden;
    } Fortschritt;

    qz::Datenbankdienst &Datenbank() const { return m_db; }
    TDM_Suchprofile &Suchprofile() const { return *m_profile; }

private:
    int Profil_Kopieren(qz::fb::Transaction &Transaktion, const QVariant &Profil, QStringList &Meldungen);

    qz::Datenbankdienst &m_db;
    std::unique_ptr<TDM_Suchprofile> m_profile;
    std::unique_ptr<qz::fb::Transaction> m_listentransaktion;
    std::unique_ptr<qz::data::UpdateSQL> m_loeschen;
};
