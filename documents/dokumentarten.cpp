/*
 * Looks up what the document dialog needs for a search kind: file name, folder, captions and
 * generator name. Dokumentart_Von scans a constant table, whose rows may serve several kinds at
 * once, and copies the matching row into a Dokumentart. Rows without a file name are purchase
 * price reports, and their file name and caption are built from the variant text instead.
 * Ableitungsart is a separate test that does not use the table.
 */
#include "documents/dokumentarten.h"

#include <QList>

namespace qz::documents {

namespace {

struct Zeile {
    // A kind should stand in one row only, because the search takes the first row that contains
    // it.
    QList<int> Sucharten;
    // nullptr marks a purchase price report; this one field decides how name and caption are made.
    const char *Dateiname;
    Dokumentordner Ordner;
    // May be nullptr only where Dateiname is too, as it is not read for those rows.
    const char *Caption;
    const char *Beschriftung;
    // Kept as a name only; it is empty for kind 230, so code that uses it has to expect an empty
    // text.
    const char *Generator;
};

const QList<Zeile> &tabelle()
{
    using O = Dokumentordner;
    // Built once on the first call. The texts contain umlauts, which is why they are read with
    // fromUtf8 later on.
    static const QList<Zeile> t = {
        {{1}, nullptr, O::Kaufpreisauskuenfte, nullptr, "Kaufpreisauskunft", "Erzeuge_RTF_Dokument_UBBL"},
        {{2}, nullptr, O::Kaufpreisauskuenfte, nullptr, "Kaufpreisauskunft", "Erzeuge_RTF_Dokument_Beb_Grdst"},
        {{3}, nullptr, O::Kaufpreisauskuenfte, nullptr, "Kaufpreisauskunft", "Erzeuge_RTF_Dokument_WBL"},
        {{4}, nullptr, O::Kaufpreisauskuenfte, nullptr, "Kaufpreisauskunft", "Erzeuge_RTF_Dokument_FlLandForst"},
        {{5, 6},
         nullptr,
         O::Kaufpreisauskuenfte,
         nullptr,
         "Kaufpreisauskunft",
         "Erzeuge_RTF_Dokument_Wohnungseigentum"},
        {{7, 8, 9, 10}, nullptr, O::Kaufpreisauskuenfte, nullptr, "Kaufpreisauskunft", "Erzeuge_RTF_Dokument_Erbbau"},
        {{11, 12, 13, 14},
         nullptr,
         O::Kaufpreisauskuenfte,
         nullptr,
         "Kaufpreisauskunft",
         "Erzeuge_RTF_Dokument_WTE_EBR"},
        {{101},
         "Geschäftsbuch Kaufpreiserfassung.rtf",
         O::Statistiken,
         "Speichern einer neuen Statistik",
         "Statistik",
         "Erzeuge_RTF_Dokument_Stat_GB_Kaufpreiserfassung"},
        {{102},
         "Geschäftsbuch Kaufpreisauskünfte.rtf",
         O::Statistiken,
         "Speichern einer neuen Statistik",
         "Statistik",
         "Erzeuge_RTF_Dokument_Stat_GB_Kaufpreisauskuenfte"},
        {{104},
         "Mitteilung GEWOS.rtf",
         O::Statistiken,
         "Speichern einer neuen Mitteilung",
         "Mitteilung",
         "Erzeuge_RTF_Dokument_GEWOS"},
        {{105},
         "Mitteilung BBR.rtf",
         O::Statistiken,
         "Speichern einer neuen Mitteilung",
         "Mitteilung",
         "Erzeuge_RTF_Dokument_BBR"},
        {{106},
         "Mitteilung Staedtetag.rtf",
         O::Statistiken,
         "Speichern einer neuen Mitteilung",
         "Mitteilung",
         "Erzeuge_RTF_Dokument_Staedtetag"},
        {{107},
         "Mitteilung OGAA.rtf",
         O::Statistiken,
         "Speichern einer neuen Mitteilung",
         "Mitteilung",
         "Erzeuge_RTF_Dokument_OGAA"},
        {{120, 202, 122, 204},
         "Datensichtung.rtf",
         O::Auswertungen,
         "Textdokument erzeugen",
         "Datensichtung",
         "Erzeuge_RTF_Dokument_Freie_Selektion"},
        {{203, 205, 206},
         "Datenauswahl.rtf",
         O::Auswertungen,
         "Textdokument erzeugen",
         "Datenauswahl",
         "Erzeuge_RTF_Dokument_Freie_Selektion"},
        {{121},
         "Ableitung Sachwert-Marktanpassungsfunktion.rtf",
         O::Auswertungen,
         "Textdokument erzeugen",
         "Ableitung Sachwert-Marktanpassungsfunktion",
         "Erzeuge_RTF_Dokument_SWManp"},
        {{123},
         "Ableitung Liegenschaftszinssatzfunktion.rtf",
         O::Auswertungen,
         "Textdokument erzeugen",
         "Ableitung Liegenschaftszinssatzfunktion",
         "Erzeuge_RTF_Dokument_Liegzins"},
        {{124},
         "Ableitung mittlerer Liegenschaftszinssatz.rtf",
         O::Auswertungen,
         "Textdokument erzeugen",
         "Ableitung mittlerer Liegenschaftszinssatz",
         "Erzeuge_RTF_Dokument_LiegMittel"},
        {{125},
         "Ableitung Bodenpreisindex.rtf",
         O::Auswertungen,
         "Textdokument erzeugen",
         "Ableitung Bodenpreisindex",
         "Erzeuge_RTF_Dokument_Abl_BPI"},
        {{201}, nullptr, O::Kaufpreisauskuenfte, nullptr, "Kaufpreisauskunft", "Erzeuge_RTF_Dokument_Freie_Selektion"},
        {{230}, nullptr, O::Kaufpreisauskuenfte, nullptr, "Kaufpreisauskunft", ""},
    };
    return t;
}

} // namespace

// The variant text matters only for purchase price reports; the other kinds ignore it.
Dokumentart Dokumentart_Von(int suchart, const QString &variantentext)
{
    for (const Zeile &z : tabelle()) {
        if (!z.Sucharten.contains(suchart))
            continue;
        Dokumentart a;
        // Stores the kind that was asked for, since a row can stand for several, such as 5 and 6.
        a.Suchart = suchart;
        a.Ordner = z.Ordner;
        a.Beschriftung = QString::fromUtf8(z.Beschriftung);
        a.Generator = QString::fromUtf8(z.Generator);
        // Derived from the missing file name, so a new row with a nullptr there becomes a purchase
        // price report without further changes.
        a.Kaufpreisauskunft = !z.Dateiname;
        if (a.Kaufpreisauskunft) {
            a.Dateiname = QStringLiteral("Kaufpreisauskunft ") + variantentext + QStringLiteral(".rtf");
            // The ending "en" is attached to the variant text, so it has to be an adjective in its
            // base form: "anonymisiert" gives "Speichern einer neuen anonymisierten
            // Kaufpreisauskunft". An empty text takes the caption without an adjective.
            a.Caption = variantentext.isEmpty() ? QStringLiteral("Speichern einer neuen Kaufpreisauskunft")
                                                : QStringLiteral("Speichern einer neuen ") + variantentext
                                                      + QStringLiteral("en Kaufpreisauskunft");
        } else {
            a.Dateiname = QString::fromUtf8(z.Dateiname);
            a.Caption = QString::fromUtf8(z.Caption);
        }
        return a;
    }
    // An unlisted kind, such as 103, gives a default object with Suchart 0, which callers can test
    // for.
    return {};
}

// These are the four kinds that arten() in ableitungsdokumente.cpp lists; a new derivation kind
// has to be added in both places and in the table above.
bool Ableitungsart(int suchart)
{
    return suchart == 121 || suchart == 123 || suchart == 124 || suchart == 125;
}

} // namespace qz::documents
