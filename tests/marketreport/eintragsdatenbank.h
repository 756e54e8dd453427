#pragma once

// Contracts for the entries of types 1 to 4 and a profile selection that
// stands for the free selection: each profile selects the contracts whose
// keys the test names (or all), joined to the extra tables the entry asks
// for, as the search statement's FROM and WHERE text.

#include "marketreport/entries/profilselektion.h"
#include "search/engine/tsuchehilfslisten.h"
#include "tests/marketreport/marktberichtdatenbank.h"

#include <QMap>

#include <algorithm>

namespace qz::test {

class Listenselektion final : public gmb::Profilselektion
{
public:
    // Profile -> the contract keys it selects (empty: all).
    QMap<int, QList<int>> Vertraege;
    // Profile -> tables the profile's own criteria join (with their joins).
    QMap<int, QStringList> Eigene_Tabellen, Eigene_Verknuepfungen;
    QList<int> Aufrufe;
    // Profile -> its stated criteria.
    QMap<int, QList<QPair<QString, QString>>> Kriterienliste;

    QList<QPair<QString, QString>> Kriterien(int Profil_ID) override { return Kriterienliste.value(Profil_ID); }

    gmb::Profiltext Selektion(int Profil_ID, const QStringList &Tabellen, const QStringList &Verknuepfungen) override
    {
        Aufrufe << Profil_ID;
        QStringList tabellen {QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG"), QStringLiteral("VERTRAGSDATEN")};
        QStringList bedingungen {
            QStringLiteral("N_GUTACHTERAUSSCHUSSKENNUNG.ID=VERTRAGSDATEN.GUTACHTERAUSSCHUSSKENNUNG")};
        auto dazu = [&](const QStringList &t, const QStringList &v) {
            for (int i = 0; i < t.size(); ++i)
                if (!tabellen.contains(t[i])) {
                    tabellen << t[i];
                    bedingungen << v.value(i);
                }
        };
        dazu(Eigene_Tabellen.value(Profil_ID), Eigene_Verknuepfungen.value(Profil_ID));
        dazu(Tabellen, Verknuepfungen);
        const QList<int> ids = Vertraege.value(Profil_ID);
        if (!ids.isEmpty()) {
            QStringList s;
            for (int id : ids)
                s << QString::number(id);
            bedingungen << QStringLiteral("VERTRAGSDATEN.ID IN (") + s.join(u',') + u')';
        }
        // as the search statement: DISTINCT where a table can repeat a contract
        const bool wiederholt =
            std::any_of(tabellen.cbegin(), tabellen.cend(), &TSucheHilfslisten::Wiederholt_Vertraege);
        return {{QStringLiteral(" ") + tabellen.join(QStringLiteral(",")),
                 QStringLiteral("WHERE ") + bedingungen.join(QStringLiteral("\nAND "))},
                wiederholt};
    }
};

class EintragsDB : public MarktberichtDB
{
protected:
    EintragsDB()
        : dienste {dienst, selektion}
    {
        ausfuehren(QStringLiteral("INSERT INTO N_GUTACHTERAUSSCHUSSKENNUNG (ID, BEZ) VALUES (1, 'GAA')"));
    }

    // A contract; its ID.
    int vertrag(int art, int jahr, double flaeche, double preis)
    {
        const int id = schluessel("VERTRAGSDATEN");
        ausfuehren(QStringLiteral("INSERT INTO VERTRAGSDATEN (ID, REG_NR, REG_JAHR, ART, GUTACHTERAUSSCHUSSKENNUNG, "
                                  "GR_GESAMTFLAECHE, KAUFPREIS) VALUES (?, ?, ?, ?, 1, ?, ?)"),
                   {id, id, jahr, art, flaeche, preis});
        return id;
    }

