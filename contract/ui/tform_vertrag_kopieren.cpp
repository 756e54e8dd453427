/*
 * Lets the user choose which parts of the open contract to copy and which register number the copy
 * gets. The constructor reads the contract's object type and builds the one sheet that belongs to
 * it from a table; FormShow then loads the default ticks and proposes a number. Pruefe_Nummer
 * checks that number when the year field is left, when another code is picked and once more on OK.
 * On OK, done() transfers the ticks to the caller's copier, while the number stays in the public
 * edit fields. Check boxes, table rows and copier fields are matched by position, so their orders
 * have to agree.
 */
#include "contract/ui/tform_vertrag_kopieren.h"

#include "contract/vertragskopie.h"
#include "core/auswahllisten.h"
#include "core/dialogs.h"
#include "core/mainwindowlink.h"
#include "core/tdbeinstellungen.h"
#include "core/tdm_datenbanken.h"
#include "core/tmodulspezifische_einstellungen.h"
#include "core/vertragsregeln.h"
#include "platform/data/dataset.h"
#include "platform/data/query.h"
#include "platform/data/rowkeeper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace qz;

namespace {

// The sheet of each object type: parent sheet, sheet, and the names of its
// check boxes (Boden, vorl. Sachwert and its two parts, Erbbau, Objekt;
// null where the sheet has no such group).
struct KopierenSeite {
    int art;
    const char *eltern;
    const char *seite;
    const char *boden;
    const char *sachwert; // the three boxes of the group are this name, + "_Geb", + "_Aussen"
    const char *erbbau;
    const char *objekt;
};

const char kKopierenUnbebaut[] = "unbebaute Grundstücke";
const char kKopierenWte[] = "Wohnungs- und Teileigentum";
const char kKopierenErbbau[] = "Erbbaurecht/-grundstücke";

// The column of an entry decides its group and copier field, not the ending of its name: for types
// 7 and 9 the box named "…_Objekt" stands in the Erbbau column and so controls Erbbau. Each row
// has a Boden box; the other groups may be null.
const KopierenSeite kKopierenSeiten[] = {
    {1, kKopierenUnbebaut, "unbebautes baureifes Land", "CB_UBB_Bl_Boden", nullptr, nullptr, nullptr},
    {2, "bebaute Grundstücke", "Normalfall", "CB_Bebaut_Normalfall_Boden", "CB_Bebaut_Normalfall_SW", nullptr, nullptr},
    {3, kKopierenUnbebaut, "werdendes Bauland", "CB_UBB_WB_Boden", nullptr, nullptr, nullptr},
    {4, kKopierenUnbebaut, "Flächen der Land- und Forstwirtschaft", "CB_UBB_Fl_Boden", nullptr, nullptr, nullptr},
    {5, kKopierenWte, "Wohnungseigentum", "CB_WTE_Wohnung_Boden", "CB_WTE_Wohnung_SW", nullptr,
     "CB_WTE_Wohnung_Objekt"},
    {6, kKopierenWte, "Teileigentum", "CB_WTE_Teil_Boden", "CB_WTE_Teil_Boden_SW", nullptr, "CB_WTE_Teil_Objekt"},
    {7, kKopierenErbbau, "Erbbaurecht, unbebaut", "CB_Erbbau_Recht_Unb_Boden", nullptr, "CB_Erbbau_Recht_Unb_Objekt",
     nullptr},
    {8, kKopierenErbbau, "Erbbaurecht, bebaut", "CB_Erbbau_Recht_Beb_Boden", "CB_Erbbau_Recht_Beb_SW",
     "CB_Erbbau_Recht_Beb_Erbbau", nullptr},
    {9, kKopierenErbbau, "Erbbaugrundstück, unbebaut", "CB_Erbbau_Grdst_Unb_Boden", nullptr,
     "CB_Erbbau_Grdst_Unb_Objekt", nullptr},
    {10, kKopierenErbbau, "Erbbaugrundstück, bebaut", "CB_Erbbau_Grdst_Beb_Boden", "CB_Erbbau_Grdst_Beb_SW",
     "CB_Erbbau_Grdst_Beb_Erbbau", nullptr},
    {11, kKopierenErbbau, "Wohnungserbbaurecht, unbebaut", "CB_Erbbau_Recht_Beb_Wng_Boden", nullptr,
     "CB_Erbbau_Recht_Beb_Wng_Erbbau", "CB_Erbbau_Recht_Beb_Wng_Objekt"},
    {12, kKopierenErbbau, "Teileigentumserbbaurecht, unbebaut", "CB_Erbbau_Recht_Beb_Teil_Boden", nullptr,
     "CB_Erbbau_Recht_Beb_Teil_Erbbau", "CB_Erbbau_Recht_Beb_Teil_Objekt"},
    {13, kKopierenErbbau, "Wohnungserbbaurecht, bebaut", "CB_Erbbau_Grdst_Beb_Wng_Boden", "CB_Erbbau_Grdst_Beb_Wng_SW",
     "CB_Erbbau_Grdst_Beb_Wng_Erbbau", "CB_Erbbau_Grdst_Beb_Wng_Objekt"},
    {14, kKopierenErbbau, "Teileigentumserbbaurecht, bebaut", "CB_Erbbau_Grdst_Beb_Teil_Boden",
     "CB_Erbbau_Grdst_Beb_Teil_SW", "CB_Erbbau_Grdst_Beb_Teil_Erbbau", "CB_Erbbau_Grdst_Beb_Teil_Objekt"},
};

// The five general options: caption, settings key, copier field.
struct KopierenOption {
    const char *text;
    const char *schluessel;
    // A pointer to a member, so that done() can set the matching option of any copier in a loop.
    bool contract::TVertragKopierer::*feld;
};
// The arrays named boxen in the constructor, FormShow and done() list the check boxes in this same
// order. A new or moved option must be changed in all of them.
const KopierenOption kKopierenOptionen[] = {
    {"Besonderheiten", "BESONDERHEITEN", &contract::TVertragKopierer::Besonderheiten},
    {"Adressen", "ADRESSEN", &contract::TVertragKopierer::Adressen},
    {"Fotos etc.", "FOTOS", &contract::TVertragKopierer::Fotos},
    {"freie Eingabefelder", "FREIEEINGABE", &contract::TVertragKopierer::Freie_Eingabe},
    {"Bemerkungen", "BEMERKUNGEN", &contract::TVertragKopierer::Bemerkungen},
};

} // namespace

