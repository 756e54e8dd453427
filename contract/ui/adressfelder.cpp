/*
 * Builds the name and address edits of a form into a grid layout supplied by the caller, and holds
 * the column sets of the address and contact grids. Baue_Adressfelder creates the edits, binds
 * them to one data source and hangs callbacks on the postcode and place edits, which fire through
 * the overridden Betreten and Verlassen. Grids_Fokus_Verfolgen works apart from that: it turns the
 * application-wide focus signal into enter and leave reports per grid.
 */
#include "contract/ui/adressfelder.h"

#include "contract/adressfeld.h"
#include "core/dienste.h"
#include "lookup/tdm_nachschlag_allgemein.h"
#include "platform/data/datasource.h"
#include "widgets/controls/ui/qzdatenfeld.h"
#include "widgets/controls/ui/tqz_dbedit.h"
#include "widgets/controls/ui/tqzibcomboedit.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>

namespace qz::contract {

namespace {

struct AdressfelderKombi {
    const char *feld, *label, *tabelle, *spalte;
};
// The order must match kombis and rechte in Adressfeld_Namen, since all three are read with the
// same index. The salutation must stay first, because the check on leaving is hung on combo 0.
const AdressfelderKombi kAdressfelderKombis[] = {{"ANREDE", "Anrede", "N_ANREDE", "ANREDE"},
                                                 {"BERUF", "Beruf", "N_BERUF", "BEZ"},
                                                 {"TITEL", "Titel", "N_TITEL", "TITEL"},
                                                 {"NATION", "Nation", "N_NATION", "BEZ"}};

} // namespace

void Meldendes_DBEdit::Betreten()
{
    TQZ_DBEdit::Betreten();
    if (beimBetreten)
        beimBetreten();
}

// The base class goes first, because the callback hung on here works on the dataset and would
// otherwise run on the old field content.
void Meldendes_DBEdit::Verlassen()
{
    TQZ_DBEdit::Verlassen();
    if (beimVerlassen)
        beimVerlassen();
}

Adressfelder Baue_Adressfelder(Vertragssitzung &Vertrag, QWidget *Eltern, QGridLayout *Raster, data::DataSource *Quelle,
                               fb::Database *Nachschlag, const Adressfeld_Namen &Namen,
                               std::function<bool()> Bearbeitbar)
{
    Adressfelder f;
    // Starts below the rows the layout already has, so the caller can place its own widgets above.
    int zeile = Raster->rowCount();
    // Counts spalte in pairs of label and edit: 0 fills the layout columns 0 and 1, 1 fills 2 and
    // 3. zeile is captured by reference, so each ++zeile between the calls moves the next edit
    // down.
    const auto edit = [&](const char *feld, const char *label, int spalte, bool adresse = false) {
        TQZ_DBEdit *e = adresse ? new Meldendes_DBEdit(Eltern) : new TQZ_DBEdit(Eltern);
        e->setObjectName(QStringLiteral("Adresse_") + QString::fromLatin1(feld));
        e->SetDataSource(Quelle);
        e->SetDataField(QString::fromLatin1(feld));
        if (label)
            Raster->addWidget(new QLabel(QString::fromUtf8(label), Eltern), zeile, spalte * 2);
        Raster->addWidget(e, zeile, spalte * 2 + 1);
        return e;
    };
    f.Firma1 = edit("FIRMA", "Firma", 0);
    // Replaces the name Adresse_FIRMA that the helper has just given; PLZ and Ort are renamed in
    // the same way below.
    f.Firma1->setObjectName(QString::fromLatin1(Namen.firma1));
    edit("FIRMA2", nullptr, 1);
    ++zeile;
    edit("FIRMA3", nullptr, 1);
    ++zeile;
    for (size_t k = 0; k < f.Kombis.size(); ++k) {
        auto *c = new TQZIBComboEdit(Eltern);
        c->setObjectName(QString::fromLatin1(Namen.kombis[k]));
        c->SetDataSource(Quelle);
        c->SetDataField(QString::fromLatin1(kAdressfelderKombis[k].feld));
        c->SetIB_Database(Nachschlag);
        c->SetIB_TableName(QString::fromLatin1(kAdressfelderKombis[k].tabelle));
        c->DatafieldListe = QString::fromLatin1(kAdressfelderKombis[k].spalte);
        c->DatafieldSort = QStringLiteral("SORT_ORDER");
        c->DatafieldID = QStringLiteral("ID");
        c->QZIDErweiterteRechte = Namen.rechte[k];
        // Two combos share a row: k = 0 and 1 go to row zeile at columns 0 and 2, k = 2 and 3 to
        // row zeile + 1 at the same columns.
        const int z = zeile + int(k / 2), s = int(k % 2) * 2;
        Raster->addWidget(new QLabel(QString::fromLatin1(kAdressfelderKombis[k].label), Eltern), z, s);
        Raster->addWidget(c, z, s + 1);
        f.Kombis[k] = c;
    }
    // The session is captured by reference and has to outlive the combo.
    f.Kombis[0]->OnExit = [&Vertrag, c = f.Kombis[0]](QObject *) { Vertrag.Check_Anrede(c->text()); };
    zeile += 2;
    edit("VORNAME", "Vorname", 0);
    edit("NACHNAME", "Nachname", 1);
    ++zeile;
    f.PLZ = edit("POSTLEITZAHL", "Postleitzahl", 0, true);
    f.PLZ->setObjectName(QString::fromLatin1(Namen.plz));
    f.Ort = edit("ORTSNAME", "Ort", 1, true);
    f.Ort->setObjectName(QString::fromLatin1(Namen.ort));
    ++zeile;
    edit("STRASSE", "Straße", 0);
    edit("HAUSNUMMER", "Haus-Nr.", 1);
    for (TQZ_DBEdit *e : {f.PLZ, f.Ort}) {
        // The cast holds only because both edits were created with adresse = true.
        auto *ae = static_cast<Meldendes_DBEdit *>(e);
        const bool plz = e == f.PLZ;
        // The lookup module is a global that may be absent, so it is tested at each call and not
        // once while building.
        ae->beimBetreten = [Quelle] {
            if (DM_Nachschlag_Allgemein && Quelle && Quelle->dataSet())
                Adressfeld_Betreten(*DM_Nachschlag_Allgemein, *Quelle->dataSet());
        };
        // plz tells the completion which of the two fields was left. An empty Bearbeitbar counts
        // as editable.
        ae->beimVerlassen = [Quelle, plz, Bearbeitbar] {
            if (!DM_Nachschlag_Allgemein || !Quelle || !Quelle->dataSet() || (Bearbeitbar && !Bearbeitbar()))
                return;
            Eingabe_Schreiben([&] { Adressfeld_Verlassen(*DM_Nachschlag_Allgemein, *Quelle->dataSet(), plz); });
        };
    }
    return f;
}

const QList<data::GridColumn> &Adressliste_Spalten()
{
    static const QList<data::GridColumn> spalten = {
        {QStringLiteral("NACHNAME"), -1, QStringLiteral("Nachname")},
        {QStringLiteral("VORNAME"), -1, QStringLiteral("Vorname")},
        {QStringLiteral("FIRMA"), -1, QStringLiteral("Firma")},
        {QStringLiteral("STRASSE"), -1, QStringLiteral("Straße")},
        {QStringLiteral("HAUSNUMMER"), -1, QStringLiteral("Hausnr.")},
        {QStringLiteral("POSTLEITZAHL"), -1, QStringLiteral("Postleitzahl")},
        {QStringLiteral("ORTSNAME"), -1, QStringLiteral("Ort")}};
    return spalten;
}

const QList<data::GridColumn> &Kontakt_Spalten()
{
    static const QList<data::GridColumn> spalten = {
        {QStringLiteral("AUFGABENBEREICH"), -1, QStringLiteral("Aufgabenbereich/Funktion")},
        {QStringLiteral("ANREDE"), -1, QStringLiteral("Anrede")},
        {QStringLiteral("NAME"), -1, QStringLiteral("Name")},
        {QStringLiteral("ART"), -1, QStringLiteral("Art")},
        {QStringLiteral("EINTRAG"), -1, QStringLiteral("Telefon/Fax/E-Mail etc.")}};
    return spalten;
}

// Whether the focus is inside is kept as a property on each grid, so only a change is reported.
// Fenster is the context of the connection, which therefore ends with the window.
void Grids_Fokus_Verfolgen(QWidget *Fenster, const QList<QWidget *> &Grids,
                           std::function<void(QWidget *Grid, bool Betreten)> Melden)
{
    QObject::connect(qApp, &QApplication::focusChanged, Fenster, [Fenster, Grids, Melden](QWidget *, QWidget *neu) {
        if (!neu || neu->window() != Fenster->window())
            return;
        for (QWidget *grid : Grids) {
            // An unset property reads as false, so the first entry is reported. Reports follow the
            // order of Grids: moving from A to B with the list {B, A} reports entering B before
            // leaving A.
            const bool drin = grid->property("qz_fokus_drin").toBool();
            const bool jetzt = neu == grid || grid->isAncestorOf(neu);
            if (drin == jetzt)
                continue;
            // Stored before the report, so a focus change caused by the callback itself finds the
            // new state and does not report the same step twice.
            grid->setProperty("qz_fokus_drin", jetzt);
            Melden(grid, jetzt);
        }
    });
}

} // namespace qz::contract
