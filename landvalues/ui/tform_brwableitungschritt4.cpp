/*
 * Lets the clerk set, for adjusted prices and for adjusted previous land values, an exclusion
 * limit in whole percent and one of two weightings. The constructor builds both halves with the
 * same lambda and gives them starting values. The values travel as one BRWSchritt4Einstellung:
 * Laden fills it from the database side and Zeige puts it into the controls, while Button_OKClick
 * reads the controls back and stores them. Loading and storing both pass m_gruppe, so Setze_Gruppe
 * has to come before the dialog is shown. Closing the dialog, by OK or otherwise, also closes the
 * settings.
 */
#include "landvalues/ui/tform_brwableitungschritt4.h"

#include "core/dialogs.h"
#include "core/qzexception.h"
#include "landvalues/ableitung/tdm_bodenrichtwertableitung.h"
#include "landvalues/ui/brwdialog_ok.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

using qz::brw::BRWSchritt4Einstellung;

namespace {
constexpr int kRahmenhoeheOhneBRW = 129;
constexpr int kClienthoeheOhneBRW = 190;
} // namespace

TForm_BRWAbleitungSchritt4::TForm_BRWAbleitungSchritt4(qz::brw::TDM_Bodenrichtwertableitung &Ableitung,
                                                       TDM_DefaultValues &Vorgaben, QWidget *owner)
    : TForm_StdDlg(owner)
    , m_ableitung(Ableitung)
    , m_vorgaben(Vorgaben)
{
    setObjectName(QStringLiteral("Form_BRWAbleitungSchritt4"));
    setWindowTitle(QStringLiteral("Schritt 4"));
    setProperty("HelpContext", 1300200);
    Panel_Rahmen = new QFrame(this);
    Panel_Rahmen->setObjectName(QStringLiteral("Panel_Rahmen"));
    Panel_Rahmen->setFrameShape(QFrame::StyledPanel);
    auto *spalte = new QVBoxLayout(Panel_Rahmen);
    spalte->setContentsMargins(8, 4, 8, 4);
    spalte->setSpacing(3);
    auto label = [&](const QString &text, const QString &name) {
        auto *l = new QLabel(text, Panel_Rahmen);
        l->setObjectName(name);
        return l;
    };
    QLabel *kopf = label(QStringLiteral(" Definition der Ausreißerschranken und der Gewichtung für die "
                                        "Mittelwertberechnung "),
                         QStringLiteral("Label_Ueberschrift"));
    QFont f = kopf->font();
    f.setBold(true);
    kopf->setFont(f);
    spalte->addWidget(kopf);
    Label_Hinweis = label(QStringLiteral("Hinweis: Die Gewichtung kann in dem nachfolgenden Menü individuell "
                                         "geändert werden."),
                          QStringLiteral("Label_Hinweis"));
    Label_Hinweis->setAutoFillBackground(true);
    Label_Hinweis->setStyleSheet(QStringLiteral("QLabel { background: #ffff80; color: black; padding: 1px; }"));
    Label_Hinweis->setEnabled(false);
    spalte->addWidget(Label_Hinweis);
    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(6);
    raster->setVerticalSpacing(1);
    spalte->addLayout(raster);
    // the frame does not grow: the dialog is as high as its content
    Panel_Rahmen->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // one half per kind of value: limit and weighting
    auto haelfte = [&](int zeile, const QString &art, const QString &gewichtung, const QString &s, int vorgabe,
                       QSpinBox *&spin, QGroupBox *&rg, QButtonGroup *&wahl) {
        // The positions in this list matter: the grid calls below pick the labels by index 0 to 4.
        // The suffix s keeps the object names of the two halves apart, as in Label_ProzentVertrag
        // and Label_ProzentBRW.
        QList<QWidget *> teil {label(QStringLiteral("Ausschlussgrenzen für die"), QStringLiteral("Label_Grenze1") + s),
                               label(art, QStringLiteral("Label_Grenze2") + s),
                               label(QStringLiteral("±"), QStringLiteral("Label_PlusMinus") + s),
                               label(QStringLiteral("%"), QStringLiteral("Label_Prozent") + s),
                               label(gewichtung, QStringLiteral("Label_Gewichtung") + s)};
        spin = new QSpinBox(Panel_Rahmen);
        spin->setObjectName(QStringLiteral("JvSpinEdit") + s);
        // The range comes before the value because setValue clamps to the range in force, and a
        // new QSpinBox ends at 99.
        spin->setRange(0, 100000);
        spin->setValue(vorgabe);
        spin->setMinimumWidth(70);
        rg = new QGroupBox(Panel_Rahmen);
        rg->setObjectName(QStringLiteral("rg") + s);
        auto *knoepfe = new QHBoxLayout(rg);
        knoepfe->setContentsMargins(6, 2, 6, 2);
        wahl = new QButtonGroup(rg);
        const QStringList texte {QStringLiteral("gleichgewichtig"), QStringLiteral("reziprok zum Alter")};
        for (int i = 0; i < texte.size(); ++i) {
            auto *r = new QRadioButton(texte[i], rg);
            r->setObjectName(QStringLiteral("rg%1_%2").arg(s).arg(i));
            // The index becomes the button id, and Einstellung hands that id on as the weighting.
            // Reordering the texts would therefore change the meaning of stored choices: 0 is
            // equal weight, 1 is reciprocal to age.
            wahl->addButton(r, i);
            knoepfe->addWidget(r);
        }
        // One button is checked from the start, so checkedId returns 0 or 1 and not the -1 of an
        // empty choice.
        wahl->button(1)->setChecked(true);
        // A half takes two grid rows: headings in the first, controls in the second. Columns 0 to
        // 3 hold the limit, 4 is a gap and 5 holds the weighting. Called with 0 and 2, the halves
        // fill rows 0 to 1 and 2 to 3.
        raster->addWidget(teil[0], zeile, 0, 1, 4);
        raster->addWidget(teil[4], zeile, 5);
        raster->addWidget(teil[1], zeile + 1, 0);
        raster->addWidget(teil[2], zeile + 1, 1);
        raster->addWidget(spin, zeile + 1, 2);
        raster->addWidget(teil[3], zeile + 1, 3);
        raster->addWidget(rg, zeile + 1, 5);
        // The radio buttons are missing from the result because they are children of rg and are
        // hidden along with it.
        return teil << spin << rg;
    };
    // The returned widgets are dropped here, since this half is never hidden; the list of the
    // other half is kept for Verberge_BRW.
    haelfte(0, QStringLiteral("angepassten Kaufpreise:"), QStringLiteral("Gewichtung der angepasstenKaufpreise:"),
            QStringLiteral("Vertrag"), 20, JvSpinEditVertrag, rgVertrag, Wahl_Vertrag);
    m_brwTeil = haelfte(2, QStringLiteral("angepassten BRW:"), QStringLiteral("Gewichtung der angepassten BRW:"),
                        QStringLiteral("BRW"), 30, JvSpinEditBRW, rgBRW, Wahl_BRW);
    raster->setColumnMinimumWidth(4, 16);
    raster->setColumnStretch(6, 1);
    raster->setRowMinimumHeight(2, 24); // a gap between the halves
    raster->setAlignment(Qt::AlignTop);
    Hauptlayout->insertWidget(0, Panel_Rahmen);

    // OK closes only after the settings were written
    qz::brw::OK_Nach_Uebernahme(*this, [this] {
        try {
            Button_OKClick();
        } catch (const std::exception &e) {
            // the dialog stays open with what the clerk entered
            qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
            return false;
        }
        return true;
    });
}