TForm_Vertrag_Kopieren::TForm_Vertrag_Kopieren(TDM_Datenbanken *Datenbanken, contract::TVertragKopierer &Kopierer,
                                               QWidget *owner)
    : TForm_StdDlg(owner)
    , m_dm(Datenbanken)
    , m_kopierer(Kopierer)
{
    setObjectName(QStringLiteral("Form_Vertrag_Kopieren"));
    setWindowTitle(QStringLiteral("Vertragsdaten kopieren"));
    auto *flaeche = new QWidget(this);
    auto *layout = new QVBoxLayout(flaeche);

    auto *allgemein = new QGroupBox(QStringLiteral("Allgemein"), flaeche);
    auto *al = new QHBoxLayout(allgemein);
    // Addresses of the member pointers, so that the loop can both create the boxes and store them
    // in their members.
    QCheckBox **boxen[] = {&CB_Besonderheiten, &CB_Adressen, &CB_Fotos, &CB_Freie_Eingabe, &CB_Bemerkungen};
    int i = 0;
    for (const KopierenOption &o : kKopierenOptionen) {
        auto *c = new QCheckBox(QString::fromUtf8(o.text), allgemein);
        // The object name comes from the settings key and can differ from the member's name:
        // CB_Freie_Eingabe is called "CB_FREIEEINGABE".
        c->setObjectName(QStringLiteral("CB_") + QString::fromLatin1(o.schluessel));
        al->addWidget(c);
        *boxen[i++] = c;
    }
    layout->addWidget(allgemein);

    PageControl = new QTabWidget(flaeche);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    layout->addWidget(PageControl, 1);

    auto *nummern = new QGroupBox(flaeche);
    auto *nl = new QGridLayout(nummern);
    QString alt;
    // Without an open contract the old number stays empty and m_art stays 0. No table row has type
    // 0, so Erzeuge_Objektarten then hides the sheets.
    if (m_dm && m_dm->IBQuery_Vertragsdaten->isActive()) {
        data::Query &v = *m_dm->IBQuery_Vertragsdaten;
        // Number and year are joined as in "123/2024".
        alt = v.fieldByName(QStringLiteral("REG_NR_STR")).asString() + QLatin1Char('/')
              + v.fieldByName(QStringLiteral("REG_JAHR")).asString();
        m_art = v.fieldByName(QStringLiteral("ART")).asInteger();
    }
    auto *altLabel = new QLabel(QStringLiteral("alte Reg.-Nr.: ") + alt, nummern);
    altLabel->setObjectName(QStringLiteral("Panel_Alt"));
    altLabel->setEnabled(false);
    nl->addWidget(altLabel, 0, 0, 1, 4);
    nl->addWidget(new QLabel(QStringLiteral("neue Reg.-Nr.:"), nummern), 1, 0);
    Edit_RegNr = new QLineEdit(nummern);
    Edit_RegNr->setObjectName(QStringLiteral("Edit_RegNr"));
    Edit_RegJahr = new QLineEdit(nummern);
    Edit_RegJahr->setObjectName(QStringLiteral("Edit_RegJahr"));
    nl->addWidget(Edit_RegNr, 1, 1);
    nl->addWidget(new QLabel(QStringLiteral("/"), nummern), 1, 2);
    nl->addWidget(Edit_RegJahr, 1, 3);
    auto *gaaAlt = new QLabel(QStringLiteral("GAA-Kennung:"), nummern);
    auto *gaaNeu = new QLabel(QStringLiteral("GAA-Kennung:"), nummern);
    Edit_GAA_Alt = new QLineEdit(nummern);
    Edit_GAA_Alt->setObjectName(QStringLiteral("Edit_GAA_Alt"));
    Edit_GAA_Alt->setReadOnly(true);
    CB_GAA_Neu = new QComboBox(nummern);
    CB_GAA_Neu->setObjectName(QStringLiteral("CB_GAA_Neu"));
    nl->addWidget(gaaAlt, 2, 0);
    nl->addWidget(Edit_GAA_Alt, 2, 1);
    nl->addWidget(gaaNeu, 3, 0);
    nl->addWidget(CB_GAA_Neu, 3, 1);
    // The code widgets are created in either case and merely hidden when codes are not in use, so
    // other methods can access them without a null check.
    const bool gaa = m_dm && m_dm->GAA_Kennung_Aktiv;
    for (QWidget *w : {static_cast<QWidget *>(gaaAlt), static_cast<QWidget *>(gaaNeu),
                       static_cast<QWidget *>(Edit_GAA_Alt), static_cast<QWidget *>(CB_GAA_Neu)})
        w->setVisible(gaa);
    layout->addWidget(nummern);
    // leaving the panel of the new number checks it
    connect(Edit_RegJahr, &QLineEdit::editingFinished, this, [this] { Fehler_Anzeigen([this] { Pruefe_Nummer(); }); });
    // activated is emitted only for a choice by the user, so preselecting the code in FormShow
    // does not start the check.
    connect(CB_GAA_Neu, &QComboBox::activated, this, [this] { Fehler_Anzeigen([this] { Pruefe_Nummer(); }); });

    // Has to follow the reading of m_art above, which selects the sheet.
    Erzeuge_Objektarten();
    Hauptlayout->insertWidget(0, flaeche, 1);
    resize(620, 420);
}

