/*
 * Lets the clerk choose how the mean of the prices and the mean of the land values are weighted,
 * each by count or by an individual number. FormShow loads the choice for Gruppe, which has to be
 * set by then, OK stores it and done closes the settings. Uebergeben copies the current choice
 * into the computation object of step 5. Ansicht_Einrichten is separate from the dialog's
 * controls: it connects a tree view to that same computation object for editing.
 */
#include "landvalues/ui/tform_brwableitungschritt5.h"

#include "core/dialogs.h"
#include "landvalues/ableitung/brwableitungsbaum.h"
#include "landvalues/ableitung/brwknotendaten.h"
#include "landvalues/ableitung/tbrwableitungschritt5.h"
#include "landvalues/ui/brwbaumansicht.h"
#include "landvalues/ui/brwdialog_ok.h"
#include "platform/text/numberformat.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

using qz::brw::BRWSchritt5Gewichtung;

TForm_BRWAbleitungSchritt5::TForm_BRWAbleitungSchritt5(qz::brw::TDM_Bodenrichtwertableitung &Ableitung,
                                                       TDM_DefaultValues &Vorgaben, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ableitung(Ableitung)
    , m_vorgaben(Vorgaben)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungSchritt5"));
    setWindowTitle(QStringLiteral("Schritt 5"));
    setProperty("HelpContext", 1300130);
    Label_Ueberschrift = new QLabel(QStringLiteral(" Gewichtung der Kaufpreismittel und der BRW-Mittel "), this);
    Label_Ueberschrift->setObjectName(QStringLiteral("Label_Ueberschrift"));
    QFont fett = Label_Ueberschrift->font();
    fett.setBold(true);
    Label_Ueberschrift->setFont(fett);
    // one box per mean: by count or an individual weight
    auto gruppe = [this](const QString &titel, const QString &name, const QString &anzahl, QRadioButton *&rbAnzahl,
                         const QString &nameAnzahl, QRadioButton *&rbIndividuell, const QString &nameIndividuell,
                         QDoubleSpinBox *&edt, const QString &nameEdt) {
        auto *g = new QGroupBox(titel, this);
        g->setObjectName(name);
        auto *raster = new QGridLayout(g);
        rbAnzahl = new QRadioButton(anzahl, g);
        rbAnzahl->setObjectName(nameAnzahl);
        rbIndividuell = new QRadioButton(QStringLiteral("individuell"), g);
        rbIndividuell->setObjectName(nameIndividuell);
        edt = new QDoubleSpinBox(g);
        edt->setObjectName(nameEdt);
        // Values are rounded to two decimals as they are set, so a loaded weight of 1.234 reads
        // back as 1.23.
        edt->setDecimals(2);
        edt->setSingleStep(0.1);
        // Must precede setValue, which clamps to the range in force. Zero is allowed as a weight.
        edt->setRange(0, 1000000);
        edt->setValue(1.0);
        edt->setMinimumWidth(90);
        // The buttons get no ids here, so the choice is read with isChecked on the radio buttons
        // and not through the group. The group makes sure that checking one unchecks the other.
        auto *knoepfe = new QButtonGroup(g);
        knoepfe->addButton(rbAnzahl);
        knoepfe->addButton(rbIndividuell);
        // The count is the starting choice. The number field is not tied to the choice: it stays
        // editable and keeps its value while the count is selected.
        rbAnzahl->setChecked(true);
        raster->addWidget(rbAnzahl, 0, 0, 1, 2);
        raster->addWidget(rbIndividuell, 1, 0);
        raster->addWidget(edt, 1, 1);
        raster->setColumnMinimumWidth(0, 160); // the two spin fields one below the other
        raster->setColumnStretch(2, 1);
        return g;
    };
    GroupBox_KP = gruppe(QStringLiteral("Gewichtung des Kaufpreismittels:"), QStringLiteral("GroupBox_KP"),
                         QStringLiteral("entsprechend der Anzahl der verwendeten Kaufpreise"), rbKPAnzahl,
                         QStringLiteral("rbKPAnzahl"), rbKPIndividuell, QStringLiteral("rbKPIndividuell"),
                         edtKPIndividuell, QStringLiteral("edtKPIndividuell"));
    GroupBox_BRW = gruppe(QStringLiteral("Gewichtung des BRW-Mittels:"), QStringLiteral("GroupBox_BRW"),
                          QStringLiteral("entsprechend der doppelten Anzahl der verwendeten BRW"), rbBRWAnzahl,
                          QStringLiteral("rbBRWAnzahl"), rbBRWIndividuell, QStringLiteral("rbBRWIndividuell"),
                          edtBRWIndividuell, QStringLiteral("edtBRWIndividuell"));
    // The indices place heading and boxes above whatever the base class already has in the layout;
    // the stretch after them takes up spare height.
    Hauptlayout->insertWidget(0, Label_Ueberschrift);
    Hauptlayout->insertWidget(1, GroupBox_KP);
    Hauptlayout->insertWidget(2, GroupBox_BRW);
    Hauptlayout->insertStretch(3);

    // OK stores the choice before the dialog closes
    qz::brw::OK_Nach_Uebernahme(*this, [this] {
        // Has to run before done, which closes the settings. Unlike Laden in FormShow, Speichern
        // is not given the group.
        Gewichtung().Speichern(m_ableitung, m_vorgaben);
        return true;
    });
}

