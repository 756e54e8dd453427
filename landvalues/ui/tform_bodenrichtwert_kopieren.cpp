/*
 * Builds the dialog that asks for the zone and key date of a copied land value, with the old key
 * for reference beside the new one. The class itself neither checks nor stores anything: its user
 * presets the fields, shows the dialog and reads the new ones after OK.
 */
#include "landvalues/ui/tform_bodenrichtwert_kopieren.h"

#include "core/qz_allgemein.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>

TForm_Bodenrichtwert_Kopieren::TForm_Bodenrichtwert_Kopieren(QWidget *owner)
    : TForm_StdDlg(owner)
{
    setObjectName(QStringLiteral("Form_Bodenrichtwert_Kopieren"));
    setWindowTitle(QStringLiteral("Bodenrichtwert kopieren"));
    auto *flaeche = new QWidget(this);
    auto *zeile = new QHBoxLayout(flaeche);
    // The fields are created on flaeche first; adding them to the form layout moves them into the
    // group box, which then owns them.
    auto gruppe = [&](const QString &titel, QWidget *zone, QWidget *stichtag) {
        auto *g = new QGroupBox(titel, flaeche);
        auto *f = new QFormLayout(g);
        f->addRow(QStringLiteral("Zone:"), zone);
        f->addRow(QStringLiteral("Stichtag:"), stichtag);
        zeile->addWidget(g);
    };
    Edit_Zone_Alt = new QLineEdit(flaeche);
    Edit_Zone_Alt->setObjectName(QStringLiteral("Edit_Zone_Alt"));
    Edit_Stichtag_Alt = new QLineEdit(flaeche);
    Edit_Stichtag_Alt->setObjectName(QStringLiteral("Edit_Stichtag_Alt"));
    for (QLineEdit *e : {Edit_Zone_Alt, Edit_Stichtag_Alt}) {
        e->setReadOnly(true);
        // Keeps the old key out of the tab order, so the keyboard reaches only the new fields.
        e->setFocusPolicy(Qt::NoFocus);
    }
    Edit_Zone_Neu = new QLineEdit(flaeche);
    Edit_Zone_Neu->setObjectName(QStringLiteral("Edit_Zone_Neu"));
    // The limit also cuts a text set by code, so a preset zone of more than 20 characters arrives
    // shortened.
    Edit_Zone_Neu->setMaxLength(20);
    CB_Stichtag_Neu = new QComboBox(flaeche);
    CB_Stichtag_Neu->setObjectName(QStringLiteral("CB_Stichtag_Neu"));
    CB_Stichtag_Neu->setEditable(true);
    // A typed date stays in the edit field and is not added to the list of suggested key dates.
    CB_Stichtag_Neu->setInsertPolicy(QComboBox::NoInsert);
    QStringList stichtage;
    Fuelle_Jahresstichtage(stichtage);
    CB_Stichtag_Neu->addItems(stichtage);
    for (QWidget *w :
         std::initializer_list<QWidget *> {Edit_Zone_Alt, Edit_Stichtag_Alt, Edit_Zone_Neu, CB_Stichtag_Neu})
        w->setMinimumWidth(120);
    gruppe(QStringLiteral(" von "), Edit_Zone_Alt, Edit_Stichtag_Alt);
    gruppe(QStringLiteral(" nach "), Edit_Zone_Neu, CB_Stichtag_Neu);
    // Position 0 puts the fields ahead of whatever the base dialog has already placed in its
    // layout.
    Hauptlayout->insertWidget(0, flaeche);
}

void TForm_Bodenrichtwert_Kopieren::FormShow()
{
    TForm_StdDlg::FormShow();
    Edit_Zone_Neu->setFocus();
    // With the preset zone selected, the first key typed replaces it. This follows the base
    // class's FormShow, so the focus set here is the last one.
    Edit_Zone_Neu->selectAll();
}