// Builds the sheet for m_art and enters its check boxes into m_boxen at fixed slots: 0 Boden, 1 to
// 3 Sachwert and its two parts, 4 Erbbau, 5 Objekt. Groups the type lacks leave their slots null,
// and done() relies on that. For type 2, slots 0 to 3 are filled and 4 and 5 stay null.
void TForm_Vertrag_Kopieren::Erzeuge_Objektarten()
{
    const KopierenSeite *s = nullptr;
    for (const KopierenSeite &k : kKopierenSeiten)
        if (k.art == m_art)
            s = &k;
    if (!s) {
        PageControl->setVisible(false);
        return;
    }
    // only the sheet of the contract's object type in its parent sheet
    auto *eltern = new QTabWidget(PageControl);
    PageControl->addTab(eltern, QString::fromUtf8(s->eltern));
    auto *seite = new QWidget(eltern);
    auto *sl = new QHBoxLayout(seite);
    eltern->addTab(seite, QString::fromUtf8(s->seite));
    // Adds one titled group and stores its boxes in consecutive slots of m_boxen, beginning at
    // erste. All boxes start ticked.
    auto gruppe = [&](const char *titel, std::initializer_list<std::pair<const char *, const char *>> boxen,
                      int erste) {
        auto *g = new QGroupBox(QString::fromUtf8(titel), seite);
        auto *gl = new QVBoxLayout(g);
        int i = erste;
        for (const auto &[name, text] : boxen) {
            auto *c = new QCheckBox(QString::fromUtf8(text), g);
            c->setObjectName(QString::fromLatin1(name));
            c->setChecked(true);
            gl->addWidget(c);
            m_boxen[i++] = c;
        }
        sl->addWidget(g);
    };
    gruppe("Boden", {{s->boden, "Einträge kopieren"}}, 0);
    if (s->sachwert) {
        // These byte arrays own the composed names, such as "CB_Bebaut_Normalfall_SW_Geb" for type
        // 2. They must live until gruppe returns, because it receives bare pointers into them.
        const QByteArray sw(s->sachwert);
        const QByteArray geb = sw + "_Geb";
        const QByteArray aussen = sw + "_Aussen";
        gruppe("vorl. Sachwert",
               {{s->sachwert, "Einträge kopieren"},
                {geb.constData(), "Gebäudesachwerte"},
                {aussen.constData(), "Außenanlagen"}},
               1);
    }
    if (s->erbbau)
        gruppe("Erbbau", {{s->erbbau, "Einträge kopieren"}}, 4);
    if (s->objekt)
        gruppe("Objekt", {{s->objekt, "Einträge kopieren"}}, 5);
}

