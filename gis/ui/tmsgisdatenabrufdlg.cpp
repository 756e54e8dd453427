/*
 * Asks the clerk how coordinates are to be fetched and, for an address, collects and checks its
 * four parts. A change of the radio button runs RadioGroup1Click, which refills the fields and
 * shows or hides them; done() holds the dialog open until the address is complete. The owner of
 * the dialog may set Vertragsadresse and Ort_Suchen, both of which are tested before use, and
 * reads the result through the Ist_ and Get_ methods.
 */
#include "gis/ui/tmsgisdatenabrufdlg.h"

#include "core/dialogs.h"
#include "gis/gis_einstellungsgruppen.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

// The settings are kept as a reference and read only in done(), so they must outlive the dialog.
TMSGISDatenAbrufDlg::TMSGISDatenAbrufDlg(QWidget *owner, const TMSGISEinstellungen &einstellungen)
    : TForm_StdDlg(owner)
    , m_einstellungen(einstellungen)
{
    setObjectName(QStringLiteral("MSGISDatenAbrufDlg"));
    setWindowTitle(QStringLiteral("GIS Koordinatenabruf"));
    RadioGroup1 = new QGroupBox(QStringLiteral(" Datenabruf per "), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    auto *reihe = new QHBoxLayout(RadioGroup1);
    Auswahl = new QButtonGroup(this);
    int nr = 0;
    for (const char *text : {"manuell", "Flurstück", "Adresse"}) {
        auto *knopf = new QRadioButton(QString::fromUtf8(text), RadioGroup1);
        reihe->addWidget(knopf);
        // The button ids follow the order of the list: 0 "manuell", 1 "Flurstück", 2 "Adresse".
        // The Ist_ methods compare with these numbers, so a reordered list has to change them too.
        Auswahl->addButton(knopf, nr++);
    }
    // Checking a button in code does not emit idClicked, so RadioGroup1Click does not run here;
    // the hidden Panel1 already fits this choice.
    Auswahl->button(1)->setChecked(true);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto *form = new QFormLayout(Panel1);
    inputPLZ = new QLineEdit(Panel1);
    inputOrt = new QLineEdit(Panel1);
    inputStrasse = new QLineEdit(Panel1);
    inputHsNr = new QLineEdit(Panel1);
    inputPLZ->setObjectName(QStringLiteral("inputPLZ"));
    inputOrt->setObjectName(QStringLiteral("inputOrt"));
    inputStrasse->setObjectName(QStringLiteral("inputStrasse"));
    inputHsNr->setObjectName(QStringLiteral("inputHsNr"));
    form->addRow(QStringLiteral("Postleitzahl:"), inputPLZ);
    form->addRow(QStringLiteral("Ort/Gemeinde(teil):"), inputOrt);
    form->addRow(QStringLiteral("Straße:"), inputStrasse);
    form->addRow(QStringLiteral("Haus-Nr.:"), inputHsNr);
    Panel1->setVisible(false);

    // Both widgets go in directly before Panel_X, whose index is looked up again each time, so
    // Panel1 ends up below RadioGroup1.
    Hauptlayout->insertWidget(Hauptlayout->indexOf(Panel_X), RadioGroup1);
    Hauptlayout->insertWidget(Hauptlayout->indexOf(Panel_X), Panel1);
    resize(347, 216);

    connect(Auswahl, &QButtonGroup::idClicked, this, [this] { RadioGroup1Click(); });
    connect(inputPLZ, &QLineEdit::editingFinished, this, [this] {
        const QString plz = inputPLZ->text().trimmed();
        // Leaving the field with an unchanged postcode must not look the town up again, or it
        // could overwrite a town the clerk has corrected.
        if (!Ort_Suchen || plz == m_letztePLZ)
            return;
        m_letztePLZ = plz;
        const QString ort = Ort_Suchen(plz, inputOrt->text());
        if (!ort.isEmpty())
            inputOrt->setText(ort);
    });
}

bool TMSGISDatenAbrufDlg::Ist_Manuell() const
{
    return Auswahl->checkedId() == 0;
}

bool TMSGISDatenAbrufDlg::Ist_Flurstueck() const
{
    return Auswahl->checkedId() == 1;
}

bool TMSGISDatenAbrufDlg::Ist_Adresse() const
{
    return Auswahl->checkedId() == 2;
}

QString TMSGISDatenAbrufDlg::Get_PLZ() const
{
    return inputPLZ->text();
}

QString TMSGISDatenAbrufDlg::Get_Ort() const
{
    return inputOrt->text();
}

QString TMSGISDatenAbrufDlg::Get_Strasse() const
{
    return inputStrasse->text();
}

QString TMSGISDatenAbrufDlg::Get_HsNr() const
{
    return inputHsNr->text();
}

// Every click on a choice empties the fields first, so corrections to the address are lost even
// when "Adresse" is clicked again.
void TMSGISDatenAbrufDlg::RadioGroup1Click()
{
    for (QLineEdit *e : {inputPLZ, inputOrt, inputStrasse, inputHsNr})
        e->clear();
    if (Ist_Adresse()) {
        const QStringList a = Vertragsadresse ? Vertragsadresse() : QStringList();
        // value() gives an empty string for a missing entry, so a short or empty list leaves the
        // remaining fields blank.
        inputPLZ->setText(a.value(0));
        inputOrt->setText(a.value(1));
        inputStrasse->setText(a.value(2));
        inputHsNr->setText(a.value(3));
        // The contract's postcode counts as already looked up, which keeps the contract's own town
        // until the postcode is changed.
        m_letztePLZ = inputPLZ->text().trimmed();
    }
    Panel1->setVisible(Ist_Adresse());
    adjustSize();
}

// Only OK with "Adresse" is checked; cancelling and the other two choices pass straight through.
// Returning without the base call keeps the dialog open with its entries.
void TMSGISDatenAbrufDlg::done(int r)
{
    if (r == QDialog::Accepted && Ist_Adresse()) {
        // A setting of "0" makes the postcode mandatory, any other value lets it be empty; the
        // house number follows the same rule. Town and street are required in every case.
        const bool plzFehlt = m_einstellungen.GIS2Quendra_Koordinaten_Adresse_PLZ_Optional.value == QLatin1String("0")
                              && inputPLZ->text().trimmed().isEmpty();
        const bool hnrFehlt = m_einstellungen.GIS2Quendra_Koordinaten_Adresse_HsNr_Optional.value == QLatin1String("0")
                              && inputHsNr->text().trimmed().isEmpty();
        if (plzFehlt || hnrFehlt || inputOrt->text().trimmed().isEmpty() || inputStrasse->text().trimmed().isEmpty()) {
            qz::MessageDlg(QStringLiteral("Adressangaben unvollständig. Bitte korrigieren Sie Ihre Angaben."),
                           qz::MessageType::Warning, qz::DialogButton::Ok);
            return;
        }
    }
    TForm_StdDlg::done(r);
}
