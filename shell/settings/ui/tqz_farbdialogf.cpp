#include "shell/settings/ui/tqz_farbdialogf.h"

#include "core/ui/settingsappearance.h"
#include "shell/controls/ui/tqzbitbtn.h"
#include "shell/settings/ui/tqz_einstellungenf_dialoge.h"
#include "shell/settings/ui/tqz_fontdialogf.h"

#include <QColorDialog>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QShowEvent>

TQZ_FarbDialogF::TQZ_FarbDialogF(QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("QZ_FarbDialogF"));
    setWindowTitle(QStringLiteral("Farbeinstellungen"));
    setFixedSize(336, 163);

    auto knopf = [this](const QString &text, const QString &hinweis, int y) {
        auto *b = new TQZBitBtn(text, this);
        b->setToolTip(hinweis);
        b->setGeometry(8, y, 130, 25);
        b->setAutoDefault(false);
        return b;
    };
    Bt_Vordergrundfarbe = knopf(QStringLiteral("&Vordergrundfarbe"), QStringLiteral(" Schriftfarbe auswählen "), 8);
    Bt_Hintergrundfarbe =
        knopf(QStringLiteral("&Hintergrundfarbe"), QStringLiteral(" Hintergrundfarbe auswählen "), 40);
    Bt_Schriftart = knopf(QStringLiteral("Schrift&art"), QStringLiteral("  Schriftart auswählen "), 72);

    Panel_Schatten = new QFrame(this);
    Panel_Schatten->setGeometry(154, 12, 174, 85);
    Panel_Schatten->setAutoFillBackground(true);
    QPalette schatten = Panel_Schatten->palette();
    schatten.setColor(QPalette::Window, QColor(128, 128, 128));
    Panel_Schatten->setPalette(schatten);
    Panel_Muster = new QFrame(this);
    Panel_Muster->setGeometry(150, 8, 174, 85);
    Panel_Muster->setFrameShape(QFrame::Box);
    Panel_Muster->setAutoFillBackground(true);
    Label_Muster = new QLabel(TQZ_FontDialogF::kStandardMuster, Panel_Muster);
    Label_Muster->setGeometry(4, 4, 166, 77);
    Label_Muster->setAlignment(Qt::AlignCenter);
    Label_Muster->setWordWrap(true);

    Bt_OK = new TQZBitBtn(this);
    Bt_OK->SetKind(bkOK);
    Bt_OK->SetModalResult(qz::ModalResult::None); // Bt_OKClick takes the values first
    Bt_OK->setText(QStringLiteral("&OK"));
    Bt_OK->setToolTip(QStringLiteral(" Einstellungen übernehmen "));
    Bt_OK->setGeometry(144, 130, 92, 25);
    Bt_Abbrechen = new TQZBitBtn(this);
    Bt_Abbrechen->SetKind(bkCancel);
    Bt_Abbrechen->setText(QStringLiteral("&Abbrechen"));
    Bt_Abbrechen->setToolTip(QStringLiteral(" Einstellungen nicht übernehmen "));
    Bt_Abbrechen->setGeometry(240, 130, 92, 25);
    Bt_OK->setAutoDefault(false);
    Bt_Abbrechen->setAutoDefault(false);

    connect(Bt_Vordergrundfarbe, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_VordergrundfarbeClick);
    connect(Bt_Hintergrundfarbe, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_HintergrundfarbeClick);
    connect(Bt_Schriftart, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_SchriftartClick);
    connect(Bt_OK, &QPushButton::clicked, this, &TQZ_FarbDialogF::Bt_OKClick);
}

void TQZ_FarbDialogF::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (!e->spontaneous())
        FormActivate();
}

void TQZ_FarbDialogF::FormActivate()
{
    m_vordergrund = Vordergrundfarbe;
    m_hintergrund = Hintergrundfarbe;
    m_schriftart = Schriftart;
    Muster_Zeichnen();
}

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

bool TQZ_FarbDialogF::Farbe_Waehlen(qint32 &farbe)
{
    // The custom-colour part of the platform's dialog cannot be withheld
    // on screens with few colours; it is shown always.
    QColorDialog dialog(qz::toQColor(farbe), this);
    if (qz::einstellungen::Modal_Ausfuehren(dialog) != QDialog::Accepted)
        return false;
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

void TQZ_FarbDialogF::Bt_OKClick()
{
    Vordergrundfarbe = m_vordergrund;
    Hintergrundfarbe = m_hintergrund;
    Schriftart = m_schriftart;
    accept();
}