int TForm_Vertrag_Kopieren::Get_GAA_Kennung() const
{
    if (!m_dm || !m_dm->GAA_Kennung_Aktiv)
        return -1;
    const int i = CB_GAA_Neu->currentIndex();
    // GAA_IDs runs parallel to the entries of the combo box, so the index leads straight to the
    // ID. An empty selection also gives -1.
    return i >= 0 && i < GAA_IDs.size() ? GAA_IDs.at(i) : -1;
}

// Both fields are filled from what the data module leaves in nummer and jahr, so the year shown is
// the one it returned and need not be the one passed in.
void TForm_Vertrag_Kopieren::Schlage_Nummer_Vor(int Kennung, int Jahr)
{
    int nummer = 0;
    int jahr = 0;
    m_dm->Get_Next_RegNr2(nummer, jahr, Kennung, Jahr);
    Edit_RegNr->setText(QString::number(nummer));
    Edit_RegJahr->setText(QString::number(jahr));
}

// Checks the year first, because the duplicate test needs it as a number. A rejected number is
// replaced by a new proposal, yet the result is still false: the user gets to see the new number
// and has to confirm again. Setting the texts here does not emit editingFinished, so the check
// does not trigger itself.
bool TForm_Vertrag_Kopieren::Pruefe_Nummer()
{
    bool ok = false;
    // Blanks around the year are accepted, whereas "20x4" or an empty field fails.
    const int jahr = Edit_RegJahr->text().trimmed().toInt(&ok);
    if (!ok) {
        MessageDlg(QStringLiteral("Ungültige Angabe für Jahr."), MessageType::Information, DialogButton::Ok);
        // Goes back to the year proposed in FormShow; the number is left as it is.
        Edit_RegJahr->setText(QString::number(m_vorschlagJahr));
        return false;
    }
    const QString fehler = vertragsregeln::RegNr_Fehler(Edit_RegNr->text());
    // A number that already breaks the format rules is not looked up; the || stops before the
    // duplicate test.
    if (!fehler.isEmpty() || m_dm->Check_RegNr_Doppelt_Neu(Edit_RegNr->text(), jahr, Get_GAA_Kennung())) {
        MessageDlg(fehler.isEmpty()
                       ? QStringLiteral("Die von Ihnen eingetragene Reg.-Nr. existiert bereits. Es wird automatisch "
                                        "eine neue gültige Nummer ermittelt.")
                       : fehler + QStringLiteral(" Es wird automatisch eine neue gültige Nummer ermittelt."),
                   MessageType::Information, DialogButton::Ok);
        Schlage_Nummer_Vor(Get_GAA_Kennung(), jahr);
        return false;
    }
    return true;
}