    // A land row of a contract.
    void land(int vertrag, const QVariant &bauwTyp, const QVariant &nutzung = {}, const QVariant &preisQm = {},
              const QVariant &wartezeit = {}, const QVariant &risiken = {})
    {
        ausfuehren(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, BAUW_TYP, UEBERW_NUTZUNGSART, "
                                  "KAUFPREIS_BEREINIGT_QM, WBAUL_WARTEZEIT, WBAUL_RISIKEN) VALUES (?, ?, ?, ?, ?, ?)"),
                   {vertrag, bauwTyp, nutzung, preisQm, wartezeit, risiken});
    }

    // A building of a contract.
    void gebaeude(int vertrag, const QVariant &wohnflaeche = {})
    {
        ausfuehren(QStringLiteral(
                       "INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, FLAECHE_MEH_P) VALUES (?, ?, 1, ?)"),
                   {schluessel("GEBAEUDE"), vertrag, wohnflaeche});
    }

    // A built-up plot: contract, land row with the adjusted price, value
    // row with the price per area and the areas, the main building with its
    // construction year (and NHK 2000 row with the fictitious one).
    int bebaut(int jahr, double flaeche, double preis, int baujahr, double kpQm = 1000, double wf = 100, double nf = 0,
               const QVariant &fiktiv = {}, const QString &bezeichnung = {})
    {
        const int v = vertrag(2, jahr, flaeche, preis);
        ausfuehren(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN, KAUFPREIS_BEREINIGT) VALUES (?, ?)"),
                   {v, preis});
        ausfuehren(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN, BER_KP_WFNF, FLAECHE_MEH_P, FLAECHE_MEH_G) "
                                  "VALUES (?, ?, ?, ?)"),
                   {v, kpQm, wf, nf});
        const int g = schluessel("GEBAEUDE");
        ausfuehren(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR, BEZEICHNUNG) "
                                  "VALUES (?, ?, 1, ?, ?)"),
                   {g, v, baujahr, bezeichnung.isNull() ? QVariant() : QVariant(bezeichnung)});
        ausfuehren(QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) VALUES (?, ?, ?)"),
                   {schluessel("NHK_2000"), g, fiktiv.isNull() ? QVariant(baujahr) : fiktiv});
        return v;
    }

    // A condominium: contract, land and value rows, condominium row,
    // building with living area.
    int wohnung(int jahr, double relPreis, int baujahr, double wf)
    {
        const int v = vertrag(5, jahr, 0, relPreis * wf);
        ausfuehren(QStringLiteral("INSERT INTO UNBEBAURLAND (ID_VERTRAGSDATEN) VALUES (?)"), {v});
        ausfuehren(QStringLiteral("INSERT INTO SACHWERT (ID_VERTRAGSDATEN) VALUES (?)"), {v});
        ausfuehren(QStringLiteral("INSERT INTO TEILEIGENTUM (ID_VERTRAGSDATEN, REL_KAUFPREIS) VALUES (?, ?)"),
                   {v, relPreis});
        const int g = schluessel("GEBAEUDE");
        ausfuehren(QStringLiteral("INSERT INTO GEBAEUDE (ID, ID_VERTRAGSDATEN, HAUPTGEBAEUDE, BAUJAHR, FLAECHE_MEH_P) "
                                  "VALUES (?, ?, 1, ?, ?)"),
                   {g, v, baujahr, wf});
        ausfuehren(QStringLiteral("INSERT INTO NHK_2000 (ID, ID_GEBAEUDE, BAUJAHR) VALUES (?, ?, ?)"),
                   {schluessel("NHK_2000"), g, baujahr});
        return v;
    }

    // The contracts a FROM/WHERE text selects.
    QList<int> vertraege(const QString &text)
    {
        QList<int> ids;
        for (const QVariantList &z : zeilen(QStringLiteral("SELECT DISTINCT VERTRAGSDATEN.ID FROM ") + text))
            ids << z.value(0).toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    Listenselektion selektion;
    gmb::Eintragsdienste dienste;
};

} // namespace qz::test
