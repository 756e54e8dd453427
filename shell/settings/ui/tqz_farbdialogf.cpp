/*
 * Lets the user try out two colours and a font name on a sample before the caller sees them. The
 * caller fills the public fields before showing the dialog; showing it copies them into private
 * working values, and the three choice buttons change only those and redraw the sample. OK copies
 * the working values back, so closing the dialog in another way leaves the public fields as the
 * caller set them.
 */
#include "shell/settings/ui/tqz_farbdialogf.h"

#include "core/ui/settingsappearance.h"
#include "shell/settings/ui/musterfeld.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/tqz_fontdialogf.h"
#include "widgets/controls/ui/tqzbitbtn.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QVBoxLayout>

TQZ_FarbDialogF::TQZ_FarbDialogF(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("QZ_FarbDialogF"));
    setWindowTitle(QStringLiteral("Farbeinstellungen"));
    auto knopf = [this](const QString &text, const QString &hinweis) {
        auto *b = new TQZBitBtn(text, this);
        b->setToolTip(hinweis);
        // Push buttons in a QDialog are auto-default unless told otherwise; without this, Enter
        // could open one of the choice dialogs.
        b->setAutoDefault(false);
        return b;
    };
    Bt_Vordergrundfarbe = knopf(QStringLiteral("&Vordergrundfarbe"), QStringLiteral(" Schriftfarbe auswählen "));
    Bt_Hintergrundfarbe = knopf(QStringLiteral("&Hintergrundfarbe"), QStringLiteral(" Hintergrundfarbe auswählen "));
    Bt_Schriftart = knopf(QStringLiteral("Schrift&art"), QStringLiteral("  Schriftart auswählen "));

    // This call also supplies Panel_Schatten, which the layout below needs, and the sample panel
    // it returns must already have a layout, as the label is added to it.
    Panel_Muster = qz::einstellungen::Musterfeld(this, Panel_Schatten, QSize(174, 85));
    Label_Muster = new QLabel(TQZ_FontDialogF::kStandardMuster, Panel_Muster);
    Label_Muster->setAlignment(Qt::AlignCenter);
    Label_Muster->setWordWrap(true);
    Panel_Muster->layout()->addWidget(Label_Muster);

    // Has to come before the button row and the connections below, which use both button pointers.
    qz::einstellungen::OK_Und_Abbrechen(this, Bt_OK, Bt_Abbrechen);

    // the three buttons beside the sample, OK and Abbrechen below on the right
    auto *knoepfe = new QVBoxLayout;
    for (QWidget *b : {Bt_Vordergrundfarbe, Bt_Hintergrundfarbe, Bt_Schriftart})
        knoepfe->addWidget(b);
    knoepfe->addStretch(1);
    auto *oben = new QHBoxLayout;
    oben->addLayout(knoepfe);
    oben->addWidget(Panel_Schatten, 1);
    auto *haupt = new QVBoxLayout(this);
    // Keeps the dialog at the size its layout asks for: the user cannot resize it, and it follows
    // when the sample's needs change with another font.
    haupt->setSizeConstraint(QLayout::SetFixedSize);
    haupt->addLayout(oben);
    haupt->addLayout(qz::einstellungen::Knopfzeile({Bt_OK, Bt_Abbrechen}));

    connect(Bt_Vordergrundfarbe, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_VordergrundfarbeClick);
    connect(Bt_Hintergrundfarbe, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_HintergrundfarbeClick);
    connect(Bt_Schriftart, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_SchriftartClick);
    connect(Bt_OK, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_OKClick);
}

void TQZ_FarbDialogF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Loading the values then would throw away what the user has picked so far.
    if (!e->spontaneous())
        FormActivate();
}

// Restarts from the public fields, so any choice not yet confirmed with OK is lost when this is
// called.
void TQZ_FarbDialogF::FormActivate()
{
    m_vordergrund = Vordergrundfarbe;
    m_hintergrund = Hintergrundfarbe;
    m_schriftart = Schriftart;
    Muster_Zeichnen();
}

// Draws from the working values, not from the public fields. The background goes to the panel and
// the text colour to the label, so hiding the label still leaves the panel with its colour. Of the
// font only the family changes; size and style stay those of the label.
void TQZ_FarbDialogF::Muster_Zeichnen()
{
    QPalette box = Panel_Muster->palette();
    box.setColor(QPalette::Window, qz::toQColor(m_hintergrund));
    Panel_Muster->setPalette(box);
    QPalette text = Label_Muster->palette();
    text.setColor(QPalette::WindowText, qz::toQColor(m_vordergrund));
    Label_Muster->setPalette(text);
    QFont f = Label_Muster->font();
    f.setFamily(m_schriftart);
    Label_Muster->setFont(f);
}

// The colour is both start value and result, and is written only after the dialog was accepted.
// After a cancel it keeps its exact settings form, including a system colour, which a round trip
// through QColor would not preserve.
bool TQZ_FarbDialogF::Farbe_Waehlen(qint32 &farbe)
{
    // The custom-colour part of the platform's dialog cannot be withheld
    // on screens with few colours; it is shown always.
    QColorDialog dialog(qz::toQColor(farbe), this);
    if (qz::einstellungen::Modal_Ausfuehren(dialog) != QDialog::Accepted)
        return false;
    // Back to the settings form, where red is the lowest byte: pure red is 0x0000FF and pure blue
    // 0xFF0000.
    farbe = qz::fromQColor(dialog.currentColor());
    return true;
}

void TQZ_FarbDialogF::Bt_VordergrundfarbeClick()
{
    if (Farbe_Waehlen(m_vordergrund))
        Muster_Zeichnen();
}

void TQZ_FarbDialogF::Bt_HintergrundfarbeClick()
{
    if (Farbe_Waehlen(m_hintergrund))
        Muster_Zeichnen();
}

// Uses the font dialog for the name alone: style and size are locked, the size is fixed at 10 and
// only Schriftart is read back. The present working colours are passed on, so its sample matches
// this one even before OK.
void TQZ_FarbDialogF::Bt_SchriftartClick()
{
    TQZ_FontDialogF dialog(this);
    dialog.Setze_Musterfarben(qz::toQColor(m_vordergrund), qz::toQColor(m_hintergrund));
    dialog.Schriftart = m_schriftart;
    dialog.Schriftgrad = 10;
    dialog.ComboBox_Schriftschnitt->setEnabled(false);
    dialog.ComboBox_Schriftgrad->setEnabled(false);
    dialog.Ebenen_Ausblenden();
    if (qz::einstellungen::Modal_Ausfuehren(dialog) == QDialog::Accepted) {
        m_schriftart = dialog.Schriftart;
        Muster_Zeichnen();
    }
}

// The fields are filled before accept(), so whoever reacts to the accepted dialog already reads
// the new values.
void TQZ_FarbDialogF::Bt_OKClick()
{
    Vordergrundfarbe = m_vordergrund;
    Hintergrundfarbe = m_hintergrund;
    Schriftart = m_schriftart;
    accept();
}