void TForm_Vertrag_Kopieren::FormShow()
{
    TForm_StdDlg::FormShow();
    TDBEinstellungen e;
    e.setIBDatabase(m_dm->IBDatabase_Quendra);
    QCheckBox *boxen[] = {CB_Besonderheiten, CB_Adressen, CB_Fotos, CB_Freie_Eingabe, CB_Bemerkungen};
    int i = 0;
    // An option without a stored setting starts ticked. The ticks are not written back on OK, so a
    // change applies to this copy alone.
    for (const KopierenOption &o : kKopierenOptionen)
        boxen[i++]->setChecked(e.ReadBool(QStringLiteral("KOPIEREN"), QString::fromLatin1(o.schluessel), true));

    data::Query &v = *m_dm->IBQuery_Vertragsdaten;
    // -1 stands for "no code", both when no contract is open and when its code is null.
    const int kennung = v.isActive() && !v.fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).isNull()
                            ? v.fieldByName(QStringLiteral("GUTACHTERAUSSCHUSSKENNUNG")).asInteger()
                            : -1;
    if (m_dm->GAA_Kennung_Aktiv && m_dm->Auswahllisten()) {
        Auswahllisten *l = m_dm->Auswahllisten();
        l->Open_GAA_Kennungen();
        // Combo box and ID list are emptied and refilled together. If one kept old entries when
        // the dialog is shown again, Get_GAA_Kennung would return the wrong ID.
        CB_GAA_Neu->clear();
        GAA_IDs.clear();
        data::DataSet *k = l->GAA_Kennungen();
        for (data::Walk walk(*k); !k->eof(); k->next()) {
            const int id = k->fieldByName(QStringLiteral("ID")).asInteger();
            const QString bez = k->fieldByName(QStringLiteral("BEZ")).asString();
            CB_GAA_Neu->addItem(bez);
            GAA_IDs << id;
            if (id == kennung) {
                Edit_GAA_Alt->setText(bez);
                // The entry just added is the last one, so count() - 1 is its index. The copy
                // thereby starts with the code of the old contract.
                CB_GAA_Neu->setCurrentIndex(CB_GAA_Neu->count() - 1);
            }
        }
        l->Close_GAA_Kennungen();
    }
    TModulspezifische_Einstellungen *m = MainWindowLink::current().Modulspezifische_Einstellungen();
    int jahr = m ? m->GetErfassung_RegJahr() : 0;
    // Missing settings or a year of 0 or less fall back to the current year.
    if (jahr <= 0)
        jahr = QDate::currentDate().year();
    Schlage_Nummer_Vor(m_dm->GAA_Kennung_Aktiv ? kennung : -1, jahr);
    // Read back from the field, since the proposal may have settled on a different year from the
    // one asked for.
    m_vorschlagJahr = Edit_RegJahr->text().toInt();
}

// Cancelling closes at once, without a check and without touching the copier. On OK a failed check
// returns before the base class is called, which keeps the dialog open for a correction.
void TForm_Vertrag_Kopieren::done(int r)
{
    if (r != QDialog::Accepted) {
        TForm_StdDlg::done(r);
        return;
    }
    if (!Pruefe_Nummer())
        return;
    // Slots without a check box are skipped below, so their options keep the value from this reset
    // instead of one left by an earlier copy.
    m_kopierer.Optionen_Zuruecksetzen();
    // Same order as the slots of m_boxen; the loop pairs the two by index.
    bool contract::TVertragKopierer::*felder[] = {&contract::TVertragKopierer::Boden,
                                                  &contract::TVertragKopierer::Sachwert,
                                                  &contract::TVertragKopierer::Sachwert_Gebaeude,
                                                  &contract::TVertragKopierer::Sachwert_Aussenanlagen,
                                                  &contract::TVertragKopierer::Erbbau,
                                                  &contract::TVertragKopierer::Objekt};
    for (int i = 0; i < 6; ++i)
        if (m_boxen[i])
            m_kopierer.*felder[i] = m_boxen[i]->isChecked();
    QCheckBox *boxen[] = {CB_Besonderheiten, CB_Adressen, CB_Fotos, CB_Freie_Eingabe, CB_Bemerkungen};
    int i = 0;
    for (const KopierenOption &o : kKopierenOptionen)
        m_kopierer.*(o.feld) = boxen[i++]->isChecked();
    // Comes last, so that the options are complete by the time the dialog ends and its caller
    // continues.
    TForm_StdDlg::done(r);
}