TForm_BRWAbleitungSchritt5::~TForm_BRWAbleitungSchritt5() = default;

void TForm_BRWAbleitungSchritt5::Setze_Sortierung(int Sortierung)
{
    // Only sorting 0 shows the box for the land values. Hiding it leaves its controls as they are,
    // so Gewichtung and Uebergeben still deliver their values. A later call with 0 brings the box
    // and the longer heading back.
    const bool zonen = Sortierung == 0;
    GroupBox_BRW->setVisible(zonen);
    Label_Ueberschrift->setText(zonen ? QStringLiteral(" Gewichtung der Kaufpreismittel und der BRW-Mittel ")
                                      : QStringLiteral(" Gewichtung der Kaufpreismittel "));
    // Fits the dialog to its content after the box has appeared or gone.
    adjustSize();
}

bool TForm_BRWAbleitungSchritt5::KP_individuell() const
{
    return rbKPIndividuell->isChecked();
}

bool TForm_BRWAbleitungSchritt5::BRW_individuell() const
{
    return rbBRWIndividuell->isChecked();
}

double TForm_BRWAbleitungSchritt5::KP_Gewicht() const
{
    return edtKPIndividuell->value();
}

double TForm_BRWAbleitungSchritt5::BRW_Gewicht() const
{
    return edtBRWIndividuell->value();
}

BRWSchritt5Gewichtung TForm_BRWAbleitungSchritt5::Gewichtung() const
{
    // The values are matched to the struct by position: flag and weight of the prices, then flag
    // and weight of the land values. Swapping the two pairs would still compile.
    return {KP_individuell(), KP_Gewicht(), BRW_individuell(), BRW_Gewicht()};
}

void TForm_BRWAbleitungSchritt5::Zeige(const BRWSchritt5Gewichtung &g)
{
    // The weight is shown even if the count is chosen, so the number is there when the clerk
    // switches to the individual weight.
    edtKPIndividuell->setValue(g.KP_Gewicht);
    (g.KP_individuell ? rbKPIndividuell : rbKPAnzahl)->setChecked(true);
    edtBRWIndividuell->setValue(g.BRW_Gewicht);
    (g.BRW_individuell ? rbBRWIndividuell : rbBRWAnzahl)->setChecked(true);
}

// Copies the state at the time of the call; later changes in the dialog need another call. The
// weights are copied even when their flag is false, so a number alone does not mean that an
// individual weight was chosen.
void TForm_BRWAbleitungSchritt5::Uebergeben(qz::brw::TBRWAbleitungSchritt5 &Schritt5) const
{
    Schritt5.KP_Gewicht_individuell = KP_individuell();
    Schritt5.KP_Gewicht_Wert = KP_Gewicht();
    Schritt5.BRW_Gewicht_individuell = BRW_individuell();
    Schritt5.BRW_Gewicht_Wert = BRW_Gewicht();
}

void TForm_BRWAbleitungSchritt5::FormShow()
{
    TForm_StdDlg::FormShow();
    BRWSchritt5Gewichtung g = Gewichtung();
    // Set before loading, so that done also closes the settings if Laden fails halfway with an
    // exception.
    m_offen = true;
    g.Laden(m_ableitung, m_vorgaben, Gruppe);
    Zeige(g);
}

void TForm_BRWAbleitungSchritt5::done(int r)
{
    // Closes only what FormShow has opened. The flag is cleared first, so a second call does not
    // close again, not even after Schliessen has thrown.
    if (m_offen) {
        m_offen = false;
        BRWSchritt5Gewichtung::Schliessen(m_ableitung);
    }
    TForm_StdDlg::done(r);
}

// The handlers for editing keep a reference to Schritt5, so it must live as long as the view can
// call them. The dialog itself is not captured.
void TForm_BRWAbleitungSchritt5::Ansicht_Einrichten(qz::brw::BRWBaumAnsicht &Ansicht,
                                                    qz::brw::TBRWAbleitungSchritt5 &Schritt5)
{
    using namespace qz::brw;
    Ansicht.Bearbeitbar = [&Schritt5](const BRWKnoten *k, int s) { return Schritt5.Baum_Editing(k, s); };
    // the editor starts with the bare number, which it reads back
    Ansicht.Bearbeitungstext = [](const BRWKnoten &k, int) {
        // The text ignores the column and comes from Vorschlag with two decimals, so 12.5 gets a
        // trailing zero. A node without data of this type yields an empty text.
        const auto *d = k.Daten_als<TSchritt5NodeData>();
        return d ? qz::text::formatFloat(QStringLiteral("0.00"), d->Vorschlag) : QString();
    };
    Ansicht.Neuer_Text = [&Schritt5](BRWKnoten *k, int s, const QString &t) { return Schritt5.Baum_NewText(k, s, t); };
    // A handler that the caller has already set is kept; the message box is just the default.
    if (!Schritt5.Information)
        Schritt5.Information = [](const QString &t) {
            qz::MessageDlg(t, qz::MessageType::Information, qz::DialogButton::Ok);
        };
}
