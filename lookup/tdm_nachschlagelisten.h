#pragma once

#include "core/feldlogikdienste_grundstueck.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

namespace qz::fb {
class Transaction;
}
namespace qz::data {
class DataSet;
class DataSource;
class Query;
} // namespace qz::data

// Lookup lists of the contract data: here the lists of cadastral districts
// with their keys and of parcel areas and centre points, with the searches
// that complete the parcels of a contract. One instance for the run; it
// registers with the central data module while it exists.
class TDM_Nachschlagelisten : public QObject, public TDM_Datenbanken::Kataster_Dienst
{
    Q_OBJECT
public:
    explicit TDM_Nachschlagelisten(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    ~TDM_Nachschlagelisten() override;

    void Suche_Gemarkung_zu_Schluessel(const QString &Schluessel, QString &Gemarkung) override;
    void Suche_Schluessel_zu_Gemarkung(const QString &Gemarkung, QString &Schluessel) override;
    bool Suche_Schluessel_zu_Gemarkung_Gemeinde(const QString &Gemeinde, const QString &Gemarkung,
                                                QString &Schluessel) override;
    bool Suche_RWHWFlaeche(const QString &Gemarkung, const QString &Flur, const QString &Zaehler, const QString &Nenner,
                           double &Rechtswert, double &Hochwert, double &Flaeche) override;

    // The picker "Gemarkungen/Gemarkungsschlüssel" for several matching
    // rows: the grid column, its title and the three lines of the note.
    struct Gemarkungsauswahl {
        QString Spalte;
        QString Spaltentitel;
        QStringList Hinweis;
    };
    // Shows the picker over the list (modal); true on OK with the chosen row
    // current. The window sets it; without one nothing is chosen.
    std::function<bool(qz::data::DataSet &Liste, const Gemarkungsauswahl &Auswahl)> Gemarkungsliste_Anzeigen;

    // The search transaction (rolled back before and after every search)
    // and the lists as the windows bind to them.
    std::unique_ptr<qz::fb::Transaction> IBTransaction_Suche;
    std::unique_ptr<qz::data::Query> IBQuery_N_GEMARKUNGSSCHLUESSEL;
    std::unique_ptr<qz::data::Query> IBQuery_N_RWHWFLAECHE;
    qz::data::DataSource *dsN_GEMARKUNGSSCHLUESSEL;
    qz::data::DataSource *dsN_RWHWFLAECHE;

private:
    // Runs the statement lines on the district-key list and returns the
    // column of the single row, of the row chosen among several, or
    // nothing (null) when there is none or the picker was cancelled.
    QVariant Suche(const QStringList &Zeilen, const QVariantList &Werte, const Gemarkungsauswahl &Auswahl);
    void Suche_Beenden(qz::data::Query &Liste);

    QPointer<TDM_Datenbanken> m_dm;
};
