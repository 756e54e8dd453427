#pragma once

#include "contract/vertragstabelle.h"
#include "core/vertragsmodul.h"

#include <QObject>

#include <array>
#include <functional>

// The parties of the open contract: buyers (ART 0), sellers (ART 1) and
// other parties (ART 2) in KAEUFER_VERKAUEFER, each with its contacts in
// KAEUFER_KONTAKT. Everything runs in the central edit transaction, so the
// parties are committed or rolled back with the contract; the module never
// commits itself. While the parties dialog shows, every list holds a row to
// type into; a row that stays empty is removed when the lists are applied,
// so no empty party is stored. One instance for the run.
class TDM_Kaeufer : public QObject, public qz::Vertragsmodul
{
    Q_OBJECT
public:
    enum Art { Kaeufer = 0, Verkaeufer = 1, Sonstige = 2 };

    explicit TDM_Kaeufer(TDM_Datenbanken *Datenbanken, QObject *owner = nullptr);
    // The central data module the parties belong to.
    TDM_Datenbanken *Datenbanken() const { return m_dm; }
    ~TDM_Kaeufer() override;

    qz::data::Query *IBQuery_Kaeufer() const { return m_parteien[Kaeufer].query.get(); }
    qz::data::Query *IBQuery_Verkaeufer() const { return m_parteien[Verkaeufer].query.get(); }
    qz::data::Query *IBQuery_Sonstige() const { return m_parteien[Sonstige].query.get(); }
    qz::data::Query *IBQuery_KAEUFER_KONTAKT() const { return m_kontakte[Kaeufer].query.get(); }
    qz::data::Query *IBQuery_Verkaeufer_Kontakt() const { return m_kontakte[Verkaeufer].query.get(); }
    qz::data::Query *IBQuery_Sonstige_Kontakt() const { return m_kontakte[Sonstige].query.get(); }
    // the party list and its contacts of one kind
    qz::data::Query &Parteien(Art a) const { return *m_parteien[a].query; }
    qz::data::Query &Kontakte(Art a) const { return *m_kontakte[a].query; }
    qz::data::DataSource *DS_Parteien(Art a) const { return m_parteien[a].source; }
    qz::data::DataSource *DS_Kontakte(Art a) const { return m_kontakte[a].source; }
    // The highest running number of a list (new rows count on from it).
    int Nummer(Art a) const { return m_parteien[a].Nummer; }

    // Opens the three lists of the open contract with their contacts (and
    // the lookup database); false, everything closed, on any error.
    bool Open_Kaeufer();
    void Close_Kaeufer();
    // Posts the lists and their contacts; then no empty party stays stored
    // (Leere_Parteien_Entfernen).
    void Apply_Updates_Kaeufer();
    // Removes the parties of the open contract that hold nothing of
    // vertragsregeln::kParteifelder and no contact: the rows the dialog
    // keeps for typing into, and empty rows stored by earlier versions.
    void Leere_Parteien_Entfernen();
    // The current row of a list is a party without data and contacts (the
    // row the dialog keeps for typing into).
    bool Partei_Leer(Art a) const;
    void Commit_Updates_Kaeufer() { Apply_Updates_Kaeufer(); }
    // Raises EVertragBenutzt while the lists are open.
    void Set_Read_Only(bool Read_Only) override;
    // Keeps one row in every list while the parties dialog shows and tells
    // the dialog which lists need their overview.
    void Check_Kaeufer();
    // Stored rows of one kind (edit transaction: posted rows count).
    int Anzahl_Adressen(Art a);
    // Parties of the contract with a company, surname or place.
    int Anzahl_Erfasste_Adressen() { return Anzahl_Erfasste_Adressen(*m_dm); }
    // The same for the open contract of the central data module, without a
    // parties module.
    static int Anzahl_Erfasste_Adressen(TDM_Datenbanken &Datenbanken);

    // Data is present when a list holds more than one row or its single row
    // has a company, a surname or a place.
    bool Daten_Vorhanden() const;
    // The parties dialog's OK on a writable contract: with data present the
    // contract's POSTLEITZAHL takes the postcode of the first buyer that is
    // not empty, when he has one; then everything is posted.
    void Uebernehmen();

    void Vertrag_Schliessen() override { Close_Kaeufer(); }

    // While true, Check_Kaeufer does nothing (deleting all parties).
    bool Check_Aussetzen = false;

    // The parties dialog: whether it shows, and the switch of a list's
    // overview (shown with two or more rows).
    std::function<bool()> Dialog_Sichtbar;
    std::function<void(Art, bool Uebersicht)> Zeige_Uebersicht;
    // Opens the lookup database for the completions (default: the run's
    // TDM_Nachschlag_Allgemein when there is one).
    std::function<bool()> Open_Nachschlag;

private:
    TDM_Datenbanken *m_dm;
    std::array<qz::contract::Vertragstabelle, 3> m_parteien;
    std::array<qz::contract::Vertragstabelle, 3> m_kontakte;
};