// Changes visibility and size but no values, so Einstellung still reads the hidden controls and OK
// stores them. Nothing in this class shows the half again or lifts the fixed frame height.
void TForm_BRWAbleitungSchritt4::Verberge_BRW()
{
    for (QWidget *w : std::as_const(m_brwTeil))
        w->setVisible(false);
    Panel_Rahmen->setFixedHeight(kRahmenhoeheOhneBRW);
    // The minimum is set before resize, which cannot go below the minimum height in force.
    setMinimumHeight(kClienthoeheOhneBRW);
    resize(width(), kClienthoeheOhneBRW);
}

int TForm_BRWAbleitungSchritt4::Ausschlussgrenze_KP() const
{
    return JvSpinEditVertrag->value();
}

int TForm_BRWAbleitungSchritt4::Ausschlussgrenze_BRW() const
{
    return JvSpinEditBRW->value();
}

bool TForm_BRWAbleitungSchritt4::KP_gleichgewichtig() const
{
    return Wahl_Vertrag->checkedId() == 0;
}

bool TForm_BRWAbleitungSchritt4::BRW_gleichgewichtig() const
{
    return Wahl_BRW->checkedId() == 0;
}

BRWSchritt4Einstellung TForm_BRWAbleitungSchritt4::Einstellung() const
{
    // The limits go out as whole numbers in a double, the weightings as the bare button ids.
    return {static_cast<double>(JvSpinEditVertrag->value()), static_cast<double>(JvSpinEditBRW->value()),
            Wahl_Vertrag->checkedId(), Wahl_BRW->checkedId()};
}

void TForm_BRWAbleitungSchritt4::Zeige(const BRWSchritt4Einstellung &e)
{
    // lround rounds halves away from zero, so 12.5 is shown as 13 and 12.4 as 12. The rounded
    // number is what a later OK stores. Values outside 0 to 100000 are clamped by the spin box.
    JvSpinEditVertrag->setValue(static_cast<int>(std::lround(e.Ausschlussgrenze_KP)));
    JvSpinEditBRW->setValue(static_cast<int>(std::lround(e.Ausschlussgrenze_BRW)));
    // button returns null for an id that no radio button has, for example 5; the previous choice
    // then stays checked.
    for (auto [wahl, i] : {std::pair {Wahl_Vertrag, e.Gewichtung_KP}, std::pair {Wahl_BRW, e.Gewichtung_BRW}})
        if (QAbstractButton *b = wahl->button(i))
            b->setChecked(true);
}

void TForm_BRWAbleitungSchritt4::Laden()
{
    // Starts from what the controls show, so a field that the settings leave untouched keeps its
    // present value, at first the constructor's 20 and 30 percent.
    BRWSchritt4Einstellung e = Einstellung();
    e.Laden(m_ableitung, m_vorgaben, m_gruppe);
    Zeige(e);
}

void TForm_BRWAbleitungSchritt4::FormShow()
{
    TForm_StdDlg::FormShow();
    Laden();
}

void TForm_BRWAbleitungSchritt4::Button_OKClick()
{
    // Exceptions pass through to the caller. The OK handler in the constructor catches them and
    // keeps the dialog open; code that calls this method directly has to do so itself.
    Einstellung().Speichern(m_ableitung, m_vorgaben, m_gruppe);
}

void TForm_BRWAbleitungSchritt4::done(int r)
{
    // A failure to close the settings is reported but not passed on, so the base class is still
    // reached and the dialog can end with the result r.
    try {
        m_ableitung.Close_Einstellung();
    } catch (const std::exception &e) {
        qz::MessageDlg(qz::Meldung_Von(e), qz::MessageType::Error, qz::DialogButton::Ok);
    }
    TForm_StdDlg::done(r);
}
