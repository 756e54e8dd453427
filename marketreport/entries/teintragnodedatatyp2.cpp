/*
 * Computes one table for agricultural land with a column per year and fixed rows. Berechnen lays
 * out the table, then Summen fills rows 2 to 4 from the search profile, Mittelwerte rows 5 and 6
 * from the detail profile, and Bodenzahlen row 7 from the search profile again, joined to the
 * uses. A missing profile leaves its rows empty while the others are still filled. The row numbers
 * are constants that have to match the order in Zeilentexte.
 */
#include "marketreport/entries/teintragnodedatatyp2.h"

#include "core/calcrout.h"
#include "core/dialogs.h"
#include "core/dienste.h"
#include "core/qzexception.h"
#include "marketreport/store/tgmbergebnistabelle.h"
#include "platform/firebird/transaction.h"

#include <cmath>

TEintragNodeDataTyp2::TEintragNodeDataTyp2(qz::gmb::Eintragsdienste &Dienste, const QString &Ueberschrift,
                                           const QString &Nummer)
    : TEintragNodeDataEinzeltabelle(Dienste, Ueberschrift, Nummer)
{ }

TEintragNodeDataStatistik::Zusatz TEintragNodeDataTyp2::Zusatztabellen(bool) const
{
    Zusatz z;
    if (!Untertyp_Ist_Null() && Get_Untertyp() >= 1 && Get_Untertyp() <= 15)
        z.Hinzufuegen("UNBEBAURLAND", "UNBEBAURLAND.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
    return z;
}

// Joins from the contract over land register and parcel down to the use, so a contract comes back
// once per use: two parcels with two uses each give four rows. Bodenzahlen folds these rows again
// by contract id.
qz::gmb::Profiltext TEintragNodeDataTyp2::Selektion_Nutzungen() const
{
    if (ID_Suchprofil_Ist_Null())
        return {};
    Zusatz z;
    z.Hinzufuegen("GRUNDBUCH", "GRUNDBUCH.ID_VERTRAGSDATEN=VERTRAGSDATEN.ID");
    z.Hinzufuegen("FLURSTUECKE", "FLURSTUECKE.ID_GRUNDBUCH=GRUNDBUCH.ID");
    z.Hinzufuegen("NUTZUNGEN", "NUTZUNGEN.ID_FLURSTUECKE=FLURSTUECKE.ID");
    return Dienste().Selektion.Selektion(Get_ID_Suchprofil(), z.Tabellen, z.Verknuepfungen);
}

QString TEintragNodeDataTyp2::Eckentext(int Untertyp)
{
    return Untertyp >= 12 && Untertyp <= 15 ? QStringLiteral("Summe") : QString();
}

QStringList TEintragNodeDataTyp2::Zeilentexte(int Untertyp)
{
    QStringList z {QStringLiteral("Anzahl Verträge"), QStringLiteral("Summe Fläche [ha]"),
                   QStringLiteral("Summe Kaufpreis [Mio €]"), QStringLiteral("Ø ber. Kaufpreis [€/m²]")};
    // Adds row 6 for the mean area, which must be there for the soil number to stand in row 7;
    // sub-type 14 stops at row 6.
    if (Untertyp >= 12 && Untertyp <= 15)
        z << QStringLiteral("Ø Fläche [ha]");
    if (Untertyp == 12 || Untertyp == 15)
        z << QStringLiteral("Ø Ackerzahl");
    else if (Untertyp == 13)
        z << QStringLiteral("Ø Grünlandzahl");
    return z;
}

void TEintragNodeDataTyp2::Berechnen(bool Mit_Wartefenster)
{
    if (ID_Suchprofil_Ist_Null() && ID_Suchprofil_Detail_Ist_Null())
        return;
    const int u = Get_Untertyp();
    Get_Tabelle().Alle_Leeren();
    {
        // The inner block ends the life of these objects, warten included, before the change row
        // is appended below.
        const auto [warten, jahre, detail, selektion] = Berechnung_Beginnen(Mit_Wartefenster);
        Tabelle_Anlegen(Get_Tabelle(), jahre, Eckentext(u), Zeilentexte(u));
        if (jahre.isEmpty())
            return;
        if (u < 1 || u > 15)
            throw qz::Exception(
                QStringLiteral("Für den Untertyp %1 wurde noch keine Exportroutine realisiert.").arg(u));
        std::unique_ptr<qz::fb::Transaction> t = Datenbank().Create_IBTransaction();
        t->start();
        if (!selektion.isEmpty())
            Summen(*t, selektion, jahre);
        if (!detail.isEmpty())
            Mittelwerte(*t, detail, jahre, u >= 12);
        t->commit();
        // These are the sub-types that get a seventh row in Zeilentexte. The soil numbers run in a
        // second transaction, after the sums and means are committed, and a failing query is
        // reported inside Bodenzahlen, so the rows filled so far stay.
        if ((u == 12 || u == 13 || u == 15) && !selektion.isEmpty()) {
            t->start();
            Bodenzahlen(*t, jahre);
            t->commit();
        }
    }
    Vorjahresveraenderung_Anfuegen(Get_Tabelle(), 0);
}

void TEintragNodeDataTyp2::Mittelwerte(qz::fb::Transaction &T, const qz::gmb::Profiltext &Selektion,
                                       const QStringList &Jahre, bool Flaeche)
{
    TGMBErgebnisTabelle &tab = Get_Tabelle();
    // Columns are numbered from 1 and column 1 holds the captions: three years give 5, and the
    // loop below runs over columns 2 to 4.
    const int spalten = static_cast<int>(Jahre.size()) + 2;
    const QString bedingung = Jahresbedingung(Jahre);
    // the mean of a column per year (with the outlier bound of that number)
    // into a row, its cells of the kind given; zusatz: further conditions
    auto mittel = [&](const QString &tabelle, const QString &spalte, const QStringList &zusatz, int schranke, int zeile,
                      int art) {
        // each contract once, also where the profile's tables (the uses of
        // its parcels) bring it more than once
        QStringList z {Selektion.Wiederholt ? QStringLiteral("  select distinct vertragsdaten.id,")
                                            : QStringLiteral("  select"),
                       QStringLiteral("    %1.%2,").arg(tabelle, spalte), QStringLiteral("    vertragsdaten.reg_jahr"),
                       QStringLiteral("  from")};
        // The conditions are appended to the profile's text, which is why the one in zusatz brings
        // its own AND. In the distinct form the selected id keeps two contracts of one year with
        // the same price apart as two values.
        z << Selektion.Text << bedingung << zusatz;
        Jahresmittel werte(spalten, Get_Ausreisserschranke(schranke));
        for (const QVariantMap &r : Abfrage(T, z)) {
            // A null turns into 0 here and is skipped like a zero, so missing figures do not lower
            // the mean.
            const double w = r.value(spalte).toDouble();
            if (!Ist_Null(w))
                werte.Hinzufuegen(Jahresspalte(Jahre, r.value(QStringLiteral("REG_JAHR"))), w);
        }
        for (int s = 2; s < spalten; ++s)
            if (double m = 0; werte.Mittel(s, m))
                tab.Element(zeile, s).Set_Zahl(art, m);
    };
    // the mean adjusted price per m²
    mittel(QStringLiteral("unbebaurland"), QStringLiteral("KAUFPREIS_BEREINIGT_QM"),
           {QStringLiteral("AND NOT unbebaurland.KAUFPREIS_BEREINIGT_QM is null")}, 1, 5, 5);
    // the mean area
    if (Flaeche)
        mittel(QStringLiteral("vertragsdaten"), QStringLiteral("GR_GESAMTFLAECHE"), {}, 2, 6, 2);
}

// Averages in two stages: the statement forms one area-weighted number per contract and adds these
// up per year, and the division by the number of contracts follows in code. A contract with 2 ha
// at 40 and 1 ha at 70 yields 150 / 3 = 50; with a second contract at 60 the year gets 110 / 2 =
// 55. Large contracts thus weigh no more than small ones.
void TEintragNodeDataTyp2::Bodenzahlen(qz::fb::Transaction &T, const QStringList &Jahre)
{
    // Each contract's area-weighted soil number over its uses, in a derived
    // table of this statement alone: computations running at the same time
    // share nothing. Uses without area give no number.
    const QString zahl = Get_Untertyp() == 13 ? QStringLiteral("gz") : QStringLiteral("az");
    const QString bedingung = Jahresbedingung(Jahre);
    QStringList z {QStringLiteral("select"),
                   QStringLiteral("  vertragsdaten.reg_jahr,"),
                   QStringLiteral("  count(vertragsdaten.id) AS ANZAHL,"),
                   QStringLiteral("  sum(t.faktor) AS SUM_FAKTOR"),
                   QStringLiteral("from"),
                   QStringLiteral("  vertragsdaten,"),
                   QStringLiteral("  (select"),
                   QStringLiteral("    vertragsdaten.id,"),
                   QStringLiteral("    sum(nutzungen.%1*nutzungen.flaeche)/sum(nutzungen.flaeche) faktor").arg(zahl),
                   QStringLiteral("  from")};
    z << Selektion_Nutzungen().Text << bedingung;
    // Contracts whose uses add up to no area are kept out, since the quotient above would divide
    // by zero for them.
    z << QStringLiteral("  group by vertragsdaten.id") << QStringLiteral("  having sum(nutzungen.flaeche) <> 0) t")
      << QStringLiteral("where vertragsdaten.id=t.id") << bedingung
      << QStringLiteral("group by vertragsdaten.reg_jahr");
    QList<QVariantMap> zeilen;
    try {
        zeilen = Abfrage(T, z);
    } catch (const std::exception &e) {
        qz::MessageDlg(QStringLiteral("Abfrage der Summen kann nicht durchgeführt werden.\r\n") + qz::Meldung_Von(e),
                       qz::MessageType::Information, qz::DialogButton::Ok);
        return;
    }
    TGMBErgebnisTabelle &tab = Get_Tabelle();
    for (const QVariantMap &r : zeilen) {
        const int s = Jahresspalte(Jahre, r.value(QStringLiteral("REG_JAHR")));
        const qint64 n = r.value(QStringLiteral("ANZAHL")).toLongLong();
        if (s < 0 || n <= 0 || r.value(QStringLiteral("SUM_FAKTOR")).isNull())
            continue;
        TGMBErgebnisElement &e = tab.Element(7, s);
        e.Set_Gerundet(e.Get_Zahl() + r.value(QStringLiteral("SUM_FAKTOR")).toDouble() / static_cast<double>(n));
    }
}
